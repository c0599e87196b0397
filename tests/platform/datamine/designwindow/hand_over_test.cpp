// The design window handed to the user for a step's task, and the picks commands need: played from
// the answers file's window sessions (tests, batch runs) or by the window on the screen (a host
// that plays the user here), with Done keeping the user's work and Cancel putting the window back.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "../command_checks.h"
#include "base/errors.h"
#include "platform/datamine/designwindow/pick_words.h"
#include "platform/datamine/designwindow/window_edits.h"
#include "platform/datamine/designwindow/window_objects.h"
#include "platform/dialogs.h"

namespace {

using dm_testing::DatamineProject;
using dm_testing::write_text;
using platform::UserTask;
using platform::UserTaskEnd;
using platform::UserTaskKind;
using platform::dm::design_window;
using Texts = std::vector<std::string>;

// The step's message boxes, as a test driver answers them: every box shown is kept, and answered
// with the next answer given (OK when none is left).
class Boxes : public dialogs::Backend {
 public:
  Boxes() { dialogs::set_backend(this); }
  ~Boxes() override { dialogs::set_backend(nullptr); }
  int message(const dialogs::Message& m) override {
    shown.push_back(m.text);
    if (answers.empty()) return dialogs::vbOK;
    const int answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  }
  std::optional<std::string> input(const dialogs::InputRequest&) override { return std::nullopt; }
  std::optional<std::string> open_file(const dialogs::OpenFileRequest&) override { return std::nullopt; }
  std::optional<std::string> pick_folder(const dialogs::FolderRequest&) override { return std::nullopt; }
  Texts shown;
  std::vector<int> answers;
};

// The window on the screen, played by the test: each task runs `user` on the window and ends as
// it says.
class ScreenWindow : public platform::DesignWindowHost {
 public:
  ScreenWindow() { platform::set_design_window_host(this); }
  ~ScreenWindow() override { platform::set_design_window_host(nullptr); }
  void show() override { ++shows; }
  UserTaskEnd run(const UserTask& task) override {
    tasks.push_back(task.prompt);
    return user(design_window());
  }
  void changed() override { ++changes; }
  std::function<UserTaskEnd(platform::dm::DesignWindow&)> user = [](auto&) { return UserTaskEnd::done; };
  Texts tasks;
  int shows = 0, changes = 0;
};

constexpr const char* kDraw = "First create Dip Domain perimeters and then close this box";

class HandOver : public ::testing::Test {
 protected:
  HandOver() {
    project.run("unload-all-data");
    project.write_table("sq", {"PVALUE", "PTN", "XP", "YP", "ZP", "COLOUR"},
                        {{"1", "1", "0", "0", "100", "5"},
                         {"1", "2", "10", "0", "100", "5"},
                         {"1", "3", "10", "10", "100", "5"},
                         {"2", "1", "20", "0", "100", "6"},
                         {"2", "2", "30", "0", "100", "6"},
                         {"2", "3", "30", "10", "100", "6"}});
    project.run("get-all-strings &sq ''");
    project.run("zoom-all-graphics");
  }
  ~HandOver() override { project.run("unload-all-data"); }

  Texts written(const std::string& field) {
    project.run("write-all-strings &_out ''");
    return project.column("_out", field);
  }
  static UserTask draw_task() {
    return {
        .kind = UserTaskKind::draw, .prompt = kDraw, .box = dialogs::vbInformation | dialogs::vbSystemModal};
  }

