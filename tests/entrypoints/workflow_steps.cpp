#include "entrypoints/workflow_steps.h"

#include <gtest/gtest.h>

#include <memory>

#include "blockmodels/diptol.h"
#include "blockmodels/frm_cgg.h"
#include "blockmodels/frm_geo_num.h"
#include "blockmodels/frm_por.h"
#include "blockmodels/frm_prop.h"
#include "combination/frm_combine.h"
#include "combination/frm_dilution.h"
#include "combination/frm_whittle.h"
#include "dataprep/Frm_rotate.h"
#include "dataprep/frm_comp.h"
#include "dataprep/frm_select.h"
#include "estimation/Frm_LM.h"
#include "estimation/frm_elpar.h"
#include "estimation/frm_krig.h"
#include "import/frm_import.h"
#include "platform/datamine.h"
#include "postprocessing/frm_post.h"
#include "reconciliation/qy_recon.h"
#include "reporting/frm_blk_est.h"
#include "shared/frm_zbl_data.h"
#include "shell/frm_ok.h"
#include "shell/frm_projcode.h"
#include "statistics/frm_db.h"
#include "support/demo_files.h"
#include "support/demo_kriging_closing.h"
#include "variography/frm_vgramr.h"

namespace entry_points::steps {

namespace {
constexpr const char* kSubcellQuestion =
    "If the number of Z cells are more than 1 then subcells will be created and not a seam model normally "
    "used "
    "for a start model\nIs this correct?";
}  // namespace

// "Data Compilation" of site profile 1: DD and RC holes, the project perimeter resbdyst.asc, the reef
// wireframes and the topography.
void data_compilation(Walk& w) {
  w.button("Command8");
  auto& form = forms::instance<Frm_import>();
  for (auto* box : {&form.Check1, &form.Check5, &form.Check8, &form.Check12, &form.Check14})
    box->set_value(forms::vbChecked);
  w.person.answer_open_file("C:\\oxvdemo\\resbdyst.asc");
  w.person.expect_message("Import complete");
  w.click(form.Command1);
  w.click(form.Command2);
}

// "Select Data": the samples of bha, bhadd and bharc cut to the project perimeter.
void select_data(Walk& w) {
  w.person.on_modal<frm_select>([&w](frm_select& form) {
    for (auto* box : {&form.Check5, &form.Check1[1], &form.Check1[2], &form.Check1[3]})
      box->set_value(forms::vbChecked);
    w.person.expect_message(testing_support::kDemoPerimeterSelection);
    w.click(form.Command5);
  });
  w.button("Command9");
}

// "Composite Borehole Data": full-reef DD, RC and combined composites and the combined 1 m intervals.
void composite(Walk& w) {
  w.button("Command11");
  auto& form = forms::instance<frm_comp>();
  for (auto* box : {&form.Check2, &form.Check5, &form.Check6, &form.Check9, &form.Check3, &form.Check10})
    box->set_value(forms::vbChecked);
  w.person.expect_message("Complete");
  w.click(form.Command2);
  w.click(form.Command1);
}

// "Basic/Declustered Stats" of A1's AU: the analysis `option` of the panel, over the composite type
// `type` (ch box), by domain or over the project perimeter; `answers` scripts the report's name.
std::function<void(Walk&)> statistics(forms::OptionButton frm_db::*analysis, int type, bool domains,
                                      std::function<void(Walk&)> answers) {
  return [=](Walk& w) {
    w.button("Command12");
    auto& form = forms::instance<frm_db>();
    form.ch[type].set_value(forms::vbChecked);
    (domains ? form.Option2 : form.Option1).set_value(true);
    (form.*analysis).set_value(true);
    w.reefs({"A1"});
    w.variables({"AU"});
    answers(w);
    w.click(form.Command7);
    w.click(form.Command2);
  };
}

std::function<void(Walk&)> report_named(const char* text, const char* ending) {
  return [text, ending](Walk& w) {
    w.person.answer_input(text);
    w.person.expect_message(ending);
  };
}

void declustered_statistics(Walk& w) {
  statistics(&frm_db::Option5, 8, false, [](Walk& walk) { walk.person.expect_message("Complete"); })(w);
}

// "Start Models" of the three reefs on the demo's start prototype (prop_orig_defaults.txt).
void start_models(Walk& w) {
  w.button("Command13");
  auto& prop = forms::instance<FRM_PROP>();
  prop.Check3.set_value(forms::vbChecked);
  w.reefs({"A1", "B", "C"});
  // The demo's start cells are 2 m high through the reefs' levels (100 of them), as the main road
  // builds them: the person says yes to sub-cells.
  w.person.expect_message(kSubcellQuestion, dialogs::vbYes);
  w.person.expect_message("Complete");
  w.click(prop.Command15);
}

// An Apply of the block-model origins form for the reefs given, answering `boxes` message boxes with
// OK, the last of them `ending`.
void origins_apply(Walk& w, std::initializer_list<const char*> reefs, int boxes, const char* ending) {
  w.reefs(reefs);
  for (int k = 1; k < boxes; ++k) w.person.answer(dialogs::vbOK);
  if (boxes > 0) w.person.expect_message(ending);
  w.click(forms::instance<FRM_PROP>().Command15);
}

void dip_perimeters(Walk& w) {
  w.button("Command3");
  auto& tolerance = forms::instance<diptol>();
  tolerance.Text1.set_text("2");
  tolerance.Text2.set_text("80");
  w.person.expect_message("first create perimeters to include points and then close this box");
  origins_apply(w, {"A1"}, 1, "Complete");
}

void dip_domain_perimeters(Walk& w) {
  w.button("Command4");
  // One dip domain over the project area and beyond it (the rotation below turns it with the data).
  w.design_window({"window colour 1", "window point 850 1830 1150", "window point 1670 1830 1150",
                   "window point 1670 2630 1150", "window point 850 2630 1150", "window close",
                   "window finish", "window done"});
  origins_apply(w, {"A1"}, 1, "First create Dip Domain perimeters and then close this box");
}

namespace {

// "Rotated" on the origins form: the step works on the rotated copies (rt_) in the rotated prototypes.
void rotated(bool in_rotated_space) {
  if (in_rotated_space) forms::instance<FRM_PROP>().Option6.set_value(true);
}

}  // namespace

std::function<void(Walk&)> geological_models(bool in_rotated_space) {
  return [in_rotated_space](Walk& w) {
    w.button("Command15");
    rotated(in_rotated_space);
    forms::instance<frm_geo_num>().Check1[1].set_value(forms::vbChecked);
    // The walk gives the unrotated start models their dip, VT and CW ("Add Dip/VT/CW"), not the rotated
    // one: the regularisation gives rt_A1stm CW, VT and DIP of 1 first.
    origins_apply(w, {"A1"}, 1,
                  in_rotated_space
                      ? "complete\n\nWritten: rt_A1_pgeom.\nRewritten: rt_A1stm (given CW, VT and "
                        "DIP of 1 for want of CW)."
                      : "complete\n\nWritten: A1_pgeom.");
  };
}

void porosity_codes(Walk& w) {
  w.button("Command17");
  w.click(forms::instance<frm_por>().Command1);  // "Ruvessa"
  forms::instance<frm_geo_num>().Check1[1].set_value(forms::vbChecked);
  origins_apply(w, {"A1"}, 1, "complete");
}

std::function<void(Walk&)> global_local_means(bool in_rotated_space) {
  return [in_rotated_space](Walk& w) {
    w.button("Command10");
    rotated(in_rotated_space);
    forms::instance<Frm_LM>().Text10.set_text("2");
    w.variables({"AU"});
    w.person.answer_input(std::nullopt);  // domain 1: the global mean offered is kept
    w.person.answer_input(std::nullopt);  // domain 2
    w.reefs({"A1"});
    w.person.answer(dialogs::vbOK);
    w.click(forms::instance<FRM_PROP>().Command15);
    // Finished: "Complete", then the cells whose block held fewer than 2 samples, if any.
    EXPECT_EQ(w.person.shown().back().text.rfind("Complete", 0), 0u) << w.person.shown().back().text;
  };
}

namespace {

// "Update Variograms" of A1 and AU, each pair answered "Y", ending with the box `ending`.
void update_variograms(Walk& w, bool in_rotated_space, const std::string& ending) {
  w.button("Command20");
  w.reefs({"A1"});
  w.variables({"AU"});
  auto& form = forms::instance<frm_vgramr>();
  form.Option5.set_value(true);                        // "Update Variograms"
  if (in_rotated_space) form.Option8.set_value(true);  // "Rotated"
  w.person.answer_input("Y");
  w.person.answer_input("Y");
  w.person.expect_message(ending);
  w.click(form.Command1);
}

}  // namespace

void variography(Walk& w) {
  // The model is copied before its update and re-imported with its records rescaled.
  update_variograms(
      w, false,
      "Complete\n\nRewritten: vparA1_AU_ALL1 (rescaled to the new experimental variograms).\nThe "
      "earlier vparA1_AU_ALL1 is kept as _vparA1_AU_ALL1_old.");
}

void rotated_variography(Walk& w) {
  // The rotated model's first update starts from the unrotated model, which stays as it was: the copy
  // kept before the update is of the run's own file, and is not told.
  update_variograms(
      w, true,
      "Complete\n\nRewritten: rt_vparA1_AU_ALL1 (rescaled to the new experimental variograms).\n"
      "rt_vparA1_AU_ALL1 (rotated space) was started from the unrotated model vparA1_AU_ALL1, which "
      "is left as it was.");
}

std::function<void(Walk&)> grade_estimation(bool in_rotated_space) {
  return [in_rotated_space](Walk& w) {
    grade_estimation(in_rotated_space, [](Walk& w) { w.person.answer(dialogs::vbOK); })(w);
    // "Complete", with the cells no sample reached told: the demo's prototypes are the road's blocks.
    const std::vector<std::string> shown = w.person.message_texts();
    if (shown.empty()) return;  // the walk's check names the model that is missing
    EXPECT_EQ(shown.back(), in_rotated_space ? testing_support::kDemoKrigingClosingRotated
                                             : testing_support::kDemoKrigingClosing);
  };
}

Step grade_estimation(bool in_rotated_space, const Step& ending) {
  return [in_rotated_space, ending](Walk& w) {
    w.button("Command21");
    rotated(in_rotated_space);
    auto& krig = forms::instance<frm_krig>();
    krig.Text1.set_text("1");
    krig.Text2.set_text("1");
    krig.Text3.set_text("2");
    w.reefs({"A1"});
    w.variables({"AU"});
    ending(w);
    w.click(krig.Command2);
  };
}

void search_ellipse(Walk& w) {
  w.button("Command19");
  w.variables({"AU"});
  w.person.on_modal<frm_elpar>([&w](frm_elpar& dialog) { w.click(dialog.Command1); });
  for (int dom = 1; dom <= 2; ++dom) {
    w.person.answer_input("Y");
    w.person.answer(dialogs::vbOK);  // the look at the ellipse
  }
  origins_apply(w, {"A1"}, 0, "");
}

void post_processing(Walk& w) {
  w.button("Command22");
  w.reefs({"A1"});
  w.variables({"AU"});
  auto& post = forms::instance<frm_post>();
  post.Check3.set_value(forms::vbChecked);
  w.person.expect_message("Complete");
  w.click(post.Command6);  // the information effect, prompts off
  post.Check3.set_value(forms::vbUnchecked);
  post.Option4.set_value(true);
  w.person.expect_message("Complete");
  w.click(post.Command1);
  w.person.expect_message("Complete");
  w.click(post.Command2);
  w.person.expect_message("Complete");  // the parcels with the import of the proportion model
  w.click(post.Command3);
  w.click(post.Command4);
}

std::function<void(Walk&)> geo_and_grade_models(bool in_rotated_space) {
  return geo_and_grade_models(in_rotated_space, [](Walk& w) { w.person.expect_message("Complete"); });
}

Step geo_and_grade_models(bool in_rotated_space, const Step& ending) {
  return [in_rotated_space, ending](Walk& w) {
    w.person.on_modal<frm_cgg>([&w](frm_cgg& form) {
      form.Option2.set_value(true);  // "Krig Models"
      w.click(form.Command1);
    });
    w.person.on_modal<frm_projcode>([](frm_projcode& codes) { codes.hide(); });
    w.button("Command18");
    rotated(in_rotated_space);
    forms::instance<frm_geo_num>().Check1[1].set_value(forms::vbChecked);
    w.variables({"AU"});
    w.reefs({"A1"});
    ending(w);
    w.click(forms::instance<FRM_PROP>().Command15);
  };
}

void final_model_check(Walk& w, const char* model, const Step& ending) {
  w.button("Command25");
  auto& form = forms::instance<frm_whittle>();
  w.person.answer_open_file(model);
  w.click(form.Command1);
  form.Text1.set_text("A1_checked");
  w.variables({"AU"});
  ending(w);
  w.click(form.Command2);
  w.click(form.Command4);
}

void final_models(Walk& w) {
  final_model_check(w, "C:\\oxvdemo\\A1_finmod_p.dm", [](Walk& w) {
    w.person.expect_message(
        "Complete\n\nT1 A1_finmod_p: 1,933 blocks; 0 with incorrect Tp's, 0 with incorrect Gp's, 0 with Tp's "
        "but no "
        "grade");
  });
}

void diluted_models(Walk& w) {
  diluted_models_of(w, {"A1"}, [](Walk& w) { w.person.expect_message("Complete\n\nWritten: A1_dil_walk."); });
}

void diluted_models_of(Walk& w, std::initializer_list<const char*> reefs, const Step& ending) {
  w.button("Command23");
  w.reefs(reefs);
  auto& form = forms::instance<frm_dilution>();
  form.Option2.set_value(true);  // percentages to all blocks
  w.person.answer_input("walk");
  ending(w);
  w.click(form.Command2);
}

void combined_proportional_model(Walk& w) {
  w.button("Command7");
  auto& form = forms::instance<frm_combine>();
  for (const char* model : {"C:\\oxvdemo\\A1_finmod_p.dm", "C:\\oxvdemo\\B_finmod.dm"}) {
    w.person.answer_open_file(model);
    w.click(form.Command1);
  }
  form.Text1.set_text("reefs_ab");
  w.person.expect_message("Complete: reefs_ab written, combining A1_finmod_p and B_finmod.");
  w.click(form.Command2);
}

void different_block_sizes(Walk& w) {
  w.button("Command29");
  auto& form = forms::instance<frm_combine>();
  for (const char* model : {"C:\\oxvdemo\\A1_finmod_p.dm", "C:\\oxvdemo\\A1_pgeom.dm"}) {
    w.person.answer_open_file(model);
    w.click(form.Command1);
  }
  form.Text1.set_text("a1_gc");
  w.person.answer_input("gc_per");
  w.person.expect_message("complete");
  w.click(form.Command2);
}

// "Model Output" pops its menu up; the item chosen exports the demo's proportion model gtA1 (a reef
// model with its waste: resource class, codes, densities and the seven grade classes) under `file`.
std::function<void(Walk&)> model_output(const char* item, const char* file) {
  return [item, file](Walk& w) {
    w.person.choose_from_popup(item);
    w.person.answer_open_file("C:\\oxvdemo\\gtA1.dm");
    w.person.answer_input(file);
    w.person.answer(dialogs::vbOK);
    w.button("Command6");
  };
}

// The grade-tonnage table of the models on the resource form's file picker, which the person opens
// first (Resource Reporting > "Calculate Resource (Krig Model)", the main window staying open), over
// the project perimeter.
void above_cutoff_tonnes(Walk& w) {
  w.menu("mnucrgm");
  forms::instance<frm_zbl_data>().List1.add_item("C:\\oxvdemo\\gtA1.dm");
  w.person.choose_from_popup("mnuwat");
  w.person.answer_open_file("C:\\oxvdemo\\project_per.dm");
  // One of gtA1's cells carries SG 0: it is weighed at the project's default SG, and told so.
  w.person.expect_message("Complete\n\ngtA1: 1 cell without SG is weighed at the default SG 2.7");
  w.button("Command6");
}

// The demo's combined grade-control model between the levels the project keeps (level.txt).
void minesight_export(Walk& w) {
  // The combined model of a grade-control run, which "Combine Reef Models" of the grade-control options
  // makes: the demo's, loaded as such a run leaves it.
  platform::create_datamine(platform::kDatamineApplication)
      ->ParseCommand("inpddf  &OUT=gc_combined_dil @PRINT=0 'gc_combined_dil.asc'");
  w.person.choose_from_popup("mnugotms");
  // The export says what it wrote: the demo model's 25 cells lie inside the level band of level.txt,
  // estimated in true space (the model carries no FLAGRT of a back-transfer from rotated space); none
  // carries the kriging's floor of 0.01, so no cell is counted at it.
  w.person.expect_message(
      "Complete: gc_model.csv holds 25 cells of gc_combined_dil, the estimate made in true space, between "
      "the levels 950 and 1250.");
  w.button("Command6");
}

// "Rotate/Unrotate Data" with the demo's settings (set_rotate.txt) and every group but the block
// models, for the three reefs; or back.
std::function<void(Walk&)> rotation(bool back) {
  return [back](Walk& w) {
    w.button("Command5");
    auto& form = forms::instance<Frm_rotate>();
    w.reefs({"A1", "B", "C"});
    if (back) form.Option2.set_value(true);
    w.person.expect_message("Complete");
    w.click(form.Command2);
    w.click(form.Command1);
  };
}

// The rotated start models and grade models: "Rotated" on the origins form.
void rotated_start_models(Walk& w) {
  w.button("Command13");
  forms::instance<FRM_PROP>().Option6.set_value(true);
  forms::instance<FRM_PROP>().Check3.set_value(forms::vbChecked);
  w.person.expect_message(kSubcellQuestion, dialogs::vbYes);
  w.person.expect_message("Complete");
  origins_apply(w, {"A1"}, 0, "");
}

void grade_models(Walk& w, bool in_rotated_space) {
  w.button("Command16");
  rotated(in_rotated_space);
  origins_apply(w, {"A1"}, 1, "Complete");
}

// "Rotate Back" of A1's final model made in rotated space, onto A1's geological model.
void rotate_back_block_model(Walk& w) {
  w.button("Command5");
  auto& form = forms::instance<Frm_rotate>();
  w.reefs({"A1"});
  form.Option2.set_value(true);
  for (forms::CheckBox* box :
       {&form.Check1, &form.Check2, &form.Check3, &form.Check4, &form.Check8, &form.Check5, &form.Check6})
    box->set_value(forms::vbUnchecked);
  form.Check7.set_value(forms::vbChecked);  // opens the picker
  auto& picker = forms::instance<frm_zbl_data>();
  picker.List1.add_item("C:\\oxvdemo\\rt_A1_finmod_p.dm");
  picker.List2.add_item("A1");
  w.person.expect_message("Complete");
  w.click(form.Command2);
  w.click(form.Command1);
}

// Site profile 1 has no grade-control chain: the button says so and the main window stays.
void grade_control(Walk& w) {
  w.person.expect_message(
      "\"Grade Control\" has nothing to do for site profile 1: it serves site profiles 2, 5 and 6.");
  w.button("Command31");
}

void reconciliation(Walk& w) {
  w.person.on_modal<qy_recon>([&w](qy_recon& form) {
    form.Check1.set_value(forms::vbUnchecked);
    w.click(form.Command1);
  });
  w.button("Command27");
}

void resource_gps_and_tps(Walk& w) {
  w.menu("mnucrgt");
  auto& form = forms::instance<frm_blk_est>();
  form.Text1.set_text("2.7");
  forms::instance<frm_zbl_data>().List1.add_item("C:\\oxvdemo\\A1_finmod_p.dm");
  w.person.answer_open_file("C:\\oxvdemo\\project_per.dm");
  w.person.expect_message("Complete");
  w.click(form.Command1);
}

void resource_krig_model(Walk& w) {
  w.menu("mnucrgm");
  auto& form = forms::instance<frm_blk_est>();
  form.Text1.set_text("2.7");
  form.Check1.set_value(forms::vbChecked);
  forms::instance<frm_zbl_data>().List1.add_item("C:\\oxvdemo\\A1_finmod_p.dm");
  w.variables({"AU"});
  w.person.answer_open_file("C:\\oxvdemo\\project_per.dm");
  w.person.expect_message("Complete");
  w.click(form.Command1);
}

void resources_for_mining_blocks(Walk& w) {
  w.menu("mnucrmb");
  w.variables({"AUOK"});
  w.person.answer_open_file("C:\\oxvdemo\\mblk_per.dm");
  // The demo's proportional model with the kriged estimates AUOK, AUSK and AUI the table reads.
  w.person.answer_open_file("C:\\oxvdemo\\A1_mbmod.dm");
  // mblk_per holds the demo's two mining blocks.
  w.person.expect_message(
      "Complete: the tables of 2 mining blocks of mblk_per (A1_mbmod graded by AUOK) are appended to "
      "log_res_mblk.csv, their rows at cut-off 0 to log_res_zero.csv.");
  w.click(forms::instance<frm_ok>().Command1);
}

Step report(const char* item, const char* viewer, const char* file) {
  return [=](Walk& w) {
    auto shown = std::make_shared<bool>(false);
    w.person.on_modal(viewer, [shown](forms::Form& form) {
      *shown = true;
      form.unload();
    });
    if (file) w.person.answer_open_file(std::string("C:\\oxvdemo\\") + file);
    w.menu(item);
    EXPECT_TRUE(*shown) << item << " showed no " << viewer;
  };
}

Step text_view(const char* item) {
  return [=](Walk& w) {
    w.menu(item);
    forms::Form* view = forms::find_form("frm_view_txt");
    EXPECT_TRUE(view && view->visible()) << item << " showed no text view";
  };
}

Step report_message(const char* item, const char* text) {
  return [=](Walk& w) {
    w.person.expect_message(text);
    w.menu(item);
  };
}

}  // namespace entry_points::steps
