#include "dataprep/bench_z_correction.h"

#include "base/text_rules.h"
#include "dataprep/frm_corbench.h"
#include "platform/dialogs.h"
#include "shared/datamine_steps.h"
#include "shared/file_dialogs.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"

std::vector<std::string> bench_z_commands(const std::string& file, const BenchLevels& levels) {
  const std::string t = base::number_text(levels.tolerance());
  std::vector<std::string> commands{"copy  &IN=" + file + " &OUT=_t"};
  for (int k = 1; k <= levels.count; ++k) {
    const std::string level = base::number_text(levels.base + (k - 1) * levels.increment);
    commands.push_back("extra  &IN=_t &OUT=_t1 @ECHO=0 'IF (ZP>" + level + "-" + t + ")' 'IF (ZP<" + level +
                       "+" + t + ")' 'ZP=" + level + "' 'END' 'END' '' 'GO'");
    commands.push_back("copy  &IN=_t1 &OUT=_t");
  }
  commands.push_back("copy  &IN=_t &OUT=" + file);
  return commands;
}

void m_frm_corbench_p() {
  auto& form = forms::instance<frm_corbench>();
  // A text that is not a number counts as 0; the count is rounded, halves to the even number.
  BenchLevels levels{base::numeric_prefix(form.Text1.text()), base::numeric_prefix(form.Text2.text()),
                     base::to_int32(base::numeric_prefix(form.Text3.text()))};
  // Below 2 m the tolerance increment / 2 - 1 is 0 or negative and no expression makes sense.
  if (levels.increment < 2) {
    dialogs::msg_box(
        "The increment must be at least 2 m: points are moved when they lie within "
        "increment / 2 - 1 of a bench.",
        dialogs::vbExclamation);
    return;
  }
  if (!m_checkdatamine1()) return;
  run_procedure({329, " ", "m_frm_corbench_p"}, [&](Procedure& p) {
    auto& dm = p.create_datamine();
    dm.ParseCommand("unload-all-data");
    m_SlowDown_f029(g_time_delay);
    // A cancelled dialog ends the run: the file named by an earlier answer is not rewritten.
    if (!m_get_dm_filename_p051("String file")) {
      p.release_datamine();
      return;
    }
    const auto commands = bench_z_commands(g_current_file, levels);
    for (std::size_t c = 0; c < commands.size(); ++c) {
      dm.ParseCommand(commands[c]);
      // A wait after each bench's copy back and after the copy out.
      if (c > 0 && commands[c].rfind("copy", 0) == 0) m_SlowDown_f029(g_time_delay);
    }
    p.release_datamine();
  });
}
