#include "sitesuite/menu_import/m_qy_bha_p032.h"

#include "base/channels.h"
#include "base/clock.h"
#include "base/drives.h"
#include "base/errors.h"
#include "shared/datamine_steps.h"
#include "shared/earlier_output.h"
#include "shared/file_test.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shared/step_windows.h"
#include "shell/step_registry.h"
#include "sitesuite/menu_import/bh_database.h"
#include "sitesuite/menu_import/site_extraction.h"

namespace {

const bool registered = [] {
  shell::register_step_routine("m_qy_bha_p032", [] { (void)m_qy_bha_p032(); });
  return true;
}();

constexpr int kLog = 5;
constexpr int kCsv = 1;

// How one table is announced and ended in the log and on the form.
struct TableSteps {
  bool rule_before;
  const char* opening;
  const char* step_text;  // set before the rows are read (nullptr: the text in force stays)
  const char* label;
  bool rule_after;
};

void log_line(const std::string& text) {
  base::print(kLog, {text});
}

class SiteImport {
 public:
  SiteImport(Procedure& p, bh_database& form) : p_(p), form_(form) {}

  void run() {
    const HoleTypes types{form_.Check1.value() != forms::vbUnchecked,
                          form_.Check2.value() != forms::vbUnchecked,
                          form_.Check3.value() != forms::vbUnchecked};
    if (types.blast_holes) {
      extract_stage(blast_hole_tables(), blast_hole_steps(),
                    {&form_.Data[1], &form_.Data[2], &form_.Data[4], &form_.Data[3]}, types);
      load_blast_holes();
    }
    if (types.diamond || types.reverse_circulation) {
      extract_stage(drill_hole_tables(), drill_hole_steps(),
                    {&form_.Data1, &form_.Data2, &form_.Data4, &form_.Data3}, types);
      load_drill_holes();
    }
    if (types.blast_holes && (types.diamond || types.reverse_circulation)) {
      send("append  &IN1=bhabl &IN2=_tbha_ddrc &OUT=bha @SEQUENCE=0 @PROTODD=0 @PRINT=0");
      wait();
    }
  }

  void set_dm(platform::DatamineObject& dm) { dm_ = &dm; }

 private:
  static std::vector<TableSteps> blast_hole_steps() {
    return {
        {true, "Import collar table from gcs_database.mdb", "Problem with importing collar data.",
         "Process Collar Data", false},
        {false, "Import Assay table from gcs_database.mdb", "Problem with assay import. ",
         "Process Assay Data", true},
        {false, "Import Survey table from gsc_database.mdb", "Error in importing survey data. ",
         "Process Survey Data", true},
        {false, "Import Geological Table from gcs_database.mdb", nullptr, "Process Geological Data", false}};
  }
  static std::vector<TableSteps> drill_hole_steps() {
    return {{true, "Import DD/RC collar table from gcs_database.mdb",
             "Problem with importing DD/RC collar data", "Process DD Collar Data", false},
            {false, "Import DD Assay table from gcs_database.mdb", "Problem with assay import",
             "Process DD Assay Data", true},
            {false, "Import DD Survey table from gsc_database.mdb", "Error in importing survey data",
             "Process DD Survey Data", true},
            {false, "Import DD Geological Table from gcs_database.mdb", nullptr, "Process DD Geological Data",
             false}};
  }

  void extract_stage(const std::vector<SiteTable>& tables, const std::vector<TableSteps>& steps,
                     const std::vector<forms::Data*>& data, HoleTypes types) {
    for (std::size_t i = 0; i < tables.size(); ++i) extract_table(tables[i], steps[i], *data[i], types);
  }

  void extract_table(const SiteTable& table, const TableSteps& steps, forms::Data& data, HoleTypes types) {
    if (steps.rule_before) m_print_line_f028();
    log_line(steps.opening);
    if (steps.step_text) p_.set_context(steps.step_text);
    const int csv = p_.open_channel(table.csv_file, base::OpenMode::Output, kCsv);
    form_.Label1.set_caption(steps.label);
    form_.refresh();
    const forms::DataSource* rows = data.recordset();
    if (!rows) base::raise_error(91, std::string("The table ") + table.table + " is not open");
    // A table without rows (no drill holes at a new site) leaves its CSV file empty and the import
    // goes on: the package loads an empty file as an empty Datamine file.
    if (rows->row_count() == 0) log_line(std::string("Table ") + table.table + " has no rows");
    extract_rows(*rows, table, types, csv, log_line,
                 [this](float percent) { form_.ProgressBar1.set_value(percent); });
    if (rows->row_count() > 0) data.move_last();
    p_.close_channel(csv);
    form_.ProgressBar1.set_value(0);
    if (steps.rule_after) {
      m_print_line_f028();
      log_line("");
    }
  }

  void send(const std::string& command) { dm_->ParseCommand(command); }
  static void wait(std::int32_t count = g_time_delay) { m_SlowDown_f029(count); }

