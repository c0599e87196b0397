#include "shell/view_access.h"

#include "base/errors.h"
#include "platform/dialogs.h"
#include "platform/forms/keyed_rows.h"
#include "shared/shared_state.h"

namespace {

const bool registered = forms::register_form<view_access>();

constexpr const char* kTables[] = {
    "grade", "spar",      "oreblkdef", "ktop_cut", "porosity_ruvessa", "porosity_tolma", "porosity_wendaro",
    "Sg_qy", "Sg_kelbrun"};
constexpr int kButtonsApart = 100;

}  // namespace

namespace shell {

std::string access_table(std::int16_t op_code) {
  if (op_code < 1 || op_code > static_cast<int>(std::size(kTables))) return {};
  return kTables[op_code - 1];
}

}  // namespace shell

view_access::view_access() : ParameterTableViewer(form_name, "Search Parameter Table ") {
  set_window_state(forms::WindowState::Maximized);
  Command1.set_geometry({4680, 6510, 1215, 495});
  Command2.set_caption("Delete");
  Command2.set_geometry({6120, 6510, 1215, 495});
  Command2.on(forms::Event::Click, [this] { Command2_Click(); });
}

void view_access::Form_Load() {
  const std::string table = shell::access_table(g_op_code);
  if (table.empty()) return;  // a code outside the table: no database, no table
  // The spar and oreblkdef tables stay the record source even without the database.
  const bool kept_without_database = g_op_code == 2 || g_op_code == 3;
  open_table(table, kept_without_database ? table : "");
}

void view_access::Form_Resize() {
  if (!fit_grid()) return;
  const int centre = width() / 2;
  const int top = buttons_top();
  Command1.move(centre - kButtonsApart - Command1.width(), top);
  Command2.move(centre + kButtonsApart + Command2.width(), top);
}

// The current record goes only after a Yes to the question naming it (No is the default): it goes
// from OXV.mdb at once. The next one becomes current, or the last one when the deleted record was the
// last.
void view_access::Command2_Click() {
  try {
    const forms::DataSource* rows = DBGrid1.rows();
    const int row = Data1.current_row();
    if (rows && row >= 0 && row < rows->row_count() && !forms::row_may_go(DBGrid1, row)) return;
    Data1.delete_current();
    Data1.move_next();
    if (Data1.eof()) Data1.move_last();
  } catch (const base::RuntimeError& e) {
    dialogs::msg_box(e.description());
  }
}
