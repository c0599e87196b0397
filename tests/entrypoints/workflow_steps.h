#pragma once
// The steps of the workflow as the person takes them on the installed demo (site profile 1), each from
// its button or menu item to its Apply, with the answers the person gives, for the walks over the
// entry points. The reef is A1 and the estimation variable AU unless a step says otherwise.
#include <functional>
#include <initializer_list>

#include "entrypoints/entry_points.h"

class frm_db;
namespace forms {
class OptionButton;
}

namespace entry_points::steps {

using Step = std::function<void(Walk&)>;

// "Data Compilation": DD and RC holes, the project perimeter resbdyst.asc, reef wireframes, topography.
void data_compilation(Walk& w);
// "Select Data": bha, bhadd and bharc cut to the project perimeter.
void select_data(Walk& w);
// "Composite Borehole Data": full-reef DD, RC and combined composites and the combined 1 m intervals.
void composite(Walk& w);
// "Basic/Declustered Stats": the panel's analysis over the composite type `type` (a ch box), by domain
// or over the project perimeter; `answers` scripts what the analysis asks (its report's name).
Step statistics(forms::OptionButton frm_db::*analysis, int type, bool domains, Step answers);
// The report named `text`, then the closing box `ending`.
Step report_named(const char* text, const char* ending = "Complete");
void declustered_statistics(Walk& w);
// "Start Models" of the three reefs on the demo's start prototype (prop_orig_defaults.txt).
void start_models(Walk& w);
// The origins form's "Apply" for the reefs given, answering `boxes` message boxes with OK, the last of
// them `ending`.
void origins_apply(Walk& w, std::initializer_list<const char*> reefs, int boxes, const char* ending);
void dip_perimeters(Walk& w);
void dip_domain_perimeters(Walk& w);
// Steps that can work in rotated space: "Rotated" on the origins form.
Step geological_models(bool in_rotated_space);
void porosity_codes(Walk& w);
void grade_models(Walk& w, bool in_rotated_space);
Step global_local_means(bool in_rotated_space);
void variography(Walk& w);
// "Update Variograms" of A1 and AU in rotated space.
void rotated_variography(Walk& w);
Step grade_estimation(bool in_rotated_space);
// The same, ending as `ending` scripts it.
Step grade_estimation(bool in_rotated_space, const Step& ending);
void search_ellipse(Walk& w);
void post_processing(Walk& w);
Step geo_and_grade_models(bool in_rotated_space);
// The same of reef A1, its ending scripted by `ending`.
Step geo_and_grade_models(bool in_rotated_space, const Step& ending);
void final_models(Walk& w);
// "Final Models": the check of `model` into A1_checked, its ending scripted by `ending`.
void final_model_check(Walk& w, const char* model, const Step& ending);
void diluted_models(Walk& w);
// "Diluted Models" of the reefs given (the file name "walk"), its ending scripted by `ending`.
void diluted_models_of(Walk& w, std::initializer_list<const char*> reefs, const Step& ending);
void combined_proportional_model(Walk& w);
void different_block_sizes(Walk& w);
// "Model Output" and one of its Whittle exports of the demo's proportion model gtA1 into `file`.
Step model_output(const char* item, const char* file);
void above_cutoff_tonnes(Walk& w);
void minesight_export(Walk& w);
// "Rotate/Unrotate Data" with the demo's settings and every group but the block models, the three
// reefs; or back.
Step rotation(bool back);
void rotated_start_models(Walk& w);
void rotate_back_block_model(Walk& w);
void grade_control(Walk& w);
// "Reconciliation": the set-up saved with "Block Model vs Block Model" unticked, which runs nothing.
void reconciliation(Walk& w);

// "Resource Reporting": the grade-tonnage table and the resource table of A1's final model over the
// project perimeter, and the resources of the demo's two mining blocks of reef A1.
void resource_gps_and_tps(Walk& w);
void resource_krig_model(Walk& w);
void resources_for_mining_blocks(Walk& w);

// A report of the "Reports" or "Tables" menu: the menu item shows `viewer` modally (the person looks
// and closes it), after choosing `file` where the item asks for one.
Step report(const char* item, const char* viewer, const char* file = nullptr);
// A text view that stays open beside the main window.
Step text_view(const char* item);
// A report item that only says something for this site profile: the box `text`.
Step report_message(const char* item, const char* text);

}  // namespace entry_points::steps
