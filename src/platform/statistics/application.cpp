#include <cmath>
#include <iterator>
#include <limits>

#include "base/drives.h"
#include "base/errors.h"
#include "base/input_file.h"
#include "base/text_rules.h"
#include "platform/datamine/table.h"
#include "platform/statistics.h"
#include "platform/statistics/record.h"

namespace statistics {

namespace {

constexpr double kImportMissingCode = -9999.0;

std::string file_name_of(std::string_view windows_path) {
  const auto slash = windows_path.find_last_of("\\/");
  std::string name(slash == std::string_view::npos ? windows_path : windows_path.substr(slash + 1));
  const auto dot = name.find_last_of('.');
  if (dot != std::string::npos) name.resize(dot);
  return name;
}

std::vector<std::string> lines_of(const std::string& content) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < content.size()) {
    std::size_t end = content.find('\n', start);
    if (end == std::string::npos) end = content.size();
    std::string line = content.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

}  // namespace

Application::Application()
    : report_(std::make_unique<statistics::Report>(*this)),
      workbook_(std::make_unique<statistics::Workbook>(*this)) {
  record("Application", "CreateObject", "");
}

Application::~Application() = default;

void Application::record(std::string object, std::string member, std::string value) const {
  record_call(std::move(object), std::move(member), std::move(value));
}

Spreadsheet& Application::ImportTextAuto(std::string_view windows_path, int delimiter, int first_line,
                                         int skip, bool a, bool b, bool names_in_first_line) {
  record("Application", "ImportTextAuto",
         std::string(windows_path) + "|" + std::to_string(delimiter) + "|" + std::to_string(first_line) +
             "|" + std::to_string(skip) + "|" + option_text(a) + "|" + option_text(b) + "|" +
             option_text(names_in_first_line));
  if (!base::file_exists(windows_path))
    base::raise_error(base::err::kFileNotFound, "File not found: " + std::string(windows_path));
  base::InputStream in(base::resolve(windows_path));
  const std::string content(std::istreambuf_iterator<char>(in), {});
  const auto lines = lines_of(content);

  auto sheet = std::make_shared<Spreadsheet>(*this, file_name_of(windows_path));
  if (!lines.empty()) {
    for (const auto& name : base::read_items(lines.front())) {
      Spreadsheet::Variable v;
      v.name = name;
      v.missing_code = kImportMissingCode;
      sheet->variables_.push_back(std::move(v));
    }
  }
  for (std::size_t l = 1; l < lines.size(); ++l) {
    if (lines[l].empty() && l + 1 == lines.size()) break;
    const auto items = base::read_items(lines[l]);
    for (std::size_t i = 0; i < sheet->variables_.size(); ++i) {
      auto& v = sheet->variables_[i];
      const std::string item = i < items.size() ? items[i] : std::string();
      const auto number = base::parse_number(item);
      // The extracts come from the mining package, which writes an absent value as -1E+30: read as a
      // number it would swamp every mean, fit and correlation, so it is missing like the package's own code.
      const bool missing = !number || *number == kImportMissingCode || platform::dm::is_absent(*number);
      v.values.push_back(missing ? std::numeric_limits<double>::quiet_NaN() : *number);
      v.texts.push_back(item);
    }
  }
  sheets_.push_back(sheet);
  return *sheet;
}

Spreadsheet& Application::ActiveSpreadsheet() {
  record("Application", "ActiveSpreadsheet", "");
  // The package always shows a spreadsheet: with none imported (or every one closed) an empty one.
  if (sheets_.empty()) sheets_.push_back(std::make_shared<Spreadsheet>(*this, "Spreadsheet1"));
  return *sheets_.back();
}

Report& Application::ActiveReport() {
  record("Application", "ActiveReport", "");
  return *report_;
}

Workbook& Application::ActiveWorkbook() {
  record("Application", "ActiveWorkbook", "");
  return *workbook_;
}

statistics::Analysis& Application::Analysis(int code, Spreadsheet& spreadsheet) {
  record("Application", "Analysis", std::to_string(code) + "|" + spreadsheet.name());
  if (code != 1301 && code != 11033)
    base::raise_error(base::err::kInvalidProcedureCall, "No analysis of code " + std::to_string(code));
  std::shared_ptr<Spreadsheet> held;
  for (const auto& sheet : sheets_)
    if (sheet.get() == &spreadsheet) held = sheet;
  if (!held) base::raise_error(base::err::kInvalidProcedureCall, "The spreadsheet is closed");
  analyses_.push_back(std::make_unique<statistics::Analysis>(*this, code, held));
  return *analyses_.back();
}

void Application::set_visible(bool visible) {
  record("Application", "Visible", option_text(visible));
  visible_ = visible;
}

void Application::ApplicationQuit() {
  record("Application", "Application.Quit", "");
}

void Application::Quit() {
  record("Application", "Quit", "");
}

void Workbook::Close() {
  app_->record("Workbook", "Close", "");
}

std::unique_ptr<Application> create_application() {
  return std::make_unique<Application>();
}

}  // namespace statistics
