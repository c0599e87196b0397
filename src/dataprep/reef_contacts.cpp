#include "dataprep/reef_contacts.h"

#include <filesystem>

#include "base/drives.h"
#include "base/text_rules.h"
#include "dataprep/f_topbot.h"
#include "dataprep/surpac_dtm_import.h"
#include "platform/dialogs.h"
#include "shared/code_tables.h"
#include "shared/datamine_steps.h"
#include "shared/frm_message.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"
#include "shared/step_windows.h"
#include "shell/step_registry.h"

namespace {

const std::string kWait;  // a wait of the whole delay between two commands

std::vector<int> ticked_reefs(f_topbot& form) {
  std::vector<int> boxes;
  for (int i = 1; i <= f_topbot::kReefBoxes; ++i)
    if (form.rcb[i].value() != forms::vbUnchecked) boxes.push_back(i);
  return boxes;
}

// What Apply needs before anything runs; the refusal shown otherwise, or an empty text.
std::string refusal(f_topbot& form) {
  if (form.List1.list_count() == 0) return "Add at least one fault-block DTM file (Add File).";
  if (ticked_reefs(form).empty()) return "No reefs were selected. Select at least one reef";
  if (form.Check1.value() == forms::vbUnchecked && form.Check2.value() == forms::vbUnchecked)
    return "Tick DD Boreholes, RC Boreholes or both: they choose the samples the contacts come from.";
  return {};
}

// The fault block's directory in the project directory; one that exists already is no error.
void make_block_directory(const std::string& block) {
  if (!base::dir_exists(g_project_dir + "\\" + block)) base::mk_dir(g_project_dir + "\\" + block);
}

}  // namespace

std::string fault_block_name(const std::string& dtm_path) {
  const std::string name = dtm_path.substr(dtm_path.find_last_of('\\') + 1);
  return name.substr(0, name.size() < 4 ? 0 : name.size() - 4);
}

std::vector<std::string> reef_contact_commands(const std::string& samples, const std::string& reef) {
  return {
      "copy  &IN=" + samples + " &OUT=_tmp1 {REEF='" + reef + "'}",
      kWait,
      "zoom-all-graphics",
      "unload-all-data",
      "seltri  &IN=_tmp1 &OUT=_tmp &WIRETR=_tmp_tr &WIREPT=_tmp_pt *X=X *Y=Y *Z=Z @SELECT=3 @TOLERANC=0.0001",
      "unload-all-data",
      "unload-all-data",
      // The first sample of a hole is its top, the last its bottom; a hole's only sample is both.
      "extra  &IN=_tmp &OUT=_TMP1 @ECHO=0 'TOP=0' 'BOT=0' 'IF (BHID<>prev(BHID))' ' TOP=1' 'END' 'IF "
      "(BHID<>next(BHID))' ' BOT=1' 'END' 'GO'",
      kWait,
      "unload-all-data",
      "copy  &IN=_tmp1 &OUT=_tmp2 {BOT=1}",
      "unload-all-data",
      "copy  &IN=_tmp1 &OUT=_tmp3 {TOP=1}",
      "unload-all-data",
      "zoom-all-graphics",
      "selcop  &IN=_tmp2 &OUT=" + reef + "_BXYZ *F1=BHID *F2=REEF *F3=XEND *F4=YEND *F5=ZEND @KEEPALL=0",
      "zoom-all-graphics",
      "unload-all-data",
      "selcop  &IN=_tmp3 &OUT=" + reef +
          "_TXYZ *F1=BHID *F2=REEF *F3=XSTART *F4=YSTART *F5=ZSTART @KEEPALL=0",
      "unload-all-data",
      "unload-all-data",
      "unload-all-data",
      "output  &IN=_tmp2 *F1=BHID *F2=REEF *F3=XEND *F4=YEND *F5=ZEND @CSV=1 @NODD=0 @ECHO=0 '" + reef +
          "_bxyz.csv '",
      kWait,
      "unload-all-data",
      "unload-all-data",
      "output  &IN=_tmp3 *F1=BHID *F2=REEF *F3=XSTART *F4=YSTART *F5=ZSTART @CSV=1 @NODD=0 @ECHO=0 '" + reef +
          "_txyz.csv '",
      kWait,
      "unload-all-data",
      kWait,
  };
}

