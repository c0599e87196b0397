#include "estimation/domain_selection.h"

#include "base/channels.h"
#include "base/drives.h"
#include "base/errors.h"
#include "base/text_rules.h"
#include "estimation/frm_krig.h"
#include "platform/database.h"
#include "platform/forms/keyed_rows.h"
#include "shared/counting.h"
#include "shared/datamine_steps.h"
#include "shared/frm_message.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shared/topcut.h"

namespace {

constexpr int kSoftDomainOffset = 100;  // domain type 1: DOM of the soft boundary
constexpr int kSoftColourOffset = 30;   // domain types 2 and 3: COLOUR of the soft boundary
constexpr std::int16_t kSiteSuiteProfile = 6;

std::string number(int n) {
  return std::to_string(n);
}

void critical_lines(KrigLog& log, const std::string& text) {
  log.line(kStars);
  log.line(text);
  log.line(kStars);
}

[[noreturn]] void no_current_record() {
  base::raise_error(platform::dberr::kNoCurrentRecord, "No current record.");
}

// The samples of the reef within the soft boundary of the domain, into _tmpest.
void select_soft_samples(KrigSession& s) {
  const std::string code = number(s.domain);
  const std::string& reef = s.reef;
  const std::string& pfx = s.settings.prefix;
  const std::string reef_only = "{REEF='" + reef + "'}";
  switch (s.domain_type) {
    case 1:
      s.send("copy  &IN=" + pfx + reef +
             "dom_per &OUT=_tmpdompers {DOM=" + number(s.domain + kSoftDomainOffset) + "}");
      s.send("copy  &IN=" + pfx + reef + "dom_per &OUT=_tmpdomper {DOM=" + code + "}");
      s.send("selexy  &IN=" + pfx + "comp" + s.settings.ft +
             " &PERIM=_tmpdompers &OUT=_tmpest *X=X *Y=Y @OUTSIDE=0" + " @PRINT=0 " + reef_only);
      break;
    case 2:
      s.send("copy  &IN=" + reef + "dom_tr &OUT=_tmp_tr {COLOUR=" + number(s.domain + kSoftColourOffset) +
             "}");
      s.send("copy  &IN=" + reef + "dom_pt &OUT=_tmp_pt");
      s.send("seltri  &IN=comp" + s.settings.ft +
             " &OUT=_tmpest &WIRETR=_tmp_tr &WIREPT=_tmp_pt *X=X *Y=Y *Z=Z @SELECT=3 @TOLERANC=0.001 " +
             reef_only);
      break;
    default:
      s.send("selper  &IN=" + pfx + "comp" + s.settings.ft + " &PERIMIN=" + reef +
             "dom_per &OUT=_tmpest *X=X *Y=Y *Z=Z @OUTSIDE=0 @CLIP=0 @DPLUS=10 @DMINUS=0 @PRINT=0 {REEF='" +
             reef + "',COLOUR=" + number(s.domain + kSoftColourOffset) + "}");
      break;
  }
}

// The samples of _tmpest within the hard boundary, into _tmpest2.
void select_hard_samples(KrigSession& s) {
  const std::string code = number(s.domain);
  switch (s.domain_type) {
    case 1:
      s.send("del  &IN=_tmpest2");
      s.send("selexy  &IN=_tmpest &PERIM=_tmpdomper &OUT=_tmpest2 *X=X *Y=Y @OUTSIDE=0 @PRINT=0 ");
      break;
    case 2:
      s.send("copy  &IN=" + s.reef + "dom_tr &OUT=_tmp_tr {COLOUR=" + code + "}");
      s.send("copy  &IN=" + s.reef + "dom_pt &OUT=_tmp_pt");
      s.send(
          "seltri  &IN=_tmpest &OUT=_tmpest2 &WIRETR=_tmp_tr &WIREPT=_tmp_pt *X=X *Y=Y *Z=Z @SELECT=3 "
          "@TOLERANC=0.001 {COLOUR=" +
          code + "}");
      break;
    default:
      // The soft domain's perimeter gave each sample its COLOUR (the package copies a perimeter's
      // attributes into the records it selects), which would take the hard domain's {COLOUR=..} for a
      // condition on the samples and keep none: the samples lose it first, so that the condition
      // picks the hard domain's perimeters again.
      s.send("extra  &IN=_tmpest &OUT=_tmpesth @ECHO=0 'ERASE (COLOUR)' '' 'GO'");
      s.send("selper  &IN=_tmpesth &PERIMIN=" + s.reef +
             "dom_per &OUT=_tmpest2 *X=X *Y=Y *Z=Z @OUTSIDE=0 @CLIP=0 @DPLUS=10 @DMINUS=0 @PRINT=0 {COLOUR=" +
             code + "}");
      break;
  }
}

// The cells of the working model within the hard boundary, into _tdomm (on the cell centres).
void select_cells(KrigSession& s) {
  const std::string code = number(s.domain);
  switch (s.domain_type) {
    case 1:
      s.send("selexy  &IN=_tkrig &PERIM=_tmpdomper &OUT=_tdomm *X=XC *Y=YC @OUTSIDE=0 @PRINT=0 ");
      break;
    case 2:
      s.send("copy  &IN=" + s.reef + "dom_tr &OUT=_tmp_tr {COLOUR=" + code + "}");
      s.send("copy  &IN=" + s.reef + "dom_pt &OUT=_tmp_pt");
      s.send(
          "seltri  &IN=_tkrig &OUT=_tdomm &WIRETR=_tmp_tr &WIREPT=_tmp_pt *X=XC *Y=YC *Z=ZC @SELECT=3 "
          "@TOLERANC=0.001");
      break;
    default:
      s.send(
          "selper  &IN=_tkrig &PERIMIN=" + s.reef +
          "dom_per &OUT=_tdomm *X=XC *Y=YC *Z=ZC @OUTSIDE=0 @CLIP=0 @DPLUS=10 @DMINUS=0 @PRINT=0 {COLOUR=" +
          code + "}");
      break;
  }
}

std::string statistics_output(const std::string& stats, const std::string& extract) {
  return "output  &IN=" + stats +
         " *F1=NRECORDS *F2=NSAMPLES *F3=MINIMUM *F4=MAXIMUM *F5=MEAN *F6=VARIANCE @CSV=1 @NODD=1 @ECHO=0 '" +
         extract + "'";
}

// The statistics entry of one sample set; the labels differ by a blank between the two sets.
struct StatisticsLabels {
  const char* heading;
  const char* maximum;
  const char* mean;
  const char* variance;
};

void log_statistics(KrigSession& s, const StatisticsLabels& labels, const std::array<double, 6>& v) {
  s.log.heading(labels.heading);
  s.log.line("Parameter " + tabs(3) + s.variable);
  s.log.line("Total number of records :" + tabs(1) + log_number(v[0]));
  s.log.line("Total number of samples :" + tabs(1) + log_number(v[1]));
  s.log.line("Minimum value :" + tabs(2) + log_number(v[2]));
  s.log.line(std::string(labels.maximum) + tabs(2) + log_number(v[3]));
  s.log.line(std::string(labels.mean) + tabs(4) + log_number(base::round_decimals(v[4], 3)));
  s.log.line(std::string(labels.variance) + tabs(3) + log_number(base::round_decimals(v[5], 6)));
}

}  // namespace

