// The workbench started on a project another program holds: the person logs in through the login
// form, as they do, pressing Return once the password is in; the notice that names the holder is on
// the screen over the main window afterwards. It is given as the main window loads, before the login
// form is up, and is not put up over that form, where the Return that logs in would close it unread.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <memory>
#include <string>

#include "base/drives.h"
#include "forms_onscreen/onscreen_fixture.h"
#include "platform/qt/qt_dialogs.h"
#include "shell/frm_main.h"
#include "shell/frm_user_login.h"
#include "shell/m_main_p074.h"
#include "shell/project_hold.h"
#include "shell/shell_fixture.h"
#include "support/held_project.h"

namespace {

using forms_onscreen::OnScreen;
using HeldStart = OnScreen;

// The texts of the boxes titled `title` on the screen.
std::vector<std::string> boxes_shown(const QString& title) {
  std::vector<std::string> texts;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<QMessageBox*>(window);
        box && box->isVisible() && box->windowTitle() == title)
      texts.push_back(box->text().toStdString());
  return texts;
}

TEST_F(HeldStart, TheHoldersNoticeIsOnTheScreenAfterTheLogin) {
  struct Case {
    const char* how;
    bool holder_alive;
    const char* holder_named;
  };
  const Case cases[] = {
      {"held by a running program", true, " is open in another program: GEO on ws-07 (process "},
      {"left held by a program that died", false, " was left open by GEO on ws-07 (process "},
  };
  qtview::QtView shows;  // waits in modal shows, as the program's view does
  qtview::QtDialogs boxes;
  forms::set_view(&shows);
  dialogs::set_backend(&boxes);
  platform::ScopedCompanion<platform::HostUtility> host{std::make_shared<shell_test::FakeHost>()};
  platform::ScopedCompanion<platform::LoginService> login{std::make_shared<shell_test::FakeLogin>()};
  desktop::set_settings_dir((drives.root() / "settings").string());
  drives.write("C:\\Program Files\\OXV\\c.def", "1\r\n");
  drives.write("C:\\Program Files\\OXV\\defaults.txt", "c:\\\r\nc:\\proj\r\n");
  drives.write("C:\\Program Files\\OXV\\UserID.txt", "GEO\r\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    forms::reset_runtime();
    shell::let_project_go();
    testing_support::HeldProject holder(base::resolve("C:\\proj"));
    ASSERT_TRUE(holder.held());
    const pid_t process = holder.process();
    if (!c.holder_alive) holder.kill();

    // The person: the name is there from the last login; they type the password and press Return
    // where the keys go, then, if the form is still up, click Login.
    int returns = 0;
    QTimer person;
    person.setInterval(20);
    QObject::connect(&person, &QTimer::timeout, [&] {
      auto* form = forms::find_form(frmUserLogin::form_name);
      auto* user_login = dynamic_cast<frmUserLogin*>(form);
      if (!user_login || !user_login->visible() || !shows.window(*user_login)) return;
      if (returns++ < 3) {
        user_login->txtPassword.set_text("secret");
        // Where the keys go: the window the window system gives them to.
        if (QWindow* keys = QGuiApplication::focusWindow()) QTest::keyClick(keys, Qt::Key_Return);
      } else {
        user_login->btnLogin.click();
      }
    });
    person.start();
    m_main_p074("");
    person.stop();
    ASSERT_TRUE(forms::instance<frmMain>().visible()) << "logged in";

    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 800) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    const auto shown = boxes_shown("Project");
    ASSERT_EQ(shown.size(), 1u) << "the notice is on the screen";
    EXPECT_NE(shown[0].find(c.holder_named + std::to_string(process) + ")"), std::string::npos) << shown[0];
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window->windowTitle() == "Project") window->close();
    forms::reset_runtime();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  shell::let_project_go();
  desktop::set_settings_dir({});
  forms::set_view(&view);
  dialogs::set_backend(&answers);
}

}  // namespace
