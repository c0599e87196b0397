// The project-perimeter form: the rules of its boxes, the commands of each button, the refusals,
// and the save of a bench into blast_per carried out by the stand-in engine.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "base/clock.h"
#include "base/drives.h"
#include "fixture.h"
#include "patterndesign/project_perimeters.h"
#include "patterndesign/qy_bhp.h"
#include "patterndesign/qy_pd.h"

namespace {

using Commands = std::vector<std::string>;

TEST(ProjectPerimeterRules, NumberAndStatusBoxes) {
  const std::vector<std::pair<const char*, std::optional<int>>> numbers{{"1", 1},
                                                                        {"0007", 7},
                                                                        {" 12 ", 12},
                                                                        {"999", 999},
                                                                        {"1000", std::nullopt},
                                                                        {"0", std::nullopt},
                                                                        {"-3", std::nullopt},
                                                                        {"1.5", std::nullopt},
                                                                        {"x", std::nullopt},
                                                                        {"", std::nullopt},
                                                                        {"5'", std::nullopt}};
  for (const auto& [text, expected] : numbers) EXPECT_EQ(project_number(text), expected) << text;
  EXPECT_EQ(perimeter_status("1"), PerimeterStatus::Planned);
  EXPECT_EQ(perimeter_status("2"), PerimeterStatus::Actual);
  for (const char* refused : {"3", "0", "1.5", "", "a"}) EXPECT_FALSE(perimeter_status(refused)) << refused;
}

TEST(ProjectPerimeterRules, TakenNumbersAreReadFromTheExtractsNumbersOnly) {
  const std::string extract = "PROJNO\r\n1\r\n1\r\n2\r\n4\r\n";
  EXPECT_TRUE(project_number_taken(extract, 4));
  EXPECT_TRUE(project_number_taken(extract, 1));
  EXPECT_FALSE(project_number_taken(extract, 3));
  EXPECT_FALSE(project_number_taken(extract, 5));
  EXPECT_FALSE(project_number_taken("PROJNO\r\n", 1)) << "a header alone takes nothing";
}

TEST(ProjectPerimeterRules, SelectionsOfADeletionAndOfASave) {
  // q + .1 and q - .1 without a blank or a zero before the point.
  EXPECT_EQ(projects_above(3), "{PROJNO>3.1}");
  EXPECT_EQ(projects_below(3), "{PROJNO<2.9}");
  EXPECT_EQ(projects_above(1), "{PROJNO>1.1}");
  EXPECT_EQ(projects_below(1), "{PROJNO<.9}");
  // The bench level rounds half to even: 3890.5 -> 3890, 3891.5 -> 3892; the others lie beyond L +/- 1.
  const std::vector<std::tuple<const char*, const char*, const char*>> benches{
      {"3890", "{LEVEL>3891}", "{LEVEL<3889}"},
      {"3890.5", "{LEVEL>3891}", "{LEVEL<3889}"},
      {"3891.5", "{LEVEL>3893}", "{LEVEL<3891}"},
      {"-5", "{LEVEL>-4}", "{LEVEL<-6}"}};
  for (const auto& [caption, above, below] : benches) {
    EXPECT_EQ(benches_above(bench_level(caption)), above) << caption;
    EXPECT_EQ(benches_below(bench_level(caption)), below) << caption;
  }
  EXPECT_EQ(perimeter_backup_name({2026, 3, 7, 9, 15, 2}), "b_blast_per_20260307_091502");
}

class ProjectPerimeterForm : public pattern_testing::DesignFormTest {
 protected:
  ProjectPerimeterForm() {
    base::set_clock([] { return base::DateTime{2026, 3, 7, 9, 15, 2}; });
    forms::instance<qy_pd>().Text1.set_text("3890");
  }
  ~ProjectPerimeterForm() override { base::reset_clock(); }
  qy_bhp& form() { return forms::instance<qy_bhp>(); }
  // Opens the form as the bench view does, the bench holding `in_use` project numbers.
  void open(int in_use) {
    std::string lines;
    for (int i = 1; i <= in_use; ++i) lines += std::to_string(i) + "\r\n";
    recorder.write_file_on("'_TMP.TXT'", "_TMP.TXT", lines);
    form().show();
    recorder.clear();
  }
  // The package's answers to an update: the picked string and the bench file's project numbers.
  void picked_with_numbers(const std::string& extract) {
    recorder.write_file_on("write-single-string &_tmpstr", "_tmpstr.dm", "");
    recorder.write_file_on("'_tmp.csv'", "_tmp.csv", extract);
  }
};

TEST_F(ProjectPerimeterForm, LoadProposesTheCountOfNumbersInUsePlusOne) {
  open(0);
  EXPECT_EQ(form().Label5.caption(), "3890");
  EXPECT_EQ(form().Text2.text(), "1");
  EXPECT_EQ(form().Label4.caption(), "3890001");
  EXPECT_FALSE(forms::instance<qy_pd>().loaded()) << "the bench view goes";
  form().unload();

  forms::instance<qy_pd>().Text1.set_text("3890");
  recorder.clear();
  open(3);  // numbers 1, 2 and 4 in use: three of them
  EXPECT_EQ(form().Text2.text(), "4");
  EXPECT_TRUE(logged().empty());
}

TEST_F(ProjectPerimeterForm, LoadCountsTheBenchsProjectNumbers) {
  recorder.write_file_on("'_TMP.TXT'", "_TMP.TXT", "");
  form().show();
  EXPECT_EQ(recorder.commands(),
            (Commands{"copy  &IN=blast_per &OUT=_tmp {LEVEL=3890}", "del  &IN=_tnid",
                      "count  &IN=_tmp &OUT=_tnid *KEY1=PROJNO",
                      "output  &IN=_tnid *F1=PROJNO @CSV=1 @NODD=1 @ECHO=0 '_TMP.TXT'"}));
}

TEST_F(ProjectPerimeterForm, PerimeterIdFollowsTheProjectNumberAsTyped) {
  open(0);
  const std::vector<std::pair<const char*, const char*>> ids{{"1", "3890001"},     {"7", "3890007"},
                                                             {"12", "3890012"},    {"123", "3890123"},
                                                             {"1000", "38901000"}, {"0007", "38900007"}};
  for (const auto& [typed, id] : ids) {
    form().Text2.set_text(typed);
    EXPECT_EQ(form().Label4.caption(), id) << typed;
  }
}

TEST_F(ProjectPerimeterForm, UpdateRefusesANumberTheBenchHas) {
  open(3);
  picked_with_numbers("PROJNO\r\n1\r\n1\r\n2\r\n4\r\n");
  driver.expect_message(
      "The selected Project No.4 already exists. Please select a number that does not exists");
  driver.click(form().Command2);
  EXPECT_EQ(recorder.commands(),
            (Commands{"write-single-string &_tmpstr",
                      "output  &IN=_tmpo2 *F1=PROJNO @CSV=1 @NODD=0 @ECHO=0 '_tmp.csv'"}));
  EXPECT_EQ(form().Text2.text(), "4");
}

TEST_F(ProjectPerimeterForm, UpdateGivesThePickedStringThePerimeterAttributes) {
  struct Case {
    const char* status;
    const char* fillcode;
    const char* final_colour;
    const char* status_value;
  };
  for (const auto& c : std::vector<Case>{{"1", "3019", "5", "1"}, {"2", "3012", "6", "2"}}) {
    SCOPED_TRACE(c.status);
    std::filesystem::remove(base::resolve("C:\\proj\\_tmpstr.dm"));  // the recorder deletes nothing
    open(3);
    picked_with_numbers("PROJNO\r\n1\r\n1\r\n2\r\n4\r\n");
    form().Text2.set_text("5");
    form().Text1.set_text(c.status);
    driver.click(form().Command2);
    const std::string attributes =
        std::string("extra  &IN=_tmpstr &OUT=_tmp @ECHO=0 'FILLCODE=") + c.fillcode +
        "' 'PROJNO=5' 'LEVEL=3890' 'ZP=3890' 'COLOUR=5' 'BPID;A12=\"3890005\"' 'DATE;A12=\"03-07-2026\"' "
        "'COLOUR=" +
        c.final_colour + "' 'STATUS=" + c.status_value + "' '' 'GO'";
    EXPECT_EQ(
        recorder.commands(),
        (Commands{"write-single-string &_tmpstr",
                  "output  &IN=_tmpo2 *F1=PROJNO @CSV=1 @NODD=0 @ECHO=0 '_tmp.csv'", "erase-string 'yes'",
                  attributes, "append  &IN1=_tmpo2 &IN2=_tmp &OUT=_tmp2 @SEQUENCE=0 @PROTODD=0 @PRINT=0",
                  "copy  &IN=_tmp2 &OUT=_tmpo2", "filter-strings 'COLOUR=5 or COLOUR=6' ''", "redraw-display",
                  "erase-all 'yes'", "filter-strings '' ''", "get-all-strings &_tmpo2 ''", "redraw-display",
                  "annot-str-cen '' '3.0' '1.0' '0.0' 'PROJNO' '' '' '' ''", "delete  &IN=_tmp @CONFIRM=0",
                  "delete  &IN=_tmp2 @CONFIRM=0", "delete  &IN=_tmpstr @CONFIRM=0"}));
    EXPECT_EQ(form().Text2.text(), "6");
    EXPECT_EQ(form().Label4.caption(), "3890006");
    EXPECT_EQ(form().Text1.text(), "1");
    form().unload();
    forms::instance<qy_pd>().Text1.set_text("3890");
  }
  EXPECT_TRUE(logged().empty());
}

TEST_F(ProjectPerimeterForm, UpdateRefusesAStatusOrNumberItCannotStoreBeforeAnythingIsSent) {
  open(0);
  const std::vector<std::tuple<const char*, const char*, const char*>> refused{
      {"1", "3",
       "The box \"Status 1-Planned  2-Actual\" of the Project Perimeter form must hold a whole number from 1 "
       "to 2 (it holds \"3\"). Nothing was updated."},
      {"x", "1",
       "The box \"Project No\" of the Project Perimeter form must hold a whole number from 1 to 999 (it "
       "holds \"x\"). Nothing was updated."},
      {"1000", "1",
       "The box \"Project No\" of the Project Perimeter form must hold a whole number from 1 to 999 (it "
       "holds \"1000\"). Nothing was updated."},
      {"1'", "1",
       "The box \"Project No\" of the Project Perimeter form must hold a whole number from 1 to 999 (it "
       "holds \"1'\"). Nothing was updated."}};
  for (const auto& [number, status, message] : refused) {
    form().Text2.set_text(number);
    form().Text1.set_text(status);
    driver.expect_message(message);
    driver.click(form().Command2);
  }
  EXPECT_TRUE(recorder.commands().empty());
}

TEST_F(ProjectPerimeterForm, UpdateWithoutAPickedStringStopsBeforeTheWindowChanges) {
  open(0);
  recorder.write_file_on("'_tmp.csv'", "_tmp.csv", "PROJNO\r\n");
  drives.write("C:\\proj\\_tmpstr.dm", "");  // left by an earlier deletion
  recorder.on_command("delete  &IN=_tmpstr", [](const std::string&) {
    std::filesystem::remove(base::resolve("C:\\proj\\_tmpstr.dm"));
  });
  driver.expect_message("No string was selected. Select the string of the perimeter in the design window.");
  driver.click(form().Command2);
  EXPECT_EQ(recorder.commands(),
            (Commands{"delete  &IN=_tmpstr @CONFIRM=0", "write-single-string &_tmpstr",
                      "output  &IN=_tmpo2 *F1=PROJNO @CSV=1 @NODD=0 @ECHO=0 '_tmp.csv'"}));
}

TEST_F(ProjectPerimeterForm, DeleteKeepsTheOtherProjectNumbers) {
  for (const auto& [q, above, below] : std::vector<std::tuple<const char*, const char*, const char*>>{
           {"3", "{PROJNO>3.1}", "{PROJNO<2.9}"}, {"1", "{PROJNO>1.1}", "{PROJNO<.9}"}}) {
    SCOPED_TRACE(q);
    open(0);
    recorder.write_file_on("'_tmp.csv'", "_tmp.csv", std::string("PROJNO,STATUS\r\n") + q + ",1\r\n");
    form().Text1.set_text("2");
    driver.click(form().Command4);
    EXPECT_EQ(recorder.commands(),
              (Commands{"write-single-string &_tmpstr", "erase-string 'yes'", "redraw-display",
                        "output  &IN=_tmpstr *F1=PROJNO *F2=STATUS @CSV=1 @NODD=0 @ECHO=0 '_tmp.csv'",
                        std::string("copy  &IN=_tmpo2 &OUT=_tmp ") + above,
                        std::string("copy  &IN=_tmpo2 &OUT=_tmp2 ") + below,
                        "append  &IN1=_tmp2 &IN2=_tmp &OUT=_tmpo2 @SEQUENCE=0 @PROTODD=0 @PRINT=0",
                        "filter-strings 'COLOUR=5 or COLOUR=6' ''", "redraw-display", "erase-all 'yes'",
                        "filter-strings '' ''", "get-all-strings &_tmpo2 ''", "redraw-display",
                        "annot-str-cen '' '3.0' '1.0' '0.0' 'PROJNO' '' '' '' ''"}));
    EXPECT_EQ(form().Text1.text(), "1");
    form().unload();
    forms::instance<qy_pd>().Text1.set_text("3890");
  }
}

TEST_F(ProjectPerimeterForm, AFiredPerimeterIsNotDeletedAndTheBenchIsShownAgain) {
  open(0);
  recorder.write_file_on("'_tmp.csv'", "_tmp.csv", "PROJNO,STATUS\r\n2,2\r\n");
  driver.expect_message("The selected perimeter can not be deleted. Only planned perimeters can be deleted");
  driver.click(form().Command4);
  const auto sent = recorder.commands();
  EXPECT_EQ(Commands(sent.begin() + 4, sent.end()),
            (Commands{"get-all-strings &_tmpo2 ''", "redraw-display",
                      "annot-str-cen '' '3.0' '1.0' '0.0' 'PROJNO' '' '' '' ''"}));
}

TEST_F(ProjectPerimeterForm, AFailedDeletionIsLoggedAndHandsBackToTheSuite) {
  open(0);  // no _tmp.csv comes back: no perimeter was picked
  // The working file is named as one.
  driver.expect_message("The perimeter could not be deleted: File not found: the working file _tmp.csv");
  driver.click(form().Command4);
  EXPECT_EQ(
      logged(),
      (std::vector<std::string>{"351|Error opening _tmp.csv file. Make sure that a perimeter was selected"}));
  EXPECT_FALSE(form().loaded());
  EXPECT_TRUE(forms::find_form("FRM_PROP")->visible());
  EXPECT_TRUE(testing_support::main_window().visible()) << "no suite form in this build: the main window";
}

TEST_F(ProjectPerimeterForm, GetPerimetersLoadsTheChosenFileAndACancelLoadsNothing) {
  open(0);
  g_current_file = "stale";
  driver.answer_open_file(std::nullopt);
  driver.click(form().Command7);
  EXPECT_TRUE(recorder.commands().empty());

  driver.answer_open_file("C:\\proj\\drawn.dm");
  driver.click(form().Command7);
  EXPECT_EQ(recorder.commands(), (Commands{"get-all-strings &drawn ''", "zoom-all-graphics", "redraw-display",
                                           "annot-str-cen '' '3.0' '1.0' '0.0' 'PROJNO' '' '' '' ''"}));
}

TEST_F(ProjectPerimeterForm, ExitHandsBackToTheSuite) {
  open(0);
  driver.click(form().Command6);
  EXPECT_FALSE(form().loaded());
  EXPECT_FALSE(forms::find_form("FRM_PROP")->control("Command15")->enabled());
  EXPECT_TRUE(forms::find_form("frm_reefs")->visible());
}

// The save carried out by the stand-in engine: blast_per with benches 3880, 3890 and 3900.
class PerimeterSave : public ProjectPerimeterForm {
 protected:
  PerimeterSave() {
    platform::use_standin();
    pattern_testing::write_dm("blast_per", kFields,
                              {square("1", "3880", "1"), square("2", "3890", "1"), square("3", "3890", "2"),
                               square("4", "3900", "1")});
    // The bench as the form keeps it: perimeter 1 deleted, a new perimeter 3 added.
    pattern_testing::write_dm("_tmpo2", kFields, {square("3", "3890", "2"), square("7", "3890", "3")});
    form().show();
  }
  // A perimeter of one bench, one point of it being enough here.
  static std::vector<std::string> square(const char* pvalue, const char* level, const char* projno) {
    return {"100", "200", level, pvalue, "1", "5", "03-07-2026", "-", "1", level, "X", projno, "3019"};
  }
  static inline const std::vector<std::string> kFields{"XP",       "YP",       "ZP",      "PVALUE", "PTN",
                                                       "COLOUR",   "DATE:A12", "AREA",    "STATUS", "LEVEL",
                                                       "BPID:A12", "PROJNO",   "FILLCODE"};
  std::multiset<std::string> pvalues(const std::string& file) {
    const auto table = pattern_testing::read_dm(file);
    const auto f = static_cast<std::size_t>(table.find("PVALUE"));
    std::multiset<std::string> out;
    for (std::size_t r = 0; r < table.rows(); ++r) out.insert(table.value_text(f, r));
    return out;
  }
};

TEST_F(PerimeterSave, OtherBenchesAndTheBenchFileAreStoredWithADatedBackup) {
  // Benches 3880 (PVALUE 1) and 3900 (4) stay; bench 3890 becomes the bench file's 3 and 7.
  driver.expect_message(
      "2 perimeter(s) of bench 3890 (2 points) will be stored in blast_per with 2 points of the other "
      "benches. "
      "blast_per as it is now is kept as b_blast_per_20260307_091502.\nSave the perimeters?",
      dialogs::vbYes);
  driver.expect_message("Blast Hole Perimeters Saved ");
  driver.click(form().Command1);
  ASSERT_TRUE(logged().empty()) << error_log->entries().front().description;
  EXPECT_EQ(pvalues("blast_per"), (std::multiset<std::string>{"1", "3", "4", "7"}));
  EXPECT_EQ(pvalues("b_blast_per_20260307_091502"), (std::multiset<std::string>{"1", "2", "3", "4"}));
  for (const char* scratch : {"_t1", "_t2", "_t3", "_t4"})
    EXPECT_FALSE(base::file_exists(std::string("C:\\proj\\") + scratch + ".dm")) << scratch;
}

TEST_F(PerimeterSave, NoToTheQuestionLeavesBlastPerAsItWas) {
  driver.answer(dialogs::vbNo);
  driver.click(form().Command1);
  EXPECT_EQ(pvalues("blast_per"), (std::multiset<std::string>{"1", "2", "3", "4"}));
}

}  // namespace

