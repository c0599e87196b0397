#include "reconciliation/monthly_reconciliation.h"

#include <string>
#include <vector>

#include "base/channels.h"
#include "base/clock.h"
#include "base/drives.h"
#include "base/errors.h"
#include "base/text_rules.h"
#include "platform/datamine.h"
#include "platform/dialogs.h"
#include "reconciliation/frm_recon.h"
#include "reconciliation/monthly_statistics.h"
#include "reconciliation/recon_months.h"
#include "shared/datamine_steps.h"
#include "shared/missing_input.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"

namespace {

constexpr int kLogChannel = 5;
constexpr int kStatsChannel = 4;
constexpr int kMonthStatsChannel = 1;
constexpr const char* kStep = "The monthly reconciliation";
constexpr const char* kStatsFile = "recon_stats.CSV";

// A month's model that an earlier box of the form makes, named with that box: a box ticked without
// the one before it reads what an earlier run left, and stops when there is none.
NeededFile made_by_box(const std::string& model, const char* box) {
  return {model + ".dm", "The box \"" + std::string(box) + "\" of this form makes it."};
}

bool ticked(const forms::CheckBox& box) {
  return box.value() == forms::vbChecked;
}

void wait() {
  m_SlowDown_f029(g_time_delay);
}

void start_model(platform::DatamineObject& dm, const ReconMonth& m) {
  const std::string n = m.name(), p = m.previous();
  dm.ParseCommand("addtri  &WIRETR1=" + p + "tr &WIREPT1=" + p + "pt &WIRETR2=" + n + "tr &WIREPT2=" + n +
                  "pt &WIRETROU=_tmptr &WIREPTOU=_tmppt");
  dm.ParseCommand(
      "trifil  &PROTO=spro25 &MODEL=seammod &WIRETR=_tmptr &WIREPT=_tmppt @MODLTYPE=5 @MAXDIP=0 @SPLITS=0 "
      "@PLANE='XY' @XSUBCELL=12 @YSUBCELL=12 @ZSUBCELL=1 @RESOL=0");
  dm.ParseCommand("selexy  &IN=seammod &PERIM=" + n + "st &OUT=" + n + "stm *X=XC *Y=YC @OUTSIDE=0 @PRINT=0");
  dm.ParseCommand("seltri  &IN=" + n + "stm &OUT=_TMPM &WIRETR=" + p + "tr &WIREPT=" + p +
                  "pt *X=XC *Y=YC *Z=ZC @SELECT=1 @TOLERANC=0.0001");
  dm.ParseCommand("sortx  &IN=_tmpm &OUT=" + n + "stm *KEY1=IJK @BINS=5 @ORDER=1");
  wait();
  base::print(kLogChannel, {"Start model complete: " + n + "stm"});
}

void final_model(platform::DatamineObject& dm, const std::string& n) {
  dm.ParseCommand(
      "extra  &IN=" + n +
      "reg &OUT=_tmp1 @ECHO=0 'FLAGM=1' 'VOLM=FILLVOL' 'ERASE (FILLVOL)' 'ERASE (VOIDVOL)' 'ERASE (ZONE)' "
      "'' 'GO'");
  dm.ParseCommand("addmod  &IN1=combmod &IN2=_tmp1 &OUT=_TMPM @TOLERNCE=0.0001");
  dm.ParseCommand("copy  &IN=_tmpm &OUT=_tmp {FLAGM=1}");
  dm.ParseCommand("copy  &IN=_tmp &OUT=_tmpp {FILLVOL>0.000001}");
  dm.ParseCommand("extra  &IN=_tmpp &OUT=" + n +
                  "finm @ECHO=0 'ERASE (TT)' 'ERASE (RESCLASS)' 'ERASE (TOT)' 'ERASE (FLAGM)' '' '' 'GO'");
  wait();
}

MonthStatistics month_statistics(platform::DatamineObject& dm, const std::string& n) {
  read_back_output(dm,
                   "output  &IN=" + n + "finm *F1=VOLM *F2=FILLVOL *F3=SG *F4=T1 *F5=T2 *F6=T3 *F7=T4" +
                       " *F8=T5 *F9=T6 *F10=T7 *F11=AU1 *F12=AU2 *F13=AU3 *F14=AU4" +
                       " *F15=AU5 *F16=AU6 *F17=AU7" + " @CSV=1 @NODD=1 @ECHO=0 '_TMP.CSV'",
                   "_TMP.CSV", g_time_delay, "The final monthly model " + n + "finm");
  read_back_output(dm,
                   "output  &IN=" + n +
                       "finm *F1=DAU1 *F2=DAU2 *F3=DAU3 *F4=DAU4 *F5=DAU5 *F6=DAU6 *F7=DAU7" +
                       " *F8=RAU1 *F9=RAU2 *F10=RAU3 *F11=RAU4 *F12=RAU5 *F13=RAU6 *F14=RAU7" +
                       " @CSV=1 @NODD=1 @ECHO=0 '_TMP2.CSV'",
                   "_TMP2.CSV", g_time_delay, "The final monthly model " + n + "finm");
  base::ch_dir(g_project_dir);
  return read_month_statistics("_TMP.CSV", "_TMP2.CSV");
}

// One month, as the boxes ask; false when a stage's input is missing (told to the person). The
// month's models are expected by the run's outcome.
bool reconcile_month(platform::DatamineObject& dm, frm_recon& form, const ReconMonth& m,
                     StepOutcome& outcome) {
  const std::string n = m.name();
  base::print(kLogChannel, {n});
  if (ticked(form.Check1)) {
    // The surveyed surfaces of the month and the month before, the month's mined perimeter and the
    // seam prototype come from the site.
    const std::string p = m.previous();
    if (!needed_files_present(
            kStep,
            {{p + "tr.dm"}, {p + "pt.dm"}, {n + "tr.dm"}, {n + "pt.dm"}, {n + "st.dm"}, {"spro25.dm"}}))
      return false;
    start_model(dm, m);
    outcome.expect(StepOutput{n + "stm.dm"});
  }
  if (ticked(form.Check3)) {
    if (!needed_files_present(kStep, {made_by_box(n + "stm", "Create Seam model (month_stmod)")}))
      return false;
    dm.ParseCommand("regmod  &IN1=spro25 &IN2=" + n + "stm &OUT=" + n + "reg *F1=ZONE @PRINT=0");
    wait();
    outcome.expect(StepOutput{n + "reg.dm"});
  }
  if (ticked(form.Check4)) {
    if (!needed_files_present(kStep, {made_by_box("combmod", "Create new Combmodel"),
                                      made_by_box(n + "reg", "Regmod stmod data")}))
      return false;
    final_model(dm, n);
    outcome.expect(StepOutput{n + "finm.dm"});
  }
  if (!ticked(form.Check5)) return true;
  if (!needed_files_present(kStep, {made_by_box(n + "finm", "Final Monthly model")})) return false;
  const MonthStatistics stats = month_statistics(dm, n);
  outcome.expect(StepOutput{kStatsFile});
  base::open_channel(kStatsChannel, kStatsFile, base::OpenMode::Append);
  base::print(kStatsChannel, {stats.line(m.month_text(), m.year_text())});
  base::close_channel(kStatsChannel);
  if (stats.negative_waste_cells > 0)
    dialogs::msg_box("error in waste tons < 0: " + std::to_string(stats.negative_waste_cells) + " cells of " +
                     n + "finm hold more class tonnes than mined tonnes");
  return true;
}

void write_log_header(frm_recon& form) {
  base::open_channel(kLogChannel, "recon_log.txt", base::OpenMode::Append);
  base::print(kLogChannel, {std::string(79, '-')});
  base::print(kLogChannel, {" Date :" + base::date_mdy(base::now())});
  base::print(kLogChannel, {std::string(78, '-')});
  base::print(kLogChannel, {""});
  if (form.Check2.value() == forms::vbChecked) {
    base::print(kLogChannel, {"Create new combined model from original model " + form.Text1.text()});
    base::print(kLogChannel, {""});
  }
}

}  // namespace

