#include "shared/replaced_models.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "base/channels.h"
#include "helpers_fixture.h"
#include "platform/dialogs.h"

namespace {

using helpers_testing::HelpersTest;

// A model a person names for a step is written over as the step always did when it is the step's own
// or no step's; one another step made is replaced only after a question that names that step.
TEST_F(HelpersTest, AModelAnotherStepMadeIsReplacedOnlyAfterAQuestion) {
  base::open_channel(1, "C:\\proj\\A1_pgeom.dm", base::OpenMode::Output);
  base::close_channel(1);
  base::open_channel(1, "C:\\proj\\my_model.dm", base::OpenMode::Output);
  base::close_channel(1);
  const std::string question =
      "A1_pgeom.dm is there already: Geological Block Models made it. Replace it with the model of Final "
      "Models?";
  struct Case {
    const char* step;
    const char* model;
    std::optional<int> answer;  // the question's, none when it is not asked
    bool written;
  };
  const Case cases[] = {
      {"Final Models", "A1_new", std::nullopt, true},               // no such file
      {"Final Models", "my_model", std::nullopt, true},             // no step makes it: the person's own
      {"Geological Block Models", "A1_pgeom", std::nullopt, true},  // the step's own earlier model
      {"Final Models", "A1_pgeom", dialogs::vbNo, false},
      {"Final Models", "A1_pgeom", dialogs::vbYes, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.step) + " writing " + c.model);
    if (c.answer) driver.expect_message(question, *c.answer);
    EXPECT_EQ(may_replace_model(c.step, c.model), c.written);
  }
  for (const auto& shown : driver.shown())
    EXPECT_EQ(shown.style, dialogs::vbYesNo | dialogs::vbQuestion | dialogs::vbDefaultButton2);
}

}  // namespace