namespace {

// A bench shown by the bench view, a drawn string made a planned perimeter and the bench saved,
// all carried out by the stand-in engine.
class PerimeterEndToEnd : public pattern_testing::DesignFormTest {
 protected:
  PerimeterEndToEnd() {
    platform::use_standin();
    base::set_clock([] { return base::DateTime{2026, 3, 7, 9, 15, 2}; });
    const std::vector<std::string> fields{"XP",       "YP",       "ZP",      "PVALUE", "PTN",
                                          "COLOUR",   "DATE:A12", "AREA",    "STATUS", "LEVEL",
                                          "BPID:A12", "PROJNO",   "FILLCODE"};
    std::filesystem::create_directories(base::resolve("C:\\oxv"));
    pattern_testing::write_dm("C:\\oxv\\blast_per", fields, {});  // the installation's empty template
    pattern_testing::write_bench_surroundings("0", "100", "3895");
    // A string drawn around a blast, with the display fields the design window gives it.
    pattern_testing::write_dm("drawn", {"PVALUE", "PTN", "XP", "YP", "ZP", "COLOUR"},
                              {{"1", "1", "10", "10", "3890", "2"},
                               {"1", "2", "30", "10", "3890", "2"},
                               {"1", "3", "30", "25", "3890", "2"},
                               {"1", "4", "10", "25", "3890", "2"}});
    platform::create_datamine(platform::kDatamineApplication)->ParseCommand("unload-all-data");
  }
  ~PerimeterEndToEnd() override { base::reset_clock(); }
};

TEST_F(PerimeterEndToEnd, ADrawnStringBecomesPlannedPerimeterOneOfTheBench) {
  g_op_code = 1;
  auto& view = forms::instance<qy_pd>();
  view.show();
  driver.click(view.Command4);  // bench 3890 with the design values
  ASSERT_TRUE(logged().empty()) << error_log->entries().front().description;
  auto& form = forms::instance<qy_bhp>();
  ASSERT_TRUE(form.visible());
  EXPECT_EQ(form.Text2.text(), "1") << "blast_per, new from the template, has no perimeter";

  driver.answer_open_file("C:\\proj\\drawn.dm");
  driver.click(form.Command7);
  drives.write("C:\\proj\\dminteractive.txt", "pick COLOUR=2\r\n");
  driver.click(form.Command2);  // project 1, planned
  ASSERT_TRUE(logged().empty()) << error_log->entries().front().description;
  EXPECT_EQ(form.Text2.text(), "2");

  // blast_per, the installation's empty template, has nothing to keep: no backup is named or made.
  driver.expect_message(
      "1 perimeter(s) of bench 3890 (4 points) will be stored in blast_per with 0 points of the other "
      "benches. blast_per holds no perimeter yet.\nSave the perimeters?",
      dialogs::vbYes);
  driver.expect_message("Blast Hole Perimeters Saved ");
  driver.click(form.Command1);
  ASSERT_TRUE(logged().empty()) << error_log->entries().front().description;
  EXPECT_TRUE(base::matching_files("C:\\proj\\b_blast_per*.*").empty());

  const auto stored = pattern_testing::read_dm("blast_per");
  ASSERT_EQ(stored.rows(), 4u) << "the four points of the drawn string";
  auto value = [&](const char* field, std::size_t row) {
    return stored.value_text(static_cast<std::size_t>(stored.find(field)), row);
  };
  for (std::size_t r = 0; r < 4; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(value("STATUS", r), "1");
    EXPECT_EQ(value("COLOUR", r), "5");
    EXPECT_EQ(value("FILLCODE", r), "3019");
    EXPECT_EQ(value("LEVEL", r), "3890");
    EXPECT_EQ(value("PROJNO", r), "1");
    EXPECT_EQ(value("BPID", r), "3890001");
    EXPECT_EQ(value("DATE", r), "03-07-2026");
    EXPECT_EQ(value("ZP", r), "3890");
  }
}

}  // namespace
