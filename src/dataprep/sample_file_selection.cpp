#include "dataprep/sample_file_selection.h"

#include <cstddef>
#include <optional>

#include "shared/step_outcome.h"

bool replace_with_selection(platform::DatamineObject& dm, StepOutcome& outcome,
                            const SampleFileSelection& s) {
  if (!carries_values(s.selection + ".dm", {})) {
    outcome.cause("no sample of " + s.file + " lies " + s.within + ": " + s.file + " is left as it was");
    return false;
  }
  const std::size_t before = records_of(s.file + ".dm").value_or(0);
  dm.ParseCommand("copy  &IN=" + s.selection + " &OUT=" + s.file);
  // The outcome is read from the file written: a copy that left nothing there is told as such.
  outcome.expect(StepOutput{s.file + ".dm"});
  const std::optional<std::size_t> after = records_of(s.file + ".dm");
  if (!after) return true;
  const std::string kept =
      s.kept_as.empty() ? "no copy of it as it was is kept" : s.kept_as + " keeps it as it was";
  outcome.note(s.file + " held " + std::to_string(before) + " samples and now holds the " +
               std::to_string(*after) + " " + s.within + "; " + kept + ".");
  return true;
}
