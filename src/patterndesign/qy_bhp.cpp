#include "patterndesign/qy_bhp.h"

#include <string>
#include <vector>

#include "base/channels.h"
#include "base/clock.h"
#include "base/drives.h"
#include "base/text_rules.h"
#include "patterndesign/blast_perimeters.h"
#include "patterndesign/design_handler.h"
#include "patterndesign/project_perimeters.h"
#include "patterndesign/qy_pd.h"
#include "patterndesign/scratch_files.h"
#include "patterndesign/suite_return.h"
#include "platform/datamine.h"
#include "platform/datamine/designwindow/pick_words.h"
#include "platform/dialogs.h"
#include "platform/forms/box_check.h"
#include "shared/counting.h"
#include "shared/datamine_steps.h"
#include "shared/file_dialogs.h"
#include "shared/file_test.h"
#include "shared/form_design.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"

namespace {

const bool registered = forms::register_form<qy_bhp>();

constexpr const char* kUnit = "qy_bhp.frm";
constexpr const char* kErrorTitle = "Error Message";
constexpr const char* kLabelPerimeters = "annot-str-cen '' '3.0' '1.0' '0.0' 'PROJNO' '' '' '' ''";

void send_all(platform::DatamineObject& dm, const std::vector<std::string>& commands) {
  for (const auto& command : commands) dm.ParseCommand(command);
}

// Each command followed by its wait.
void send_each_waiting(platform::DatamineObject& dm, const std::vector<std::string>& commands) {
  for (const auto& command : commands) {
    dm.ParseCommand(command);
    m_SlowDown_f029(g_time_delay);
  }
}

std::int32_t short_wait() {
  return base::to_int32(g_time_delay / 10.0);
}

}  // namespace

qy_bhp::qy_bhp() : Form(form_name) {
  set_caption(kCaption);
  set_back_color(forms::kWhite);
  move(0, 0, 4320, 6600);
  design(Frame1, "", {120, 120, 3975, 6015});
  design(Label1, "Bench Level", {240, 240, 3495, 255}, &Frame1).set_alignment(forms::Alignment::Center);
  design(Label5, "3960", {240, 540, 3495, 315}, &Frame1).set_alignment(forms::Alignment::Center);
  design(Label2, "Project No", {240, 960, 1815, 255}, &Frame1);
  Text2.set_container(Frame1);
  Text2.set_geometry({2160, 920, 1095, 315});
  Text2.set_text("0001");
  design_up_down(UpDown1, Text2, {.min = 1, .max = 999});
  design(Label3, "Perimeter ID", {240, 1380, 3495, 255}, &Frame1).set_alignment(forms::Alignment::Center);
  design(Label4, "3960001", {240, 1680, 3495, 315}, &Frame1).set_alignment(forms::Alignment::Center);
  design(Label6, "Status 1-Planned  2-Actual", {240, 2160, 1815, 435}, &Frame1).set_word_wrap(true);
  Text1.set_container(Frame1);
  Text1.set_geometry({2160, 2160, 1095, 315});
  Text1.set_text("1");
  design_up_down(UpDown2, Text1, {.min = 1, .max = 2});
  int top = 2760;
  for (auto* button : {&Command2, &Command7, &Command4, &Command5, &Command1, &Command6, &Command3}) {
    button->set_container(Frame1);
    button->set_geometry({240, top, 3495, 375});
    top += 450;
  }
  Command2.set_caption("Update Selected perimeter");
  Command2.set_back_color(0x00C0C0C0);  // light grey
  Command7.set_caption("Get Perimeters");
  Command4.set_caption("Delete Perimeter");
  Command5.set_caption("Show project No");
  Command1.set_caption("Save Perimeters");
  Command6.set_caption("Exit");
  Command3.set_caption("New Bench");
  Command3.set_enabled(false);  // nothing enables it

  // A perimeter's number and status go into the bench file with it; they follow their arrows.
  forms::accepts(Text2, forms::BoxRule::whole_from(1, 999), "Project No");
  forms::accepts(Text1, forms::BoxRule::whole_from(1, 2), "Status 1-Planned  2-Actual");
  forms::checks_boxes(Command2, "Nothing was updated.");

  // Bound after the design values, which the form shows as they are until it loads.
  Text2.on(forms::Event::Change, [this] { Text2_Change(); });
  Command2.on(forms::Event::Click, [this] { Command2_Click(); });
  Command7.on(forms::Event::Click, [this] { Command7_Click(); });
  Command4.on(forms::Event::Click, [this] { Command4_Click(); });
  Command5.on(forms::Event::Click, [this] { Command5_Click(); });
  Command1.on(forms::Event::Click, [this] { Command1_Click(); });
  Command6.on(forms::Event::Click, [this] { Command6_Click(); });
}

