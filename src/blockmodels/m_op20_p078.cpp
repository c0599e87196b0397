// Weathering codes and specific gravities on the geological models of the ticked reefs.
#include <string>
#include <vector>

#include "base/drives.h"
#include "base/errors.h"
#include "base/text_rules.h"
#include "blockmodels/frm_sg.h"
#include "blockmodels/weathering_codes.h"
#include "platform/datamine.h"
#include "platform/dialogs.h"
#include "shared/code_tables.h"
#include "shared/datamine_steps.h"
#include "shared/file_test.h"
#include "shared/frm_message.h"
#include "shared/frm_reefs.h"
#include "shared/missing_input.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"
#include "shared/step_refusal.h"
#include "shared/step_windows.h"
#include "shell/step_registry.h"

namespace {

const bool registered = (shell::register_step_routine("m_op20_p078", m_op20_p078), true);

constexpr int kSetForeground = 65536;  // the message box comes to the foreground

// The wireframes the step needs, each with the message of its absence.
constexpr std::pair<const char*, const char*> kWireframes[] = {
    {"dtopo_tr.dm", "File dtopo_tr/pt does not exists."},
    {"wz_b_lat_tr.dm", "File wz_b_lat_tr/pt does does not exists."},
    {"wz_b_ox_tr.dm", "File wz_b_ox_tr/pt does not exists."},
    {"wz_b_tran_tr.dm", "File wz_b_tran_tr/pt does not exists."}};

std::string seltri(const std::string& in, const std::string& out, const char* zone, int select) {
  return "seltri  &IN=" + in + " &OUT=" + out + " &WIRETR=wz_b_" + zone + "_tr &WIREPT=wz_b_" + zone +
         "_pt *X=XC *Y=YC *Z=ZC @SELECT=" + std::to_string(select) + " @TOLERANC=0.0001";
}

std::string sortx(const std::string& in, const std::string& out) {
  return "sortx  &IN=" + in + " &OUT=" + out + " *KEY1=IJK @BINS=5 @ORDER=1";
}

std::string append(const std::string& first, const std::string& second, const std::string& out) {
  return "append  &IN1=" + first + " &IN2=" + second + " &OUT=" + out + " @SEQUENCE=0 @PROTODD=0 @PRINT=0";
}

}  // namespace

void write_weathering_zones(platform::DatamineObject& dm, const std::string& model, const std::string& out,
                            const ReefSg& sg) {
  dm.ParseCommand(seltri(model, "_tmplat", "lat", 1));
  dm.ParseCommand(seltri(model, "_TMP", "ox", 1));
  dm.ParseCommand(seltri("_tmp", "_tmpox", "lat", 2));
  dm.ParseCommand(seltri(model, "_TMP", "tran", 1));
  dm.ParseCommand(seltri("_tmp", "_tmptran", "ox", 2));
  dm.ParseCommand(seltri(model, "_tmpfresh", "tran", 2));
  const char* zones[] = {"lat", "ox", "tran", "fresh"};
  for (int z = 0; z < 4; ++z) {
    const std::string v = sg[static_cast<std::size_t>(z)];
    dm.ParseCommand(std::string("extra  &IN=_tmp") + zones[z] + " &OUT=_tmp" + zones[z] +
                    "b @ECHO=0 'PCODE=" + std::to_string(z + 1) + "' 'DISSOL=0' 'RCLASS=0' 'SG=" + v +
                    "' 'WSG=" + v + "' '' 'GO'");
  }
  for (const char* zone : zones)
    dm.ParseCommand(sortx(std::string("_tmp") + zone + "b", std::string("_tmp") + zone + "s"));
  dm.ParseCommand(append("_tmplats", "_tmpoxs", "_tmp1"));
  dm.ParseCommand(sortx("_tmp1", "_tmp1s"));
  dm.ParseCommand(append("_tmp1s", "_tmptrans", "_tmp2"));
  dm.ParseCommand(sortx("_tmp2", "_tmp2s"));
  dm.ParseCommand(append("_tmp2s", "_tmpfreshs", "_tmp3"));
  dm.ParseCommand(sortx("_tmp3", out));
}

