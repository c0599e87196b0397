// The mapping package stand-in: gridding the points of a DXF perimeter, the plot document's maps, its
// printed picture and its saved plot file.
#include "platform/surfer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "base/drives.h"
#include "platform/desktop.h"
#include "support/error_of.h"
#include "support/temp_drives.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing_support::error_of;

// A DXF drawing of line segments joining the points in order, as the perimeter export writes it.
std::string dxf_of(const std::vector<office::DataPoint>& points) {
  std::string out =
      "  0\r\nSECTION\r\n  2\r\nHEADER\r\n  0\r\nENDSEC\r\n  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\n";
  for (std::size_t n = 1; n < points.size(); ++n) {
    const auto& a = points[n - 1];
    const auto& b = points[n];
    out += "LINE\r\n  8\r\nLines\r\n 62\r\n6\r\n";
    out += " 10\r\n " + std::to_string(a.x) + "\r\n 20\r\n " + std::to_string(a.y) + "\r\n 30\r\n " +
           std::to_string(a.z) + "\r\n";
    out += " 11\r\n " + std::to_string(b.x) + "\r\n 21\r\n " + std::to_string(b.y) + "\r\n 31\r\n " +
           std::to_string(b.z) + "\r\n  0\r\n";
  }
  return out + "ENDSEC\r\n  0\r\nEOF\r\n";
}

class Surfer : public ::testing::Test {
 protected:
  void SetUp() override {
    drives.make_dir("C:\\my.proj");
    base::ch_dir("C:\\my.proj");
    desktop::set_document_opener([this](const std::string& path) {
      opened.push_back(path);
      return true;
    });
    // A closed square perimeter: (0,0) 1, (10,0) 2, (10,10) 4, (0,10) 3, back to (0,0).
    drives.write("C:\\my.proj\\project_per.dxf",
                 dxf_of({{0, 0, 1}, {10, 0, 2}, {10, 10, 4}, {0, 10, 3}, {0, 0, 1}}));
  }
  void TearDown() override { desktop::set_document_opener(nullptr); }
  testing_support::TempDrives drives;
  std::vector<std::string> opened;
};

TEST_F(Surfer, GriddingFourPointsGivesTheInverseDistanceValues) {
  auto surfer = office::create_surfer("surfer.application");
  surfer->grid_data("C:\\my.proj\\project_per.dxf", "C:\\my.proj\\project_per.grd");
  const auto grid = office::read_grid("C:\\my.proj\\project_per.grd");
  // 51 nodes along the longer side (10 m): spacing 10 / 50 = 0.2 m, so 51 by 51 nodes.
  ASSERT_EQ(grid.nx, 51);
  ASSERT_EQ(grid.ny, 51);
  EXPECT_EQ(grid.x_max, 10);
  struct Case {
    int col, row;
    double z;
    const char* working;
  };
  const Case cases[] = {
      {0, 0, 1, "on the point (0,0)"},
      {50, 50, 4, "on the point (10,10)"},
      {25, 25, 2.5, "(5,5): four equal distances, the mean (1+2+3+4)/4"},
      // (0,5): distances 5 to (0,0) and (0,10), sqrt(125) to the other two; weights 1/d^2:
      // (1/25*1 + 1/25*3 + 1/125*2 + 1/125*4) / (2/25 + 2/125) = 0.208 / 0.096 = 13/6.
      {0, 25, 13.0 / 6, "(0,5)"},
      // (5,0): by symmetry with (0,5) for values 1 and 2 near, 3 and 4 far:
      // (1/25*1 + 1/25*2 + 1/125*3 + 1/125*4) / 0.096 = (0.12 + 0.056) / 0.096 = 11/6.
      {25, 0, 11.0 / 6, "(5,0)"},
  };
  for (const auto& c : cases) EXPECT_NEAR(grid.at(c.col, c.row), c.z, 1e-9) << c.working;
}