void qy_bhp::Form_Load() {
  if (!m_checkdatamine1()) return;
  run_design_handler({351, " ", kUnit}, "The perimeters of the bench could not be counted",
                     [&](Procedure& p) {
                       auto& dm = p.create_datamine(g_dm_command_progid);
                       base::ch_dir(g_project_dir);
                       auto& bench_view = forms::instance<qy_pd>();
                       const std::string bench = base::trim(bench_view.Text1.text());
                       Label5.set_caption(bench);
                       dm.ParseCommand("copy  &IN=blast_per &OUT=_tmp {LEVEL=" + bench + "}");
                       m_SlowDown_f029(g_time_delay);
                       // The count of numbers in use plus one, not the highest plus one: after a deletion it
                       // can be a number the bench has, which Update then refuses.
                       const int in_use = m_get_number_of_id_f014("PROJNO");
                       Text2.set_text(std::to_string(in_use + 1));
                       bench_view.unload();
                       m_swot_f030(kCaption);
                       p.release_datamine();
                     });
}

void qy_bhp::Text2_Change() {
  Label4.set_caption(perimeter_id(Label5.caption(), Text2.text()));
}

void qy_bhp::Command2_Click() {
  // Both boxes were checked by the click before anything is sent: the picked string leaves the
  // window at once, and a perimeter without its number or status must never reach the bench file.
  const auto number = project_number(Text2.text());
  const auto status = perimeter_status(Text1.text());
  if (!number || !status) return;
  if (!m_checkdatamine1()) return;
  run_design_handler(
      {351, "Update Selected perimeter", kUnit}, "The perimeter could not be updated", [&](Procedure& p) {
        auto& dm = p.create_datamine();
        base::ch_dir(g_project_dir);
        delete_if_present(dm, "_tmpstr");
        {
          const platform::PickWords words("Click on the perimeter to update, then press Done.");
          dm.ParseCommand("write-single-string &_tmpstr");
        }
        read_back_output(dm, "output  &IN=_tmpo2 *F1=PROJNO @CSV=1 @NODD=0 @ECHO=0 '_tmp.csv'", "_tmp.csv",
                         g_time_delay, "the bench file _tmpo2");
        if (!m_check_if_file_exist_f003("_tmpstr.dm")) {
          dialogs::msg_box("No string was selected. Select the string of the perimeter in the design window.",
                           dialogs::vbExclamation);
          return;
        }
        if (project_number_taken(read_extract(p, "_tmp.csv"), *number)) {
          dialogs::msg_box("The selected Project No." + Text2.text() +
                               " already exists. Please select a number that does not exists",
                           dialogs::vbCritical);
          return;
        }
        dm.ParseCommand("erase-string 'yes'");
        m_SlowDown_f029(g_time_delay);
        dm.ParseCommand(perimeter_attributes_command(*status, *number, Label5.caption(), Label4.caption(),
                                                     base::date_mdy(base::now())));
        m_SlowDown_f029(g_time_delay);
        send_each_waiting(dm, {"append  &IN1=_tmpo2 &IN2=_tmp &OUT=_tmp2 @SEQUENCE=0 @PROTODD=0 @PRINT=0",
                               "copy  &IN=_tmp2 &OUT=_tmpo2"});
        send_all(dm,
                 {"filter-strings 'COLOUR=5 or COLOUR=6' ''", "redraw-display", "erase-all 'yes'",
                  "filter-strings '' ''", "get-all-strings &_tmpo2 ''", "redraw-display", kLabelPerimeters});
        m_SlowDown_f029(g_time_delay);
        Text2.set_text(std::to_string(*number + 1));
        Text1.set_text("1");
        send_all(dm, {"delete  &IN=_tmp @CONFIRM=0", "delete  &IN=_tmp2 @CONFIRM=0",
                      "delete  &IN=_tmpstr @CONFIRM=0"});
        m_SlowDown_f029(g_time_delay);
        p.release_datamine();
      });
}

