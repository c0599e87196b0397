#include "dataprep/fault_block_wireframes.h"

#include <optional>
#include <string>
#include <vector>

#include "base/channels.h"
#include "base/drives.h"
#include "base/errors.h"
#include "base/text_rules.h"
#include "dataprep/reef_stack.h"
#include "platform/datamine.h"
#include "platform/datamine/table.h"
#include "platform/dialogs.h"
#include "platform/forms/asked_answer.h"
#include "shared/box_rules.h"
#include "shared/datamine_steps.h"
#include "shared/missing_input.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"
#include "shared/step_windows.h"

namespace {

// A name asked of the user, which goes into the commands: a plain name, asked again until it is one,
// so that it cannot bring other files or fields into them; nothing on Cancel.
std::optional<std::string> ask_name(const char* prompt, const char* title, const char* text) {
  return forms::ask({prompt, title, text}, file_name_rule());
}

std::string lower(const char* code) {
  return base::to_lower(code);
}

}  // namespace

ThicknessBounds thickness_bounds(double minimum, double maximum) {
  double low = minimum - 0.2 * minimum;
  if (low < 0) low = 0.5;
  return {low, maximum + 0.2 * maximum};
}

void m_sdw_p093() {
  run_procedure({252, " ", "m_sdw_p093"}, [](Procedure& p) {
    // The menu item closed the main window: it comes back however the tool ends.
    p.on_failure([] { show_main_window(); });
    if (!m_checkdatamine1()) return show_main_window();
    auto& dm = p.create_datamine();
    const auto block = ask_name("faultblock no FB?", "", "1");
    if (!block) return show_main_window();
    const std::string& fb = *block;
    // The package writes into the project directory, where the outcome is read.
    base::ch_dir(g_project_dir);
    // The outcome is read from the base string drawn and the fault block's wireframe the package wrote.
    StepOutcome outcome("SD Wireframe");
    for (const std::string& made :
         {"fb" + fb + "_des_per.dm", "_tfb" + fb + "_reef_tr.dm", "_tfb" + fb + "_reef_pt.dm"})
      outcome.expect(StepOutput{made});
    // The flagged samples and the fault blocks' wireframes are the site's own: no step makes them.
    const std::string from_site = "No step of the workbench makes it: put the site's file into the project.";
    parse_needing(
        dm,
        "seltri  &IN=bha_flag &OUT=_TMP" + fb + " &WIRETR=fb" + fb + "_tr &WIREPT=fb" + fb +
            "_pt *X=X *Y=Y *Z=Z @SELECT=3 @TOLERANC=0.001 {FLAG=1}",
        {{"bha_flag.dm", from_site}, {"fb" + fb + "_tr.dm", from_site}, {"fb" + fb + "_pt.dm", from_site}});
    dm.ParseCommand("get-points &_tmp" + fb + " 'yes' 'XB' 'YB' 'ZB' ''");
    dm.ParseCommand("zoom-all-graphics");
    dm.ParseCommand("get-wf-data &ecba_gen_tr &ecba_gen_pt");
    dm.ParseCommand("get-wf-data &fb" + fb + "_tr &fb" + fb + "_pt");
    dm.ParseCommand("filter-points 'REEF='ECBA'' ''");
    dm.ParseCommand("redraw-display");
    m_SlowDown_f029(g_time_delay);
    // The user draws the base string in the design window; the box's OK is the window's Done.
    // Cancel ends the tool before anything is written: the stack would be built from no string.
    const auto end =
        platform::hand_design_window_to_user({.kind = platform::UserTaskKind::draw,
                                              .prompt = "create base string for ecba then continue",
                                              .box = dialogs::vbCritical | dialogs::vbOKOnly});
    if (end == platform::UserTaskEnd::cancelled) return show_main_window();
    dm.ParseCommand("write-all-strings &fb" + fb + "_des_per ''");
    dm.ParseCommand("write-all-strings &t2_per ''");
    m_SlowDown_f029(g_time_delay);
    // Each reef's surface from the working string, which is then raised to the next reef's level.
    for (const StackedReef& reef : kReefStack) {
      const std::string code = reef.code, colour = base::number_text(reef.colour);
      const std::string string_file = "t" + base::number_text(reef.position) + "_per";
      dm.ParseCommand("erase-wireframes 'yes'");
      dm.ParseCommand("erase-all 'yes'");
      dm.ParseCommand("redraw-display");
      dm.ParseCommand("filter-points 'REEF='" + code + "'' ''");
      dm.ParseCommand("redraw-display");
      dm.ParseCommand("get-all-strings &" + string_file + " ''");
      dm.ParseCommand("redraw-display");
      m_SlowDown_f029(g_time_delay);
      dm.ParseCommand("make-the-dtm 'select-colour-" + colour + "'     @attribute='COLOUR'," + colour +
                      ".0 'continue'");
      m_SlowDown_f029(g_time_delay);
      dm.ParseCommand("write-wf-data &_t" + code + "_tr &_t" + code + "_pt");
      dm.ParseCommand("redraw-display");
      m_SlowDown_f029(g_time_delay);
      dm.ParseCommand("extra  &IN=" + string_file + " &OUT=t" + base::number_text(reef.position + 1) +
                      "_per @ECHO=0 'ZP=ZP+" + base::number_text(reef.distance) + "' '' '' 'GO'");
    }
    // The last surface made (VCR) is still in the window: cleared first, so that the fault block's
    // wireframe holds each reef's surface once and not VCR's twice over.
    dm.ParseCommand("erase-wireframes 'yes'");
    for (std::size_t k = 0; k < kReefStack.size(); ++k) {
      const std::string code = lower(kReefStack[k].code);
      dm.ParseCommand("get-wf-data &_t" + code + "_tr &_t" + code + "_pt");
      if (k == 0) dm.ParseCommand("zoom-all-graphics");
      if (k >= 1 && k <= 6) dm.ParseCommand("redraw-display");
    }
    dm.ParseCommand("write-wf-data &_tfb" + fb + "_reef_tr &_tfb" + fb + "_reef_pt");
    m_SlowDown_f029(g_time_delay);
    outcome.tell("complete", dialogs::vbOKOnly);
    p.release_datamine();
    show_main_window();
  });
}

