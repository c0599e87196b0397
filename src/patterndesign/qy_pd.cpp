#include "patterndesign/qy_pd.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "base/drives.h"
#include "base/text_rules.h"
#include "patterndesign/bench_window.h"
#include "patterndesign/blast_perimeters.h"
#include "patterndesign/design_handler.h"
#include "patterndesign/offered_bench.h"
#include "patterndesign/suite_return.h"
#include "platform/datamine.h"
#include "platform/dialogs.h"
#include "platform/forms/box_check.h"
#include "shared/box_rules.h"
#include "shared/datamine_steps.h"
#include "shared/file_test.h"
#include "shared/form_design.h"
#include "shared/frm_message.h"
#include "shared/shared_state.h"
#include "shell/step_registry.h"

namespace {

// What the design window's list calls the working files of the bench it shows.
void name_bench_files(int mode, bool resource_model) {
  for (const auto& [file, caption] : std::initializer_list<std::pair<const char*, const char*>>{
           {"_tmp", "Project perimeter at the bench"},
           {"_tmptopo_tr", "Topography of the project area"},
           {"_tmp_lev_per", "Bench level perimeter"},
           {"_tmpmz_pt", "Mineralised zones (REEF_PER)"},
           {"_tmplth_tr", "Lithology wireframe"},
           {"_tmpin_tr", "Intrusive wireframe"},
           {"_tmpfp_tr", "Final pit shell"}})
    platform::name_working_file(file, caption);
  platform::name_working_file(
      "_tmpo2", mode == 2 ? "Ore block perimeters of the bench" : "Blast perimeters of the bench");
  platform::name_working_file("_tmpresmod",
                              resource_model ? "Resource model of the bench" : "Grade model of the bench");
}

const bool registered = forms::register_form<qy_pd>();

// One layer of the picture: its progress text and commands, sent when its box is ticked.
void send_all(platform::DatamineObject& dm, const std::vector<std::string>& commands) {
  for (const auto& command : commands) dm.ParseCommand(command);
}

void progress(frm_message& status, const std::string& text) {
  status.Label1.set_caption(text);
  status.refresh();
}

// The points of a wireframe or string file cut to the project perimeter in plan and to the bench's
// vertical window.
std::vector<std::string> cut_to_window(const std::string& in, const std::string& selected,
                                       const std::string& out, const BenchWindow& bench) {
  return {"selexy  &IN=" + in + " &PERIM=project_per &OUT=" + selected + " *X=XP *Y=YP @OUTSIDE=0 @PRINT=0",
          "copy  &IN=" + selected + " &OUT=_tmp2 {ZP>" + bound_text(bench.lower()) + "}",
          "copy  &IN=_tmp2 &OUT=" + out + " {ZP<" + bound_text(bench.upper()) + "}"};
}

}  // namespace

qy_pd::qy_pd() : Form(form_name) {
  set_caption(kCaption);
  set_back_color(forms::kWhite);
  move(0, 0, 5400, 7440);
  design(Frame1, "", {120, 120, 5055, 7080});
  design(Label1, "Bench Level (Base of Bench)", {120, 240, 2895, 255}, &Frame1);
  Text1.set_container(Frame1);
  Text1.set_geometry({3120, 240, 1095, 315});
  Text1.set_text("3890");
  design_up_down(UpDown1, Text1, {.min = 2500, .max = 3970, .step = 10});
  design(Label2, "Project Number", {120, 660, 2895, 255}, &Frame1);
  Text2.set_container(Frame1);
  Text2.set_geometry({3120, 660, 1095, 315});
  Text2.set_text("0");
  design_up_down(UpDown2, Text2, {.min = 0, .max = 99});
  design(Label3, "Add the following to Display View", {120, 1140, 4695, 255}, &Frame1)
      .set_font({.name = "MS Sans Serif", .size = 8.25, .bold = true});
  int top = 1440;
  auto box = [&](forms::CheckBox& check, const char* caption, bool ticked) {
    design(check, caption, {240, top, 4575, 255}, &Frame1);
    check.set_value(ticked ? forms::vbChecked : forms::vbUnchecked);
    top += 330;
  };
  box(Check8, "Current Topographic Surface", true);
  box(Check2, "Mineralised Zones ", false);
  box(Check3, "Lithological Wireframe", false);
  box(Check4, "Alteration Wireframe", false);
  box(Check5, "Clay Wireframe", false);
  box(Check12, "Intrusive wireframe", false);
  box(Check13, "Final Pit Shell", false);
  box(Check1, "Get existing perimeters for bench", true);
  box(Check6, "Existing Blast Holes", false);
  box(Check7, "Exploration Holes", false);
  design(Option1, "Resource Model", {240, top, 2175, 255}, &Frame1);
  design(Option2, "Grade Control Model", {2520, top, 2295, 255}, &Frame1);
  top += 420;
  design(Label4, "Distance to include cells above and below bench heigth (m)", {120, top, 3495, 435}, &Frame1)
      .set_word_wrap(true);
  Text6.set_container(Frame1);
  Text6.set_geometry({3720, top, 1095, 315});
  Text6.set_text("30");
  top += 540;
  box(Check9, "Clear Design Window", true);
  design(Command4, "Apply", {240, top + 120, 2175, 495}, &Frame1);
  design(Command5, "Exit", {2640, top + 120, 2175, 495}, &Frame1);

  // The bench becomes part of command texts and of a file name: a height. The
  // band about it reaches 0 to 1000 m above and below. The project number is read by nothing.
  forms::accepts(Text1, elevation_rule(), "Bench Level (Base of Bench)");
  forms::accepts(Text6, forms::BoxRule::number_from(0, 1000),
                 "Distance to include cells above and below bench heigth (m)");
  forms::checks_boxes(Command4, "Nothing was shown.");
  Command4.on(forms::Event::Click, [this] { Command4_Click(); });
  Command5.on(forms::Event::Click, [this] { Command5_Click(); });
}