void qy_bhp::Command7_Click() {
  if (!m_checkdatamine1()) return;
  run_design_handler(
      {351, " ", kUnit}, "The perimeters could not be loaded",
      [&](Procedure& p) {
        auto& dm = p.create_datamine(g_dm_command_progid);
        // A cancelled dialog leaves an earlier answer in g_current_file: nothing is loaded then.
        if (!m_get_dm_filename_p051("Get Perimeters")) return;
        send_all(dm, {"get-all-strings &" + g_current_file + " ''", "zoom-all-graphics", "redraw-display",
                      kLabelPerimeters});
        m_SlowDown_f029(g_time_delay);
        p.release_datamine();
      },
      kErrorTitle);
}

void qy_bhp::Command4_Click() {
  if (!m_checkdatamine1()) return;
  const bool deleted = run_design_handler(
      {351, "No perimeter selected", kUnit}, "The perimeter could not be deleted", [&](Procedure& p) {
        auto& dm = p.create_datamine(g_dm_command_progid);
        base::ch_dir(g_project_dir);
        // Without a pick the package writes nothing: an earlier string must not be read as this one.
        delete_if_present(dm, "_tmpstr");
        remove_scratch_file("_tmp.csv");
        const platform::PickWords words("Click on the perimeter to delete, then press Done.");
        send_all(dm, {"write-single-string &_tmpstr", "erase-string 'yes'", "redraw-display",
                      "output  &IN=_tmpstr *F1=PROJNO *F2=STATUS @CSV=1 @NODD=0 @ECHO=0 '_tmp.csv'"});
        m_SlowDown_f029(short_wait());

        p.set_context("Error opening _tmp.csv file. Make sure that a perimeter was selected");
        const int channel = p.open_channel("_tmp.csv", base::OpenMode::Input);
        base::line_input(channel);
        const std::int16_t q = base::to_int16(base::input_number(channel));
        const std::int16_t fired = base::to_int16(base::input_number(channel));
        p.close_channel(channel);

        if (fired == 2) {
          dialogs::msg_box(
              "The selected perimeter can not be deleted. Only planned perimeters can be deleted",
              dialogs::vbCritical);
          send_all(dm, {"get-all-strings &_tmpo2 ''", "redraw-display", kLabelPerimeters});
          m_SlowDown_f029(g_time_delay);
          return;
        }
        if (q >= 1) {
          p.set_context("Problem with datamine script");
          send_each_waiting(dm, {"copy  &IN=_tmpo2 &OUT=_tmp " + projects_above(q),
                                 "copy  &IN=_tmpo2 &OUT=_tmp2 " + projects_below(q),
                                 "append  &IN1=_tmp2 &IN2=_tmp &OUT=_tmpo2 @SEQUENCE=0 @PROTODD=0 @PRINT=0"});
          p.set_context("problem with erase all strings");
          send_all(dm, {"filter-strings 'COLOUR=5 or COLOUR=6' ''", "redraw-display", "erase-all 'yes'",
                        "filter-strings '' ''"});
          m_SlowDown_f029(g_time_delay);
          p.set_context("problem with loading data");
          send_all(dm, {"get-all-strings &_tmpo2 ''", "redraw-display", kLabelPerimeters});
          m_SlowDown_f029(g_time_delay);
          p.set_context("");
        }
        Text1.set_text("1");
        p.release_datamine();
      });
  if (!deleted) {
    // The form goes, as it always has after a failed deletion, but the user is not left without a
    // window: the suite comes back as after Exit.
    unload();
    return_to_suite();
  }
}

void qy_bhp::Command5_Click() {
  if (!m_checkdatamine1()) return;
  run_design_handler(
      {351, " ", kUnit}, "The perimeters could not be labelled",
      [&](Procedure& p) {
        p.create_datamine(g_dm_command_progid).ParseCommand(kLabelPerimeters);
        m_SlowDown_f029(g_time_delay);
        p.release_datamine();
      },
      kErrorTitle);
}

