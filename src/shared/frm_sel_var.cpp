#include "shared/frm_sel_var.h"

#include "platform/dialogs.h"
#include "shared/file_test.h"
#include "shared/form_design.h"
#include "shared/project_database_file.h"
#include "shared/shared_state.h"

namespace {
const bool registered = forms::register_form<frm_sel_var>();
}

frm_sel_var::frm_sel_var() : Form(form_name) {
  set_caption("Estimation Variables");
  set_style(kChildPanelStyle);
  // As wide as the reef form, below which the general grade-control step places it.
  move(0, 0, 3480, 3945);

  design(Frame1, "", {60, 0, 3360, 3495});
  design(Label2, "Parameters ", {120, 240, 1275, 255}, &Frame1);
  DBList1.set_container(Frame1);
  DBList1.set_geometry({120, 480, 1275, 2205});
  DBList1.set_row_source(Data1);
  DBList1.set_list_field("INTERP");
  // The fields a step offers instead of the table's rows: hidden until it offers them.
  List1.set_container(Frame1);
  List1.set_geometry({120, 480, 1275, 2205});
  List1.set_visible(false);
  // The heading ends where its list ends.
  design(Label1, "Selected Parameters", {1455, 240, 1830, 255}, &Frame1)
      .set_alignment(forms::Alignment::Right);
  List2.set_container(Frame1);
  List2.set_geometry({2010, 480, 1275, 2205});
  int top = 600;
  for (auto [button, caption] :
       {std::pair{&Command1, ">"}, {&Command2, ">>"}, {&Command3, "<"}, {&Command4, "<<"}}) {
    design(*button, caption, {1455, top, 495, 375}, &Frame1);
    top += 480;
  }
  Data1.set_connect("Access 2000;");
  Data1.set_read_only(true);
  Data1.set_container(Frame1);
  Data1.set_geometry({120, 2760, 1275, 345});
  design(Label3, "", {120, 3180, 3165, 255}, &Frame1);

  Command1.on(forms::Event::Click, [this] { Command1_Click(); });
  Command2.on(forms::Event::Click, [this] { Command2_Click(); });
  Command3.on(forms::Event::Click, [this] { Command3_Click(); });
  Command4.on(forms::Event::Click, [this] { List2.clear(); });
}

void frm_sel_var::Form_Load() {
  move(g_next_left, g_next_top);
  const std::string database = project_database_file();
  if (m_check_if_file_exist_f003(database)) {
    Data1.set_database_name(database);
    Data1.set_record_source("Grade");
  } else {
    dialogs::msg_box(kProjectDatabaseMissing);
  }
}

void frm_sel_var::offer_fields(const std::vector<std::string>& fields) {
  load();
  List1.clear();
  for (const std::string& field : fields) List1.add_item(field);
  DBList1.set_visible(false);
  Data1.set_visible(false);
  List1.set_visible(true);
}

void frm_sel_var::Form_QueryUnload(std::int16_t& cancel, std::int16_t unload_mode) {
  if (unload_mode != forms::vbFormControlMenu || !showing_modal()) return;
  cancel = 1;
  hide();
}

// ">": the variable chosen in the left list joins the chosen ones, and the table's current row moves on
// unless it already lies past the last; nothing happens while none is chosen.
void frm_sel_var::Command1_Click() {
  if (List1.visible()) {
    if (List1.list_index() >= 0) choose(List1.list(List1.list_index()));
    return;
  }
  if (DBList1.list_index() < 0) return;
  choose(DBList1.text());
  if (!Data1.eof()) Data1.move_next();
}

// ">>": every row's first field, in table order, moving the current row from the first to past the last
// (every offered field, in order, when a step offers its own).
void frm_sel_var::Command2_Click() {
  if (List1.visible()) {
    for (int i = 0; i < List1.list_count(); ++i) choose(List1.list(i));
    return;
  }
  forms::DataSource* rows = Data1.recordset();
  if (!rows || rows->row_count() == 0) return;
  for (Data1.set_current_row(0); !Data1.eof(); Data1.move_next())
    choose(rows->value(Data1.current_row(), 0).value_or(""));
}

// A variable joins the chosen ones once: the steps run each chosen variable, and one chosen twice
// would be run, and written, twice.
void frm_sel_var::choose(const std::string& variable) {
  for (int i = 0; i < List2.list_count(); ++i)
    if (List2.list(i) == variable) return;
  List2.add_item(variable);
}

// "<": the chosen item of List2 leaves it; nothing happens while none is chosen.
void frm_sel_var::Command3_Click() {
  if (List2.list_index() >= 0) List2.remove_item(List2.list_index());
}
