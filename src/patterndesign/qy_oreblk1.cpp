#include "patterndesign/qy_oreblk1.h"

#include <cmath>
#include <string>
#include <vector>

#include "base/channels.h"
#include "base/drives.h"
#include "base/text_rules.h"
#include "patterndesign/design_handler.h"
#include "patterndesign/ore_block_identification.h"
#include "patterndesign/ore_block_report.h"
#include "patterndesign/ore_block_saving.h"
#include "patterndesign/ore_block_statistics.h"
#include "patterndesign/qy_pd.h"
#include "patterndesign/saved_ore_blocks.h"
#include "patterndesign/scratch_files.h"
#include "platform/datamine.h"
#include "platform/datamine/designwindow/pick_words.h"
#include "platform/datamine/table.h"
#include "platform/dialogs.h"
#include "platform/excel.h"
#include "platform/forms/box_check.h"
#include "shared/box_rules.h"
#include "shared/datamine_steps.h"
#include "shared/file_test.h"
#include "shared/form_design.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"
#include "shared/step_windows.h"
#include "shell/step_registry.h"

namespace {

const bool registered = forms::register_form<qy_oreblk1>();

constexpr const char* kUnit = "qy_oreblk1.frm";
constexpr const char* kOreBlocks = "oreblk_per";
// What the person does in the design window for "Model" and "Save String".
constexpr const char* kDrawAndPickBlock =
    "Digitise the ore block as a closed string (or use one already drawn), click on it, then press Done.";
constexpr const char* kPickBlockToSave = "Click on the ore block to save, then press Done.";
constexpr const char* kNotSaved = "The block was not saved.";

// The strings "Model" took out of the design window, back in it.
void reload_window_strings() {
  auto dm = platform::create_datamine(platform::kDatamineApplication);
  dm->ParseCommand("get-all-strings &_tmpper''");
  m_SlowDown_f029(g_time_delay);
}

}  // namespace

qy_oreblk1::qy_oreblk1() : Form(form_name) {
  set_caption(kCaption);
  set_back_color(forms::kWhite);
  move(9780, 3165, 3795, 8460);
  // The boxes start empty: the form fills them from the block picked and the person types the rest.
  auto box = [](forms::Label& label, const char* caption, forms::TextBox& text, int top,
                forms::Frame& frame) {
    design(label, caption, {120, top, 1335, 255}, &frame);
    text.set_container(frame);
    text.set_geometry({1560, top - 40, 1815, 315});
    text.set_text("");
  };
  design(Frame1, "", {120, 60, 3495, 1695});
  box(Label1, "Bench", Text1, 240, Frame1);
  box(Label2, "Id", Text2, 600, Frame1);
  box(Label3, "Project No", Text3, 960, Frame1);
  box(Label4, "Area", Text4, 1320, Frame1);
  design(Frame2, "", {120, 1800, 3495, 4215});
  design(Label5, "Block Model Info", {120, 180, 3255, 255}, &Frame2)
      .set_font({.name = "MS Sans Serif", .size = 8.25, .bold = true});
  int top = 540;
  for (auto [label, caption, text] :
       std::vector<std::tuple<forms::Label*, const char*, forms::TextBox*>>{{&Label6, "Volume", &Text5},
                                                                            {&Label7, "Density", &Text6},
                                                                            {&Label8, "Tonnes", &Text7},
                                                                            {&Label9, "AUTOT", &Text8},
                                                                            {&Label10, "CUTOT", &Text9},
                                                                            {&Label11, "STOT", &Text10},
                                                                            {&Label14, "FETOT", &Text13},
                                                                            {&Label12, "NSR", &Text12}}) {
    box(*label, caption, *text, top, Frame2);
    top += 360;
  }
  design(Label15, "MType", {120, top, 1335, 255}, &Frame2);
  Text11.set_container(Frame2);
  Text11.set_geometry({1560, top - 40, 975, 315});
  Text11.set_text("");
  design(Label16, "0", {2640, top, 735, 255}, &Frame2);
  design(Label17, "(If MType value not integer then mix materials)", {120, top + 360, 3255, 375}, &Frame2)
      .set_word_wrap(true);
  design(Frame3, "", {120, 6060, 3495, 1935});
  design(Label13, "Get From", {120, 240, 1095, 255}, &Frame3);
  const forms::Font buttons{.name = "Verdana", .size = 8.25, .bold = true};
  design(Command1, "File", {1200, 180, 1035, 375}, &Frame3).set_font(buttons);
  design(Command2, "Model", {2340, 180, 1035, 375}, &Frame3).set_font(buttons);
  design(Command5, "Get More Info", {120, 660, 3255, 375}, &Frame3).set_font(buttons);
  design(Command4, "Save String", {120, 1080, 1575, 375}, &Frame3).set_font(buttons);
  design(Command6, "Report", {1800, 1080, 1575, 375}, &Frame3).set_font(buttons);
  design(Command3, "Exit", {120, 1500, 3255, 375}, &Frame3).set_font(buttons);
  // Saving is offered once "Model" has measured a block: the boxes then hold its values.
  Command4.set_enabled(false);
  Data1.set_connect("Access 2000;");  // bound to nothing
  Data1.set_geometry({120, 8040, 1935, 300});
  Data1.set_visible(false);
  declare_box_rules();

  Command1.on(forms::Event::Click, [this] { Command1_Click(); });
  Command2.on(forms::Event::Click, [this] { Command2_Click(); });
  Command4.on(forms::Event::Click, [this] { Command4_Click(); });
  Command5.on(forms::Event::Click, [this] { Command5_Click(); });
  Command6.on(forms::Event::Click, [this] { Command6_Click(); });
  Command3.on(forms::Event::Click, [this] { Command3_Click(); });
}

