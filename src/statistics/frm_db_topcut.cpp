#include "statistics/frm_db_topcut.h"

#include "platform/dialogs.h"
#include "shared/file_test.h"
#include "shared/form_design.h"
#include "shared/parameter_table_rules.h"
#include "shared/project_database_file.h"

namespace {
const bool registered = forms::register_form<frm_db_topcut>();
}  // namespace

frm_db_topcut::frm_db_topcut() : Form(form_name) {
  set_caption("Top Cut");
  move(0, 0, 7200, 5400);
  DBGrid1.set_geometry({120, 120, 6700, 3570});
  DBGrid1.set_data_source(Data1);
  // A value its field does not accept never reaches the project database.
  edits_parameter_rows(DBGrid1);
  Data1.set_caption("Ktop_cut");
  Data1.set_connect("Access 2000;");
  Data1.set_geometry({120, 3780, 2535, 345});  // left of the button
  design(Command1, "Continue", {2760, 3705, 1695, 495});
  Command1.on(forms::Event::Click, [this] { hide(); });
}

void frm_db_topcut::Form_Load() {
  const std::string database = project_database_file();
  if (!m_check_if_file_exist_f003(database)) {
    dialogs::msg_box(kProjectDatabaseMissing);
    return;
  }
  Data1.set_database_name(database);
  Data1.set_record_source("Ktop_cut");
}

void frm_db_topcut::Form_Resize() {
  DBGrid1.set_geometry({DBGrid1.left(), DBGrid1.top(), width() - 500, height() - 1830});
  Command1.set_geometry({Command1.left(), height() - 1695, Command1.width(), Command1.height()});
}
