// The illustrations of the pattern-design form: each picture box shows a bitmap of the installation
// folder that the source tree ships (data/install), on its tab or frame, and the bitmap fits the box.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fixture.h"
#include "patterndesign/qy_pbh.h"

namespace {

struct Bitmap {
  std::string signature;
  std::int32_t width = 0, height = 0;
};

// The signature and size of a Windows bitmap file.
Bitmap read_bitmap_header(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> header(26);
  in.read(header.data(), static_cast<std::streamsize>(header.size()));
  if (!in) return {};
  auto int32_at = [&](std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i)
      v |= static_cast<std::uint32_t>(static_cast<unsigned char>(header[at + i])) << (8 * i);
    return static_cast<std::int32_t>(v);
  };
  return {std::string(header.data(), 2), int32_at(18), int32_at(22)};
}

using PatternDesignPictures = pattern_testing::DesignFormTest;

TEST_F(PatternDesignPictures, EachIllustrationIsAShippedBitmapThatFitsItsBox) {
  auto& form = forms::instance<qy_pbh>();
  struct Case {
    forms::PictureBox* box;
    forms::Control* container;
    int tab;  // the page of the tab control, -1 inside a frame
  };
  const std::vector<Case> cases{{&form.Picture7, &form.SSTab1, 1}, {&form.Picture6, &form.SSTab1, 1},
                                {&form.Picture1, &form.SSTab1, 3}, {&form.Picture2, &form.SSTab1, 3},
                                {&form.Picture3, &form.SSTab1, 3}, {&form.Picture4, &form.SSTab1, 3},
                                {&form.Picture5, &form.Frame1, -1}};
  const std::string folder = "C:\\Program Files\\OXV\\";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box->display_name());
    EXPECT_EQ(c.box->container(), c.container);
    EXPECT_EQ(c.box->container_tab(), c.tab);
    const std::string picture = c.box->picture();
    ASSERT_TRUE(picture.starts_with(folder)) << picture;
    const auto shipped =
        std::filesystem::path(OXV_SOURCE_DIR) / "data" / "install" / picture.substr(folder.size());
    const Bitmap bitmap = read_bitmap_header(shipped);
    EXPECT_EQ(bitmap.signature, "BM") << shipped;
    // 15 twips to the pixel.
    EXPECT_GT(bitmap.width, 0);
    EXPECT_LE(bitmap.width, c.box->width() / forms::kTwipsPerPixel);
    EXPECT_GT(bitmap.height, 0);
    EXPECT_LE(bitmap.height, c.box->height() / forms::kTwipsPerPixel);
  }
  // The grid pictures carry their names.
  EXPECT_EQ(form.Label7.caption(), "Square");
  EXPECT_EQ(form.Label7.container(), &form.Picture7);
  EXPECT_EQ(form.Label12.caption(), "Triangle");
  EXPECT_EQ(form.Label12.container(), &form.Picture6);
}

}  // namespace
