#include "blockmodels/geological_proportional_models.h"

#include <cmath>

#include "base/text_rules.h"
#include "blockmodels/frm_geo_num.h"
#include "blockmodels/frm_propgeo.h"
#include "blockmodels/prototype_block.h"
#include "platform/dialogs.h"
#include "platform/forms/asked_answer.h"
#include "platform/forms/box_check.h"
#include "shared/block_model_fields.h"
#include "shared/box_rules.h"
#include "shared/code_tables.h"
#include "shared/datamine_steps.h"
#include "shared/existence_tests.h"
#include "shared/file_test.h"
#include "shared/frm_message.h"
#include "shared/frm_reefs.h"
#include "shared/named_controls.h"
#include "shared/procedure_failure.h"
#include "shared/prototype_command.h"
#include "shared/reef_coverage.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"
#include "shared/step_windows.h"
#include "shell/step_registry.h"

namespace {

const bool registered = (shell::register_step_routine("m_op5_p011", m_op5_p011), true);

enum class Method { Regularised, KeepStartModel, Kriged };

// frm_flag, only when a chain has it loaded: reading it would load the profile-2 form.
forms::Form* loaded_chain_form() {
  forms::Form* flag = forms::find_form("frm_flag");
  return flag && flag->loaded() ? flag : nullptr;
}

void hide_chain_form() {
  if (forms::Form* flag = loaded_chain_form()) flag->hide();
}

// Reef type "Hydrothermal" of a chain run: the regularisation carries HFLAG. An interactive run never
// asks (the batch flag is tested first).
bool hydrothermal_reefs() {
  if (g_batch_flag == 0) return false;
  forms::Form* flag = loaded_chain_form();
  return flag && control_of<forms::OptionButton>(*flag, "Option3").value();
}

void set_progress(const std::string& text) {
  auto& progress = forms::instance<frm_message>();
  progress.Label1.set_caption(text);
  progress.refresh();
}

std::string trimmed_number(const std::string& text) {
  return base::number_text(base::numeric_prefix(text));
}

// One geological model: its name part <xyz>, prototype values and cell volume.
struct GeoModel {
  std::string xyz;
  std::array<std::string, 9> values;
  std::string volume;
};

class GeologicalModels {
 public:
  explicit GeologicalModels(Procedure& p) : p_(p) {}

  void run() {
    // 1-2
    if (!m_checkdatamine1()) return;
    prefix_ = g_rotated != 0 ? "rt_" : "";
    base_ = g_rotated != 0 ? 30 : 20;
    auto& options = forms::instance<frm_propgeo>();
    method_ = options.Option2.value()    ? Method::Kriged
              : options.Option12.value() ? Method::KeepStartModel
                                         : Method::Regularised;
    if (method_ == Method::Regularised && !boxes_usable()) return;
    if (!options.set_value_holds()) return;
    dm_ = &p_.create_datamine();
    outcome_.name_results();
    // 3
    if (method_ == Method::Kriged) {
      // The type becomes part of the model names: a plain name, asked again until it is one.
      composite_type_ =
          forms::ask({"Enter file type (all,all1,rc,dd etc)", {}, "all1"}, file_name_rule()).value_or("");
    }
    // 4
    if (g_batch_flag != 0) hide_chain_form();
    hide_background_window();
    // 5
    auto& models = forms::instance<frm_geo_num>();
    for (int k = 1; k <= 4; ++k) {
      if (models.Check1[k].value() != forms::vbChecked) continue;
      forms::instance<frm_message>().show();
      set_progress("Create Geological Proportional model");
      if (!build_model(k)) return;
    }
    // 6-7: the outcome read from the geological models written.
    bool finished = false;
    if (g_batch_flag != 0) {
      set_progress(outcome_.faults().empty() ? "Geological Proportional Model Complete"
                                             : "Geological Proportional Model did not finish");
      finished = outcome_.tell("", 0);
    } else {
      // The progress window goes with the run rather than stay up with its last reef's text.
      forms::instance<frm_message>().unload();
      finished = outcome_.tell("complete", dialogs::vbOKOnly);
      unload_background_window();
    }
    // The chains read the outcome from g_step_done: set only when the models were all written.
    if (finished) g_step_done = kTrue;
    p_.release_datamine();
    show_main_window();
  }

 private:
  void send(const std::string& command) { dm_->ParseCommand(command); }

