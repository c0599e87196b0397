// A number a double cannot hold ("1e309"), and the words a person may type for no number ("nan",
// "inf", "infinity"), are refused by a box's number rule in the rule's own sentence, and an input box
// then asks again; never a run-time Overflow that ends the step.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "platform/forms/asked_answer.h"
#include "shared/box_rules.h"
#include "shared/parameter_table_rules.h"
#include "support/form_driver.h"

namespace {

class NumberBoxes : public testing_support::FormsTest {};

TEST_F(NumberBoxes, ANumberNoDoubleHoldsIsRefusedInTheRulesSentenceAndAskedAgain) {
  // The Default Time Delay box takes a whole count of its waits.
  static const forms::BoxRule time_delay =
      forms::BoxRule::whole_from(1, std::numeric_limits<std::int32_t>::max());
  struct Box {
    const char* prompt;  // what the box is for, as its prompt asks it
    const forms::BoxRule& rule;
    const char* wanted;  // the rule's own sentence, as the person reads it
    const char* good;    // an answer the rule takes, typed after the refused one
  };
  const Box boxes[] = {
      {"Cut-Off", cutoff_rule(), "a number above 0 and at most 1000", "0.5"},
      {"Enter time delay constant", time_delay, "a whole number from 1 to 2147483647", "250"},
      {"Percentage dilution (%)", percentage_rule(), "a number from 0 to 100", "5"},
      {"Enter Z value for project_per, dom_per, dipdom_per, 2d_per", elevation_rule(),
       "a number from -10000 to 10000", "-250.5"},
      {"Search method (Spar)", *parameter_cell_rule("Spar", "SMETHOD"), "1 (a box) or 2 (an ellipsoid)", "2"},
  };
  const char* refused[] = {"1e309", "-1e309", "1E400", "123456789e301", "nan",      "NaN",
                           "-nan",  "inf",    "-inf",  "INF",           "infinity", "Infinity"};
  for (const Box& box : boxes) {
    for (const char* text : refused) {
      SCOPED_TRACE(std::string(box.prompt) + ": " + text);
      EXPECT_FALSE(box.rule.holds(text));
      driver.answer_input(text);
      driver.expect_message("\"" + std::string(text) + "\" is no answer to \"" + box.prompt +
                                "\": it must be " + box.wanted + ". Type it again, or press Cancel.",
                            dialogs::vbOK);
      driver.answer_input(box.good);
      EXPECT_EQ(forms::ask({box.prompt, "", "1"}, box.rule), box.good);
    }
  }
}

}  // namespace