// What "Save String" stores goes into its command: the bench a height; area,
// volume and tonnes of a block 0 to a million million; its density an SG; the grades and sulphur
// totals 0 to 1000; Id and Project No one to four letters or digits (the fields hold four
// characters); MType one of the material types. FETOT and NSR are shown only.
void qy_oreblk1::declare_box_rules() {
  const struct {
    forms::TextBox& box;
    const forms::BoxRule& rule;
    const char* caption;
  } boxes[] = {
      {Text1, elevation_rule(), "Bench"},       {Text2, short_code_rule(), "Id"},
      {Text3, short_code_rule(), "Project No"}, {Text4, volume_rule(), "Area"},
      {Text5, volume_rule(), "Volume"},         {Text6, sg_rule(), "Density"},
      {Text7, volume_rule(), "Tonnes"},         {Text8, grade_rule(), "AUTOT"},
      {Text9, grade_rule(), "CUTOT"},           {Text10, grade_rule(), "STOT"},
      {Text11, material_type_rule(), "MType"},
  };
  for (const auto& b : boxes) forms::accepts(b.box, b.rule, b.caption);
  forms::checks_boxes(Command4, kNotSaved);
}

void qy_oreblk1::Form_Load() {
  m_swot_f030(kCaption);
  // The bench the bench view handed on; a pit's name left there by another step is no bench.
  Text1.set_text(elevation_rule().holds(g_project_area) ? base::trim(g_project_area) : std::string());
}

void qy_oreblk1::temp() {
  identify_new_ore_block(*this);
}

void qy_oreblk1::Command1_Click() {
  dialogs::msg_box("Under Construction", dialogs::vbInformation);
}

