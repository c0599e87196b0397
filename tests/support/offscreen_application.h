#pragma once
// The window system of a test program that draws with the Qt view: one application, made by the
// first test that needs it and ended once every test has run, and the widget that draws a control.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QSize>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/forms.h"
#include "platform/qt/qt_view.h"

namespace testing_support {

class CloseApplication : public ::testing::Environment {
 public:
  void TearDown() override { delete qApp; }
};

// Makes the application, named `program`, unless there is one. On the offscreen platform its screen
// is `screen` pixels when one is given (800 x 800 otherwise).
inline void start_application(const char* program, QSize screen = {}) {
  if (qApp) return;
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if (screen.isValid() && (platform.isEmpty() || platform == "offscreen")) {
    // Written beside under a name of this process and then moved into place: the test programs of one
    // folder run side by side and read the file as it is being written otherwise.
    static const std::string config =
        (std::filesystem::temp_directory_path() / (std::string(program) + "-screen.json")).string();
    const std::string written = config + "." + std::to_string(::getpid());
    std::ofstream(written) << "{\"screens\": [{\"name\": \"screen\", \"x\": 0, \"y\": 0, \"width\": "
                           << screen.width() << ", \"height\": " << screen.height()
                           << ", \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}";
    std::filesystem::rename(written, config);
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + config.c_str());
  }
  static std::string name = program;  // Qt keeps the arguments for the application's life
  static int argc = 1;
  static char* argv[] = {name.data(), nullptr};
  new QApplication(argc, argv);
  ::testing::AddGlobalTestEnvironment(new CloseApplication);
}

// The widget that draws a control of a shown form; null while its form is not shown.
template <class W = QWidget>
W* widget_of(const qtview::QtView& view, const forms::Control& c) {
  auto* window = view.window(c.form());
  return window ? qobject_cast<W*>(window->widget(c)) : nullptr;
}

}  // namespace testing_support
