// The domain tools: domain codes from the drawn colours (perimeters, dip-domain perimeters, solids)
// and soft domains widened from the hard ones; the commands sent, the answers and codes that change
// nothing, the failures, and the codes the stand-in engine writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "dataprep/domain_update.h"
#include "dataprep/frm_updatedom.h"
#include "dataprep/perimeter_z.h"
#include "dataprep/soft_domains.h"
#include "dataprep_fixture.h"
#include "platform/datamine.h"
#include "platform/datamine/engine.h"
#include "platform/datamine/table.h"
#include "support/demo_files.h"

namespace {

using dataprep_testing::concat;

const std::string kFieldList =
    "selcop  &IN=_tmpdom &OUT=_tmpdom *F1=XP *F2=YP *F3=ZP *F4=COLOUR *F5=PVALUE *F6=PTN *F7=SYMBOL "
    "*F8=LSTYLE "
    "*F9=DOM @KEEPALL=0";
const std::string kDomFromColour =
    "'IF (COLOUR<30)' 'DOM=COLOUR' 'END' 'IF (COLOUR>30)' 'DOM=(COLOUR-30)+100' 'END' '' 'GO'";

TEST(DomainUpdateCommands, EachCodeAndPrefix) {
  struct Case {
    std::int16_t code;
    const char* prefix;
    std::vector<std::string> commands;
  };
  const Case cases[] = {
      {1,
       "",
       {"checkit   &IN=A1dom_per &OUT=_tmpd", "extra  &IN=_tmpd &OUT=_tmpdom @ECHO=0 " + kDomFromColour,
        kFieldList, "sortx  &IN=_tmpdom &OUT=A1dom_per *KEY1=DOM *KEY2=PVALUE *KEY3=PTN @BINS=5 @ORDER=1"}},
      {1,
       "rt_",
       {"checkit   &IN=rt_A1dom_per &OUT=_tmpd", "extra  &IN=_tmpd &OUT=_tmpdom @ECHO=0 " + kDomFromColour,
        kFieldList,
        "sortx  &IN=_tmpdom &OUT=rt_A1dom_per *KEY1=DOM *KEY2=PVALUE *KEY3=PTN @BINS=5 @ORDER=1"}},
      // Rotated dip domains: read unprefixed, written with the prefix.
      {2,
       "rt_",
       {"extra  &IN=A1dipdom_per &OUT=_tmpdom @ECHO=0 'PVALUE=COLOUR' 'GO'", kFieldList,
        "sortx  &IN=_tmpdom &OUT=rt_A1dipdom_per *KEY1=DOM *KEY2=PVALUE *KEY3=PTN @BINS=5 @ORDER=1"}},
      // Solids never take the prefix.
      {3,
       "rt_",
       {"extra  &IN=A1dom_tr &OUT=_tmptr @ECHO=0 'WFVALUE=COLOUR' 'IF (COLOUR>30)' 'WFVALUE=COLOUR+70' 'END' "
        "'GO'",
        "copy  &IN=_tmptr &OUT=A1dom_tr"}},
      {4, "", {}},
      {0, "", {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(domain_update_commands(c.code, "A1", c.prefix), c.commands) << c.code << " " << c.prefix;
}

class DomainTools : public dataprep_testing::DataprepTest {
 protected:
  DomainTools() {
    g_site_profile = 2;  // reef codes from reef_4.txt
    drives.write("C:\\proj\\reef_4.txt", "A1\r\nB1\r\nC1\r\n");
    forms::instance<frm_updatedom>().show();
  }
  ~DomainTools() override {
    for (const char* name : {"frm_reefs", "frm_updatedom"})
      if (forms::Form* form = forms::find_form(name); form && form->loaded()) form->unload();
    reset_shared_state();
  }
  bool forms_closed() {
    return !forms::instance<frm_updatedom>().loaded() && !forms::instance<frm_reefs>().loaded() &&
           main_window().visible();
  }
  // The hard domains the package counts for a reef (the count's output file).
  void hard_domains_of(const std::string& reef, const std::string& lines) {
    recorder.write_file_on("count  &IN=" + reef + "dom_per", "_TMP.TXT", lines);
  }
  static forms::Form& main_window() { return dataprep_testing::main_window(); }
};

TEST_F(DomainTools, UpdateOfTwoReefsEndsWithOneCompleteAndTheMainWindow) {
  g_op_code = 1;
  tick_reefs({1, 3});
  write_files({"A1dom_per.dm", "C1dom_per.dm"});
  recorder.write_outputs("dom_per");  // the sorted perimeters, as the package leaves them
  driver.expect_message("Complete");
  driver.click(forms::instance<frm_updatedom>().Command1);
  EXPECT_EQ(recorder.commands(), concat({{"unload-all-data"},
                                         domain_update_commands(1, "A1", ""),
                                         domain_update_commands(1, "C1", ""),
                                         {"delete  &IN=_tmpdom @CONFIRM=0"}}));
  EXPECT_EQ(g_current_reef, "C1");
  EXPECT_TRUE(forms_closed());
}

TEST_F(DomainTools, RotatedWorkUpdatesThePrefixedPerimeters) {
  g_op_code = 1;
  g_rotated = kTrue;
  tick_reefs({2});
  write_files({"rt_B1dom_per.dm"});
  recorder.write_outputs("dom_per");
  driver.expect_message("Complete");
  m_frm_updatedom_p();
  EXPECT_EQ(recorder.commands()[1], "checkit   &IN=rt_B1dom_per &OUT=_tmpd");
}

TEST_F(DomainTools, NoReefOrNoUpdateChosenIsTold) {
  struct Case {
    std::int16_t code;
    bool tick;
    const char* message;
    int style;
    std::vector<std::string> commands;
    bool closed;
  };
  const Case cases[] = {
      {1,
       false,
       "No reefs were selected",
       dialogs::vbCritical,
       {"unload-all-data", "delete  &IN=_tmpdom @CONFIRM=0"},
       true},
      // The site suite's menu stores no code of its own: whatever was stored last must not pass for one.
      {4,
       true,
       "No domain update was chosen (operation code 4): open Update Domains from the Tools menu. "
       "Nothing was updated.",
       dialogs::vbExclamation,
       {},
       false},
      {0,
       true,
       "No domain update was chosen (operation code 0): open Update Domains from the Tools menu. "
       "Nothing was updated.",
       dialogs::vbExclamation,
       {},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    recorder.clear();
    forms::instance<frm_updatedom>().show();
    g_op_code = c.code;
    if (c.tick) tick_reefs({1});
    driver.expect_message(c.message);
    m_frm_updatedom_p();
    EXPECT_EQ(driver.shown().back().style & 0xF0, c.style);
    EXPECT_EQ(recorder.commands(), c.commands);
    EXPECT_EQ(forms_closed(), c.closed);
    forms::instance<frm_reefs>().rcb[1].set_value(forms::vbUnchecked);
  }
}

TEST_F(DomainTools, AFailedUpdateIsLoggedAndHandsBackTheMainWindow) {
  g_op_code = 3;
  tick_reefs({1});
  write_files({"A1dom_tr.dm"});
  recorder.raise_on("copy  &IN=_tmptr");
  m_frm_updatedom_p();
  ASSERT_EQ(error_log->entries().size(), 1u);
  EXPECT_EQ(error_log->entries()[0].error_number, 341);
  EXPECT_EQ(error_log->entries()[0].context, "");
  EXPECT_EQ(error_log->entries()[0].unit_name, "m_frm_updatedom_p");
  EXPECT_TRUE(forms_closed());
  EXPECT_TRUE(driver.message_texts().empty());
}

TEST(SoftDomainDistance, WholeNumbersGetTheirDecimalAndOtherTextsAreRefused) {
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases{
      {"7", "7.0"}, {" 12 ", "12.0"}, {"7.5", "7.5"}, {"", std::nullopt}, {"7m", std::nullopt}};
  for (const auto& [typed, sent] : cases) EXPECT_EQ(offset_distance(typed), sent) << typed;
}

// The commands of one hard domain d of reef A1 with the distance 7.
std::vector<std::string> widened(int d) {
  const std::string n = std::to_string(d);
  return {"unload-all-data",
          "copy  &IN=A1dom_per &OUT=_h" + n + " {COLOUR=" + n + "}",
          "copy  &IN=_h" + n + " &OUT=_t2",
          "zoom-all-graphics",
          "select-all-strings",
          "offset-outside-string '7.0'",
          "erase-string 'yes'",
          "redraw-display",
          "select-all-strings",
          "write-all-strings",
          "unload-all-data",
          "extra  &IN=_t2 &OUT=_s" + n + " @ECHO=0 'COLOUR=" + std::to_string(30 + d) + "' '' 'GO'",
          "del  &IN=_t2"};
}

std::vector<std::string> counted(const std::string& reef) {
  return {"del  &IN=_tmp", "count  &IN=" + reef + "dom_per &OUT=_tmp *KEY1=DOM {DOM<99}",
          "output  &IN=_tmp *F1=DOM @CSV=1 @NODD=1 @ECHO=0 '_TMP.TXT'"};
}

TEST_F(DomainTools, SoftDomainsOfHardDomainsOneTwoAndFive) {
  recorder.write_outputs("dom_per");
  hard_domains_of("A1", "1\r\n2\r\n5\r\n");
  tick_reefs({1});
  driver.answer_input("7");
  driver.expect_message("Complete");
  m_create_soft_domains_p069();
  const std::vector<std::string> join{"append  &IN1=_h1 &IN2=_s1 &OUT=_t @SEQUENCE=0 @PROTODD=0 @PRINT=0",
                                      "append  &IN1=_t &IN2=_h2 &OUT=_tmp @SEQUENCE=0 @PROTODD=0 @PRINT=0",
                                      "append  &IN1=_tmp &IN2=_s2 &OUT=_tmp2 @SEQUENCE=0 @PROTODD=0 @PRINT=0",
                                      "copy  &IN=_tmp2 &OUT=_t",
                                      "del  &IN=_h2",
                                      "del  &IN=_s2",
                                      "append  &IN1=_t &IN2=_h5 &OUT=_tmp @SEQUENCE=0 @PROTODD=0 @PRINT=0",
                                      "append  &IN1=_tmp &IN2=_s5 &OUT=_tmp2 @SEQUENCE=0 @PROTODD=0 @PRINT=0",
                                      "copy  &IN=_tmp2 &OUT=_t",
                                      "del  &IN=_h5",
                                      "del  &IN=_s5",
                                      "checkit   &IN=_t &OUT=_tmpd",
                                      "extra  &IN=_tmpd &OUT=A1dom_per @ECHO=0 " + kDomFromColour,
                                      "del  &IN=_t",
                                      "del  &IN=_tmp",
                                      "del  &IN=_tmp2"};
  EXPECT_EQ(recorder.commands(),
            concat({{"unload-all-data"}, counted("A1"), widened(1), widened(2), widened(5), join}));
  // The copy being offset is loaded into the design window once per domain.
  const auto loads = std::count_if(recorder.calls().begin(), recorder.calls().end(), [](const auto& call) {
    return call.method == "LoadFromProject" && call.text == "_t2";
  });
  EXPECT_EQ(loads, 3);
  EXPECT_EQ(driver.shown().front().title, "Expand hard domains");
  EXPECT_TRUE(main_window().visible());
}

// The run does not finish: the skipped reef is named, with B1's soft domains made.
TEST_F(DomainTools, AReefWithoutHardDomainsIsSkippedAndNamed) {
  recorder.write_outputs("dom_per");
  hard_domains_of("A1", "");
  hard_domains_of("B1", "3\r\n");
  tick_reefs({1, 2});
  driver.answer_input("7");
  driver.expect_message(
      "Create Soft Domains did not finish:\nReef A1 has no hard domain in A1dom_per: no soft domains were "
      "made "
      "for it and the file was left as it was.");
  m_create_soft_domains_p069();
  const auto commands = recorder.commands();
  EXPECT_EQ(
      std::count_if(commands.begin(), commands.end(),
                    [](const std::string& c) { return c.find("A1dom_per @ECHO") != std::string::npos; }),
      0);
  EXPECT_NE(std::find(commands.begin(), commands.end(),
                      "extra  &IN=_tmpd &OUT=B1dom_per @ECHO=0 " + kDomFromColour),
            commands.end());
}

// An answer that is no distance is asked again, never sent; Cancel changes nothing.
TEST_F(DomainTools, SoftDomainAnswersThatChangeNothing) {
  struct Case {
    std::optional<std::string> answer;
    bool refused;
  };
  for (const Case& c : {Case{std::nullopt, false}, Case{"", true}, Case{"seven", true}, Case{"-7", true}}) {
    SCOPED_TRACE(c.answer.value_or("(cancelled)"));
    main_window().hide();
    tick_reefs({1});
    driver.answer_input(c.answer);
    if (c.refused) {
      driver.expect_message(
          "\"" + *c.answer +
          "\" is no answer to \"Distance to expand soft domains\": it must be a number above 0 "
          "and at most 10000. Type it again, or press Cancel.");
      driver.answer_input(std::nullopt);
    }
    m_create_soft_domains_p069();
    EXPECT_TRUE(recorder.commands().empty());
    EXPECT_TRUE(main_window().visible());
  }
}

TEST_F(DomainTools, SoftDomainFailuresAndDeclinedStartsEndWithTheMainWindow) {
  hard_domains_of("A1", "1\r\n");
  tick_reefs({1});
  recorder.raise_on("offset-outside-string");
  driver.answer_input("7");
  main_window().hide();
  m_create_soft_domains_p069();
  ASSERT_EQ(error_log->entries().size(), 1u);
  EXPECT_EQ(error_log->entries()[0].error_number, 349);
  EXPECT_EQ(error_log->entries()[0].unit_name, "m_create_soft_domains_p069");
  EXPECT_TRUE(main_window().visible());

  recorder.clear();
  main_window().hide();
  host->datamine_running = false;
  recorder.set_package_running(false);
  driver.answer(dialogs::vbNo);
  m_create_soft_domains_p069();
  EXPECT_TRUE(recorder.commands().empty());
  EXPECT_TRUE(main_window().visible());
}

// The same tools carried out by the stand-in engine on small files and on the demo project's domain
// perimeters of reef A1.
// An update whose input is missing, or that the package leaves no file for, is not "Complete": the
// person learns what is missing, and no file the run did not make stays under the result's name.
TEST_F(DomainTools, AnUpdateWithoutItsInputOrResultDoesNotPassForComplete) {
  struct Case {
    std::int16_t code;
    const char* input;  // present before the run, or nullptr
    const char* told;   // in the box after "Update Domains did not finish:\n"
    bool commands_sent;
  };
  const Case cases[] = {
      {1, nullptr, "A1dom_per.dm is missing.", false},
      {2, nullptr, "A1dipdom_per.dm is missing.", false},
      {3, nullptr, "A1dom_tr.dm is missing.", false},
      // The package wrote nothing over the perimeters: the earlier file is kept, not told as updated.
      {1, "A1dom_per.dm", "A1dom_per: the earlier one is kept", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    recorder.clear();
    std::filesystem::remove(base::resolve("C:\\proj\\A1dom_per.dm"));
    forms::instance<frm_updatedom>().show();
    g_op_code = c.code;
    tick_reefs({1});
    if (c.input) write_files({c.input});
    const std::size_t shown = driver.shown().size();
    driver.answer(dialogs::vbOK);
    m_frm_updatedom_p();
    ASSERT_EQ(driver.shown().size(), shown + 1);
    const std::string told = driver.shown().back().text;
    EXPECT_TRUE(told.starts_with("Update Domains did not finish:\n")) << told;
    EXPECT_NE(told.find(c.told), std::string::npos) << told;
    EXPECT_EQ(recorder.commands().size() > 2, c.commands_sent);
    EXPECT_FALSE(std::filesystem::exists(base::resolve("C:\\proj\\_kept_A1dom_per.dm")));
    if (c.input) {
      EXPECT_EQ(lines_of("A1dom_per.dm"), std::vector<std::string>{"x"});
    }
    EXPECT_TRUE(forms_closed());
  }
}

class DomainToolsOnTheEngine : public DomainTools {
 protected:
  DomainToolsOnTheEngine() { platform::use_standin(); }
  // The main window that the tools show again reads its project settings as it loads, and this test
  // project has none: the project folder is made current again before the engine reads a file.
  void load(const std::string& name, const std::string& asc) {
    base::ch_dir("C:\\proj");
    drives.write("C:\\proj\\" + name + ".asc", asc);
    platform::dm::run_standin_command("inpddf  &OUT=" + name + " @PRINT=0 '" + name + ".asc'");
  }
  static platform::dm::Table table(const std::string& name) {
    return platform::dm::read_table_file(base::resolve("C:\\proj\\" + name + ".dm"));
  }
  // A numeric field of every record, the absent value as -1.
  static std::vector<double> column(const platform::dm::Table& t, const char* field) {
    std::vector<double> values;
    const int f = t.find(field);
    EXPECT_GE(f, 0) << field;
    for (std::size_t r = 0; f >= 0 && r < t.rows(); ++r) {
      const double v = t.number(static_cast<std::size_t>(f), r);
      values.push_back(v <= -0.99999e30 ? -1 : v);
    }
    return values;
  }
  void update(std::int16_t code) {
    g_op_code = code;
    forms::instance<frm_updatedom>().show();
    tick_reefs({1});
    driver.expect_message("Complete");
    m_frm_updatedom_p();
    for (const auto& entry : error_log->entries()) ADD_FAILURE() << entry.description;
  }
};

TEST_F(DomainToolsOnTheEngine, CodesFromColours) {
  // Three strings drawn in COLOUR 31 (soft of domain 1), 5 and 30 (no domain), with the DOMID a
  // stacked save leaves.
  load("A1dom_per",
       "PVALUE, PTN, XP, YP, ZP, COLOUR, SYMBOL, LSTYLE, DOMID\n"
       "7, 1, 0, 0, 0, 31, 0, 1, 1\n7, 2, 10, 0, 0, 31, 0, 1, 1\n"
       "8, 1, 0, 5, 0, 5, 0, 1, 5\n8, 2, 10, 5, 0, 5, 0, 1, 5\n"
       "9, 1, 0, 9, 0, 30, 0, 1, 2\n9, 2, 10, 9, 0, 30, 0, 1, 2\n");
  update(1);
  const auto perimeters = table("A1dom_per");
  EXPECT_LT(perimeters.find("DOMID"), 0) << "fields other than the nine kept are dropped";
  // Sorted by DOM (absent lowest), then PVALUE and PTN: COLOUR 30 keeps no DOM, 5 gives 5, 31 gives 101.
  EXPECT_EQ(column(perimeters, "DOM"), (std::vector<double>{-1, -1, 5, 5, 101, 101}));
  EXPECT_EQ(column(perimeters, "PVALUE"), (std::vector<double>{9, 9, 8, 8, 7, 7}));

  load("A1dom_tr", "TRIANGLE, PID1, PID2, PID3, COLOUR\n1, 1, 2, 3, 31\n2, 2, 3, 4, 30\n");
  update(3);
  EXPECT_EQ(column(table("A1dom_tr"), "WFVALUE"), (std::vector<double>{101, 30}));
}

TEST_F(DomainToolsOnTheEngine, SoftDomainsUpdateAndZOnTheDemoPerimeters) {
  std::filesystem::copy_file(testing_support::demo_folder() / "A1dom_per.asc",
                             base::resolve("C:\\proj\\A1dom_per.asc"));
  platform::dm::run_standin_command("inpddf  &OUT=A1dom_per @PRINT=0 'A1dom_per.asc'");
  g_domain_type = 1;
  tick_reefs({1});
  driver.answer_input("7");
  driver.expect_message("Complete");
  m_create_soft_domains_p069();
  auto perimeters = table("A1dom_per");
  // The hard domains 1 (X 940-1300) and 2 (X 1300-1580), Y 1940-2520, and their soft strings: each
  // side moved 7 m outwards, so domain 1's soft string runs X 933-1307, Y 1933-2527 and domain 2's
  // X 1293-1587. The demo's own soft strings (COLOUR 31, 32 over smaller areas) are replaced.
  ASSERT_EQ(perimeters.rows(), 16u);
  const auto colour = column(perimeters, "COLOUR");
  const auto dom = column(perimeters, "DOM");
  const auto x = column(perimeters, "XP");
  const auto y = column(perimeters, "YP");
  struct Extent {
    double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
    int dom = 0;
  };
  std::map<int, Extent> by_colour;
  for (std::size_t r = 0; r < colour.size(); ++r) {
    auto& e = by_colour[static_cast<int>(colour[r])];
    e.x0 = std::min(e.x0, x[r]), e.x1 = std::max(e.x1, x[r]);
    e.y0 = std::min(e.y0, y[r]), e.y1 = std::max(e.y1, y[r]);
    e.dom = static_cast<int>(dom[r]);
  }
  ASSERT_EQ(by_colour.size(), 4u);
  const std::vector<std::tuple<int, int, double, double, double, double>> expected{
      {1, 1, 940, 1300, 1940, 2520},
      {2, 2, 1300, 1580, 1940, 2520},
      {31, 101, 933, 1307, 1933, 2527},
      {32, 102, 1293, 1587, 1933, 2527}};
  for (const auto& [c, d, x0, x1, y0, y1] : expected) {
    SCOPED_TRACE(c);
    const auto& e = by_colour[c];
    EXPECT_EQ(e.dom, d);
    EXPECT_NEAR(e.x0, x0, 1e-9);
    EXPECT_NEAR(e.x1, x1, 1e-9);
    EXPECT_NEAR(e.y0, y0, 1e-9);
    EXPECT_NEAR(e.y1, y1, 1e-9);
  }

  // The update derives the same codes again; Z puts every vertex at one elevation.
  update(1);
  perimeters = table("A1dom_per");
  EXPECT_EQ(perimeters.rows(), 16u);
  auto sorted_dom = column(perimeters, "DOM");
  EXPECT_TRUE(std::is_sorted(sorted_dom.begin(), sorted_dom.end()));
  EXPECT_EQ(std::count(sorted_dom.begin(), sorted_dom.end(), 101.0), 4);

  load("project_per",
       "PVALUE, PTN, XP, YP, ZP\n1, 1, 960, 1960, 0\n1, 2, 1560, 1960, 0\n1, 3, 1560, 2500, 0\n");
  load("A1dipdom_per", "PVALUE, PTN, XP, YP, ZP, COLOUR\n1, 1, 960, 1960, 0, 1\n1, 2, 1560, 1960, 0, 1\n");
  tick_reefs({1});
  driver.answer_input("1250");
  m_setzval_p096();
  const auto z = column(table("A1DOM_PER"), "ZP");
  EXPECT_EQ(std::count(z.begin(), z.end(), 1250.0), 16);
}

}  // namespace