void qy_oreblk1::Command2_Click() {
  // The bench goes into the record selection: its box's rule is checked here, before the other
  // boxes are filled by the measurement.
  if (!forms::boxes_hold({&Text1}, "The block was not measured.")) return;
  const auto bench = base::parse_number(Text1.text());
  if (!m_checkdatamine1()) return;
  // The grade-control chain's 15) writes gc_combined_s anew without NSR, which its 17) adds: a model
  // without it is told with the step that adds it, before the design window's strings are touched.
  if (records_of("gc_combined_s.dm") && !carries_values("gc_combined_s.dm", {"NSR"})) {
    dialogs::msg_box(
        "gc_combined_s carries no NSR, which the block's NSR is measured from: \"17) Calculate NSR for "
        "combined model\" of the Grade Control Process adds it where gc_combined_s carries AUTOT, CUTOT and "
        "LITH (CUTOT and AUTOT chosen among the estimation variables of the chain), as does \"Calculate NSR "
        "Grade Model\" on gc_combined_s. The block was not measured.",
        dialogs::vbExclamation);
    return;
  }
  Command4.set_enabled(false);
  bool strings_erased = false;
  std::string refusal;
  std::optional<OreBlockValues> values;
  const bool ran = run_design_handler({352, "", kUnit}, "The block could not be measured", [&](Procedure& p) {
    // The form and the strings of the design window come back whatever fails.
    p.on_failure([&] {
      if (strings_erased) ignoring_errors(reload_window_strings);
      show();
    });
    auto& dm = p.create_datamine();
    base::ch_dir(g_project_dir);
    for (const char* scratch : {"_tmpstr", "_tmpstr1", "_tmp1", "_tmp2", "_tstats"})
      delete_if_present(dm, scratch);
    m_SlowDown_f029(g_time_delay);
    remove_scratch_file("_tmpstr.csv");
    remove_scratch_file("_tstats.csv");
    m_SlowDown_f029(g_time_delay);
    hide();

    {
      const platform::PickWords words(kDrawAndPickBlock);
      dm.ParseCommand("write-single-string &_tmpstr");
    }
    if (!m_check_if_file_exist_f003("_tmpstr.dm")) {
      refusal = "No ore-block string was picked in the design window.";
      return;
    }
    measured_outline_ = ore_block_outline("_tmpstr");
    dm.ParseCommand("write-all-strings &_tmpper ''");
    dm.ParseCommand("erase-all 'yes'");
    strings_erased = true;
    m_SlowDown_f029(base::to_int32(g_time_delay / 100.0));

    dm.ParseCommand(
        "proper  &PERIMIN=_tmpstr &PERIMOUT=_tmpstr1 @MODE=0 @AREA=1 @CLOSE=1 @CLOCKWSE=1 @VPLANE=1 @TOL=0 "
        "@REDUCE=0 @EXTEND=0 @CROSS=0 @ECHO=0");
    read_back_output(dm, "output  &IN=_tmpstr1 *F1=AREA @CSV=1 @NODD=1 @ECHO=0 '_tmpstr.csv'", "_tmpstr.csv",
                     g_time_delay, "the block's area");
    const auto area_items = base::read_items(read_extract(p, "_tmpstr.csv"));
    Text4.set_text(area_text(base::numeric_prefix(area_items.front())));

    dm.ParseCommand(
        "selexy  &IN=gc_combined_s &PERIM=_tmpstr &OUT=_tmp1 *X=XC *Y=YC @OUTSIDE=0 @PRINT=0 {ZC>" +
        base::number_text(*bench) + ",ZC<" + base::number_text(*bench + 9) + "}");
    dm.ParseCommand(
        "extra  &IN=_tmp1 &OUT=_tmp2 @ECHO=0 'VOL=XINC*YINC*ZINC' 'TON=VOL*SG' 'WNSR=NSR*VOL' "
        "'WAU=AUTOT*VOL' "
        "'WCU=CUTOT*VOL' 'WS=STOT*VOL' 'WSG=SG*VOL' 'WFETOT=FETOT*VOL' 'WMCODE=MCODE*VOL' '' 'GO'");
    dm.ParseCommand(
        "stats  &IN=_tmp2 &OUT=_tstats *F1=VOL *F2=TON *F3=WAU *F4=WCU *F5=WS *F6=WSG *F7=WNSR *F8=WFETOT "
        "*F9=WMCODE");
    dm.ParseCommand(
        "stats  &IN=_tmp2 &OUT=_tstats2 *F1=VOL *F2=TON *F3=AUTOT *F4=CUTOT *F5=STOT *F6=SG *F7=NSR "
        "*F8=FETOT "
        "*F9=MCODE");
    // The package has finished a command when the call returns: the extract is required at once
    // rather than polled for.
    read_back_output(dm, "output  &IN=_tstats *F1=TOTAL *F2=FIELD @CSV=1 @NODD=0 @ECHO=0 '_tstats.csv'",
                     "_tstats.csv", g_time_delay, "the block's statistics");
    const auto read = read_ore_block_totals(read_extract(p, "_tstats.csv"));
    measured_tonnes_ = read.totals && !platform::dm::is_absent(read.totals->ton) ? read.totals->ton : 0;
    measured_cells_ = records_of("_tmp1.dm").value_or(0);
    if (!read.totals) {
      refusal = read.refusal + " Nothing is shown.";
    } else {
      values = ore_block_values(*read.totals);
      Text5.set_text(values->volume_text);
      Text6.set_text(values->density_text);
      Text7.set_text(values->tonnes_text);
      Text8.set_text(values->autot_text);
      Text9.set_text(values->cutot_text);
      Text10.set_text(values->stot_text);
      Text13.set_text(values->fetot_text);
      Text12.set_text(values->nsr_text);
      Text11.set_text(values->material_type);
      Label16.set_caption(values->mcode_text);
    }
    dm.ParseCommand("get-all-strings &_tmpper''");
    m_SlowDown_f029(g_time_delay);
    show();
    p.release_datamine();
  });
  if (!ran) return;
  if (!refusal.empty()) {  // the body has brought the strings back where it had taken them
    show();
    dialogs::msg_box(refusal, dialogs::vbExclamation);
    return;
  }
  if (!values->has_cells) {
    dialogs::msg_box("No cell of gc_combined_s lies inside the block between " + base::number_text(*bench) +
                         " and " + base::number_text(*bench + 9) + ".",
                     dialogs::vbInformation);
    return;
  }
  Command4.set_enabled(true);
}