  DatamineProject project;
  Boxes boxes;
};

// A whole session scripted in the answers file: digitise a closed perimeter in colour 2, correct a
// corner, insert one, delete one, recolour string 2 to 53, undo a slip, and end with Done. The
// step's box is shown as it would be; the other kinds of lines stay for their commands.
TEST_F(HandOver, AScriptedSessionPlaysTheUsersEditsAndEndsWithDone) {
  write_text("dminteractive.txt",
             "window colour 2\r\n"
             "window point 100 200\r\n"
             "pick PVALUE=1\r\n"
             "window point 150 200\r\n"
             "window point 150 260 104.5\r\n"
             "window point 100 250\r\n"
             "window close\r\n"
             "window finish\r\n"
             "window move 100 250 100 260\r\n"  // the last corner was clicked 10 m short
             "window insert 125 200\r\n"        // a corner midway along the first side
             "window delete-point 10 10\r\n"    // string 1 loses its third corner
             "window recolour 25 0.5 53\r\n"
             "window delete-string 25 0\r\n"  // a slip ...
             "window undo\r\n"                // ... undone
             "window done\r\n"
             "window point 0 0\r\n");
  EXPECT_EQ(platform::hand_design_window_to_user(draw_task()), UserTaskEnd::done);
  EXPECT_EQ(boxes.shown, (Texts{kDraw}));
  EXPECT_EQ(project.read_text("dminteractive.txt"), "pick PVALUE=1\r\nwindow point 0 0\r\n");

  // String 1 (two corners), string 2 (recoloured 53), then the perimeter: PVALUE 3, closed on its
  // first corner, Z the view plane's 100 unless typed.
  EXPECT_EQ(written("PVALUE"), (Texts{"1", "1", "2", "2", "2", "3", "3", "3", "3", "3", "3"}));
  EXPECT_EQ(written("XP"), (Texts{"0", "10", "20", "30", "30", "100", "125", "150", "150", "100", "100"}));
  EXPECT_EQ(written("YP"), (Texts{"0", "0", "0", "0", "10", "200", "200", "200", "260", "260", "200"}));
  EXPECT_EQ(written("ZP"),
            (Texts{"100", "100", "100", "100", "100", "100", "100", "100", "104.5", "100", "100"}));
  EXPECT_EQ(written("PTN"), (Texts{"1", "2", "1", "2", "3", "1", "2", "3", "4", "5", "6"}));
  EXPECT_EQ(written("COLOUR"), (Texts{"5", "5", "53", "53", "53", "2", "2", "2", "2", "2", "2"}));
}

// Cancel puts the window back as it was when the task began and saves nothing; Done saves only the
// strings digitised during the task.
TEST_F(HandOver, CancelPutsTheWindowBackAndDoneSavesWhatWasDrawn) {
  const auto before = written("XP");
  auto task = draw_task();
  task.save_as = "_tmpper";
  write_text("dminteractive.txt",
             "window point 0 50\r\nwindow point 10 50\r\nwindow finish\r\nwindow delete-string 0 0\r\nwindow "
             "cancel\r\n");
  EXPECT_EQ(platform::hand_design_window_to_user(task), UserTaskEnd::cancelled);
  EXPECT_EQ(written("XP"), before);
  EXPECT_FALSE(project.has_table("_tmpper"));
  EXPECT_FALSE(platform::dm::undo_last_edit(design_window())) << "the cancelled edits are not undone again";

  write_text("dminteractive.txt",
             "window point 0 50\r\nwindow point 10 55\r\nwindow finish\r\nwindow done\r\n");
  EXPECT_EQ(platform::hand_design_window_to_user(task), UserTaskEnd::done);
  EXPECT_EQ(project.column("_tmpper", "XP"), (Texts{"0", "10"}));
  EXPECT_EQ(project.column("_tmpper", "YP"), (Texts{"50", "55"}));
  EXPECT_EQ(project.column("_tmpper", "PVALUE"), (Texts{"3", "3"}));

  // Done with nothing drawn: the file a user saved earlier stays.
  write_text("dminteractive.txt", "window done\r\n");
  EXPECT_EQ(platform::hand_design_window_to_user(task), UserTaskEnd::done);
  EXPECT_EQ(project.column("_tmpper", "XP"), (Texts{"0", "10"}));
  EXPECT_NE(project.read_text("dmjournal.txt").find("no string digitised: _tmpper not written"),
            std::string::npos);
}

// Nobody to hand the window to and no session: the step's box is answered (its Cancel, where it has
// one, cancels) and the window stays as it is.
TEST_F(HandOver, WithoutASessionTheBoxAnswersAndTheWindowStays) {
  const auto before = written("XP");
  EXPECT_EQ(platform::hand_design_window_to_user(draw_task()), UserTaskEnd::done);
  auto asking = draw_task();
  asking.box = dialogs::vbOKCancel;
  boxes.answers = {dialogs::vbCancel};
  EXPECT_EQ(platform::hand_design_window_to_user(asking), UserTaskEnd::cancelled);
  EXPECT_EQ(boxes.shown, (Texts{kDraw, kDraw}));
  EXPECT_EQ(written("XP"), before);
  // A task without a box of the step's shows nothing.
  EXPECT_EQ(platform::hand_design_window_to_user({.kind = UserTaskKind::draw, .prompt = "Digitise"}),
            UserTaskEnd::done);
  EXPECT_EQ(boxes.shown.size(), 2u);
}

// A session line that cannot be played fails the step's task loudly, naming the line: a script
// that does not do what it says must not pass as a user's work.
TEST_F(HandOver, ALineThatCannotBePlayedFailsTheTask) {
  const char* const faulty[] = {
      "window move 500 500 1 1",  // nothing lies there
      "window recolour 5 0 red",  // no number
      "window zoom 1 2",          // no such operation
      "window close",             // nothing to close
  };
  for (const char* line : faulty) {
    write_text("dminteractive.txt", std::string(line) + "\r\nwindow done\r\n");
    try {
      platform::hand_design_window_to_user(draw_task());
      ADD_FAILURE() << line << " was played";
    } catch (const base::RuntimeError& e) {
      EXPECT_EQ(e.number(), base::err::kAutomationError);
      EXPECT_NE(e.description().find(std::string(line).substr(7)), std::string::npos) << e.description();
    }
  }
}

// The window on the screen: the host runs the task; Cancel there puts the window back too, a look
// cannot be cancelled, and the files a step asks the user to check are loaded for the look.
TEST_F(HandOver, TheWindowOnTheScreenRunsTheTask) {
  ScreenWindow screen;
  screen.user = [](platform::dm::DesignWindow& w) {
    platform::dm::add_vertex(w, {0, 40, 100});
    platform::dm::add_vertex(w, {5, 40, 100});
    platform::dm::finish_string(w);
    return UserTaskEnd::cancelled;
  };
  const auto before = written("XP");
  EXPECT_EQ(platform::hand_design_window_to_user(draw_task()), UserTaskEnd::cancelled);
  EXPECT_EQ(written("XP"), before);
  EXPECT_TRUE(boxes.shown.empty()) << "the window shows the step's message itself";
  EXPECT_EQ(screen.tasks, (Texts{kDraw}));

  project.write_table("rec_tr", {"PID1", "PID2", "PID3"}, {{"1", "2", "3"}});
  project.write_table("rec_pt", {"PID", "XP", "YP", "ZP"},
                      {{"1", "0", "0", "0"}, {"2", "1", "0", "0"}, {"3", "0", "1", "0"}});
  project.write_table("_tseam", {"XC", "YC", "ZC"}, {{"0", "0", "0"}});
  const UserTask look{.kind = UserTaskKind::look,
                      .prompt = "Close this button after you checked the combined wireframes",
                      .box = dialogs::vbInformation,
                      .wireframes = {{"rec_tr", "rec_pt"}, {"old_tr", "old_pt"}, {"torn_tr", "rec_pt"}},
                      .model = "_tseam"};
  write_text("torn_tr.dm", "OXVDM003 cut short");
  // The files are shown during the look, once each, however often the step asks (an earlier run's
  // check, or the user's own load of rec_tr/rec_pt, is not listed beside them), and unloaded after it.
  project.run("get-wf-data &rec_tr &rec_pt");
  std::vector<Texts> listed;
  std::vector<std::size_t> triangles;
  screen.user = [&](platform::dm::DesignWindow& w) {
    Texts names;
    for (const auto& object : platform::dm::window_objects(w)) names.push_back(object.name);
    listed.push_back(names);
    triangles.push_back(w.triangles.rows());
    return UserTaskEnd::done;
  };
  EXPECT_EQ(platform::hand_design_window_to_user(look), UserTaskEnd::done);
  EXPECT_EQ(platform::hand_design_window_to_user(look), UserTaskEnd::done);
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0], listed[1]);
  Texts once = listed[0];
  std::sort(once.begin(), once.end());
  EXPECT_EQ(std::unique(once.begin(), once.end()), once.end()) << "each object listed once";
  EXPECT_EQ(triangles, (std::vector<std::size_t>{1, 1})) << "rec_tr's one triangle, once";
  EXPECT_EQ(design_window().triangles.rows(), 0u);
  EXPECT_EQ(design_window().model, "");
  const auto journal = project.read_text("dmjournal.txt");
  EXPECT_NE(journal.find("wireframe old_tr/old_pt is missing: not shown"), std::string::npos);
  EXPECT_NE(journal.find("wireframe torn_tr/rec_pt not shown: "), std::string::npos) << "a look goes on";
  EXPECT_GT(screen.changes, 0);
}