void qy_pd::Form_Load() {
  m_swot_f030(caption());  // the opener may have changed it ("Ore Block Perimeters")
  if (const auto bench = offered_bench()) Text1.set_text(*bench);
  if (g_op_code == 2) {
    Option2.set_value(true);
    Check1.set_caption("Get Ore Blocks for Bench");
  }
}

void qy_pd::Command4_Click() {
  const auto bench = bench_window(Text1.text(), Text6.text());
  if (!bench) return;  // Apply has checked the bench
  if (!m_checkdatamine1()) return;
  const std::int16_t mode = g_op_code;
  const bool clear_window = Check9.value() == forms::vbChecked;
  const std::int32_t short_wait = base::to_int32(g_time_delay / 10.0);
  const bool shown = run_design_handler(
      {377, " Open Datamine Program first", "qy_pd.frm"}, "The bench could not be shown", [&](Procedure& p) {
        auto& dm = p.create_datamine();
        if (clear_window) dm.ParseCommand("unload-all-data");
        m_SlowDown_f029(g_time_delay);
        p.set_context("");
        hide();

        auto& status = forms::instance<frm_message>();
        p.hold_window(status);
        status.show();
        m_swot_f030("Status");

        name_bench_files(mode, Option1.value());

        if (clear_window) {
          dm.ParseCommand("extra  &IN=project_per &OUT=_tmp @ECHO=0 'ZP=" + bench->bench_text + "' 'GO'");
          m_SlowDown_f029(g_time_delay);
          send_all(dm, {"get-all-strings &_tmp ''", "zoom-all-graphics", "erase-all 'yes'"});
          m_SlowDown_f029(g_time_delay);
          progress(status, "Get Current Topo within workspace area");
          send_all(
              dm, {"selexy  &IN=dtopo_pt &PERIM=project_per &OUT=_tmptopo_pt *X=XP *Y=YP @OUTSIDE=0 @PRINT=0",
                   "copy  &IN=dtopo_tr &OUT=_tmptopo_tr", "get-wf-data &_tmptopo_tr &_tmptopo_pt",
                   "convert-wireframe-slice", "write-all-strings &_tmpper ''", "erase-all 'yes'",
                   "extra  &IN=_tmpper &OUT=_tmp_lev_per @ECHO=0 'COLOUR=17' '' 'GO'",
                   "get-all-strings &_tmp_lev_per ''"});
          m_SlowDown_f029(g_time_delay);
        }

        if (Check2.value() == forms::vbChecked) {
          progress(status, "Get Mineralise Zone perimeter (REEF_PER) within workspace area");
          send_all(dm, cut_to_window("reef_per", "_tmp1", "_tmpmz_pt", *bench));
          dm.ParseCommand("get-all-strings &_tmpmz_pt ''");
          m_SlowDown_f029(g_time_delay);
        }
        if (Check3.value() == forms::vbChecked) {
          progress(status, "Get Lithology Wireframe within workspace area");
          send_all(dm, cut_to_window("lith_pt", "_tmp1_pt", "_tmplth_pt", *bench));
          send_all(dm, {"copy  &IN=lith_tr &OUT=_tmplth_tr", "get-wf-data &_tmplth_tr &_tmplth_pt"});
          m_SlowDown_f029(g_time_delay);
        }
        if (Check6.value() == forms::vbChecked) {
          dm.ParseCommand("get-drillholes &bhabl '' 'yes'");
          m_SlowDown_f029(g_time_delay);
        }
        if (Check12.value() == forms::vbChecked) {
          progress(status, "Get Intrusive Wireframe within workspace area");
          send_all(dm, cut_to_window("intrusive_pt", "_tmp1_pt", "_tmpin_pt", *bench));
          send_all(dm, {"copy  &IN=intrusive_tr &OUT=_tmpin_tr", "get-wf-data &_tmpin_tr &_tmpin_pt"});
          m_SlowDown_f029(g_time_delay);
        }
        if (Check13.value() == forms::vbChecked) {
          progress(status, "Get Final Pit Shell within workspace area");
          send_all(dm, cut_to_window("finalpit_pt", "_tmp1_pt", "_tmpfp_pt", *bench));
          send_all(dm, {"copy  &IN=finalpit_tr &OUT=_tmpfp_tr", "get-wf-data &_tmpfp_tr &_tmpfp_pt"});
          m_SlowDown_f029(g_time_delay);
        }

        dm.ParseCommand("redraw-display");
        m_SlowDown_f029(g_time_delay);
        if (m_check_if_file_exist_f003("_tmp.dm")) dm.ParseCommand("delete  &IN=_tmp @CONFIRM=0");
        if (m_check_if_file_exist_f003("_tmpo.dm")) dm.ParseCommand("delete  &IN=_tmpo @CONFIRM=0");
        m_SlowDown_f029(g_time_delay);

        const std::string below = bound_text(bench->perimeter_lower());
        const std::string above = bound_text(bench->perimeter_upper());
        if (mode == 1) {
          if (m_check_if_file_exist_f003("_tmpo2.dm")) dm.ParseCommand("delete  &IN=_tmpo2 @CONFIRM=0");
          m_SlowDown_f029(g_time_delay);
          if (!m_check_if_file_exist_f003("blast_per.dm"))
            base::file_copy(kBlastPerimeterTemplate, "blast_per.dm");
          dm.ParseCommand("copy  &IN=blast_per &OUT=_tmpo {ZP<" + above + "}");
          m_SlowDown_f029(g_time_delay);
          dm.ParseCommand("copy  &IN=_tmpo &OUT=_tmpo2 {ZP>" + below + "}");
          m_SlowDown_f029(g_time_delay);
          if (Check1.value() == forms::vbChecked) {
            dm.ParseCommand("get-all-strings &_tmpo2 ''");
            m_SlowDown_f029(g_time_delay);
          }
        } else if (mode == 2 && Check1.value() == forms::vbChecked) {
          const std::string ore_blocks = "oblk_" + bench->bench_text + "_p";
          if (m_check_if_file_exist_f003(ore_blocks + ".dm")) {
            if (m_check_if_file_exist_f003("_tmpo2.dm")) dm.ParseCommand("delete  &IN=_tmpo2 @CONFIRM=0");
            dm.ParseCommand("copy  &IN=" + ore_blocks + " &OUT=_tmpo {ZP<" + above + "}");
            m_SlowDown_f029(g_time_delay);
            send_all(dm, {"copy  &IN=_tmpo &OUT=_tmpo2 {ZP>" + below + "}", "get-all-strings &_tmpo2 ''",
                          "annot-str-cen '' '3.0' '1.0' '0.0' 'PROJNO' '' '' '' ''"});
            m_SlowDown_f029(g_time_delay);
          } else {
            // The file of a bench's ore-block perimeters is not where "Save String" keeps the blocks it
            // saves: the person is told both, so that a block is not saved again for not being shown.
            dialogs::msg_box("No Ore Block Perimeters found for bench " + bench->bench_text + " (file " +
                                 ore_blocks +
                                 "). The ore blocks saved with \"Save String\" of the Ore Block ID form are "
                                 "kept in oreblk_per, which \"Export Table\" lists.",
                             dialogs::vbInformation);
          }
        }

        const char* model = Option1.value() ? "resource_mod" : Option2.value() ? "gc_combined_s" : nullptr;
        if (model) {
          progress(status, Option1.value() ? "Get Resource Model within workspace area"
                                           : "Get Grade Model within workspace area");
          send_all(dm, {"selexy  &IN=" + std::string(model) +
                            " &PERIM=project_per &OUT=_tmp1 *X=XC *Y=YC @OUTSIDE=0 @PRINT=0",
                        "copy  &IN=_tmp1 &OUT=_tmp2 {ZC>" + bound_text(bench->lower()) + "}",
                        "copy  &IN=_tmp2 &OUT=_tmpresmod {ZC<" + bound_text(bench->upper()) + "}",
                        "open-model-file &_tmpresmod '1.0' 'yes'"});
          m_SlowDown_f029(g_time_delay);
        }

        send_all(dm, {"delete  &IN=_tmp1 @CONFIRM=0", "delete  &IN=_tmp2 @CONFIRM=0",
                      "delete  &IN=_tmpmz_pt @CONFIRM=0", "delete  &IN=_tmpmz_tr @CONFIRM=0"});
        m_SlowDown_f029(g_time_delay);
        status.Label1.set_caption("All information loaded.\rContinue with creating Blast Hole perimeter");
        m_SlowDown_f029(short_wait);
        status.unload();
        p.release_datamine();
      });
  if (!shown) {
    unload();
    return_to_suite();
    return;
  }
  g_project_area = bench->bench_text;
  // The bench is in the design window: the user looks at it and draws there next.
  platform::show_design_window();
  if (mode == 1) {
    hide();
    shell::show_step_form("qy_bhp");
    m_swot_f030("Project perimeter");
  } else {
    unload();
    shell::show_step_form("qy_oreblk1", forms::Modality::Modal);
  }
}

void qy_pd::Command5_Click() {
  unload();
  return_to_suite();
}