bool qy_oreblk1::tonnage_confirmed() {
  const auto typed = base::parse_number(Text7.text());
  if (!typed || *typed <= measured_tonnes_) return true;
  const std::string cells =
      measured_cells_ == 1 ? "the 1 cell" : "the " + std::to_string(measured_cells_) + " cells";
  return dialogs::msg_box("The Tonnes box holds " + base::trim(Text7.text()) + " t, more than the " +
                              base::number_text(std::floor(measured_tonnes_)) + " t that " + cells +
                              " of gc_combined_s inside the block hold. Save the block with " +
                              base::trim(Text7.text()) + " t?",
                          dialogs::vbYesNo | dialogs::vbQuestion | dialogs::vbDefaultButton2) ==
         dialogs::vbYes;
}

bool qy_oreblk1::same_block(const std::optional<OreBlockOutline>& picked) const {
  // Two files the package wrote that cannot be read as strings cannot be told apart: the pick is taken
  // as the block measured, as nothing shows otherwise.
  if (!picked || !measured_outline_) return !picked && !measured_outline_;
  return same_outline(*picked, *measured_outline_);
}

void qy_oreblk1::Command4_Click() {
  const OreBlockBoxes boxes{Text1.text(), Text2.text(), Text3.text(), Text11.text(),
                            Text4.text(), Text5.text(), Text6.text(), Text7.text(),
                            Text8.text(), Text9.text(), Text10.text()};
  // The texts go into a command: the click has checked each first, and nothing is sent for a
  // refused one.
  if (!tonnage_confirmed()) return;
  if (!m_checkdatamine1()) return;
  const double bench = base::parse_number(boxes.bench).value_or(0);
  run_design_handler({352, "Save String", kUnit}, "The block could not be saved", [&](Procedure& p) {
    base::ch_dir(g_project_dir);
    // A block is kept once: the bench's block of the same Id is replaced whole, and only on a Yes.
    const SavedOreBlocks saved = saved_ore_blocks(bench, boxes.id);
    if (saved.holds_block &&
        !dialogs::may_replace("Bench " + base::number_text(bench) + " already holds ore block " +
                                  base::trim(boxes.id) + " in oreblk_per. Replace it with this block?",
                              dialogs::vbYesNo | dialogs::vbQuestion))
      return;
    // The save is read from oreblk_per, which the run writes with the block in it.
    StepOutcome outcome(kCaption);
    auto& dm = p.create_datamine();
    delete_if_present(dm, "_tmpstr");
    {
      const platform::PickWords words(kPickBlockToSave);
      dm.ParseCommand("write-single-string &_tmpstr");
    }
    m_SlowDown_f029(g_time_delay);
    if (!m_check_if_file_exist_f003("_tmpstr.dm")) {
      dialogs::msg_box("No ore-block string was picked in the design window.", dialogs::vbExclamation);
      return;
    }
    // The boxes hold the figures "Model" measured in its string: saved with another string they
    // would be that string's figures, which nobody measured.
    if (const auto picked = ore_block_outline("_tmpstr"); !same_block(picked)) {
      const std::string picked_extent = picked ? outline_extent(*picked) : std::string("unreadable");
      const std::string measured_extent =
          measured_outline_ ? outline_extent(*measured_outline_) : std::string("none");
      // A string moved point by point inside its extent reads as the block measured: what differs is
      // said.
      dialogs::msg_box(
          picked_extent == measured_extent
              ? "The string picked has the extent of the block \"Model\" measured (" + measured_extent +
                    ") but not its points: it was changed after it was measured, and the boxes hold the "
                    "figures of the block as it was. Press \"Model\" on it to measure it again. The block "
                    "was not saved."
              : "The string picked (" + picked_extent + ") is not the block \"Model\" measured (" +
                    measured_extent +
                    "): the boxes hold that block's figures. Pick the block measured, or press \"Model\" on "
                    "this string to measure it first. The block was not saved.",
          dialogs::vbExclamation);
      return;
    }
    dm.ParseCommand(ore_block_save_command(boxes, saved.next_pvalue));
    if (saved.holds_others) {
      std::string earlier = kOreBlocks;
      if (saved.holds_block) {
        dm.ParseCommand("copy  &IN=oreblk_per &OUT=_t2 " + other_blocks_selection(bench, boxes.id));
        earlier = "_t2";
      }
      dm.ParseCommand("append  &IN1=_tmp1 &IN2=" + earlier + " &OUT=_t3 @SEQUENCE=0 @PROTODD=0 @PRINT=0");
      m_SlowDown_f029(g_time_delay);
      dm.ParseCommand("copy  &IN=_t3 &OUT=oreblk_per");
    } else {
      // The project's first block, or the one block it held replaced: its string is the file.
      dm.ParseCommand("copy  &IN=_tmp1 &OUT=oreblk_per");
    }
    m_SlowDown_f029(g_time_delay);
    p.release_datamine();
    outcome.expect(StepOutput{std::string(kOreBlocks) + ".dm"});
    outcome.tell("Complete", dialogs::vbInformation);
  });
}

