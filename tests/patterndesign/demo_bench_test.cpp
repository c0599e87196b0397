// The bench design of site profile 6 on the demo project's bench 3960 (data/demo, loaded as
// scripts/install-demo loads it), carried out by the stand-in engine: the bench view, perimeters made
// and saved, an ore block measured, saved, exported and reported, and the holes of a blast shown with
// the bench, saved as planned holes and read back by the next site import.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "base/clock.h"
#include "base/drives.h"
#include "base/text_rules.h"
#include "fixture.h"
#include "patterndesign/qy_bhp.h"
#include "patterndesign/qy_oreblk1.h"
#include "patterndesign/qy_pbh.h"
#include "patterndesign/qy_pd.h"
#include "platform/database.h"
#include "platform/databinding/data_binding.h"
#include "platform/datamine/designwindow/design_window.h"
#include "platform/datamine/designwindow/window_edits.h"
#include "platform/datamine/designwindow/window_session.h"
#include "platform/desktop.h"
#include "sitesuite/menu_import/bh_database.h"
#include "sitesuite/menu_import/m_qy_bha_p032.h"
#include "sitesuite/menu_import/ore_block_table.h"
#include "support/demo_files.h"

namespace {

class DemoBench : public pattern_testing::DesignFormTest {
 protected:
  DemoBench() {
    platform::use_standin();
    base::set_clock([] { return base::DateTime{2026, 3, 7, 9, 15, 2}; });
    desktop::set_document_opener([this](const std::string& path) {
      opened.push_back(path);
      return true;
    });
    const auto source = std::filesystem::path(OXV_SOURCE_DIR) / "data";
    auto dm = platform::create_datamine(platform::kDatamineApplication);
    std::filesystem::create_directories(base::resolve("C:\\oxv"));
    std::filesystem::copy_file(source / "install" / "blast_per.asc", base::resolve("C:\\oxv\\blast_per.asc"));
    base::ch_dir("C:\\oxv");
    dm->ParseCommand("inpddf  &OUT=blast_per @PRINT=0 'blast_per.asc'");
    base::ch_dir("C:\\proj");
    pattern_testing::import_demo_bench();
    dm->ParseCommand("unload-all-data");
  }
  ~DemoBench() override {
    desktop::set_document_opener(nullptr);
    base::reset_clock();
  }
  qy_pd& view(std::int16_t mode) {
    g_op_code = mode;
    auto& form = forms::instance<qy_pd>();
    form.show();
    form.Text1.set_text("3960");
    form.Option2.set_value(true);  // the grade-control model
    return form;
  }
  void pick(const std::string& selection) {
    drives.write("C:\\proj\\dminteractive.txt", "pick " + selection + "\r\n");
  }
  // Two strings of the design window made projects 1 (planned) and 2 (fired) of bench 3960 and saved
  // into blast_per, `point_at(n)` pointing the user at the n-th before its update.
  void store_two_projects(const std::function<void(int)>& point_at, std::size_t points) {
    auto& perimeters = forms::instance<qy_bhp>();
    point_at(1);
    driver.click(perimeters.Command2);  // project 1, planned
    point_at(2);
    perimeters.Text1.set_text("2");
    driver.click(perimeters.Command2);  // project 2, fired
    ASSERT_TRUE(logged().empty()) << error_log->entries().front().description;
    driver.expect_message("2 perimeter(s) of bench 3960 (" + std::to_string(points) +
                              " points) will be stored in blast_per with 0 points of the other benches. "
                              "blast_per holds no perimeter yet.\nSave the perimeters?",
                          dialogs::vbYes);
    driver.expect_message("Blast Hole Perimeters Saved ");
    driver.click(perimeters.Command1);
    // blast_per came from the installation's empty template: there was nothing to keep a backup of.
    EXPECT_TRUE(base::matching_files("C:\\proj\\b_blast_per*.*").empty());
  }
  // The records of blast_per, each the values of `fields` joined by blanks.
  static std::multiset<std::string> stored_perimeters(const std::vector<const char*>& fields) {
    const auto stored = pattern_testing::read_dm("blast_per");
    std::multiset<std::string> records;
    for (std::size_t r = 0; r < stored.rows(); ++r) {
      std::string record;
      for (const char* field : fields)
        record +=
            (record.empty() ? "" : " ") + stored.value_text(static_cast<std::size_t>(stored.find(field)), r);
      records.insert(record);
    }
    return records;
  }
  // The demo grid's holes numbered from its first row's westernmost hole (995.75, 1995.05), the
  // user clicking it as the start hole, in `direction`.
  void number_from_the_first_hole(qy_pbh& design, const char* direction) {
    drives.write("C:\\proj\\dminteractive.txt", "window pick 995.75 1995.05 0.5\r\nwindow done\r\n");
    driver.expect_message("Select blast hole(Must be the most left, right, top or bottom hole)");
    driver.click(design.Command16);
    design.Text10.set_text(direction);
    driver.expect_message(
        "Should have only the project perimeter and bh strings displayed. Make sure the bh strings are "
        "colour "
        "55\nIs this correct?",
        dialogs::vbYes);
    driver.expect_message("Complte");
    driver.click(design.Command17);
  }
  std::vector<std::string> opened;
};

TEST_F(DemoBench, TheBenchIsShownAndTwoDrawnStringsBecomeItsPerimeters) {
  auto& bench_view = view(1);
  driver.click(bench_view.Command4);
  ASSERT_TRUE(logged().empty()) << error_log->entries().front().description;
  EXPECT_EQ(g_project_area, "3960");

  // The topography falls east from 3980 at X 950 by 0.2 m a metre: it meets the bench base 3960 at
  // X = 950 + 20 / 0.2 = 1050, where its cut runs north-south.
  const auto& window = platform::dm::design_window();
  const auto colour = static_cast<std::size_t>(window.strings.find("COLOUR"));
  const auto xp = static_cast<std::size_t>(window.strings.find("XP"));
  const auto zp = static_cast<std::size_t>(window.strings.find("ZP"));
  std::size_t slice_points = 0;
  for (std::size_t r = 0; r < window.strings.rows(); ++r) {
    if (window.strings.number(colour, r) != 17) continue;
    ++slice_points;
    EXPECT_NEAR(window.strings.number(xp, r), 1050, 1e-6);
    EXPECT_NEAR(window.strings.number(zp, r), 3960, 1e-6);
  }
  EXPECT_GE(slice_points, 2u) << "the topography cut at the bench";
  EXPECT_EQ(window.model, "_tmpresmod");
  EXPECT_EQ(pattern_testing::read_dm("_tmpresmod").rows(), 64u) << "every cell lies within 3960 -/+ 30";
  EXPECT_EQ(pattern_testing::read_dm("_tmpo2").rows(), 0u) << "a new blast_per, from the template";

  auto& perimeters = forms::instance<qy_bhp>();
  ASSERT_TRUE(perimeters.visible());
  driver.answer_open_file("C:\\proj\\blast_strings.dm");
  driver.click(perimeters.Command7);
  // Either drawn string: the first that is still colour 2.
  store_two_projects([&](int) { pick("COLOUR=2"); }, 8);
  EXPECT_EQ(stored_perimeters({"BPID", "PROJNO", "STATUS", "COLOUR", "FILLCODE", "LEVEL"}),
            (std::multiset<std::string>{"3960001 1 1 5 3019 3960", "3960001 1 1 5 3019 3960",
                                        "3960001 1 1 5 3019 3960", "3960001 1 1 5 3019 3960",
                                        "3960002 2 2 6 3012 3960", "3960002 2 2 6 3012 3960",
                                        "3960002 2 2 6 3012 3960", "3960002 2 2 6 3012 3960"}));
}

// The bench view opens on the project's bench: the demo's ground falls from 3980 to 3950, and the
// bench through its middle, (3950 + 3980) / 2 = 3965 on the box's 10 m steps, is 3960, not the design
// value 3890, 60 to 90 m under the ground. Once a bench was shown it is offered again; a project
// without a topography keeps the design value.
TEST_F(DemoBench, TheBenchViewOffersTheProjectsBench) {
  struct Case {
    const char* handed_on;  // g_project_area
    bool topography;
    const char* offered;
  };
  for (const Case& c : std::vector<Case>{{"", true, "3960"}, {"3970", true, "3970"}, {"", false, "3890"}}) {
    SCOPED_TRACE(c.offered);
    g_project_area = c.handed_on;
    if (!c.topography) std::filesystem::remove(base::resolve("C:\\proj\\dtopo_pt.dm"));
    g_op_code = 1;
    auto& bench_view = forms::instance<qy_pd>();
    bench_view.show();
    EXPECT_EQ(bench_view.Text1.text(), c.offered);
    bench_view.unload();
  }
}

// The design window on the screen, played here: it counts how often it is shown, and the user's
// picks are the "window" lines of the answers file.
class ScreenWindow : public platform::DesignWindowHost {
 public:
  ScreenWindow() { platform::set_design_window_host(this); }
  ~ScreenWindow() override { platform::set_design_window_host(nullptr); }
  void show() override { ++shows; }
  platform::UserTaskEnd run(const platform::UserTask&) override {
    return platform::dm::play_window_session(platform::dm::CommandContext{})
        .value_or(platform::UserTaskEnd::cancelled);
  }
  void changed() override {}
  int shows = 0;
};

// New project perimeters drawn by hand: the bench view opens the design window on the bench; the
// user digitises two closed perimeters there, clicks the first and makes it planned project 1, clicks
// the second and makes it fired project 2, and saves them into blast_per.
TEST_F(DemoBench, PerimetersDigitisedOnTheBenchBecomeItsProjects) {
  ScreenWindow screen;
  auto& bench_view = view(1);
  driver.click(bench_view.Command4);
  ASSERT_TRUE(logged().empty()) << error_log->entries().front().description;
  EXPECT_GE(screen.shows, 1) << "the bench is shown for the user to work on";

  drives.write("C:\\proj\\dminteractive.txt",
               "window colour 2\r\n"
               "window point 1000 2000\r\nwindow point 1020 2000\r\nwindow point 1020 2015\r\n"
               "window point 1000 2015\r\nwindow close\r\nwindow finish\r\n"
               "window point 1025 2000\r\nwindow point 1040 2000\r\nwindow point 1040 2015\r\n"
               "window close\r\nwindow finish\r\nwindow done\r\n");
  ASSERT_EQ(platform::dm::play_window_session(platform::dm::CommandContext{}), platform::UserTaskEnd::done);

  auto& perimeters = forms::instance<qy_bhp>();
  ASSERT_TRUE(perimeters.visible());
  // The user clicks 0.2 m off the bottom side of each.
  store_two_projects(
      [&](int n) {
        drives.write(
            "C:\\proj\\dminteractive.txt",
            std::string("window pick ") + (n == 1 ? "1010" : "1032.5") + " 2000.2\r\nwindow done\r\n");
      },
      9);
  // Five points of the closed rectangle and four of the closed triangle, at the clicked corners.
  EXPECT_EQ(
      stored_perimeters({"BPID", "STATUS", "XP", "YP"}),
      (std::multiset<std::string>{"3960001 1 1000 2000", "3960001 1 1020 2000", "3960001 1 1020 2015",
                                  "3960001 1 1000 2015", "3960001 1 1000 2000", "3960002 2 1025 2000",
                                  "3960002 2 1040 2000", "3960002 2 1040 2015", "3960002 2 1025 2000"}));
}

TEST_F(DemoBench, AnOreBlockOfTheBenchIsMeasuredSavedExportedAndReported) {
  auto& bench_view = view(2);
  bench_view.Check1.set_value(forms::vbUnchecked);  // no ore-block file for the bench yet
  driver.on_modal<qy_oreblk1>([&](qy_oreblk1& f) {
    platform::create_datamine(platform::kDatamineApplication)
        ->ParseCommand("get-all-strings &oreblock_strings ''");
    pick("COLOUR=3");
    driver.click(f.Command2);
    ASSERT_TRUE(logged().empty()) << error_log->entries().front().description;
    // The block, X 1000..1010 and Y 2000..2010, holds the four demo cells of columns i 2, 3 and rows
    // j 2, 3 (centres 1002.5, 1007.5 and 2002.5, 2007.5), each 5 x 5 x 10 = 250 m3 at ZC 3965:
    //   AUTOT 0.2 + 0.1 (i + j):            0.6, 0.7, 0.7, 0.8   -> 0.7
    //   CUTOT 0.1 + 0.05 i:                 0.2, 0.25 (twice)    -> 0.225, shown 0.22
    //   NSR 2 + 1.5 ((i + 2j) mod 7):       11, 2, 3.5, 5        -> 5.375, shown 5.37
    //   MCODE 4 unless (i + j) mod 3 = 0:   4, 4, 4, 3           -> 3.75: M 3, AUTOT 0.7 -> "OLL"
    //   SG 2.6 + 0.02 j: 2.64, 2.66 -> 2.65; TON 250 x 10.6 = 2650; STOT 1 + 0.5 (j mod 3): 2, 1 -> 1.5;
    //   FETOT 3 + (i mod 3): 5, 3 -> 4.
    EXPECT_EQ(f.Text4.text(), "100");
    EXPECT_EQ(f.Text5.text(), "1000");
    EXPECT_EQ(f.Text6.text(), "2.65");
    EXPECT_EQ(f.Text7.text(), "2650");
    EXPECT_EQ(f.Text8.text(), "0.7");
    EXPECT_EQ(f.Text9.text(), "0.22");
    EXPECT_EQ(f.Text10.text(), "1.5");
    EXPECT_EQ(f.Text13.text(), "4");
    EXPECT_EQ(f.Text12.text(), "5.37");
    EXPECT_EQ(f.Label16.caption(), " 3.75");
    EXPECT_EQ(f.Text11.text(), "OLL");
    f.Text2.set_text("B1");
    f.Text3.set_text("7");
    pick("COLOUR=3");
    driver.expect_message("Complete");
    driver.click(f.Command4);
    driver.click(f.Command6);
    driver.click(f.Command3);
  });
  driver.click(bench_view.Command4);
  ASSERT_TRUE(logged().empty()) << error_log->entries().front().description;

  driver.expect_message("Complete");
  export_ore_block_table();
  const auto lines = testing_support::file_lines(drives, "C:\\proj\\oreblk_per.csv");
  ASSERT_EQ(lines.size(), 2u);
  const auto items = base::read_items(lines[1]);
  ASSERT_EQ(items.size(), 11u);
  EXPECT_EQ(base::parse_number(items[0]), 3960);
  EXPECT_EQ((std::vector<std::string>{items[1], items[2], items[3]}),
            (std::vector<std::string>{"7", "B1", "OLL"}));
  EXPECT_EQ(base::parse_number(items[7]), 0.7);
  EXPECT_EQ(opened, (std::vector<std::string>{"C:\\proj\\Book1.xlsx"}));
}

// "Save String" saves the figures "Model" measured with the string it measured, never another's. Two
// blocks drawn on bench 3960 over the demo's grade-control cells (5 x 5 x 10 m = 250 m3, column i and
// row j centred at X 992.5 + 5 i, Y 1992.5 + 5 j; AUTOT 0.2 + 0.1 ((i + j) mod 9), SG 2.6 + 0.02 (j mod
// 5), MCODE 3 where (i + j) mod 3 = 0, else 4):
// - S1, X 1020-1030, Y 1990-2000: i 6, 7 and j 0, 1. AUTOT 0.8, 0.9, 0.9, 1.0 -> 0.9; SG 2.60, 2.60,
//   2.62, 2.62 -> 2.61, 250 x 10.44 = 2610 t; MCODE 3, 4, 4, 4 -> 3.75, M 3, AUTOT 0.9 -> "OHL".
// - S2, X 1020-1030, Y 2020-2030: i 6, 7 and j 6, 7. AUTOT 0.5, 0.6, 0.6, 0.7 -> 0.6; SG 2.62, 2.62,
//   2.64, 2.64 -> 2.63, 250 x 10.52 = 2630 t; MCODE 3, 4, 4, 4 -> M 3, AUTOT 0.6 -> "OLL".
// Before, "Model" on S1 and S2 picked for "Save String" stored S2's points with S1's 2610 t, AUTOT 0.9
// and "OHL" under "Complete".
TEST_F(DemoBench, SaveStringSavesTheFiguresOfTheStringSaved) {
  std::vector<std::vector<std::string>> strings;
  // Each string of its own colour, by which the user's pick is played (S1 13, S2 14).
  for (const auto& [pvalue, y0, y1] : {std::tuple{"1", "1990", "2000"}, std::tuple{"2", "2020", "2030"}}) {
    const std::vector<std::pair<const char*, const char*>> corners{
        {"1020", y0}, {"1030", y0}, {"1030", y1}, {"1020", y1}, {"1020", y0}};
    for (std::size_t p = 0; p < corners.size(); ++p)
      strings.push_back({pvalue, std::to_string(p + 1), corners[p].first, corners[p].second, "3960",
                         std::to_string(12 + std::stoi(pvalue))});
  }
  // S1 again with a notch at X 1025, Y 1995 (colour 15): its extent is S1's, its points are not.
  const std::vector<std::pair<const char*, const char*>> notched{{"1020", "1990"}, {"1030", "1990"},
                                                                 {"1025", "1995"}, {"1030", "2000"},
                                                                 {"1020", "2000"}, {"1020", "1990"}};
  for (std::size_t p = 0; p < notched.size(); ++p)
    strings.push_back({"3", std::to_string(p + 1), notched[p].first, notched[p].second, "3960", "15"});
  pattern_testing::write_dm("two_blocks", {"PVALUE", "PTN", "XP", "YP", "ZP", "COLOUR"}, strings);
  // The records of oreblk_per of block `id`: TON, AUTOT, MTYPE and the extent of its points.
  const auto saved = [](const std::string& id) {
    const auto blocks = pattern_testing::read_dm("oreblk_per");
    const auto field = [&](const char* name) { return static_cast<std::size_t>(blocks.find(name)); };
    std::set<std::string> values;
    for (std::size_t r = 0; r < blocks.rows(); ++r) {
      if (base::trim(blocks.text(field("ID"), r)) != id) continue;
      for (const char* name : {"TON", "AUTOT", "MTYPE", "XP", "YP"})
        values.insert(std::string(name) + " " + base::trim(blocks.value_text(field(name), r)));
    }
    return values;
  };
  auto& bench_view = view(2);
  bench_view.Check1.set_value(forms::vbUnchecked);
  driver.on_modal<qy_oreblk1>([&](qy_oreblk1& f) {
    platform::create_datamine(platform::kDatamineApplication)->ParseCommand("get-all-strings &two_blocks ''");
    const auto measure = [&](const char* pvalue) {
      pick(std::string("COLOUR=") + pvalue);
      driver.click(f.Command2);
      return std::vector<std::string>{f.Text7.text(), f.Text6.text(), f.Text8.text(), f.Text11.text()};
    };
    EXPECT_EQ(measure("13"), (std::vector<std::string>{"2610", "2.61", "0.9", "OHL"}));
    f.Text2.set_text("OB3");
    f.Text3.set_text("7");
    // S2, then S1 notched: each refused, nothing saved.
    const std::pair<const char*, const char*> refused[] = {
        {"COLOUR=14",
         "The string picked (X 1020-1030, Y 2020-2030) is not the block \"Model\" measured (X 1020-1030, Y "
         "1990-2000): the boxes hold that block's figures. Pick the block measured, or press \"Model\" on "
         "this string to measure it first. The block was not saved."},
        {"COLOUR=15",
         "The string picked has the extent of the block \"Model\" measured (X 1020-1030, Y 1990-2000) but "
         "not "
         "its points: it was changed after it was measured, and the boxes hold the figures of the block as "
         "it "
         "was. Press \"Model\" on it to measure it again. The block was not saved."}};
    for (const auto& [string, message] : refused) {
      pick(string);
      driver.expect_message(message);
      driver.click(f.Command4);
      EXPECT_FALSE(base::file_exists("C:\\proj\\oreblk_per.dm"));
    }
    pick("COLOUR=13");
    driver.expect_message("Complete");
    driver.click(f.Command4);
    EXPECT_EQ(saved("OB3"), (std::set<std::string>{"TON 2610", "AUTOT 0.9", "MTYPE OHL", "XP 1020", "XP 1030",
                                                   "YP 1990", "YP 2000"}));
    EXPECT_EQ(measure("14"), (std::vector<std::string>{"2630", "2.63", "0.6", "OLL"}));
    f.Text2.set_text("OB4");
    pick("COLOUR=14");
    driver.expect_message("Complete");
    driver.click(f.Command4);
    EXPECT_EQ(saved("OB4"), (std::set<std::string>{"TON 2630", "AUTOT 0.6", "MTYPE OLL", "XP 1020", "XP 1030",
                                                   "YP 2020", "YP 2030"}));
    driver.click(f.Command3);
  });
  driver.click(bench_view.Command4);
  ASSERT_TRUE(logged().empty()) << error_log->entries().front().description;
}

// The planned perimeter 3960001 of bench 3960 in blast_per, as the project-perimeter form stores it:
// X 995 to 1015, Y 1995 to 2015.
void store_planned_perimeter() {
  pattern_testing::write_blast_perimeters("blast_per", {{"995", "1015", "1995", "2015", "3960", 1}});
}

// The block-model prototypes the demo installs for site profile 6, as the project's settings.
void install_demo_prototypes() {
  std::filesystem::copy_file(testing_support::demo_folder() / "site_prop_orig_defaults.txt",
                             base::resolve("C:\\proj\\prop_orig_defaults.txt"));
}

// The blast chain as a person works it from the form's tabs, in the order of its Help, on the demo's
// bench 3960 with the origins the demo installs (X 950, Y 1950, Z 3900):
// - "General" "Apply": the bench's planned perimeter 3960001 (X 995-1015, Y 1995-2015) is shown.
// - "GRID" "Apply" with its defaults picks the perimeter; the grid from "Default Project Origin"
//   (X -46000, Y -2907000) misses it and says so. With "Use origin from Table" (X 950, Y 1950) the
//   staggered 6.1 x 5.3 grid has rows at Y 1950 + (i - 0.5) 5.3; rows 9 to 12 lie inside:
//   1995.05, 2000.35, 2005.65, 2010.95. Odd rows hold X 950 + (j - 0.5) 6.1 for j 8 to 11: 995.75,
//   1001.85, 1007.95, 1014.05; even rows X 950 + (j - 1) 6.1 for j 9 to 11: 998.8, 1004.9, 1011.
//   4 + 3 + 4 + 3 = 14 points.
// - "Create Blast Holes" "Apply" (between bench levels, capped): each collar on the topography,
//   3980 - 0.2 (X - 950), but not above 3960 + 10; each toe at 3960 - 1.3 = 3958.7.
// - The user marks the hole at X 1001.85, Y 1995.05 (colour 53) and applies "Set Angle" (bearing 45,
//   dip 60).
// - "Blast Hole Sequence" (its X Dist and Y Dist taken from the grid spacings when the tab opens):
//   the start hole is the first row's westernmost (995.75, 1995.05); rows run east (direction 90) at
//   Y Dist 5.3, forward and back: row 1995.05 gives 1 to 4 from the west,
//   row 2000.35 gives 5 to 7 from the east, row 2005.65 8 to 11 from the west, row 2010.95 12 to 14
//   from the east. Each ID is the perimeter's 3960001 followed by the number in three digits.
// - The user deletes hole 14 (998.8, 2010.95) in the window and saves.
TEST_F(DemoBench, TheBlastChainInItsNormalOrderStoresTheHolesAsShown) {
  std::filesystem::copy_file(testing_support::demo_folder() / "gcs_database.mdb",
                             base::resolve("C:\\proj\\gcs_database.mdb"));
  install_demo_prototypes();
  store_planned_perimeter();
  auto& design = forms::instance<qy_pbh>();
  design.show();
  driver.click(design.Command6);

  pick("COLOUR=5");
  driver.expect_message(
      "None of the 56232 grid points lies inside the perimeter. The grid starts at its origin, X -46000, "
      "Y -2907000 (\"Default Project Origin\"), and reaches 1300 m east and 1400 m north of it; the "
      "perimeter's centre lies at X 1005, Y 2005.\nChoose an origin south-west of the perimeter within "
      "that reach: \"Use origin from Table\" takes the X and Y origin of the block-model origins form "
      "(\"Select Block Model Origins\", \"Start\", \"Unrotated\").");
  driver.click(design.Command2);
  auto& window = platform::dm::design_window();
  EXPECT_EQ(window.points.rows(), 0u);
  design.Option6.set_value(true);
  pick("COLOUR=5");
  driver.click(design.Command2);
  ASSERT_TRUE(logged().empty()) << error_log->entries().front().description;
  EXPECT_EQ(window.points.rows(), 14u);

  driver.click(design.Command15);
  ASSERT_EQ(pattern_testing::read_dm("_tmpdtm4").rows(), 28u);

  const auto marked =
      platform::dm::nearest_string(window, platform::dm::ViewAxes::plan(), {1001.85, 1995.05}, 0.5);
  ASSERT_TRUE(marked);
  platform::dm::recolour_string(window, marked->string, 53);
  driver.click(design.Command25);
  ASSERT_TRUE(logged().empty()) << error_log->entries().front().description;

  // "Blast Hole Sequence": X Dist and Y Dist take the spacings of the grid's lines: rows 5.3 apart,
  // columns of the triangle grid half its 6.1 apart, 3.05.
  design.SSTab1.set_tab(4);
  EXPECT_EQ(design.Text16.text(), "3.05");
  EXPECT_EQ(design.Text17.text(), "5.3");
  number_from_the_first_hole(design, "90");
  ASSERT_TRUE(logged().empty()) << error_log->entries().front().description;

  const auto deleted =
      platform::dm::nearest_string(window, platform::dm::ViewAxes::plan(), {998.8, 2010.95}, 0.5);
  ASSERT_TRUE(deleted);
  platform::dm::delete_string(window, deleted->string);
  // The 14 holes but the one deleted.
  driver.expect_message("Complete: 13 holes saved to gcs_database.mdb as planned.");
  driver.click(design.Command5);
  ASSERT_TRUE(logged().empty()) << error_log->entries().front().description;

  struct Stored {
    double x, y, z, length;
  };
  std::map<std::string, Stored> collars;
  for (const auto& row : pattern_testing::site_rows("SELECT C.BHID, XCOLLAR, YCOLLAR, ZCOLLAR, LENGTH, "
                                                    "G.\"TO\" FROM COLLAR C JOIN GEOLOGY G ON G.BHID = "
                                                    "C.BHID WHERE C.BHID LIKE '3960%'")) {
    std::string items = row;
    std::replace(items.begin(), items.end(), '|', ',');
    const auto v = base::read_items(items);
    EXPECT_EQ(v[4], v[5]) << "GEOLOGY runs the hole's length";
    collars[v[0]] = {*base::parse_number(v[1]), *base::parse_number(v[2]), *base::parse_number(v[3]),
                     *base::parse_number(v[4])};
  }
  std::vector<std::string> ids;
  for (const auto& [id, hole] : collars) ids.push_back(id);
  std::vector<std::string> expected_ids;
  for (int n = 1; n <= 13; ++n)
    expected_ids.push_back("3960001" + std::string(n < 10 ? "00" : "0") + std::to_string(n));
  EXPECT_EQ(ids, expected_ids) << "hole 14, deleted in the window, is not stored";
  struct Expected {
    const char* id;
    double x, y, z, length;
  };
  // Collars: X 995.75: 3980 - 0.2 x 45.75 = 3970.85, capped at 3970: 3970 - 3958.7 = 11.3.
  // X 1007.95 (hole 3): 3980 - 0.2 x 57.95 = 3968.41, 9.71. X 1011 (hole 5, the east end of row
  // 2000.35): 3980 - 0.2 x 61 = 3967.8, 9.1.
  // Hole 2, angled: collar 3980 - 0.2 x 51.85 = 3969.63, 10.93 m above its toe; along the hole
  // 10.93 / sin 60 = 10.93 / 0.86602540 = 12.620877, cut to 12.62.
  for (const Expected& e : std::vector<Expected>{{"3960001001", 995.75, 1995.05, 3970, 11.3},
                                                 {"3960001002", 1001.85, 1995.05, 3969.63, 12.62},
                                                 {"3960001003", 1007.95, 1995.05, 3968.41, 9.71},
                                                 {"3960001005", 1011, 2000.35, 3967.8, 9.1},
                                                 {"3960001013", 1004.9, 2010.95, 3969.02, 10.32}}) {
    SCOPED_TRACE(e.id);
    const auto& hole = collars[e.id];
    EXPECT_NEAR(hole.x, e.x, 1e-3);
    EXPECT_NEAR(hole.y, e.y, 1e-3);
    EXPECT_NEAR(hole.z, e.z, 1e-3);
    EXPECT_DOUBLE_EQ(hole.length, e.length);
  }
  // Hole 2's station at its collar: the bearing and dip it was given.
  EXPECT_EQ(pattern_testing::site_rows("SELECT BHID, AT, BRG, DIP FROM SURVEY WHERE BHID LIKE '3960%'"),
            (std::vector<std::string>{"3960001002|0|45|60"}));
}

// The blast of the test above on the demo's bench at the form's defaults but for the origin: the
// bench's perimeter shown ("General" "Apply"), the staggered 6.1 x 5.3 grid from the table's origin
// (14 points) laid in it, with the perimeters of blast_per `benches` stored first.
class DemoBlast : public DemoBench {
 protected:
  qy_pbh& lay_the_demo_grid(const std::vector<const char*>& benches) {
    install_demo_prototypes();
    std::vector<pattern_testing::BlastPerimeter> perimeters;
    for (const char* bench : benches) perimeters.push_back({"995", "1015", "1995", "2015", bench, 1});
    pattern_testing::write_blast_perimeters("blast_per", perimeters);
    auto& design = forms::instance<qy_pbh>();
    design.show();
    driver.click(design.Command6);
    design.Option6.set_value(true);
    pick("COLOUR=5");
    driver.click(design.Command2);
    EXPECT_EQ(platform::dm::design_window().points.rows(), 14u);
    return design;
  }
};

// Holes are made only on a bench with a perimeter and only as long as a blast hole. Bench 2500 has
// no perimeter: refused in both modes, the benches that have one named. Bench 3860 has one (under the
// blast of 3960), but the holes from the ground down to it would be longer than 100 m: the collars lie
// on the topography, 3980 - 0.2 (X - 950); the highest, at X 995.75, at 3980 - 9.15 = 3970.85; the
// toes at 3860 - 1.3 = 3858.7; 3970.85 - 3858.7 = 112.15 m. The lowest collar, at X 1014.05, lies at
// 3980 - 12.81 = 3967.19: 108.49 m, so all 14 are too long. Each refusal leaves the grid's 14 points;
// on the perimeter's own bench 3960 the 14 holes are made.
TEST_F(DemoBlast, HolesOnABenchWithoutAPerimeterOrLongerThanABlastHoleAreRefused) {
  auto& design = lay_the_demo_grid({"3960", "3860"});
  const std::string no_perimeter =
      "No blast hole was made: bench 2500 has no blast perimeter, and the holes of a blast are drilled on "
      "the bench of its perimeter; blast_per holds perimeters of benches 3860 and 3960. Set \"Bench Level "
      "(Base of Bench)\" on \"General\" to the bench of the perimeter the grid was laid in.";
  struct Case {
    const char* bench;
    forms::OptionButton* mode;
    std::string refusal;
  };
  for (const Case& c : std::vector<Case>{
           {"2500", &design.Option1, no_perimeter},
           {"2500", &design.Option7, no_perimeter},
           {"3860", &design.Option7,
            "No blast hole was made: 14 of the 14 holes would be longer than a blast hole's 100 m, the "
            "longest "
            "112.15 m from the ground at 3970.85 down to its toe at 3858.7 (bench level 3860). Check \"Bench "
            "Level (Base of Bench)\" on \"General\". The grid is left as it was."}}) {
    SCOPED_TRACE(std::string(c.bench) + " " + c.mode->caption());
    design.Text1.set_text(c.bench);
    c.mode->set_value(true);
    driver.expect_message(c.refusal);
    driver.click(design.Command15);
    if (c.bench == std::string("2500")) {
      EXPECT_FALSE(base::file_exists("C:\\proj\\_tmpdtm4.dm"))
          << "nothing is draped on a bench without a perimeter";
    }
    EXPECT_EQ(platform::dm::design_window().points.rows(), 14u) << "the grid stays";
  }
  ASSERT_TRUE(logged().empty()) << error_log->entries().front().description;
  design.Text1.set_text("3960");
  driver.click(design.Command15);
  EXPECT_EQ(pattern_testing::read_dm("_tmpdtm4").rows(), 28u);
}

// The numbering at the form's defaults: direction 0 numbers the columns from the start hole's side,
// and the columns of the triangle grid lie half its X spacing apart, 6.1 / 2 = 3.05, which X Dist
// takes. The start hole is the westernmost of the first row (995.75, 1995.05); each column rises
// (by Y) and the next falls: 995.75 holds the odd rows' 1995.05 and 2005.65: 1, 2; 998.8 the even
// rows' 2000.35 and 2010.95, falling: 3 at 2010.95, 4 at 2000.35; 1001.85: 5, 6; 1004.9: 7 at
// 2010.95, 8; 1007.95: 9, 10; 1011: 11 at 2010.95, 12; 1014.05: 13, 14.
TEST_F(DemoBlast, TheHolesOfTheDefaultGridAreAllNumberedAtTheDefaults) {
  auto& design = lay_the_demo_grid({"3960"});
  driver.click(design.Command15);
  design.SSTab1.set_tab(4);
  EXPECT_EQ(design.Text10.text(), "0");
  EXPECT_EQ(design.Text16.text(), "3.05");
  number_from_the_first_hole(design, "0");
  ASSERT_TRUE(logged().empty()) << error_log->entries().front().description;

  std::map<std::string, std::string> id_at;  // "X Y" of a collar -> its ID
  const auto lines = testing_support::file_lines(drives, "C:\\proj\\_tmpgridf.csv");
  ASSERT_EQ(lines.size(), 28u);
  for (std::size_t i = 0; i < lines.size(); i += 2) {
    const auto items = base::read_items(lines[i]);
    id_at[base::number_text(base::round_decimals(*base::parse_number(items[0]), 2)) + " " +
          base::number_text(base::round_decimals(*base::parse_number(items[1]), 2))] = items[9];
  }
  EXPECT_EQ(id_at, (std::map<std::string, std::string>{{"995.75 1995.05", "3960001001"},
                                                       {"995.75 2005.65", "3960001002"},
                                                       {"998.8 2010.95", "3960001003"},
                                                       {"998.8 2000.35", "3960001004"},
                                                       {"1001.85 1995.05", "3960001005"},
                                                       {"1001.85 2005.65", "3960001006"},
                                                       {"1004.9 2010.95", "3960001007"},
                                                       {"1004.9 2000.35", "3960001008"},
                                                       {"1007.95 1995.05", "3960001009"},
                                                       {"1007.95 2005.65", "3960001010"},
                                                       {"1011 2010.95", "3960001011"},
                                                       {"1011 2000.35", "3960001012"},
                                                       {"1014.05 1995.05", "3960001013"},
                                                       {"1014.05 2005.65", "3960001014"}}));
}

// The blast-hole import of the site database into the project (the suite's Data Compilation), with
// the exploration holes too, so that the holes of every kind come together in bha. The database form
// is closed afterwards, so that the next import reads the tables as they are then.
SiteImportResult import_site_holes() {
  auto& form = forms::instance<bh_database>();
  form.Check2.set_value(forms::vbChecked);
  form.Check3.set_value(forms::vbChecked);
  const SiteImportResult result = m_qy_bha_p032();
  form.unload();
  return result;
}

// The lines of the import log that say a hole is planned, from line `from` on.
std::set<std::string> planned_lines(const std::vector<std::string>& log, std::size_t from) {
  std::set<std::string> planned;
  for (std::size_t i = from; i < log.size(); ++i)
    if (log[i].ends_with(" status is planned")) planned.insert(log[i]);
  return planned;
}

// The database layer behind the data controls for one test: the other tests of this program run
// their forms unbound.
struct DataBindingForThisTest {
  DataBindingForThisTest() { platform::install_data_binding(); }
  ~DataBindingForThisTest() { forms::set_binder(nullptr); }
};

TEST_F(DemoBench, HolesOfTheBenchAreShownAndTheDesignedOnesSavedAsPlannedForTheNextImport) {
  const DataBindingForThisTest binding;
  std::filesystem::copy_file(std::filesystem::path(OXV_SOURCE_DIR) / "data" / "demo" / "gcs_database.mdb",
                             base::resolve("C:\\proj\\gcs_database.mdb"));
  ASSERT_TRUE(import_site_holes().finished) << error_log->entries().front().description;
  const std::size_t first_import_lines =
      testing_support::file_lines(drives, "C:\\proj\\log_import.txt").size();

  // The bench's perimeters as the perimeter form stores them (planned 3960001, fired 3960002) and a
  // planned perimeter of the bench above, which the display of 3960 leaves out.
  pattern_testing::write_blast_perimeters("blast_per", {{"995", "1015", "1995", "2015", "3960", 1},
                                                        {"1020", "1040", "1995", "2015", "3960", 2, false},
                                                        {"995", "1015", "1995", "2015", "3970", 1}});

  auto& design = forms::instance<qy_pbh>();
  design.show();
  EXPECT_EQ(design.Text1.text(), "3960");
  design.Check1.set_value(forms::vbChecked);  // the holes of the bench too
  driver.click(design.Command6);
  ASSERT_TRUE(logged().empty()) << error_log->entries().front().description;
  EXPECT_TRUE(design.Command21.visible());

  // Both perimeters of 3960 (4 points each), not the one of 3970.
  const auto& window = platform::dm::design_window();
  const auto bpid = static_cast<std::size_t>(window.strings.find("BPID"));
  std::multiset<std::string> shown;
  for (std::size_t r = 0; r < window.strings.rows(); ++r)
    shown.insert(std::string(window.strings.text(bpid, r)));
  EXPECT_EQ(shown.count("3960001"), 4u);
  EXPECT_EQ(shown.count("3960002"), 4u);
  EXPECT_EQ(shown.count("3970001"), 0u);
  // The samples of the holes drilled from 3970 lie between 3959 and 3968: 25 drilled holes of two
  // 5 m samples each (50), centred 2.5 m and 7.5 m down the hole. The vertical ones at Z 3967.5 and
  // 3962.5; B3970-004 (dip 60) at 3970 - 2.5 sin 60 = 3967.835 and 3970 - 7.5 sin 60 = 3963.505.
  // The planned holes have no samples; the exploration holes are collared at 3982 and above and
  // sampled only in their first 4 m.
  EXPECT_EQ(window.drillholes, (std::vector<std::string>{"_tblast"}));
  const auto holes = pattern_testing::read_dm("_tblast");
  EXPECT_EQ(holes.rows(), 50u);
  const auto z = static_cast<std::size_t>(holes.find("Z"));
  for (std::size_t r = 0; r < holes.rows(); ++r) {
    EXPECT_GT(holes.number(z, r), 3959);
    EXPECT_LT(holes.number(z, r), 3968);
  }

  // Two holes numbered in perimeter 1 and shown in the design window, collared on the topography,
  // which falls east from 3980 at X 950 by 0.2 m a metre: at X 1002.5, 3980 - 0.2 x 52.5 = 3969.5;
  // at X 1007.5, 3968.5. Each toe lies the subdrill (1.3 m) below the bench base: 3958.7. Lengths
  // 10.8 and 9.8.
  pattern_testing::write_dm("_tmpbhid", {"XP", "YP", "ZP", "PVALUE", "PTN", "COLOUR", "ID", "BHID:A16"},
                            {{"1002.5", "1997.5", "3969.5", "1", "1", "55", "1", "3960001001"},
                             {"1002.5", "1997.5", "3958.7", "1", "2", "55", "1", "3960001001"},
                             {"1007.5", "1997.5", "3968.5", "2", "1", "55", "2", "3960001002"},
                             {"1007.5", "1997.5", "3958.7", "2", "2", "55", "2", "3960001002"}});
  platform::create_datamine(platform::kDatamineApplication)->ParseCommand("get-all-strings &_tmpbhid ''");
  driver.expect_message("Complete: 2 holes saved to gcs_database.mdb as planned.");
  driver.click(design.Command5);
  ASSERT_TRUE(logged().empty()) << error_log->entries().front().description;
  EXPECT_EQ(pattern_testing::site_rows("SELECT BHID, XCOLLAR, YCOLLAR, ZCOLLAR, LENGTH, STATUS, BHTYPE FROM "
                                       "COLLAR WHERE BHID LIKE '3960%' ORDER BY BHID"),
            (std::vector<std::string>{"3960001001|1002.5|1997.5|3969.5|10.8|P|BH",
                                      "3960001002|1007.5|1997.5|3968.5|9.8|P|BH"}));

  // The next import logs the demo's two planned holes and the two saved ones as planned; the saved
  // ones' ten-character IDs are the pattern design's own and are taken without a word, and they come
  // with the day they were saved.
  ASSERT_TRUE(import_site_holes().finished) << error_log->entries().front().description;
  const auto log = testing_support::file_lines(drives, "C:\\proj\\log_import.txt");
  EXPECT_EQ(planned_lines(log, first_import_lines),
            (std::set<std::string>{
                "Borehole B3970-005 status is planned", "Borehole B3970-006 status is planned",
                "Borehole 3960001001 status is planned", "Borehole 3960001002 status is planned"}));
  const std::vector<std::string> second(log.begin() + static_cast<std::ptrdiff_t>(first_import_lines),
                                        log.end());
  for (const std::string& line : second)
    EXPECT_EQ(line.find("has an incorrect ID"), std::string::npos) << line;
  const auto collars = pattern_testing::read_dm("col");
  const auto bhid = static_cast<std::size_t>(collars.find("BHID"));
  const auto status = static_cast<std::size_t>(collars.find("STATUS"));
  std::map<std::string, std::string> status_of;
  for (std::size_t r = 0; r < collars.rows(); ++r)
    status_of[std::string(collars.text(bhid, r))] = std::string(collars.text(status, r));
  EXPECT_EQ(status_of["3960001001"], "P");
  EXPECT_EQ(status_of["3960001002"], "P");
  const auto date = static_cast<std::size_t>(collars.find("DATE"));
  for (std::size_t r = 0; r < collars.rows(); ++r)
    if (collars.text(bhid, r).starts_with("3960")) {
      EXPECT_EQ(collars.text(date, r), base::short_date(base::now())) << collars.text(bhid, r);
    }
}

}  // namespace