void m_sdwireframe_p094() {
  run_procedure({311, " ", "m_sdwireframe_p094"}, [](Procedure& p) {
    p.on_failure([] { show_main_window(); });
    if (!m_checkdatamine1()) return;
    auto& dm = p.create_datamine();
    dm.ParseCommand("unload-all-data");
    m_SlowDown_f029(g_time_delay);
    hide_main_window();
    const auto block = ask_name("Enter fault block number", "1", "");
    const auto top = block ? ask_name("enter top reef", "ECBW", "") : std::nullopt;
    const auto named = top ? ask_name("enter reef", "ECB", "") : std::nullopt;
    if (!named) return show_main_window();
    const std::string &fb = *block, &reef = *named;
    base::ch_dir(g_project_dir);
    g_current_reef = *top;
    dm.ParseCommand("copy  &IN=bha_flag &OUT=_tmpc {REEF='" + *top + "',FLAG=1}");
    dm.ParseCommand("seltri  &IN=_tmpc &OUT=_tmpcomp &WIRETR=fb" + fb + "_tr &WIREPT=fb" + fb +
                    "_pt *X=X *Y=Y *Z=Z @SELECT=3 @TOLERANC=0.0001");
    dm.ParseCommand("get-points &_tmpCOMP 'yes' 'XEND' 'YEND' 'ZEND' ''");
    dm.ParseCommand("zoom-all-graphics");
    // A fixed prototype: origin (5100, -24000, -1200), 256 by 256 cells of 25 by 25 m, one 700 m high.
    dm.ParseCommand(
        "protom  &OUT=spros @ROTMOD=0 '' '' '5100' '-24000' '-1200' '25' '25' '700' '256' '256' '1'");
    dm.ParseCommand("addtri  &WIRETR1=seam_tr &WIREPT1=seam_pt &WIRETR2=" + reef + "_b_fb" + fb +
                    "_tr &WIREPT2=" + reef + "_b_fb" + fb + "_pt &WIRETROU=_TMP_TR &WIREPTOU=_TMP_PT");
    dm.ParseCommand(
        "trifil  &PROTO=spros &MODEL=_TSM &WIRETR=_tmp_tr &WIREPT=_tmp_pt @MODLTYPE=5 @MAXDIP=0 @SPLITS=0 "
        "@PLANE='XY' @XSUBCELL=5 @YSUBCELL=5 @ZSUBCELL=1 @RESOL=0");
    dm.ParseCommand("copy  &IN=compreef &OUT=_tmpc {REEF='" + reef + "'}");
    dm.ParseCommand(
        "estima  &PROTO=_tsm &IN=_tmpc &SRCPARM=sparw &ESTPARM=eparw &MODEL=_TMPM2 *X=X *Y=Y *Z=Z "
        "@DISCMETH=1 "
        "@XPOINTS=1 @YPOINTS=1 @ZPOINTS=1 @PARENT=0 @MINDISC=1 @COPYVAL=0 @FVALTYPE=1 @XSUBCELL=1 "
        "@YSUBCELL=1 "
        "@ZSUBCELL=1 @LINKMODE=3 @UCSAMODE=2 @UCSBMODE=3 @UCSCMODE=2 @PLANE=1 @TOLRNC=0 @PRINT=0 @ECHO=0 "
        "{REEF='" +
        reef + "'}");
    m_SlowDown_f029(g_time_delay);
    dm.ParseCommand("stats  &IN=_tmpcomp &OUT=STATSREEF *F1=VT {REEF='" + reef + "'} ''");
    // The thickness seen in the samples: an earlier run's STATSREEF.TXT never stands in for it.
    read_back_output(
        dm, "output  &IN=statsreef *F1=MINIMUM *F2=MAXIMUM @CSV=1 @NODD=1 @ECHO=0 'STATSREEF.TXT' ''",
        "STATSREEF.TXT", g_time_delay, "the VT statistics of " + reef);
    const int channel = p.open_channel("statsreef.txt", base::OpenMode::Input, 1);
    double seen[2];
    for (double& value : seen) {
      const std::string item = base::input_item(channel);
      const auto number = base::parse_number(item);
      if (!number)
        base::raise_error(base::err::kTypeMismatch, "Type mismatch: \"" + item + "\" in statsreef.txt");
      value = *number;
    }
    p.close_channel(channel);
    // No VT of the reef among the flagged samples: the statistics are the package's absent value,
    // which as bounds would set every cell's VT to -1.2E+30.
    if (platform::dm::is_absent(seen[0]) || platform::dm::is_absent(seen[1]))
      base::raise_error(base::err::kInvalidProcedureCall, "No flagged sample of " + *top +
                                                              " in fault block " + fb + " has a VT of reef " +
                                                              reef + ": the thickness cannot be bounded");
    const ThicknessBounds bounds = thickness_bounds(seen[0], seen[1]);
    const std::string lo = base::number_text(bounds.low), hi = base::number_text(bounds.high);
    // The outcome is read from the reef's top the package works out and shows.
    StepOutcome outcome("SDWIREFRAME");
    outcome.expect(StepOutput{"_tmpm3.dm", {"ZTOP"}});
    dm.ParseCommand("extra  &IN=_tmpm2 &OUT=_tmpm3 @ECHO=0 'IF (VT<" + lo + ")' 'VT=" + lo +
                    "' 'END' 'IF (VT>" + hi + ")' 'VT=" + hi + "' 'END' 'ZTOP=(ZC-(ZINC/2))+VT' '' 'GO'");
    dm.ParseCommand("get-points &_tmpm3 'yes' 'XC' 'YC' 'ZTOP' ''");
    m_SlowDown_f029(g_time_delay);
    outcome.tell("complete", dialogs::vbOKOnly);
    p.release_datamine();
    show_main_window();
  });
}