// The words of a pick: a step's own while it gives them (nested words give way to the outer ones
// again), else the command's, which name a file of the project but never a step's scratch file.
TEST_F(HandOver, APickAsksInTheStepsWordsElseTheCommandsWithoutScratchFiles) {
  ScreenWindow screen;
  screen.user = [](platform::dm::DesignWindow&) { return UserTaskEnd::cancelled; };
  project.run("write-single-string &A1dip_per");
  {
    const platform::PickWords outer("Click on the ore block, then press Done.");
    project.run("write-single-string &_tmpstr");
    {
      const platform::PickWords inner("Click on the first hole, then press Done.");
      project.run("write-single-string &_tmpstart 'Y'");
    }
    project.run("write-single-string &_tmpstr");
  }
  project.run("write-single-string &_tmpp 'Y'");
  EXPECT_EQ(screen.tasks,
            (Texts{"Pick the string to write to A1dip_per, then press Done.",
                   "Click on the ore block, then press Done.", "Click on the first hole, then press Done.",
                   "Click on the ore block, then press Done.", "Pick the string, then press Done."}));
}

// A command's pick: the answers file's pick line first, then its session, then the window on the
// screen; nobody to ask picks none.
TEST_F(HandOver, ACommandsPickComesFromTheFileTheSessionOrTheWindow) {
  write_text("dminteractive.txt", "window pick 25 0.5\r\nwindow done\r\n");
  project.run("write-single-string &_by_session");
  EXPECT_EQ(project.column("_by_session", "PVALUE"), (Texts{"2", "2", "2"}));

  write_text("dminteractive.txt", "window pick 25 0.5\r\nwindow cancel\r\n");
  project.run("write-single-string &_cancelled");
  EXPECT_FALSE(project.has_table("_cancelled"));

  project.run("write-single-string &_nobody");
  EXPECT_FALSE(project.has_table("_nobody"));

  ScreenWindow screen;
  screen.user = [](platform::dm::DesignWindow& w) {
    const auto hit = platform::dm::nearest_string(w, platform::dm::ViewAxes::plan(), {9.8, 5}, 0.5);
    platform::dm::select_string(w, hit->string);
    return UserTaskEnd::done;
  };
  project.run("write-single-string &_on_screen");
  EXPECT_EQ(project.column("_on_screen", "PVALUE"), (Texts{"1", "1", "1"}));
  EXPECT_EQ(screen.tasks, (Texts{"Pick the string, then press Done."})) << "a scratch file is not named";
  project.run("recolour-string '53'");
  EXPECT_EQ(written("COLOUR"), (Texts{"53", "53", "53", "6", "6", "6"}));

  screen.user = [](platform::dm::DesignWindow& w) {
    platform::dm::clear_selection(w);
    return UserTaskEnd::done;
  };
  project.run("write-single-string &_none_selected");
  EXPECT_FALSE(project.has_table("_none_selected")) << "Done with nothing selected picks none";
}

TEST_F(HandOver, ShowingTheWindowNeedsAHost) {
  platform::show_design_window();  // nothing to show it on
  ScreenWindow screen;
  platform::show_design_window();
  EXPECT_EQ(screen.shows, 1);
}

}  // namespace
