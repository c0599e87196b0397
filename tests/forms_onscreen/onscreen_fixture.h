#pragma once
// The program's forms on the offscreen platform, drawn by the Qt view as the program draws them, in a
// project C:\proj of site profile 1 with its project database (one search-parameter row) and the
// installation database. Every message is answered with
// Cancel, No or OK, a modal show returns at once, leaving its form on the screen, and a popup menu
// closes without a choice.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <string>
#include <vector>

#include "platform/databinding/data_binding.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/qt/qt_view.h"
#include "shared/shared_state.h"
#include "shell/installation.h"
#include "shell/master_files.h"
#include "shell/project_database.h"
#include "support/offscreen_application.h"
#include "support/spar_table.h"
#include "support/temp_drives.h"

namespace forms_onscreen {

class AnswerEverything : public dialogs::Backend {
 public:
  int message(const dialogs::Message& m) override {
    for (int answer : {dialogs::vbCancel, dialogs::vbNo, dialogs::vbOK})
      if (dialogs::answer_offered(m.buttons(), answer)) return answer;
    return dialogs::vbOK;
  }
  std::optional<std::string> input(const dialogs::InputRequest&) override { return std::nullopt; }
  // A file asked for is the project database (the forms that show a chosen database).
  std::optional<std::string> open_file(const dialogs::OpenFileRequest&) override {
    return "C:\\proj\\OXV.mdb";
  }
  std::optional<std::string> pick_folder(const dialogs::FolderRequest&) override { return std::nullopt; }
};

// Answers as AnswerEverything does, and keeps the text of every message shown.
class RecordingAnswers : public AnswerEverything {
 public:
  int message(const dialogs::Message& m) override {
    said.push_back(m.text);
    return AnswerEverything::message(m);
  }
  std::vector<std::string> said;
};

class LookingView : public qtview::QtView {
 public:
  void run_modal(forms::Form&) override {}
  void popup_menu(forms::Form&, forms::Menu&) override {}  // closed without a choice
};

class OnScreen : public ::testing::Test {
 protected:
  // The screen of the desktop the program is walked on.
  static void SetUpTestSuite() {
    testing_support::start_application("forms_onscreen_tests", QSize(1600, 1000));
  }
  OnScreen() {
    platform::install_data_binding();
    forms::reset_runtime();
    forms::set_view(&view);
    dialogs::set_backend(&answers);
    reset_shared_state();
    drives.make_dir("C:\\proj");
    drives.make_dir(std::string(shell::kInstallDir));
    shell::create_installation_database(std::string(shell::kInstallationDatabasePath));
    shell::create_project_database("C:\\proj\\OXV.mdb");
    // One search-parameter row: the forms that show the search parameters start from the first.
    std::vector<platform::Value> spar{"A1", 1.0, 0.0, "AU"};
    spar.resize(testing_support::spar_table_fields().size(), 1.0);
    testing_support::insert_table_row("C:\\proj\\OXV.mdb", "Spar", spar);
    base::ch_dir("C:\\proj");
    g_project_dir = "C:\\proj";
    g_site_profile = 1;
  }
  ~OnScreen() override {
    forms::reset_runtime();
    forms::set_view(nullptr);
    dialogs::set_backend(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // The widget that draws a control of a shown form.
  template <class W = QWidget>
  W* widget(const forms::Control& c) {
    return testing_support::widget_of<W>(view, c);
  }

  testing_support::TempDrives drives;
  AnswerEverything answers;
  LookingView view;
};

}  // namespace forms_onscreen