DomainLists prepare_domains(KrigSession& s) {
  DomainLists lists;
  lists.domain_count = m_get_NumOfDomains_f017(s.reef, lists.domains);
  lists.soft_count =
      g_site_profile == kSiteSuiteProfile ? lists.domain_count : m_get_NumOfSoftDomains_f021(s.reef);
  lists.dip_count = m_Get_NumDipDomains_f015(s.reef, lists.dip_domains);

  KrigLog& log = s.log;
  log.paragraph();
  log.line(std::string("Rotation =") + (g_rotated != 0 ? "True" : "False"));
  log.line(std::string(71, '_'));
  log.line("Reef      - " + s.settings.prefix + s.reef);
  log.line("Parameter - " + s.variable);
  log.line(std::string(71, '_'));
  log.line("Number of domain perimeters          :" + number(lists.domain_count));
  log.line("Number of soft domain perimeters :" + number(lists.soft_count));
  log.line("Number of dip domain perimeters  :" + number(lists.dip_count));
  if (lists.domain_count < 1)
    critical_lines(log, "*****Critical error! - No domain perimeters           ***** ");
  if (lists.soft_count < 1)
    critical_lines(log, "*****Critical error! - No soft domain perimeters      ***** ");
  if (lists.dip_count < 1)
    critical_lines(log, "*****Critical error! - No dip domain perimeters       ***** ");
  if (lists.soft_count != lists.domain_count) {
    log.text(kStars);
    log.text("*****Critical error! - number of domain perimeters and***** ");
    log.text("*****soft domain perimeters are not the same!!!!!!!   *****");
    log.text(kStars);
  }
  log.paragraph();
  return lists;
}

