#include "import/drillhole_import.h"

#include <cctype>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/channels.h"
#include "base/clock.h"
#include "base/drives.h"
#include "base/errors.h"
#include "base/input_file.h"
#include "import/access_export.h"
#include "import/frm_import.h"
#include "import/import_run.h"
#include "import/spatial_import.h"
#include "platform/dialogs.h"
#include "shared/datamine_steps.h"
#include "shared/earlier_output.h"
#include "shared/file_test.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shared/step_windows.h"

namespace {

constexpr int kLogChannel = 5;
constexpr const char* kLogFile = "log_import.txt";

bool ticked(const forms::CheckBox& box) {
  return box.value() != forms::vbUnchecked;
}

// One field of an inpfil template: alphanumeric with its length, or numeric (length 0).
struct Field {
  const char* name;
  int alpha_length = 0;
};

// The file-input command: the field definitions as the package's prompts take them, then '!' to end
// them, 'Y' to go on, and the input file as the last answer.
std::string inpfil(const std::string& out, const std::vector<Field>& fields, const std::string& file_answer) {
  std::string command = "inpfil  &OUT=" + out + " @PRINT=0 ''";
  for (const Field& field : fields) {
    command += " '" + std::string(field.name) + "'";
    command +=
        field.alpha_length > 0 ? " 'A' '" + std::to_string(field.alpha_length) + "' '' ''" : " '' '' ''";
  }
  return command + " '!' 'Y' " + file_answer;
}

// An interchange file of the project directory as the last answer of inpfil.
std::string project_file(const std::string& name) {
  return quoted_path(g_project_dir + "\\" + name);
}

// The columns of ddass.csv and rcass.csv (the Access export writes rcass.csv in ddass.csv's layout;
// site profile 4 carries U). The assay-use code is loaded as ASS_USE, the name compositing, the
// grade-control selections and the site imports read, so that the RC samples keep their own code
// and take part in full-reef composites like the DD samples.
std::vector<Field> assay_fields() {
  if (g_site_profile == 4) return {{"BHID", 8}, {"FROM"}, {"TO"}, {"AU"}, {"U"}, {"ASS_USE", 4}};
  return {{"BHID", 8}, {"FROM"}, {"TO"}, {"AU"}, {"ASS_USE", 4}};
}

std::string absent_au(const std::string& in, const std::string& out) {
  return "extra  &IN=" + in + " &OUT=" + out + " @ECHO=0 'IF (AU<0)' 'AU=absent()' 'END' '' 'GO'";
}

// An interchange file whose absence stops the import of its kind of holes.
struct RequiredFile {
  const char* name;
  const char* box;
  const char* log;
  bool plain_box = false;
};

constexpr RequiredFile kDdFiles[] = {
    {"ddcol.csv", "File DDCOL.CSV is missing.", "Warning - File ddcol.csv is missing"},
    {"ddass.csv", "File DDASS.CSV is missing.", "Warning - File ddass.csv is missing"},
    {"ddsur.csv", "File DDSUR.CSV is missing.", "Warning - File ddsur.csv is missing"},
    {"ddzone.csv", "File DDZONE.CSV is missing.", "Warning - File ddzone is missing"},
};

constexpr RequiredFile kRcFiles[] = {
    {"rccol.csv", "File RCCOL.CSV is missing.", "Warning - File rccol.csv is missing"},
    {"rcass.csv", "File RCASS.CSV is missing.", "Warning - File rcass.csv is missing", true},
    {"rczone.csv", "File RCZONE.CSV is missing.", "Warning - File rczone.csv is missing"},
};

// Why what stands at a required file's name cannot be read ("it is not a file": a pipe, a folder, a
// device someone put there); "" when nothing stands there. Told as what it is, never as missing.
std::string unreadable_reason(const std::string& name) {
  try {
    const base::InputFile file(base::resolve(name));
    return file.absent() ? std::string() : file.reason();
  } catch (const base::RuntimeError&) {  // a name with no place on the drives: missing
    return {};
  }
}

std::string upper_case(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// True when every file is there; at the first missing (or unreadable) one the user and the log are
// told.
template <std::size_t N>
bool files_present(ImportRun& run, const RequiredFile (&files)[N]) {
  for (const RequiredFile& file : files) {
    if (m_check_if_file_exist_f003(file.name)) continue;
    if (const auto why = unreadable_reason(file.name); !why.empty())
      run.problem("File " + upper_case(file.name) + " cannot be read: " + why + ".",
                  "Warning - File " + std::string(file.name) + " cannot be read: " + why, file.plain_box);
    else
      run.problem(file.box, file.log, file.plain_box);
    return false;
  }
  return true;
}

// The DD holes from ddcol, ddass, ddsur and ddzone (and ddstrat in site profile 4),
// desurveyed into BHADD. True when this run made BHADD.
bool import_dd(ImportRun& run) {
  const bool zbl = g_site_profile == 4;
  run.open_csv_part("DD data imported from *.csv files");
  if (!files_present(run, kDdFiles)) return false;

  base::ch_dir(g_project_dir);
  if (zbl) {
    run.wait();
    run.send(inpfil(
        "DDCOL",
        {{"BHID", 8}, {"BHORIG", 8}, {"DEFL", 4}, {"XCOLLAR"}, {"YCOLLAR"}, {"ZCOLLAR"}, {"BHTYPE", 4}},
        project_file("ddcol.csv")));
    run.wait();
  } else {
    run.send(inpfil("DDCOL", {{"BHID", 8}, {"XCOLLAR"}, {"YCOLLAR"}, {"ZCOLLAR"}, {"BHTYPE", 4}, {"AREA", 4}},
                    project_file("ddcol.csv")));
    run.wait();
    run.wait();
  }
  run.log_csv("Imported DD collar data from file - DDCOL.CSV and created Datamine file DDCOL.DM");

  base::ch_dir(g_project_dir);
  run.send(inpfil("_tmp", assay_fields(), project_file("ddass.csv")));
  if (!zbl) run.wait();
  run.send(absent_au("_tmp", "DDASS"));
  run.wait();
  run.log_csv("Imported DD assay data from file ddass.csv and created Datamine file DDASS.DM");
  run.log("DD - Missing AU values (-1) were changed to datamine missing code - (absent)");

  run.send(inpfil("_tmp", {{"BHID", 8}, {"AT"}, {"BRG"}, {"DIP"}}, project_file("ddsur.csv")));
  run.send("extra  &IN=_tmp &OUT=ddsur @ECHO=0 'IF (DIP<0)' 'DIP=DIP*-1' 'END' '' 'GO'");
  run.wait();
  run.log_csv("Imported DD survey data - DDSUR.CSV");
  run.log("DD - Dip has been changed from negative to positive values");

  if (zbl) {
    run.wait();
    run.send(inpfil("DDZONE", {{"BHID", 8}, {"FROM"}, {"TO"}, {"LITH", 8}}, project_file("ddzone.csv")));
    run.send(inpfil("DDSTRAT", {{"BHID", 8}, {"FROM"}, {"TO"}, {"REEF", 8}}, quoted_path("ddstrat.csv")));
  } else {
    run.send(inpfil("DDZONE", {{"BHID", 8}, {"FROM"}, {"TO"}, {"REEF", 8}, {"USE", 4}},
                    project_file("ddzone.csv")));
  }
  run.wait();
  run.log_csv("Imported DD zone data from file ddzone.csv");

  run.send(std::string(
               zbl ? "holes3d   &COLLAR=ddcol &SURVEY=ddsur &SAMPLE1=ddass &SAMPLE2=ddzone &SAMPLE3=ddstrat"
                   : "holes3d   &COLLAR=ddcol &SURVEY=ddsur &SAMPLE1=ddass &SAMPLE2=ddzone") +
           " &OUT=BHADD &HOLESMRY=ddbhsum &ERRORS=dderror *BHID=BHID *XCOLLAR=XCOLLAR"
           " *YCOLLAR=YCOLLAR *ZCOLLAR=ZCOLLAR *FROM=FROM *TO=TO *AT=AT"
           " *BRG=BRG *DIP=DIP @ENDPOINT=1 @PRINT=0 @ECHO=0");
  run.wait();
  if (ticked(run.form().Check16)) run.send("unload-all-data");
  run.log("Created a desurveyed file BHADD.DM");
  return true;
}

// The RC interchange files read into RCCOL, RCASS and RCZONE. False when one was missing.
bool import_rc(ImportRun& run) {
  run.open_csv_part("Import RC borehole data from *.csv files");
  if (!files_present(run, kRcFiles)) return false;

  run.send(inpfil("RCCOL", {{"BHID", 8}, {"XCOLLAR"}, {"YCOLLAR"}, {"ZCOLLAR"}, {"BHTYPE", 4}, {"AREA", 4}},
                  project_file("rccol.csv")));
  run.wait();
  run.log_csv(" Created RCCOL.DM from rccol.csv");

  run.send(inpfil("_tmp", assay_fields(), project_file("rcass.csv")));
  run.wait();
  run.send(absent_au("_tmp", "RCASS"));
  run.wait();
  run.log_csv("Created RCASS.DM from rcass.csv");
  run.log("RC - If AU<0 then AU = - (datamine missing code) ");

  // rczone.csv is written as a copy of ddzone.csv, zone-use code USE included: it is read as the DD
  // zones are, so that the RC reef intervals keep their USE rather than lose it without a word.
  run.send(
      inpfil("RCZONE", {{"BHID", 8}, {"FROM"}, {"TO"}, {"REEF", 8}, {"USE", 4}}, project_file("rczone.csv")));
  run.wait();
  run.log_csv("Created RCZONE.DM from file rczone.csv.");
  return true;
}

// The RC holes desurveyed into BHARC (they have no survey file).
void desurvey_rc(ImportRun& run) {
  run.send(
      "holes3d   &COLLAR=rccol &SAMPLE1=rcass &SAMPLE2=rczone &OUT=bharc"
      " &HOLESMRY=rcbhsum &ERRORS=rcerror *BHID=BHID *XCOLLAR=XCOLLAR *YCOLLAR=YCOLLAR"
      " *ZCOLLAR=ZCOLLAR *FROM=FROM *TO=TO @ENDPOINT=1 @PRINT=0 @ECHO=0");
  run.wait();
  if (ticked(run.form().Check16)) run.send("unload-all-data");
  run.log("Created desurveyed file BHARC.DM");
}

// Which kinds of holes were asked for, and which this run desurveyed.
struct BoreholeOutcome {
  bool dd_ticked = false;
  bool rc_ticked = false;
  bool dd_made = false;
  bool rc_made = false;
};

void warn_bha_not_made(ImportRun& run, const BoreholeOutcome& holes) {
  constexpr const char* kMessage = "Warning - Did not create file BHA.DM";
  constexpr const char* kLogLine = "Warning - Did not create file BHA.DM.";
  if (holes.dd_ticked) {
    run.warning(kMessage);
    run.log(kLogLine);
  } else {
    run.log(kLogLine);
    run.warning(kMessage);
  }
  run.mark_error();
}

// BHA joins the DD and RC samples of this run. A BHADD left by an earlier run is never
// joined with this run's BHARC.
void make_bha(ImportRun& run, const BoreholeOutcome& holes) {
  if (g_site_profile == 1 && holes.dd_ticked && holes.rc_ticked) {
    if (holes.dd_made && holes.rc_made) {
      run.send("append  &IN1=bhadd &IN2=bharc &OUT=bha @SEQUENCE=0 @PROTODD=0 @PRINT=0");
      run.wait();
      run.log("Added BHADD.DM and BHARC.DM to file BHA.DM");
      return;
    }
    warn_bha_not_made(run, holes);
    run.log(
        "Warning - BHADD.DM was not made in this run, so BHA.DM was not made from BHADD.DM and BHARC.DM.");
    return;
  }
  if (g_site_profile != 4 && (holes.dd_ticked || holes.rc_ticked)) warn_bha_not_made(run, holes);
}

// For one kind ("dd" or "rc"): the hole summary and the desurvey-error report of this run's
// desurvey, each joined with its hole's collar and written as a Datamine file and a CSV twin.
void write_reports(ImportRun& run, const std::string& kind) {
  const std::string summary = kind + "bhsum";
  const std::string errors = kind + "error";
  const std::string rename_samples = " @ECHO=0 @PRINT=0 'C' 'SAMPLE1' 'ASSAY' 'C' 'SAMPLE2' 'ZONE' 'E'";
  const std::string sorted_collars = kind + "cols";
  const std::string join_options = " *KEY1=BHID @SUBSETR=0 @SUBSETF=0 @CARTJOIN=0 @PRINT=0";
  const std::string drop_collar = " *F1=XCOLLAR *F2=YCOLLAR *F3=ZCOLLAR @KEEPALL=0";
  const std::string sort_options = " *KEY1=BHID @BINS=5 @ORDER=1";
  const std::string csv_options = " @CSV=1 @NODD=0 @ECHO=0 '";

  run.send("dmedit  &IN=" + summary + rename_samples);
  run.wait();

  remove_earlier_output(summary + ".csv");
  run.send("sortx  &IN=" + kind + "col &OUT=" + sorted_collars + sort_options);
  run.send("sortx  &IN=" + summary + " &OUT=" + summary + "s" + sort_options);
  run.send("join  &IN1=" + sorted_collars + " &IN2=" + summary + "s &OUT=_tmp" + join_options);
  run.send("seldel  &IN=_tmp &OUT=" + summary + drop_collar);
  run.send("output  &IN=" + summary + csv_options + summary + ".csv' ''");
  run.wait();

  base::ch_dir(g_project_dir);
  remove_earlier_output(errors + ".csv");
  run.send("dmedit  &IN=" + errors + rename_samples);
  run.send("sortx  &IN=" + errors + " &OUT=_tmpx1" + sort_options);
  run.send("join  &IN1=" + sorted_collars + " &IN2=_tmpx1 &OUT=_tmpx2" + join_options);
  run.send("seldel  &IN=_tmpx2 &OUT=" + errors + drop_collar);
  run.send("output  &IN=" + errors + csv_options + errors + ".csv' ''");
  run.wait();
}

// The reports of every kind this run desurveyed; a kind that was not desurveyed keeps the
// reports of its last desurvey untouched rather than have them rebuilt from stale tables.
void write_borehole_reports(ImportRun& run, const BoreholeOutcome& holes) {
  if (holes.dd_ticked && holes.dd_made) {
    write_reports(run, "dd");
    run.log();
    run.log(
        "DD - potential errors are reported in DDERROR.DM file. Select view BH Error (DD) from the Main Menu "
        "to view");
    run.log();
    run.log();
    run.log(
        "DD - BH summary is reported in DDBHSUM.DM file. Select view BH Summary (DD) from the Main Menu to "
        "view");
    run.log();
  }
  if (holes.rc_ticked && holes.rc_made) write_reports(run, "rc");
  if (g_site_profile == 4 && holes.dd_made) run.send("copy  &IN=bhadd &OUT=bha");
  run.wait();
}

// The Access export writes the interchange files first. False when it did not run to its end.
bool hand_over_access(ImportRun& run) {
  run.separator();
  run.log_without_line_end("Import DD and RC borehole data from Access Database ");
  const bool exported = show_access_export() == AccessExportResult::Completed;
  run.log(g_current_file);
  run.log();
  if (!exported) return false;
  run.form().Check1.set_value(forms::vbChecked);
  if (g_site_profile == 1) run.form().Check5.set_value(forms::vbChecked);
  return true;
}

// The import boxes unticked; the log and display options keep their state.
void untick_import_boxes(Frm_import& form) {
  for (forms::CheckBox* box :
       {&form.Check1, &form.Check5, &form.Check8, &form.Check9, &form.Check10, &form.Check11, &form.Check12,
        &form.Check13, &form.Check14, &form.Check15, &form.Check17})
    box->set_value(forms::vbUnchecked);
}

// Every ending of a run: the main window, and the import form in its holder, are shown again.
void hand_back_windows() {
  show_main_window();
  import_form_holder().show();
}

void write_log_header() {
  m_print_line_f028();
  const base::DateTime now = base::now();
  base::print(kLogChannel, {"Date " + base::short_date(now) + " " + base::long_time(now)});
  base::print(kLogChannel, {"Import data and organise in Datamine"});
  m_print_line_f028();
}

void run_import(Procedure& procedure, Frm_import& form) {
  procedure.on_failure([] {
    base::close_all();
    hand_back_windows();
  });

  // Start.
  if (ticked(form.Check2)) remove_scratch_file(kLogFile);
  procedure.open_channel(kLogFile, base::OpenMode::Append, kLogChannel);
  write_log_header();
  if (!m_checkdatamine1()) {
    procedure.close_channel(kLogChannel);
    hand_back_windows();
    return;
  }
  ImportRun run(procedure.create_datamine(), form);
  import_form_holder().hide();

  // The Access hand-over.
  if (ticked(form.Check15) && !hand_over_access(run)) {
    form.Check15.set_value(forms::vbUnchecked);
    base::close_all();
    procedure.release_datamine();
    hand_back_windows();
    return;
  }

  // The borehole files.
  BoreholeOutcome holes{.dd_ticked = ticked(form.Check1), .rc_ticked = ticked(form.Check5)};
  if (holes.dd_ticked) holes.dd_made = import_dd(run);
  bool rc_files_missing = false;
  if (holes.rc_ticked && g_site_profile <= 2) {
    if (import_rc(run)) {
      desurvey_rc(run);
      holes.rc_made = true;
    } else {
      rc_files_missing = true;
    }
  }
  if (!rc_files_missing) make_bha(run, holes);
  // The reports follow what this run desurveyed, also when the RC files were missing: a new BHADD is
  // never left beside the DD reports of an earlier run.
  write_borehole_reports(run, holes);

  // Perimeters, strings, wireframes and topography.
  import_spatial_sections(run);

  // End.
  procedure.release_datamine();
  untick_import_boxes(form);
  base::close_all();
  if (run.error_marked())
    run.warning(
        "There were errors during the import operation. Check the import log file and correct errors!");
  run.notice(run.closing_words());
  base::ch_dir(g_project_dir);
  hand_back_windows();
}

}  // namespace

void m_frm_import_p() {
  auto& form = forms::instance<Frm_import>();
  if (!quotable(g_project_dir)) {
    dialogs::msg_box(quoted_path_refusal(g_project_dir), dialogs::vbCritical | dialogs::vbOKOnly);
    hand_back_windows();
    return;
  }
  run_procedure({1, " ", "m_frm_import_p.bas"}, [&](Procedure& procedure) { run_import(procedure, form); });
}
