#pragma once
// The data control and the lists and grids bound to it. The data control names a database and a
// table or query; a process-wide binder (installed by the database layer) turns that into a data
// source of rows and columns, which the bound list and grid show.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/forms/control.h"

namespace forms {

// Rows and columns of values as text; nullopt is a Null value.
class DataSource {
 public:
  virtual ~DataSource() = default;
  virtual std::vector<std::string> columns() const = 0;
  virtual int row_count() const = 0;
  virtual std::optional<std::string> value(int row, int column) const = 0;
  virtual bool editable(int row, int column) const = 0;
  // Stores a value; raises a runtime error when the store refuses it.
  virtual void set_value(int row, int column, std::optional<std::string> value) = 0;
  // Stores several values of one row as one change of the row; by default cell by cell.
  using Cells = std::vector<std::pair<int, std::optional<std::string>>>;
  virtual void set_values(int row, const Cells& cells);
  // Stores many rows so (row index, its cells), in one go where the store can; a row refused raises,
  // and the rows stored before it keep their values.
  using RowCells = std::vector<std::pair<int, Cells>>;
  virtual void write_rows(const RowCells& rows);
  // Reads the rows again.
  virtual void refresh() = 0;
  // Appends a row of Null values to the store and to these rows; answers its index. Raises as
  // delete_row() does when the store refuses (by default: read-only).
  virtual int add_row();
  // Deletes a row from the store and from these rows; raises a runtime error when the store refuses
  // (a source that cannot delete raises 3027, read-only).
  virtual void delete_row(int row);
  // The first row other than `except` whose cells in `columns` pass `match` (given them in the order
  // of `columns`), or -1. By default every row's cells are read; a store that can look its rows up
  // itself reads only those cells.
  using CellsMatch = std::function<bool(const std::vector<std::optional<std::string>>& cells)>;
  virtual int find_row(const std::vector<int>& columns, const CellsMatch& match, int except) const;
  // The column's position by name (without regard to case), -1 when absent.
  int column_index(const std::string& name) const;
};

class Data;

// Why binding failed: the database layer's error number and description.
struct BindFailure {
  int number = 0;
  std::string description;
};
using BindResult = std::variant<std::shared_ptr<DataSource>, BindFailure>;
using Binder = std::function<BindResult(const Data& data)>;
// Installs the binder (nullptr: none; data controls then stay unbound).
void set_binder(Binder binder);

// RecordsetType: 0 table, 1 dynaset, 2 snapshot.
enum class RecordsetType { Table = 0, Dynaset = 1, Snapshot = 2 };

struct DataState {
  std::string caption;
  std::string database_name;
  std::string record_source;
  std::string connect;
  bool read_only = false;
  bool exclusive = false;
  RecordsetType recordset_type = RecordsetType::Dynaset;
};

class Data : public StatefulControl<DataState> {
 public:
  Data(Form& owner, std::string name);
  std::string caption() const { return read(s_.caption); }
  void set_caption(std::string c) { assign(s_.caption, std::move(c)); }
  std::string database_name() const { return read(s_.database_name); }
  void set_database_name(std::string d) { assign(s_.database_name, std::move(d)); }
  std::string record_source() const { return read(s_.record_source); }
  void set_record_source(std::string r) { assign(s_.record_source, std::move(r)); }
  std::string connect() const { return read(s_.connect); }
  void set_connect(std::string c) { assign(s_.connect, std::move(c)); }
  bool read_only() const { return read(s_.read_only); }
  void set_read_only(bool r) { assign(s_.read_only, r); }
  bool exclusive() const { return read(s_.exclusive); }
  void set_exclusive(bool e) { assign(s_.exclusive, e); }
  RecordsetType recordset_type() const { return read(s_.recordset_type); }
  void set_recordset_type(RecordsetType t) { assign(s_.recordset_type, t); }

  // Binds anew from the current properties; a failure is raised as a runtime error with the
  // binder's number and description (and the control stays unbound).
  void refresh();
  // The bound rows, nullptr while unbound.
  DataSource* recordset() const;

