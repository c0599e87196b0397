#include "shell/workflow_buttons.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "base/errors.h"
#include "base/text_rules.h"
#include "platform/dialogs.h"
#include "shared/grade_control_dilution.h"
#include "shared/shared_state.h"
#include "shell/MDIForm1.h"
#include "shell/borehole_database_program.h"
#include "shell/frm_main.h"
#include "shell/step_actions.h"
#include "shell/step_end.h"
#include "shell/step_registry.h"

namespace shell {

namespace {

// The block-model origins form as a holder of the prototype definitions: without its own "Exit" and
// "Apply".
void without_exit_and_apply(forms::Form& prop) {
  disable(prop, "Command4");
  disable(prop, "Command15");
}
// The composite-type panel without its "Apply". Hiding the button loads the panel, which places itself
// as it loads; so its place is stored first (open() does), or it would stand where the form opened
// before it stands, and cover that form.
void without_apply(forms::Form& panel) {
  hide_control(panel, "Command1");
}

// A button with nothing to do for the site profile in force says so, and which site profiles it
// serves; the main window stays.
void not_offered(Steps& s, const char* caption, const char* profiles) {
  s.run([caption, profiles] {
    dialogs::msg_box(std::string("\"") + caption + "\" has nothing to do for site profile " +
                         std::to_string(g_site_profile) + ": it serves site profiles " + profiles + ".",
                     dialogs::vbInformation);
  });
}

// The buttons, in workflow order.

void data_compilation(Steps& s) {
  switch (g_site_profile) {
    case 1:
      s.unload_main();
      s.open("Frm_import");
      s.open("frm_reefs", at(12000, 0));
      s.open("sel_proj_area", at(6350, 7600));
      break;
    case 2:
      s.unload_main();
      s.open("frm_import2", at(10, 0));
      break;
    case 5:
      // The borehole-database program runs beside this one; the main window stays.
      s.run([] { start_borehole_database_program(); });
      break;
    case 6:
      s.unload_main();
      s.open("bh_database");
      break;
    default:
      // The other site profiles have no data compilation of their own.
      not_offered(s, "Data Compilation", "1, 2, 5 and 6");
      break;
  }
}

void select_data(Steps& s) {
  s.unload_main();
  s.open_modal("frm_select");
  s.run(show_main_window);
}

void composite_borehole_data(Steps& s) {
  s.unload_main();
  s.open("frm_comp");
}

void basic_declustered_stats(Steps& s) {
  s.unload_main();
  s.open("frm_db");
  s.open("frm_reefs", at(6700, 0));
  if (g_site_profile == 1) s.open("sel_proj_area", at(6700, 7150));
  s.open("frm_sel_var", at(10500, 0));
}

void start_models(Steps& s) {
  s.store_code(1);
  s.unload_main();
  s.background();
  s.open("FRM_PROP", at(10, 0));
  s.open("frm_reefs", at(4000, 0));
  if (g_site_profile == 1) s.open("sel_proj_area", at(4000, 8010));
  s.open("frm_stm_opt", at(7970, 0));
}

// Site profile 6: the panels side by side, the site suite's form between them.
void arrange_site_suite(Steps& s) {
  s.change("FRM_PROP", [](forms::Form& prop) { prop.move(10, 10); });
  s.change("Frm_lm_ft",
           [](forms::Form& panel) { panel.move(10, registered_form("FRM_PROP").outer_height() + 50); });
  s.change("vantor", [](forms::Form& vantor) {
    const forms::Form& prop = registered_form("FRM_PROP");
    vantor.move(prop.left() + prop.outer_width() + 2000, 10);
  });
  s.open("Frm_dom_op3", {}, [](forms::Form& panel) {
    const forms::Form& vantor = registered_form("vantor");
    panel.move(vantor.left(), vantor.outer_height() + 50);
  });
  s.change("frm_reefs", [](forms::Form& reefs) {
    const forms::Form& vantor = registered_form("vantor");
    reefs.move(vantor.left() + vantor.outer_width() + 2000, 10);
  });
  s.change("frm_sel_var", [](forms::Form& variables) {
    const forms::Form& reefs = registered_form("frm_reefs");
    variables.move(reefs.left(), reefs.outer_height() + 50);
  });
  s.change("Frm_lm_ft", [](forms::Form& panel) {
    control_of<forms::OptionButton>(panel, "Option", 12).set_value(true);  // "CompBL1"
  });
  s.change("FRM_PROP", [](forms::Form& prop) {
    // The rotated prototypes take no part in the suite's models.
    for (int first : {11, 31, 51, 71})
      for (int box = first; box < first + 9; ++box) control_of(prop, "Text1", box).set_enabled(false);
  });
  s.open("vantor");
  s.run([] { g_domain_type = 3; });
}

// Site profile 5: the panels in a row, 10 twips apart.
void arrange_general_grade_control(Steps& s) {
  const auto right_of = [](std::string_view name) {
    const forms::Form& form = registered_form(name);
    return form.left() + form.outer_width() + 10;
  };
  const auto below = [](std::string_view name) {
    const forms::Form& form = registered_form(name);
    return form.top() + form.outer_height() + 10;
  };
  s.change("FRM_PROP", [](forms::Form& prop) { prop.move(10, 10); });
  s.change("frm_gc", [=](forms::Form& gc) { gc.move(right_of("FRM_PROP"), 10); });
  s.change("frm_reefs", [=](forms::Form& reefs) { reefs.move(right_of("frm_gc"), 10); });
  s.change("Frm_rotate", [=](forms::Form& rotate) { rotate.move(right_of("frm_reefs"), 10); });
  s.change("frm_sel_var", [=](forms::Form& variables) {
    variables.move(registered_form("frm_reefs").left(), below("frm_reefs"));
  });
  s.change("frm_compspec", [=](forms::Form& intervals) {
    intervals.move(registered_form("Frm_rotate").left(), below("Frm_rotate"));
  });
  s.change("Frm_lm_ft", [=](forms::Form& panel) {
    panel.move(right_of("frm_compspec"), registered_form("frm_compspec").top());
  });
}

// Site profiles 2, 5 and 6 have a grade-control chain. For the others the button would open only the
// panels the chains read, with nothing to run and no way back but the background window's menu.
void grade_control(Steps& s) {
  if (!site_has_grade_control_chain()) return not_offered(s, "Grade Control", "2, 5 and 6");
  s.unload_main();
  s.run([] { g_next_left = 4000; });
  if (g_site_profile == 2) s.open("frm_flag", at(10, 0));
  if (g_site_profile == 5) {
    s.open("frm_gc");
    s.open("Frm_rotate", at(20500, 0));
    s.open("frm_compspec", at(20500, 8050));
  }
  s.open("Frm_lm_ft", at(13000, 0));
  s.open("FRM_PROP", {}, [](forms::Form& prop) {
    without_exit_and_apply(prop);
    control_of<forms::OptionButton>(prop, "Option4").set_value(true);  // "3D"
    control_of<forms::OptionButton>(prop, "Option2").set_value(true);  // "Keep blocks above surface"
  });
  s.open("frm_reefs", at(8950, 0));
  s.open("frm_sel_var", at(13000, 4650));
  if (g_site_profile == 6) arrange_site_suite(s);
  if (g_site_profile == 5) arrange_general_grade_control(s);
}

void reconciliation(Steps& s) {
  s.unload_main();
  s.open_modal("qy_recon");
}

void add_geo_and_grade_models(Steps& s) {
  s.unload_main();
  // Closed by its window button, the question is cancelled: nothing is combined and the main window
  // comes back.
  if (!s.open_modal("frm_cgg")) return;
  s.change("frm_cgg", [](forms::Form& question) {
    if (option_set(question, "Option1"))
      g_op_code = 7;  // post-processed models (TP's and GP's)
    else if (option_set(question, "Option2"))
      g_op_code = 30;  // krig models
    else if (option_set(question, "Option3"))
      g_op_code = 31;  // LDC models
    question.unload();
  });
  s.open("frm_reefs", at(3960, 0));
  s.open("FRM_PROP", at_left(10));
  s.open("Frm_lm_ft", at(4100, 7300));
  s.open("frm_sel_var", at(7800, 0));
  s.open("frm_geo_num", {}, [](forms::Form& numbers) { numbers.move(15000, 0); });
}

void final_models(Steps& s) {
  s.unload_main();
  s.open("frm_whittle", at(10, 0));
  s.open("frm_sel_var", at(9360, 0));
}

void diluted_models(Steps& s) {
  s.unload_main();
  s.open("frm_dilution", at(10, 0));
  s.open("frm_reefs", at(10650, 0));
}

void dip_perimeters(Steps& s) {
  s.unload_main();
  s.store_code(3);
  s.background();
  s.open("frm_reefs", at(3960, 0));
  s.open("FRM_PROP", at(10, 0));
  s.open("diptol", at(7450, 0));
}

void add_dip_vt_cw(Steps& s) {
  s.unload_main();
  s.store_code(4);
  s.background();
  s.open("FRM_PROP", at(10, 0));
  s.open("frm_reefs", at(3950, 0));
}

void dip_domain_perimeters(Steps& s) {
  s.unload_main();
  s.store_code(8);
  s.background();
  s.open("frm_reefs", at(3950, 0));
  s.open("FRM_PROP", at(10, 0));
}

void geological_block_models(Steps& s) {
  s.unload_main();
  s.store_code(5);
  s.background();
  s.open("FRM_PROP", at(10, 0));
  s.open("frm_reefs", at(4100, 0));
  s.open("frm_geo_num");
  s.change("frm_geo_num", [](forms::Form& numbers) { numbers.move(13500, 0); });
  if (g_site_profile == 1) s.open("sel_proj_area", at(4100, 8010));
  s.open("frm_propgeo", at(8000, 0));
}

// The porosity codes of site profile 1, or the specific gravities of profiles 2, 5 and 6; the other
// profiles have nothing to add.
std::optional<std::int16_t> pcode_sg_code() {
  switch (g_site_profile) {
    case 1:
      return 6;
    case 2:
    case 5:
      return 20;
    case 6:
      return 21;
    default:
      return std::nullopt;
  }
}

void add_pcode_sg_dissol(Steps& s) {
  const auto code = pcode_sg_code();
  if (!code) return not_offered(s, "Add Pcode/SG/Dissol", "1, 2, 5 and 6");
  s.unload_main();
  s.store_code(*code);
  s.background();
  s.open("FRM_PROP", at(10, 0));
  s.open("frm_reefs", at(3960, 0));
  if (g_site_profile == 1) {
    s.open("frm_por", at(7900, 0));
    s.open("frm_geo_num", {}, [](forms::Form& numbers) { numbers.move(15500, 0); });
  } else {
    s.open("frm_sg", at(g_site_profile == 6 ? 7470 : 8000, 0));
  }
}

void rotate_unrotate_data(Steps& s) {
  s.store_code(23);
  s.open("Frm_rotate", at(4200, 0));
  s.change("Frm_rotate", [](forms::Form& rotate) {
    enable(rotate, "Command1");
    enable(rotate, "Command2");
  });
  s.open("frm_reefs", at(300, 0));
  s.open("Frm_lm_ft", at(300, 7000));
}

void grade_block_models(Steps& s) {
  s.unload_main();
  s.store_code(2);
  s.background();
  s.open("frm_reefs", at(3950, 0));
  if (g_site_profile == 1) s.open("sel_proj_area", at(3950, 8000));
  s.open("FRM_PROP", at(10, 0));
}

void global_local_means(Steps& s) {
  s.store_code(22);
  s.unload_main();
  s.open("FRM_PROP", at(10, 0));
  s.open("Frm_LM", at(7800, 6460));
  s.open("frm_reefs", at(3960, 0));
  if (g_site_profile == 1) s.open("sel_proj_area", at(3960, 8010));
  s.open("frm_sel_var", at(7800, 0));
  s.open("Frm_lm_ft", at(12370, 0));
  s.open("FRM_GM_LM", at(12370, 3650));
}

void view_search_ellipse(Steps& s) {
  s.unload_main();
  s.store_code(9);
  s.background();
  s.open("FRM_PROP", at(10, 0));
  s.open("frm_reefs", at(3960, 0));
  s.open("frm_sel_var", at(7800, 0));
}

void variography(Steps& s) {
  s.unload_main();
  s.open("frm_vgramr", at(12700, 0));
  s.open("frm_reefs", at(8920, 0));
  s.open("frm_sel_var", at(10, 4420));
  s.open("Frm_lm_ft", at(4920, 4420), without_apply);
  s.open("frm_variogram", at(10, 0));
  if (g_domain_type == 3) s.open("Frm_dom_op3", at(13600, 0));
}

void grade_estimation(Steps& s) {
  s.unload_main();
  s.open("frm_krig", at(10, 0));
  s.open("frm_reefs", at(9620, 0));
  s.open("sel_proj_area", at(10, 7810));
  s.open("frm_sel_var", at(9620, 7000));
  s.open("FRM_PROP", at(14520, 0), without_exit_and_apply);
}

void post_processing(Steps& s) {
  s.unload_main();
  s.background();
  s.open("frm_post", at(10, 0));
  s.open("frm_reefs", at(12300, 0));
  s.open("frm_cutoff", at(16200, 5470));
  s.open("frm_sel_var", at(16200, 0));
  s.change("frm_sel_var", [](forms::Form& variables) {
    control_of<forms::Label>(variables, "Label3").set_caption("Select only one parameter!");
  });
  s.open("Frm_lm_ft", at(12300, 6990), without_apply);
}

void combined_proportional_model(Steps& s) {
  s.store_code(1);
  s.unload_main();
  s.open("frm_combine", at(10, 0));
}

void add_models_with_different_block_sizes(Steps& s) {
  s.unload_main();
  s.store_code(300);
  s.open("FRM_PROP", at(10, 0), [](forms::Form& prop) { disable(prop, "Command15"); });
  s.open("frm_combine", at(3960, 0));
}

void model_output(Steps& s) {
  s.run([] {
    auto& main = forms::instance<frmMain>();
    main.popup_menu(main.menu_item("mnumo"));
  });
}

using Action = void (*)(Steps&);

const std::map<std::string, Action>& actions() {
  static const std::map<std::string, Action> table = {
      {"command8", data_compilation},
      {"command9", select_data},
      {"command11", composite_borehole_data},
      {"command12", basic_declustered_stats},
      {"command13", start_models},
      {"command31", grade_control},
      {"command27", reconciliation},
      {"command18", add_geo_and_grade_models},
      {"command25", final_models},
      {"command23", diluted_models},
      {"command3", dip_perimeters},
      {"command14", add_dip_vt_cw},
      {"command4", dip_domain_perimeters},
      {"command15", geological_block_models},
      {"command17", add_pcode_sg_dissol},
      {"command5", rotate_unrotate_data},
      {"command16", grade_block_models},
      {"command10", global_local_means},
      {"command19", view_search_ellipse},
      {"command20", variography},
      {"command21", grade_estimation},
      {"command22", post_processing},
      {"command7", combined_proportional_model},
      {"command29", add_models_with_different_block_sizes},
      {"command6", model_output},
  };
  return table;
}

Action find_action(std::string_view name) {
  auto it = actions().find(base::to_lower(name));
  return it == actions().end() ? nullptr : it->second;
}

}  // namespace

std::vector<std::string> workflow_button_forms(std::string_view name) {
  Action action = find_action(name);
  return action ? planned_targets(action) : std::vector<std::string>{};
}

bool run_workflow_button(std::string_view name) {
  Action action = find_action(name);
  if (!action) return false;
  take_step(action);
  return true;
}

}  // namespace shell