void run_monthly_reconciliation(frm_recon& form) {
  const auto ms = recon_month_index(form.Combo1.text());
  const auto ys = recon_year_index(form.Combo2.text());
  const auto me = recon_month_index(form.Combo3.text());
  const auto ye = recon_year_index(form.Combo4.text());
  if (!ms || !ys || !me || !ye) {
    dialogs::msg_box("Choose the first and the last month and their years from the lists.",
                     dialogs::vbExclamation);
    return;
  }
  // The outcome is read from the month's models and statistics written.
  StepOutcome outcome(kStep);
  if (!ticked(form.Check1) && !ticked(form.Check2) && !ticked(form.Check3) && !ticked(form.Check4) &&
      !ticked(form.Check5)) {
    outcome.cause("no box is ticked: tick what is to be made for the months of the period");
    outcome.tell("", 0);
    return;
  }
  if (!m_checkdatamine1()) return;
  auto dm = platform::create_datamine(platform::kDatamineApplication);
  try {
    dm->ParseCommand("unload-all-data");
    wait();
  } catch (const base::RuntimeError&) {
    dialogs::msg_box("Start Datamine", dialogs::vbCritical);
    return;
  }
  std::string working_on = "the log recon_log.txt";
  try {
    base::ch_dir(g_project_dir);
    write_log_header(form);
    if (ticked(form.Check2)) {
      working_on = "the combined model combmod";
      if (!needed_files_present(kStep,
                                {{form.Text1.text() + ".dm",
                                  "Choose the combined model to start from in \"Combined Model\"."}})) {
        base::close_all();
        return;
      }
      dm->ParseCommand(
          "extra  &IN=" + form.Text1.text() +
          " &OUT=combmod @ECHO=0 'MFAC=0' 'ERASE (DILS)' 'ERASE (DISSOL)' 'ERASE (DILG)' 'ERASE (REEF)' "
          "'ERASE (PCODE)' 'ERASE (MCAF)' 'ERASE (PCAF)' 'ERASE (TF)' '' '' 'GO'");
      wait();
      outcome.expect(StepOutput{"combmod.dm"});
    }
    base::open_channel(kMonthStatsChannel, "MONTH_STATS.TXT", base::OpenMode::Output);
    const std::vector<ReconMonth> months = months_of_period(*ms, *ys, *me, *ye);
    if (months.empty()) outcome.cause("the last month of the period comes before the first");
    for (const ReconMonth& month : months) {
      working_on = "month " + month.name();
      if (!reconcile_month(*dm, form, month, outcome)) {
        base::close_all();
        return;
      }
    }
  } catch (const base::RuntimeError& error) {
    base::close_all();
    dialogs::msg_box(std::string(kStep) + " stopped at " + working_on + ": " + error.description() + ".",
                     dialogs::vbCritical);
    return;
  }
  base::close_all();
  outcome.tell("Complete", dialogs::vbInformation + dialogs::vbSystemModal);
}
