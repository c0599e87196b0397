// Select Data: Apply's two paths, the perimeter, fault-block, surface and model-cell selections, and
// the selection within reef solids confirmed on frm_ok, with their log_import.txt entries.
#include "dataprep/select_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/errors.h"
#include "dataprep/dataprep_fixture.h"
#include "dataprep/dataprep_steps.h"
#include "dataprep/frm_select.h"
#include "platform/datamine/table.h"
#include "platform/dialogs.h"
#include "shared/step_windows.h"
#include "shell/frm_ok.h"

namespace {

using dataprep_testing::concat;
using dataprep_testing::kDateLine;
using dataprep_testing::kRule;

// What the model cells' output name must be.
const std::string kOutputName =
    "a file name of letters, digits and underscores, at most 64 of them, not beginning \"_t\" as the steps' "
    "work files do, not the name of a file the step reads (\".txt\" at its end is left off)";

// The refusal of `answer` in the output name box, with the reason the rule gives where it has one.
std::string refused_name(const std::string& answer, const std::string& reason = "") {
  return "\"" + answer + "\" is no answer to \"Enter output model filename\": " +
         (reason.empty() ? "it must be " : reason + ". It must be ") + kOutputName +
         ". Type it again, or press Cancel.";
}

class SelectDataTest : public dataprep_testing::DataprepTest {
 protected:
  SelectDataTest() { register_dataprep_steps(); }
  frm_select& form() const { return forms::instance<frm_select>(); }
  void apply() { driver.click(form().Command5); }
  bool exists(const std::string& name) const {
    return std::filesystem::exists(base::resolve("C:\\proj\\" + name));
  }
  static std::string read(const std::string& path) {
    std::ifstream in(base::resolve(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static std::size_t records(const std::string& file) {
    return platform::dm::read_table_file(base::resolve("C:\\proj\\" + file + ".dm")).rows();
  }
  // The model-cell selection ticked alone, of bm1 within pit_per as chosen in the dialogs.
  void select_model_cells_of_bm1_within_pit_per() {
    form().show();
    tick({&form().Check8});
    driver.expect_message("Select Model file");
    driver.answer_open_file("C:\\proj\\bm1.dm");
    driver.expect_message("Select perimeter file");
    driver.answer_open_file("C:\\proj\\pit_per.dm");
  }
  // A sample file of the project (or a selection the package made) holding `samples` samples.
  static void write_samples(const std::string& file, int samples) {
    platform::dm::Table table;
    table.add_field({"X"});
    for (int i = 0; i < samples; ++i) table.set_number(0, table.add_row(), i);
    platform::dm::write_table_file(base::resolve("C:\\proj\\" + file + ".dm"), table);
  }
  // The package's selection `working` (_tmp, or _tbh within reef solids) holds `samples` samples, and
  // the sample file it is copied over then holds them: the run's outcome is read from them.
  void selection_holds(const std::string& working, int samples) {
    // The package writes the working file at every command whose output it is, the last one of a
    // command text included.
    recorder.on_command("&OUT=" + working, [=](const std::string& command) {
      const auto end = command.find("&OUT=" + working) + working.size() + 5;
      if (end == command.size() || command[end] == ' ') write_samples(working, samples);
    });
    recorder.on_command("copy  &IN=" + working + " &OUT=", [=](const std::string& command) {
      write_samples(command.substr(command.rfind('=') + 1), samples);
    });
  }
  void samples_within_solids(int samples) { selection_holds("_tbh", samples); }
};

// Apply: the message when nothing counts, the direct path (the form unloads after the run), or the
// reef-solid path (the form waits hidden, the reefs and the confirmation are shown with code 1).
TEST_F(SelectDataTest, ApplyChoosesItsPathOrSaysNothingIsSelected) {
  enum class Path { Refused, Direct, ReefSolids };
  struct Case {
    const char* name;
    std::function<void(frm_select&)> choose;
    Path path;
  };
  const std::vector<Case> cases{
      {"nothing", [](frm_select&) {}, Path::Refused},
      {"perimeter headline without a file box", [](frm_select& f) { tick({&f.Check5}); }, Path::Refused},
      {"file box without its headline",
       [](frm_select& f) {
         tick({&f.Check1[1], &f.Check10});
       },
       Path::Refused},
      {"reef solids headline without a file box", [](frm_select& f) { tick({&f.Check11}); }, Path::Refused},
      {"model cells alone", [](frm_select& f) { tick({&f.Check8}); }, Path::Direct},
      {"reef solids with other groups",
       [](frm_select& f) {
         tick({&f.Check11, &f.Check12, &f.Check5, &f.Check1[1], &f.Check8});
       },
       Path::ReefSolids},
      {"reef solids headline, another group counting",
       [](frm_select& f) {
         tick({&f.Check11, &f.Check5, &f.Check1[2]});
       },
       Path::ReefSolids},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    forms::reset_runtime();
    recorder.clear();
    g_op_code = 0;
    form().show();
    c.choose(form());
    if (c.path == Path::Refused) driver.expect_message("You have not selected any options");
    if (c.path == Path::Direct) {
      driver.expect_message("Select Model file");
      driver.answer_open_file(std::nullopt);  // the group stops at a cancelled dialog
      driver.expect_message(
          "Select Data did not finish:\nno model file was chosen, so no model cells were selected");
    }
    apply();
    EXPECT_EQ(form().visible(), c.path == Path::Refused);
    EXPECT_EQ(form().loaded(), c.path != Path::Direct);
    EXPECT_EQ(forms::instance<frm_ok>().visible(), c.path == Path::ReefSolids);
    EXPECT_EQ(g_op_code, c.path == Path::ReefSolids ? 1 : 0);
    const std::vector<std::string> sent = c.path == Path::Direct
                                              ? std::vector<std::string>{"unload-all-data", "unload-all-data"}
                                              : std::vector<std::string>{};
    EXPECT_EQ(recorder.commands(), sent);
  }
}

// Rotated work cuts rt_bha to rt_project_per; the backups are byte copies of the unprefixed files, so
// none keeps rt_bha as it was, and the person is told so.
TEST_F(SelectDataTest, PerimeterSelectionOfBhaInRotatedSpace) {
  drives.write("C:\\proj\\bha.dm", "bha samples");
  drives.write("C:\\proj\\bhadd.dm", "dd samples");
  drives.write("C:\\proj\\bharc.dm", "rc samples");
  write_samples("rt_bha", 5);
  selection_holds("_tmp", 3);
  form().show();
  form().Option5.set_value(true);
  tick({&form().Check5, &form().Check1[1]});
  driver.expect_message(
      "Complete\n\nrt_bha held 5 samples and now holds the 3 within the project perimeter rt_project_per; no "
      "copy of it as it was is kept.");
  apply();
  EXPECT_EQ(g_rotated, kTrue);
  EXPECT_EQ(recorder.commands(),
            (std::vector<std::string>{
                "unload-all-data", "unload-all-data",
                "selexy  &IN=rt_bha &PERIM=rt_project_per &OUT=_tmp *X=X *Y=Y @OUTSIDE=0 @PRINT=0",
                "copy  &IN=_tmp &OUT=rt_bha"}));
  EXPECT_EQ(drives.read("C:\\proj\\bha_orig.dm"), "bha samples");
  EXPECT_EQ(drives.read("C:\\proj\\bhadd_orig.dm"), "dd samples");
  EXPECT_EQ(drives.read("C:\\proj\\bharc_orig.dm"), "rc samples");
  EXPECT_EQ(lines_of("log_import.txt"),
            (std::vector<std::string>{kRule, kDateLine, "Select Specific Boreholes",
                                      "Selected all borehole types rt_bha  within project perimeters"}));
  EXPECT_EQ(g_step_done, kTrue);
  EXPECT_TRUE(dataprep_testing::main_window().visible());
}

// With the results shown, each selected file is followed by the perimeter and that file in the display,
// and the message names it: BHA, BHADD and BHARC can each be checked.
TEST_F(SelectDataTest, PerimeterSelectionShownInTheDisplay) {
  write_samples("bha", 9);
  write_samples("bhadd", 6);
  write_samples("bharc", 3);
  selection_holds("_tmp", 2);
  form().show();
  tick({&form().Check5, &form().Check1[1], &form().Check1[2], &form().Check1[3], &form().Check17});
  for (const char* name : {"BHA", "BHADD", "BHARC"})
    driver.expect_message(std::string(name) + " selected within project perimeter");
  driver.expect_message(
      "Complete\n\n"
      "bha held 9 samples and now holds the 2 within the project perimeter project_per; bha_orig keeps it as "
      "it "
      "was.\n"
      "bhadd held 6 samples and now holds the 2 within the project perimeter project_per; bhadd_orig keeps "
      "it as "
      "it was.\n"
      "bharc held 3 samples and now holds the 2 within the project perimeter project_per; bharc_orig keeps "
      "it as "
      "it was.");
  apply();
  std::vector<std::string> calls;
  for (const auto& call : recorder.calls())
    if (call.method != "CreateObject" && call.method != "Release")
      calls.push_back(call.method + " " + call.text);
  std::vector<std::string> expected{"ParseCommand unload-all-data"};
  for (const std::string file : {"bha", "bhadd", "bharc"})
    for (const std::string& call :
         std::vector<std::string>{"ParseCommand unload-all-data",
                                  "ParseCommand selexy  &IN=" + file +
                                      " &PERIM=project_per &OUT=_tmp *X=X *Y=Y @OUTSIDE=0 @PRINT=0",
                                  "ParseCommand copy  &IN=_tmp &OUT=" + file, "LoadFromProject project_per",
                                  "LoadFileWithOptions " + file + ".dm||", "ParseCommand unload-all-data"})
      expected.push_back(call);
  EXPECT_EQ(calls, expected);
}

// A missing bhadd.dm: the files that exist are backed up, bharc is still cut, and the run does not
// finish, for the ticked bhadd was not cut.
TEST_F(SelectDataTest, MissingSampleFileDoesNotStopThePerimeterSelection) {
  write_files({"bha.dm"});
  write_samples("bharc", 4);
  selection_holds("_tmp", 4);
  form().show();
  tick({&form().Check5, &form().Check1[2], &form().Check1[3]});
  driver.expect_message(
      "Select Data did not finish:\nthe sample file bhadd.dm is missing, so it was not selected within the "
      "project perimeter\n\nbharc held 4 samples and now holds the 4 within the project perimeter "
      "project_per; "
      "bharc_orig keeps it as it was.");
  apply();
  EXPECT_EQ(g_step_done, kFalse);
  EXPECT_TRUE(exists("bha_orig.dm"));
  EXPECT_FALSE(exists("bhadd_orig.dm"));
  EXPECT_TRUE(exists("bharc_orig.dm"));
  EXPECT_EQ(recorder.commands(),
            (std::vector<std::string>{
                "unload-all-data", "unload-all-data",
                "selexy  &IN=bharc &PERIM=project_per &OUT=_tmp *X=X *Y=Y @OUTSIDE=0 @PRINT=0",
                "copy  &IN=_tmp &OUT=bharc"}));
  EXPECT_EQ(lines_of("log_import.txt"),
            (std::vector<std::string>{kRule, kDateLine, "Select Specific Boreholes",
                                      "File bhadd.dm is missing: not selected within project perimeters",
                                      "Selected all borehole types bharc  within project perimeters"}));
}

// Fault block, then the surface below it, for bhadd and bha, with the results shown. Neither selection
// keeps a copy of the file as it was.
TEST_F(SelectDataTest, FaultBlockAndSurfaceForBhaddAndBha) {
  write_samples("bhadd", 7);
  write_samples("bha", 9);
  selection_holds("_tmp", 5);
  form().show();
  tick({&form().Check6, &form().Check3, &form().Check10, &form().Check7, &form().Check15, &form().Check18,
        &form().Check17});
  driver.answer_open_file("C:\\proj\\fb1_tr.dm");
  driver.answer_open_file("C:\\proj\\fb1_pt.dm");
  driver.expect_message("Selected DD holes within fault blocks");
  driver.expect_message("Selected Combined (DD+RC) holes within fault blocks");
  driver.answer_open_file("C:\\proj\\topo_tr.dm");
  driver.answer_open_file("C:\\proj\\topo_pt.dm");
  driver.expect_message("Selected DD holes below/above");
  driver.expect_message("Selected ALL (BHA) holes below/above");
  driver.expect_message(
      "Complete\n\n"
      "bhadd held 7 samples and now holds the 5 within the fault block solid fb1_tr; no copy of it as it was "
      "is "
      "kept.\n"
      "bha held 9 samples and now holds the 5 within the fault block solid fb1_tr; no copy of it as it was "
      "is "
      "kept.\n"
      "bhadd held 5 samples and now holds the 5 below the surface topo_tr; no copy of it as it was is kept.\n"
      "bha held 5 samples and now holds the 5 below the surface topo_tr; no copy of it as it was is kept.");
  apply();
  auto selwf = [](const std::string& file, const std::string& solid, int select) {
    return "selwf  &IN=" + file + " &OUT=_tmp &WIRETR=" + solid + "_tr &WIREPT=" + solid +
           "_pt *X=X *Y=Y *Z=Z @SELECT=" + std::to_string(select) + " @EXCLUDE=0 @TOLERANC=0.0001 @PRINT=0";
  };
  EXPECT_EQ(recorder.commands(),
            (std::vector<std::string>{"unload-all-data", "unload-all-data", selwf("bhadd", "fb1", 3),
                                      "copy  &IN=_tmp &OUT=bhadd", "unload-all-data", selwf("bha", "fb1", 3),
                                      "copy  &IN=_tmp &OUT=bha", "unload-all-data", selwf("bhadd", "topo", 2),
                                      "copy  &IN=_tmp &OUT=bhadd", "unload-all-data", selwf("bha", "topo", 2),
                                      "copy  &IN=_tmp &OUT=bha"}));
  EXPECT_EQ(lines_of("log_import.txt"),
            (std::vector<std::string>{kRule, kDateLine, "", "Select boreholes within a fault block solid",
                                      "Triangle file selected :fb1_tr", "Point file selected    :fb1_pt",
                                      "DD holes selected within fault solid",
                                      "All BH types (BHA) selected within fault solid", "",
                                      "Select boreholes below selected surface", "DD holes selected",
                                      "All borehole types (BHA) selected", ""}));
  const auto& shown = driver.shown();
  const auto system_modal = [&](const std::string& text) {
    for (const auto& s : shown)
      if (s.text == text) return (s.style & dialogs::vbSystemModal) != 0;
    return false;
  };
  EXPECT_FALSE(system_modal("Selected DD holes within fault blocks"));
  EXPECT_TRUE(system_modal("Selected Combined (DD+RC) holes within fault blocks"));
  EXPECT_TRUE(system_modal("Selected ALL (BHA) holes below/above"));
}

// A cancelled file dialog stops its group with no sample file touched, even when an earlier dialog
// left a name behind; the other groups still run.
TEST_F(SelectDataTest, CancelledDialogStopsItsGroupOnly) {
  g_current_file = "old_solid_tr";
  form().show();
  tick({&form().Check6, &form().Check10, &form().Check7, &form().Check18});
  form().Option4.set_value(true);  // above
  driver.answer_open_file("C:\\proj\\fb1_tr.dm");
  driver.answer_open_file(std::nullopt);  // point file cancelled
  driver.answer_open_file(std::nullopt);  // surface triangles cancelled
  driver.expect_message(
      "Select Data did not finish:\nno fault block solid was chosen, so no borehole file was cut within "
      "fault "
      "blocks\nno surface was chosen, so no borehole file was cut below or above a surface");
  apply();
  EXPECT_EQ(recorder.commands(), (std::vector<std::string>{"unload-all-data"}));
  EXPECT_EQ(lines_of("log_import.txt"),
            (std::vector<std::string>{kRule, kDateLine, "", "Select boreholes within a fault block solid",
                                      "No fault block solid chosen: no boreholes selected", "",
                                      "No surface chosen: no boreholes selected below or above a surface"}));
}

// The model-cell output name: ".txt" dropped, anything but letters, digits and underscores refused.
TEST_F(SelectDataTest, ModelOutputNames) {
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases{
      {"modelout.txt", "modelout"}, {"Model_2", "Model_2"},  {" cut.TXT ", "cut"},
      {"", std::nullopt},           {".txt", std::nullopt},  {"my model", std::nullopt},
      {"a&OUT=b", std::nullopt},    {"..\\x", std::nullopt}, {"out.dm", std::nullopt}};
  for (const auto& [answer, name] : cases) EXPECT_EQ(model_output_name(answer), name) << answer;
}

// The model cells within a perimeter: "Selection Complete" only for an output that holds cells; a
// name that cannot be used, or an output without a cell, leaves the run unfinished.
TEST_F(SelectDataTest, ModelCellsWithinPerimeter) {
  static const std::string kRefused = "(refused and asked again)";
  struct Case {
    std::string answer;
    int cells;  // what the package's output holds
    std::string message;
    std::vector<std::string> commands;
    std::string reason{};  // of a refused name
  };
  const std::vector<Case> cases{
      {"modelout.txt",
       4,
       "Selection Complete",
       {"unload-all-data", "unload-all-data",
        "selexy  &IN=bm1 &PERIM=pit_per &OUT=modelout *X=XC *Y=YC @OUTSIDE=0 @PRINT=0"}},
      {"outside",
       0,
       "Select Data did not finish:\noutside holds no records",
       {"unload-all-data", "unload-all-data",
        "selexy  &IN=bm1 &PERIM=pit_per &OUT=outside *X=XC *Y=YC @OUTSIDE=0 @PRINT=0"}},
      // A name that cannot be the output is asked again; here the box is then cancelled.
      {"", 0, kRefused, {"unload-all-data", "unload-all-data"}},
      {"a b", 0, kRefused, {"unload-all-data", "unload-all-data"}},
      // The model it selects from.
      {"BM1.txt",
       0,
       kRefused,
       {"unload-all-data", "unload-all-data"},
       "\"BM1\", the file it makes, names a file the step reads"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    forms::reset_runtime();
    recorder.clear();
    if (const auto out = model_output_name(c.answer))
      recorder.on_command("&OUT=" + *out + " ", [=](const std::string&) { write_samples(*out, c.cells); });
    select_model_cells_of_bm1_within_pit_per();
    driver.answer_input(c.answer);
    if (c.message == kRefused) {
      driver.expect_message(refused_name(c.answer, c.reason));
      driver.answer_input(std::nullopt);
      driver.expect_message(
          "Select Data did not finish:\nno output model name was given, so no model cells were "
          "selected");
    } else {
      driver.expect_message(c.message);
    }
    apply();
    EXPECT_EQ(recorder.commands(), c.commands);
    EXPECT_EQ(g_step_done, c.cells > 0 ? kTrue : kFalse);
  }
}

// The name typed for the model cells' output keeps the rule of every output name: the perimeter, a
// work file's name or a path is refused and asked again; another step's model or a file no step makes
// is replaced only after a question, No the default. The person's file keeps its bytes unless they
// said Yes.
TEST_F(SelectDataTest, ModelCellOutputNeverCostsThePersonAFile) {
  const std::string reads = " names a file the step reads";
  const std::string work_file =
      " begins \"_t\" as the steps' work files do, which Delete Temporary Files removes";
  const auto question = [](const std::string& file, const std::string& maker) {
    return file + " is there already: " + maker + ". Replace it with the model of Select Data?";
  };
  const std::string no_step =
      "no step of the workbench makes it (a file of your own or a result named by you)";
  struct Case {
    const char* answer;
    std::string refused;  // the refusal shown, empty when the name is taken
    std::string asked;    // the question about the file there, empty when none is asked
    int said;             // its answer
    const char* file;     // the person's file looked at
    bool changed;
  };
  const Case cases[] = {
      // The perimeter it selects by.
      {"pit_per", refused_name("pit_per", "\"pit_per\"" + reads), "", 0, "pit_per.dm", false},
      {"PIT_PER.txt", refused_name("PIT_PER.txt", "\"PIT_PER\", the file it makes," + reads), "", 0,
       "pit_per.dm", false},
      {"_tmp", refused_name("_tmp", "\"_tmp\"" + work_file), "", 0, "_tmp.dm", false},  // a work file's name
      {"_t1", refused_name("_t1", "\"_t1\"" + work_file), "", 0, "_t1.dm", false},
      {"..\\other\\x", refused_name("..\\other\\x"), "", 0, "pit_per.dm", false},
      {"A1_pgeom", "", question("A1_pgeom.dm", "Geological Block Models made it"), dialogs::vbNo,
       "A1_pgeom.dm", false},
      {"mine", "", question("mine.dm", no_step), dialogs::vbNo, "mine.dm", false},
      {"mine", "", question("mine.dm", no_step), dialogs::vbYes, "mine.dm", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    forms::reset_runtime();
    recorder.clear();
    write_samples("pit_per", 3);
    write_samples("A1_pgeom", 2);
    write_samples("mine", 1);
    const std::string before = read("C:\\proj\\" + std::string(c.file));
    if (const auto out = model_output_name(c.answer))
      recorder.on_command("&OUT=" + *out + " ", [out = *out](const std::string&) { write_samples(out, 4); });
    select_model_cells_of_bm1_within_pit_per();
    driver.answer_input(c.answer);
    if (!c.refused.empty()) driver.expect_message(c.refused);
    if (!c.asked.empty()) driver.expect_message(c.asked, c.said);
    if (c.changed) {
      driver.expect_message("Selection Complete");
    } else {
      driver.answer_input(std::nullopt);
      driver.expect_message(
          "Select Data did not finish:\nno output model name was given, so no model cells were selected");
    }
    apply();
    EXPECT_EQ(read("C:\\proj\\" + std::string(c.file)) == before, !c.changed);
  }
}

// A model the selection wrote stays when a failure follows it (the journal could not be written): the
// main window's return removes work files, never a result; a work file's name is refused first.
TEST_F(SelectDataTest, ModelCellOutputStaysAfterALaterFailure) {
  recorder.on_command("&OUT=trial3 ", [](const std::string&) {
    write_samples("trial3", 4);
    base::raise_error(base::err::kPathFileAccessError, "log_import.txt could not be written");
  });
  select_model_cells_of_bm1_within_pit_per();
  driver.answer_input("_trial3");
  driver.expect_message(refused_name(
      "_trial3",
      "\"_trial3\" begins \"_t\" as the steps' work files do, which Delete Temporary Files removes"));
  driver.answer_input("trial3");
  apply();
  show_main_window();
  EXPECT_FALSE(exists("_trial3.dm"));
  EXPECT_EQ(records("trial3"), 4u);
}

// The reef-solid path for BHA and BHARC, reefs A1 (box 13, WFVALUE 3) and C (box 25, WFVALUE 5),
// with "Flag REEF": confirmed on frm_ok. The person learns what became of each file.
TEST_F(SelectDataTest, ReefSolidPathForBhaAndBharc) {
  write_samples("BHA", 8);
  write_samples("BHARC", 5);
  form().show();
  tick({&form().Check11, &form().Check12, &form().Check14});
  form().Option1.set_value(true);
  apply();
  tick_reefs({13, 25});
  samples_within_solids(3);
  driver.expect_message(
      "Complete\n\n"
      "BHA held 8 samples and now holds the 3 within the solids of reefs A1, C (reef_tr); BHA_orig keeps it "
      "as "
      "it was.\n"
      "BHARC held 5 samples and now holds the 3 within the solids of reefs A1, C (reef_tr); BHARC_orig keeps "
      "it "
      "as it was.");
  driver.click(forms::instance<frm_ok>().Command1);

  auto reef = [](const std::string& type, const std::string& code, const std::string& wfvalue) {
    return std::vector<std::string>{
        "copy  &IN=reef_tr &OUT=_tmp_tr {WFVALUE=" + wfvalue + "}",
        "copy  &IN=reef_pt &OUT=_tmp_pt",
        "seltri  &IN=" + type +
            " &OUT=_tmp &WIRETR=_tmp_tr &WIREPT=_tmp_pt *X=X *Y=Y *Z=Z @SELECT=3 @TOLERANC=0.001",
        "extra  &IN=_tmp &OUT=_tmp1 @ECHO=0 'REEF=\"" + code + "\"'' '' 'GO'",
        "append  &IN1=_tbh &IN2=_tmp1 &OUT=_tmp2 @SEQUENCE=0 @PROTODD=0 @PRINT=0",
        "copy  &IN=_tmp2 &OUT=_tbh"};
  };
  EXPECT_EQ(recorder.commands(),
            concat({{"copy  &IN=BHA &OUT=BHA_orig", "copy  &IN=BHA &OUT=_tbh {FROM=99999999}"},
                    reef("BHA", "A1", " 3"),
                    reef("BHA", "C", " 5"),
                    {"copy  &IN=_tbh &OUT=BHA", "delete  &IN=_tbh @CONFIRM=0",
                     "copy  &IN=BHARC &OUT=BHARC_orig", "copy  &IN=BHARC &OUT=_tbh {FROM=99999999}"},
                    reef("BHARC", "A1", " 3"),
                    reef("BHARC", "C", " 5"),
                    {"copy  &IN=_tbh &OUT=BHARC"}}));
  EXPECT_EQ(lines_of("log_import.txt"),
            (std::vector<std::string>{
                kRule, "Date :03/14/26 09:30:00", "Select data within reef solids", "", "Borehole type :BHA",
                "Reef :A1", "Selected samples have been flagged as A1", "Borehole type :BHA", "Reef :C",
                "Selected samples have been flagged as C", "Borehole type :BHARC", "Reef :A1",
                "Selected samples have been flagged as A1", "Borehole type :BHARC", "Reef :C",
                "Selected samples have been flagged as C"}));
  EXPECT_FALSE(form().loaded());
  EXPECT_EQ(g_current_reef, "C");
  EXPECT_EQ(g_step_done, kTrue);
  EXPECT_TRUE(dataprep_testing::main_window().visible());
}

// Scratch files of an earlier run are deleted before they are written again; without "Flag REEF"
// the samples are copied unchanged.
TEST_F(SelectDataTest, ReefSolidPathDeletesScratchFirst) {
  write_files({"_tbh.dm", "_tmp_tr.dm", "_tmp1.dm"});
  write_samples("BHADD", 6);
  form().show();
  tick({&form().Check11, &form().Check13});
  apply();
  tick_reefs({39});
  samples_within_solids(3);
  driver.expect_message(
      "Complete\n\nBHADD held 6 samples and now holds the 3 within the solids of reef A (reef_tr); "
      "BHADD_orig "
      "keeps it as it was.");
  driver.click(forms::instance<frm_ok>().Command1);
  EXPECT_EQ(recorder.commands(),
            (std::vector<std::string>{
                "delete  &IN=_tbh @CONFIRM=0", "copy  &IN=BHADD &OUT=BHADD_orig",
                "copy  &IN=BHADD &OUT=_tbh {FROM=99999999}", "delete  &IN=_tmp_tr @CONFIRM=0",
                "delete  &IN=_tmp1 @CONFIRM=0",
                "copy  &IN=reef_tr &OUT=_tmp_tr {WFVALUE= 10}",  // site profile 1: A (box 39) is 10
                "copy  &IN=reef_pt &OUT=_tmp_pt",
                "seltri  &IN=BHADD &OUT=_tmp &WIRETR=_tmp_tr &WIREPT=_tmp_pt *X=X *Y=Y *Z=Z @SELECT=3 "
                "@TOLERANC=0.001",
                "copy  &IN=_tmp &OUT=_tmp1",
                "append  &IN1=_tbh &IN2=_tmp1 &OUT=_tmp2 @SEQUENCE=0 @PROTODD=0 @PRINT=0",
                "copy  &IN=_tmp2 &OUT=_tbh", "copy  &IN=_tbh &OUT=BHADD"}));
}

// No sample lies within the ticked reef's solid: the sample file is not written over with an empty
// selection, and the run does not finish.
TEST_F(SelectDataTest, ReefSolidPathWithoutASampleInsideLeavesTheSampleFile) {
  form().show();
  tick({&form().Check11, &form().Check13});
  apply();
  tick_reefs({39});
  samples_within_solids(0);
  driver.expect_message(
      "Select data within reef solids did not finish:\nno sample of BHADD lies within the solids of reef A "
      "(reef_tr): BHADD is left as it was");
  driver.click(forms::instance<frm_ok>().Command1);
  const auto commands = recorder.commands();
  EXPECT_EQ(std::count(commands.begin(), commands.end(), "copy  &IN=_tbh &OUT=BHADD"), 0);
  EXPECT_EQ(g_step_done, kFalse);
}

// The reef-solid headline ticked without a file box of its own (another group counting): the path
// cuts nothing, and the person is told what to tick rather than "Complete".
TEST_F(SelectDataTest, ReefSolidPathWithoutASampleFileTellsWhatToTick) {
  form().show();
  tick({&form().Check11, &form().Check5, &form().Check1[2]});
  apply();
  tick_reefs({13});
  driver.expect_message(
      "Select data within reef solids did not finish:\nnothing was chosen to work on: tick BHA, BHADD or "
      "BHARC "
      "under \"Select BH's within Reef Solids\"");
  driver.click(forms::instance<frm_ok>().Command1);
  EXPECT_EQ(g_step_done, kFalse);
}

// No reef ticked: refused before any sample file is copied; the selection form keeps its choices.
TEST_F(SelectDataTest, ReefSolidPathWithoutReefsIsRefused) {
  form().show();
  tick({&form().Check11, &form().Check12});
  apply();
  driver.expect_message("You have not selected any reefs");
  driver.click(forms::instance<frm_ok>().Command1);
  EXPECT_TRUE(recorder.commands().empty());
  EXPECT_FALSE(exists("log_import.txt"));
  EXPECT_TRUE(form().loaded());
  EXPECT_EQ(form().Check12.value(), forms::vbChecked);
  EXPECT_EQ(g_step_done, kFalse);
}

// The rotated choice lives in g_rotated and outlives the form.
TEST_F(SelectDataTest, RotatedChoiceOutlivesTheForm) {
  g_rotated = kTrue;
  form().show();
  EXPECT_TRUE(form().Option5.value());
  EXPECT_TRUE(form().Option3.value());  // "Below"
  form().Option2.set_value(true);
  EXPECT_EQ(g_rotated, kFalse);
  driver.click(form().Command2);
  EXPECT_FALSE(form().loaded());
  form().show();
  EXPECT_TRUE(form().Option2.value());
}

}  // namespace
