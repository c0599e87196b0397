// The window's list of loaded objects: one an object as the steps and the user loaded them, shown
// or hidden (what is drawn and what a user can pick; not what a step's command sees), drawn in one
// colour, unloaded without touching the others.
#include "platform/datamine/designwindow/window_objects.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/datamine.h"
#include "platform/datamine/designwindow/design_scene.h"
#include "platform/datamine/designwindow/window_edits.h"
#include "window_files_fixture.h"

namespace {

using dm_testing::DatamineProject;
using platform::dm::design_window;
using platform::dm::ObjectKind;
using platform::dm::ViewCamera;
using platform::dm::WindowObject;
using Texts = std::vector<std::string>;

class WindowObjects : public ::testing::Test {
 protected:
  WindowObjects() {
    project.run("unload-all-data");
    window_testing::write_window_files(project);
    for (const char* command :
         {"get-all-strings &pera ''", "get-points &pts ''", "get-wf-data &tri_tr &tri_pt",
          "get-drillholes &holes '' 'yes'", "open-model-file &blocks '1.0' 'yes'"})
      project.run(command);
    // A string the user digitised, in green.
    auto& window = design_window();
    window.new_string_colour = 3;
    platform::dm::add_vertex(window, {1000, 1990, 1150});
    platform::dm::add_vertex(window, {1010, 1990, 1150});
    platform::dm::finish_string(window);
  }
  ~WindowObjects() override { project.run("unload-all-data"); }

  std::string key_of(const std::string& name) const {
    for (const auto& o : platform::dm::window_objects(design_window()))
      if (o.name == name) return o.key;
    ADD_FAILURE() << "no object " << name;
    return {};
  }
  // How many of each kind the plan at 1150 draws: strings, points, wireframe edges, samples, cells.
  std::vector<std::size_t> drawn() {
    const auto scene = platform::dm::build_scene(design_window(), ViewCamera::plan(1150), {}, files);
    return {scene.strings.size(), scene.points.size(), scene.wireframe_lines.size(),
            scene.hole_samples.size(), scene.cells.size()};
  }

  DatamineProject project;
  platform::dm::SceneFiles files;
};

TEST_F(WindowObjects, ListEveryFileLoadedAndWhatTheWindowMade) {
  Texts listed;
  for (const auto& o : platform::dm::window_objects(design_window()))
    listed.push_back(o.name + " " + std::to_string(o.count) +
                     (o.tables.empty() ? "" : " table " + o.tables.back()));
  EXPECT_EQ(listed, (Texts{"pera 2 table pera", "pts 2 table pts", "tri_tr / tri_pt 2 table tri_pt",
                           "holes 0 table holes", "blocks 0 table blocks", "Strings made in the window 1"}));
  EXPECT_EQ(drawn(), (std::vector<std::size_t>{3, 2, 5, 2, 4}));
}

// A step's working files are listed by what the step said they hold, or as a step's working object of
// their kind: the person never reads a scratch name such as _TMPDTM4 as an object loaded.
TEST_F(WindowObjects, WorkingFilesAreListedByWhatTheyHold) {
  project.run("unload-all-data");
  for (const auto& [from, to] : std::vector<std::pair<const char*, const char*>>{{"pera", "_TMPDTM4"},
                                                                                 {"pts", "_tpoints"},
                                                                                 {"tri_tr", "_tmptopo_tr"},
                                                                                 {"tri_pt", "_tmptopo_pt"},
                                                                                 {"holes", "_tmpvp"},
                                                                                 {"blocks", "_tmpresmod"}})
    project.run(std::string("copy  &IN=") + from + " &OUT=" + to);
  platform::name_working_file("_tmpdtm4", "Blast holes");
  platform::name_working_file("_tmptopo_tr", "Topography");
  platform::name_working_file("_TMPRESMOD", "Resource model");
  for (const char* command :
       {"get-all-strings &_TMPDTM4 ''", "get-points &_tpoints ''", "get-wf-data &_tmptopo_tr &_tmptopo_pt",
        "get-drillholes &_tmpvp '' 'yes'", "open-model-file &_tmpresmod '1.0' 'yes'"})
    project.run(command);
  Texts listed;
  for (const auto& o : platform::dm::window_objects(design_window())) listed.push_back(o.name);
  EXPECT_EQ(listed, (Texts{"Blast holes", "Working points of a step", "Topography",
                           "Working drillholes of a step", "Resource model"}));
}

TEST_F(WindowObjects, HiddenObjectsAreNeitherDrawnNorPickedButStepsStillWriteThem) {
  const struct Case {
    const char* name;
    std::vector<std::size_t> drawn;  // strings, points, edges, samples, cells while hidden
  } cases[] = {
      {"pera", {1, 2, 5, 2, 4}},
      {"pts", {3, 0, 5, 2, 4}},
      {"tri_tr / tri_pt", {3, 2, 0, 2, 4}},
      {"holes", {3, 2, 5, 0, 4}},
      {"blocks", {3, 2, 5, 2, 0}},
      {"Strings made in the window", {2, 2, 5, 2, 4}},
  };
  const std::vector<std::size_t> all{3, 2, 5, 2, 4};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto key = key_of(c.name);
    platform::dm::set_object_hidden(design_window(), key, true);
    EXPECT_EQ(drawn(), c.drawn);
    platform::dm::set_object_hidden(design_window(), key, false);
    EXPECT_EQ(drawn(), all);
  }
  // pera's square hidden: a click on its side picks nothing, the user's line below stays pickable,
  // and a step writing every string shown by its filter still writes pera's.
  auto& window = design_window();
  platform::dm::select_string(window, window.all_strings().front().number);
  platform::dm::set_object_hidden(window, key_of("pera"), true);
  EXPECT_TRUE(window.selected.empty()) << "a hidden string leaves the selection";
  const auto plan = platform::dm::ViewAxes::plan();
  EXPECT_FALSE(platform::dm::nearest_string(window, plan, {1010, 2005}, 1));
  EXPECT_TRUE(platform::dm::nearest_string(window, plan, {1005, 1990}, 1));
  EXPECT_FALSE(platform::dm::nearest_point(window, plan, {1010, 2000}, 1)) << "no snap to a hidden vertex";
  project.run("write-all-strings &_out ''");
  EXPECT_EQ(project.column("_out", "PVALUE").size(), 6u + 2u);
}

