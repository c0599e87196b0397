// A step's work files: which names they are, their removal when the step ends and the main window comes
// back, and the pickers that never offer them.
#include "shared/work_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/drives.h"
#include "helpers_fixture.h"
#include "selection_fixture.h"
#include "shared/frm_zbl_data.h"
#include "shared/step_outcome.h"
#include "shared/step_windows.h"

namespace {

using WorkFiles = helpers_testing::HelpersTest;
namespace fs = std::filesystem;

TEST_F(WorkFiles, WorkFilesAreKnownByTheirFamilies) {
  struct Case {
    const char* name;
    bool work_file;
  };
  const Case cases[] = {
      {"_tmp.dm", true},
      {"_TMP1.DM", true},
      {"_tmpcheck2.dm", true},
      {"_tmpstats1.csv", true},
      {"_tstats.csv", true},
      {"_tkrigmod.csv", true},
      {"_tcomp.csv", true},
      {"_t1.dm", true},
      {"_t12.dm", true},
      {"_TMP.TXT", true},
      {"_tmp_tr.dm", true},  // a step's own merged wireframe
      // Products and backups some steps keep under an underscore name, and the project's own files.
      {"_tECBA_tr.dm", false},
      {"_tECBA_pt.dm", false},
      {"_tfb1_reef_tr.dm", false},
      {"_tperdtm_A1_d.dm", false},
      {"_vparA1_AU_ALL1_old.dm", false},
      {"_tmp_old.dm", false},
      {"_t.dm", false},
      {"_kept_A1stm.dm", false},
      {"A1stm.dm", false},
      {"bha.dm", false},
      {"stats_tmp.csv", false},
  };
  for (const Case& c : cases) EXPECT_EQ(work_file_name(c.name), c.work_file) << c.name;
}

// The files a step wrote while the main window was off the screen go when it comes back; work files of
// earlier, products, a folder and a link stay.
TEST_F(WorkFiles, TheStepsWorkFilesGoWhenTheMainWindowComesBack) {
  const auto at = [](const char* name) { return base::resolve(std::string("C:\\proj\\") + name); };
  const auto write = [&](const char* name) { std::ofstream(at(name), std::ios::binary) << "x"; };
  write("_tmp_before.dm");
  fs::last_write_time(at("_tmp_before.dm"), fs::file_time_type::clock::now() - std::chrono::hours(1));
  main_window_left_screen();
  for (const char* name :
       {"_tmp.dm", "_t1.dm", "_tmpstats1.csv", "_tstats.csv", "_tfb1_reef_tr.dm", "A1stm.dm"})
    write(name);
  fs::create_directory(at("_tmp_folder"));
  fs::create_symlink(at("A1stm.dm"), at("_tmp_link.dm"));
  show_main_window();
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(base::resolve("C:\\proj")))
    left.push_back(entry.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"A1stm.dm", "_tfb1_reef_tr.dm", "_tmp_before.dm", "_tmp_folder",
                                            "_tmp_link.dm"}));
  // Shown again without a step in between, nothing more goes.
  write("_tmp2.dm");
  show_main_window();
  EXPECT_TRUE(fs::exists(at("_tmp2.dm")));
}

fs::path in_project(const std::string& name) {
  return base::resolve("C:\\proj\\" + name);
}

void write_file(const std::string& name, const std::string& text = "x\r\n") {
  std::ofstream(in_project(name), std::ios::binary) << text;
}

std::vector<std::string> project_files() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(base::resolve("C:\\proj")))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A name the person gives an output ("_trial" for a selection, "_tstats_mine" for a table) is that of
// a work file by its look, but the step declares it as its result: it stays when the main window comes
// back and when the next run begins, while the step's own work file beside it goes.
TEST_F(WorkFiles, AnOutputThePersonNamedIsNeverRemovedAsAWorkFile) {
  struct Case {
    const char* how;
    const char* output;
    void (*declare)(StepOutcome&, const char*);
  };
  const Case cases[] = {
      {"expected", "_trial.csv", [](StepOutcome& o, const char* file) { o.expect(StepOutput{file}); }},
      {"replaced", "_tstats_mine.csv", [](StepOutcome& o, const char* file) { o.replace(StepOutput{file}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    main_window_left_screen();
    {
      StepOutcome run("Select Data");
      c.declare(run, c.output);
      write_file(c.output);
      write_file("_tmp.csv");
      EXPECT_TRUE(run.tell("", 0));
    }
    show_main_window();
    EXPECT_EQ(project_files(), (std::vector<std::string>{c.output}))
        << "the work file goes, the output stays";
    { StepOutcome next("Final Models"); }
    EXPECT_TRUE(fs::exists(in_project(c.output)));
    fs::remove(in_project(c.output));
  }
}

// A run of a step reads nothing under a work name that an earlier run left: before the next run begins,
// the work files of the runs before it go (with the main window kept off the screen throughout, as a
// step form run twice keeps it). The caller of a run still finds them after it, a run within it removes
// nothing, and files the runs did not leave as they are stay: one from before any run, one written
// again after the run, a product under a "_t" name.
TEST_F(WorkFiles, ARunReadsNoWorkFileAnEarlierRunLeft) {
  write_file("_tmp_before.dm");
  fs::last_write_time(in_project("_tmp_before.dm"), fs::file_time_type::clock::now() - std::chrono::hours(1));
  {
    StepOutcome first("Final Models");
    for (const char* name : {"_tmpcheck.dm", "_t1.dm", "_tfb1_reef_tr.dm"}) write_file(name);
    {
      StepOutcome within("Final Models, one model");
      write_file("_tmpcheck2.dm");
    }
    EXPECT_TRUE(fs::exists(in_project("_tmpcheck.dm"))) << "a run within another removes nothing";
  }
  EXPECT_EQ(project_files(), (std::vector<std::string>{"_t1.dm", "_tfb1_reef_tr.dm", "_tmp_before.dm",
                                                       "_tmpcheck.dm", "_tmpcheck2.dm"}));
  // Written again outside a run, with other bytes: no longer what the run left.
  write_file("_t1.dm", "written again\r\n");
  StepOutcome second("Final Models");
  EXPECT_EQ(project_files(), (std::vector<std::string>{"_t1.dm", "_tfb1_reef_tr.dm", "_tmp_before.dm"}));
}

using ModelPicker = testing_support::SelectionTest;

TEST_F(ModelPicker, OffersNoWorkFile) {
  for (const char* name : {"_tmp.dm", "_t1.dm", "A1_krig_ALL1.dm", "_tfb1_reef_tr.dm"})
    drives.write(std::string("c:\\proj\\") + name, "x");
  base::ch_dir("c:\\proj");
  g_site_profile = 1;  // the fixed reef codes
  auto& picker = forms::instance<frm_zbl_data>();
  picker.File1.set_path("c:\\proj");
  EXPECT_EQ(picker.File1.files(), (std::vector<std::string>{"A1_krig_ALL1.dm", "_tfb1_reef_tr.dm"}));
}

}  // namespace
