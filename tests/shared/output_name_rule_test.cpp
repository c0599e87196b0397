#include "shared/output_name_rule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One rule for a name a person types for a file a step writes: a plain name of the project folder,
// no work file's name, none of the step's inputs, at most 64 characters with what the step adds.
TEST(OutputNameRule, TakesOnlyANameOfTheProjectFolderThatIsNoInputAndNoWorkFile) {
  const OutputNaming model{.reads = [] { return std::vector<std::string>{"A1_finmod_p", "A1dom_per.dm"}; }};
  const OutputNaming text{.reads = [] { return std::vector<std::string>{"wmodel"}; }, .with_extension = true};
  const OutputNaming suffix{.before = "A1_dil_"};
  const std::string longest(64, 'a');
  struct Case {
    const OutputNaming& naming;
    std::string typed;
    bool holds;
  };
  const Case cases[] = {
      {model, "A1_out", true},
      {model, "", false},
      {model, "a1_FINMOD_p", false},  // an input, whatever the case
      {model, "A1dom_per", false},    // the perimeter the step reads
      {model, "_tmp", false},         // work files' names
      {model, "_TMP1", false},
      {model, "_t1", false},
      {model, "_trial3", false},
      {model, "a.csv", false},  // a model takes no extension
      {model, longest, true},
      {model, longest + "a", false},
      {text, "Whittle.csv", true},
      {text, "A1_finmod_p.dm", false},  // a Datamine model's name for a text file
      {text, "wmodel.DM", false},
      {text, "..\\other\\x.csv", false},
      {text, "../x.csv", false},
      {text, "C:x.csv", false},
      {text, "..", false},
      {text, ".csv", false},
      {text, "_tmpres.csv", false},
      {suffix, "1510", true},
      {suffix, std::string(57, '1'), true},  // "A1_dil_" and 57: 64
      {suffix, std::string(58, '1'), false},
      {suffix, "a.b", false},
  };
  for (const Case& c : cases) EXPECT_EQ(output_name_holds(c.typed, c.naming), c.holds) << c.typed;
}

}  // namespace
