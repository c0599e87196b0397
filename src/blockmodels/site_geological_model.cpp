#include "blockmodels/site_geological_model.h"

#include "base/text_rules.h"
#include "blockmodels/chain_form_values.h"
#include "blockmodels/frm_prop.h"
#include "blockmodels/prototype_block.h"
#include "blockmodels/start_model_run.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "platform/forms/keyed_rows.h"
#include "shared/code_tables.h"
#include "shared/datamine_steps.h"
#include "shared/file_test.h"
#include "shared/frm_message.h"
#include "shared/frm_reefs.h"
#include "shared/procedure_failure.h"
#include "shared/project_database_file.h"
#include "shared/prototype_command.h"
#include "shared/reef_coverage.h"
#include "shared/sel_proj_area.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"
#include "shared/step_windows.h"
#include "shell/step_registry.h"

namespace {

const bool registered = (shell::register_step_routine("m_op5b_p082", m_op5b_p082), true);

constexpr const char* kDensityTable = "Sg_qy";

void set_progress(const std::string& text) {
  auto& progress = forms::instance<frm_message>();
  progress.Label1.set_caption(text);
  progress.refresh();
}

// A level box as the commands take it: the decimal text of its number ("Type mismatch" when none).
std::string level(const std::string& text) {
  return base::number_text(start_model_number(text));
}

class SiteGeologicalModel {
 public:
  explicit SiteGeologicalModel(Procedure& p) : p_(p) {}

  // True when every selected reef's model was written.
  bool run() {
    // 1
    if (!m_checkdatamine1()) return false;
    const auto start_block = block_texts(0);
    if (!block_boxes_hold(0, "Nothing was built.")) return false;
    dm_ = &p_.create_datamine();
    // 2
    hide_background_window();
    forms::instance<frm_message>().show();
    p_.hold_window(forms::instance<frm_message>());
    set_progress("Create Geological Proportional model");
    // 3: the prototype and the volume both from the Start block, so that PROPG is the filled share of
    // one cell of the prototype (the short-term run included).
    const bool short_term = g_op_code == 62;
    prefix_ = short_term ? "st_" : "";
    const std::string volume = cell_volume_text(start_block[3], start_block[4], start_block[5]);
    base_ = level(short_term ? short_term_base_level() : chain_base_level());
    top_ = level(short_term ? short_term_top_level() : chain_top_level());
    block_model_method_ = short_term || (g_batch_flag != 0 && chain_method_mark() == "Y");
    // 4
    send("unload-all-data");
    send(protom_command(prefix_ + "sprogeo", start_block));
    // 5
    if (!m_check_if_file_exist_f003("lucmod10.dm")) {
      dialogs::msg_box(
          "The geological block model LUCMOD10.DM does not exists. Please make sure file is in current "
          "working "
          "folder",
          dialogs::vbCritical);
      // Only the chains run this step, and each goes on with its next box: the main window is not
      // brought up here, and the progress window stays for the steps still to come.
      p_.release_datamine();
      return false;
    }
    // 6
    resource_cells();
    // 7
    bool every_reef_made = true;
    for (int box = 1; box <= kReefCount; ++box)
      if (forms::instance<frm_reefs>().rcb[box].value() == forms::vbChecked)
        every_reef_made = reef_model(box, volume) && every_reef_made;
    // 8
    for (const char* scratch : {"_tresmod", "_tresmod1", "_tresmod2", "_tresmod5", "_tresmod6"})
      send("delete  &IN=" + std::string(scratch) + " @CONFIRM=0");
    // 9: the outcome read from the geological models written; a reef without its model was told.
    const bool finished = every_reef_made && outcome_.faults().empty();
    if (g_batch_flag != 0) {
      set_progress(finished ? "Geological Proportional Model Complete"
                            : "Geological Proportional Model did not finish");
      outcome_.tell("", 0);
    } else {
      if (every_reef_made) outcome_.tell("complete", dialogs::vbOKOnly);
      // The short-term chain reads the origins and reef forms again after this step: they stay, and
      // the chain, not the main window, comes next.
      if (!short_term) {
        forms::instance<FRM_PROP>().unload();
        forms::instance<frm_reefs>().unload();
        forms::instance<sel_proj_area>().unload();
        unload_background_window();
        show_main_window();
      }
    }
    // 10
    p_.release_datamine();
    return finished;
  }

 private:
  void send(const std::string& command) { dm_->ParseCommand(command); }
  void wait() { m_SlowDown_f029(g_time_delay); }

  void resource_cells() {
    // The mineral zone (LITH) of the resource cells goes into the zones' models when the resource model
    // carries it: the NSR of the models the chains combine is worked out by it, also where no resource
    // cell lies inside the band of the merge with the resource model (the short-term chain's design
    // band ends at the bench's top).
    const std::string mineral_zone = carries_values("lucmod10.dm", {"LITH"}) ? " *F18=LITH" : "";
    send("selexy  &IN=lucmod10 &PERIM=" + prefix_ +
         "project_per &OUT=_tresmod *X=XC *Y=YC @OUTSIDE=0 @PRINT=0");
    send("copy  &IN=_tresmod &OUT=_tresmod1 {ZC>" + base_ + "}");
    send("copy  &IN=_tresmod1 &OUT=_tresmod2 {ZC<" + top_ + "}");
    send(
        "selcop  &IN=_tresmod2 &OUT=_tmp4 *F1=XC *F2=YC *F3=ZC *F4=XINC *F5=YINC *F6=ZINC *F7=XMORIG "
        "*F8=YMORIG "
        "*F9=ZMORIG *F10=IJK *F11=CLAY *F12=SILICA *F13=MINCOD *F14=NX *F15=NY *F16=NZ *F17=RESCAT" +
        mineral_zone + " @KEEPALL=0");
    wait();
    send("sortx  &IN=_tmp4 &OUT=_tmp5 *KEY1=IJK @BINS=5 @ORDER=1");
    send("slimod  &PROTO=" + prefix_ + "sprogeo &IN=_tmp5 &OUT=_tresmod5");
    send("sortx  &IN=_tresmod5 &OUT=_tresmod6 *KEY1=IJK @BINS=5 @ORDER=1");
    wait();
  }