  // The current record, as the recordset's position: the row the bound grid has selected, 0 after
  // binding, -1 while there is no row (unbound or empty). These move it as the recordset's methods do
  // and raise 3021 "No current record." where the recordset would.
  int current_row() const;
  void set_current_row(int row);
  bool eof() const;
  void move_next();
  void move_last();
  // Deletes the current record through the data source; it stays current, as deleted, until a move
  // (the next move_next() goes to the row that followed it).
  void delete_current();
  // Appends an empty row through the data source and makes it the current record.
  void add_row();

  // Bound controls register here to be told when the rows change.
  void add_bound(Control& c) { bound_.push_back(&c); }
  void restore_design() override;
  void form_loading() override;

 private:
  void notify_bound();
  int row_count() const;
  std::shared_ptr<DataSource> source_;
  int position_ = -1;
  bool current_deleted_ = false;
  std::vector<Control*> bound_;
};

// Runs once the form's load handler has run, as the data controls open then: every data control
// with a database and a record source binds; a failure is shown in a message box.
void bind_data_controls(Form& form);

struct DBListState {
  std::string list_field;    // the column shown
  std::string bound_column;  // the column whose value is the bound text
  std::string data_field;    // the column of the data source the choice is written to
  int list_index = -1;
};

// The data-bound list: shows a column of its row source.
class DBList : public StatefulControl<DBListState> {
 public:
  DBList(Form& owner, std::string name);
  // Design: the data control the list takes its rows from.
  void set_row_source(Data& data);
  Data* row_source() const { return row_source_; }
  std::string list_field() const { return read(s_.list_field); }
  void set_list_field(std::string f) { assign(s_.list_field, std::move(f)); }
  std::string bound_column() const { return read(s_.bound_column); }
  void set_bound_column(std::string c) { assign(s_.bound_column, std::move(c)); }
  std::string data_field() const { return read(s_.data_field); }
  void set_data_field(std::string f) { assign(s_.data_field, std::move(f)); }
  // The list field's values, one per row ("" for Null); empty while unbound.
  std::vector<std::string> items() const;
  int list_index() const { return read(s_.list_index); }
  // A changed choice raises Click.
  void set_list_index(int i);
  // The chosen row's list field and bound column.
  std::string text() const;
  std::string bound_text() const;

 private:
  std::string column_value(const std::string& column, int row) const;
  Data* row_source_ = nullptr;
};

struct DBGridState {
  bool allow_update = true;
  bool allow_add_new = false;
  bool allow_delete = false;
  std::string caption;
};

// The data-bound grid: shows the rows of its data control and lets the user edit cells.
class DBGrid : public StatefulControl<DBGridState> {
 public:
  DBGrid(Form& owner, std::string name);
  void set_data_source(Data& data);
  Data* data_source() const { return data_source_; }
  bool allow_update() const { return read(s_.allow_update); }
  void set_allow_update(bool a) { assign(s_.allow_update, a); }
  bool allow_add_new() const { return read(s_.allow_add_new); }
  void set_allow_add_new(bool a) { assign(s_.allow_add_new, a); }
  bool allow_delete() const { return read(s_.allow_delete); }
  void set_allow_delete(bool a) { assign(s_.allow_delete, a); }
  std::string caption() const { return read(s_.caption); }
  void set_caption(std::string c) { assign(s_.caption, std::move(c)); }
  // The bound rows (nullptr while unbound).
  DataSource* rows() const;
  // Whether the user may change a cell: the grid allows updates, the data control is not
  // read-only and the source lets the cell be edited.
  bool cell_editable(int row, int column) const;
  // Changes a cell as the user does; false (and nothing stored) when the cell is not editable or its
  // rule refuses the value, which the person is told (box_check.h).
  bool edit_cell(int row, int column, std::optional<std::string> value);
  // The user adds an empty row at the end (it becomes the current record): false when the grid does
  // not allow adding or is unbound. The user deletes a row (the next one becomes current, past the
  // end the last): false when the grid does not allow deleting or the row is not there. A store that
  // refuses raises its error.
  bool add_row();
  bool delete_row(int row);

 private:
  Data* data_source_ = nullptr;
};

}  // namespace forms
