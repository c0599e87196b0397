#include "shell/reduce_points.h"

#include <optional>
#include <string>

#include "base/channels.h"
#include "base/drives.h"
#include "base/errors.h"
#include "base/text_rules.h"
#include "platform/datamine.h"
#include "platform/dialogs.h"
#include "platform/forms/asked_answer.h"
#include "shared/datamine_steps.h"
#include "shared/file_dialogs.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"
#include "shell/installation.h"

namespace shell {

namespace {

// The count of points to skip: a whole number, 0 or more (a million outruns any listing), asked
// again until it is one; nothing on Cancel.
std::optional<int> points_to_skip() {
  static const forms::BoxRule rule = forms::BoxRule::whole_from(0, 1000000);
  const auto answer = forms::ask({"number of points to skip", "Number of points to skip", "1"}, rule);
  if (!answer) return std::nullopt;
  return static_cast<int>(*base::parse_number(base::trim(*answer)));
}

// The listing's point lines: those after its two header lines.
int point_lines() {
  OpenChannel points("ztop.csv", base::OpenMode::Input);
  int lines = 0;
  for (; !base::eof(points.number()); ++lines) base::line_input(points.number());
  return lines > 2 ? lines - 2 : 0;
}

void write_every_nth_line(int skip) {
  OpenChannel points("ztop.csv", base::OpenMode::Input);
  OpenChannel reduced("ztopr.csv", base::OpenMode::Output);
  for (int header = 0; header < 2 && !base::eof(points.number()); ++header)
    base::print(reduced.number(), {base::line_input(points.number())});
  int count = 0;
  while (!base::eof(points.number())) {
    const std::string line = base::line_input(points.number());
    if (++count == skip + 1) {
      base::print(reduced.number(), {line});
      count = 0;
    }
  }
}

}  // namespace

void reduce_points() {
  if (!m_checkdatamine1()) return;
  try {
    auto datamine = platform::create_datamine(platform::kDatamineApplication);
    if (!m_get_dm_filename_p051("Points")) return;
    // The reduction is read from what this run wrote: a points file without points is said, and
    // leaves no ztopr.csv of headers alone; the listing of an earlier run is never read as this one's.
    StepOutcome outcome("Reduce Points", "pick a points file");
    remove_scratch_file(g_project_dir + "\\ztop.csv");
    datamine->ParseCommand("output  &IN=" + g_current_file +
                           " *F1=XC *F2=YC *F3=ZTOP *F4=ZONE @CSV=1 @NODD=0 @ECHO=0 'ZTOP.CSV'");
    base::ch_dir(g_project_dir);
    const auto skip = points_to_skip();
    if (!skip) return;
    if (!base::file_exists("ztop.csv")) {
      outcome.cause("the points of " + g_current_file + " were not listed (ztop.csv was not written)");
    } else if (point_lines() == 0) {
      outcome.cause(g_current_file + " holds no points");
    } else {
      outcome.replace({"ztopr.csv"});
      write_every_nth_line(*skip);
    }
    outcome.tell("Complete", dialogs::vbOKOnly);
  } catch (const base::RuntimeError& e) {
    dialogs::msg_box("The points could not be reduced: " + e.description(), dialogs::vbExclamation);
  }
}

}  // namespace shell
