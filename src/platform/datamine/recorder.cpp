#include "platform/datamine/recorder.h"

#include <filesystem>
#include <fstream>

#include "base/drives.h"
#include "base/errors.h"
#include "base/file_writer.h"
#include "base/text_rules.h"
#include "platform/datamine/table.h"

namespace platform {

namespace {

bool is_command(const DatamineCall& call) {
  return call.method == "ParseCommand" || call.method == "Command" || call.method == "ExecuteCommand";
}

DatamineRecorder* installed = nullptr;

}  // namespace

DatamineRecorder::DatamineRecorder() {
  use_datamine_backend(*this);
  installed = this;
}

DatamineRecorder::~DatamineRecorder() {
  if (installed == this) {
    use_standin();
    installed = nullptr;
  }
}

void DatamineRecorder::call(const DatamineCall& call) {
  calls_.push_back(call);
  if (!is_command(call)) return;
  for (const auto& script : scripts_)
    if (call.text.find(script.fragment) != std::string::npos) script.action(call.text);
}

std::vector<std::string> DatamineRecorder::commands() const {
  std::vector<std::string> texts;
  for (const auto& call : calls_)
    if (is_command(call)) texts.push_back(call.text);
  return texts;
}

void DatamineRecorder::write_file_on(std::string fragment, std::string file, std::string content) {
  on_command(std::move(fragment), [file = std::move(file), content = std::move(content)](const std::string&) {
    const auto host = base::resolve(file);
    std::filesystem::create_directories(host.parent_path());
    base::write_file(host, content);
  });
}

void DatamineRecorder::write_outputs(std::string name_part, std::vector<std::string> fields) {
  on_command("", [part = base::to_lower(name_part), fields = std::move(fields)](const std::string& command) {
    const std::string lower = base::to_lower(command);
    const std::size_t at = lower.find("&out=");
    if (at == std::string::npos) return;
    const std::size_t from = at + 5;
    const std::string name = command.substr(from, command.find_first_of(" \t'", from) - from);
    if (name.empty() || name.front() == '_' || base::to_lower(name).find(part) == std::string::npos) return;
    dm::Table model;
    model.add_field({"XC"});
    for (const std::string& field : fields) model.add_field({field});
    const auto r = model.add_row();
    for (std::size_t f = 0; f < model.fields().size(); ++f) model.set_number(f, r, 1);
    dm::write_table_file(base::resolve(name + ".dm"), model);
  });
}

void DatamineRecorder::on_command(std::string fragment, std::function<void(const std::string&)> action) {
  scripts_.push_back({std::move(fragment), std::move(action)});
}

void DatamineRecorder::raise_on(std::string fragment, std::string description, int number) {
  on_command(std::move(fragment), [description = std::move(description), number](const std::string&) {
    base::raise_error(number, description);
  });
}

}  // namespace platform