void m_sd_addfb_p091() {
  run_procedure({251, " ", "m_sd_addfb_p091"}, [](Procedure& p) {
    if (!m_checkdatamine1()) return;
    auto& dm = p.create_datamine();
    const auto block = ask_name("fault block to add reefs", "", "1");
    if (!block) return;
    const std::string& fb = *block;
    base::ch_dir(g_project_dir);
    // ECB's wireframe in a block is named apart.
    const auto wireframe = [&fb](const StackedReef& reef) {
      const std::string code = lower(reef.code);
      return code == "ecb" ? "ecb_" + fb + "b" : code + "_" + fb;
    };
    // Each reef's wireframe in the block is the project's own: the first one missing is named before
    // anything is loaded, rather than the tool stopping half-way through the stack.
    std::vector<NeededFile> needed;
    for (const StackedReef& reef : kReefStack)
      for (const char* part : {"_tr.dm", "_pt.dm"})
        needed.push_back({wireframe(reef) + part, "Each reef's wireframe in fault block " + fb +
                                                      " is made in the design window and "
                                                      "saved under that name."});
    if (!needed_files_present("SD Add Fb", needed)) return p.release_datamine();
    for (std::size_t k = 0; k < kReefStack.size(); ++k) {
      const std::string name = wireframe(kReefStack[k]);
      dm.ParseCommand("get-wf-data &" + name + "_tr &" + name + "_pt");
      if (k == 0) dm.ParseCommand("zoom-all-graphics");
    }
    // The outcome is read from the block's wireframe the package wrote.
    StepOutcome outcome("SD Add Fb");
    for (const char* part : {"_reef_tr.dm", "_reef_pt.dm"}) outcome.expect(StepOutput{fb + part});
    dm.ParseCommand("write-wf-data &" + fb + "_reef_tr &" + fb + "_reef_pt");
    m_SlowDown_f029(g_time_delay);
    outcome.tell("Complete fb" + fb, dialogs::vbOKOnly);
    p.release_datamine();
  });
}

