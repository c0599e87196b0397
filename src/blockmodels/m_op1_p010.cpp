#include "blockmodels/m_op1_p010.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "base/channels.h"
#include "base/clock.h"
#include "base/drives.h"
#include "base/text_rules.h"
#include "blockmodels/chain_form_values.h"
#include "blockmodels/frm_prop.h"
#include "blockmodels/frm_stm_opt.h"
#include "blockmodels/prototype_block.h"
#include "blockmodels/start_model_block_model_method.h"
#include "blockmodels/start_model_run.h"
#include "blockmodels/start_model_wireframe_fill.h"
#include "platform/dialogs.h"
#include "platform/forms/box_check.h"
#include "shared/code_tables.h"
#include "shared/datamine_steps.h"
#include "shared/existence_tests.h"
#include "shared/file_test.h"
#include "shared/frm_message.h"
#include "shared/frm_reefs.h"
#include "shared/procedure_failure.h"
#include "shared/prototype_command.h"
#include "shared/shared_state.h"
#include "shared/step_not_available.h"
#include "shared/step_outcome.h"
#include "shared/step_outputs.h"
#include "shared/step_results.h"
#include "shared/step_windows.h"
#include "shell/step_registry.h"

namespace {

const bool registered = (shell::register_step_routine("m_op1_p010", m_op1_p010), true);

constexpr int kLog = 5;
constexpr int kVolumeChannel = 2;
constexpr const char* kLogFile = "stmod_log.txt";
constexpr const char* kPrototypeContext = "Error creating protom file spros.dm. Check block model origin etc";

bool exists(const std::string& datamine_file) {
  return m_check_if_file_exist_f003(datamine_file + ".dm") != 0;
}

void refuse(const std::string& message) {
  dialogs::msg_box(message, dialogs::vbCritical);
}

// A fill this run needs that is not in the build: said before any command is sent.
bool fills_available(bool three_d, const std::string& method_mark) {
  const auto& fills = start_model_fills();
  if (!three_d && !fills.perimeter_fill) return false;
  if (three_d && method_mark == "Y" && (!fills.block_model_method_project || !fills.block_model_method_reef))
    return false;
  return true;
}

// The numbers the run sends as typed or trimmed: the nine boxes of its prototype block, checked by the
// boxes' own rules before anything is written (a chain runs the step without the form's button), so
// that a typing slip leaves no prototype and no log entry behind.
bool numbers_given(int block_offset, bool options_read) {
  if (!block_boxes_hold(block_offset, "The start model did not run.")) return false;
  if (!options_read) return true;
  // The options form has no button of its own: its boxes are checked here.
  return forms::boxes_hold(forms::instance<frm_stm_opt>(), "The start model did not run.");
}

// The inputs of the run, tested under the prefix of the rotation (the short-term prefix comes later).
bool inputs_present(const std::string& pfx, bool three_d) {
  const char cr = '\r';
  // A missing input is told in the step's own words, then with the step that makes it.
  const auto refuse_missing = [cr](const std::string& message, const std::string& file) {
    refuse(message + cr + made_by_sentence(file, file));
  };
  if (!exists(pfx + "project_per")) {
    refuse_missing("File " + pfx + "project_per.dm does not exists" + cr +
                       "Make sure the resource boundary file " + pfx +
                       "project_per file exists in the project directory",
                   pfx + "project_per.dm");
    return false;
  }
  if (!three_d) return true;
  if (g_domain_type == 3 && !exists(pfx + "REEF_per")) {
    refuse_missing("File " + pfx + "REEF_per does not exists" + cr +
                       "Make sure the REEF_per file exist in the project directory",
                   pfx + "REEF_per.dm");
    return false;
  }
  if (g_domain_type != 2) return true;
  const std::string wireframes =
      "Make sure the reef wireframe files reef_tr and reef_pt exist in the project directory";
  const std::string topography =
      "Make sure the original topo files dtopo_tr and dtopo_pt exist in the project directory";
  if (!exists(pfx + "reef_tr")) {
    refuse_missing("File " + pfx + "reef_tr.dm does not exists" + cr + wireframes, pfx + "reef_tr.dm");
    return false;
  }
  if (!m_check_if_dmfieldexist_f001(pfx + "reef_tr", "WFVALUE")) {
    refuse("The Filed WFVALUE does not exists. Use the create reef_tr/pt file option under TOOLS option");
    return false;
  }
  if (!exists(pfx + "reef_pt")) {
    refuse_missing("File " + pfx + "reef_pt.dm does not exists" + cr + wireframes, pfx + "reef_pt.dm");
    return false;
  }
  if (!exists(pfx + "dtopo_tr")) {
    refuse_missing("File " + pfx + "dtopo_tr.dm does not exists" + cr + topography, pfx + "dtopo_tr.dm");
    return false;
  }
  if (!exists(pfx + "dtopo_pt")) {
    refuse_missing(topography, pfx + "dtopo_pt.dm");
    return false;
  }
  return true;
}

// The short-term chain works on copies of the project's perimeters and topography; an existing copy
// is used as it is.
void make_short_term_copies(platform::DatamineObject& dm) {
  if (!exists("st_project_per")) dm.ParseCommand("copy  &IN=project_per &OUT=st_project_per");
  if (!exists("st_reef_per")) dm.ParseCommand("copy  &IN=reef_per &OUT=st_reef_per");
  if (!exists("st_dtopo_tr")) {
    dm.ParseCommand("copy  &IN=dtopo_tr &OUT=st_dtopo_tr");
    dm.ParseCommand("copy  &IN=dtopo_pt &OUT=st_dtopo_pt");
  }
}

void write_log_header() {
  const std::string dashes(72, '-');
  const base::DateTime now = base::now();
  base::print(kLog);
  base::print(kLog, {dashes});
  base::print(kLog, {base::date_mdy(now) + "     " + base::time_hms(now)});
  base::print(kLog, {"Results Created by " + g_user_name});
  base::print(kLog, {dashes});
  base::print(kLog);
}

void log_line(const std::string& text) {
  base::print(kLog, {text});
}

std::string trimmed(const std::string& text) {
  return base::number_text(start_model_number(text));
}

// Scratch models and files a reef's commands write: removed before each reef, so that a command that
// writes nothing never hands an earlier reef's cells or volume to this one.
void remove_reef_scratch() {
  for (const char* name :
       {"_tmp.dm", "_tmp1.dm", "_tmpw.dm", "_tmp1w.dm", "_tmpa.dm", "_tmpaw.dm", "_tmpb.dm", "_tstats.csv"})
    if (m_check_if_file_exist_f003(name)) base::kill(name);
}

// The reef's model on screen while the person reads whether its part of the run made it.
void show_reef(platform::DatamineObject& dm, const StartModelRun& run, const StepOutcome& outcome,
               std::string left_out) {
  for (const std::string& command :
       {std::string("wf-display-switch"), std::string("model-wf-display-switch"),
        std::string("get-wf-data &reef_tr &reef_pt"),
        "open-model-file &" + run.prefix + run.reef + "stm '1.0' 'yes'",
        std::string("percentile-fill 'ZINC' '8.0'"), std::string("zoom-all-graphics")})
    dm.ParseCommand(command);
  outcome.tell_part("Reef " + run.reef, StepOutput{run.prefix + run.reef + "stm.dm"}, dialogs::vbInformation,
                    std::move(left_out));
  dm.ParseCommand("model-wf-display-switch");
  dm.ParseCommand("wf-display-switch");
}

void log_volume(Procedure& p, platform::DatamineObject& dm, const StartModelRun& run) {
  dm.ParseCommand("extra  &IN=" + run.prefix + run.reef + "stm &OUT=_TMP @ECHO=0 'VOL=XINC*YINC*ZINC' 'GO'");
  dm.ParseCommand("stats  &IN=_tmp &OUT=_tstats *F1=VOL");
  dm.ParseCommand("output  &IN=_tstats *F1=TOTAL @CSV=1 @NODD=1 @ECHO=0 '_tstats.csv'");
  p.open_channel("_tstats.csv", base::OpenMode::Input, kVolumeChannel);
  const double volume = start_model_number(base::input_item(kVolumeChannel));
  base::print(kLog, {run.reef, base::join, " - Volume = ", base::join, volume});
  base::print(kLog);
  p.close_channel(kVolumeChannel);
}

void add_to_union(platform::DatamineObject& dm, const StartModelRun& run, int reef_count) {
  const std::string& pfx = run.prefix;
  if (reef_count == 1) {
    dm.ParseCommand("copy  &IN=" + pfx + run.reef + "stm &OUT=" + pfx + "reefstm");
    return;
  }
  dm.ParseCommand("addmod  &IN1=" + pfx + "reefstm &IN2=" + pfx + run.reef +
                  "stm &OUT=_tmp @TOLERNCE=0.0001");
  dm.ParseCommand("copy  &IN=_tmp &OUT=" + pfx + "reefstm");
}

// Site profile 6: the reef's waste cells, when its fill made any.
void store_waste_cells(platform::DatamineObject& dm, const StartModelRun& run) {
  const std::string& pfx = run.prefix;
  const std::string waste_model = "w" + pfx + run.reef + "stm";
  if (!exists("_tmp1w")) {
    log_line("No waste cells for reef " + run.reef + ": " + waste_model + " not made");
    base::print(kLog);
    return;
  }
  dm.ParseCommand("selexy  &IN=_tmp1w &PERIM=" + pfx +
                  "project_per &OUT=_tmpw *X=XC *Y=YC @OUTSIDE=0 @PRINT=0");
  dm.ParseCommand("sortx  &IN=_tmpw &OUT=" + waste_model + " *KEY1=IJK @BINS=5 @ORDER=1");
}

// The waste model is the largest model of the road (every cell below the surface in the project), so
// each pass over it counts: the cells above the model's base are chosen as the perimeter selection
// reads them, and the waste cells as the sort reads them, rather than each by a copy of its own.
void make_waste_model(platform::DatamineObject& dm, const StartModelRun& run, const std::string& z_origin) {
  const std::string& pfx = run.prefix;
  // The batch and short-term runs made the surface's cells above the base (_tmpstm) already.
  std::string surface_cells = "_tmpstm";
  std::string above_base;
  if (run.batch_flag == kFalse && run.op_code != 62) {
    dm.ParseCommand(
        "trifil  &PROTO=" + pfx + "spros &MODEL=_tmp &WIRETR=" + pfx + "dtopo_tr &WIREPT=" + pfx +
        "dtopo_pt @MODLTYPE=3 @MAXDIP=0 @SPLITS=0 @PLANE='XY' @XSUBCELL=1 @YSUBCELL=1 @ZSUBCELL=1 "
        "@RESOL=0");
    surface_cells = "_tmp";
    above_base = " {ZC>" + z_origin + "}";
  }
  dm.ParseCommand("selexy  &IN=" + surface_cells + " &PERIM=" + pfx +
                  "project_per &OUT=_tmp2 *X=XC *Y=YC @OUTSIDE=0 @PRINT=0" + above_base);
  // The surface fill marks its cells ZONE 1 like a reef's: they become ZONE 0 here, so that the reefs
  // superimposed as ZONE 1 leave the waste as the cells still at 0 (otherwise nothing is waste).
  dm.ParseCommand("extra  &IN=_tmp2 &OUT=_tmp5 @ECHO=0 'ZONE=0' '' 'GO'");
  dm.ParseCommand("extra  &IN=" + pfx + "reefstm &OUT=_tmp @ECHO=0 'ZONE=1' '' 'GO'");
  dm.ParseCommand("addmod  &IN1=_tmp5 &IN2=_tmp &OUT=_tmp3 @TOLERNCE=0.0001");
  dm.ParseCommand("sort  &IN=_tmp3 &OUT=wstm *KEY1=IJK @BINS=5 @ORDER=1 {ZONE=0}");
}

// A fill ended the run over a missing input: the files close and the Datamine object goes; the
// progress window stays for the caller.
bool end_run_early(Procedure& p) {
  base::close_all();
  p.release_datamine();
  return false;
}

bool build_start_models(Procedure& p) {
  auto& prop = forms::instance<FRM_PROP>();
  const bool three_d = prop.Option4.value();
  const std::int16_t op_code = g_op_code;
  const std::int16_t batch_flag = g_batch_flag;
  const std::string method_mark = batch_flag == kTrue ? chain_method_mark() : "";
  const bool fixed_options = op_code == 11 || op_code == 62;

  if (!fills_available(three_d, method_mark)) {
    dialogs::msg_box(kStepNotAvailable);
    return false;
  }
  const StartModelSpace space = start_model_space(g_rotated, op_code);
  if (!numbers_given(space.block_offset, !fixed_options)) return false;
  if (method_mark == "Y" && three_d && !block_model_method_values_given()) return false;

  // The run's outcome is read from the start models it writes.
  StepOutcome outcome(space.prefix == "rt_" ? "Start Models in rotated space" : "Start Models");

  // 1. The package, in the project directory. The design window keeps what the person loaded: the
  // models are made by processes, and each reef's model is shown beside it.
  if (!m_checkdatamine1()) return false;
  auto& dm = p.create_datamine();
  base::ch_dir(g_project_dir);

  // 2.-4. Prefix and prototype block; the inputs; the short-term copies.
  StartModelRun run;
  run.procedure = &p;
  run.dm = &dm;
  run.op_code = op_code;
  run.batch_flag = batch_flag;
  run.method_mark = method_mark;
  const StartModelSpace rotation = start_model_space(g_rotated, 0);
  if (!inputs_present(rotation.prefix, three_d)) return false;
  run.prefix = space.prefix;
  run.block_offset = space.block_offset;
  if (op_code == 62) make_short_term_copies(dm);

  // 5. Progress window and log header.
  hide_background_window();
  auto& progress = forms::instance<frm_message>();
  progress.show();
  p.open_channel(kLogFile, base::OpenMode::Append, kLog);
  write_log_header();

  // 6. Options.
  if (!fixed_options) {
    auto& options = forms::instance<frm_stm_opt>();
    run.splits = trimmed(options.Text1.text());
    run.sub_x = trimmed(options.Text3.text());
    run.sub_y = trimmed(options.Text4.text());
    options.hide();
    hide_background_window();
  }

  // 7. Prototype.
  std::array<std::string, 10> t;
  for (int k = 1; k <= 9; ++k) t[static_cast<std::size_t>(k)] = prop.Text1[run.block_offset + k].text();
  p.set_context(kPrototypeContext);
  dm.ParseCommand(
      protom_command(run.prefix + "spros", {t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8], t[9]}));
  int reef_count = 0;
  p.set_context("");

