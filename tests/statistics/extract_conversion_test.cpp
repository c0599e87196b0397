// The import file of the statistics package from a subset's extract: the columns of the chosen
// variables in list order, the top-cut rules, variables the extract lacks or holds twice, and the
// extracts that cannot be read.
#include "statistics/extract_conversion.h"

#include <gtest/gtest.h>

#include "base/errors.h"
#include "statistics_fixture.h"

namespace {

using statistics_testing::Lines;
using statistics_testing::write_project_file;

class ExtractConversion : public helpers_testing::HelpersTest {
 protected:
  dm_testing::DatamineProject& files() { return project; }
  std::string convert(const std::string& extract, const Lines& variables,
                      const std::vector<VariableCut>& cuts = {}, Lines* missing = nullptr) {
    write_project_file("_tcomp.csv", extract);
    const auto lacking = convert_extract("_tcomp.csv", "_tcomp2.csv", variables, cuts);
    if (missing) *missing = lacking;
    return project.read_text("_tcomp2.csv");
  }
};

// Four composites of AU 10, 9.99, 12.5 (without a CW value) and one Datamine left absent, which it
// writes -1E+30: missing to the package (an empty item) under every rule, not a grade of -10^30.
constexpr const char* kExtract =
    "BHID,X,AU,CW\r\nH1,1,10,2\r\nH2,2,9.99,1.5\r\nH3,3,12.5,\r\nH4,4,-1E+30,1\r\n";

TEST_F(ExtractConversion, TopCutRulesOnOneVariable) {
  struct Case {
    const char* title;
    VariableCut cut;
    const char* expected;
  };
  const Case cases[] = {
      {"no top cut: every value as read", {}, "AU,dummy\r\n10,-1\r\n9.99,-1\r\n12.5,-1\r\n,-1\r\n"},
      // Variogram top cut 10: values at or above the cut are left out; 9.99 stays.
      {"variogram cut 10", {TopCutRule::Variogram, 10}, "AU,dummy\r\n,-1\r\n9.99,-1\r\n,-1\r\n,-1\r\n"},
      // Krig top cut 10: 10 stays, 12.5 is capped to 10.
      {"krig cut 10", {TopCutRule::Krig, 10}, "AU,dummy\r\n10,-1\r\n9.99,-1\r\n10,-1\r\n,-1\r\n"},
      {"krig cut 9.995",
       {TopCutRule::Krig, 9.995f},
       "AU,dummy\r\n9.995,-1\r\n9.99,-1\r\n9.995,-1\r\n,-1\r\n"},
      // No parameter row: the cap 999999 leaves everything.
      {"krig without a row",
       {TopCutRule::Krig, kNoStatisticsTopCut},
       "AU,dummy\r\n10,-1\r\n9.99,-1\r\n12.5,-1\r\n,-1\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    EXPECT_EQ(convert(kExtract, {"AU"}, {c.cut}), c.expected);
  }
}

TEST_F(ExtractConversion, ColumnsFollowTheListAndEachVariableGivesOneItem) {
  Lines missing;
  // The list's order, not the extract's; the empty CW stays empty.
  EXPECT_EQ(convert(kExtract, {"CW", "AU"}, {{TopCutRule::Krig, 1.8f}, {TopCutRule::Krig, 11}}, &missing),
            "CW,AU,dummy\r\n1.8,10,-1\r\n1.5,9.99,-1\r\n,11,-1\r\n1,,-1\r\n");
  EXPECT_TRUE(missing.empty());
  // A variable the extract lacks keeps its column, empty, and is reported; no value slides under it.
  EXPECT_EQ(convert(kExtract, {"AU", "CMGT", "CW"}, {}, &missing),
            "AU,CMGT,CW,dummy\r\n10,,2,-1\r\n9.99,,1.5,-1\r\n12.5,,,-1\r\n,,1,-1\r\n");
  EXPECT_EQ(missing, Lines{"CMGT"});
  // Names compare exactly: "au" is not AU.
  EXPECT_EQ(convert("BHID,au\r\nH1,4\r\n", {"AU"}, {}, &missing), "AU,dummy\r\n,-1\r\n");
  EXPECT_EQ(missing, Lines{"AU"});
  // A field named twice: the first one, once.
  EXPECT_EQ(convert("BHID,AU,AU\r\nH1,1,2\r\n", {"AU"}), "AU,dummy\r\n1,-1\r\n");
  // Quoted texts lose their quotes.
  EXPECT_EQ(convert("BHID,ZONE\r\n\"H1\",\"A\"\r\n", {"ZONE"}), "ZONE,dummy\r\nA,-1\r\n");
}

TEST_F(ExtractConversion, UnreadableExtractsRaise) {
  std::string wide = "F1";
  for (int f = 2; f <= 51; ++f) wide += ",F" + std::to_string(f);
  const std::pair<std::string, int> cases[] = {
      {"BHID,AU\r\nH1,1\r\nH2\r\n", 62},  // a short record
      {wide + "\r\n", 9},                 // 51 fields
  };
  for (const auto& [extract, number] : cases) {
    SCOPED_TRACE(number);
    try {
      convert(extract, {"AU"});
      ADD_FAILURE() << "no error";
    } catch (const base::RuntimeError& error) {
      EXPECT_EQ(error.number(), number);
    }
  }
  base::kill("C:\\proj\\_tcomp.csv");
  EXPECT_THROW(convert_extract("_tcomp.csv", "_tcomp2.csv", {"AU"}), base::RuntimeError);
}

}  // namespace
