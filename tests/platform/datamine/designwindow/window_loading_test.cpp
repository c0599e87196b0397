// A file loaded by what it holds: each kind the window draws gives, whether a step's
// LoadFromProject loads it or the user opens it, the scene the step's own command gives; a file the
// window cannot draw, or half a wireframe, is told; a string file the user opens is never the file a
// step's write-all-strings writes back to.
#include "platform/datamine/designwindow/window_loading.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "../command_checks.h"
#include "platform/datamine/designwindow/design_scene.h"
#include "platform/datamine/designwindow/window_objects.h"
#include "window_files_fixture.h"

namespace {

using dm_testing::DatamineProject;
using platform::dm::design_window;
using platform::dm::ViewCamera;
using platform::dm::WindowFileKind;
using Texts = std::vector<std::string>;

std::string point_text(const platform::dm::Vector3& p) {
  std::ostringstream text;
  text << p[0] << " " << p[1] << " " << p[2];
  return text.str();
}

// What the window draws in the plan at 1150 (every object projected, the model cut there), one line
// an object drawn with its coordinates and colour.
Texts drawn() {
  platform::dm::SceneFiles files;
  const auto scene = platform::dm::build_scene(design_window(), ViewCamera::plan(1150), {}, files);
  Texts lines;
  const auto rgb = [](const platform::dm::Rgb& c) {
    return " rgb " + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
  };
  for (const auto& s : scene.strings) {
    std::string line = "string";
    for (const auto& p : s.points) line += " (" + point_text(p) + ")";
    lines.push_back(line + rgb(s.colour));
  }
  for (const auto& p : scene.points) lines.push_back("point " + point_text(p.at) + rgb(p.colour));
  for (const auto& l : scene.wireframe_lines)
    lines.push_back("edge " + point_text(l.a) + " - " + point_text(l.b));
  for (const auto& h : scene.hole_samples)
    lines.push_back("sample " + point_text(h.a) + " - " + point_text(h.b) + rgb(h.colour));
  for (const auto& c : scene.cells) lines.push_back("cell " + point_text(c.corners[0]) + rgb(c.colour));
  return lines;
}

class WindowLoading : public ::testing::Test {
 protected:
  WindowLoading() {
    project.run("unload-all-data");
    window_testing::write_window_files(project);
  }
  ~WindowLoading() override { project.run("unload-all-data"); }

  DatamineProject project;
};

TEST_F(WindowLoading, EachKindOpenedOrLoadedForShowIsDrawnAsItsCommandDrawsIt) {
  const struct Case {
    const char* file;  // as opened
    Texts commands;    // the step's own load
    WindowFileKind kind;
    std::size_t drawn;  // objects drawn
  } cases[] = {
      {"pera", {"get-all-strings &pera ''"}, WindowFileKind::strings, 2},
      {"pts", {"get-points &pts ''"}, WindowFileKind::points, 2},
      {"xyz", {"get-points &xyz 'yes' 'X' 'Y' 'Z' ''"}, WindowFileKind::points, 1},
      // Either file of the pair brings the pair: 5 edges of two triangles.
      {"tri_tr", {"get-wf-data &tri_tr &tri_pt"}, WindowFileKind::wireframe_triangles, 5},
      {"TRI_PT", {"get-wf-data &tri_tr &tri_pt"}, WindowFileKind::wireframe_points, 5},
      {"holes", {"get-drillholes &holes '' 'yes'"}, WindowFileKind::drillholes, 2},
      {"blocks", {"open-model-file &blocks '1.0' 'yes'"}, WindowFileKind::model, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(platform::dm::window_file_kind(project.read_table(c.file).fields()), c.kind);
    project.run("unload-all-data");
    for (const auto& command : c.commands) project.run(command);
    const auto by_command = drawn();
    EXPECT_EQ(by_command.size(), c.drawn);

    project.run("unload-all-data");
    platform::create_datamine(platform::kDatamineApplication)->ActiveProject.Data.LoadFromProject(c.file);
    EXPECT_EQ(drawn(), by_command) << "LoadFromProject";

    project.run("unload-all-data");
    const auto opened = platform::dm::open_file_in_window(std::string("C:\\proj\\") + c.file + ".dm");
    EXPECT_TRUE(opened.shown) << opened.text;
    EXPECT_EQ(drawn(), by_command) << "opened by hand";
    ASSERT_EQ(platform::dm::window_objects(design_window()).size(), 1u);
  }
}

TEST_F(WindowLoading, WhatCannotBeDrawnIsToldAndNothingChanges) {
  project.write_table("lone_tr", {"PID1", "PID2", "PID3"}, {{"1", "2", "3"}});
  const struct Case {
    const char* path;
    const char* told;
  } cases[] = {
      {"C:\\proj\\stats.dm", "stats holds no strings, points, wireframe, drillholes or block model to draw"},
      {"C:\\proj\\lone_tr.dm", "lone_tr is one file of a wireframe, but its point file lone_pt is not there"},
      {"C:\\proj\\missing.dm", "file missing does not exist"},
  };
  project.run("get-all-strings &pera ''");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const auto revision = design_window().revision;
    const auto opened = platform::dm::open_file_in_window(c.path);
    EXPECT_FALSE(opened.shown);
    EXPECT_EQ(opened.text, c.told);
    EXPECT_EQ(design_window().revision, revision);
  }
  // A step's load of a file with nothing to draw goes on, as the package's does; a missing one fails.
  auto dm = platform::create_datamine(platform::kDatamineApplication);
  EXPECT_NO_THROW(dm->ActiveProject.Data.LoadFromProject("stats"));
  EXPECT_THROW(dm->ActiveProject.Data.LoadFromProject("missing"), base::RuntimeError);
  EXPECT_NE(project.read_text("dmjournal.txt").find("not drawn: stats holds no strings"), std::string::npos);
}

// A step loads its strings and writes them back without naming a file; the user opened another
// string file meanwhile, from this folder or another: the step's file gets the strings, the user's
// file is untouched. A file of another folder is listed by its Windows path.
TEST_F(WindowLoading, AFileOpenedByHandIsNeverTheFileAStepWritesBackTo) {
  base::mk_dir("C:\\other");
  project.write_table("..\\other\\perb", {"PVALUE", "XP", "YP", "ZP"},
                      {{"7", "0", "0", "0"}, {"7", "5", "0", "0"}});
  project.write_table("step", {"PVALUE", "XP", "YP", "ZP"}, {{"3", "1", "1", "1"}, {"3", "2", "2", "2"}});
  auto dm = platform::create_datamine(platform::kDatamineApplication);
  dm->ActiveProject.Data.LoadFromProject("step");
  ASSERT_TRUE(platform::dm::open_file_in_window("C:\\proj\\pera.dm").shown);
  ASSERT_TRUE(platform::dm::open_file_in_window("c:\\OTHER\\perb.dm").shown);
  dm->ExecuteCommand("write-all-strings");

  EXPECT_EQ(project.column("step", "PVALUE").size(), 2u + 6u + 2u);
  EXPECT_EQ(project.column("pera", "PVALUE").size(), 6u);
  EXPECT_EQ(project.column("..\\other\\perb", "PVALUE").size(), 2u);
  Texts names;
  for (const auto& object : platform::dm::window_objects(design_window())) names.push_back(object.name);
  EXPECT_EQ(names, (Texts{"step", "pera", "c:\\OTHER\\perb"}));
}

}  // namespace