  void load_blast_holes() {
    form_.hide();
    p_.set_context("Error in creating datamine file col.dm");
    wait();
    send(
        "inpfil  &OUT=col @PRINT=0 '' 'BHID' 'A' '16' '' '' 'XCOLLAR' '' '' '' 'YCOLLAR' '' '' '' 'ZCOLLAR' "
        "'' '' '' "
        "'SUBDRILL' '' '' '' 'STATUS' 'A' '4' '' '' 'BHTYPE' 'A' '4' '' '' 'DATE' 'A' '8' '' '' '!' 'Y' "
        "'col.csv'");
    wait();
    p_.set_context("Error in creating datamine file assay.dm");
    send(
        "inpfil  &OUT=_tass @PRINT=0 '' 'BHID' 'A' '16' '' '' 'FROM' '' '' '' 'TO' '' '' '' 'SAMPLEID' 'A' "
        "'16' '' '' "
        "'METHOD' 'A' '8' '' '' 'SIZE' '' '' '' 'STYPE' 'A' '8' '' '' 'ASS_USE' 'A' '4' '' '' 'AUTOT' '' '' "
        "'' 'AUCN' "
        "'' '' '' 'CUTOT' '' '' '' 'CUCN' '' '' '' 'CUAS' '' '' '' 'FETOT' '' '' '' 'STOT' '' '' '' 'PH' '' "
        "'' '' 'TL' "
        "'' '' '' 'SB' '' '' '' 'AS' '' '' '' 'MO' '' '' '' 'LAB' 'A' '16' '' '' '!' 'Y' 'ass.csv'");
    send(
        "extra  &IN=_tass &OUT=ass @ECHO=0 'IF (AUTOT==-1)' 'AUTOT=absent()' 'END' 'IF (AUCN==-1)' "
        "'AUCN=absent()' "
        "'END' 'IF (CUTOT==-1)' 'CUTOT=absent()' 'END' 'IF (CUCN==-1)' 'CUCN=absent()' 'END' 'IF (CUAS==-1)' "
        "'CUAS=absent()' 'END' 'IF (FETOT==-1)' 'FETOT=absent()' 'END' 'IF (STOT==-1)' 'STOT=absent()' 'END' "
        "'IF "
        "(PH==-1)' 'PH=absent()' 'END' '' 'GO'");
    wait();
    p_.set_context("Error in creating datamine file sur.dm");
    send(
        "inpfil  &OUT=sur @PRINT=0 '' 'BHID' 'A' '16' '' '' 'AT' '' '' '' 'BRG' '' '' '' 'DIP' '' '' '' '!' "
        "'Y' "
        "'sur.csv'");
    p_.set_context("Error in creatining datamine file geo.dm");
    send(
        "inpfil  &OUT=geo @PRINT=0 '' 'BHID' 'A' '16' '' '' 'FROM' '' '' '' 'TO' '' '' '' 'LITH' 'A' '8' '' "
        "'' '!' "
        "'Y' 'geo.csv'");
    wait();
    p_.set_context("Unknown error");
    send(std::string("holes3d   &COLLAR=col &SURVEY=sur &SAMPLE1=ass &SAMPLE2=geo") +
         " &OUT=_tbha &HOLESMRY=bhsum &ERRORS=bherror *BHID=BHID *XCOLLAR=XCOLLAR" +
         " *YCOLLAR=YCOLLAR *ZCOLLAR=ZCOLLAR *FROM=FROM *TO=TO *AT=AT" +
         " *BRG=BRG *DIP=DIP @ENDPOINT=1 @PRINT=0 @ECHO=0");
    wait();
    send("copy  &IN=_tbha &OUT=bhabl {ASS_USE='Y'}");
    wait();
    send("dmedit  &IN=bhsum @ECHO=0 @PRINT=0 'C' 'SAMPLE1' 'ASSAY' 'C' 'SAMPLE2' 'GEO' 'E'");
    remove_earlier_output("bhsum.csv");
    send("sortx  &IN=col &OUT=cols *KEY1=BHID @BINS=5 @ORDER=1");
    send("sortx  &IN=bhsum &OUT=bhsums *KEY1=BHID @BINS=5 @ORDER=1");
    send("join  &IN1=cols &IN2=bhsums &OUT=_tmp *KEY1=BHID @SUBSETR=0 @SUBSETF=0 @CARTJOIN=0 @PRINT=0");
    send("seldel  &IN=_tmp &OUT=bhsum *F1=XCOLLAR *F2=YCOLLAR *F3=ZCOLLAR @KEEPALL=0");
    send("output  &IN=bhsum @CSV=1 @NODD=0 @ECHO=0 'bhsum.csv' ''");
    wait(1000000);
    base::ch_dir(g_project_dir);
    remove_earlier_output("bherror.csv");
    send("sortx  &IN=bherror &OUT=_tmpx1 *KEY1=BHID @BINS=5 @ORDER=1");
    send("join  &IN1=cols &IN2=_tmpx1 &OUT=_tmpx2 *KEY1=BHID @SUBSETR=0 @SUBSETF=0 @CARTJOIN=0 @PRINT=0");
    send("seldel  &IN=_tmpx2 &OUT=bherror *F1=XCOLLAR *F2=YCOLLAR *F3=ZCOLLAR @KEEPALL=0");
    send("output  &IN=bherror @CSV=1 @NODD=0 @ECHO=0 'bherror.csv' ''");
    wait(100000);
    for (const char* line :
         {"",
          "BH - potential errors are reported in BHERROR.DM file. Select view BH Error from the Main Menu to "
          "view",
          "", "",
          "BH summary is reported in BHSUM.DM file. Select view BH Summary from the Main Menu to view", ""})
      log_line(line);
  }

