#include "combination/m_convert_mik_p067.h"

#include "base/channels.h"
#include "base/errors.h"
#include "base/text_rules.h"
#include "blockmodels/prototype_block.h"
#include "combination/model_field_names.h"
#include "platform/dialogs.h"
#include "shared/datamine_steps.h"
#include "shared/procedure_failure.h"
#include "shared/prototype_command.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"

namespace {

// The package keeps field names in upper case (its header says PROP1, EAST), so the families are
// recognised without regard to case; a case-sensitive test would rename nothing and leave the model
// without coordinates.
bool starts_with(const std::string& name, std::string_view head) {
  return name.size() >= head.size() && base::iequals(std::string_view(name).substr(0, head.size()), head);
}

}  // namespace

std::string mik_model_name(const std::string& input) {
  return input + "_mik";
}

std::string mik_rename_command(const std::vector<std::string>& field_names) {
  std::string text = "dmedit  &IN=_tmp1 @ECHO=0 @PRINT=0 ";
  for (const auto& name : field_names) {
    if (starts_with(name, "Prop")) {
      text += "'C' '" + name + "' 'TP" + name.substr(4) + "' ";
    } else if (starts_with(name, "Grade")) {
      text += "'C' '" + name + "' 'GP" + name.substr(5) + "' ";
    } else if (starts_with(name, "East")) {
      text += "'C' 'East' 'XC' ";
    } else if (starts_with(name, "North")) {
      text += "'C' 'North' 'YC' ";
    } else if (starts_with(name, "Rl")) {
      text += "'C' 'Rl' 'ZC' ";
    }
  }
  return text + " 'E'";
}

bool m_convert_mik_p067() {
  return run_procedure(
      {234, " ", "m_convert_mik_p067.bas"},
      [](Procedure& p) {
        if (!m_checkdatamine1()) return true;
        StepOutcome outcome("The conversion of " + g_current_file);
        auto& dm = p.create_datamine();
        const std::string model = g_current_file;
        dm.ParseCommand("copynr  &IN=" + model + " &OUT=_tmp1");
        // The field list of an earlier conversion must never stand in for this one's.
        remove_scratch_file("_tmp1.csv");
        dm.ParseCommand("output  &IN=_tmp1 @CSV=1 @NODD=0 @ECHO=0 {RECORDNO=1} '_tmp1.csv'");
        m_SlowDown_f029(g_time_delay);

        dm.ParseCommand(mik_rename_command(model_field_names(p, "_tmp1.csv", 1)));
        m_SlowDown_f029(g_time_delay);

        dm.ParseCommand(protom_command("spromik", block_texts(0)));
        m_SlowDown_f029(g_time_delay);

        dm.ParseCommand("ijkgen  &PROTO=spromik &IN=_tmp1 &OUT=_tmp2 *X=XC *Y=YC *Z=ZC @PSMODEL=1");
        // The result takes a lasting name: scratch files are removed and overwritten by other steps.
        const std::string converted = mik_model_name(model);
        dm.ParseCommand("sort  &IN=_tmp2 &OUT=" + converted + " *KEY1=IJK @BINS=5 @ORDER=1");
        m_SlowDown_f029(g_time_delay);
        p.release_datamine();
        outcome.expect(StepOutput{converted + ".dm"});
        // A converted model without records is told as such here, not through the error log.
        outcome.tell("Complete: the converted model is " + converted, dialogs::vbOKOnly);
        return true;
      },
      false);
}