void qy_oreblk1::Command5_Click() {
  unload();
  g_op_code = 2;
  auto& bench_view = forms::instance<qy_pd>();
  bench_view.set_caption("Ore Block Perimeters");
  bench_view.Command4.set_caption("Get Info");
  bench_view.show(forms::Modality::Modal);
}

void qy_oreblk1::Command6_Click() {
  if (!m_checkdatamine1()) return;
  const OreBlockReportBoxes boxes{Text1.text(),
                                  Text3.text(),
                                  Text4.text(),
                                  Text11.text(),
                                  {Text5.text(), Text6.text(), Text7.text(), Text8.text(), Text9.text(),
                                   Text10.text(), Text13.text(), Text12.text()}};
  run_design_handler({999, "", "qy_orrblk1"}, "The ore-block report could not be made", [&](Procedure& p) {
    auto& dm = p.create_datamine();
    auto excel = office::create_excel(office::kExcelApplication);
    dm.ParseCommand("output  &IN=_tmpstr *F1=XP *F2=YP @CSV=1 @NODD=0 @ECHO=0 '_tmpstrp.csv'");
    m_SlowDown_f029(g_time_delay);
    // An extract left by an earlier report must not be reported as this block's.
    read_back_output(dm,
                     "output  &IN=_tstats2 *F1=FIELD *F2=NRECORDS *F3=NSAMPLES *F4=NMISVALS *F5=MINIMUM "
                     "*F6=MAXIMUM @CSV=1 @NODD=0 @ECHO=0 '_tstats2.csv'",
                     "_tstats2.csv", base::to_int32(g_time_delay / 100.0), "the block's statistics");
    dm.ParseCommand("output  &IN=_tmp2 *F1=AUTOT *F2=CUTOT *F3=NSR @CSV=1 @NODD=0 @ECHO=0 '_tmod.csv'");
    m_SlowDown_f029(g_time_delay);
    const auto statistics = read_report_statistics(read_extract(p, "_tstats2.csv"));
    write_ore_block_report(*excel, boxes, statistics);
    // The workbook goes to the desktop's spreadsheet program as a working copy, unsaved.
    excel->hand_over();
    excel->set_visible(false);
    p.release_datamine();
  });
}

void qy_oreblk1::Command3_Click() {
  unload();
  if (auto* bench_view = forms::find_form(qy_pd::form_name)) bench_view->unload();
  if (shell::step_registered("vantor"))
    shell::show_step_form("vantor");
  else
    show_main_window();
}
