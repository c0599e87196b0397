#include "sitesuite/menu_import/qy_default.h"

#include "base/channels.h"
#include "base/drives.h"
#include "base/text_rules.h"
#include "platform/dialogs.h"
#include "platform/forms/box_check.h"
#include "shared/box_rules.h"
#include "shared/file_test.h"
#include "shared/procedure_failure.h"
#include "shared/settings_file.h"
#include "shared/shared_state.h"
#include "shell/step_registry.h"

namespace {
const bool registered = forms::register_form<qy_default>();
}

qy_default::qy_default() : Form(form_name) {
  set_caption("Default");
  set_back_color(forms::kWhite);
  move(0, 0, 6015, 2085);
  Frame1.set_caption("");
  Frame1.set_back_color(forms::kWhite);
  Frame1.set_geometry({120, 60, 5775, 1935});
  Label3.set_caption("Oxv Parameters");
  Label3.set_container(Frame1);
  Label3.set_geometry({120, 360, 1455, 255});
  Text2.set_text("c:\\");
  Text2.set_container(Frame1);
  Text2.set_geometry({1620, 330, 3375, 285});
  Command3.set_caption("...");
  Command3.set_container(Frame1);
  Command3.set_geometry({5040, 330, 495, 285});
  Command1.set_caption("Save");
  Command1.set_container(Frame1);
  Command1.set_geometry({1620, 1200, 1215, 375});
  Command4.set_caption("Exit");
  Command4.set_container(Frame1);
  Command4.set_geometry({3000, 1200, 1215, 375});
  Label1.set_caption("");
  Label1.set_container(Frame1);
  Label1.set_geometry({120, 780, 5415, 255});

  Command3.on(forms::Event::Click, [this] {
    shell::show_step_form("frm_getdir", forms::Modality::Modal);
    Text2.set_text(g_current_file);
  });
  // The folder is kept as one line of qy_default.txt: a folder that is there.
  forms::accepts(Text2, existing_folder_rule(), "Oxv Parameters");
  forms::checks_boxes(Command1, "Nothing was saved.");
  Command1.on(forms::Event::Click, [this] { save(); });
  Command4.on(forms::Event::Click, [this] {
    unload();
    base::ch_drive("c");
    base::ch_dir(g_project_dir);
  });
}

void qy_default::Form_Load() {
  if (!m_check_if_file_exist_f003(kQyDefaultPath)) return;
  // A line that names no folder that is there is told, and the box keeps its folder.
  static constexpr SettingsFile kFile{"qy_default.txt", "Default"};
  SettingsReading reading(kFile, kQyDefaultPath);
  if (reading.lines().empty()) return;
  const std::string folder = base::trim(reading.lines()[0]);
  if (existing_folder_rule().holds(folder))
    Text2.set_text(folder);
  else
    reading.refuse(1, "the box keeps " + Text2.text());
  reading.tell();
}

void qy_default::save() {
  const bool saved = run_procedure(
      {350, "", "qy_default.frm"},
      [this](Procedure& p) {
        const int channel = p.open_channel(kQyDefaultPath, base::OpenMode::Output, 1);
        p.set_context("qy_default.txt does not exist or is corrupted");
        base::print(channel, {Text2.text()});
        p.close_channel(channel);
        return true;
      },
      false);
  if (saved) {
    // No step's end: the form keeps a setting of the installation, no project file.
    dialogs::msg_box("Complete", dialogs::vbInformation);
  } else {
    unload();
  }
}
