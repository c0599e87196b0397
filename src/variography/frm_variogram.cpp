#include "variography/frm_variogram.h"

#include "base/errors.h"
#include "platform/dialogs.h"
#include "shared/file_test.h"
#include "shared/form_design.h"
#include "shared/parameter_table_rules.h"
#include "shared/project_database_file.h"
#include "shared/shared_state.h"
#include "variography/frm_vgramr.h"

namespace {
const bool registered = forms::register_form<frm_variogram>();

constexpr forms::FormStyle kGridStyle{.border_style = forms::BorderStyle::FixedSingle,
                                      .min_button = false,
                                      .max_button = false,
                                      .kind = forms::FormKind::MdiChild,
                                      .key_preview = true};
}  // namespace

frm_variogram::frm_variogram() : Form(form_name) {
  set_caption("Variogram Parameters");
  set_style(kGridStyle);
  move(0, 0, 8880, 3915);

  DBGrid1.set_geometry({0, 0, 8895, 3375});
  DBGrid1.set_data_source(Data1);
  // A value its field does not accept never reaches the project database.
  edits_parameter_rows(DBGrid1);
  // The geologist keeps the parameter rows here: rows are added (Insert) and deleted (Delete) in the
  // grid as well as edited in place.
  DBGrid1.set_allow_add_new(true);
  DBGrid1.set_allow_delete(true);

  Data1.set_connect("Access 2000;");
  Data1.set_record_source("par");
  Data1.set_geometry({4320, 3480, 1935, 375});
  Data2.set_caption("Spar");
  Data2.set_connect("Access 2000;");
  Data2.set_record_source("spar");
  Data2.set_geometry({2280, 3480, 1695, 375});
}

void frm_variogram::Form_Load() {
  move(g_next_left, g_next_top);
  const std::string database = project_database_file();
  if (!m_check_if_file_exist_f003(database)) {
    dialogs::msg_box(kProjectDatabaseMissing);
    return;
  }
  auto& options = forms::instance<frm_vgramr>();
  if (options.Option1.value()) {
    Data1.set_database_name(database);
    Data1.set_record_source("Vgrampar_p");
    set_caption("Variogram Parameters for Plane of Reef");
  }
  if (options.Option2.value()) {
    Data1.set_database_name(database);
    Data1.set_record_source("Vgrampar_d");
    set_caption("Variogram Parameters for Downhole");
  }
  Data2.set_database_name(database);
  Data2.set_record_source("Spar");
}

// Keys move through the parameter rows; with Ctrl held (and nothing else) Up, Page Up, Down and Page
// Down go to the first or last row. Keys this form handles go no further, so the grid does not move
// a second time.
void frm_variogram::Form_KeyDown(std::int16_t& key_code, std::int16_t shift) {
  move(g_next_left, g_next_top);
  const bool ctrl = shift == forms::vbCtrlMask;
  try {
    switch (key_code) {
      case forms::vbKeyEscape:
        key_code = 0;
        unload();
        return;
      case forms::vbKeyEnd:
        Data1.move_last();
        break;
      case forms::vbKeyHome:
        Data1.set_current_row(0);
        break;
      case forms::vbKeyUp:
      case forms::vbKeyPageUp:
        if (ctrl)
          Data1.set_current_row(0);
        else
          previous_row();
        break;
      case forms::vbKeyDown:
      case forms::vbKeyPageDown:
        if (ctrl)
          Data1.move_last();
        else
          next_row();
        break;
      default:
        return;
    }
  } catch (const base::RuntimeError& e) {
    dialogs::msg_box(e.description());
  }
  key_code = 0;
  control_changed(DBGrid1);
}

// Forward unless already past the last row; arriving past it, the bell and back to the last row.
void frm_variogram::next_row() {
  if (!Data1.eof()) Data1.move_next();
  const forms::DataSource* rows = Data1.recordset();
  if (Data1.eof() && rows && rows->row_count() > 0) {
    forms::beep();
    Data1.move_last();
  }
}

// Back unless already before the first row; arriving before it, the bell and back to the first row.
void frm_variogram::previous_row() {
  const forms::DataSource* rows = Data1.recordset();
  if (!rows || rows->row_count() == 0) return;
  const int row = Data1.current_row();
  if (row > 0) {
    Data1.set_current_row(row - 1);
  } else {
    forms::beep();
    Data1.set_current_row(0);
  }
}
