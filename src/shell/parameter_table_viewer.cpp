#include "shell/parameter_table_viewer.h"

#include "base/errors.h"
#include "platform/dialogs.h"
#include "platform/forms/binder_installed.h"
#include "shared/file_test.h"
#include "shared/parameter_table_rules.h"
#include "shared/project_database_file.h"

namespace shell {

namespace {
constexpr int kGridWidthMargin = 500;
constexpr int kGridHeightMargin = 1830;
constexpr int kButtonGap = 100;
}  // namespace

ParameterTableViewer::ParameterTableViewer(std::string name, std::string caption) : Form(std::move(name)) {
  set_caption(std::move(caption));
  move(0, 0, 12000, 8000);

  Data1.set_connect("Access 2000;");
  Data1.set_visible(false);
  DBGrid1.set_data_source(Data1);
  // A value its field does not accept never reaches the project database.
  edits_parameter_rows(DBGrid1);
  DBGrid1.set_geometry({240, 240, 12000 - kGridWidthMargin, 8000 - kGridHeightMargin});
  Command1.set_caption("Exit");
  Command1.set_geometry({4800, 6510, 1215, 495});
  Command1.on(forms::Event::Click, [this] { unload(); });
}

void ParameterTableViewer::open_table(const std::string& table, const std::string& table_without_database) {
  const std::string database = project_database_file();
  if (m_check_if_file_exist_f003(database)) {
    Data1.set_database_name(database);
    Data1.set_record_source(table);
    // Bound here rather than after the load, so that a database that is there but refused (a link,
    // a pipe at its journal, another program's lock) is told and the window not opened: an empty grid
    // after the refusal would pass for an empty table.
    if (!forms::binder_installed()) return;
    try {
      Data1.refresh();
    } catch (const base::RuntimeError& e) {
      dialogs::msg_box(e.description(), dialogs::vbExclamation);
      unload();
    }
    return;
  }
  dialogs::msg_box(kProjectDatabaseMissing);
  if (!table_without_database.empty()) Data1.set_record_source(table_without_database);
}

bool ParameterTableViewer::fit_grid() {
  const int grid_width = width() - kGridWidthMargin;
  const int grid_height = height() - kGridHeightMargin;
  // A minimised or very small window: the grid and the buttons stay as they are.
  if (grid_width <= 0 || grid_height <= 0) return false;
  const forms::Rect grid = DBGrid1.geometry();
  DBGrid1.set_geometry({grid.left, grid.top, grid_width, grid_height});
  return true;
}

int ParameterTableViewer::buttons_top() const {
  return DBGrid1.top() + DBGrid1.height() + kButtonGap;
}

}  // namespace shell
