// The correlation report's name box on the screen, typed into as a person types: OXV.mdb is refused
// with the reason and the box comes back with it to mend; a report there already is asked about with
// No the default, so the Return of a person who types fast keeps it and brings the box back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "base/drives.h"
#include "base/file_writer.h"
#include "onscreen_fixture.h"
#include "platform/qt/qt_dialogs.h"
#include "statistics/statistics_report.h"

namespace {

using forms_onscreen::OnScreen;

std::string bytes_of(const std::string& windows_path) {
  std::ifstream in(base::resolve(windows_path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Plays the person at the keyboard: each box that comes up gets the next of `turns`, once.
class Keyboard : public QObject {
 public:
  using Turn = std::function<void(QWidget&)>;
  explicit Keyboard(std::vector<Turn> turns) : turns_(std::move(turns)) {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { play(); });
    timer_.start();
  }
  std::size_t played() const { return next_; }

 private:
  void play() {
    QWidget* box = QApplication::activeModalWidget();
    if (!box || !box->isVisible() || box->property("answered").toBool() || next_ >= turns_.size()) return;
    box->setProperty("answered", true);
    turns_[next_++](*box);
  }
  std::vector<Turn> turns_;
  std::size_t next_ = 0;
  QTimer timer_;
};

// Types `text` over what the name box offers, then Return.
Keyboard::Turn type_name(std::string text, std::vector<std::string>& offered) {
  return [text = std::move(text), &offered](QWidget& box) {
    auto* input = qobject_cast<QInputDialog*>(&box);
    ASSERT_NE(input, nullptr) << "the name box";
    offered.push_back(input->textValue().toStdString());
    auto* line = input->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    line->selectAll();
    QTest::keyClicks(line, QString::fromStdString(text));
    QTest::keyClick(line, Qt::Key_Return);
  };
}

// Reads the message box, then presses Return, which answers its default button.
Keyboard::Turn read_and_return(std::vector<std::string>& said) {
  return [&said](QWidget& box) {
    auto* message = qobject_cast<QMessageBox*>(&box);
    ASSERT_NE(message, nullptr) << "a message box";
    said.push_back(message->text().toStdString());
    QTest::keyClick(message, Qt::Key_Return);
  };
}

TEST_F(OnScreen, TheCorrelationReportNameBoxRefusesTheProjectDatabaseAndReturnKeepsAReport) {
  qtview::QtDialogs on_screen;
  dialogs::set_backend(&on_screen);
  base::write_file(base::resolve("C:\\proj\\Stats.rtf"), "kept");
  const std::string database = bytes_of("C:\\proj\\OXV.mdb");
  std::vector<std::string> offered, said;
  Keyboard keyboard({type_name("OXV.mdb", offered), read_and_return(said), type_name("Stats.rtf", offered),
                     read_and_return(said), type_name("Correl", offered)});
  const auto name = ask_whole_report_name("Enter output Filename for Statistica Results", "Stats.rtf");
  dialogs::set_backend(&answers);

  EXPECT_EQ(keyboard.played(), 5u);
  EXPECT_EQ(name, std::optional<std::string>("Correl.rtf"));
  // The box offers the name first, then each refused or kept name again to be mended.
  EXPECT_EQ(offered, (std::vector<std::string>{"Stats.rtf", "OXV.mdb", "Stats.rtf"}));
  ASSERT_EQ(said.size(), 2u);
  EXPECT_EQ(
      said[0],
      "\"OXV.mdb\" is no answer to \"Enter output Filename for Statistica Results\": OXV.mdb is the "
      "project's database. It must be a file name of letters, digits, underscores and dots, without a "
      "folder and not a Datamine file's \".dm\", at most 64 of them, with no extension or \".rtf\" (the "
      "file is written as one), not beginning \"_t\" as the steps' work files do. Type it again, or press "
      "Cancel.");
  EXPECT_EQ(said[1], "File Stats.rtf already exists. Overwrite (Y/N)");
  EXPECT_EQ(bytes_of("C:\\proj\\OXV.mdb"), database);
  EXPECT_EQ(bytes_of("C:\\proj\\Stats.rtf"), "kept");
}

}  // namespace
