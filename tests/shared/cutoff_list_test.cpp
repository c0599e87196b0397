#include "shared/cutoff_list.h"

#include <gtest/gtest.h>

#include "helpers_fixture.h"

namespace {

using CutoffListTest = helpers_testing::HelpersTest;

// What the person is told of set-aside lines: each line, then the form that sets the file.
std::string told(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  return text +
         "The form \"Above Cut-Off Values\" sets cur_cutoff.txt: open it, check the values it shows and "
         "save them.";
}

TEST_F(CutoffListTest, TheCountThenPositiveIncreasingGrades) {
  struct Case {
    const char* content;
    std::vector<std::string> texts;  // empty: refused
    const char* why;                 // part of the refusal
    std::vector<std::string> lines;  // lines set aside and told to the person
  };
  const Case cases[] = {
      {"6\r\n0.5\r\n0.7\r\n0.9\r\n1.1\r\n1.5\r\n2.0\r\n", {"0.5", "0.7", "0.9", "1.1", "1.5", "2.0"}, "", {}},
      // The zero list of old reports: seven numbers on one line in print zones. No grade is left.
      {" 6             0             0             0             0             0             0 \r\n",
       {},
       "holds no cut-off grade that can be used",
       {"Line 1 of cur_cutoff.txt could not be read (\" 6             0             0             0          "
        "   0"
        "             0             0 \"): this cut-off grade is left out."}},
      {"4\n.5\n1\n1.5\n3\n", {".5", "1", "1.5", "3"}, "", {}},
      {"2\r\n0.5\r\n0.7\r\n0.9\r\n", {"0.5", "0.7"}, "", {}},  // items after the count are not read
      {"3\r\n0.5\r\n0.7\r\n", {}, "names 3 cut-off grades but holds 2", {}},
      {"2\r\n0.7\r\n0.5\r\n", {}, "do not increase (0.7 then 0.5)", {}},
      {"2\r\n0.5\r\n0.5\r\n", {}, "do not increase (0.5 then 0.5)", {}},
      // A grade that is no cut-off is left out, its line told; the step goes on with the others.
      {"2\r\n-1\r\n0.5\r\n",
       {"0.5"},
       "",
       {"Line 2 of cur_cutoff.txt could not be read (\"-1\"): this cut-off grade is left out."}},
      {"3\r\n0.5\r\nabc\r\n1e308\r\n",
       {"0.5"},
       "",
       {"Line 3 of cur_cutoff.txt could not be read (\"abc\"): this cut-off grade is left out.",
        "Line 4 of cur_cutoff.txt could not be read (\"1e308\"): this cut-off grade is left out."}},
      {"2.5\r\n0.5\r\n0.7\r\n", {}, "does not begin with the number", {}},
      {"0\r\n", {}, "does not begin with the number", {}},
      {"", {}, "is empty", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    std::ofstream(base::resolve("cur_cutoff.txt"), std::ios::binary) << c.content;
    if (!c.lines.empty()) driver.expect_message(told(c.lines));
    if (!c.texts.empty()) {
      const CutoffList list = read_cutoff_list();
      EXPECT_EQ(list.texts, c.texts);
      EXPECT_EQ(list.class_count(), static_cast<int>(c.texts.size()) + 1);
      continue;
    }
    try {
      read_cutoff_list();
      ADD_FAILURE() << "accepted";
    } catch (const base::RuntimeError& e) {
      EXPECT_EQ(e.number(), base::err::kTypeMismatch);
      EXPECT_NE(e.description().find(c.why), std::string::npos) << e.description();
    }
  }
}

TEST_F(CutoffListTest, TheResourceTablesReadingLeavesOutGradesThatAreNoCutoffs) {
  // The list the cut-off form saved after "abc" was added: the resource tables read five classes,
  // not a sixth of grade 0 that no model has.
  std::ofstream(base::resolve("cur_cutoff.txt"), std::ios::binary) << " 4 \r\n0.5\r\n0.7\r\nabc\r\n1.1\r\n";
  driver.expect_message(
      told({"Line 4 of cur_cutoff.txt could not be read (\"abc\"): this cut-off grade is left out."}));
  const CutoffList list = read_cutoff_grades(10);
  EXPECT_EQ(list.texts, (std::vector<std::string>{"0.5", "0.7", "1.1"}));
  EXPECT_EQ(list.class_count(), 4);
}

TEST_F(CutoffListTest, AMissingFileIsNotFoundForModelsAndEmptyLabelsForReports) {
  try {
    read_cutoff_list();
    ADD_FAILURE();
  } catch (const base::RuntimeError& e) {
    EXPECT_EQ(e.number(), base::err::kFileNotFound);
  }
  EXPECT_FALSE(cutoff_labels());
  EXPECT_FALSE(base::file_exists("cur_cutoff.txt")) << "reading writes nothing";
  std::ofstream(base::resolve("cur_cutoff.txt"), std::ios::binary) << "4\r\n0.5\r\n0.7\r\n";
  EXPECT_EQ(cutoff_labels(), (std::vector<std::string>{"0.5", "0.7"})) << "the grades present";
}

}  // namespace
