#pragma once
// The stand-in with one command that writes nothing: a command containing `fragment` is not carried
// out, and its outputs are left unwritten with `reason`, as the package leaves an extra whose
// expression names a field its input lacks ("no output written: field DENSITY is not in the file").
// Every other call goes to the stand-in. Installed while it lives.
//
//   testing_support::UnwrittenCommand unwritten("&OUT=_tmpm2 ", "field DENSITY is not in the file");
//   run_the_step();  // stops: "Datamine command extra wrote no _tmpm2 from _tmp: field DENSITY ..."
#include <optional>
#include <string>
#include <string_view>

#include "platform/datamine.h"
#include "platform/datamine/command_text.h"
#include "platform/datamine/unwritten_outputs.h"
#include "platform/datamine/work_outputs.h"

namespace testing_support {

class UnwrittenCommand : public platform::DatamineBackend {
 public:
  UnwrittenCommand(std::string fragment, std::string reason)
      : fragment_(std::move(fragment)), reason_(std::move(reason)) {
    platform::use_datamine_backend(*this);
  }
  ~UnwrittenCommand() override { platform::use_standin(); }
  UnwrittenCommand(const UnwrittenCommand&) = delete;
  UnwrittenCommand& operator=(const UnwrittenCommand&) = delete;

  void call(const platform::DatamineCall& call) override {
    const bool command =
        call.method == "ParseCommand" || call.method == "Command" || call.method == "ExecuteCommand";
    if (!command || call.text.find(fragment_) == std::string::npos) {
      platform::standin_backend().call(call);
      return;
    }
    ++left_unwritten_;
    for (const auto& [key, name] : platform::dm::parse_command_text(call.text).files)
      if (platform::dm::output_file_key(key)) platform::dm::note_unwritten_output(name, reason_);
  }
  std::optional<std::string> unwritten_output(std::string_view name) const override {
    return platform::standin_backend().unwritten_output(name);
  }
  // How often the command came and was left unwritten.
  int left_unwritten() const { return left_unwritten_; }

 private:
  std::string fragment_;
  std::string reason_;
  int left_unwritten_ = 0;
};

}  // namespace testing_support
