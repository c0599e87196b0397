// Files for other programs: the Surpac string file, DXF lines, the MineSight slice of the combined
// grade-control model and the perimeter plot of the mapping package.
#include "reporting/model_exports.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/drives.h"
#include "platform/companions/recording_error_log.h"
#include "platform/datamine/dm_fixture.h"
#include "platform/datamine/engine.h"
#include "platform/datamine/recorder.h"
#include "platform/desktop.h"
#include "platform/forms/box_check.h"
#include "reporting/point_file_exports.h"
#include "shared/box_rules.h"
#include "shared/shared_state.h"
#include "shell/step_registry.h"
#include "support/form_driver.h"
#include "support/shell_windows.h"
#include "support/step_project.h"
#include "support/temp_drives.h"

namespace {

// Stands for the grade-control options form: the model choice and the level band at design values,
// with the caption and rules the form declares for the band.
class OptionsForm : public forms::Form {
 public:
  static constexpr const char* form_name = "frm_flag";
  OptionsForm() : Form(form_name) {
    set_caption("Grade Control Options");
    forms::accepts(Text7, elevation_rule(), "Top Level (m)");
    forms::accepts(Text5, elevation_rule(), "Base Level (m)");
    Text7.set_text("966");
    Text5.set_text("939");
    Option7.set_value(true);
  }
  forms::OptionButton Option6{*this, "Option6"};  // "Un Dil"
  forms::OptionButton Option7{*this, "Option7"};  // "Dil"
  forms::TextBox Text7{*this, "Text7"};           // "Top Level (m)"
  forms::TextBox Text5{*this, "Text5"};           // "Base Level (m)"
};

class ModelExports : public testing_support::FormsTest {
 protected:
  ModelExports() {
    testing_support::register_shell_windows();
    testing_support::open_step_project(drives);
    shell::clear_step_registry();
    shell::register_step_form<OptionsForm>();
    desktop::set_document_opener([this](const std::string& path) {
      opened.push_back(path);
      return true;
    });
  }
  ~ModelExports() override {
    desktop::set_document_opener(nullptr);
    shell::clear_step_registry();
  }
  void run_through_engine() {
    recorder.on_command("", [](const std::string& command) { platform::dm::run_standin_command(command); });
  }
  std::vector<std::string> lines(const std::string& name) const {
    return testing_support::file_lines(drives, "C:\\proj\\" + name);
  }
  OptionsForm& options() { return forms::instance<OptionsForm>(); }

