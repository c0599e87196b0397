#include "shared/replaced_models.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "base/channels.h"
#include "helpers_fixture.h"
#include "platform/dialogs.h"

namespace {

using helpers_testing::HelpersTest;

// A file a person names for a step is written over as the step always did when it is the step's own
// (its row in the table of the steps' files, or written by it before in this program's run); any
// other file there is replaced only after a question that names what it is, No the default.
TEST_F(HelpersTest, AFileTheStepDidNotMakeIsReplacedOnlyAfterAQuestion) {
  for (const char* file : {"A1_pgeom.dm", "my_model.dm", "reef_4.txt"}) {
    base::open_channel(1, std::string("C:\\proj\\") + file, base::OpenMode::Output);
    base::close_channel(1);
  }
  const std::string another_step =
      "A1_pgeom.dm is there already: Geological Block Models made it. Replace it with the model of Final "
      "Models?";
  const std::string no_step =
      "my_model.dm is there already: no step of the workbench makes it (a file of your own or a result "
      "named by you). Replace it with the model of Final Models?";
  const std::string reef_list =
      "reef_4.txt is there already: no step of the workbench makes it (a file of your own or a result named "
      "by you). Replace it with the file Whittle Output writes?";
  struct Case {
    const char* step;
    const char* file;
    std::optional<std::string> question;  // none when it is not asked
    int answer;
    bool written;
  };
  const Case cases[] = {
      {"Final Models", "A1_new.dm", std::nullopt, 0, true},               // no such file
      {"Geological Block Models", "A1_pgeom.dm", std::nullopt, 0, true},  // the step's own earlier model
      {"Final Models", "A1_pgeom.dm", another_step, dialogs::vbNo, false},
      {"Final Models", "A1_pgeom.dm", another_step, dialogs::vbYes, true},
      // Said Yes to once, the file is the step's for the rest of the run.
      {"Final Models", "A1_pgeom.dm", std::nullopt, 0, true},
      // No step makes it: the person's own earlier result, or the project's reef list.
      {"Final Models", "my_model.dm", no_step, dialogs::vbNo, false},
      {"Whittle Output", "reef_4.txt", reef_list, dialogs::vbNo, false},
      {"Final Models", "my_model.dm", no_step, dialogs::vbYes, true},
      // A file the step wrote new is its own on the next run.
      {"Final Models", "A1_new.dm", std::nullopt, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.step) + " writing " + c.file);
    if (c.question) driver.expect_message(*c.question, c.answer);
    EXPECT_EQ(may_replace_file(c.step, c.file), c.written);
    if (!c.question) {
      // The new file is made, as the step would.
      base::open_channel(1, std::string("C:\\proj\\") + c.file, base::OpenMode::Output);
      base::close_channel(1);
    }
  }
  for (const auto& shown : driver.shown())
    EXPECT_EQ(shown.style, dialogs::vbYesNo | dialogs::vbQuestion | dialogs::vbDefaultButton2);
}

}  // namespace
