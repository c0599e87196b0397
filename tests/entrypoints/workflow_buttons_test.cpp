// The workflow buttons of the main window, in the order the workflow allows, on the installed demo,
// with the Model Output menu the chart's "Model Output" button pops up, and the same estimation again
// in rotated space.
#include <gtest/gtest.h>

#include "entrypoints/entry_point_tables.h"
#include "entrypoints/workflow_steps.h"
#include "statistics/frm_db.h"

namespace entry_points {

using namespace steps;


// Lays out one long session at the main window as a table: an entry pairs a title and the control
// or menu names with a step that drives the forms, and, where the step leaves output, with the
// names of those files. The steps share one project folder and the same form instances, so an
// entry often reads what an earlier one wrote. Data flows from import and selection through
// composites, block models and kriging to the final models, then to exports, resource tables and
// the log viewers. The estimation chain then runs a second time on the rt_ copies, and its result
// is rotated back.
std::vector<EntryPoint> workflow_walk() {
  // The position of an entry matters, because several steps open files by name that earlier
  // entries list as output. Final Models opens A1_finmod_p.dm, which Add Geo and Grade Models
  // leaves, and the rotate-back step picks rt_A1_finmod_p.dm from the rotated run of that same
  // step. Report names follow the same rule: report_named("walk") answers the prompt with "walk",
  // the entry expects stats_desc_walk.rtf, and the later Reports entry opens exactly that file.
  // Renaming an output therefore means changing the step, its file list and any later reader
  // together.
  return {
      {"Data Compilation",
       "Command8",
       data_compilation,
       {"bha.dm", "bhadd.dm", "bharc.dm", "project_per.dm", "reef_tr.dm", "reef_pt.dm", "dtopo_tr.dm",
        "dtopo_pt.dm", "log_import.txt"}},
      {"Select Data", "Command9", select_data, {"bha.dm", "bhadd.dm", "bharc.dm"}},
      {"Composite Borehole Data", "Command11", composite, {"compall1.dm", "compall.dm", "log_comp.txt"}},
      {"Basic/Declustered Stats: Descriptive Stats",
       "Command12",
       statistics(&frm_db::Option3, 8, false, report_named("walk")),
       {"stats_desc_walk.rtf"}},
      {"Basic/Declustered Stats: Histogram/Probability Plots",
       "Command12",
       statistics(&frm_db::Option4, 8, false, report_named("walk", "Complete.")),
       {"stats_hist_walk.rtf"}},
      {"Basic/Declustered Stats: Decluster Statistics",
       "Command12",
       declustered_statistics,
       {"stats_decluster.csv"}},
      {"Basic/Declustered Stats: Trend Surface Plots",
       "Command12",
       statistics(&frm_db::Option6, 8, true, report_named("walk")),
       {"stats_trend_walk.rtf"}},
      {"Basic/Declustered Stats: Correlation",
       "Command12",
       statistics(&frm_db::Option7, 3, true, [](Walk& w) { w.person.answer_input("stats_corr_walk.rtf"); }),
       {"stats_corr_walk.rtf"}},
      {"Start Models", "Command13", start_models, {"A1stm.dm", "Bstm.dm", "Cstm.dm"}},
      {"Dip Perimeters", "Command3", dip_perimeters, {"A1dippnt.dm"}},
      {"Add Dip/VT/CW",
       "Command14",
       [](Walk& w) {
         // The form has to be opened before origins_apply, which selects the reefs and clicks
         // Apply on the FRM_PROP instance. The argument 1 means a single message box: the loop
         // from k = 1 while k < 1 queues no plain OK, and the one box must read "Complete"; with 3
         // it would queue two OKs and then the ending. This step must stay ahead of Geological
         // Block Models, whose expected text for the unrotated run names just A1_pgeom as written.
         // The rotated start model gets no such step, so its run expects rt_A1stm to be reported
         // as rewritten with CW, VT and DIP of 1.
         w.button("Command14");
         origins_apply(w, {"A1"}, 1, "Complete");
       },
       {"A1stm.dm"}},
      {"Dip Domain Perimeters", "Command4", dip_domain_perimeters, {"A1dipdom_per.dm"}},
      {"Geological Block Models", "Command15", geological_models(false), {"A1_pgeom.dm"}},
      {"Add Pcode/SG/Dissol", "Command17", porosity_codes, {"A1_pgeom.dm"}},
      {"Grade Block Models", "Command16", [](Walk& w) { grade_models(w, false); }, {"A1_pgrm.dm"}},
      {"Global/Local Means", "Command10", global_local_means(false), {"A1_pgrm_ALL1.dm"}},
      {"View Search Ellipse", "Command19", search_ellipse, {"ellipse_tr.dm"}},
      {"Variography", "Command20", variography, {"vA1d11_AU_ALL1.dm", "vA1d21_AU_ALL1.dm"}},
      {"Grade Estimation", "Command21", grade_estimation(false), {"A1_krig_ALL1.dm"}},
      {"Post Processing",
       "Command22",
       post_processing,
       {"ie_A1d1_ALL1.txt", "ie_A1d2_ALL1.txt", "A1d1_smu_gtc_ALL1.csv", "A1_tpgp_ALL1.dm"}},
      {"Add Geo and Grade Models",
       "Command18",
       geo_and_grade_models(false),
       {"A1_finmod_p.dm", "A1_finmod_s.dm"}},
      {"Final Models", "Command25", final_models, {"A1_checked.dm"}},
      {"Diluted Models", "Command23", diluted_models, {"A1_dil_walk.dm"}},
      {"Combined Proportional Model", "Command7", combined_proportional_model, {"reefs_ab.dm"}},
      {"Add Models with Different Block Sizes", "Command29", different_block_sizes, {"a1_gc.dm"}},
      {"Model Output: Whittle Output (Interval - proportion)",
       "Command6 mnuwoip",
       model_output("mnuwoip", "walk_wp.csv"),
       {"walk_wp.csv"}},
      {"Model Output: Whittle Output (Interval - Tonnes)",
       "Command6 mnuwoit",
       model_output("mnuwoit", "walk_wt.csv"),
       {"walk_wt.csv"}},
      {"Model Output: Whittle Output (Above Cut-Off Prop)",
       "Command6 mnuwacp",
       model_output("mnuwacp", "walk_wa.csv"),
       {"walk_wa.csv"}},
      {"Model Output: Whittle Output (Above Cut-Off Tonnes)",
       "Command6 mnuwat",
       above_cutoff_tonnes,
       {"whittle_log.csv"}},
      {"Model Output: Grade Control Output to Minesight",
       "Command6 mnugotms",
       minesight_export,
       {"gc_model.csv"}},
      {"Resource Reporting > Calculate Resource (GP's and TP's)",
       "mnucrgt",
       resource_gps_and_tps,
       {"whittle_log.csv"}},
      {"Resource Reporting > Calculate Resource (Krig Model)",
       "mnucrgm",
       resource_krig_model,
       {"res_log.csv"}},
      {"Resource Reporting > Calculate Resources for mining blocks",
       "mnucrmb",
       resources_for_mining_blocks,
       {"log_res_mblk.csv"}},
      // The reports of the steps above.
      {"Reports > Borehole Import > View Import Log", "mnuimlog", report("mnuimlog", "frm_view_txt")},
      {"Reports > Borehole Import > View BH Errors", "mnubher",
       report_message("mnubher", "Use DD and RC options")},
      {"Reports > Borehole Import > View BH Errors (DD)", "mnuvbhdd", report("mnuvbhdd", "frm_view_csv")},
      {"Reports > Borehole Import > View BH Errors (RC)", "mnuvrce", report("mnuvrce", "frm_view_csv")},
      {"Reports > Borehole Import > View BH Summary", "mnuvbhsum",
       report_message("mnuvbhsum", "Use the DD and RC options")},
      {"Reports > Borehole Import > View BH Summary (DD)", "mnuvbhsdd", report("mnuvbhsdd", "frm_view_csv")},
      {"Reports > Borehole Import > View BH Summary (RC)", "mnuvbsrc", report("mnuvbsrc", "frm_view_csv")},
      // Blast holes and the grade-control log belong to the grade-control sites: for site profile 1 the
      // person is told there is nothing to show.
      {"Reports > Blast Holes > Project Perimeter Volume", "mnubhvol",
       report_message("mnubhvol", "projpervol.csv not found")},
      {"Reports > Composite Log", "mnucomplog", report("mnucomplog", "frm_view_txt")},
      {"Reports > Stats > Desriptive Stats", "mnudst",
       report("mnudst", "Frm_view_doc", "stats_desc_walk.rtf")},
      {"Reports > Stats > Histograms/Probability Plots", "mnuvhpp",
       report("mnuvhpp", "Frm_view_doc", "stats_hist_walk.rtf")},
      {"Reports > Stats > Decluster Stats", "mnu_vds", report("mnu_vds", "frm_view_csv")},
      {"Reports > Stats > Correlation Matrix", "mnuvcm",
       report("mnuvcm", "Frm_view_doc", "stats_corr_walk.rtf")},
      {"Reports > Stats > Trend Analysis", "mnuvta",
       report("mnuvta", "Frm_view_doc", "stats_trend_walk.rtf")},
      {"Reports > Variograms > View variogram log", "mnuvvl", report("mnuvvl", "frm_viewkrig")},
      {"Reports > Global Mean Log", "mnu_gml", text_view("mnu_gml")},
      {"Reports > Kriging Log File", "mnuvklf", report("mnuvklf", "frm_viewkrig")},
      {"Reports > Post processing > Information Effect", "mnuielogf", report("mnuielogf", "frm_view_txt")},
      {"Reports > Post processing > Log Conf Limit", "mnulclv", report("mnulclv", "frm_view_txt")},
      {"Reports > Post processing > Smu_gtc Log", "mnusmulog", report("mnusmulog", "frm_view_smu")},
      {"Reports > Post processing > Parcels", "mnuvp", text_view("mnuvp")},
      {"Reports > Combined Geo&Grade", "mnucgg", report("mnucgg", "frm_view_txt")},
      {"Reports > Resource above cut-off", "mnurac", report("mnurac", "frm_view_txt")},
      {"Reports > View final model log", "mnufml", report("mnufml", "frm_view_txt")},
      {"Reports > View Grade Control Log", "mnuvgcl", report_message("mnuvgcl", "Log_GC.TXT not found")},
      {"Reports > View Resource Tables", "mnuvd", report("mnuvd", "frm_view_csv")},
      {"Reports > View Krig Model Resource Tables", "mnuvkrt", report("mnuvkrt", "frm_view_csv")},
      // The same estimation in rotated space, from the rotation of the data to the final model
      // brought back, on the demo's perimeters as they are.
      {"Rotate/Unrotate Data: Rotate",
       "Command5",
       rotation(false),
       {"rt_project_per.dm", "rt_reef_pt.dm", "rt_reef_tr.dm", "rt_compall1.dm", "rt_A1dom_per.dm",
        "rt_A1dipdom_per.dm", "rt_A1_gcpg_per.dm", "rt_dtopo_pt.dm", "rt_dtopo_tr.dm"}},
      {"Start Models (rotated)", "Command13", rotated_start_models, {"rt_A1stm.dm"}},
      {"Geological Block Models (rotated)", "Command15", geological_models(true), {"rt_A1_pgeom.dm"}},
      {"Grade Block Models (rotated)",
       "Command16",
       [](Walk& w) { grade_models(w, true); },
       {"rt_A1_pgrm.dm"}},
      {"Global/Local Means (rotated)", "Command10", global_local_means(true), {"rt_A1_pgrm_ALL1.dm"}},
      {"Grade Estimation (rotated)", "Command21", grade_estimation(true), {"rt_A1_krig_ALL1.dm"}},
      {"Add Geo and Grade Models (rotated)", "Command18", geo_and_grade_models(true), {"rt_A1_finmod_p.dm"}},
      {"Rotate/Unrotate Data: Rotate Back with a block model",
       "Command5",
       rotate_back_block_model,
       {"A1_urt.dm"}},
      {"Grade Control", "Command31", grade_control, {}},
      {"Reconciliation", "Command27", reconciliation, {"recon_def.txt"}},
  };
}

namespace {

// The whole workflow is a single test because googletest constructs a new fixture object for each
// TEST_F; split up, the later parts would start with a different Walk and could no longer count on
// the steps before them having run in the same test. Inside a step, replies are scripted on
// w.person before the click or menu call that raises the dialog, since the dialog is answered
// while that call is still running. The checks made within the steps are EXPECT macros, which
// record a failure and let the code go on, so one early fault can show up again in entries that
// depend on its output.
TEST_F(Walk, TheWorkflowButtonsInTheOrderOfTheWorkflow) {
  // The table is complete before take receives it. Calls in it such as geological_models(true) or
  // report("mnucomplog", "frm_view_txt") merely capture their arguments and return a function;
  // forms are looked up and buttons pressed when that function is called with the Walk. The
  // captured const char* values are bare pointers, which string literals satisfy because they last
  // for the whole program; a pointer into a temporary std::string would dangle by the time the
  // step ran. Arguments are fixed at this point too, so a step cannot take a value from an earlier
  // step's result through them and has to read it from the forms or files when it runs.
  take(workflow_walk());
}

}  // namespace
}  // namespace entry_points