  // 8. The project-wide half of the block-model method.
  const auto& fills = start_model_fills();
  if (method_mark == "Y" && three_d && !fills.block_model_method_project(run)) return end_run_early(p);

  // 9. The reefs.
  auto& reefs = forms::instance<frm_reefs>();
  std::vector<std::string> models;  // the start models made, shown together at the end when asked for
  for (std::int16_t i = 1; i <= kReefCount; ++i) {
    if (reefs.rcb[i].value() != forms::vbChecked) continue;
    g_current_reef = m_get_reef_f024(i);
    if (g_current_reef == "W") continue;
    run.box = i;
    run.reef = g_current_reef;
    remove_reef_scratch();
    if (!three_d) {
      const ReefFill fill = fills.perimeter_fill(run);
      if (fill == ReefFill::run_ended) return end_run_early(p);
      if (fill == ReefFill::reef_skipped) continue;
    } else {
      const bool filled =
          method_mark == "Y" ? fills.block_model_method_reef(run) : fill_reef_from_wireframe(run);
      if (!filled) return end_run_early(p);
      cut_reef_at_surface(run);
    }
    ++reef_count;
    dm.ParseCommand("selexy  &IN=_tmp1 &PERIM=" + run.prefix +
                    "project_per &OUT=_tmp *X=XC *Y=YC @OUTSIDE=0 @PRINT=0");
    dm.ParseCommand("sortx  &IN=_tmp &OUT=" + run.prefix + run.reef + "stm *KEY1=IJK @BINS=5 @ORDER=1");
    // A reef filled from its solid: what of it the prototype leaves out is told, and the run is not
    // complete. A chain's level band keeps part of the reef on purpose: its runs are not compared.
    std::string left_out;
    if (three_d && method_mark != "Y" && g_domain_type != 3 && batch_flag != kTrue && op_code != 62)
      if (auto solid_left_out = solid_left_out_of_start_model(run)) {
        left_out = *solid_left_out;
        outcome.cause(std::move(*solid_left_out));
      }
    if (g_site_profile == 6) store_waste_cells(dm, run);
    models.push_back(run.prefix + run.reef + "stm");
    if (prop.Check1.value() == forms::vbChecked) show_reef(dm, run, outcome, std::move(left_out));
    base::ch_dir(g_project_dir);
    if (prop.Check3.value() == forms::vbChecked) log_volume(p, dm, run);
    add_to_union(dm, run, reef_count);
  }