TEST_F(WindowObjects, AColourChosenReplacesTheObjectsOwn) {
  const auto red = platform::dm::colour_of_code(1);
  for (const char* name : {"pera", "pts", "tri_tr / tri_pt", "holes", "blocks"})
    platform::dm::set_object_colour(design_window(), key_of(name), 1);
  const auto scene = platform::dm::build_scene(design_window(), ViewCamera::plan(1150), {}, files);
  EXPECT_EQ(scene.strings[0].colour, red);
  EXPECT_EQ(scene.strings[1].colour, red);
  EXPECT_NE(scene.strings[2].colour, red) << "the user's string keeps its colour";
  for (const auto& p : scene.points) EXPECT_EQ(p.colour, red);
  for (const auto& l : scene.wireframe_lines) EXPECT_EQ(l.colour, red);
  for (const auto& s : scene.hole_samples) EXPECT_EQ(s.colour, red);
  for (const auto& c : scene.cells) EXPECT_EQ(c.colour, red);
  EXPECT_TRUE(scene.cell_colours.field().empty()) << "no legend for a model in one colour";
  platform::dm::set_object_colour(design_window(), key_of("pera"), std::nullopt);
  const auto own = platform::dm::build_scene(design_window(), ViewCamera::plan(1150), {}, files);
  EXPECT_EQ(own.strings[0].colour, platform::dm::colour_of_code(5));
}

TEST_F(WindowObjects, UnloadingAnObjectLeavesTheOthers) {
  const struct Case {
    const char* name;
    std::vector<std::size_t> drawn;  // after it is unloaded, in the order of the cases
  } cases[] = {
      {"pts", {3, 0, 5, 2, 4}},
      {"pera", {1, 0, 5, 2, 4}},
      {"tri_tr / tri_pt", {1, 0, 0, 2, 4}},
      {"holes", {1, 0, 0, 0, 4}},
      {"Strings made in the window", {0, 0, 0, 0, 4}},
      {"blocks", {0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::dm::unload_object(design_window(), key_of(c.name));
    EXPECT_EQ(drawn(), c.drawn);
  }
  EXPECT_TRUE(platform::dm::window_objects(design_window()).empty());
  EXPECT_TRUE(design_window().drillholes.empty());
  EXPECT_TRUE(design_window().model.empty());
  // A wireframe loaded again after one was unloaded is drawn whole.
  project.run("get-wf-data &tri_tr &tri_pt");
  EXPECT_EQ(drawn(), (std::vector<std::size_t>{0, 0, 5, 0, 0}));
}

}  // namespace
