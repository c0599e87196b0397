// Naming a new ore block by its 200 m grid cell (the ore-block form's operation temp, which no
// control calls), carried out by the stand-in engine.
#include "patterndesign/ore_block_identification.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "fixture.h"
#include "patterndesign/qy_oreblk1.h"
#include "patterndesign/qy_pd.h"
#include "platform/datamine/designwindow/design_window.h"

namespace {

// The grid starts at the site's origin, X -46000, Y -2907000.
TEST(OreBlockCell, ColumnDigitsThenRowDigits) {
  struct Case {
    double x, y;
    const char* id;
  };
  for (const Case& c : std::vector<Case>{
           // (-45540 + 46000) / 200 = 2.3 -> column 3; (-2906740 + 2907000) / 200 = 1.3 -> row 2.
           {-45540, -2906740, "32"},
           // 2200 / 200 = 11 -> column 12; 1250 / 200 = 6.25 -> row 7: "127".
           {-43800, -2905750, "127"},
           // The first cell starts at the origin itself: 0 / 200 -> column 1, row 1.
           {-46000, -2907000, "11"},
           // West of the origin: -100 / 200 = -0.5, rounded down to -1 -> column 0.
           {-46100, -2906990, "01"},
       }) {
    EXPECT_EQ(ore_block_cell(c.x, c.y), c.id) << c.x << " " << c.y;
  }
}

class NewOreBlock : public pattern_testing::DesignFormTest {
 protected:
  NewOreBlock() {
    platform::use_standin();
    // The ore blocks of the site in the layout this operation reads: blocks 1 and 2 of cell 32 on
    // bench 3960, block 5 of cell 31 on 3960 and block 7 of cell 32 on 3950.
    std::vector<std::vector<std::string>> blocks;
    for (const auto& [level, cell, block] : std::vector<std::tuple<const char*, const char*, const char*>>{
             {"3960", "32", "1"}, {"3960", "32", "2"}, {"3960", "31", "5"}, {"3950", "32", "7"}})
      for (const char* ptn : {"1", "2", "3"})
        blocks.push_back({"-45500", "-2906700", level, block, ptn, "4", level, cell, block});
    pattern_testing::write_dm("oreblk_per",
                              {"XP", "YP", "ZP", "PVALUE", "PTN", "COLOUR", "LEVEL", "CR", "OBID"}, blocks);
    // An earlier perimeter (colour 5) beside the new one the user drew (colour 1): X -45550 to
    // -45530, Y -2906750 to -2906730, its centre (-45540, -2906740) in cell 32.
    pattern_testing::write_dm("shown", {"XP", "YP", "ZP", "PVALUE", "PTN", "COLOUR"},
                              {{"-45550", "-2906750", "3960", "1", "1", "1"},
                               {"-45530", "-2906750", "3960", "1", "2", "1"},
                               {"-45530", "-2906730", "3960", "1", "3", "1"},
                               {"-45550", "-2906730", "3960", "1", "4", "1"},
                               {"-45900", "-2906900", "3960", "2", "1", "5"},
                               {"-45880", "-2906900", "3960", "2", "2", "5"},
                               {"-45880", "-2906880", "3960", "2", "3", "5"}});
    auto dm = platform::create_datamine(platform::kDatamineApplication);
    dm->ParseCommand("unload-all-data");
    forms::instance<qy_pd>().Text1.set_text("3960");
  }
  qy_oreblk1& form() { return forms::instance<qy_oreblk1>(); }
};

// Cell 32 on bench 3960 holds blocks 1 and 2: two distinct OBID, so the new block is number 3.
TEST_F(NewOreBlock, TheNewPerimetersCellAndTheNextNumberThereGoIntoTheBoxes) {
  platform::create_datamine(platform::kDatamineApplication)->ParseCommand("get-all-strings &shown ''");
  form().temp();
  ASSERT_TRUE(logged().empty()) << error_log->entries().front().description;
  EXPECT_EQ(form().Text1.text(), "3960");
  EXPECT_EQ(form().Text2.text(), "32");
  EXPECT_EQ(form().Text3.text(), "3");
  EXPECT_EQ(pattern_testing::read_dm("_tmpper").rows(), 4u) << "the new perimeter alone";
  EXPECT_EQ(platform::dm::design_window().shown_strings().size(), 1u) << "the earlier perimeter erased";
}

// No string of colour 1 or below is shown: nothing is named.
TEST_F(NewOreBlock, WithoutANewPerimeterNothingIsNamed) {
  pattern_testing::write_dm("earlier", {"XP", "YP", "ZP", "PVALUE", "PTN", "COLOUR"},
                            {{"-45900", "-2906900", "3960", "2", "1", "5"},
                             {"-45880", "-2906900", "3960", "2", "2", "5"},
                             {"-45880", "-2906880", "3960", "2", "3", "5"}});
  platform::create_datamine(platform::kDatamineApplication)->ParseCommand("get-all-strings &earlier ''");
  driver.expect_message("No new perimeter!");
  form().temp();
  EXPECT_EQ(form().Text2.text(), "") << "no id";
  EXPECT_EQ(form().Text3.text(), "") << "no project number";
  EXPECT_EQ(logged(), (std::vector<std::string>{"213| ", "214| "}))
      << "the centre of no string, by its helpers";
}

}  // namespace
