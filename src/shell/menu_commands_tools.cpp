// The "Tools", "Calculate", "Resource Reporting" and "Model Output" menus of the main window: each
// command opens the forms of a step in the background window with an operation code and places them,
// shows a step's own form modally, or calls a step's routine.
#include "shared/deflection_collars.h"
#include "shared/file_dialogs.h"
#include "shared/file_test.h"
#include "shared/frm_sel_var.h"
#include "shared/mining_block_grade_fields.h"
#include "shared/shared_state.h"
#include "shell/frm_main.h"
#include "shell/frm_ok.h"
#include "shell/menu_command_table.h"
#include "shell/reduce_points.h"
#include "shell/step_registry.h"

namespace shell::menu {

namespace {

frm_ok& confirmation() {
  return forms::instance<frm_ok>();
}

void create_stacked_domain_perimeters(Steps& s) {
  s.unload_main();
  s.run([] { m_swot_f030("Create Stacked Domain perimeters"); });
  s.open("frm_stackper");
}

void create_soft_domains(Steps& s) {
  s.unload_main();
  s.store_code(10);
  s.open("frm_reefs");
  s.open(confirmation());
  s.change(confirmation(), [](forms::Form& ok) { ok.move(5000, ok.top()); });
}

// "Update Domain Solids", "... perimeters" and "Update Dip Domain perimeters": one form, three codes.
StepAction update_domains(std::int16_t code, std::int16_t left) {
  return [code, left](Steps& s) {
    s.store_code(code);
    s.unload_main();
    s.background();
    s.open("frm_reefs", at(left, 0));
    s.open("frm_updatedom");
  };
}

void adjust_boreholes_to_reef_surface(Steps& s) {
  s.store_code(7);
  s.unload_main();
  s.background();
  s.open("frm_reefs", at(7000, 0));
  s.open(confirmation());
}

void scale_variograms_relative(Steps& s) {
  s.background();
  s.open("frm_reefs");
  s.open("frm_sel_var");
  s.open(confirmation());
  s.open("Frm_lm_ft");
  s.store_code(9);
}

void krig_neighbourhood_analysis(Steps& s) {
  s.unload_main();
  s.store_code(80);
  s.open("FRM_PROP", at(0, 0));
  s.open("frm_reefs", at(4000, 0));
  s.open("frm_sel_var", at(8000, 0));
  s.open("Frm_lm_ft", at(4000, 7000));
}

// The cleaning drops every field of the string file but six: it runs only on a file chosen now.
void clean_string_file(Steps& s) {
  bool chosen = true;
  s.run([&] { chosen = m_get_dm_filename_p051("String file"); });
  if (chosen) s.call("m_clean_string_file_p066");
}

void set_z_for_strings(Steps& s) {
  s.background();
  s.open("frm_reefs");
  s.store_code(4);
  s.open(confirmation());
}

void apply_top_cut_to_comp_files(Steps& s) {
  s.unload_main();
  s.store_code(8);
  s.open("frm_reefs", at(13400, 0));
  s.open("Frm_lm_ft");
  s.open(confirmation());
  s.open("frm_sel_var");
}

void profiles_on_plan(Steps& s) {
  if (g_site_profile > 2) s.open_modal("frm_profplan");
}

void rotate_or_unrotate_data(Steps& s) {
  s.unload_main();
  s.store_code(23);
  s.open("Frm_rotate", at(3520, 0), [](forms::Form& rotate) {
    enable(rotate, "Command1");
    enable(rotate, "Command2");
  });
  s.open("frm_reefs", at(10, 0));
  s.open("Frm_lm_ft", at(10, 7000));
}

void sd_wireframe(Steps& s) {
  s.unload_main();
  s.call("m_sdw_p093");
}

void centroid_model(Steps& s) {
  s.unload_main();
  s.store_code(10);
  s.open("FRM_PROP", at(10, 0));
  s.open("frm_reefs", at(3960, 0));
  s.open("sel_proj_area", at(7460, 0));
}

void flag_min_cw(Steps& s) {
  s.open("frm_reefs");
  s.open("frm_sel_var", at(14000, 0));
  s.open("FRM_FLAGMIN");
}

StepAction above_site_profile(std::int16_t profile, std::string routine_name) {
  return [profile, routine_name](Steps& s) {
    if (g_site_profile > profile) s.call(routine_name);
  };
}

// The file picker's place is set after it has loaded, so it wins over the form's own placement.
FormChange placed_at(std::optional<std::int16_t> left, std::optional<std::int16_t> top) {
  return [left, top](forms::Form& form) { form.move(left.value_or(form.left()), top.value_or(form.top())); };
}

// Each opening of a resource table starts a fresh choice of models. A table that keeps the step's
// windows when it ends leaves the file picker loaded with the models chosen then: opened again, it
// would offer them as chosen, and the next table would take them once more beside the new ones.
void put_away_earlier_picker(Steps& s) {
  s.run([] {
    if (forms::Form* picker = step_form("frm_zbl_data"); picker && picker->loaded()) picker->unload();
  });
}

void resource_gps_and_tps(Steps& s) {
  s.unload_main();
  s.store_code(1);
  s.open("frm_blk_est");
  put_away_earlier_picker(s);
  s.open("frm_zbl_data", {}, placed_at(5000, 0));
}

void resource_krig_model(Steps& s) {
  s.store_code(6);
  s.open("frm_blk_est");
  put_away_earlier_picker(s);
  s.open("frm_zbl_data", {}, placed_at(5000, std::nullopt));
  s.open("frm_sel_var", {}, placed_at(5000, 6000));
}

// The variable panel offers the model's grade fields the table weighs its classes by, not the assay
// fields of the table Grade, which a proportional model does not carry.
void resources_for_mining_blocks(Steps& s) {
  s.store_code(5);
  s.open("frm_cutoff", at(4000, 0));
  s.open("frm_sel_var", at(8300, 0), [](forms::Form& variables) {
    if (auto* panel = dynamic_cast<frm_sel_var*>(&variables)) panel->offer_fields(kMiningBlockGradeFields);
  });
  s.open(confirmation(), at(8400, 8000));
}

}  // namespace

void add_tools_and_output_commands(CommandTable& table) {
  table.insert({
      {"mnucrtp", modal_form("frm_reeftr")},
      {"mnusdp", step(create_stacked_domain_perimeters)},
      {"mnucsdp", step(create_soft_domains)},
      {"mnuuds", step(update_domains(3, 7000))},
      {"mnuudp", step(update_domains(1, 7000))},
      {"mnuuddp", step(update_domains(2, 6000))},
      {"mnuabrs", step(adjust_boreholes_to_reef_surface)},
      {"mnu_svr", step(scale_variograms_relative)},
      {"mkna", step(krig_neighbourhood_analysis)},
      {"mnutrecon", modal_form("frm_recon_tail")},
      {"mnucsf", step(clean_string_file)},
      {"mszfs", step(set_z_for_strings)},
      {"mnuczfb", modal_form("frm_corbench")},
      {"mnuatctc", step(apply_top_cut_to_comp_files)},
      {"mnpop", step(profiles_on_plan)},
      {"mnurp", in_project([](frmMain&) { reduce_points(); })},
      {"mnuRotate", step(rotate_or_unrotate_data)},
      {"mnusdwf", step(sd_wireframe)},
      {"mnusdafb", routine("m_sd_addfb_p091")},
      {"mnucm", step(centroid_model)},
      {"mnufmcw", step(flag_min_cw)},
      {"mnutde", modal_form("frm_taili_ext")},

      {"mnubt", modal_form("f_topbot")},
      {"mnusdw", step(above_site_profile(1, "m_sdwireframe_p094"))},
      {"mnusdtmp", step(above_site_profile(2, "m_sd_isopach_p092"))},
      {"mnugdc", in_project([](frmMain&) { m_get_def_col_p049(); })},
      {"mnupbm", no_action},
      {"mnuwr", no_action},
      {"mnucwf", no_action},
      {"mnucomrec", modal_form("frm_recon")},

      {"mnucrgt", step(resource_gps_and_tps)},
      {"mnucrgm", step(resource_krig_model)},
      {"mnucrmb", step(resources_for_mining_blocks)},

      {"mnuwoip", routine("m_whittle_proportion_p101")},
      {"mnuwoit", routine("m_whittle_interval_p100")},
      {"mnuwacp", routine("m_whittle_above_prop_p099")},
      {"mnuwat", routine("m_cal_res_gp_tp_p030")},
      {"mnugotms", routine("m_output_gc_model_p085")},
  });
}

}  // namespace shell::menu
