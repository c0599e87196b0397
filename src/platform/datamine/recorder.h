#pragma once
// The recorder that tests put in the package's place: it records every call of every automation
// object in order, writes a scripted file or runs a callback when a command containing a given text
// arrives, and raises the automation error on a chosen command. Step tests compare the recorded
// command texts with the step's exact texts.
//
//   platform::DatamineRecorder recorder;               // installed until it goes out of scope
//   recorder.write_file_on("'_TMP.TXT'", "_TMP.TXT", "1\r\n2\r\n");
//   recorder.raise_on("copy  &IN=missing");
//   run_the_step();
//   EXPECT_EQ(recorder.commands(), (std::vector<std::string>{"del  &IN=_tmp", ...}));
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/datamine.h"

namespace platform {

class DatamineRecorder : public DatamineBackend {
 public:
  // Installs itself as the implementation behind the automation objects; the destructor switches
  // back to the stand-in when this recorder is still the one installed.
  DatamineRecorder();
  ~DatamineRecorder() override;
  DatamineRecorder(const DatamineRecorder&) = delete;
  DatamineRecorder& operator=(const DatamineRecorder&) = delete;

  void call(const DatamineCall& call) override;
  // The recorder plays a running package unless told otherwise.
  bool package_running() const override { return running_; }
  void set_package_running(bool running) { running_ = running; }

  // Every call in order, object creation and release included.
  const std::vector<DatamineCall>& calls() const { return calls_; }
  // The texts of ParseCommand, Command and ExecuteCommand, in order.
  std::vector<std::string> commands() const;
  void clear() { calls_.clear(); }

  // When a command (ParseCommand, Command, ExecuteCommand) containing `fragment` arrives, after
  // recording it: write `content` as given to the Windows path `file` (relative to base's current
  // directory) ...
  void write_file_on(std::string fragment, std::string file, std::string content);
  // ... or run `action` with the command text ...
  void on_command(std::string fragment, std::function<void(const std::string&)> action);
  // ... or raise the automation error (440, or the number given) with `description`.
  void raise_on(std::string fragment, std::string description = "Automation error", int number = 440);
  // From now on every command's &OUT= file whose name holds `name_part` (without regard to case) and
  // is not a working file (whose name begins with "_") is written, as the package would leave it, as a
  // model of one record carrying each of `fields` (and XC): what a step reads its outcome from.
  void write_outputs(std::string name_part, std::vector<std::string> fields = {});

 private:
  struct Script {
    std::string fragment;
    std::function<void(const std::string&)> action;
  };
  std::vector<DatamineCall> calls_;
  std::vector<Script> scripts_;
  bool running_ = true;
};

}  // namespace platform
