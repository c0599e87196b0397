#include "combination/m_combine_diff_p017.h"

#include "base/drives.h"
#include "blockmodels/prototype_block.h"
#include "combination/frm_combine.h"
#include "platform/dialogs.h"
#include "platform/forms/asked_answer.h"
#include "shared/datamine_steps.h"
#include "shared/plain_name.h"
#include "shared/procedure_failure.h"
#include "shared/prototype_command.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"
#include "shared/step_windows.h"

namespace {

bool model_there(const std::string& name) {
  return base::file_exists(name + ".dm");
}

bool usable_name(const std::string& name) {
  return !name.empty() && name.find_first_of(" \t'\"") == std::string::npos;
}

// The step's end after a refusal: the user gets the main window back (the Combine form's Apply closes
// the form).
void refuse(const std::string& message) {
  dialogs::msg_box(message, dialogs::vbCritical);
  show_main_window();
}

class DifferentBlockSizes {
 public:
  explicit DifferentBlockSizes(Procedure& p) : p_(p) {}

  void run() {
    // 1-4
    if (!m_checkdatamine1()) return;
    p_.set_context("Datamine conection error");
    dm_ = &p_.create_datamine();
    dm_->ParseCommand("unload-all-data");
    wait();
    hide_background_window();
    // 5
    auto& form = forms::instance<frm_combine>();
    if (form.List1.list_count() != 2) {
      p_.release_datamine();
      refuse("Must select two models files to complete adding of models");
      return;
    }
    const std::string output = form.Text1.text();
    if (!usable_name(output) || output == "Text1") {
      p_.release_datamine();
      refuse("Type the name of the output model (without blanks or quotes) in \"Output  Filename\"");
      return;
    }
    // 6: a perimeter file of the project, asked again until it is one.
    base::ch_dir(g_project_dir);
    static const forms::BoxRule polygon_rule = forms::BoxRule::name(
        [](std::string_view name) { return plain_name(name) && model_there(std::string(name)); },
        "the name of a perimeter file in the project directory, without \".dm\"");
    const auto polygon =
        forms::ask({"Enter Grade Control Polygon File", "Grade Control Polygon", "gc_per"}, polygon_rule);
    if (!polygon) {
      p_.release_datamine();
      show_main_window();
      return;
    }
    // 7: each model in the project directory under its base name.
    const std::string model1 = project_model(form.List1.list(0));
    const std::string model2 = project_model(form.List1.list(1));
    if (model1.empty() || model2.empty()) return;
    // 8
    make("_tmpm",
         "selexy  &IN=" + model2 + " &PERIM=" + *polygon + " &OUT=_tmpm *X=XC *Y=YC @OUTSIDE=0 @PRINT=0");
    wait();
    // 9
    p_.set_context("Error creating protom file sprosli.dm. Check block model origin etc.");
    make("sprosli", protom_command("sprosli", block_texts(0)));
    wait();
    // 10
    make("_tmpm1", "slimod  &PROTO=sprosli &IN=" + model1 + " &OUT=_tmpm1");
    make("_tmpm2", "slimod  &PROTO=sprosli &IN=_tmpm &OUT=_tmpm2");
    make("_tmpm1s", "sort  &IN=_tmpm1 &OUT=_tmpm1s *KEY1=IJK @BINS=5 @ORDER=1");
    make("_tmpm2s", "sort  &IN=_tmpm2 &OUT=_tmpm2s *KEY1=IJK @BINS=5 @ORDER=1");
    make("_tmpm3", "addmod  &IN1=_tmpm1s &IN2=_tmpm2s &OUT=_tmpm3 @TOLERNCE=0.0001");
    dm_->ParseCommand("sort  &IN=_tmpm3 &OUT=" + output + " *KEY1=IJK @BINS=5 @ORDER=1");
    // 11-12
    wait();
    outcome_.expect(StepOutput{output + ".dm"});
    outcome_.tell("complete", dialogs::vbOKOnly);
    p_.release_datamine();
    unload_background_window();
    show_main_window();
  }

 private:
  void wait() { m_SlowDown_f029(g_time_delay); }

  // The entry's model in the project directory: copied in under its base name when it was chosen
  // elsewhere. Empty (and the step refused) when the file is not there.
  std::string project_model(const std::string& entry) {
    const std::string name = model_name_of_entry(entry);
    if (!model_there(name)) {
      if (!base::file_exists(entry)) {
        p_.release_datamine();
        refuse("The model file " + entry + " does not exist: nothing was added.");
        return {};
      }
      base::file_copy(entry, g_project_dir + "\\" + name + ".dm");
    }
    return name;
  }

  // A scratch model made afresh: deleted first, so that a failed command is never followed by work on
  // an earlier run's file.
  void make(const std::string& out, const std::string& command) {
    if (model_there(out)) base::kill(out + ".dm");
    dm_->ParseCommand(command);
    if (!model_there(out)) throw base::RuntimeError(53, "The package wrote no " + out + " for: " + command);
  }

  Procedure& p_;
  StepOutcome outcome_{"Add Models with Different Block Sizes"};
  platform::DatamineObject* dm_ = nullptr;
};

}  // namespace

std::string model_name_of_entry(const std::string& entry) {
  const auto slash = entry.find_last_of('\\');
  const std::string base_name = slash == std::string::npos ? entry : entry.substr(slash + 1);
  return base_name.size() >= 3 ? base_name.substr(0, base_name.size() - 3) : std::string();
}

void m_combine_diff_p017() {
  run_procedure({256, "Datamine conection error", "m_combine_diff_p017"}, [](Procedure& p) {
    p.on_failure([] {
      unload_background_window();
      show_main_window();
    });
    DifferentBlockSizes(p).run();
  });
}
