#pragma once
// The walk over the program's entry points on the installed demo: a table of entry points (a button or
// menu item of the main window, or of the suite), each started as a person starts it, its forms filled
// and its Apply pressed through the real procedures and the stand-in, with the answers a person gives
// scripted. After each one the walk checks what a person would meet:
//   - the program never ran without a window (a box or form shown with no window loaded behind it
//     ends the running program) and a window is shown at the end;
//   - no step stopped through its error handler (what the person was told is in the failure);
//   - every output the entry point makes is in the project directory (a "Complete" said with an
//     output missing fails here), and every scripted answer was asked for (a step that ended early
//     leaves answers unused).
// Then it returns to the main window as the person would, by the step forms' Exit.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/companions.h"
#include "platform/companions/recording_error_log.h"
#include "platform/databinding/data_binding.h"
#include "platform/forms.h"
#include "platform/forms/test_driver.h"
#include "support/installed_demo.h"
#include "support/step_project.h"
#include "support/temp_drives.h"

namespace entry_points {

// The person: answers as scripted, and notes every box or modal form shown while no window of the
// program is loaded behind it, where the running program would have ended.
class Person : public forms::TestDriver {
 public:
  int message(const dialogs::Message& message) override {
    watch("the box \"" + message.text + "\"");
    return TestDriver::message(message);
  }
  std::optional<std::string> input(const dialogs::InputRequest& request) override {
    watch("the question \"" + request.prompt + "\"");
    return TestDriver::input(request);
  }
  std::optional<std::string> open_file(const dialogs::OpenFileRequest& request) override {
    watch("the file dialog \"" + request.title + "\"");
    return TestDriver::open_file(request);
  }
  void run_modal(forms::Form& form) override {
    watch("the form " + form.name());
    TestDriver::run_modal(form);
  }
  std::vector<std::string> take_windowless() { return std::exchange(windowless_, {}); }

 private:
  void watch(const std::string& what) {
    if (forms::loaded_forms().empty()) windowless_.push_back(what + " came up with no window left");
  }
  std::vector<std::string> windowless_;
};

// The package runs; the word processor does not (the kriging log is saved without waiting for it).
class Host : public testing_support::TestHost {
 public:
  bool ProcessRunning(std::string_view executable, int) override {
    return !base::iequals(executable, "WINWORD.exe");
  }
};

class Walk;

struct EntryPoint {
  std::string name;                    // "Tools > Centroid model"
  std::string item;                    // the controls that start it: "mnucm", "Command6 mnuwoip"
  std::function<void(Walk&)> run;      // started, filled and applied as a person does it
  std::vector<std::string> outputs{};  // files it writes in the project directory
};

// An entry point taken out of order - before the steps it needs, or with nothing chosen for it to do.
// The walk checks that it never reports finished (no box begins "Complete"), leaves no file under a
// result's name (an earlier one stays as it was), and tells the person what to run or change first.
struct UnfinishedEntry {
  std::string name;
  std::function<void(Walk&)> run;
  std::vector<std::string> results{};  // files under a result's name it must not leave
  std::string first{};                 // a box or notice must say this
};

class Walk : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The site profile the demo is installed for (c.def), as scripts/install-demo installs it with
  // OXV_SITE_PROFILE; a walk of another profile sets it in its constructor.
  int site_profile_ = 1;

 public:
  // Takes the entry points in order, checking each as the header says.
  void take(const std::vector<EntryPoint>& entry_points);
  // Takes entry points out of order, checking each as UnfinishedEntry says.
  void take_unfinished(const std::vector<UnfinishedEntry>& entry_points);
  // Takes entry points that end the session on purpose: after each the program must have ended (no
  // window left); the main window is then shown again for the next.
  void take_ends(const std::vector<EntryPoint>& entry_points);

  // The person's hand: a workflow button of the main window, a menu item (with its index where the
  // menu is a control array), a button of any form.
  void button(const std::string& name);
  void menu(const std::string& name, int index = -1);
  void click(forms::CommandButton& button) { person.click(button); }
  // The ticked reefs of the reef form: exactly these codes.
  void reefs(std::initializer_list<const char*> codes);
  // The estimation variables chosen: exactly these.
  void variables(std::initializer_list<const char*> names);
  // The composite type of the composite-type form by its option number (8: ALL1).
  void composite_type(int option);
  // A file of the project directory, read whole.
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const;
  // Where a file of the project directory lies.
  static std::filesystem::path path_of(const std::string& name);
  // A Datamine command sent as the person would type it into the package.
  static void send(const std::string& command);
  // The person's drawing or pick in the design window, as the answers file plays it.
  void design_window(const std::vector<std::string>& lines) const;

  testing_support::TempDrives drives;
  Person person;
  std::vector<std::string> handed_over;  // documents and programs handed to the desktop
  platform::ScopedCompanion<platform::RecordingErrorLog> log{std::make_shared<platform::RecordingErrorLog>()};
  platform::ScopedCompanion<Host> host{std::make_shared<Host>()};

 private:
  void check(const EntryPoint& entry, std::size_t logged);
  void back_to_main_window();
};

}  // namespace entry_points
