#include "shell/frmdef.h"

#include "base/channels.h"
#include "base/drives.h"
#include "base/errors.h"
#include "platform/dialogs.h"
#include "platform/office.h"
#include "shared/shared_state.h"
#include "shell/installation.h"

namespace {

const bool registered = forms::register_form<frmdef>();

std::string in_folder(const std::string& folder, const char* name) {
  return folder.ends_with('\\') ? folder + name : folder + "\\" + name;
}

// Every line of a text file, or none when it does not exist.
std::vector<std::string> file_lines(const std::string& path) {
  std::vector<std::string> lines;
  if (!base::file_exists(path)) return lines;
  shell::OpenChannel file(path, base::OpenMode::Input);
  while (!base::eof(file.number())) lines.push_back(base::line_input(file.number()));
  return lines;
}

}  // namespace

frmdef::frmdef() : Form(form_name) {
  set_caption("Project Defaults");
  set_back_color(forms::kWhite);
  move(0, 0, 6240, 4230);
  lblHeading.set_geometry({240, 120, 5760, 375});
  lblHeading.set_caption("Project Defaults");
  lblHeading.set_alignment(forms::Alignment::Center);
  lblHeading.set_font({.size = 12, .bold = true});
  lblHeading.set_back_color(forms::kWhite);
  int top = 720;
  const auto row = [&](forms::Label& label, const char* caption, forms::TextBox& box, const char* text) {
    label.set_geometry({240, top + 60, 2055, 255});
    label.set_caption(caption);
    label.set_back_color(forms::kWhite);
    box.set_geometry({2400, top, 3600, 315});
    box.set_text(text);
    top += 480;
  };
  row(Label1, "Project Title", Text1, "");
  row(Label2, "Author 1", Text2, "Resource Geologist, Kovestra Project Team");
  row(Label3, "Author 2", Text3, "");
  row(Label4, "Company Name", Text4, "Company Name");
  row(Label5, "Effective Date of  Project", Text5, "");
  Command2.set_geometry({240, 3240, 1335, 435});
  Command2.set_caption("Exit");
  Command1.set_geometry({4665, 3240, 1335, 435});
  Command1.set_caption("Save");
  Command3.set_geometry({4080, 3240, 435, 435});
  Command3.set_caption("R");

  Command2.on(forms::Event::Click, [this] { unload(); });
  Command1.on(forms::Event::Click, [this] { Command1_Click(); });
  Command3.on(forms::Event::Click, [this] { Command3_Click(); });
}

void frmdef::Form_Load() {
  Text1.set_text("");
}

void frmdef::Command1_Click() {
  const std::string path = in_folder(g_start_dir, "defaults.txt");
  try {
    // Lines 1 and 2 stay, line 3 becomes the title; lines after it are kept too.
    auto lines = file_lines(path);
    if (lines.size() < 3) lines.resize(3);
    lines[2] = Text1.text();
    shell::write_file_lines(path, lines);
  } catch (const base::RuntimeError& e) {
    dialogs::msg_box("The project title could not be saved in " + path + ": " + e.description(),
                     dialogs::vbCritical);
    return;
  }
  unload();
}

void frmdef::Command3_Click() {
  try {
    base::ch_dir(g_project_dir);
    auto word = office::create_word(office::kWordApplication);
    office::Document& statement = word->open(in_folder(g_project_dir, "rs_template.doc"));
    const forms::TextBox* fields[] = {&Text1, &Text2, &Text3, &Text4};
    for (int n = 1; n <= 4; ++n) statement.set_field_result(n, fields[n - 1]->text());
    // Making the word processor visible hands the document to the desktop, so it is filled first.
    word->set_visible(true);
  } catch (const base::RuntimeError& e) {
    dialogs::msg_box("The resource statement template could not be filled: " + e.description(),
                     dialogs::vbCritical);
  }
}