TEST_F(Surfer, ThePlotIsPrintedBesideTheDocumentAndSavedAsAPlotFile) {
  auto surfer = office::create_surfer("Surfer.Application");
  surfer->set_visible(true);
  auto& doc = surfer->add_document();
  doc.add_base_map("C:\\my.proj\\project_per.dxf");
  surfer->grid_data("C:\\my.proj\\project_per.dxf", "C:\\my.proj\\project_per.grd");
  doc.add_contour_map("C:\\my.proj\\project_per.grd").overlays(1).set_fill_contours(true);
  EXPECT_EQ(doc.print_out(), "C:\\my.proj\\Plot1.svg");
  doc.save_as("C:\\my.proj\\project_per.srf");
  EXPECT_THAT(opened, ElementsAre("C:\\my.proj\\Plot1.svg"));
  const std::string svg = drives.read("C:\\my.proj\\Plot1.svg");
  EXPECT_THAT(svg, HasSubstr("<line "));
  EXPECT_THAT(svg, HasSubstr("fill=\"rgb(255,0,0)\"")) << "the highest band is red";
  EXPECT_EQ(drives.read("C:\\my.proj\\project_per.srf"),
            "KOVESTRA PLOT 1\r\nBASEMAP C:\\my.proj\\project_per.dxf\r\n"
            "CONTOURS FILLED C:\\my.proj\\project_per.grd\r\n");
  EXPECT_EQ(doc.print_out(), "C:\\my.proj\\project_per.svg") << "once saved, beside the document";
}

TEST_F(Surfer, MissingOrUnusableInputIsAnError) {
  EXPECT_EQ(error_of([] { office::create_surfer("Excel.Application"); }), 429);
  auto surfer = office::create_surfer("Surfer.Application");
  auto& doc = surfer->add_document();
  drives.write("C:\\my.proj\\line.dxf", dxf_of({{0, 0, 1}, {10, 0, 2}}));  // a line spans no area
  drives.write("C:\\my.proj\\bad.grd", "DSAA\r\n3 3\r\n0 1\r\n0 1\r\n0 1\r\n1 2 3\r\n");  // cut short
  struct Case {
    const char* what;
    std::function<void()> call;
    int error;
  };
  const Case cases[] = {
      {"missing base map", [&] { doc.add_base_map("C:\\my.proj\\none.dxf"); }, 1004},
      {"missing data", [&] { surfer->grid_data("C:\\my.proj\\none.dxf", "C:\\my.proj\\x.grd"); }, 1004},
      {"no area", [&] { surfer->grid_data("C:\\my.proj\\line.dxf", "C:\\my.proj\\x.grd"); }, 1004},
      {"short grid", [&] { doc.add_contour_map("C:\\my.proj\\bad.grd"); }, 1004},
      {"overlay 2", [&] { office::ContourMap().overlays(2); }, 9},
  };
  for (const auto& c : cases) EXPECT_EQ(error_of(c.call), c.error) << c.what;
  EXPECT_FALSE(base::file_exists("C:\\my.proj\\x.grd"));
}

// Another user's link planted at the grid's name in a shared project folder: the gridding is refused
// with the reason, and the file the link names keeps its bytes.
TEST_F(Surfer, AGridIsNotWrittenThroughALinkPlantedAtItsName) {
  drives.write("C:\\my.proj\\notes.txt", "the user's own notes\r\n");
  std::filesystem::create_symlink(base::resolve("C:\\my.proj\\notes.txt"),
                                  base::resolve("C:\\my.proj").string() + "/project_per.grd");
  auto surfer = office::create_surfer("Surfer.Application");
  std::string why;
  try {
    surfer->grid_data("C:\\my.proj\\project_per.dxf", "C:\\my.proj\\project_per.grd");
  } catch (const base::RuntimeError& e) {
    why = std::to_string(e.number()) + " " + e.description();
  }
  EXPECT_EQ(
      why,
      "1004 Cannot write the grid C:\\my.proj\\project_per.grd: file project_per.grd cannot be written: it "
      "is a link");
  EXPECT_EQ(drives.read("C:\\my.proj\\notes.txt"), "the user's own notes\r\n");
}

}  // namespace
