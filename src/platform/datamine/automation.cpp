// The automation objects of platform/datamine.h and the switch between the stand-in and a recorder.
#include <array>

#include "base/errors.h"
#include "base/text_rules.h"
#include "platform/datamine.h"
#include "platform/datamine/command_context.h"
#include "platform/datamine/engine.h"
#include "platform/datamine/freed_memory.h"
#include "platform/datamine/unwritten_outputs.h"
#include "platform/datamine/work_outputs.h"

namespace platform {

namespace {

class StandinBackend : public DatamineBackend {
 public:
  StandinBackend() { dm::keep_freed_memory(); }
  void call(const DatamineCall& call) override {
    if (call.method == "LoadFromProject") {
      dm::show_standin_file(call.method, call.text);
    } else if (call.method == "LoadFileWithOptions") {
      dm::show_standin_file(call.method, call.text.substr(0, call.text.find('|')));
    } else if (call.method == "ParseCommand" || call.method == "Command" || call.method == "ExecuteCommand") {
      dm::run_standin_command(call.text);
    }
    // CreateObject and Release need nothing of the stand-in.
  }
  std::optional<std::string> unwritten_output(std::string_view name) const override {
    const dm::CommandContext files;
    if (files.table_exists(name)) return std::nullopt;
    return dm::unwritten_reason(name);
  }
};

StandinBackend& standin() {
  static StandinBackend backend;
  return backend;
}

DatamineBackend* current_backend = nullptr;  // nullptr: the stand-in

DatamineBackend& backend() {
  return current_backend ? *current_backend : standin();
}

constexpr int kCannotCreateObject = 429;
constexpr int kMethodNotSupported = 438;

}  // namespace

DatamineObject::DatamineObject(std::string progid) : progid_(std::move(progid)) {
  backend().call({progid_, "CreateObject", progid_});
}

DatamineObject::~DatamineObject() {
  try {
    backend().call({progid_, "Release", progid_});
  } catch (...) {
    // Releasing never fails a routine.
  }
}

bool DatamineObject::is_application() const {
  return base::iequals(progid_, kDatamineApplication);
}

void DatamineObject::send(std::string_view method, std::string_view text, bool offered) {
  if (!offered) base::raise_error(kMethodNotSupported, "Object doesn't support this property or method");
  backend().call({progid_, std::string(method), std::string(text)});
}

void DatamineObject::send_command(std::string_view method, std::string_view text, bool offered) {
  if (!offered) base::raise_error(kMethodNotSupported, "Object doesn't support this property or method");
  const dm::CommandWorkOutputs outputs(text);
  auto& answering = backend();
  answering.call({progid_, std::string(method), std::string(text)});
  outputs.require_written(answering);
}

void DatamineObject::ParseCommand(std::string_view text) {
  send_command("ParseCommand", text, true);
}
void DatamineObject::Command(std::string_view text) {
  send_command("Command", text, !is_application());
}
void DatamineObject::ExecuteCommand(std::string_view text) {
  send_command("ExecuteCommand", text, is_application());
}

void DatamineObject::ProjectData::LoadFromProject(std::string_view file) {
  owner_.send("LoadFromProject", file, owner_.is_application());
}

void DatamineObject::ProjectData::LoadFileWithOptions(std::string_view file, std::string_view option1,
                                                      std::string_view option2) {
  owner_.send("LoadFileWithOptions",
              std::string(file) + "|" + std::string(option1) + "|" + std::string(option2),
              owner_.is_application());
}

std::optional<std::string> parse_command_that_may_write_nothing(DatamineObject& dm, std::string_view text) {
  try {
    dm.ParseCommand(text);
    return std::nullopt;
  } catch (const dm::UnwrittenOutput& e) {
    return e.reason();
  }
}

std::unique_ptr<DatamineObject> create_datamine(std::string_view progid) {
  for (auto known : std::array{kDatamineApplication, kDatamineCommandManager})
    if (base::iequals(progid, known)) return std::make_unique<DatamineObject>(std::string(known));
  base::raise_error(kCannotCreateObject, "ActiveX component can't create object");
}

DatamineBackend& standin_backend() {
  return standin();
}

void use_standin() {
  current_backend = nullptr;
}
void use_datamine_backend(DatamineBackend& backend) {
  current_backend = &backend;
}
bool datamine_standin_enabled() {
  return current_backend == nullptr;
}
bool datamine_package_running() {
  return current_backend == nullptr || current_backend->package_running();
}

}  // namespace platform
