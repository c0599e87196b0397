// Gold, copper and NSR flags on the blast-hole samples of site profile 6.
#include <optional>
#include <string>
#include <vector>

#include "base/drives.h"
#include "base/text_rules.h"
#include "gradecontrol/reef_codes.h"
#include "gradecontrol/reef_samples.h"
#include "platform/dialogs.h"
#include "shared/datamine_steps.h"
#include "shared/existence_tests.h"
#include "shared/file_test.h"
#include "shared/listed_words.h"
#include "shared/missing_input.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"
#include "shell/step_registry.h"

namespace {

const bool registered = (shell::register_step_routine("m_qy_flag_gc_p036", m_qy_flag_gc_p036), true);

constexpr const char* kSamples = "bhabl";
// The flagged samples before they replace bhabl.
constexpr const char* kFlagged = "_tmp";

// A cut-off box of the suite form (its caption and rule are the form's), the grade it cuts and the flag.
struct Cutoff {
  const char* box;
  const char* grade;
  const char* flag;
};
constexpr Cutoff kCutoffs[] = {
    {"Text1", "AUTOT", "AUFLAG"}, {"Text3", "CUTOT", "CUFLAG"}, {"Text11", "NSR", "NSRFLAG"}};

// The cut-offs as the command writes them (single precision, no blanks, ".3"), or nothing when a
// box's rule refuses what it holds.
std::optional<std::vector<std::string>> cutoff_texts(forms::Form& suite) {
  std::vector<std::string> texts;
  for (const Cutoff& cutoff : kCutoffs) {
    const auto value = box_number(suite, cutoff.box, "The samples were not flagged.");
    if (!value) return std::nullopt;
    texts.push_back(base::number_text(static_cast<float>(*value)));
  }
  return texts;
}

std::string flag_command(const std::vector<std::string>& cutoffs) {
  std::string command = std::string("extra  &IN=") + kSamples + " &OUT=" + kFlagged +
                        " @ECHO=0 'AUFLAG=0' 'CUFLAG=0' 'NSRFLAG=0'";
  for (std::size_t i = 0; i < cutoffs.size(); ++i)
    command += std::string(" 'IF (") + kCutoffs[i].grade + ">=" + cutoffs[i] + ")' '" + kCutoffs[i].flag +
               "=1' 'END'";
  return command + " '' 'GO'";
}

// Why the flags were not written: the grade fields bhabl lacks.
std::vector<std::string> missing_grades() {
  std::vector<std::string> missing;
  for (const Cutoff& cutoff : kCutoffs)
    if (!m_check_if_dmfieldexist_f001(kSamples, cutoff.grade)) missing.push_back(cutoff.grade);
  return missing;
}

constexpr const char* kStep = "Grade Control Process, step 6) Create Grade Envelope Flag for BHABL";

// Why the flags were not added, told as the step's outcome; bhabl stays as it was.
void refuse(StepOutcome& outcome, const std::string& reason) {
  outcome.cause("The gold, copper and NSR flags were not added: " + reason + " bhabl is left as it was.");
  outcome.tell("", 0);
}

}  // namespace

void m_qy_flag_gc_p036() {
  run_procedure({320, " ", "m_qy_flag_gc_p036.bas"}, [](Procedure& p) {
    p.on_failure([] { g_step_done = kFalse; });
    if (!m_checkdatamine1()) return;
    g_step_done = kFalse;
    forms::Form* suite = suite_form();
    if (!suite) return;
    const auto cutoffs = cutoff_texts(*suite);
    if (!cutoffs) return;
    auto& dm = p.create_datamine();
    dm.ParseCommand("unload-all-data");
    base::ch_dir(g_project_dir);
    // The run is read from the flags it wrote over bhabl.
    StepOutcome outcome(kStep);
    const std::string samples = std::string(kSamples) + ".dm";
    if (!m_check_if_file_exist_f003(samples)) return refuse(outcome, missing_text({samples}));
    if (m_check_if_file_exist_f003(std::string(kFlagged) + ".dm"))
      dm.ParseCommand(std::string("delete  &IN=") + kFlagged + " @CONFIRM=0");
    dm.ParseCommand(flag_command(*cutoffs));
    m_SlowDown_f029(g_time_delay);
    const std::vector<std::string> flags{"AUFLAG", "CUFLAG", "NSRFLAG"};
    // Flagged samples without a record would empty bhabl: they do not replace it.
    if (!carries_values(std::string(kFlagged) + ".dm", flags)) {
      const auto missing = missing_grades();
      return refuse(outcome, missing.empty()
                                 ? "the package wrote no flagged samples (bhabl holds none)."
                                 : "bhabl has no field " + listed_words(missing) +
                                       (missing.back() == "NSR" ? " (calculate the NSR value first)." : "."));
    }
    dm.ParseCommand(std::string("copy  &IN=") + kFlagged + " &OUT=" + kSamples);
    m_SlowDown_f029(g_time_delay);
    p.release_datamine();
    outcome.expect(StepOutput{samples, flags});
    if (outcome.tell("", 0)) g_step_done = kTrue;
  });
}