  // False when the reef has no density and so no model.
  bool reef_model(int box, const std::string& volume) {
    const std::string reef = m_get_reef_f024(static_cast<std::int16_t>(box));
    g_current_reef = reef;
    set_progress("Reef: " + reef + "\rCreate geological Proportional Model");
    // A reef without a density would take another reef's: it is left out, and the user told.
    const auto density = site_density(reef);
    if (!density) {
      dialogs::msg_box("Reef " + reef + " has no density in the table " + kDensityTable +
                           " of the project database: its geological model was not made.",
                       dialogs::vbExclamation);
      return false;
    }
    send("selexy  &IN=" + prefix_ + reef + "stm &PERIM=" + prefix_ +
         "project_per &OUT=_tmpm *X=XC *Y=YC @OUTSIDE=0 @PRINT=0");
    send("copy  &IN=_tmpm &OUT=_tmpm1 {ZC>" + base_ + "}");
    send("copy  &IN=_tmpm1 &OUT=_tmpm2 {ZC<" + top_ + "}");
    send(block_model_method_ ? "regmod  &IN1=" + prefix_ + "sprogeo &IN2=_tmpm2 &OUT=_tmpm3 *F1=ZONE @PRINT=0"
                             : "regmod  &IN1=" + prefix_ +
                                   "sprogeo &IN2=_tmpm2 &OUT=_tmpm3 *F1=VT *F2=CW *F3=DIP *F4=ZONE @PRINT=0");
    send("extra  &IN=_tmpm3 &OUT=_tmpm4 @ECHO=0 'MZONE;A8=\"" + reef + "\"' 'PROPG=FILLVOL/" + volume +
         "' '' 'GO'");
    send("stats  &IN=_tmpm4 *F1=PROPG @PLOT=0 @PERC=0 @ECHO=0 ''");
    send(block_model_method_ ? "extra  &IN=_tmpm4 &OUT=_tmpm5 @ECHO=0 'CW=1' 'VT=1' 'DIP=1' '' 'GO'"
                             : "copy  &IN=_tmpm4 &OUT=_tmpm5");
    send("addmod  &IN1=_tmpm5 &IN2=_tresmod6 &OUT=_tmpm6 @TOLERNCE=0.0001");
    send("copy  &IN=_tmpm6 &OUT=_tmpm7 {CW>0}");
    wait();
    wait();  // after the density lookup
    outcome_.expect(StepOutput{prefix_ + reef + "_pgeom.dm", {"PROPG"}});
    // The model holds what of the reef's start model within the level band lies in its prototype:
    // the rest is told, and the run is not complete.
    if (auto left_out = start_model_left_out(reef, prefix_ + reef + "_pgeom", prefix_ + reef + "stm.dm",
                                             prototype_box_of_block(0), prototype_boxes(0),
                                             ZBand{*base::parse_number(base_), *base::parse_number(top_)}))
      outcome_.cause(std::move(*left_out));
    // The density also as SG, the field the site's later steps (the ore blocks, the combined models'
    // tonnages) read it from.
    const std::string sg = base::number_text(*density);
    send("extra  &IN=_tmpm7 &OUT=" + prefix_ + reef + "_pgeom @ECHO=0 'DENSITY=" + sg + "' 'SG=" + sg +
         "' '' 'GO'");
    send("delete  &IN=_tmpm @CONFIRM=0");
    for (int i = 1; i <= 7; ++i) send("delete  &IN=_tmpm" + std::to_string(i) + " @CONFIRM=0");
    return true;
  }

  StepOutcome outcome_{"Geological Block Models"};
  Procedure& p_;
  platform::DatamineObject* dm_ = nullptr;
  std::string prefix_, base_, top_;
  bool block_model_method_ = false;
};

}  // namespace

std::optional<double> site_density(const std::string& reef) {
  auto db = platform::open_database(project_database_file(), {.read_only = true});
  auto rows = db->open_recordset(kDensityTable);
  std::optional<double> density;
  if (rows->record_count() == 0) return density;
  for (rows->move_first(); !rows->eof(); rows->move_next()) {
    const auto code = rows->value(0);
    // As the grid that edits Sg_qy compares its keys (keyed_rows.h): a row typed "w" is W's.
    if (!code.is_null() && forms::same_key(code.text(), reef) && !rows->value(1).is_null())
      density = rows->value(1).number();
  }
  return density;
}

void m_op5b_p082() {
  // The chains read the outcome from g_step_done: set only when the models were all written.
  const bool finished = run_procedure(
      {322, " ", "m_op5b_p082"},
      [](Procedure& p) {
        p.on_failure([] {
          // A chain goes on with its next step: the suite and its ticked boxes stay where they are.
          if (g_batch_flag != 0 || g_op_code == 62) return;
          unload_background_window();
          show_main_window();
        });
        return SiteGeologicalModel(p).run();
      },
      false);
  g_step_done = finished ? kTrue : kFalse;
}
