// "Tailings dam Extention": the lift loop's command script with scripted lift volumes, its endings,
// the refusals and file buttons of the form, and the lifts carried out by the stand-in on a square
// perimeter.
#include "dataprep/tailings_dam_extension.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "dataprep/dataprep_fixture.h"
#include "dataprep/frm_taili_ext.h"
#include "platform/datamine/table.h"
#include "support/demo_files.h"

namespace {

using dataprep_testing::concat;
using platform::dm::Table;
using testing_support::field;

const char* const kTitle = "Tailings dam Extention";

std::string save_prompt(int lift) {
  return "Lift " + std::to_string(lift) +
         ": save the stepped perimeter in the design window as tmp (the string is written when you press "
         "OK).";
}

std::vector<std::string> volume_of(int lift) {
  const std::string n = std::to_string(lift);
  return {"proper  &PERIMIN=_tmp" + n +
              " &PERIMOUT=_tmpstr @MODE=0 @AREA=1 @CLOSE=1 @CLOCKWSE=1 @VPLANE=1 @TOL=0 @REDUCE=0 @EXTEND=0 "
              "@CROSS=0 @ECHO=0",
          "extra  &IN=_tmpstr &OUT=_tmpstr1 @ECHO=0 'VOL=AREA*3' '' 'GO'",
          "output  &IN=_tmpstr1 *F1=AREA *F2=VOL @CSV=1 @NODD=0 @ECHO=0 '_tmp.csv'"};
}

std::vector<std::string> stepped(int lift) {
  const std::string n = std::to_string(lift), m = std::to_string(lift - 1);
  return {"extra  &IN=_tmp" + m + " &OUT=tmps @ECHO=0 'ZP=ZP+3' '' 'GO'",
          "select-all-strings",
          "offset-inside-string '10'",
          "erase-string 'yes'",
          "select-all-strings",
          "write-single-string",
          "unload-all-data"};
}

class TailingsDam : public dataprep_testing::DataprepTest {
 protected:
  frm_taili_ext& form() const { return forms::instance<frm_taili_ext>(); }
  void apply(const std::string& target, const std::string& perimeter = "damtop",
             const std::string& bench = "3") {
    form().show();
    form().Text1.set_text(target);
    form().Text2.set_text(perimeter);
    form().Text5.set_text(bench);
    form().Text6.set_text("10");
    driver.click(form().Command8);
  }
};

// Scripted lift areas 10000, 6400 and 3600 m2 give volumes of 30000, 19200 and 10800 m3 at 3 m a
// lift: totals 30000, 49200 and 60000. Against a target of 50000 the third lift ends the run. When
// the third lift adds nothing (its perimeter vanished: no data line; or the user saved no tmp) the
// run stops at 49200 m3 after two lifts.
TEST_F(TailingsDam, LiftsAreAddedUntilTheTargetOrALiftThatAddsNothing) {
  enum class Third { Adds, Vanishes, NotSaved };
  struct Case {
    Third third;
    std::string message;
  } const cases[] = {
      {Third::Adds,
       "The dam holds 60000 m3 in 3 lifts (target 50000 m3); the lift perimeters are _tmp1 to _tmp3."},
      {Third::Vanishes,
       "Lift 3 adds no volume (its perimeter vanished or was not saved as tmp): the dam holds 49200 m3 in 2 "
       "lifts, "
       "short of the target 50000 m3."},
      {Third::NotSaved,
       "Lift 3 adds no volume (its perimeter vanished or was not saved as tmp): the dam holds 49200 m3 in 2 "
       "lifts, "
       "short of the target 50000 m3."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    platform::DatamineRecorder lifts;
    int outputs = 0, saves = 0;
    const std::vector<std::string> csv = {"10000,30000\r\n", "6400,19200\r\n",
                                          c.third == Third::Vanishes ? "" : "3600,10800\r\n"};
    lifts.on_command("'_tmp.csv'", [&](const std::string&) {
      drives.write("C:\\proj\\_tmp.csv", "AREA,VOL\r\n" + csv.at(outputs++));
    });
    lifts.on_command("write-single-string", [&](const std::string&) {
      if (++saves < 2 || c.third != Third::NotSaved) drives.write("C:\\proj\\tmp.dm", "x");
    });
    driver.expect_message(save_prompt(2));
    driver.expect_message(save_prompt(3));
    driver.expect_message(c.message);
    apply("50000");
    std::vector<std::string> third = stepped(3);
    if (c.third != Third::NotSaved) {
      third.push_back("copy  &IN=tmp &OUT=_tmp3");
      third = concat({third, volume_of(3)});
    }
    EXPECT_EQ(lifts.commands(), concat({{"copy  &IN=damtop &OUT=_tmp1"},
                                        volume_of(1),
                                        stepped(2),
                                        {"copy  &IN=tmp &OUT=_tmp2"},
                                        volume_of(2),
                                        third}));
    EXPECT_EQ(driver.shown().back().title, kTitle);
    EXPECT_TRUE(form().visible());
  }
}

TEST_F(TailingsDam, TheDesignTargetOfNothingTakesTheTopPerimeterAlone) {
  recorder.write_file_on("'_tmp.csv'", "_tmp.csv", "AREA,VOL\r\n2500,7500\r\n");
  driver.expect_message(
      "The dam holds 7500 m3 in 1 lift (target 0 m3); the lift perimeters are _tmp1 to _tmp1.");
  apply("0");
  EXPECT_EQ(recorder.commands(), concat({{"copy  &IN=damtop &OUT=_tmp1"}, volume_of(1)}));
}

TEST_F(TailingsDam, RefusalsAndTheFileButtons) {
  struct Case {
    const char *perimeter, *bench, *message;
  } const cases[] = {
      {"damtop &OUT=bha", "3",
       "The box \"Perimeter\" of the Tailings Dam Extension form must hold a file name of letters, digits "
       "and underscores, at most 64 of them (it holds \"damtop "
       "&OUT=bha\"). Nothing was run."},
      {"", "3",
       "The box \"Perimeter\" of the Tailings Dam Extension form must hold a file name of letters, digits "
       "and underscores, at most 64 of them (it holds \"\"). "
       "Nothing was run."},
      {"damtop", "0",
       "The box \"Bench Hight\" of the Tailings Dam Extension form must hold a number above 0 and at most "
       "100 (it holds \"0\"). Nothing was run."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    driver.expect_message(c.message);
    apply("100", c.perimeter, c.bench);
  }
  host->datamine_running = false;
  recorder.set_package_running(false);
  driver.expect_message(
      "DataMine is not running.  Please open DataMine before attempting to run any processes.  Open "
      "DataMine now and select <Yes> to continue with the process, or select <No> to cancel.",
      dialogs::vbNo);
  apply("100");
  EXPECT_TRUE(recorder.commands().empty());

  // A chosen file goes into its box; a cancelled dialog leaves the box as it was.
  driver.answer_open_file("C:\\proj\\pit_top.dm");
  driver.click(form().Command2);
  EXPECT_EQ(form().Text2.text(), "pit_top");
  driver.answer_open_file(std::nullopt);
  driver.click(form().Command3);
  EXPECT_EQ(form().Text3.text(), "wireframe_tr");
  ASSERT_EQ(driver.shown().size(), std::size(cases) + 1u + 2u);
  EXPECT_EQ(driver.shown().back().text, "Wireframe_tr");
}

// The stand-in carries the lifts out on a 100 m square at ZP 10, bench 3 m, berm 10 m, the user's
// saves scripted in the answers file. Picked as stepped, the lift perimeters are squares of 100, 80
// and 60 m (areas 10000, 6400 and 3600 m2, volumes 30000, 19200 and 10800 m3, totals 30000, 49200,
// 60000), so a target of 50000 m3 takes three lifts; the third lies 2 x 3 m above the top, from X 20
// to 80. Edited in the window before the pick - lift 2's northern corners (10, 90) and (90, 90)
// dragged 20 m north - lift 2 is 80 x 100 m (8000 m2, 24000 m3; total 54000 m3), so two lifts reach
// the target and the saved _tmp2 is the edited rectangle 3 m above the top.
TEST_F(TailingsDam, TheStandInStepsTheSquareInwardAsTheUserSavesIt) {
  struct Case {
    std::string what;
    std::string answers;
    std::string result;
    int lifts;
    double z;  // and the corners' X and Y, of the last lift's perimeter
    std::vector<double> xs, ys;
  };
  const Case cases[] = {
      {"picked as stepped",
       "pick PVALUE>0\r\npick PVALUE>0\r\n",
       "The dam holds 60000 m3 in 3 lifts (target 50000 m3); the lift perimeters are _tmp1 to _tmp3.",
       3,
       16,
       {20, 80},
       {20, 80}},
      {"edited, then picked",
       "window move 10 90 10 110\r\nwindow move 90 90 90 110\r\nwindow pick 50 110\r\nwindow done\r\n",
       "The dam holds 54000 m3 in 2 lifts (target 50000 m3); the lift perimeters are _tmp1 to _tmp2.",
       2,
       13,
       {10, 90},
       {10, 110}},
  };
  platform::use_standin();
  Table square({{"PVALUE"}, {"PTN"}, {"XP"}, {"YP"}, {"ZP"}});
  const double corners[4][2] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
  for (int p = 0; p < 4; ++p) {
    const auto r = square.add_row();
    const double values[] = {1, static_cast<double>(p + 1), corners[p][0], corners[p][1], 10};
    for (std::size_t f = 0; f < 5; ++f) square.set_number(f, r, values[f]);
  }
  platform::dm::write_table_file(base::resolve("damtop.dm"), square);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    drives.write("C:\\proj\\dminteractive.txt", c.answers);
    for (int lift = 2; lift <= c.lifts; ++lift) driver.expect_message(save_prompt(lift));
    driver.expect_message(c.result);
    apply("50000");
    ASSERT_TRUE(error_log->entries().empty()) << error_log->entries().front().description;
    const Table last = platform::dm::read_table_file(base::resolve("_tmp" + std::to_string(c.lifts) + ".dm"));
    ASSERT_GE(last.rows(), 4u);
    for (std::size_t r = 0; r < last.rows(); ++r) {
      EXPECT_DOUBLE_EQ(last.number(field(last, "ZP"), r), c.z);
      for (const auto& [f, allowed] : {std::pair{"XP", c.xs}, std::pair{"YP", c.ys}}) {
        const double v = last.number(field(last, f), r);
        EXPECT_TRUE(v == allowed[0] || v == allowed[1]) << f << " " << v;
      }
    }
  }
}

}  // namespace
