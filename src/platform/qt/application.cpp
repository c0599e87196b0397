#include "platform/qt/application.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <cstdlib>
#include <iostream>

#include "base/file_writer.h"
#include "base/lock_wait.h"
#include "platform/desktop.h"
#include "platform/qt/design_window_host.h"
#include "platform/qt/lock_wait_dialog.h"
#include "platform/qt/qt_charts.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_view.h"
#include "platform/qt/screenshot.h"
#include "platform/qt/table_view_window.h"

namespace qtview {

int run_application(int argc, char** argv, const std::function<void()>& start,
                    const std::string& screenshot_form) {
  QApplication app(argc, argv);
  app.setQuitOnLastWindowClosed(false);  // the forms decide when the program ends
  QtView view;
  QtDialogs dialogs;
  QtChartService chart_drawing;
  DesignWindowHost design_window;  // the package's design window, handed to the user by the steps
  forms::set_view(&view);
  dialogs::set_backend(&dialogs);
  charts::set_chart_service(&chart_drawing);
  platform::set_design_window_host(&design_window);
  LockWaitDialog lock_wait;  // a command waiting on another program's lock says so, and may be stopped
  base::set_lock_wait_shown(&lock_wait);
  // A CSV table opened from a report viewer is shown in the program's table window.
  // Above the viewer that holds the program's input, so that it can be used while that viewer is open.
  desktop::set_table_viewer([](const std::string& path) {
    return open_table_view(path, QApplication::activeModalWidget()) != nullptr;
  });
  // A document whose opener failed after the step went on is told on the windows' thread.
  desktop::set_late_failure_reporter([](const std::string& text) {
    QMetaObject::invokeMethod(
        qApp, [text] { dialogs::notice("Document not opened", text); }, Qt::QueuedConnection);
  });

  if (const char* shot = std::getenv("OXV_SCREENSHOT"); shot && *shot) {
    const std::string path = shot;
    // A run that is only pictured has nobody to answer a message box: one that comes up (a refused
    // login, say) is answered with its default button and its text kept in PATH.messages.
    auto* answerer = new QTimer(&app);
    QObject::connect(answerer, &QTimer::timeout, [path] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      if (const auto why = base::try_append(path + ".messages", box->text().toStdString() + "\n");
          !why.empty())
        std::cerr << path << ".messages: " << why << "\n";
      QAbstractButton* button = box->defaultButton();
      if (!button) button = box->escapeButton();
      if (button)
        button->click();
      else
        box->reject();
    });
    answerer->start(50);
    view.on_first_window(
        [&view, path](forms::Form& form) {
          // Give the window system a moment to lay the window out before it is pictured.
          QTimer::singleShot(300, [&view, &form, path] {
            if (view.window(form)) save_screenshot(view, form, path);
            forms::end_program();
          });
        },
        screenshot_form);
  }

  start();
  const int code = forms::program_ended() ? 0 : app.exec();
  forms::reset_runtime();
  forms::set_view(nullptr);
  dialogs::set_backend(nullptr);
  charts::set_chart_service(nullptr);
  platform::set_design_window_host(nullptr);
  base::set_lock_wait_shown(nullptr);
  desktop::set_late_failure_reporter(nullptr);
  desktop::set_table_viewer(nullptr);
  return code;
}

}  // namespace qtview
