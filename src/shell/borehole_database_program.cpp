#include "shell/borehole_database_program.h"

#include <optional>
#include <string>

#include "base/channels.h"
#include "base/errors.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "shared/file_test.h"
#include "shell/installation.h"

namespace shell {

namespace {

// The start password, the whole first line of the installation setting; nothing when the setting is
// missing or empty.
std::optional<std::string> start_password() {
  try {
    OpenChannel setting(kStrativoPasswordSetting, base::OpenMode::Input);
    if (base::eof(setting.number())) return std::nullopt;
    std::string password = base::line_input(setting.number());
    if (!password.empty()) return password;
  } catch (const base::RuntimeError&) {
  }
  return std::nullopt;
}

}  // namespace

bool start_borehole_database_program() {
  const std::string program(kStrativoProgram);
  if (!m_check_if_file_exist_f003(program)) {
    dialogs::msg_box("Cannot find Strativo on your computer", dialogs::vbCritical);
    return false;
  }
  const auto password = start_password();
  if (!password) {
    dialogs::msg_box(
        "Strativo was not started: its start password is not set in " + std::string(kStrativoPasswordSetting),
        dialogs::vbCritical);
    return false;
  }
  try {
    if (!desktop::start_program({program, *password}, desktop::WindowStyle::NormalFocus)) {
      dialogs::msg_box("Strativo could not be started", dialogs::vbCritical);
      return false;
    }
  } catch (const base::RuntimeError& e) {
    // Another user could have replaced it: it is not run, and the person learns how to mend that.
    dialogs::msg_box("Strativo was not started: " + e.description(), dialogs::vbCritical);
    return false;
  }
  return true;
}

}  // namespace shell