double krig_top_cut(const std::string& reef, int domain, const std::string& variable) {
  const forms::DataSource* rows = forms::instance<frm_krig>().Data2.recordset();
  if (!rows || rows->row_count() == 0) no_current_record();
  double cap = kNoTopCut;
  for (int r = 0; r < rows->row_count(); ++r) {
    const auto reef_field = rows->value(r, 0);
    const auto domain_field = rows->value(r, 1);
    const auto variable_field = rows->value(r, 2);
    const auto cap_field = rows->value(r, 3);
    // As the grid that edits Ktop_cut compares keys (keyed_rows.h): a row keyed "b" is reef B's.
    if (!reef_field || !forms::same_key(*reef_field, reef) || !variable_field ||
        !forms::same_key(*variable_field, variable))
      continue;
    if (!domain_field || base::parse_number(*domain_field) != std::optional<double>(domain)) continue;
    cap = cap_field ? base::numeric_prefix(*cap_field) : 0;
  }
  return cap;
}

std::array<double, 6> read_statistics(KrigSession& s, const std::string& output_command,
                                      const std::string& extract, const std::string& item) {
  read_back_output(s.dm, output_command, extract, g_time_delay, item);
  std::array<double, 6> values{};
  const int channel = s.procedure.open_channel(extract, base::OpenMode::Input);
  for (double& v : values) {
    if (base::eof(channel)) break;
    v = base::numeric_prefix(base::input_item(channel));
  }
  s.procedure.close_channel(channel);
  return values;
}

