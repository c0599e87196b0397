#include "import/frm_kwv.h"

#include <filesystem>

#include "base/drives.h"
#include "base/walked_names.h"
#include "import/old_borehole_conversion.h"
#include "platform/forms/box_check.h"
#include "shared/box_rules.h"
#include "shared/file_dialogs.h"
#include "shared/output_name_rule.h"
#include "shared/shared_state.h"

namespace {

const bool registered = forms::register_form<frm_kwv>();

// The Ondrel file by its name in the folder the templates are written to, when it lies there: a
// template written under that name would take its place. One in another folder is no template's.
std::vector<std::string> input_among_templates(const frm_kwv& form) {
  const std::string input = form.Text1.text();
  if (input.empty()) return {};
  const std::filesystem::path path = base::resolve(input);
  const std::string name = path.filename().string();
  if (name.empty()) return {};
  // The same file by both names, each as a reader reaches it (base/walked_names.h).
  const auto in_project = base::status_at(base::resolve(name));
  const auto given = base::status_at(path);
  if (!in_project.reached() || !given.reached() || in_project.status.st_dev != given.status.st_dev ||
      in_project.status.st_ino != given.status.st_ino)
    return {};
  return {name};
}

}  // namespace

frm_kwv::frm_kwv() : Form(form_name) {
  set_caption("kwv");
  set_style({.border_style = forms::BorderStyle::FixedSingle, .max_button = false});
  move(3000, 2000, 7800, 4560);

  const forms::BoxRule template_rule =
      output_name_rule({.reads = [this] { return input_among_templates(*this); }, .with_extension = true});

  const struct {
    forms::Label& label;
    const char* caption;
    forms::TextBox& box;
    const char* text;
    forms::BoxRule rule;
  } rows[] = {
      // The old file is read where it is; left empty, Apply asks for it in its own words.
      {Label1, "Input File (Old Ondrel (*.dat or *.tad)", Text1, "", existing_file_rule().or_empty()},
      // The templates are written into the project folder under these names, never elsewhere and
      // never over the Ondrel file; the prefix only makes the names ("TMP." + "_col.csv", the others
      // as long), so it is held to the same rule as the name it makes.
      {Label2, "Output File", Text2, "TMP.",
       output_name_rule({.after = "_col.csv", .with_extension = true}).or_empty()},
      {Label3, "Collar File", Text3, "col", template_rule},
      {Label4, "Assay File", Text4, "ass", template_rule},
      {Label5, "Lithological File", Text5, "lth", template_rule},
      {Label6, "Stratigraphical File", Text6, "sta", template_rule},
  };
  int top = 240;
  for (const auto& row : rows) {
    row.label.set_caption(row.caption);
    row.label.set_geometry({120, top, 3000, 285});
    row.box.set_text(row.text);
    row.box.set_geometry({3240, top, 3000, 285});
    forms::accepts(row.box, row.rule, row.caption);
    top += 480;
  }
  Command3.set_caption("Browse…");
  Command3.set_geometry({6360, 240, 1215, 285});
  Label7.set_geometry({120, top, 3000, 285});
  Command2.set_caption("Apply");
  Command2.set_geometry({3240, top + 480, 1335, 375});
  Command1.set_caption("Exit");
  Command1.set_geometry({4800, top + 480, 1335, 375});

  Command1.on(forms::Event::Click, [this] { Command1_Click(); });
  forms::checks_boxes(Command2, "Nothing was converted.");
  Command2.on(forms::Event::Click, [this] { Command2_Click(); });
  Command3.on(forms::Event::Click, [this] { Command3_Click(); });
  Text2.on(forms::Event::Change, [this] { Text2_Change(); });
}

void frm_kwv::Command1_Click() {
  forms::end_program();
}

void frm_kwv::Command2_Click() {
  m_frm_kwv_p();
}

// A cancelled dialog leaves the box as it was: g_current_file then holds no file the user chose here.
void frm_kwv::Command3_Click() {
  if (m_get_file_p052("Select Ondrel File", "*.*", "*.*")) Text1.set_text(g_current_file);
}

void frm_kwv::Text2_Change() {
  const std::string prefix = Text2.text();
  Text3.set_text(prefix + "_col.csv");
  Text4.set_text(prefix + "_ass.csv");
  Text5.set_text(prefix + "_lth.csv");
  Text6.set_text(prefix + "_sta.csv");
}
