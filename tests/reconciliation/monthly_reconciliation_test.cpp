// The monthly reconciliation: the months of a period, the month statistics worked out by hand from a
// three-cell final model, recon_stats.CSV and recon_log.txt, the commands of one month, and the stops.
#include <gtest/gtest.h>

#include <fstream>

#include "base/clock.h"
#include "reconciliation/frm_recon.h"
#include "reconciliation/monthly_statistics.h"
#include "reconciliation/recon_months.h"
#include "shared/helpers_fixture.h"
#include "shell/step_registry.h"
#include "support/shell_windows.h"

namespace {

using Lines = std::vector<std::string>;

// Turns a period into strings such as "mar98<feb98", the month and the one before it, so that one
// comparison checks the months, their order and both names.
Lines names(const std::vector<ReconMonth>& months) {
  Lines out;
  for (const ReconMonth& m : months) out.push_back(m.name() + "<" + m.previous());
  return out;
}

// Both ends belong to the period, and the walk crosses a year: nov 98 to jan 99 gives nov98, dec98
// and jan99, with dec98 before jan99. An end that lies before the start gives an empty list, not
// an error.
TEST(ReconMonths, PeriodsRunFromTheFirstToTheLastMonthIncluded) {
  struct Case {
    const char *ms, *ys, *me, *ye;
    Lines months;  // each month with the month before it
  };
  const Case cases[] = {
      {"mar", "98", "may", "98", {"mar98<feb98", "apr98<mar98", "may98<apr98"}},
      {"nov", "98", "jan", "99", {"nov98<oct98", "dec98<nov98", "jan99<dec98"}},
      {"jun", "01", "jun", "01", {"jun01<may01"}},
      {"nov", "03", "dec", "03", {"nov03<oct03", "dec03<nov03"}},  // "dec" as last month
      {"jan", "97", "jan", "97", {"jan97<dec"}},                   // no year before the first: "dec" alone
      {"may", "98", "apr", "98", {}},                              // last month before the first
      {"jan", "99", "dec", "98", {}},                              // last year before the first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ms) + c.ys + " to " + c.me + c.ye);
    // The lookups are dereferenced unchecked, so the months and years in the table above must be
    // texts the lists know. The refusals are tested separately after the loop.
    EXPECT_EQ(names(months_of_period(*recon_month_index(c.ms), *recon_year_index(c.ys),
                                     *recon_month_index(c.me), *recon_year_index(c.ye))),
              c.months);
  }
  EXPECT_FALSE(recon_month_index("Jan"));  // case counts
  // Years are looked up by their two-digit text, so the four-digit form is not found.
  EXPECT_FALSE(recon_year_index("1998"));
  EXPECT_FALSE(recon_month_index(""));
}

// Three cells of feb98finm:
//  A: VOLM 50 of FILLVOL 100 (ratio .5), SG 2: mined 100 t. T1 100 -> 50 t at AU 2, DAU 1, RAU .5 (class 2,
//     its lower bound); T2 60 -> 30 t at AU 4, DAU 3, RAU .66 (class 3, its lower bound). Ore 80, waste 20.
//  B: VOLM 10 of 10, SG 3: mined 30 t. T1 40 -> 40 t at AU 1, DAU 1, RAU .4 (class 1). Waste -10: counted.
//  C: VOLM 20 of 20, SG 2.5: mined 50 t, no class tonnes. Waste 50.
// Mined volume 80, tonnes 180, waste 20 - 10 + 50 = 60. All classes 120 t: AU (100 + 120 + 40) / 120
// = 2.1666..., DAU (50 + 90 + 40) / 120 = 1.5, RAU (25 + 19.8 + 16) / 120 = .50666...
const char* kTmp =
    "50,100,2,100,60,0,0,0,0,0,2,4,0,0,0,0,0\r\n10,10,3,40,0,0,0,0,0,0,1,0,0,0,0,0,0\r\n"
    "20,20,2.5,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n";
// Row for row the same cells as kTmp: seven DAU values, then seven RAU values. kTmp holds VOLM,
// FILLVOL, SG, seven tonnages and seven AU values. The column order is that of the two output
// commands expected below, so a change there must be made here too.
const char* kTmp2 =
    "1,3,0,0,0,0,0,.5,.66,0,0,0,0,0\r\n1,0,0,0,0,0,0,.4,0,0,0,0,0,0\r\n0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n";
// After month and year come volume, tonnes and waste, then tonnes, AU, DAU and RAU for class 1,
// class 2, class 3 and all classes together. The text is compared exactly: 15 significant digits,
// no zero before the decimal point, and blanks around the commas from the volume on.
const char* kFeb98Line =
    "feb,98, 80 , 180 , 60 , 40 , 1 , 1 , .4 , 50 , 2 , 1 , .5 , 30 , 4 , 3 , .66 , 120 , 2.16666666666667 , "
    "1.5 , "
    ".506666666666667 ";

// Splits a table line as add_cell wants it. std::stod reads ".5" without a leading zero, but
// throws on an empty field, so the test lines may hold neither a doubled nor a trailing comma.
std::vector<double> numbers(const std::string& line) {
  std::vector<double> values;
  std::size_t start = 0;
  while (start <= line.size()) {
    const auto comma = line.find(',', start);
    // For the last field comma is npos, and comma - start is a huge count; substr cuts it at the
    // end of the line, so the field is still taken whole.
    values.push_back(std::stod(line.substr(start, comma - start)));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return values;
}

TEST(MonthStatistics, ClassesByRauAndTheirMeans) {
  MonthStatistics stats;
  const Lines first = {"50,100,2,100,60,0,0,0,0,0,2,4,0,0,0,0,0", "10,10,3,40,0,0,0,0,0,0,1,0,0,0,0,0,0",
                       "20,20,2.5,0,0,0,0,0,0,0,0,0,0,0,0,0,0"};
  const Lines second = {"1,3,0,0,0,0,0,.5,.66,0,0,0,0,0", "1,0,0,0,0,0,0,.4,0,0,0,0,0,0",
                        "0,0,0,0,0,0,0,0,0,0,0,0,0,0"};
  // The two lines of a cell are paired by their position, as in the files of a run.
  for (std::size_t i = 0; i < first.size(); ++i) stats.add_cell(numbers(first[i]), numbers(second[i]));
  EXPECT_EQ(stats.line("feb", "98"), kFeb98Line);
  // Only cell B counts: its 40 class tonnes exceed the 30 mined by 10. Its waste of -10 still goes
  // into the sum of 60.
  EXPECT_EQ(stats.negative_waste_cells, 1);
  // An excess of exactly .0001 is not counted; a group without tonnes has means of 0.
  MonthStatistics edge;
  // Mined tonnes are 1 and T1 is 1.0001. The RAU of .7 lies above .66, so the tonnes and their AU
  // of 5 land in classes[2], while classes[0] stays empty and must not divide by zero.
  edge.add_cell({1, 1, 1, 1.0001, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0}, std::vector<double>(14, 0.7));
  EXPECT_EQ(edge.negative_waste_cells, 0);
  EXPECT_EQ(edge.classes[0].mean_au(), 0);
  EXPECT_EQ(edge.classes[2].mean_au(), 5);
}

// The project, the recorder and the form made ready for a run of feb98 alone. Tests then tick
// boxes and change what differs from that.
class MonthlyRecon : public helpers_testing::RecordedProject {
 public:
  MonthlyRecon() {
    testing_support::register_shell_windows();
    // The log header carries the date, so the clock is held at a fixed moment; kLogHeader must
    // agree with it.
    base::set_clock([] { return base::DateTime{2026, 3, 14, 9, 30, 0}; });
    // No Datamine runs here, so the recorder supplies the two tables when it meets the output
    // command that ends in the quoted file name.
    recorder.write_file_on("'_TMP.CSV'", "_TMP.CSV", kTmp);
    recorder.write_file_on("'_TMP2.CSV'", "_TMP2.CSV", kTmp2);
    // The months' models and the combined model, as the package leaves them: what the run reads its
    // outcome from.
    recorder.write_outputs("98");
    recorder.write_outputs("combmod");
    // The site's surveys and perimeters of January and February 1998, its seam prototype, the combined
    // model to start from and an earlier run's final model of February.
    for (const char* file : {"jan98tr", "jan98pt", "feb98tr", "feb98pt", "feb98st", "spro25", "gc_combined",
                             "combmod", "feb98finm"})
      std::ofstream(base::resolve(std::string("C:\\proj\\") + file + ".dm"), std::ios::binary) << "";
    // Combo1 and Combo3 are the first and last month. Their years, Combo2 and Combo4, are left as
    // the form loads them, which makes the period feb98 to feb98.
    form().Text1.set_text("gc_combined");
    form().Combo1.set_text("feb");
    form().Combo3.set_text("feb");
  }
  // The clock is set for the whole process; without the reset, later tests would see the fixed
  // date as well.
  ~MonthlyRecon() override { base::reset_clock(); }
  // Lets the case tables below, whose lambdas get just a MonthlyRecon&, change what the recorder
  // answers.
  platform::DatamineRecorder& dm_recorder() { return recorder; }
  frm_recon& form() { return forms::instance<frm_recon>(); }
  std::string read(const std::string& name) { return project.read_text(name); }
  void tick(std::initializer_list<forms::CheckBox*> boxes) {
    for (forms::CheckBox* box : boxes) box->set_value(forms::vbChecked);
  }
};

// The opening of recon_log.txt: a rule of 79 dashes, the date with the month first, a rule of 78
// dashes and an empty line. The two lengths differ, and the log is compared exactly.
const std::string kLogHeader =
    std::string(79, '-') + "\r\n Date :03-14-2026\r\n" + std::string(78, '-') + "\r\n\r\n";

// The boxes make the seam model, the regularised model, the final model and the statistics. Check2
// stays clear, so addmod reads the combmod file the fixture put into the project rather than a new
// one.
TEST_F(MonthlyRecon, OneMonthWithEveryStepTicked) {
  tick({&form().Check1, &form().Check3, &form().Check4, &form().Check5});
  // A line from an earlier run must survive, since a run appends its months to recon_stats.CSV.
  std::ofstream(base::resolve("C:\\proj\\recon_stats.CSV"), std::ios::binary) << "jan,98,earlier\r\n";
  // Cell B causes this warning. It does not stop the run: the line of statistics is still written
  // and "Complete" follows.
  driver.expect_message(
      "error in waste tons < 0: 1 cells of feb98finm hold more class tonnes than mined tonnes");
  driver.expect_message("Complete");
  form().Command2.click();
  // The order is part of the check, as the commands feed one another: addtri joins the surveys of
  // January and February for trifil, the seam model feb98stm goes into regmod, feb98reg is added
  // to combmod, and the resulting feb98finm is what the two output commands table. The January
  // names come from the month before feb98.
  EXPECT_EQ(
      driver.transcript,
      (Lines{"unload-all-data",
             "wait 40",
             "addtri  &WIRETR1=jan98tr &WIREPT1=jan98pt &WIRETR2=feb98tr &WIREPT2=feb98pt &WIRETROU=_tmptr "
             "&WIREPTOU=_tmppt",
             "trifil  &PROTO=spro25 &MODEL=seammod &WIRETR=_tmptr &WIREPT=_tmppt @MODLTYPE=5 @MAXDIP=0 "
             "@SPLITS=0 "
             "@PLANE='XY' @XSUBCELL=12 @YSUBCELL=12 @ZSUBCELL=1 @RESOL=0",
             "selexy  &IN=seammod &PERIM=feb98st &OUT=feb98stm *X=XC *Y=YC @OUTSIDE=0 @PRINT=0",
             "seltri  &IN=feb98stm &OUT=_TMPM &WIRETR=jan98tr &WIREPT=jan98pt *X=XC *Y=YC *Z=ZC @SELECT=1 "
             "@TOLERANC=0.0001",
             "sortx  &IN=_tmpm &OUT=feb98stm *KEY1=IJK @BINS=5 @ORDER=1",
             "wait 40",
             "regmod  &IN1=spro25 &IN2=feb98stm &OUT=feb98reg *F1=ZONE @PRINT=0",
             "wait 40",
             "extra  &IN=feb98reg &OUT=_tmp1 @ECHO=0 'FLAGM=1' 'VOLM=FILLVOL' 'ERASE (FILLVOL)' 'ERASE "
             "(VOIDVOL)' 'ERASE (ZONE)' '' 'GO'",
             "addmod  &IN1=combmod &IN2=_tmp1 &OUT=_TMPM @TOLERNCE=0.0001",
             "copy  &IN=_tmpm &OUT=_tmp {FLAGM=1}",
             "copy  &IN=_tmp &OUT=_tmpp {FILLVOL>0.000001}",
             "extra  &IN=_tmpp &OUT=feb98finm @ECHO=0 'ERASE (TT)' 'ERASE (RESCLASS)' 'ERASE (TOT)' 'ERASE "
             "(FLAGM)' '' '' 'GO'",
             "wait 40",
             "output  &IN=feb98finm *F1=VOLM *F2=FILLVOL *F3=SG *F4=T1 *F5=T2 *F6=T3 *F7=T4 *F8=T5 *F9=T6 "
             "*F10=T7 *F11=AU1 *F12=AU2 *F13=AU3 *F14=AU4 *F15=AU5 *F16=AU6 *F17=AU7 @CSV=1 @NODD=1 @ECHO=0 "
             "'_TMP.CSV'",
             "wait 40",
             "output  &IN=feb98finm *F1=DAU1 *F2=DAU2 *F3=DAU3 *F4=DAU4 *F5=DAU5 *F6=DAU6 *F7=DAU7 *F8=RAU1 "
             "*F9=RAU2 *F10=RAU3 *F11=RAU4 *F12=RAU5 *F13=RAU6 *F14=RAU7 @CSV=1 @NODD=1 @ECHO=0 '_TMP2.CSV'",
             "wait 40"}));
  EXPECT_EQ(read("recon_stats.CSV"), std::string("jan,98,earlier\r\n") + kFeb98Line + "\r\n");
  EXPECT_EQ(read("recon_log.txt"), kLogHeader + "feb98\r\nStart model complete: feb98stm\r\n");
  // The expected content is empty, so that the file exists is checked by itself.
  EXPECT_TRUE(base::file_exists("C:\\proj\\MONTH_STATS.TXT"));
  EXPECT_EQ(read("MONTH_STATS.TXT"), "");
  EXPECT_TRUE(form().visible() || form().loaded());  // Apply leaves the form open
}

// The combined model belongs to the run, not to a month: one extra command for three months,
// logged ahead of them. With no other box ticked the months are still logged, though they send no
// command.
TEST_F(MonthlyRecon, NewCombinedModelAndNoOtherBoxLogsEachMonthOfThePeriod) {
  tick({&form().Check2});
  form().Combo1.set_text("nov");
  form().Combo3.set_text("jan");
  // Combo2 keeps its 98, so the period runs from nov98 to jan99.
  form().Combo4.set_text("99");
  driver.expect_message("Complete");
  form().Command2.click();
  EXPECT_EQ(
      driver.transcript,
      (Lines{"unload-all-data", "wait 40",
             "extra  &IN=gc_combined &OUT=combmod @ECHO=0 'MFAC=0' 'ERASE (DILS)' 'ERASE (DISSOL)' 'ERASE "
             "(DILG)' 'ERASE (REEF)' 'ERASE (PCODE)' 'ERASE (MCAF)' 'ERASE (PCAF)' 'ERASE (TF)' '' '' 'GO'",
             "wait 40"}));
  EXPECT_EQ(
      read("recon_log.txt"),
      kLogHeader +
          "Create new combined model from original model gc_combined\r\n\r\nnov98\r\ndec98\r\njan99\r\n");
  // Statistics belong to Check5, which is not ticked here.
  EXPECT_FALSE(base::file_exists("C:\\proj\\recon_stats.CSV"));
}

TEST_F(MonthlyRecon, StopsAreToldAndKeepWhatWasWritten) {
  struct Case {
    const char* title;
    std::function<void(MonthlyRecon&)> arrange;
    const char* message;
    bool log_written;
  };
  // The cases share one fixture, and a refusal stays armed on the recorder, so their order counts:
  // after the one for _TMP.CSV come cases that stop before any output command. log_written is true
  // where the run had reached feb98 when it stopped.
  const Case cases[] = {
      {"a month that is not in the list", [](MonthlyRecon& t) { t.form().Combo1.set_text("Feb"); },
       "Choose the first and the last month and their years from the lists.", false},
      {"_TMP2.CSV shorter than _TMP.CSV",
       [](MonthlyRecon& t) {
         // One line against the three of kTmp, so the second cell has no DAU and RAU to go with
         // it.
         t.dm_recorder().write_file_on("'_TMP2.CSV'", "_TMP2.CSV", "1,3,0,0,0,0,0,.5,.66,0,0,0,0,0\r\n");
       },
       "The monthly reconciliation stopped at month feb98: _TMP2.CSV holds fewer lines than _TMP.CSV.", true},
      {"no final model to table",
       [](MonthlyRecon& t) { t.dm_recorder().raise_on("'_TMP.CSV'", "output: feb98finm not found"); },
       "The monthly reconciliation stopped at month feb98: The final monthly model feb98finm: no _TMP.CSV "
       "was "
       "written (output: feb98finm not found).",
       true},
      // The name goes into the command that copies the model: "extra  &IN=../gc_combined ..." read a
      // model outside the project.
      {"a combined model named with a folder",
       [](MonthlyRecon& t) {
         // Text1 names the input of the extra command that Check2 asks for, so the box is ticked
         // to make the name matter.
         t.tick({&t.form().Check2});
         t.form().Text1.set_text("../gc_combined");
       },
       "The box \"Combined Model\" of the Recon form must hold a file name of letters, digits and "
       "underscores, at most 64 of them (it holds \"../gc_combined\"). Nothing was run.",
       false},
      // Last: the recorder keeps refusing it.
      {"unload-all-data refused", [](MonthlyRecon& t) { t.dm_recorder().raise_on("unload-all-data"); },
       "Start Datamine", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    // Drops the ticks and texts of the case before, such as Check2 and the refused model name; the
    // usual values are then set again, and arrange changes them last.
    forms::instance<frm_recon>().unload();
    form().Text1.set_text("gc_combined");
    form().Combo1.set_text("feb");
    form().Combo3.set_text("feb");
    tick({&form().Check5});
    // The log is compared whole, so one left by an earlier case would spoil the comparison.
    if (base::file_exists("C:\\proj\\recon_log.txt")) base::kill("C:\\proj\\recon_log.txt");
    c.arrange(*this);
    driver.expect_message(c.message);
    form().Command2.click();
    EXPECT_EQ(read("recon_log.txt"), c.log_written ? kLogHeader + "feb98\r\n" : "");
    // A stop within the month leaves no partial line of statistics, even where the log was begun.
    EXPECT_FALSE(base::file_exists("C:\\proj\\recon_stats.CSV"));
    // A stop must close the files it had opened; a channel left open would carry over into later
    // work.
    for (int channel = 1; channel <= 5; ++channel) EXPECT_FALSE(base::channel_open(channel)) << channel;
  }
}

// Boxes ticked without what they read, or nothing to do: never "Complete"; the box or the site's file
// that makes the missing input is named, and nothing is written under the month's names.
TEST_F(MonthlyRecon, StagesWithoutTheirInputsTellWhatMakesThem) {
  struct Case {
    const char* title;
    // Pointers to members, because the form is unloaded for each case and the boxes are looked up
    // on the instance of that moment.
    std::vector<forms::CheckBox frm_recon::*> ticked;
    const char* missing;  // removed from the project first
    const char* message;
    const char* not_written;
  };
  const Case cases[] = {
      {"no box ticked",
       {},
       nullptr,
       "The monthly reconciliation did not finish:\nno box is ticked: tick what is to be made for the months "
       "of the period",
       nullptr},
      {"the regularised model before the seam model",
       {&frm_recon::Check3},
       "feb98stm",
       "The monthly reconciliation stopped: feb98stm.dm is missing. The box \"Create Seam model "
       "(month_stmod)\" of this form makes it.",
       "feb98reg"},
      {"the seam model without February's survey",
       {&frm_recon::Check1},
       "feb98tr",
       "The monthly reconciliation stopped: feb98tr.dm is missing. No step of the workbench makes it: put "
       "the "
       "site's file into the project.",
       "feb98stm"},
      {"the final model before the combined model",
       {&frm_recon::Check4},
       "combmod",
       "The monthly reconciliation stopped: combmod.dm is missing. The box \"Create new Combmodel\" of this "
       "form makes it.",
       "feb98finm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    forms::instance<frm_recon>().unload();
    form().Combo1.set_text("feb");
    form().Combo3.set_text("feb");
    for (forms::CheckBox frm_recon::*box : c.ticked) (form().*box).set_value(forms::vbChecked);
    // The output is removed along with the input: the fixture itself creates feb98finm.dm, for
    // example, and the check at the end would fail on that old file. Null names are skipped.
    // Removed files stay gone for later cases, so in the last one feb98reg.dm is absent too, yet
    // combmod.dm is the one named.
    for (const char* gone : {c.missing, c.not_written})
      if (gone && base::file_exists(std::string("C:\\proj\\") + gone + ".dm"))
        base::kill(std::string("C:\\proj\\") + gone + ".dm");
    driver.transcript.clear();
    driver.expect_message(c.message);
    form().Command2.click();
    // Unloading and waiting are allowed, but no command that makes a model may have been sent
    // before the missing input was noticed.
    for (const std::string& command : driver.transcript)
      EXPECT_TRUE(command.starts_with("unload-all-data") || command.starts_with("wait")) << command;
    if (c.not_written) {
      EXPECT_FALSE(base::file_exists(std::string("C:\\proj\\") + c.not_written + ".dm"));
    }
  }
}

TEST_F(MonthlyRecon, BrowseFillsTheModelAndACancelLeavesIt) {
  // The box takes the bare name: folder and ".dm" are dropped, as the commands name models without
  // them.
  driver.answer_open_file("C:\\proj\\comb2.dm");
  form().Command3.click();
  EXPECT_EQ(form().Text1.text(), "comb2");
  // A cancel must not put an earlier choice into the box, so the global holds a value that would
  // show up if it were used.
  g_current_file = "stale";
  driver.answer_open_file(std::nullopt);
  form().Command3.click();
  EXPECT_EQ(form().Text1.text(), "comb2");
  EXPECT_EQ(driver.shown()[0].text, "test");
}

TEST_F(MonthlyRecon, MenuOpensTheFormWithItsLists) {
  // The fixture has set the boxes to feb; loading afresh shows the form's own lists and starting
  // values.
  forms::instance<frm_recon>().unload();
  EXPECT_TRUE(shell::step_registered("frm_recon"));
  EXPECT_EQ(form().Combo1.list_count(), 12);
  // The list counts from 0, so December, the twelfth month, is entry 11.
  EXPECT_EQ(form().Combo1.list(11), "dec");
  EXPECT_EQ(form().Combo4.list_count(), 8);
  EXPECT_EQ(form().Combo4.list(0), "97");
  // The other tests build on this starting year: they set months alone and expect feb98 or nov98.
  EXPECT_EQ(form().Combo2.text(), "98");
  EXPECT_EQ(form().Combo3.text(), "jan");
}

}  // namespace