  // Before anything is sent: the Geo block's boxes and the cell sizes of every ticked model 2 to 4 by
  // their rules, and those cell sizes given (a size of 0 would divide FILLVOL by 0 and the cell counts
  // by 0). Their rule takes 0 or nothing as a size not given yet, which a ticked model cannot run on.
  bool boxes_usable() {
    auto& models = forms::instance<frm_geo_num>();
    std::vector<forms::Control*> boxes = block_boxes(base_);
    for (int k = 2; k <= 4; ++k) {
      if (models.Check1[k].value() != forms::vbChecked) continue;
      for (int box = 3 * k - 2; box <= 3 * k; ++box) boxes.push_back(&models.Text1[box]);
    }
    if (!forms::boxes_hold(boxes, "Nothing was built.")) return false;
    for (int k = 2; k <= 4; ++k) {
      if (models.Check1[k].value() != forms::vbChecked) continue;
      for (int box = 3 * k - 2; box <= 3 * k; ++box) {
        if (const auto size = base::parse_number(models.Text1[box].text()); size && *size > 0) continue;
        dialogs::msg_box("The cell size of Model " + std::to_string(k) + " holds \"" +
                             models.Text1[box].text() + "\", not a number above 0: nothing was built.",
                         dialogs::vbExclamation);
        return false;
      }
    }
    return true;
  }

  GeoModel model_values(int k) const {
    const auto geo = block_texts(base_);
    GeoModel m;
    auto& models = forms::instance<frm_geo_num>();
    for (int axis = 0; axis < 3; ++axis) {
      const auto a = static_cast<std::size_t>(axis);
      m.values[a] = trimmed_number(geo[a]);
      const std::string size = k == 1 ? geo[3 + a] : models.Text1[3 * k - 2 + axis].text();
      m.values[3 + a] = trimmed_number(size);
      m.values[6 + a] = k == 1 ? trimmed_number(geo[6 + a])
                               : std::to_string(model_cell_count(base::numeric_prefix(geo[6 + a]),
                                                                 base::numeric_prefix(geo[3 + a]),
                                                                 base::numeric_prefix(size)));
      if (k > 1) m.xyz += base::trim(size);
    }
    m.volume = cell_volume_text(m.values[3], m.values[4], m.values[5]);
    return m;
  }

  // Step 5 for model k; false when a missing input ended the run.
  bool build_model(int k) {
    switch (method_) {
      case Method::Regularised: {
        const GeoModel m = model_values(k);
        send("unload-all-data");
        auto values = m.values;
        // The origin's texts carry blanks inside their quotes, as the prototype has always been sent.
        values[0] += "  ";
        values[1] = "   " + values[1];
        send(protom_command(prefix_ + "sprogeo" + m.xyz, values));
        for (int box = 1; box <= kReefCount; ++box)
          if (forms::instance<frm_reefs>().rcb[box].value() == forms::vbChecked && !regularise(box, m))
            return false;
        return true;
      }
      case Method::Kriged: {
        auto& options = forms::instance<frm_propgeo>();
        const std::string source = options.Option7.value()   ? base::trim(options.Text1.text())
                                   : options.Option4.value() ? "CWOK"
                                   : options.Option5.value() ? "CWI"
                                                             : "CWSK";
        send("copy  &IN=" + prefix_ + "sprogr &OUT=" + prefix_ + "sprogeo");
        for_each_reef([&](const std::string& reef) {
          outcome_.expect(StepOutput{prefix_ + reef + "_pgeom.dm", {"PROPG"}});
          note_codes_dropped(prefix_ + reef + "_pgeom");
          send("extra  &IN=" + prefix_ + reef + "_krig_" + composite_type_ + " &OUT=" + prefix_ + reef +
               "_pgeom @ECHO=0 'CW=" + source +
               "' 'VT=1' 'DIP=1' 'SG=2.7' 'PROPG=CW/100' 'ERASE(PROPGR)' 'GO'");
        });
        return true;
      }
      case Method::KeepStartModel:
        send("copy  &IN=" + prefix_ + "spros &OUT=" + prefix_ + "sprogeo");
        for_each_reef([&](const std::string& reef) {
          outcome_.expect(StepOutput{prefix_ + reef + "_pgeom.dm", {"PROPG"}});
          note_codes_dropped(prefix_ + reef + "_pgeom");
          send("extra  &IN=" + prefix_ + reef + "stm &OUT=" + prefix_ + reef +
               "_pgeom @ECHO=0 'CW=1' 'VT=1' 'DIP=1' 'PROPG=1' 'GO'");
        });
        return true;
    }
    return true;
  }

  template <class Action>
  void for_each_reef(Action action) {
    for (int box = 1; box <= kReefCount; ++box) {
      if (forms::instance<frm_reefs>().rcb[box].value() != forms::vbChecked) continue;
      g_current_reef = m_get_reef_f024(static_cast<std::int16_t>(box));
      action(g_current_reef);
    }
  }

  // A missing input ends the run with its message; the user gets the main window back.
  bool stop(const std::string& message) {
    dialogs::msg_box(message, dialogs::vbCritical);
    forms::instance<frm_message>().unload();
    p_.release_datamine();
    show_main_window();
    return false;
  }