void m_f_topbot_p() {
  auto& form = forms::instance<f_topbot>();
  // Nothing runs on an empty list, without a reef or without a sample type.
  if (const std::string why = refusal(form); !why.empty()) {
    dialogs::msg_box(why, dialogs::vbOKOnly | dialogs::vbCritical);
    return;
  }
  if (!m_checkdatamine1()) return;
  run_procedure({326, " ", "m_f_topbot_p"}, [&](Procedure& p) {
    // Whatever happens, the user gets the main window back.
    p.on_failure([&] {
      if (form.loaded()) form.unload();
      show_main_window();
    });
    auto& dm = p.create_datamine();
    m_SlowDown_f029(g_time_delay);
    const bool dd = form.Check1.value() != forms::vbUnchecked, rc = form.Check2.value() != forms::vbUnchecked;
    const std::vector<int> reefs = ticked_reefs(form);
    std::vector<std::string> dtms;
    for (int i = 0; i < form.List1.list_count(); ++i) dtms.push_back(form.List1.list(i));
    form.hide();
    hide_main_window();
    auto& message = forms::instance<frm_message>();
    p.hold_window(message);
    message.show();
    g_current_file = dd ? "bhadd" : "bharc";
    if (dd && rc) {
      message.Label1.set_caption("Append BHADD  and BHARC");
      dm.ParseCommand("append  &IN1=bhadd &IN2=bharc &OUT=bhaall @SEQUENCE=0 @PROTODD=0 @PRINT=0");
      dm.ParseCommand("unload-all-data");
      m_SlowDown_f029(g_time_delay);
      g_current_file = "bhaall";
    }
    const std::string samples = g_current_file;
    message.Label1.set_caption("Number of FLTBLKS: " + base::number_text(static_cast<int>(dtms.size())));
    // The run is read from the string files it writes: the bottom and top contact of each reef in
    // each fault block.
    StepOutcome outcome("Top and Bottom Contact File");
    std::vector<std::string> skipped;
    for (const std::string& dtm : dtms) {
      const std::string block = fault_block_name(dtm);
      make_block_directory(block);
      // A block whose wireframe could not be made is skipped: the wireframe of the block before
      // must not pass for its own.
      if (!m_import_surpac_dtm_p025(dtm)) {
        skipped.push_back(block);
        continue;
      }
      for (int i : reefs) {
        const std::string reef = m_get_reef_f024(static_cast<std::int16_t>(i));
        message.Label1.set_caption("FLTBLK-" + block + " Reef - " + reef);
        for (const std::string& command : reef_contact_commands(samples, reef)) {
          if (command.empty())
            m_SlowDown_f029(g_time_delay);
          else
            dm.ParseCommand(command);
        }
        const std::string folder = g_project_dir + "\\" + block + "\\" + reef;
        for (const char* end : {"bot0.str", "top0.str"})
          outcome.expect(StepOutput{block + "\\" + reef + end});
        shell::call_step("m_output_surpac_stringfile_p086", {reef + "_bxyz.csv", folder + "bot0.str"});
        m_SlowDown_f029(g_time_delay);
        dm.ParseCommand("unload-all-data");
        shell::call_step("m_output_surpac_stringfile_p086", {reef + "_txyz.csv", folder + "top0.str"});
        m_SlowDown_f029(g_time_delay);
      }
    }
    form.unload();
    message.unload();
    show_main_window();
    if (!skipped.empty()) {
      std::string names;
      for (const auto& block : skipped) names += (names.empty() ? "" : ", ") + block;
      outcome.cause("These fault blocks were skipped, as their DTM or string file could not be imported: " +
                    names);
    }
    p.release_datamine();
    outcome.tell("Complete", dialogs::vbOKOnly | dialogs::vbInformation | dialogs::vbSystemModal);
  });
}
