#pragma once
// What a step's test project needs around it: a host utility whose package always runs, a main
// window to come back to in a build without one, the fixed date line of the logs and the lines of a
// text file the step wrote.
#include <string>
#include <string_view>
#include <vector>

#include "base/clock.h"
#include "base/drives.h"
#include "platform/companions.h"
#include "platform/forms.h"
#include "shared/shared_state.h"
#include "support/temp_drives.h"

namespace testing_support {

inline constexpr const char* kComputer = "WS-TEST";
inline constexpr const char* kUsersDatabase = "C:\\oxv\\users.db";

// The host utility of the test: the package runs unless a test says otherwise.
class TestHost : public platform::HostUtility {
 public:
  bool datamine_running = true;
  std::string Encode(std::string_view text) override { return std::string(text); }
  std::string Common_GetComputerName() override { return kComputer; }
  std::string Common_GetDatabasePath() override { return kUsersDatabase; }
  bool ProcessRunning(std::string_view, int) override { return datamine_running; }
};

// Stands for the main window in a build that has none yet.
class StandInMainWindow : public forms::Form {
 public:
  static constexpr const char* form_name = "frmMain";
  StandInMainWindow() : Form(form_name) {}
};

inline forms::Form& main_window() {
  if (!forms::find_form("frmMain")) forms::register_form<StandInMainWindow>();
  return *forms::find_form("frmMain");
}

// Log entries of a test clock at 14 March 2026, 09:30:00 are dated so.
inline constexpr const char* kDateLine = "Date 03/14/26 09:30:00";
inline const std::string kRule(100, '_');

// Opens the test project C:\proj under site profile 1 with a short wait, user 7 and the clock at
// 14 March 2026, 09:30:00, with a main window to come back to. The fixture resets the clock.
inline void open_step_project(const TempDrives& drives) {
  reset_shared_state();
  drives.make_dir("C:\\proj");
  base::ch_dir("C:\\proj");
  g_project_dir = "C:\\proj";
  g_site_profile = 1;
  g_time_delay = 10;
  g_user_id = 7;
  base::set_clock([] { return base::DateTime{2026, 3, 14, 9, 30, 0}; });
  main_window();
}

// A text file's lines, without their CR LF ends ("" lines for empty ones; none for a missing file).
inline std::vector<std::string> file_lines(const TempDrives& drives, const std::string& windows_path) {
  std::vector<std::string> lines;
  const std::string text = drives.read(windows_path);
  std::size_t start = 0;
  while (start < text.size()) {
    const auto end = text.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

}  // namespace testing_support