void qy_bhp::Command1_Click() {
  if (!m_checkdatamine1()) return;
  run_design_handler(
      {351, " ", kUnit}, "The perimeters could not be saved",
      [&](Procedure& p) {
        const std::int16_t level = bench_level(Label5.caption());
        auto& dm = p.create_datamine();
        base::ch_dir(g_project_dir);
        // A backup of its own for every save that writes over perimeters, so that an earlier one is
        // never overwritten; a blast_per without a perimeter yet (the installation's empty template)
        // has nothing to keep, and no empty backup is made of it.
        std::string backup;
        if (records_of(std::string(kBlastPerimeters) + ".dm").value_or(0) > 0) {
          backup = perimeter_backup_name(base::now());
          dm.ParseCommand("copy  &IN=blast_per &OUT=" + backup);
          m_SlowDown_f029(g_time_delay);
          if (!m_check_if_file_exist_f003(backup + ".dm"))
            base::raise_error(base::err::kFileNotFound,
                              "the backup " + backup + " of blast_per was not made");
        }
        const std::string kept = backup.empty() ? std::string("blast_per holds no perimeter yet")
                                                : "blast_per as it is now is kept as " + backup;

        // blast_per becomes the other benches and the bench file, which holds the bench's perimeters
        // as Update and Delete keep them (those shown in the window or not, and none of another
        // bench that Get Perimeters may have shown).
        for (const char* scratch : {"_t1", "_t2", "_t3", "_t4"}) delete_if_present(dm, scratch);
        send_each_waiting(dm, {"copy  &IN=blast_per &OUT=_t1 " + benches_above(level),
                               "copy  &IN=blast_per &OUT=_t2 " + benches_below(level),
                               "append  &IN1=_t1 &IN2=_t2 &OUT=_t3 @SEQUENCE=0 @PROTODD=0 @PRINT=0"});
        const std::int32_t other_points = m_Get_NumOfsamp_f019("_t3");
        const std::int32_t bench_points = m_Get_NumOfsamp_f019("_tmpo2");
        dm.ParseCommand("copy  &IN=_tmpo2 &OUT=_tmp");
        m_SlowDown_f029(g_time_delay);
        const std::int16_t perimeters = m_get_number_of_id_f014("PROJNO");
        const std::string bench = base::trim(Label5.caption());
        const auto answer =
            dialogs::msg_box(std::to_string(perimeters) + " perimeter(s) of bench " + bench + " (" +
                                 std::to_string(bench_points) + " points) will be stored in blast_per with " +
                                 std::to_string(other_points) + " points of the other benches. " + kept +
                                 ".\nSave the perimeters?",
                             dialogs::vbYesNo | dialogs::vbQuestion);
        if (answer == dialogs::vbYes) {
          const std::int32_t expected = other_points + bench_points;
          dm.ParseCommand("append  &IN1=_t3 &IN2=_tmpo2 &OUT=_t4 @SEQUENCE=0 @PROTODD=0 @PRINT=0");
          m_SlowDown_f029(g_time_delay);
          const std::int32_t made =
              m_check_if_file_exist_f003("_t4.dm") ? m_Get_NumOfsamp_f019("_t4") : std::int32_t{-1};
          if (made != expected) {
            dialogs::msg_box("blast_per was not changed: the perimeters to store came to " +
                                 (made < 0 ? std::string("no file") : std::to_string(made) + " points") +
                                 " where " + std::to_string(expected) + " were expected.",
                             dialogs::vbCritical, kErrorTitle);
          } else {
            dm.ParseCommand("copy  &IN=_t4 &OUT=blast_per");
            m_SlowDown_f029(g_time_delay);
            const std::int32_t stored = m_Get_NumOfsamp_f019(kBlastPerimeters);
            if (stored == expected)
              dialogs::msg_box("Blast Hole Perimeters Saved ", dialogs::vbOKOnly);
            else
              dialogs::msg_box(
                  "blast_per holds " + std::to_string(stored) + " points where " + std::to_string(expected) +
                      " were expected." +
                      (backup.empty() ? std::string()
                                      : " blast_per as it was before this save is kept as " + backup + "."),
                  dialogs::vbCritical, kErrorTitle);
          }
        }
        send_all(dm,
                 {"delete  &IN=_t1 @CONFIRM=0", "delete  &IN=_t2 @CONFIRM=0", "delete  &IN=_t3 @CONFIRM=0"});
        delete_if_present(dm, "_t4");
        m_SlowDown_f029(g_time_delay);
        p.release_datamine();
      },
      kErrorTitle);
}

void qy_bhp::Command6_Click() {
  unload();
  return_to_suite();
}
