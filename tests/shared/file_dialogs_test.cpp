#include "shared/file_dialogs.h"

#include <gtest/gtest.h>

#include "selection_fixture.h"

namespace {

using FileDialogsTest = testing_support::SelectionTest;

TEST_F(FileDialogsTest, DatamineDialogGivesTheBareNameAndStripsOnlyDm) {
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\data\\model_b.dm", "model_b"},  {"C:\\data\\BHA.DM", "BHA"},
      {"C:\\data\\perimeter", "perimeter"},  // a typed name without the extension keeps its end
      {"C:\\data\\notes.txt", "notes.txt"}, {"dm", "dm"},
  };
  for (const auto& [path, name] : cases) {
    SCOPED_TRACE(path);
    driver.answer_open_file(path);
    EXPECT_TRUE(m_get_dm_filename_p051("Select Model"));
    EXPECT_EQ(g_current_file, name);
  }
  EXPECT_EQ(driver.shown().back().text, "Select Model");
}

TEST_F(FileDialogsTest, CancelledDialogsTellTheCallerAndKeepTheEarlierAnswer) {
  g_current_file = "earlier";
  g_prompts_off = kTrue;
  driver.answer_open_file(std::nullopt);
  EXPECT_FALSE(m_get_dm_filename_p051("Select Model"));
  EXPECT_EQ(g_current_file, "earlier");
  EXPECT_EQ(g_prompts_off, kTrue);

  driver.answer_open_file(std::nullopt);
  EXPECT_FALSE(m_get_file_p052("Statistica output files", "stats_decs_ (*.rtf)", "*.rtf"));
  EXPECT_EQ(g_current_file, "earlier");
  EXPECT_EQ(g_prompts_off, kFalse);
}

// The folder each dialog was asked to open in.
struct Recorder : dialogs::Backend {
  dialogs::OpenFileRequest request;
  int message(const dialogs::Message&) override { return dialogs::vbOK; }
  std::optional<std::string> input(const dialogs::InputRequest&) override { return std::nullopt; }
  std::optional<std::string> open_file(const dialogs::OpenFileRequest& r) override {
    request = r;
    return std::nullopt;
  }
  std::optional<std::string> pick_folder(const dialogs::FolderRequest&) override { return std::nullopt; }
};

// The dialog opens in the project, or where it was last answered while that project is open: never in
// a folder answered in another project, whose files a first import here would take for its own.
TEST_F(FileDialogsTest, TheDialogOpensInTheProjectOrWhereItWasAnsweredInIt) {
  struct Case {
    const char* answered_in;  // the project open at the answer
    const char* answer;
    const char* project_now;
    const char* opens_in;
  };
  const Case cases[] = {
      {"C:\\proj_a", "C:\\proj_a\\perim\\per.asc", "C:\\proj_a", "C:\\proj_a\\perim"},
      {"C:\\proj_a", "C:\\proj_a\\per.asc", "C:\\proj_b", "C:\\proj_b"},
      {"C:\\proj_a", "D:\\exports\\per.asc", "c:\\PROJ_A", "D:\\exports"},
      {"C:\\proj_a", "D:\\exports\\per.asc", "C:\\proj_b", "C:\\proj_b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.answer) + " in " + c.answered_in + ", now " + c.project_now);
    g_project_dir = c.answered_in;
    driver.answer_open_file(c.answer);
    ASSERT_TRUE(m_get_file_p052("Perimeter", "Perimeter (*.asc)", "*.asc"));
    g_project_dir = c.project_now;
    Recorder recorder;
    dialogs::set_backend(&recorder);
    EXPECT_FALSE(m_get_dm_filename_p051("Select Model"));
    dialogs::set_backend(&driver);
    EXPECT_EQ(recorder.request.initial_dir, c.opens_in);
  }
}

TEST_F(FileDialogsTest, FileDialogGivesTheFullPathAndOpensWhereItWasLastAnswered) {
  g_prompts_off = kTrue;
  driver.answer_open_file("D:\\exports\\stats_decs_au.rtf");
  EXPECT_TRUE(m_get_file_p052("Statistica output files", "stats_decs_ (*.rtf)", "*.rtf"));
  EXPECT_EQ(g_current_file, "D:\\exports\\stats_decs_au.rtf");
  EXPECT_EQ(g_prompts_off, kTrue);

  // The next dialog starts in that folder.
  Recorder recorder_backend;
  dialogs::set_backend(&recorder_backend);
  EXPECT_FALSE(m_get_dm_filename_p051("Select Model"));
  dialogs::set_backend(&driver);
  EXPECT_EQ(recorder_backend.request.initial_dir, "D:\\exports");
  EXPECT_EQ(recorder_backend.request.filter, "Datamine Files (*.dm)|*.dm");
}

}  // namespace