// Every pass would send the same commands and give the same result: one pass.
void m_sd_isopach_p092() {
  run_procedure({310, " ", "m_sd_isopach_"}, [](Procedure& p) {
    if (!m_checkdatamine1()) return;
    auto& dm = p.create_datamine();
    dm.ParseCommand("stats  &IN=compreef &OUT=STATS *F1=LENGTH *F2=AU {REEF='ECB'} '' ''");
    dm.ParseCommand("extra  &IN=compreef &OUT=_TMPCOMP @ECHO=0 'Z=0.5' 'GO'");
    dm.ParseCommand(
        "estima  &PROTO=spro502d &IN=_tmpcomp &SRCPARM=spari &ESTPARM=epari &MODEL=TMOMOD @DISCMETH=1 "
        "@XPOINTS=1 "
        "@YPOINTS=1 @ZPOINTS=1 @PARENT=1 @MINDISC=1 @COPYVAL=0 @FVALTYPE=1 @XSUBCELL=1 @YSUBCELL=1 "
        "@ZSUBCELL=1 "
        "@LINKMODE=3 @UCSAMODE=2 @UCSBMODE=3 @UCSCMODE=2 @PLANE=1 @TOLRNC=0 @PRINT=0 @ECHO=0 {REEF='ECB'}");
    dm.ParseCommand("stats  &IN=TMOMOD *F1=CW *F2=AUI '' ''");
    m_SlowDown_f029(g_time_delay);
    p.release_datamine();
  });
}