void select_domain(KrigSession& s) {
  const std::string code = number(s.domain);
  s.log.paragraph();
  s.log.line(s.variable + "  domain :" + code);
  s.send("del  &IN=_tmpest");
  s.send("del  &IN=_tmpdomper");
  s.send("del  &IN=_tmpdompers");
  select_soft_samples(s);

  const std::string field = base::trim(s.variable);
  const std::string cap = command_number(krig_top_cut(s.reef, s.domain, s.variable));
  s.send("del  &IN=_tmpcut");
  s.send("extra  &IN=_tmpest &OUT=_tmpcut @ECHO=0 'IF (" + field + ">" + cap + ")' '" + field + "=" + cap +
         "' 'END' '' 'GO'");
  s.send("copy  &IN=_tmpcut &OUT=_tmpest");

  s.log.paragraph();
  s.log.line("Select composited data from file" + s.settings.prefix + "comp" + s.settings.ft);
  s.log.line("using perimeter file " + s.reef + "dom_per");
  s.log.line("using DOM = " + number(s.domain + kSoftDomainOffset) + " (Soft boundary is used)");
  s.log.line("retrieval criteria : REEF=" + s.reef);
  s.log.line("parameter :" + s.variable);
  s.log.line("output file :_tmpest");

  const std::string domain_name = "domain " + code + " of reef " + s.reef;
  s.send("del  &IN=_tstats");
  select_hard_samples(s);
  s.send("del  &IN=_tstats2");
  s.send("stats  &IN=_tmpest2 &OUT=_tstats2 *F1=" + s.variable);
  const auto hard = read_statistics(s, statistics_output("_tstats2", "_tmpstats2.csv"), "_tmpstats2.csv",
                                    "statistics of the hard boundary of " + domain_name);
  log_statistics(s,
                 {" Statistics for the selected composite samples within the hard boundary",
                  "Maximum value  :", "Mean :", "Variance :"},
                 hard);

  s.send("del  &IN=_tstats");
  s.send("stats  &IN=_tmpest &OUT=_tstats *F1=" + s.variable);
  const auto soft = read_statistics(s, statistics_output("_tstats", "_tmpstats1.csv"), "_tmpstats1.csv",
                                    "statistics of the soft boundary of " + domain_name);
  log_statistics(s,
                 {" Statistics for the selected composite samples within the soft boundary",
                  "Maximum value:", "Mean:", "Variance:"},
                 soft);
  s.log.paragraph();
  s.soft_samples = soft[1];
  m_SlowDown_f029(g_time_delay);

  s.send("del  &IN=" + s.settings.rotated_prefix + s.reef + "d" + code + "m");
  s.send("del  &IN=_tdomm");
  select_cells(s);
  s.log.heading("Select");
  s.log.line("Select cells form proportional model file - " + s.reef + "_pgrm_" + s.settings.ft);
  s.log.line("using perimeter file - " + s.reef + "dom_per");
  s.log.line("using DOM = " + code);
  s.log.text("output file - dommod" + s.variable + "_" + s.settings.ft);
}

std::int32_t select_dip_domain(KrigSession& s) {
  const std::string code = number(s.domain);
  const std::string dip = number(s.dip);
  auto& message = forms::instance<frm_message>();
  message.Label1.set_caption(s.reef + " Domain " + code + " dipzone " + dip);
  message.show();

  const std::string dip_domains = dip_domain_file(s.reef);
  s.send("del  &IN=_tmpm1");
  s.send("selexy  &IN=_tdomm &PERIM=" + dip_domains + " &OUT=_tmpm1 *X=XC *Y=YC @OUTSIDE=0 @PERIM=" + dip +
         " @PRINT=0");
  s.send("del  &IN=_tmpm");
  s.send("sortx  &IN=_tmpm1 &OUT=_tmpm *KEY1=IJK @BINS=5 @ORDER=1");

  s.log.heading("Dip domain - " + dip);
  s.log.text("Select cells within dip domain " + dip + " from file - " + s.settings.rotated_prefix + s.reef +
             "d" + code + "m_" + s.settings.ft);
  s.log.text(" using perimeter file - " + dip_domains);
  s.log.text(" using PVALUE = " + dip);

  s.send("count  &IN=_tmpm &OUT=_tmpc *KEY1=IJK");
  read_back_output(s.dm, "output  &IN=_tmpc @CSV=1 @NODD=1 @ECHO=0 '_Tcount.TXT'", "_Tcount.TXT",
                   g_time_delay, "cell count of dip domain " + dip + " of domain " + code);
  base::ch_dir(g_project_dir);
  std::int32_t cells = 0;
  const int channel = s.procedure.open_channel("_Tcount.TXT", base::OpenMode::Input);
  while (!base::eof(channel)) {
    base::line_input(channel);
    ++cells;
  }
  s.procedure.close_channel(channel);

  s.log.paragraph();
  s.log.text("The number of cells selected for estimation : " + std::to_string(cells));
  return cells;
}