  void load_drill_holes() {
    hide_background_window();
    p_.set_context("Error in creating datamine file col_dd.dm");
    wait();
    send(
        "inpfil  &OUT=col_dd @PRINT=0 '' 'BHID' 'A' '16' '' '' 'XCOLLAR' '' '' '' 'YCOLLAR' '' '' '' "
        "'ZCOLLAR' '' '' "
        "'' 'BHTYPE' 'A' '4' '' '' 'DATE' 'A' '8' '' '' '!' 'Y' 'col_dd.csv'");
    wait();
    p_.set_context("Error in creating datamine file assay_dd.dm");
    send(
        "inpfil  &OUT=_tass_dd @PRINT=0 '' 'BHID' 'A' '16' '' '' 'FROM' '' '' '' 'TO' '' '' '' 'SAMPLEID' "
        "'A' '16' '' "
        "'' 'STYPE' 'A' '8' '' '' 'ASS_USE' 'A' '4' '' '' 'AUTOT' '' '' '' 'AUCN' '' '' '' 'CUTOT' '' '' '' "
        "'CUCN' '' "
        "'' '' 'CUAS' '' '' '' 'FETOT' '' '' '' 'STOT' '' '' '' '!' 'Y' 'ass_dd.csv'");
    send(
        "extra  &IN=_tass_dd &OUT=ass_dd @ECHO=0 'IF (AUTOT==-1)' 'AUTOT=absent()' 'END' 'IF (AUCN==-1)' "
        "'AUCN=absent()' 'END' 'IF (CUTOT==-1)' 'CUTOT=absent()' 'END' 'IF (CUCN==-1)' 'CUCN=absent()' 'END' "
        "'IF "
        "(CUAS==-1)' 'CUAS=absent()' 'END' 'IF (FETOT==-1)' 'FETOT=absent()' 'END' 'IF (STOT==-1)' "
        "'STOT=absent()' "
        "'END' '' 'GO'");
    wait();
    p_.set_context("Error in creating datamine file sur_dd.dm");
    send(
        "inpfil  &OUT=sur_dd @PRINT=0 '' 'BHID' 'A' '16' '' '' 'AT' '' '' '' 'BRG' '' '' '' 'DIP' '' '' '' "
        "'!' 'Y' "
        "'sur_dd.csv'");
    wait();
    p_.set_context("Error in creatining datamine file geo_dd.dm");
    send(
        "inpfil  &OUT=geo_dd @PRINT=0 '' 'BHID' 'A' '16' '' '' 'FROM' '' '' '' 'TO' '' '' '' 'LITH' 'A' '8' "
        "'' '' "
        "'!' 'Y' 'geo_dd.csv'");
    wait();
    p_.set_context("Unknown error");
    send(std::string("holes3d   &COLLAR=col_dd &SURVEY=sur_dd &SAMPLE1=ass_dd &SAMPLE2=geo_dd") +
         " &OUT=_tmp &HOLESMRY=bhsumdd &ERRORS=bherrordd *BHID=BHID *XCOLLAR=XCOLLAR" +
         " *YCOLLAR=YCOLLAR *ZCOLLAR=ZCOLLAR *FROM=FROM *TO=TO *AT=AT" +
         " *BRG=BRG *DIP=DIP @ENDPOINT=1 @PRINT=0 @ECHO=0");
    wait();
    send("copy  &IN=_tmp &OUT=_tbha_ddrc {ASS_USE='Y'}");
    send("copy  &IN=_tbha_ddrc &OUT=bha_dd {BHTYPE='DDH'}");
    send("copy  &IN=_tbha_ddrc &OUT=bha_rc {BHTYPE='RCD'}");
    wait();
  }

  Procedure& p_;
  bh_database& form_;
  platform::DatamineObject* dm_ = nullptr;
};

}  // namespace

SiteImportResult m_qy_bha_p032() {
  if (!m_checkdatamine1()) return {false, "Datamine Studio is not running"};
  std::string step_text;
  const bool finished = run_procedure(
      {319, "", "m_qy_bha_p032.bas"},
      [&](Procedure& p) {
        p.on_failure([&] { step_text = p.id().context; });
        bh_database& form = forms::instance<bh_database>();
        SiteImport import(p, form);
        import.set_dm(p.create_datamine());
        base::ch_dir(g_project_dir);
        p.open_channel("log_import.txt", base::OpenMode::Append, kLog);
        m_print_line_f028();
        const base::DateTime t = base::now();
        log_line("date " + base::date_mdy(t) + "  Time: " + base::time_hms(t));
        m_print_line_f028();
        log_line("");
        import.run();
        p.release_datamine();
        p.close_channel(kLog);
        return true;
      },
      false);
  if (!finished) return {false, step_text};
  return {true, ""};
}
