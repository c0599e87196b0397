// The design window's picture drawn into an image: each kind of object lands on the pixels where
// the camera puts it, in its colour, the later kinds over the earlier, in a plan and in an orbit.
#include "platform/qt/design_painter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>

#include "qt_fixture.h"

namespace {

using platform::dm::DesignScene;
using platform::dm::Rgb;
using platform::dm::ViewCamera;

class DesignPainter : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { start_application(); }

  QImage paint(const DesignScene& scene, const ViewCamera& camera) {
    QImage image(400, 300, QImage::Format_RGB32);
    QPainter painter(&image);
    qtview::paint_design_view(painter, scene, camera);
    return image;
  }
  // The colour of the pixel where a world point lands.
  static Rgb at(const QImage& image, const ViewCamera& camera, const platform::dm::Vector3& p) {
    const auto s = camera.to_screen(p);
    const QColor c = image.pixelColor(static_cast<int>(std::floor(s.x)), static_cast<int>(std::floor(s.y)));
    return {static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
            static_cast<std::uint8_t>(c.blue())};
  }
};

// A plan at 2 pixels a metre: a cell of 20 m from (0, 0) to (20, 20) in red, a vertical hole at
// (5, 5) in blue over it, a string from (0, 29.75) to (40, 29.75) in green (through the middle of a
// row of pixels, so that its smoothed edges leave that row whole), and nothing at (30, 10). A piece
// of a hole 0.1 m long lying flat at (15, 47) is 0.2 pixels long: it is no hole seen end on, so no
// dot (7.5 pixels across, on an edge of 11.5) is drawn round it - 2 m (4 pixels) north of
// it lies the background.
TEST_F(DesignPainter, EachKindLandsWhereTheCameraPutsItInItsColour) {
  const Rgb red{220, 0, 0}, blue{0, 60, 255}, green{0, 170, 0};
  DesignScene scene;
  scene.cells.push_back({{{{0, 0, 0}, {20, 0, 0}, {20, 20, 0}, {0, 20, 0}}}, red});
  scene.hole_samples.push_back({{5, 5, 10}, {5, 5, -10}, blue});
  scene.hole_samples.push_back({{15, 47, 0}, {15.1, 47, 0}, blue});
  platform::dm::SceneString line;
  line.points = {{0, 29.75, 0}, {40, 29.75, 0}};
  line.parts = {line.points};
  line.shown = {1, 1};
  line.colour = green;
  scene.strings.push_back(line);
  ViewCamera camera = ViewCamera::plan(0);
  camera.set_screen(400, 300);
  camera.zoom(2, {200, 150});
  const QImage image = paint(scene, camera);
  EXPECT_EQ(at(image, camera, {15, 15, 0}), red) << "inside the cell";
  EXPECT_EQ(at(image, camera, {5, 5, 0}), blue) << "the hole, seen end on, over the cell";
  EXPECT_EQ(at(image, camera, {25, 29.75, 0}), green) << "on the string";
  EXPECT_EQ(at(image, camera, {30, 10, 0}), (Rgb{255, 255, 255})) << "the background";
  EXPECT_EQ(at(image, camera, {15.05, 49, 0}), (Rgb{255, 255, 255})) << "beside a short piece of a hole";
}

// A picked blast hole, a string of one point with its symbol, stands out: on a yellow disc wider
// than the symbol (7 pixels round it), where an unpicked one has the background.
TEST_F(DesignPainter, APickedHoleStandsOut) {
  const Rgb blue{0, 60, 255};
  ViewCamera camera = ViewCamera::plan(0);
  camera.set_screen(400, 300);
  camera.zoom(2, {200, 150});
  for (const bool selected : {false, true}) {
    SCOPED_TRACE(selected ? "picked" : "not picked");
    DesignScene scene;
    platform::dm::SceneString hole;
    hole.points = {{10, 10, 0}};
    hole.parts = {hole.points};
    hole.shown = {1};
    hole.colour = blue;
    hole.symbol = 1;
    hole.selected = selected;
    scene.strings.push_back(hole);
    const QImage image = paint(scene, camera);
    // 4 m (8 pixels) east of the hole: beyond its symbol, within the 10-pixel disc.
    const Rgb beside = at(image, camera, {14, 10, 0});
    if (selected)
      EXPECT_EQ(beside, (Rgb{255, 220, 0})) << "the disc";
    else
      EXPECT_EQ(beside, (Rgb{255, 255, 255})) << "the background";
  }
}

// Seen from straight above, an orbit shows a flat face lit fully: in its own colour where it is.
TEST_F(DesignPainter, AnOrbitShowsTheFacesShaded) {
  const Rgb slate{112, 128, 144};
  DesignScene scene;
  scene.wireframe_faces.push_back({{{{0, 0, 0}, {40, 0, 0}, {0, 40, 0}}}, slate});
  ViewCamera camera = ViewCamera::orbit({10, 10, 0}, 180, 90);
  camera.set_screen(400, 300);
  camera.zoom(3, {200, 150});
  const QImage image = paint(scene, camera);
  EXPECT_EQ(at(image, camera, {8, 8, 0}), slate);
  // Seen at 60 degrees from its square, it is lit 0.35 + 0.65 cos 60 = 0.675 as much.
  ViewCamera low = ViewCamera::orbit({10, 10, 0}, 180, 30);
  low.set_screen(400, 300);
  low.zoom(3, {200, 150});
  const QImage tilted = paint(scene, low);
  const auto lit = [](std::uint8_t c) {
    return static_cast<std::uint8_t>(static_cast<int>(c * (0.35 + 0.65 * 0.5)));
  };
  EXPECT_EQ(at(tilted, low, {8, 8, 0}), (Rgb{lit(slate.r), lit(slate.g), lit(slate.b)}));
}

}  // namespace
