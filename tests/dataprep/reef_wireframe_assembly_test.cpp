// The reef wireframe assembly: the rows of "Assign Reef Wireframe Values" and the command script that
// merges them into reef_tr/reef_pt with each reef's wireframe value.
#include "dataprep/reef_wireframe_assembly.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "dataprep/dataprep_fixture.h"
#include "dataprep/frm_reeftr.h"

namespace {

using dataprep_testing::concat;

class ReefWireframeTest : public dataprep_testing::DataprepTest {
 protected:
  // The package leaves the combined wireframe with its values: the run's outcome is read from it.
  ReefWireframeTest() { recorder.write_outputs("reef_", {"WFVALUE"}); }
  frm_reeftr& form() const { return forms::instance<frm_reeftr>(); }
  void add_file(const std::string& name) {
    driver.answer_open_file("C:\\proj\\" + name + ".dm");
    driver.click(form().Command1);
  }
  void choose_reef(int index) { form().Combo1.set_list_index(index - 1); }
  static std::vector<std::string> items(const forms::ListBox& list) {
    std::vector<std::string> texts;
    for (int i = 0; i < list.list_count(); ++i) texts.push_back(list.list(i));
    return texts;
  }
  using Rows = std::vector<std::vector<std::string>>;
  Rows rows() const {
    return {items(form().List1), items(form().List2), items(form().List4), items(form().List3)};
  }
};

// The commands that give one source wireframe (row k) its value.
std::vector<std::string> row_commands(const std::string& stem, int k, const std::string& value) {
  const std::string pair = "_tmpm" + std::to_string(k);
  return {"unload-all-data",
          "extra  &IN=" + stem + "tr &OUT=_tmpm @ECHO=0 'COLOUR=" + value + "' 'WFVALUE=" + value + "' 'GO'",
          "copy  &IN=_tmpm &OUT=" + pair + "tr", "copy  &IN=" + stem + "pt &OUT=" + pair + "pt"};
}

std::vector<std::string> merge_commands(int k) {
  const std::string pair = "_tmpm" + std::to_string(k);
  return {"addtri &WIRETR1=_a_tr &WIREPT1=_a_pt &WIRETR2=" + pair + "tr &WIREPT2=" + pair +
              "pt &WIRETROU=_t_tr &WIREPTOU=_t_pt",
          "copy  &IN=_t_pt &OUT=_a_pt", "copy  &IN=_t_tr &OUT=_a_tr"};
}

// Three files for reef indexes 3, 12 and 15: each row's WFVALUE (and COLOUR) is the value readers
// select the reef by - site profile 1's table (3 AFc1FW 211, 12 A1FW 311, 15 A2 31), the index
// itself for the other profiles.
TEST_F(ReefWireframeTest, ThreeFilesAssembledWithEachReefsWireframeValue) {
  struct Case {
    std::int16_t profile;
    std::vector<std::string> codes;
    std::vector<std::string> values;
  };
  std::string reef_4;
  for (int i = 1; i <= 39; ++i) reef_4 += "R" + std::to_string(i) + "\r\n";
  const std::vector<Case> cases{{1, {"AFc1FW", "A1FW", "A2"}, {"211", "311", "31"}},
                                {2, {"R3", "R12", "R15"}, {"3", "12", "15"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.profile);
    forms::reset_runtime();
    recorder.clear();
    g_site_profile = c.profile;
    drives.write("C:\\proj\\reef_4.txt", reef_4);
    form().show();
    add_file("north_tr");
    add_file("south_tr");
    add_file("deep_tr");
    for (int index : {3, 12, 15}) choose_reef(index);
    EXPECT_EQ(rows(), (Rows{{"north_tr", "south_tr", "deep_tr"}, c.codes, c.values, c.values}));
    driver.expect_message("Complete");
    driver.click(form().Command3);
    EXPECT_EQ(recorder.commands(), concat({{"unload-all-data"},
                                           row_commands("north_", 1, c.values[0]),
                                           row_commands("south_", 2, c.values[1]),
                                           row_commands("deep_", 3, c.values[2]),
                                           {"copy  &IN=_tmpm1pt &OUT=_a_pt", "copy  &IN=_tmpm1tr &OUT=_a_tr"},
                                           merge_commands(2),
                                           merge_commands(3),
                                           {"copy  &IN=_a_pt &OUT=reef_pt",
                                            "extra  &IN=_a_tr &OUT=reef_tr @ECHO=0 'WFVALUE=COLOUR' 'GO'"}}));
    EXPECT_FALSE(form().loaded());
    EXPECT_TRUE(dataprep_testing::main_window().visible());
  }
}

// One file: nothing to merge; scratch files of an earlier run are deleted before they are written.
TEST_F(ReefWireframeTest, OneFileAndLeftoverScratch) {
  write_files({"_tmpm1tr.dm", "_a_tr.dm", "_t_pt.dm"});
  form().show();
  add_file("a1_tr");
  choose_reef(13);  // A1: 3
  driver.expect_message("Complete");
  driver.click(form().Command3);
  EXPECT_EQ(recorder.commands(), concat({{"unload-all-data", "delete  &IN=_a_tr @CONFIRM=0",
                                          "delete  &IN=_t_pt @CONFIRM=0", "delete  &IN=_tmpm1tr @CONFIRM=0"},
                                         row_commands("a1_", 1, "3"),
                                         {"copy  &IN=_tmpm1pt &OUT=_a_pt", "copy  &IN=_tmpm1tr &OUT=_a_tr",
                                          "copy  &IN=_a_pt &OUT=reef_pt",
                                          "extra  &IN=_a_tr &OUT=reef_tr @ECHO=0 'WFVALUE=COLOUR' 'GO'"}}));
}

// Apply refuses an empty list and a file row without a reef; nothing is sent and the rows stay.
TEST_F(ReefWireframeTest, ApplyRefusesIncompleteRows) {
  form().show();
  driver.expect_message("Add at least one wireframe triangle file and choose its reef before you apply.");
  driver.click(form().Command3);
  add_file("a1_tr");
  add_file("c_tr");
  choose_reef(13);
  driver.expect_message("The file c_tr (row 2) has no reef. Choose a reef for every file before you apply.");
  driver.click(form().Command3);
  EXPECT_TRUE(recorder.commands().empty());
  EXPECT_TRUE(form().visible());
  EXPECT_EQ(form().List1.list_count(), 2);
}

// Add, cancelled: nothing is added, whatever name an earlier dialog left.
TEST_F(ReefWireframeTest, CancelledAddAddsNothing) {
  g_current_file = "stale_tr";
  form().show();
  driver.answer_open_file(std::nullopt);
  driver.click(form().Command1);
  EXPECT_EQ(form().List1.list_count(), 0);
}

// Delete removes the selected file row and the rows at the same place of the other lists that have one.
TEST_F(ReefWireframeTest, DeleteRows) {
  struct Case {
    const char* name;
    int reefs;  // reefs chosen for the three files (boxes 13, 25, 39: A1 3, C 5, A 10)
    Rows after;
  };
  const std::vector<Case> cases{
      {"row 2 of three complete rows", 3, {{"f1_tr", "f3_tr"}, {"A1", "A"}, {"3", "10"}, {"3", "10"}}},
      {"more files than reefs", 1, {{"f1_tr", "f3_tr"}, {"A1"}, {"3"}, {"3"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    forms::reset_runtime();
    form().show();
    for (const char* file : {"f1_tr", "f2_tr", "f3_tr"}) add_file(file);
    const int boxes[] = {13, 25, 39};
    for (int i = 0; i < c.reefs; ++i) choose_reef(boxes[i]);
    form().List1.set_list_index(1);
    driver.click(form().Command2);
    EXPECT_EQ(rows(), c.after);
  }
  // With no row selected nothing happens.
  form().List1.set_list_index(-1);
  driver.click(form().Command2);
  EXPECT_EQ(form().List1.list_count(), 2);
}

}  // namespace
