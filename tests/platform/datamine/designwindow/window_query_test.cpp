// The query: a click on a model cell reads that cell's record; on a string vertex, a point or a
// drillhole sample, its record's fields; nothing where nothing is drawn or the object is hidden.
#include "platform/datamine/designwindow/window_query.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/datamine/designwindow/window_objects.h"
#include "window_files_fixture.h"

namespace {

using dm_testing::DatamineProject;
using platform::dm::design_window;
using platform::dm::QueryAnswer;
using platform::dm::ViewCamera;
using Fields = std::vector<std::pair<std::string, std::string>>;

constexpr double kReach = 6;  // pixels

class WindowQuery : public ::testing::Test {
 protected:
  WindowQuery() {
    project.run("unload-all-data");
    window_testing::write_window_files(project);
    for (const char* command : {"get-all-strings &pera ''", "get-points &pts ''",
                                "get-drillholes &holes '' 'yes'", "open-model-file &blocks '1.0' 'yes'"})
      project.run(command);
    // The plan at 1150, 10 pixels a metre, (1030, 2010) in the middle of an 800 x 600 screen.
    camera.set_screen(800, 600);
    platform::dm::ViewBox box;
    box.add(1000, 1980);
    box.add(1060, 2040);
    camera.fit(box, 0);
  }
  ~WindowQuery() override { project.run("unload-all-data"); }

  std::optional<QueryAnswer> query(double x, double y) {
    const auto scene = platform::dm::build_scene(design_window(), camera, {}, files);
    const auto at = camera.to_screen({x, y, 1150});
    return platform::dm::query_at(design_window(), scene, camera, files, {at.x + 2, at.y + 2}, kReach);
  }

  DatamineProject project;
  platform::dm::SceneFiles files;
  ViewCamera camera = ViewCamera::plan(1150);
};

TEST_F(WindowQuery, AClickReadsTheRecordOfWhatIsUnderIt) {
  ASSERT_EQ(camera.scale(), 10);
  const struct Case {
    double x, y;  // world position clicked (2 pixels off it down and right)
    const char* what;
    const char* table;
    std::size_t record;
    Fields fields;
  } cases[] = {
      // The middle of the cell of record 4 (AU 4) lies in no string's reach.
      {1017,
       2017,
       "Cell of blocks, record 4",
       "blocks",
       4,
       {{"XC", "1015"},
        {"YC", "2015"},
        {"ZC", "1150"},
        {"XINC", "10"},
        {"YINC", "10"},
        {"ZINC", "10"},
        {"AU", "4"}}},
      {1010,
       2010,
       "String PVALUE 1 of pera, point 3",
       "pera",
       0,
       {{"PVALUE", "1"}, {"PTN", "3"}, {"XP", "1010"}, {"YP", "2010"}, {"ZP", "1150"}, {"COLOUR", "5"}}},
      {1020,
       2010,
       "Point of pts",
       "pts",
       0,
       {{"XPT", "1020"}, {"YPT", "2010"}, {"ZPT", "1150"}, {"COLOUR", "3"}}},
      // The hole is straight down: in plan its two samples are one dot, and the one drawn last (on
      // top), the second, is read.
      {1060,
       2005,
       "Sample of holes (BHID H1), record 2",
       "holes",
       2,
       {{"BHID", "H1"},
        {"FROM", "2"},
        {"TO", "4"},
        {"X", "1060"},
        {"Y", "2005"},
        {"Z", "1149"},
        {"AU", "3"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto answer = query(c.x, c.y);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->what, c.what);
    EXPECT_EQ(answer->table, c.table);
    EXPECT_EQ(answer->record, c.record);
    EXPECT_EQ(answer->fields, c.fields);
  }
  // Outside everything: nothing.
  EXPECT_FALSE(query(1045, 1985));
}

TEST_F(WindowQuery, AHiddenObjectIsNotQueried) {
  for (const auto& o : platform::dm::window_objects(design_window()))
    if (o.name == "blocks") platform::dm::set_object_hidden(design_window(), o.key, true);
  EXPECT_FALSE(query(1017, 2017));
}

}  // namespace