std::optional<ReefSg> reef_sg_values(const forms::DataSource& table, const std::string& reef) {
  std::optional<ReefSg> found;
  for (int row = 0; row < table.row_count(); ++row) {
    if (table.value(row, 0) != reef) continue;
    ReefSg values;
    for (int f = 1; f <= 4; ++f) {
      const std::string text = table.value(row, f).value_or("");
      const auto number = base::parse_number(text);
      if (!number) base::raise_error(13, "SG value \"" + text + "\" of reef " + reef + " is not a number");
      values[static_cast<std::size_t>(f - 1)] = base::number_text(*number);
    }
    found = values;
  }
  return found;
}

void m_op20_p078() {
  // The chains read the outcome from g_step_done: set only when every model took its codes and SG.
  g_step_done = kFalse;
  run_procedure({299, " ", "m_op20_p078"}, [](Procedure& p) {
    p.on_failure([] {
      if (auto* message = forms::find_form(frm_message::form_name); message && message->loaded())
        message->unload();
      show_background_window();
    });
    if (!m_checkdatamine1()) return;
    auto& dm = p.create_datamine();
    dm.ParseCommand("unload-all-data");
    auto& sg_form = forms::instance<frm_sg>();
    if (g_batch_flag != 0) sg_form.show();
    base::ch_dir(g_project_dir);
    for (const auto& [file, message] : kWireframes)
      if (!m_check_if_file_exist_f003(file)) {
        // A chain's summary gives it as the step's reason.
        tell_step_refusal(message, dialogs::vbCritical);
        return;
      }
    hide_background_window();
    hide_main_window();
    const forms::DataSource* table = sg_form.Data1.recordset();
    if (!table) base::raise_error(91, "the SG table is not bound");
    // The run is read from the geological models it rewrote, each with its codes and SG.
    StepOutcome outcome("Add Pcode/SG/Dissol");
    auto& reefs = forms::instance<frm_reefs>();
    for (std::int16_t i = 1; i <= kReefCount; ++i) {
      if (reefs.rcb[i].value() != forms::vbChecked) continue;
      const std::string reef = m_get_reef_f024(i);
      p.set_context("Reef " + reef);
      const std::string model = reef + "_pgeom";
      if (!m_check_if_file_exist_f003(model + ".dm")) {
        outcome.cause(missing_text({model + ".dm"}));
        continue;
      }
      // A reef without its own row is not coded with another reef's values.
      const auto sg = reef_sg_values(*table, reef);
      if (!sg) {
        outcome.cause("Reef " + reef + " has no row in the SG table: " + model + " was not coded.");
        continue;
      }
      // A model that comes back without blocks is no result: the earlier one stays.
      outcome.replace(StepOutput{model + ".dm", {"PCODE", "SG"}});
      write_weathering_zones(dm, model, model, *sg);
      outcome.rewrote(
          model + ".dm",
          "with the weathering codes PCODE, DISSOL and RCLASS and the SG and WSG of the SG table");
      m_SlowDown_f029(g_time_delay);
    }
    p.set_context(" ");
    bool finished = false;
    if (g_batch_flag != 0) {
      finished = outcome.tell("", 0);
      auto& progress = forms::instance<frm_message>();
      progress.Label1.set_caption(finished ? "SG PCODE etc Complete" : "SG PCODE etc did not finish");
      progress.refresh();
    } else {
      finished = outcome.tell("Complete", dialogs::vbInformation | dialogs::vbSystemModal | kSetForeground);
      show_background_window();
    }
    sg_form.unload();
    p.release_datamine();
    if (finished) g_step_done = kTrue;
  });
}