  // The reef steps of the regularisation for reef box `box` and model m.
  bool regularise(int box, const GeoModel& m) {
    const std::string reef = m_get_reef_f024(static_cast<std::int16_t>(box));
    g_current_reef = reef;
    set_progress("Reef: " + reef + "\rCreate geological Proportional Model");
    const std::string start_model = prefix_ + reef + "stm";
    const std::string out = prefix_ + reef + (m.xyz.empty() ? "_pgeom" : "_geo_" + m.xyz);
    outcome_.expect(StepOutput{out + ".dm", {"PROPG"}});
    if (!m_check_if_file_exist_f003(start_model + ".dm"))
      return stop(start_model + ".dm is missing. Check and created start model and dip models first");
    if (!m_check_if_file_exist_f003(prefix_ + "project_per.dm"))
      return stop(prefix_ +
                  "project_per.dm is missing. Check and created or import project_per.dm file first");
    if (!m_check_if_dmfieldexist_f001(start_model, "CW")) {
      send("extra  &IN=" + start_model + " &OUT=_tmpstm @ECHO=0 'CW=1' 'VT=1' 'DIP=1' '' 'GO'");
      send("copy  &IN=_tmpstm &OUT=" + start_model);
      outcome_.rewrote(start_model + ".dm", "given CW, VT and DIP of 1 for want of CW");
    }
    note_codes_dropped(out);
    send("selexy  &IN=" + start_model + " &PERIM=" + prefix_ +
         "project_per &OUT=_tmpm *X=XC *Y=YC @OUTSIDE=0 @PRINT=0");
    send("unload-all-data");
    const bool hydrothermal = hydrothermal_reefs();
    if (hydrothermal) {
      hide_chain_form();
      send("regmod  &IN1=" + prefix_ + "sprogeo" + m.xyz + " &IN2=_tmpm &OUT=" + out + " *F1=HFLAG @PRINT=0");
    } else {
      hide_background_window();
      send("regmod  &IN1=" + prefix_ + "sprogeo" + m.xyz + " &IN2=_tmpm &OUT=" + out +
           " *F1=VT *F2=CW *F3=DIP *F4=ZONE @PRINT=0");
    }
    m_SlowDown_f029(g_time_delay);
    send("extra  &IN=" + out + " &OUT=_tmp @ECHO=0 'PROPG=FILLVOL/" + m.volume + "' '' 'GO'");
    send("stats  &IN=_tmp *F1=PROPG @PLOT=0 @PERC=0 @ECHO=0 ''");
    send(hydrothermal ? "extra  &IN=_tmp &OUT=" + out + " @ECHO=0 'CW=1' 'VT=1' 'DIP=1' '' 'GO'"
                      : "copy  &IN=_tmp &OUT=" + out);
    hide_chain_form();
    // The model holds what of the reef lies in its prototype: the rest is told, and the run is not
    // complete.
    if (auto left_out =
            start_model_left_out(reef, out, start_model + ".dm", model_box(m), prototype_boxes(base_)))
      outcome_.cause(std::move(*left_out));
    return true;
  }

  // The geological model `model` is made anew: the planners' codes "Add Pcode/SG/Dissol" added to the
  // earlier one are not carried into it, which the person learns however the run ends.
  // Site profile 2's chain codes the models again as its next part, and says nothing of it.
  void note_codes_dropped(const std::string& model) {
    if (g_site_profile == 2 && in_chain_run()) return;
    for (const std::string& field : fields_of(model))
      if (base::iequals(field, "PCODE")) {
        outcome_.note(model +
                      " was made anew without the weathering codes PCODE, DISSOL and RCLASS and the SG " +
                      "that \"Add Pcode/SG/Dissol\" had added to the earlier one: run \"Add "
                      "Pcode/SG/Dissol\" again for " +
                      "the models that are to carry them.");
        return;
      }
  }

  // The box of model m's prototype (the Geo block's origin, the model's cells).
  static PrototypeBox model_box(const GeoModel& m) {
    std::array<double, 9> values{};
    for (std::size_t k = 0; k < values.size(); ++k) values[k] = base::numeric_prefix(m.values[k]);
    return prototype_box_from_values(values);
  }

  StepOutcome outcome_{"Geological Block Models"};
  Procedure& p_;
  platform::DatamineObject* dm_ = nullptr;
  std::string prefix_;
  int base_ = 20;
  Method method_ = Method::Regularised;
  std::string composite_type_;
};

}  // namespace

int model_cell_count(double geo_count, double geo_size, double model_size) {
  return static_cast<int>(std::floor(geo_count * geo_size / model_size)) + 5;
}

void m_op5_p011() {
  g_step_done = kFalse;
  run_procedure({321, " ", "m_op5_p011"}, [](Procedure& p) {
    p.on_failure([] {
      forms::instance<frm_message>().unload();
      show_main_window();
    });
    GeologicalModels(p).run();
  });
}
