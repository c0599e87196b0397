// Zooming to everything: the box round all the data in three dimensions, and a plan put where it
// shows the model's cells; a model alone at 1150 m is seen at once.
#include "platform/datamine/designwindow/view_frame.h"

#include <gtest/gtest.h>

#include "platform/datamine/designwindow/design_scene.h"
#include "platform/datamine/designwindow/window_objects.h"
#include "window_files_fixture.h"

namespace {

using dm_testing::DatamineProject;
using platform::dm::Box3;
using platform::dm::design_window;
using platform::dm::ViewCamera;

class ViewFrame : public ::testing::Test {
 protected:
  ViewFrame() {
    project.run("unload-all-data");
    window_testing::write_window_files(project);
  }
  ~ViewFrame() override { project.run("unload-all-data"); }

  std::size_t cells_in_plan(double z) {
    return platform::dm::build_scene(design_window(), ViewCamera::plan(z), {}, files).cells.size();
  }

  DatamineProject project;
  platform::dm::SceneFiles files;
};

// The model's one layer of cells reaches from 1145 to 1155 m: a plan at 0 cuts none of them. The
// command's zoom-all puts the view plane in the model, at the middle of the layer, 1150; so does a
// zoom-all of the window from a plan at 0, and the plan there cuts all four cells.
TEST_F(ViewFrame, ZoomAllOnAModelAt1150PutsThePlanInsideTheModel) {
  project.run("open-model-file &blocks '1.0' 'yes'");
  EXPECT_EQ(cells_in_plan(0), 0u);
  project.run("zoom-all-graphics");
  ASSERT_TRUE(design_window().view_plane);
  EXPECT_EQ(*design_window().view_plane, 1150);
  EXPECT_EQ(platform::dm::framed_plan_height(design_window(), files, 0.0, 0), 1150);
  EXPECT_EQ(cells_in_plan(1150), 4u);
  // A plan already cutting the model stays where the user put it.
  EXPECT_EQ(platform::dm::framed_plan_height(design_window(), files, 1146.0, 0), 1146);
  // The box round the cells: 1000-1020 x 2000-2020 x 1145-1155.
  const auto box = platform::dm::data_box(design_window(), files);
  EXPECT_EQ(box.low, (platform::dm::Vector3{1000, 2000, 1145}));
  EXPECT_EQ(box.high, (platform::dm::Vector3{1020, 2020, 1155}));
}

// Two layers: 4 cells from 1145 to 1155 and one from 1155 to 1165 above them. The plan goes to the
// fuller layer. With strings loaded the command keeps its view plane at their mean height (1150 for
// pera) as before.
TEST_F(ViewFrame, ThePlanGoesToTheLevelWithTheMostCells) {
  project.write_table("two", {"XC", "YC", "ZC", "XINC", "YINC", "ZINC"},
                      {{"1005", "2005", "1150", "10", "10", "10"},
                       {"1015", "2005", "1150", "10", "10", "10"},
                       {"1005", "2015", "1150", "10", "10", "10"},
                       {"1015", "2015", "1150", "10", "10", "10"},
                       {"1005", "2005", "1160", "10", "10", "10"}});
  project.run("open-model-file &two '1.0' 'yes'");
  EXPECT_EQ(platform::dm::model_level(design_window(), files), 1150);
  project.run("get-all-strings &pera ''");
  project.run("zoom-all-graphics");
  EXPECT_EQ(*design_window().view_plane, 1150);
}

// Without a model, a plan within the data's heights (widened by the clip) stays; one outside goes to
// the middle height of the strings and points; the box holds every kind of object shown, hidden ones
// left out.
TEST_F(ViewFrame, TheBoxHoldsWhatIsShownAndAPlanOutsideItMoves) {
  for (const char* command :
       {"get-all-strings &pera ''", "get-wf-data &tri_tr &tri_pt", "get-drillholes &holes '' 'yes'"})
    project.run(command);
  const auto box = platform::dm::data_box(design_window(), files);
  // pera from 1000, the hole at X 1060 from Z 1148 (the foot of its lower sample) to 1152.
  EXPECT_EQ(box.low, (platform::dm::Vector3{1000, 2000, 1140}));
  EXPECT_EQ(box.high, (platform::dm::Vector3{1060, 2020, 1152}));
  EXPECT_EQ(platform::dm::framed_plan_height(design_window(), files, 1141.0, 0), 1141);
  EXPECT_EQ(platform::dm::framed_plan_height(design_window(), files, 1130.0, 20), 1130);
  // Mean ZP of pera: 1150.
  EXPECT_EQ(platform::dm::framed_plan_height(design_window(), files, 0.0, 0), 1150);

  for (const auto& o : platform::dm::window_objects(design_window()))
    if (o.name != "pera") platform::dm::set_object_hidden(design_window(), o.key, true);
  const auto strings_only = platform::dm::data_box(design_window(), files);
  EXPECT_EQ(strings_only.low, (platform::dm::Vector3{1000, 2000, 1150}));
  EXPECT_EQ(strings_only.high, (platform::dm::Vector3{1010, 2020, 1150}));
}

TEST(FrameIsStale, WhenTheDataMovedByMoreThanATwentiethOfItsSize) {
  const auto box = [](double x0, double x1) {
    Box3 b;
    b.add({x0, 0, 0});
    b.add({x1, 100, 10});
    return b;
  };
  EXPECT_FALSE(platform::dm::frame_is_stale(Box3{}, Box3{}));
  EXPECT_TRUE(platform::dm::frame_is_stale(Box3{}, box(0, 100)));
  EXPECT_TRUE(platform::dm::frame_is_stale(box(0, 100), Box3{}));
  EXPECT_FALSE(platform::dm::frame_is_stale(box(0, 100), box(0, 100)));
  // A twentieth of 100 m is 5 m.
  EXPECT_FALSE(platform::dm::frame_is_stale(box(0, 100), box(4, 104)));
  EXPECT_TRUE(platform::dm::frame_is_stale(box(0, 100), box(6, 100)));
  EXPECT_TRUE(platform::dm::frame_is_stale(box(0, 100), box(5000, 5100)));
}

}  // namespace