  // 10. The waste model.
  if (g_site_profile >= 1 && g_site_profile <= 5 && prop.Check4.value() == forms::vbChecked && three_d)
    make_waste_model(dm, run, t[3]);

  // 11. Completion. Each reef's box showed its model only while it was open: the models stay in the
  // design window afterwards for the person to check.
  if (prop.Check1.value() == forms::vbChecked) show_step_results(dm, models);
  for (const std::string& model : models) outcome.expect(StepOutput{model + ".dm"});
  progress.Label1.set_caption(outcome.faults().empty() ? "Start Models Complete"
                                                       : "Start Models did not finish");
  progress.refresh();
  base::close_all();
  p.release_datamine();
  if (batch_flag == kFalse) progress.unload();
  const bool finished = outcome.tell(batch_flag == kFalse ? "Complete" : "", dialogs::vbInformation);
  if (batch_flag == kFalse) show_background_window();
  return finished;
}

}  // namespace

void m_op1_p010() {
  const bool finished = run_procedure(
      {297, "", "m_op1_p010"},
      [](Procedure& p) {
        p.on_failure([] {
          base::close_all();
          forms::instance<frm_message>().unload();
          show_background_window();
        });
        return build_start_models(p);
      },
      false);
  g_step_done = finished ? kTrue : kFalse;
}