  testing_support::TempDrives drives;
  dm_testing::DatamineProject project;
  platform::ScopedCompanion<platform::RecordingErrorLog> error_log{
      std::make_shared<platform::RecordingErrorLog>()};
  platform::ScopedCompanion<testing_support::TestHost> host{std::make_shared<testing_support::TestHost>()};
  platform::DatamineRecorder recorder;
  std::vector<std::string> opened;
};

TEST_F(ModelExports, SurpacCoordinatesHaveThreeDecimals) {
  struct Case {
    double value;
    const char* text;
  };
  for (const Case& c :
       {Case{0, ".000"}, Case{0.5, ".500"}, Case{-0.0004, "-.000"}, Case{1234.5675, "1234.568"},
        Case{-28.0004, "-28.000"}, Case{512.6789, "512.679"}, Case{-0.25, "-.250"}})
    EXPECT_EQ(surpac_coordinate(c.value), c.text) << c.value;
}

TEST_F(ModelExports, SurpacStringFileHasYBeforeXAndNoQuotes) {
  drives.make_dir("C:\\proj\\F1");
  drives.write(
      "C:\\proj\\B_bxyz.csv",
      "BHID,REEF,XEND,YEND,ZEND\r\n\"KD1\",\"B\",512.6789,-28.0004,0.25\r\n\"KD2\",\"B2\",1,2,3\r\n");
  drives.write("C:\\proj\\C_bxyz.csv", "BHID,REEF,XEND,YEND,ZEND\r\n");
  g_current_reef = "before";
  m_output_surpac_stringfile_p086("B_bxyz.csv", "C:\\proj\\F1\\Bbot0.str");
  EXPECT_EQ(drives.read("C:\\proj\\F1\\Bbot0.str"),
            "C:\\proj\\F1\\Bbot0.str,03-14-2026,,SSI_STYLES:styles.ssi\r\n"
            "1,-28.000,512.679,.250, KD1, B,\r\n"
            "1,2.000,1.000,3.000, KD2, B2,\r\n");
  EXPECT_EQ(g_current_reef, "B2");
  // A header-only input over the same output: only the header line, the reef code unchanged.
  m_output_surpac_stringfile_p086("C_bxyz.csv", "C:\\proj\\F1\\Bbot0.str");
  EXPECT_EQ(drives.read("C:\\proj\\F1\\Bbot0.str"),
            "C:\\proj\\F1\\Bbot0.str,03-14-2026,,SSI_STYLES:styles.ssi\r\n");
  EXPECT_EQ(g_current_reef, "B2");
  // A missing input goes to the error log; the caller goes on.
  m_output_surpac_stringfile_p086("missing.csv", "C:\\proj\\F1\\x.str");
  ASSERT_EQ(error_log->entries().size(), 1u);
  EXPECT_EQ(error_log->entries()[0].error_number, 248);
}

const std::vector<std::string> kDxfFrame{
    "  0", "SECTION", "  2", "HEADER",  "  0", "ENDSEC",   "  0", "SECTION", "  2", "TABLES",
    "  0", "TABLE",   "  2", "LAYER",   " 70", "6",        "  0", "LAYER",   "  2", "Lines",
    " 70", "0",       "  0", "ENDTAB",  "  0", "ENDSEC",   "  0", "SECTION", "  2", "BLOCKS",
    "  0", "ENDSEC",  "  0", "SECTION", "  2", "ENTITIES", "  0"};

std::vector<std::string> segment(std::vector<std::string> values) {
  std::vector<std::string> lines{"LINE", "  8", "Lines", " 62", "6"};
  const char* codes[] = {" 10", " 20", " 30", " 11", " 21", " 31"};
  for (std::size_t i = 0; i < 6; ++i) {
    lines.push_back(codes[i]);
    lines.push_back(values[i]);
  }
  lines.push_back("  0");
  return lines;
}

TEST_F(ModelExports, DxfLinesJoinEachPointToTheNext) {
  const std::vector<std::string> tail{"ENDSEC", "  0", "EOF"};
  struct Case {
    const char* name;
    const char* csv;
    int segments;
  };
  for (const Case& c :
       {Case{"one point", "5,6,7\r\n", 0}, Case{"three points", "0,0,0\r\n10,0,5\r\n10,-2.5,.5\r\n", 2},
        Case{"three points after the field names", "XP,YP,ZP\r\n0,0,0\r\n10,0,5\r\n10,-2.5,.5\r\n", 2}}) {
    SCOPED_TRACE(c.name);
    drives.write("C:\\proj\\project_per.csv", c.csv);
    m_dxfout_f005("project_per");
    std::vector<std::string> expected = kDxfFrame;
    if (c.segments == 2) {
      // Numbers as the print statement writes them: a blank (or the minus sign) before, one after.
      for (const auto& line : segment({" 0 ", " 0 ", " 0 ", " 10 ", " 0 ", " 5 "})) expected.push_back(line);
      for (const auto& line : segment({" 10 ", " 0 ", " 5 ", " 10 ", "-2.5 ", " .5 "}))
        expected.push_back(line);
    }
    expected.insert(expected.end(), tail.begin(), tail.end());
    EXPECT_EQ(lines("project_per.dxf"), expected);
  }
  EXPECT_TRUE(error_log->entries().empty());
}

// What a finished export adds where an earlier slice stood at gc_model.csv: it kept that slice aside
// while it wrote its own, and removed it once its own was written.
const std::string kEarlierSliceRemoved =
    "\n\nThe earlier gc_model.csv, kept as gc_model_earlier.csv while the run wrote its own, was removed.";

TEST_F(ModelExports, MinesightSliceCommandsFollowTheOptions) {
  g_site_profile = 2;
  drives.write("C:\\proj\\gc_combined_dil.dm", "");
  drives.write("C:\\proj\\gc_combined_undil.dm", "");
  recorder.write_file_on("'gc_model.csv'", "gc_model.csv", "XC\r\n100\r\n");
  struct Case {
    bool undiluted;
    const char* top;
    const char* base;
    const char* first;
    const char* second;
  };
  for (const Case& c : {Case{false, "966", "939", "copy  &IN=gc_combined_dil &OUT=_tmp {ZC<966}",
                             "copy  &IN=_tmp &OUT=_tmp2 {ZC>939}"},
                        Case{true, "966.5", " 939.5", "copy  &IN=gc_combined_undil &OUT=_tmp {ZC<966.5}",
                             "copy  &IN=_tmp &OUT=_tmp2 {ZC>939.5}"}}) {
    SCOPED_TRACE(c.first);
    recorder.clear();
    (c.undiluted ? options().Option6 : options().Option7).set_value(true);
    options().Text7.set_text(c.top);
    options().Text5.set_text(c.base);
    shell::register_step_routine("m_output_gc_model_p085", m_output_gc_model_p085);
    // A finished export says what it wrote: one cell, in the recorded file.
    driver.expect_message(std::string("Complete: gc_model.csv holds 1 cell of ") +
                          (c.undiluted ? "gc_combined_undil" : "gc_combined_dil") +
                          ", the estimate made in true space, between the levels " +
                          (c.undiluted ? "939.5 and 966.5." + kEarlierSliceRemoved : "939 and 966."));
    shell::call_step("m_output_gc_model_p085");
    EXPECT_EQ(
        recorder.commands(),
        (std::vector<std::string>{c.first, c.second,
                                  "output  &IN=_tmp2 *F1=XC *F2=YC *F3=ZC *F4=PCODE *F5=ZONE *F6=SG *F7=WSG "
                                  "*F8=TP1 *F9=GP1 @CSV=1 @NODD=0 @ECHO=0 'gc_model.csv'"}));
  }
  // Site profile 5's chain writes gc_combined_undil and never opens the options: run from the menu
  // there, the export reads that model; with the options open their choice holds.
  g_site_profile = 5;
  for (const char* model : {"gc_combined_dil", "gc_combined_undil"})
    project.write_table(model, {"XC", "YC", "ZC", "PCODE", "SG", "WSG"},
                        {{"1", "2", "950", "1", "2.7", "2.7"}});
  options().unload();
  recorder.clear();
  driver.expect_message(
      "Complete: gc_model.csv holds 1 cell of gc_combined_undil, the estimate made in true space, between "
      "the "
      "levels 939 and 966." +
      kEarlierSliceRemoved);
  shell::call_step("m_output_gc_model_p085");
  ASSERT_FALSE(recorder.commands().empty());
  EXPECT_EQ(recorder.commands().front(), "copy  &IN=gc_combined_undil &OUT=_tmp {ZC<966}");
  options().show();
  recorder.clear();
  driver.expect_message(
      "Complete: gc_model.csv holds 1 cell of gc_combined_dil, the estimate made in true space, between the "
      "levels 939 and 966." +
      kEarlierSliceRemoved);
  shell::call_step("m_output_gc_model_p085");
  ASSERT_FALSE(recorder.commands().empty());
  EXPECT_EQ(recorder.commands().front(), "copy  &IN=gc_combined_dil &OUT=_tmp {ZC<966}");
  // A level its box's rule refuses: the box is named and nothing is sent.
  recorder.clear();
  options().Text5.set_text("base");
  driver.expect_message(
      "The box \"Base Level (m)\" of the Grade Control Options form must hold a number from -10000 to 10000 "
      "(it holds \"base\"). gc_model.csv was not written. The earlier gc_model.csv is kept as "
      "gc_model_earlier.csv, so that it is not taken for this run's.");
  m_output_gc_model_p085();
  EXPECT_TRUE(recorder.commands().empty());
  EXPECT_EQ(g_step_done, kFalse);
}

// Cells at ZC 939 (the base), 945, 952.5, 966 (the top) and 970 with the design band 939 to 966:
// only 945 and 952.5 lie strictly inside.
TEST_F(ModelExports, MinesightSliceThroughTheEngine) {
  run_through_engine();
  std::vector<std::vector<std::string>> cells;
  for (const char* zc : {"939", "945", "952.5", "966", "970"})
    cells.push_back({"100", "200", zc, "1", "A1", "2.7", "2.6", "0.8", "3.5", "9"});
  project.write_table("gc_combined_dil",
                      {"XC", "YC", "ZC", "PCODE", "ZONE:A8", "SG", "WSG", "TP1", "GP1", "GP2"}, cells);
  drives.write("C:\\proj\\gc_model.csv", "an old export\r\n");
  g_step_done = kFalse;
  g_site_profile = 2;
  // Finished: it says what it wrote, the two cells strictly inside the band.
  driver.expect_message(
      "Complete: gc_model.csv holds 2 cells of gc_combined_dil, the estimate made in true space, between the "
      "levels 939 and 966." +
      kEarlierSliceRemoved);
  m_output_gc_model_p085();
  EXPECT_EQ(lines("gc_model.csv"), (std::vector<std::string>{"XC,YC,ZC,PCODE,ZONE,SG,WSG,TP1,GP1",
                                                             "100,200,945,1,A1,2.7,2.6,0.8,3.5",
                                                             "100,200,952.5,1,A1,2.7,2.6,0.8,3.5"}));
  EXPECT_FALSE(project.has_table("_tmp"));
  EXPECT_FALSE(project.has_table("_tmp2"));
  EXPECT_EQ(g_step_done, kTrue);

  // A band from 930 to 939 keeps no cell (the lowest lies at 939, not below it): the field names
  // alone are no export for the planners; none is left and the user is told why, and where the
  // export of the run before is.
  options().Text7.set_text("939");
  options().Text5.set_text("930");
  driver.expect_message(
      "Grade Control Output to Minesight did not finish:\nno cell of gc_combined_dil lies above the base "
      "level 930 and "
      "below the top level 939\ngc_model.csv was not written\nThe earlier gc_model.csv is kept as "
      "gc_model_earlier.csv, so that it is not taken for this run's.");
  m_output_gc_model_p085();
  EXPECT_FALSE(base::file_exists("C:\\proj\\gc_model.csv"));
  EXPECT_FALSE(project.has_table("_tmp2"));
  EXPECT_EQ(g_step_done, kFalse);

  // Without the model the old export does not survive, and the user is told which step makes it. The
  // file the run before kept aside is not this run's: it stays, and this earlier export waits beside it.
  drives.write("C:\\proj\\gc_model.csv", "an old export\r\n");
  options().Option6.set_value(true);
  driver.expect_message(
      "Grade Control Output to Minesight did not finish:\ngc_combined_undil.dm is missing. Grade Control "
      "Options, step "
      "Combine Reef Models makes it.\ngc_model.csv was not written\nThe earlier gc_model.csv is kept as "
      "gc_model_earlier_2.csv, so that it is not taken for this run's.");
  m_output_gc_model_p085();
  EXPECT_FALSE(base::file_exists("C:\\proj\\gc_model.csv"));
  EXPECT_EQ(g_step_done, kFalse);

  // Elsewhere a model without the planners' fields is told with the step that adds them.
  project.write_table("gc_combined_undil", {"XC", "YC", "ZC", "ZONE:A8", "TP1", "GP1"},
                      {{"100", "200", "945", "A1", "0.8", "3.5"}});
  m_output_gc_model_p085();
  ASSERT_FALSE(driver.notices().empty());
  EXPECT_TRUE(driver.notices().back().text.ends_with(
      "stopped: The model gc_combined_undil has no PCODE field, which \"Add Pcode/SG/Dissol\" adds: field "
      "PCODE is not in the file\nThe earlier gc_model.csv is kept as gc_model_earlier.csv, so that it is not "
      "taken for this run's."))
      << driver.notices().back().text;
  EXPECT_FALSE(base::file_exists("C:\\proj\\gc_model.csv"));
  EXPECT_EQ(g_step_done, kFalse);
}

// An export that is refused, whichever way, leaves no earlier slice under gc_model.csv, which the
// planners' package reads: it keeps it as gc_model_earlier.csv and says so last, whether the run tells
// its own outcome, refuses a box, or stops on an error (the package refusing the output command for a
// field the model lacks).
TEST_F(ModelExports, ARefusedMinesightExportSaysWhereTheEarlierExportIs) {
  run_through_engine();
  const std::string fate =
      "The earlier gc_model.csv is kept as gc_model_earlier.csv, so that it is not taken for this run's.";
  const std::vector<std::string> planners{"XC", "YC", "ZC", "PCODE", "ZONE:A8", "SG", "WSG", "TP1", "GP1"};
  struct Case {
    const char* name;
    std::function<void()> set_up;
    bool stops = false;  // told by the handler's notice rather than a box
  };
  const Case cases[] = {
      {"a level box refused", [&] { options().Text5.set_text("base"); }},
      {"no model to cut", [] {}},
      {"no cell between the levels",
       [&] {
         project.write_table("gc_combined_dil", planners,
                             {{"100", "200", "970", "1", "A1", "2.7", "2.6", "1", "3"}});
       }},
      {"site profile 5, a model without the planners' codes",
       [&] {
         g_site_profile = 5;
         project.write_table("gc_combined_dil", {"XC", "YC", "ZC", "TP1", "GP1"},
                             {{"100", "200", "945", "1", "3"}});
       }},
      {"a model without the planners' codes, which the package refuses",
       [&] {
         project.write_table("gc_combined_dil", {"XC", "YC", "ZC", "TP1", "GP1"},
                             {{"100", "200", "945", "1", "3"}});
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_site_profile = 2;
    options().Text5.set_text("939");
    for (const char* model : {"gc_combined_dil", "gc_combined_undil"})
      if (project.has_table(model)) base::kill("C:\\proj\\" + std::string(model) + ".dm");
    drives.write("C:\\proj\\gc_model.csv", "the slice the planners had\r\n");
    std::filesystem::remove(base::resolve("C:\\proj\\gc_model_earlier.csv"));
    c.set_up();
    if (!c.stops) driver.answer(dialogs::vbOK);
    m_output_gc_model_p085();
    const std::string told = c.stops ? driver.notices().back().text : driver.message_texts().back();
    EXPECT_TRUE(told.ends_with(fate)) << told;
    EXPECT_FALSE(base::file_exists("C:\\proj\\gc_model.csv"));
    EXPECT_EQ(drives.read("C:\\proj\\gc_model_earlier.csv"), "the slice the planners had\r\n");
    EXPECT_EQ(g_step_done, kFalse);
  }
  // A slice written drops the earlier one: the new export stands alone, as when it was written over.
  project.write_table("gc_combined_dil", planners,
                      {{"100", "200", "945", "1", "A1", "2.7", "2.6", "1", "3"}});
  drives.write("C:\\proj\\gc_model.csv", "the slice the planners had\r\n");
  base::kill("C:\\proj\\gc_model_earlier.csv");
  driver.answer(dialogs::vbOK);
  m_output_gc_model_p085();
  EXPECT_TRUE(driver.message_texts().back().starts_with("Complete")) << driver.message_texts().back();
  EXPECT_TRUE(driver.message_texts().back().ends_with(
      "\n\nThe earlier gc_model.csv, kept as gc_model_earlier.csv while the run wrote its own, was removed."))
      << driver.message_texts().back();
  EXPECT_EQ(lines("gc_model.csv").size(), 2u);
  EXPECT_FALSE(base::file_exists("C:\\proj\\gc_model_earlier.csv"));
}

// The export removes no file it did not make. A gc_model_earlier.csv found in the project (a person's
// own, or one a refused run kept) stays as it is: the earlier slice waits under the next free name, and
// only what this run kept aside goes once it wrote its own, which it says. Each row follows the last.
TEST_F(ModelExports, TheMinesightExportRemovesOnlyTheEarlierSliceItKeptAside) {
  run_through_engine();
  g_site_profile = 2;
  const std::vector<std::string> planners{"XC", "YC", "ZC", "PCODE", "ZONE:A8", "SG", "WSG", "TP1", "GP1"};
  drives.write("C:\\proj\\gc_model_earlier.csv", "my own notes\r\n");
  struct Case {
    const char* name;
    bool model = false;         // gc_combined_dil holds a cell in the band
    const char* earlier_slice;  // written to gc_model.csv before the run, or none
    std::string told_last;      // the end of what the run says
    std::vector<std::pair<std::string, std::string>> files;  // name, content ("" for none) after the run
  };
  const Case cases[] = {
      {"refused, with a slice and the person's file",
       false,
       "the slice the planners had\r\n",
       "The earlier gc_model.csv is kept as gc_model_earlier_2.csv, so that it is not taken for this run's.",
       {{"gc_model_earlier.csv", "my own notes\r\n"},
        {"gc_model_earlier_2.csv", "the slice the planners had\r\n"},
        {"gc_model.csv", ""}}},
      // No slice stands at gc_model.csv now: nothing is set aside, and the files kept stay.
      {"finished, after the refused run",
       true,
       nullptr,
       " between the levels 939 and 966.",
       {{"gc_model_earlier.csv", "my own notes\r\n"},
        {"gc_model_earlier_2.csv", "the slice the planners had\r\n"},
        {"gc_model_earlier_3.csv", ""}}},
      {"finished over the slice it wrote",
       true,
       nullptr,
       "\n\nThe earlier gc_model.csv, kept as gc_model_earlier_3.csv while the run wrote its own, was "
       "removed.",
       {{"gc_model_earlier.csv", "my own notes\r\n"},
        {"gc_model_earlier_2.csv", "the slice the planners had\r\n"},
        {"gc_model_earlier_3.csv", ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.model)
      project.write_table("gc_combined_dil", planners,
                          {{"100", "200", "945", "1", "A1", "2.7", "2.6", "1", "3"}});
    else if (project.has_table("gc_combined_dil"))
      base::kill("C:\\proj\\gc_combined_dil.dm");
    if (c.earlier_slice) drives.write("C:\\proj\\gc_model.csv", c.earlier_slice);
    driver.answer(dialogs::vbOK);
    m_output_gc_model_p085();
    EXPECT_TRUE(driver.message_texts().back().ends_with(c.told_last)) << driver.message_texts().back();
    EXPECT_EQ(g_step_done, c.model ? kTrue : kFalse);
    for (const auto& [name, content] : c.files) {
      if (content.empty())
        EXPECT_FALSE(base::file_exists("C:\\proj\\" + name)) << name;
      else
        EXPECT_EQ(drives.read("C:\\proj\\" + name), content) << name;
    }
  }
}

// The closing words name the space the estimate was made in, and count, with their share of the
// tonnes, the cells at the floor of 0.01 the grade-control kriging gives cells it could not estimate.
// The slice: 1,000 cells of 10 x 10 x 2 m (200 m3), TP1 1 and SG 2.5 with GP1 2.0, each 200 x 1 x 2.5 =
// 500 t: 500,000 t; and 250 cells at the floor with TP1 0.5 and SG 2.0, each 200 x 0.5 x 2 = 200 t:
// 50,000 t. 550,000 t in all, of which the floor's 50,000 / 550,000 = 9.09 %.
//   Undiluted, GP1 is the estimate, 0.01 at the floor: the grade (500,000 x 2.0 + 50,000 x 0.01) /
//   550,000 = 1,000,500 / 550,000 = 1.81909; over the other 1,000 cells 2.0000.
//   Diluted, the estimate stays in AU (0.01 at the floor, 2.2 elsewhere) and GP1 is diluted (0.05 at the
//   floor, 2.0 elsewhere): the grade (1,000,000 + 50,000 x 0.05) / 550,000 = 1,002,500 / 550,000 =
//   1.82273; over the other cells 2.0000.
TEST_F(ModelExports, MinesightClosingWordsNameTheSpaceAndTheCellsAtTheFloor) {
  run_through_engine();
  g_site_profile = 2;
  const std::string cells = " 250 of the 1,250 cells (9.1 % of the 550,000 t exported) carry ";
  const std::string floor =
      " = 0.01, the floor the grade-control kriging gives the cells it could not estimate: the exported "
      "grade "
      "GP1, ";
  const std::string others = ", is 2.0000 over the other 1,000 cells.";
  struct Case {
    const char* name;
    bool brought_back;
    bool diluted;
    std::string space;
    std::string floor_cells;
  };
  const std::string true_space = "the estimate made in true space";
  for (const Case& c :
       {Case{"estimated in true space", false, false, true_space, cells + "GP1" + floor + "1.8191" + others},
        Case{"estimated in rotated space", true, false,
             "the estimate made in rotated space and brought back to true coordinates",
             cells + "GP1" + floor + "1.8191" + others},
        Case{"diluted", false, true, true_space, cells + "AU" + floor + "1.8227" + others}}) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> fields{"XC",    "YC",      "ZC", "XINC", "YINC", "ZINC",
                                    "PCODE", "ZONE:A8", "SG", "WSG",  "TP1",  "GP1"};
    if (c.brought_back) fields.push_back("FLAGRT");
    if (c.diluted) fields.push_back("AU");
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; i < 1250; ++i) {
      const bool at_floor = i >= 1000;
      std::vector<std::string> cell{std::to_string(100 + 10 * (i % 50)),
                                    std::to_string(200 + 10 * (i / 50)),
                                    "945",
                                    "10",
                                    "10",
                                    "2",
                                    "1",
                                    "A1",
                                    at_floor ? "2.0" : "2.5",
                                    "2.6",
                                    at_floor ? "0.5" : "1",
                                    at_floor ? (c.diluted ? "0.05" : "0.01") : "2.0"};
      if (c.brought_back) cell.push_back("1");
      if (c.diluted) cell.push_back(at_floor ? "0.01" : "2.2");
      rows.push_back(cell);
    }
    project.write_table("gc_combined_dil", fields, rows);
    // Each run after the first writes over the slice the run before it wrote.
    const bool earlier_slice = base::file_exists("C:\\proj\\gc_model.csv");
    driver.expect_message("Complete: gc_model.csv holds 1,250 cells of gc_combined_dil, " + c.space +
                          ", between the levels 939 and 966." + c.floor_cells +
                          (earlier_slice ? kEarlierSliceRemoved : ""));
    m_output_gc_model_p085();
    EXPECT_EQ(g_step_done, kTrue);
  }
}

// Site profile 5: a combined model of final models without the planners' fields is refused with every
// step that must run, in order, from what the project holds. Reef A1's chain ran in rotated space
// (rt_A1_finmod_p, rt_A1_pgeom), so the geological model the codes go on, A1_pgeom, is to be made first;
// reef B has its own B_pgeom. Once the project holds A1_pgeom, the steps start at the coding.
TEST_F(ModelExports, MinesightAdviceOnSiteProfile5NamesEveryStepInOrder) {
  run_through_engine();
  g_site_profile = 5;
  project.write_table("gc_combined_undil", {"XC", "YC", "ZC", "TP1", "GP1"},
                      {{"100", "200", "945", "0.8", "3.5"}});
  for (const char* model : {"rt_A1_finmod_p", "rt_A1_pgeom", "B_finmod_p", "B_pgeom"})
    project.write_table(model, {"XC"}, {{"1"}});
  const std::string coding = "\"Add Pcode/SG/Dissol\" with the reefs (A1, B) ticked; ";
  // The window does not keep the reefs ticked while the codes are added: they are ticked again.
  const std::string rest =
      "on the Grade Control window, with \"Rotated space\" off, tick the reefs (A1, B) and the estimation "
      "variable again (the window does not keep them), then 7) Combine Geo and Grade Models and 9) Combine "
      "Reefs, which carry the codes into gc_combined_undil, and Apply;";
  driver.expect_message(
      "Grade Control Output to Minesight did not finish:\ngc_combined_undil has no PCODE field, which \"Add "
      "Pcode/SG/Dissol\" adds to the reefs' geological models. Run in order: 1. on the Grade Control "
      "window's "
      "Geostatistical Options, with \"Rotated space\" off, tick the reefs (A1) and the estimation variable, "
      "then 2) Create Start Models and 6) Create geological Model, which make A1_pgeom, and Apply; 2. " +
      coding + "3. " + rest +
      " 4. Grade Control Output to Minesight again.\ngc_model.csv was not "
      "written");
  m_output_gc_model_p085();
  EXPECT_EQ(g_step_done, kFalse);
  project.write_table("A1_pgeom", {"XC"}, {{"1"}});
  driver.expect_message(
      "Grade Control Output to Minesight did not finish:\ngc_combined_undil has no PCODE field, which \"Add "
      "Pcode/SG/Dissol\" adds to the reefs' geological models. Run in order: 1. " +
      coding + "2. " + rest + " 3. Grade Control Output to Minesight again.\ngc_model.csv was not written");
  m_output_gc_model_p085();
  EXPECT_TRUE(recorder.commands().empty()) << "nothing is sent for a model that cannot be exported";
}

// Site profile 5 after a run in rotated space: 9) combined the final models 8) brought back (A1_urt, whose
// cells carry the back-transfer's mark FLAGRT). The codes reach that model through 8) and 9) in rotated
// space again, which bring the same rotated estimate back: 7) with "Rotated space" off would refuse where
// the project holds no unrotated kriging, and where an older one is there (A1_krig_ALL1, A1_finmod_p)
// would put that other estimate into the export without a word. The advice never names it.
TEST_F(ModelExports, MinesightAdviceAfterARotatedRunKeepsTheRotatedEstimate) {
  run_through_engine();
  g_site_profile = 5;
  project.write_table("gc_combined_undil", {"XC", "YC", "ZC", "TP1", "GP1", "FLAGRT"},
                      {{"100", "200", "945", "0.8", "3.5", "1"}});
  for (const char* model : {"rt_A1_finmod_p", "rt_A1_pgeom", "A1_urt", "A1_pgeom"})
    project.write_table(model, {"XC"}, {{"1"}});
  const std::string advice =
      "Grade Control Output to Minesight did not finish:\ngc_combined_undil has no PCODE field, which \"Add "
      "Pcode/SG/Dissol\" adds to the reefs' geological models. It was combined from the final models 8) "
      "Rotate "
      "Back data brought back from rotated space; to keep their estimate run in order: 1. \"Add "
      "Pcode/SG/Dissol\" with the reefs (A1) ticked; 2. on the Grade Control window, with \"Rotated space\" "
      "ticked, tick the reefs (A1) and the estimation variable again (the window does not keep them), then "
      "8) "
      "Rotate Back data and 9) Combine Reefs, which bring the rotated estimates back with the codes into "
      "gc_combined_undil, and Apply; 3. Grade Control Output to Minesight again.\ngc_model.csv was not "
      "written";
  for (const bool older_unrotated_estimate : {false, true}) {
    SCOPED_TRACE(older_unrotated_estimate ? "an older unrotated estimate is there"
                                          : "rotated estimates only");
    if (older_unrotated_estimate)
      for (const char* model : {"A1_krig_ALL1", "A1_finmod_p"}) project.write_table(model, {"XC"}, {{"1"}});
    driver.expect_message(advice);
    m_output_gc_model_p085();
    EXPECT_EQ(g_step_done, kFalse);
  }
  EXPECT_TRUE(recorder.commands().empty()) << "nothing is sent for a model that cannot be exported";
}

// Site profile 5 without the combined model: the export names the Grade Control window's own steps that
// make it, from the first whose model the project lacks, never a main-window step whose model 9) does
// not read ("Add Geo and Grade Models" writes rr_A1mod_ALL1 there). Each row adds to the project.
TEST_F(ModelExports, MinesightAdviceOnSiteProfile5LeadsFromWhatTheProjectHoldsToTheCombinedModel) {
  g_site_profile = 5;
  drives.write("C:\\proj\\reef_4.txt", "A1\r\nB\r\nC\r\n");
  const std::string start =
      "Grade Control Output to Minesight did not finish:\ngc_combined_undil.dm is missing. On "
      "the Grade Control window's Geostatistical Options, with \"Rotated space\" ";
  const std::string end =
      ", and Apply; then Grade Control Output to Minesight again.\ngc_model.csv was not written";
  // A road through 7) carries the planners' codes only when "Add Pcode/SG/Dissol" ran before it, so the
  // codes are named in between where the geological models lack them (or 6) makes them anew). The window
  // does not keep its ticks while the codes are added: its next step says to tick them again.
  const std::string in_order =
      "Grade Control Output to Minesight did not finish:\ngc_combined_undil.dm is missing. Run in order: ";
  const std::string window =
      "on the Grade Control window's Geostatistical Options, with \"Rotated space\" off, ";
  const std::string codes = "ticked, which adds the codes the export needs to their geological models; ";
  const std::string again =
      "on the Grade Control window, with \"Rotated space\" off, tick the same reefs and the estimation "
      "variable "
      "again (the window does not keep them), then ";
  const std::string then_7_and_9 = "7) Combine Geo and Grade Models and 9) Combine Reefs, and Apply; ";
  const std::string export_again = "Grade Control Output to Minesight again.\ngc_model.csv was not written";
  struct Case {
    const char* project_holds;
    std::vector<const char*> models;  // added to the project, empty
    bool coded = false;               // A1_pgeom is written with the codes
    std::string advice;
  };
  // The road krigs every reef it offers, which 4) and 5) do from the reef's variogram model: a reef
  // without one is left out, so that the advice never leads into a step that stops on it.
  const std::string without_variograms = "are left out: the project holds no variogram model of theirs (";
  const std::string variograms_read =
      "), which 4) Update variograms and 5) Krig Model read and Variography makes with \"Model "
      "Variograms\".";
  const Case cases[] = {
      {"no variogram model of any reef",
       {},
       false,
       "Grade Control Output to Minesight did not finish:\ngc_combined_undil.dm is missing, and no reef of "
       "the project can be kriged on the Grade Control window: A1, B and C " +
           without_variograms + "vparA1_<variable>_ALL1, vparB_<variable>_ALL1 and vparC_<variable>_ALL1" +
           variograms_read + " Then " + export_again},
      // Nothing made yet (a fresh demo, whose only variogram model is A1's): A1 alone is offered.
      {"nothing of the road, A1's variogram model",
       {"vparA1_AU_ALL1"},
       false,
       "Grade Control Output to Minesight did not finish:\ngc_combined_undil.dm is missing. B and C " +
           without_variograms + "vparB_<variable>_ALL1 and vparC_<variable>_ALL1" + variograms_read +
           " Run in order: 1. " + window +
           "tick the reefs (A1) and the estimation variable, then 2) Create Start "
           "Models, 3) Create Grade Start Model, 4) Update variograms, 5) Krig Model and 6) Create "
           "geological "
           "Model, and Apply; 2. \"Add Pcode/SG/Dissol\" with the same reefs " +
           codes + "3. " + again + then_7_and_9 + "4. " + export_again},
      {"a start model and local means",
       {"A1stm", "A1_pgrm_ALL1"},
       false,
       in_order + "1. " + window +
           "tick the reefs (A1) and the estimation variable, then 4) Update variograms, 5) Krig Model and 6) "
           "Create geological Model, and Apply; 2. \"Add Pcode/SG/Dissol\" with the same reefs " +
           codes + "3. " + again + then_7_and_9 + "4. " + export_again},
      {"the kriged and geological models, without the codes",
       {"A1_krig_ALL1", "A1_pgeom"},
       false,
       in_order + "1. \"Add Pcode/SG/Dissol\" with the reefs (A1) " + codes + "2. " + window +
           "tick the reefs (A1) and the estimation variable, then " + then_7_and_9 + "3. " + export_again},
      {"the geological model with the codes",
       {},
       true,
       start +
           "off, tick the reefs (A1) and the estimation variable, then 7) Combine Geo and Grade Models and "
           "9) Combine Reefs" +
           end},
      {"the final model",
       {"A1_finmod_p"},
       true,
       start + "off, tick the reefs (A1) and the estimation variable, then 9) Combine Reefs" + end},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.project_holds);
    for (const char* model : c.models) drives.write(std::string("C:\\proj\\") + model + ".dm", "");
    if (c.coded) project.write_table("A1_pgeom", {"PCODE"}, {{"1"}});
    driver.expect_message(c.advice);
    m_output_gc_model_p085();
    EXPECT_EQ(g_step_done, kFalse);
  }
}

// Site profile 5 estimated in rotated space alone (rt_A1_finmod_p): 8) brings the rotated estimate back
// onto the cells of A1_pgeom, which 2) and 6) make from A1stm with "Rotated space" off, and 9) combines
// it. The advice leads from the first of those models the project lacks, with the codes added to the
// geological model before 8) brings the estimate onto it; 8) and 9) alone once A1_pgeom carries them.
// Each row adds to the project.
TEST_F(ModelExports, MinesightAdviceAfterARotatedRunLeadsFromTheFirstMissingModel) {
  g_site_profile = 5;
  drives.write("C:\\proj\\reef_4.txt", "A1\r\nB\r\nC\r\n");
  drives.write("C:\\proj\\rt_A1_finmod_p.dm", "");
  const std::string in_order =
      "Grade Control Output to Minesight did not finish:\ngc_combined_undil.dm is missing. Run in order: ";
  const std::string back =
      "8) Rotate Back data and 9) Combine Reefs, which bring their rotated estimates back to real "
      "coordinates "
      "and combine them, and Apply";
  const std::string codes = "ticked, which adds the codes the export needs to their geological models; ";
  const std::string export_again = "Grade Control Output to Minesight again.\ngc_model.csv was not written";
  struct Case {
    const char* project_holds;
    const char* added;   // an empty model added to the project, or none
    bool coded = false;  // A1_pgeom is written with the codes
    std::string advice;
  };
  const Case cases[] = {
      {"the rotated final model alone", nullptr, false,
       in_order +
           "1. on the Grade Control window's Geostatistical Options, with \"Rotated space\" off, tick the "
           "reefs "
           "(A1) and the estimation variable, then 2) Create Start Models and 6) Create geological Model, "
           "which "
           "make A1stm and A1_pgeom in real coordinates for 8) to bring the rotated estimates back onto, and "
           "Apply; 2. \"Add Pcode/SG/Dissol\" with the same reefs " +
           codes +
           "3. on the Grade Control window, with \"Rotated space\" ticked, tick the same reefs and the "
           "estimation variable again (the window does not keep them), then " +
           back + "; 4. " + export_again},
      {"the unrotated start model", "A1stm", false,
       in_order +
           "1. on the Grade Control window's Geostatistical Options, with \"Rotated space\" off, tick the "
           "reefs "
           "(A1) and the estimation variable, then 6) Create geological Model, which make A1_pgeom in real "
           "coordinates for 8) to bring the rotated estimates back onto, and Apply; 2. \"Add "
           "Pcode/SG/Dissol\" "
           "with the same reefs " +
           codes +
           "3. on the Grade Control window, with \"Rotated space\" ticked, tick the same reefs and the "
           "estimation variable again (the window does not keep them), then " +
           back + "; 4. " + export_again},
      {"the geological model without the codes", "A1_pgeom", false,
       in_order + "1. \"Add Pcode/SG/Dissol\" with the reefs (A1) " + codes +
           "2. on the Grade Control window's Geostatistical Options, with \"Rotated space\" ticked, tick the "
           "reefs (A1) and the estimation variable, then " +
           back + "; 3. " + export_again},
      {"the geological model with the codes", nullptr, true,
       "Grade Control Output to Minesight did not finish:\ngc_combined_undil.dm is missing. On the Grade "
       "Control window's Geostatistical Options, with \"Rotated space\" ticked, tick the reefs (A1) and the "
       "estimation variable, then " +
           back + "; then " + export_again},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.project_holds);
    if (c.added) drives.write(std::string("C:\\proj\\") + c.added + ".dm", "");
    if (c.coded) project.write_table("A1_pgeom", {"PCODE"}, {{"1"}});
    driver.expect_message(c.advice);
    m_output_gc_model_p085();
    EXPECT_EQ(g_step_done, kFalse);
  }
}

// On a site profile without a grade-control chain nothing combines the model: a missing one is told
// so, rather than with the Grade Control Options, which have nothing to do there.
TEST_F(ModelExports, MinesightOnAProfileWithoutAGradeControlChainNamesNoChainsStep) {
  g_site_profile = 7;
  driver.expect_message(
      "Grade Control Output to Minesight did not finish:\ngc_combined_dil.dm is missing. Site profile 7 has "
      "no grade-control chain to combine it (Grade Control runs on site profiles 2, 5 and 6): put the "
      "combined grade-control model into the project directory as gc_combined_dil.dm.\ngc_model.csv was "
      "not written");
  m_output_gc_model_p085();
  EXPECT_EQ(g_step_done, kFalse);
  const forms::Form* options_form = forms::find_form(OptionsForm::form_name);
  EXPECT_FALSE(options_form && options_form->loaded()) << "the options are only read";
}

TEST_F(ModelExports, PerimeterPlotThroughTheMappingPackage) {
  run_through_engine();
  // A project folder with a "." in its name: the grid and plot still sit beside project_per.dxf.
  drives.make_dir("C:\\my.proj");
  base::ch_dir("C:\\my.proj");
  g_project_dir = "C:\\my.proj";
  project.write_table("project_per", {"PVALUE", "PTN", "XP", "YP", "ZP"},
                      {{"1", "1", "0", "0", "10"},
                       {"1", "2", "100", "0", "20"},
                       {"1", "3", "100", "80", "30"},
                       {"1", "4", "0", "80", "40"},
                       {"1", "5", "0", "0", "10"}});
  m_PlotData_p087();
  EXPECT_TRUE(error_log->entries().empty());
  for (const char* file : {"project_per.csv", "project_per.dxf", "project_per.grd", "project_per.srf"})
    EXPECT_TRUE(base::file_exists(std::string("C:\\my.proj\\") + file)) << file;
  EXPECT_EQ(recorder.commands(),
            (std::vector<std::string>{"output  &IN=project_per *F1=XP *F2=YP *F3=ZP @CSV=1 @NODD=0 @ECHO=0 "
                                      "'project_per.csv'"}));
  EXPECT_EQ(drives.read("C:\\my.proj\\project_per.srf"),
            "KOVESTRA PLOT 1\r\nBASEMAP C:\\my.proj\\project_per.dxf\r\nCONTOURS FILLED "
            "C:\\my.proj\\project_per.grd\r\n");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].substr(opened[0].size() - 4), ".svg");

  // Neither the perimeter nor a drawing: the user is told, nothing is plotted.
  std::filesystem::remove(base::resolve("C:\\my.proj\\project_per.dm"));
  std::filesystem::remove(base::resolve("C:\\my.proj\\project_per.dxf"));
  driver.expect_message(
      "Neither project_per.dm nor project_per.dxf is in the project directory: there is no perimeter to "
      "plot.");
  m_PlotData_p087();
  EXPECT_EQ(opened.size(), 1u);
}

TEST_F(ModelExports, PathsLoseOnlyTheirLastExtension) {
  EXPECT_EQ(without_extension("C:\\my.proj\\project_per.dxf"), "C:\\my.proj\\project_per");
  EXPECT_EQ(without_extension(".dxf"), ".dxf");
  EXPECT_EQ(without_extension("C:\\proj\\name"), "C:\\proj\\name");
}

}  // namespace
