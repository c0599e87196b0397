// The workbook model: sheets of cells, and the saving of a workbook under a Windows path.
#include <filesystem>
#include <optional>

#include "base/drives.h"
#include "base/errors.h"
#include "base/file_times.h"
#include "base/text_rules.h"
#include "platform/excel.h"

namespace office {

Cell& Sheet::cell(int row, int col) {
  auto [it, added] = cells_.try_emplace({row, col});
  if (added) {
    if (auto r = row_formats.find(row); r != row_formats.end())
      it->second.format = r->second;
    else if (auto c = column_formats.find(col); c != column_formats.end())
      it->second.format = c->second;
  }
  return it->second;
}

const Cell* Sheet::find(int row, int col) const {
  auto it = cells_.find({row, col});
  return it == cells_.end() ? nullptr : &it->second;
}

Workbook::Workbook(std::string name) : name_(std::move(name)) {
  sheets_.push_back(std::make_unique<Sheet>("Sheet1"));
}

Sheet& Workbook::sheet(std::string_view name) {
  for (auto& sheet : sheets_)
    if (base::iequals(sheet->name(), name)) return *sheet;
  base::raise_error(9, "Subscript out of range: the workbook has no sheet " + std::string(name));
}

void Workbook::save_to(std::string_view windows_path, int file_format) {
  recalculate();
  write(base::resolve(windows_path), file_format);
  path_ = base::absolute_path(windows_path).text();
  name_ = path_.substr(path_.find_last_of('\\') + 1);
  changed_ = false;
}

void Workbook::take_user_edits() {
  if (!handed_over) return;
  const auto written = base::written_time_at(base::resolve(handed_over->windows_path));
  if (!written || *written == handed_over->written) return;
  std::optional<Workbook> read_back;
  try {
    read_back = read(handed_over->windows_path);
  } catch (const base::RuntimeError&) {
    // A copy the user saved in a form we cannot read: our workbook is saved as it stands rather than
    // not at all.
    handed_over->written = *written;
    return;
  }
  Workbook& edited = *read_back;
  // The user's cells and formats, with our charts on the sheets of the same name.
  for (auto& sheet : edited.sheets_) {
    for (const auto& ours : sheets_)
      if (base::iequals(ours->name(), sheet->name())) sheet->charts = ours->charts;
  }
  sheets_ = std::move(edited.sheets_);
  active_ = edited.active_;
  handed_over->written = *written;
  changed_ = true;
}

}  // namespace office
