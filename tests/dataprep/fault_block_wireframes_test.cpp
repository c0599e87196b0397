// The fault-block reef tools: their command scripts, the names they refuse, the main window at the
// end of "SD Wireframe", the thickness bounds of "SDWIREFRAME", and the working strings of the reef
// stack raised by the stand-in and the heights of the surfaces it builds.
#include "dataprep/fault_block_wireframes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/drives.h"
#include "dataprep/dataprep_fixture.h"
#include "platform/datamine.h"
#include "platform/datamine/designwindow/design_window.h"
#include "platform/datamine/table.h"
#include "support/demo_files.h"

namespace {

using dataprep_testing::concat;
using platform::dm::Table;
using testing_support::field;

const char* const kNotRunning =
    "DataMine is not running.  Please open DataMine before attempting to run any processes.  Open DataMine "
    "now and "
    "select <Yes> to continue with the process, or select <No> to cancel.";

// The reef stack from the lowest reef up: code, colour of its surface, metres to the next surface.
struct Reef {
  const char* code;
  int colour;
  const char* rise;
};
const Reef kStack[] = {{"ECBA", 2, "4"},  {"ECBAQ", 3, "8"},  {"ECB", 4, "5"},   {"ECBQ", 5, "11"},
                       {"ECMC", 17, "4"}, {"ECMQ", 6, "2.5"}, {"ECT", 7, "4"},   {"ED", 8, "15"},
                       {"MAC", 9, "8"},   {"MAD", 10, "9"},   {"MIB", 11, "7"},  {"MIT", 12, "13"},
                       {"MIQ", 13, "3"},  {"MBB", 14, "4"},   {"MBT", 35, "19"}, {"VCR", 16, "2"}};

std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::vector<std::string> sd_wireframe_script(const std::string& fb) {
  std::vector<std::string> script = {"seltri  &IN=bha_flag &OUT=_TMP" + fb + " &WIRETR=fb" + fb +
                                         "_tr &WIREPT=fb" + fb +
                                         "_pt *X=X *Y=Y *Z=Z @SELECT=3 @TOLERANC=0.001 {FLAG=1}",
                                     "get-points &_tmp" + fb + " 'yes' 'XB' 'YB' 'ZB' ''",
                                     "zoom-all-graphics",
                                     "get-wf-data &ecba_gen_tr &ecba_gen_pt",
                                     "get-wf-data &fb" + fb + "_tr &fb" + fb + "_pt",
                                     "filter-points 'REEF='ECBA'' ''",
                                     "redraw-display",
                                     "write-all-strings &fb" + fb + "_des_per ''",
                                     "write-all-strings &t2_per ''"};
  int position = 2;
  for (const Reef& r : kStack) {
    const std::string p = std::to_string(position++), col = std::to_string(r.colour), code = r.code;
    script =
        concat({script,
                {"erase-wireframes 'yes'", "erase-all 'yes'", "redraw-display",
                 "filter-points 'REEF='" + code + "'' ''", "redraw-display",
                 "get-all-strings &t" + p + "_per ''", "redraw-display",
                 "make-the-dtm 'select-colour-" + col + "'     @attribute='COLOUR'," + col + ".0 'continue'",
                 "write-wf-data &_t" + code + "_tr &_t" + code + "_pt", "redraw-display",
                 "extra  &IN=t" + p + "_per &OUT=t" + std::to_string(position) + "_per @ECHO=0 'ZP=ZP+" +
                     r.rise + "' '' '' 'GO'"}});
  }
  script.push_back("erase-wireframes 'yes'");  // the last surface made leaves the window first
  for (std::size_t k = 0; k < std::size(kStack); ++k) {
    const std::string code = lower(kStack[k].code);
    script.push_back("get-wf-data &_t" + code + "_tr &_t" + code + "_pt");
    if (k == 0) script.push_back("zoom-all-graphics");
    if (k >= 1 && k <= 6) script.push_back("redraw-display");  // ECBAQ to ECT
  }
  script.push_back("write-wf-data &_tfb" + fb + "_reef_tr &_tfb" + fb + "_reef_pt");
  return script;
}

class FaultBlockWireframes : public dataprep_testing::DataprepTest {
 protected:
  forms::Form& main() const { return testing_support::main_window(); }
  // The package writes `name` with one record when it is sent `command`.
  void package_writes(const std::string& command, const std::string& name) {
    recorder.on_command(command, [name](const std::string&) {
      Table made({{"PID"}});
      made.set_number(0, made.add_row(), 1);
      platform::dm::write_table_file(base::resolve(name + ".dm"), made);
    });
  }
};

// The tool reads its outcome from what the package wrote: the base string drawn and the fault block's
// wireframe. When the package wrote them it says "complete"; when it wrote none, it says what is
// missing rather than "complete".
TEST_F(FaultBlockWireframes, SdWireframeBuildsTheStackAndGivesTheMainWindowBack) {
  for (const bool written : {false, true}) {
    SCOPED_TRACE(written);
    recorder.clear();
    for (const char* name : {"fb3_des_per", "_tfb3_reef_tr", "_tfb3_reef_pt"})
      std::filesystem::remove(base::resolve(std::string("C:\\proj\\") + name + ".dm"));
    if (written) {
      package_writes("write-all-strings &fb3_des_per", "fb3_des_per");
      package_writes("write-wf-data &_tfb3_reef_tr", "_tfb3_reef_tr");
      package_writes("write-wf-data &_tfb3_reef_tr", "_tfb3_reef_pt");
    }
    driver.answer_input("3");
    driver.expect_message("create base string for ecba then continue");
    driver.expect_message(written ? "complete"
                                  : "SD Wireframe did not finish:\nfb3_des_per was not written\n"
                                    "_tfb3_reef_tr was not written\n_tfb3_reef_pt was not written");
    m_sdw_p093();
    EXPECT_EQ(recorder.commands(), sd_wireframe_script("3"));
    EXPECT_TRUE(main().visible());
    EXPECT_EQ(driver.shown().front().title, "");
  }
}

// The user closes the design window instead of drawing the base string: nothing is written (the
// stack would be built from no string) and the main window comes back.
TEST_F(FaultBlockWireframes, SdWireframeCancelledInTheWindowWritesNothing) {
  driver.answer_input("3");
  driver.expect_message("create base string for ecba then continue");
  drives.write("C:\\proj\\dminteractive.txt", "window cancel\r\n");
  m_sdw_p093();
  const auto script = sd_wireframe_script("3");
  EXPECT_EQ(recorder.commands(), std::vector<std::string>(script.begin(), script.begin() + 7))
      << "the display commands only, up to the box";
  EXPECT_TRUE(main().visible());
}

// Running the script's raises through the stand-in on a base string at ZP 100: each working string
// lies the sum of the distances below it above the base: t3 4 m, t7 (ECMQ) 4 + 8 + 5 + 11 + 4 = 32 m,
// t17 (VCR) 116.5 m, t18 116.5 + 2 = 118.5 m.
TEST_F(FaultBlockWireframes, TheWorkingStringsRiseThroughTheStack) {
  driver.answer_input("3");
  driver.expect_message("create base string for ecba then continue");
  driver.answer(dialogs::vbOK);  // the recorder writes no wireframe: the tool's end says what is missing
  m_sdw_p093();
  std::vector<std::string> raises;
  for (const auto& command : recorder.commands())
    if (command.rfind("extra", 0) == 0) raises.push_back(command);
  platform::use_standin();
  Table base_string({{"PVALUE"}, {"PTN"}, {"XP"}, {"YP"}, {"ZP"}});
  const auto r = base_string.add_row();
  for (std::size_t f = 0; f < 5; ++f) base_string.set_number(f, r, f < 4 ? 1 : 100);
  platform::dm::write_table_file(base::resolve("t2_per.dm"), base_string);
  auto dm = platform::create_datamine(platform::kDatamineApplication);
  for (const auto& raise : raises) dm->ParseCommand(raise);
  struct Height {
    const char* file;
    double above;
  } const heights[] = {{"t3_per", 4}, {"t7_per", 32}, {"t17_per", 116.5}, {"t18_per", 118.5}};
  for (const auto& h : heights) {
    const Table t = platform::dm::read_table_file(base::resolve(std::string(h.file) + ".dm"));
    EXPECT_DOUBLE_EQ(t.number(field(t, "ZP"), 0), 100 + h.above) << h.file;
  }
}

// A table of numeric fields, one row per entry.
Table numbers_table(const std::vector<const char*>& names, const std::vector<std::vector<double>>& rows) {
  std::vector<platform::dm::Field> fields;
  for (const char* name : names) fields.emplace_back(name);
  Table table(fields);
  for (const auto& values : rows) {
    const auto r = table.add_row();
    for (std::size_t f = 0; f < values.size(); ++f) table.set_number(f, r, values[f]);
  }
  return table;
}

// A closed box, x0..x0+size and y0..y0+size in plan and z0..z1, as a wireframe of 12 triangles.
void write_box(const std::string& name, double size, double z0, double z1, double x0 = 0, double y0 = 0) {
  std::vector<std::vector<double>> points;
  const double corners[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
  for (int p = 0; p < 8; ++p)
    points.push_back(
        {p + 1.0, x0 + corners[p][0] * size, y0 + corners[p][1] * size, corners[p][2] ? z1 : z0});
  const double faces[12][3] = {{1, 2, 3}, {1, 3, 4}, {5, 6, 7}, {5, 7, 8}, {1, 2, 6}, {1, 6, 5},
                               {4, 3, 7}, {4, 7, 8}, {1, 4, 8}, {1, 8, 5}, {2, 3, 7}, {2, 7, 6}};
  std::vector<std::vector<double>> triangles;
  for (int t = 0; t < 12; ++t) triangles.push_back({t + 1.0, faces[t][0], faces[t][1], faces[t][2]});
  platform::dm::write_table_file(base::resolve(name + "_tr.dm"),
                                 numbers_table({"TRIANGLE", "PID1", "PID2", "PID3"}, triangles));
  platform::dm::write_table_file(base::resolve(name + "_pt.dm"),
                                 numbers_table({"PID", "XP", "YP", "ZP"}, points));
}

// A flat square surface, x0..x0+size and y0..y0+size at z, as two triangles.
void write_square(const std::string& name, double size, double z, double x0, double y0) {
  platform::dm::write_table_file(
      base::resolve(name + "_tr.dm"),
      numbers_table({"TRIANGLE", "PID1", "PID2", "PID3"}, {{1, 1, 2, 3}, {2, 1, 3, 4}}));
  platform::dm::write_table_file(
      base::resolve(name + "_pt.dm"),
      numbers_table(
          {"PID", "XP", "YP", "ZP"},
          {{1, x0, y0, z}, {2, x0 + size, y0, z}, {3, x0 + size, y0 + size, z}, {4, x0, y0 + size, z}}));
}

// The whole tool carried out by the stand-in. Fault block 3 is the box 0..100 in plan, Z 0..300; the
// user's base string for ECBA is the square (10,10) (90,10) (90,90) (10,90) at ZP 100, drawn in the
// window (loaded here before the tool starts: nothing the tool sends before its message box touches
// the strings). bha_flag holds one flagged ECBA sample at (50,50,98) inside the block and one VCR
// sample outside it.
class FaultBlockStackOnTheStandIn : public FaultBlockWireframes {
 protected:
  void SetUp() override {
    platform::use_standin();
    write_box("fb3", 100, 0, 300);
    write_box("ecba_gen", 100, 90, 110);
    Table samples(
        {{"X"}, {"Y"}, {"Z"}, {"FLAG"}, {"REEF", platform::dm::FieldType::Alpha, 8}, {"XB"}, {"YB"}, {"ZB"}});
    const struct {
      double xyz[3];
      const char* reef;
    } found[] = {{{50, 50, 98}, "ECBA"}, {{500, 50, 210}, "VCR"}};
    for (const auto& f : found) {
      const auto r = samples.add_row();
      for (std::size_t k = 0; k < 3; ++k) samples.set_number(k, r, f.xyz[k]);
      samples.set_number(3, r, 1);
      samples.set_text(4, r, f.reef);
      for (std::size_t k = 0; k < 3; ++k) samples.set_number(5 + k, r, f.xyz[k]);
    }
    platform::dm::write_table_file(base::resolve("bha_flag.dm"), samples);
    platform::dm::write_table_file(
        base::resolve("drawn.dm"),
        numbers_table({"PVALUE", "PTN", "XP", "YP", "ZP"},
                      {{1, 1, 10, 10, 100}, {1, 2, 90, 10, 100}, {1, 3, 90, 90, 100}, {1, 4, 10, 90, 100}}));
    dm->ParseCommand("unload-all-data");
    dm->ParseCommand("get-all-strings &drawn ''");
    driver.answer_input("3");
    driver.expect_message("create base string for ecba then continue");
    driver.expect_message("complete");
    m_sdw_p093();
    ASSERT_TRUE(error_log->entries().empty()) << error_log->entries().front().description;
  }
  void TearDown() override {
    dm->ParseCommand("unload-all-data");
    FaultBlockWireframes::TearDown();
  }
  static Table read(const std::string& name) {
    return platform::dm::read_table_file(base::resolve("C:\\proj\\" + name + ".dm"));
  }
  std::unique_ptr<platform::DatamineObject> dm = platform::create_datamine(platform::kDatamineApplication);
};

// A surface of n points, h of them on its hull, has 2n - h - 2 triangles: ECBA's (the square and its
// sample) 10 - 4 - 2 = 4; each other reef's (the raised square alone) 2. The fault block's wireframe
// holds all sixteen, each once (VCR's too, though it is the last surface made and was still in the
// window): 4 + 15 x 2 = 34. The VCR surface lies 116.5 m above the base (the
// distances of the fifteen reefs below it), at 216.5.
TEST_F(FaultBlockStackOnTheStandIn, TheStandInBuildsEveryReefSurfaceOfTheStack) {
  EXPECT_EQ(read("_tECBA_tr").rows(), 4u);
  const Table ecba_points = read("_tECBA_pt");
  bool has_sample = false;
  for (std::size_t r = 0; r < ecba_points.rows(); ++r)
    has_sample |= ecba_points.number(field(ecba_points, "XP"), r) == 50 &&
                  ecba_points.number(field(ecba_points, "ZP"), r) == 98;
  EXPECT_TRUE(has_sample);
  const Table vcr_points = read("_tVCR_pt");
  ASSERT_EQ(vcr_points.rows(), 4u);
  for (std::size_t r = 0; r < vcr_points.rows(); ++r)
    EXPECT_DOUBLE_EQ(vcr_points.number(field(vcr_points, "ZP"), r), 216.5);
  const Table mbt = read("_tMBT_tr");
  EXPECT_EQ(mbt.number(field(mbt, "COLOUR"), 0), 35);  // each surface in its reef's colour
  EXPECT_EQ(read("_tfb3_reef_tr").rows(), 34u);
}

// The height of every reef surface at two points of the block, read off the surface by perdtm:
// (50,50), the ECBA sample, and (30,50), halfway between it and the square's western side.
// ECBA is the square at 100 dented by the sample: 98 at (50,50); (30,50) lies in the triangle of the
// western side (z 100 along X 10) and the sample (98 at X 50), so z = 100 - 2 x (30 - 10) / 40 = 99.
// Every other surface is the square raised by the distances of the reefs below it, flat:
//   ECBAQ 100 + 4 = 104, ECB 104 + 8 = 112, ECBQ 112 + 5 = 117, ECMC 117 + 11 = 128,
//   ECMQ 128 + 4 = 132, ECT 132 + 2.5 = 134.5, ED 134.5 + 4 = 138.5, MAC 138.5 + 15 = 153.5,
//   MAD 153.5 + 8 = 161.5, MIB 161.5 + 9 = 170.5, MIT 170.5 + 7 = 177.5, MIQ 177.5 + 13 = 190.5,
//   MBB 190.5 + 3 = 193.5, MBT 193.5 + 4 = 197.5, VCR 197.5 + 19 = 216.5.
TEST_F(FaultBlockStackOnTheStandIn, EachSurfaceLiesAtItsDistanceAboveTheBase) {
  const struct {
    const char* reef;
    double at_sample, west_of_it;
  } surfaces[] = {{"ECBA", 98, 99},      {"ECBAQ", 104, 104},   {"ECB", 112, 112},     {"ECBQ", 117, 117},
                  {"ECMC", 128, 128},    {"ECMQ", 132, 132},    {"ECT", 134.5, 134.5}, {"ED", 138.5, 138.5},
                  {"MAC", 153.5, 153.5}, {"MAD", 161.5, 161.5}, {"MIB", 170.5, 170.5}, {"MIT", 177.5, 177.5},
                  {"MIQ", 190.5, 190.5}, {"MBB", 193.5, 193.5}, {"MBT", 197.5, 197.5}, {"VCR", 216.5, 216.5}};
  base::ch_dir("C:\\proj");  // the main window's load, at the tool's end, left C:\ current
  platform::dm::write_table_file(
      base::resolve("C:\\proj\\_query.dm"),
      numbers_table({"PVALUE", "PTN", "XP", "YP", "ZP"}, {{1, 1, 50, 50, 0}, {1, 2, 30, 50, 0}}));
  for (const auto& s : surfaces) {
    SCOPED_TRACE(s.reef);
    const std::string surface = std::string("_t") + s.reef;
    dm->ParseCommand("perdtm  &PERIMIN=_query &PERIMOUT=_heights &WIRETR=" + surface +
                     "_tr &WIREPT=" + surface + "_pt");
    const Table heights = read("_heights");
    ASSERT_EQ(heights.rows(), 2u);
    EXPECT_NEAR(heights.number(field(heights, "ZP"), 0), s.at_sample, 1e-9);
    EXPECT_NEAR(heights.number(field(heights, "ZP"), 1), s.west_of_it, 1e-9);
  }
}

// The tool on the demo's fault-block data (data/demo: bha_flag, fb1_tr/_pt, ecba_gen_tr/_pt), the
// person drawing the ECBA base string in the window: the square (1000, 2000) (1280, 2000)
// (1280, 2350) (1000, 2350) at Z 1010, ECBA's level in the demo's stack.
//
// Fault block 1 is the box X 950-1300, Y 1950-2550, Z 1000-1250. bha_flag holds, for each of the
// sixteen reefs, one flagged sample of each of the holes SD01 (1100, 2100), SD02 (1200, 2150),
// SD03 (1150, 2300) and SD04 (1400, 2200), its top (XB, YB, ZB) 0.5 m above, 0.5 m below, 1 m above
// and at the reef's level; and one ECBA sample of SD05 flagged 0. SD04 lies east of X 1300, outside
// the block, and SD05 is not flagged: each reef's surface is made of the four corners of its working
// string (the base string raised by the distances of the reefs below it) and its three samples inside
// the block, 7 points with the 4 corners on the hull, so 2 x 7 - 4 - 2 = 8 triangles.
//
// The levels L above the base (1010): ECBA 1010, ECBAQ 1010 + 4 = 1014, ECB 1014 + 8 = 1022,
// ECBQ 1022 + 5 = 1027, ECMC 1027 + 11 = 1038, ECMQ 1038 + 4 = 1042, ECT 1042 + 2.5 = 1044.5,
// ED 1044.5 + 4 = 1048.5, MAC 1048.5 + 15 = 1063.5, MAD 1063.5 + 8 = 1071.5, MIB 1071.5 + 9 = 1080.5,
// MIT 1080.5 + 7 = 1087.5, MIQ 1087.5 + 13 = 1100.5, MBB 1100.5 + 3 = 1103.5, MBT 1103.5 + 4 = 1107.5,
// VCR 1107.5 + 19 = 1126.5. Each surface: the corners at L, SD01 at L + 0.5, SD02 at L - 0.5, SD03 at
// L + 1. The fault block's wireframe _tfb1_reef: 16 x 8 = 128 triangles on 16 x 7 = 112 points.
TEST_F(FaultBlockWireframes, SdWireframeOnTheDemosFaultBlock) {
  platform::use_standin();
  auto dm = platform::create_datamine(platform::kDatamineApplication);
  for (const char* name : {"bha_flag", "fb1_tr", "fb1_pt", "ecba_gen_tr", "ecba_gen_pt"}) {
    std::filesystem::copy_file(testing_support::demo_folder() / (std::string(name) + ".asc"),
                               base::resolve(std::string("C:\\proj\\") + name + ".asc"));
    dm->ParseCommand(std::string("inpddf  &OUT=") + name + " @PRINT=0 '" + name + ".asc'");
  }
  drives.write("C:\\proj\\dminteractive.txt",
               "window point 1000 2000 1010\r\nwindow point 1280 2000 1010\r\nwindow point 1280 2350 1010\r\n"
               "window point 1000 2350 1010\r\nwindow close\r\nwindow finish\r\nwindow done\r\n");
  driver.answer_input("1");
  driver.expect_message("create base string for ecba then continue");
  driver.expect_message("complete");
  m_sdw_p093();
  ASSERT_TRUE(error_log->entries().empty()) << error_log->entries().front().description;

  const struct {
    const char* reef;
    double level;
    int colour;
  } stack[] = {{"ECBA", 1010, 2},   {"ECBAQ", 1014, 3},  {"ECB", 1022, 4},    {"ECBQ", 1027, 5},
               {"ECMC", 1038, 17},  {"ECMQ", 1042, 6},   {"ECT", 1044.5, 7},  {"ED", 1048.5, 8},
               {"MAC", 1063.5, 9},  {"MAD", 1071.5, 10}, {"MIB", 1080.5, 11}, {"MIT", 1087.5, 12},
               {"MIQ", 1100.5, 13}, {"MBB", 1103.5, 14}, {"MBT", 1107.5, 35}, {"VCR", 1126.5, 16}};
  const auto read = [](const std::string& name) {
    return platform::dm::read_table_file(base::resolve("C:\\proj\\" + name + ".dm"));
  };
  for (const auto& s : stack) {
    SCOPED_TRACE(s.reef);
    const std::string surface = std::string("_t") + s.reef;
    const Table triangles = read(surface + "_tr");
    ASSERT_EQ(triangles.rows(), 8u);
    for (std::size_t t = 0; t < triangles.rows(); ++t)
      EXPECT_EQ(triangles.number(field(triangles, "COLOUR"), t), s.colour);
    const Table points = read(surface + "_pt");
    ASSERT_EQ(points.rows(), 7u);
    std::map<std::pair<double, double>, double> heights;
    for (std::size_t r = 0; r < points.rows(); ++r)
      heights[{points.number(field(points, "XP"), r), points.number(field(points, "YP"), r)}] =
          points.number(field(points, "ZP"), r);
    const std::map<std::pair<double, double>, double> expected{
        {{1000, 2000}, s.level},    {{1280, 2000}, s.level},       {{1280, 2350}, s.level},
        {{1000, 2350}, s.level},    {{1100, 2100}, s.level + 0.5}, {{1200, 2150}, s.level - 0.5},
        {{1150, 2300}, s.level + 1}};
    ASSERT_EQ(heights.size(), expected.size());
    for (const auto& [at, z] : expected) EXPECT_NEAR(heights[at], z, 1e-9) << at.first << ", " << at.second;
  }
  EXPECT_EQ(read("_tfb1_reef_tr").rows(), 128u);
  EXPECT_EQ(read("_tfb1_reef_pt").rows(), 112u);
  // The last working string, raised above VCR by its 2 m: 1126.5 + 2 = 1128.5.
  const Table last = read("t18_per");
  ASSERT_GT(last.rows(), 0u);
  for (std::size_t r = 0; r < last.rows(); ++r) EXPECT_NEAR(last.number(field(last, "ZP"), r), 1128.5, 1e-9);
  dm->ParseCommand("unload-all-data");  // the package's window is left empty for the tests after this one
}

// A name that could bring other files or fields into the commands is asked again, never sent; Cancel
// runs nothing.
TEST_F(FaultBlockWireframes, NamesThatCannotGoIntoACommandAreRefused) {
  struct Tool {
    void (*run)();
    const char* prompt;  // the first question
  } const tools[] = {{&m_sdw_p093, "faultblock no FB?"},
                     {&m_sd_addfb_p091, "fault block to add reefs"},
                     {&m_sdwireframe_p094, "Enter fault block number"}};
  for (const std::optional<std::string>& answer :
       {std::optional<std::string>(), std::optional<std::string>("3 &OUT=bha"),
        std::optional<std::string>("")}) {
    SCOPED_TRACE(answer.value_or("(cancelled)"));
    for (const Tool& tool : tools) {
      recorder.clear();
      main().hide();
      driver.answer_input(answer);
      if (answer) {
        driver.expect_message(
            "\"" + *answer + "\" is no answer to \"" + tool.prompt +
            "\": it must be a file name of letters, digits and underscores, at most 64 of them. "
            "Type it again, or press Cancel.");
        driver.answer_input(std::nullopt);
      }
      tool.run();
      for (const auto& command : recorder.commands()) EXPECT_EQ(command, "unload-all-data");
    }
    EXPECT_TRUE(main().visible());  // SDWIREFRAME, last, hid it and shows it again
  }
  // Declining to start Datamine: "SD Wireframe" still hands back the main window.
  main().hide();
  recorder.clear();
  host->datamine_running = false;
  recorder.set_package_running(false);
  driver.expect_message(kNotRunning, dialogs::vbNo);
  m_sdw_p093();
  EXPECT_TRUE(recorder.commands().empty());
  EXPECT_TRUE(main().visible());
}

std::vector<std::string> sdwireframe_script(const std::string& lo, const std::string& hi) {
  return {
      "unload-all-data",
      "copy  &IN=bha_flag &OUT=_tmpc {REEF='ECBW',FLAG=1}",
      "seltri  &IN=_tmpc &OUT=_tmpcomp &WIRETR=fb3_tr &WIREPT=fb3_pt *X=X *Y=Y *Z=Z @SELECT=3 "
      "@TOLERANC=0.0001",
      "get-points &_tmpCOMP 'yes' 'XEND' 'YEND' 'ZEND' ''",
      "zoom-all-graphics",
      "protom  &OUT=spros @ROTMOD=0 '' '' '5100' '-24000' '-1200' '25' '25' '700' '256' '256' '1'",
      "addtri  &WIRETR1=seam_tr &WIREPT1=seam_pt &WIRETR2=ECB_b_fb3_tr &WIREPT2=ECB_b_fb3_pt "
      "&WIRETROU=_TMP_TR "
      "&WIREPTOU=_TMP_PT",
      "trifil  &PROTO=spros &MODEL=_TSM &WIRETR=_tmp_tr &WIREPT=_tmp_pt @MODLTYPE=5 @MAXDIP=0 @SPLITS=0 "
      "@PLANE='XY' @XSUBCELL=5 @YSUBCELL=5 @ZSUBCELL=1 @RESOL=0",
      "copy  &IN=compreef &OUT=_tmpc {REEF='ECB'}",
      "estima  &PROTO=_tsm &IN=_tmpc &SRCPARM=sparw &ESTPARM=eparw &MODEL=_TMPM2 *X=X *Y=Y *Z=Z @DISCMETH=1 "
      "@XPOINTS=1 @YPOINTS=1 @ZPOINTS=1 @PARENT=0 @MINDISC=1 @COPYVAL=0 @FVALTYPE=1 @XSUBCELL=1 @YSUBCELL=1 "
      "@ZSUBCELL=1 @LINKMODE=3 @UCSAMODE=2 @UCSBMODE=3 @UCSCMODE=2 @PLANE=1 @TOLRNC=0 @PRINT=0 @ECHO=0 "
      "{REEF='ECB'}",
      "stats  &IN=_tmpcomp &OUT=STATSREEF *F1=VT {REEF='ECB'} ''",
      "output  &IN=statsreef *F1=MINIMUM *F2=MAXIMUM @CSV=1 @NODD=1 @ECHO=0 'STATSREEF.TXT' ''",
      "extra  &IN=_tmpm2 &OUT=_tmpm3 @ECHO=0 'IF (VT<" + lo + ")' 'VT=" + lo + "' 'END' 'IF (VT>" + hi +
          ")' 'VT=" + hi + "' 'END' 'ZTOP=(ZC-(ZINC/2))+VT' '' 'GO'",
      "get-points &_tmpm3 'yes' 'XC' 'YC' 'ZTOP' ''"};
}

// "SDWIREFRAME" carried out by the stand-in. Fault block 3 is the box X 5100-5200, Y -24000 to -23900
// (Z -1200 to -500) inside the tool's fixed prototype (origin 5100, -24000, -1200; cells 25 x 25 x
// 700). The seam lies flat at -700 and ECB's base at -900 over the block. The flagged samples of the
// top reef inside the block have VT 2 and 6 (one outside the block with VT 20 and an unflagged one
// with VT 0.1 are not seen). The ECB composites, one at the middle of each 25 m column of cells (X
// 5112.5, 5137.5, 5162.5, 5187.5, all at Y -23950), have VT 1, 4, 5 and 9.
class SdWireframeTopOnTheStandIn : public FaultBlockWireframes {
 protected:
  void SetUp() override {
    platform::use_standin();
    main().hide();  // loaded now, its load making C:\ current, so that the tool finds the files of C:\proj
    base::ch_dir("C:\\proj");
    write_box("fb3", 100, -1200, -500, 5100, -24000);
    write_square("seam", 100, -700, 5100, -24000);
    write_square("ECB_b_fb3", 100, -900, 5100, -24000);
    Table composites({{"X"}, {"Y"}, {"Z"}, kReefField, {"VT"}});
    const double columns[][2] = {{5112.5, 1}, {5137.5, 4}, {5162.5, 5}, {5187.5, 9}};
    for (const auto& c : columns) {
      const auto r = composites.add_row();
      composites.set_number(0, r, c[0]);
      composites.set_number(1, r, -23950);
      composites.set_number(2, r, -800);
      composites.set_text(3, r, "ECB");
      composites.set_number(4, r, c[1]);
    }
    platform::dm::write_table_file(base::resolve("compreef.dm"), composites);
    // One search of 1000 m taking the nearest composite, and the estimate of VT by it.
    platform::dm::write_table_file(
        base::resolve("sparw.dm"),
        numbers_table({"SREFNUM", "SMETHOD", "SDIST1", "SDIST2", "SDIST3", "MINNUM1", "MAXNUM1"},
                      {{1, 2, 1000, 1000, 1000, 1, 1}}));
    Table estimates({{"VALUE_IN", platform::dm::FieldType::Alpha, 8}, {"SREFNUM"}, {"IMETHOD"}});
    const auto e = estimates.add_row();
    estimates.set_text(0, e, "VT");
    estimates.set_number(1, e, 1);
    estimates.set_number(2, e, 1);
    platform::dm::write_table_file(base::resolve("eparw.dm"), estimates);
  }
  // bha_flag: the samples of the top reef `top`.
  static void write_flagged_samples(const char* top) {
    Table samples({{"X"}, {"Y"}, {"Z"}, {"XEND"}, {"YEND"}, {"ZEND"}, {"FLAG"}, kReefField, {"VT"}});
    const struct {
      double x, y, flag, vt;
    } flagged[] = {{5110, -23990, 1, 2}, {5190, -23910, 1, 6}, {6000, -23950, 1, 20}, {5150, -23950, 0, 0.1}};
    for (const auto& f : flagged) {
      const auto r = samples.add_row();
      for (std::size_t k : {0u, 3u}) {
        samples.set_number(k, r, f.x);
        samples.set_number(k + 1, r, f.y);
        samples.set_number(k + 2, r, -850);
      }
      samples.set_number(6, r, f.flag);
      samples.set_text(7, r, top);
      samples.set_number(8, r, f.vt);
    }
    platform::dm::write_table_file(base::resolve("bha_flag.dm"), samples);
  }
  inline static const platform::dm::Field kReefField{"REEF", platform::dm::FieldType::Alpha, 8};
};

// The fill between the seam and the base is the 16 cells of the block, each as 5 x 5 sub-columns (not
// filled through in Z) from -900 to -700: 400 records with ZC -800 and ZINC 200, whose base is
// -800 - 200 / 2 = -900. The samples' VT, 2 to 6, bound the thickness to 2 - 0.2 x 2 = 1.6 and
// 6 + 0.2 x 6 = 7.2. Each sub-cell takes the VT of the nearest composite, that of its own column (at
// most 10 m off in X, the next one 15 m or more), clamped: 1.6, 4, 5, 7.2; and ZTOP = -900 + VT:
// -898.4, -896, -895 and -892.8.
TEST_F(SdWireframeTopOnTheStandIn, TheEstimatedThicknessIsClampedAndStandsOnTheBase) {
  write_flagged_samples("ECB");
  for (const char* answer : {"3", "ECB", "ECB"}) driver.answer_input(answer);
  driver.expect_message("complete");
  m_sdwireframe_p094();
  ASSERT_TRUE(error_log->entries().empty()) << error_log->entries().front().description;

  // The tool's product is the points of _tmpm3 it puts into the design window (the work model itself
  // goes with the step).
  const auto& window = platform::dm::design_window();
  std::vector<std::size_t> rows;
  for (std::size_t r = 0; r < window.points.rows(); ++r)
    for (const auto& load : window.loaded_files)
      if (load.id == window.point_load[r] && load.files == std::vector<std::string>{"_tmpm3"})
        rows.push_back(r);
  const Table top = window.points.pick_rows(rows);
  ASSERT_EQ(top.rows(), 400u);
  const struct {
    double vt, ztop;
  } expected[] = {{1.6, -898.4}, {4, -896}, {5, -895}, {7.2, -892.8}};  // X 5100, 5125, 5150, 5175 on
  int in_column[4] = {};
  for (std::size_t r = 0; r < top.rows(); ++r) {
    const double xc = top.number(field(top, "XC"), r);
    const auto column = static_cast<std::size_t>((xc - 5100) / 25);
    ASSERT_LT(column, 4u) << xc;
    ++in_column[column];
    SCOPED_TRACE(xc);
    EXPECT_NEAR(top.number(field(top, "ZC"), r), -800, 1e-9);
    EXPECT_NEAR(top.number(field(top, "ZINC"), r), 200, 1e-9);
    EXPECT_NEAR(top.number(field(top, "VT"), r), expected[column].vt, 1e-9);
    EXPECT_NEAR(top.number(field(top, "ZTOP"), r), expected[column].ztop, 1e-9);
  }
  for (int count : in_column) EXPECT_EQ(count, 100);  // 4 cells of 25 sub-columns each
}

// With the tool's own suggestions, top reef ECBW and reef ECB, the flagged samples (of ECBW) hold no
// VT of ECB: the statistics come back as the package's absent value. As bounds they would set every
// cell's VT to -1.2E+30 and its top with it; instead the tool ends through its handler, writes no
// reef top and does not say "complete".
TEST_F(SdWireframeTopOnTheStandIn, NoSampleOfTheReefLeavesTheTopUnmade) {
  write_flagged_samples("ECBW");
  for (const char* answer : {"3", "ECBW", "ECB"}) driver.answer_input(answer);
  m_sdwireframe_p094();
  ASSERT_EQ(error_log->entries().size(), 1u);
  EXPECT_EQ(error_log->entries()[0].error_number, 311);
  EXPECT_EQ(
      error_log->entries()[0].description,
      "No flagged sample of ECBW in fault block 3 has a VT of reef ECB: the thickness cannot be bounded");
  EXPECT_FALSE(std::filesystem::exists(base::resolve("_tmpm3.dm")));
  EXPECT_TRUE(main().visible());
}

// VT seen from 2 to 6 m: clamped to 2 - 0.4 = 1.6 and 6 + 1.2 = 7.2. A minimum of -1 gives -0.8,
// below 0, so the lower bound is 0.5, written ".5".
TEST_F(FaultBlockWireframes, SdWireframeTopClampsTheThicknessTwentyPercentBeyondTheSamples) {
  struct Case {
    const char* stats;
    std::string lo, hi;
  } const cases[] = {{"2,6\r\n", "1.6", "7.2"}, {"-1,3\r\n", ".5", "3.6"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stats);
    recorder.clear();
    recorder.write_file_on("'STATSREEF.TXT'", "STATSREEF.TXT", c.stats);
    for (const char* answer : {"3", "ECBW", "ECB"}) driver.answer_input(answer);
    driver.answer(dialogs::vbOK);  // the recorder works out no top: the tool's end says it is missing
    m_sdwireframe_p094();
    EXPECT_EQ(recorder.commands(), sdwireframe_script(c.lo, c.hi));
    EXPECT_EQ(g_current_reef, "ECBW");
    EXPECT_TRUE(main().visible());
    ASSERT_TRUE(error_log->entries().empty());
  }
  EXPECT_EQ(driver.shown()[0].title, "1");
  EXPECT_EQ(driver.shown()[1].title, "ECBW");
  EXPECT_EQ(driver.shown()[2].title, "ECB");
}

// The reef wireframes of fault block 3, in the order of the stack: ECB's named apart.
std::vector<std::string> block_3_wireframes() {
  std::vector<std::string> names;
  for (const Reef& r : kStack) {
    const std::string code = lower(r.code);
    names.push_back(code == "ecb" ? "ecb_3b" : code + "_3");
  }
  return names;
}

TEST_F(FaultBlockWireframes, SdAddFbGathersTheBlocksReefWireframes) {
  for (const std::string& name : block_3_wireframes()) write_files({name + "_tr.dm", name + "_pt.dm"});
  package_writes("write-wf-data &3_reef_tr", "3_reef_tr");
  package_writes("write-wf-data &3_reef_tr", "3_reef_pt");
  driver.answer_input("3");
  driver.expect_message("Complete fb3");
  m_sd_addfb_p091();
  std::vector<std::string> script;
  for (const std::string& name : block_3_wireframes()) {
    script.push_back("get-wf-data &" + name + "_tr &" + name + "_pt");
    if (script.size() == 1) script.push_back("zoom-all-graphics");
  }
  script.push_back("write-wf-data &3_reef_tr &3_reef_pt");
  EXPECT_EQ(recorder.commands(), script);
  EXPECT_EQ(recorder.commands()[0], "get-wf-data &ecba_3_tr &ecba_3_pt");
}

// The package wrote no wireframe of the block: the tool says so rather than "Complete fb3".
TEST_F(FaultBlockWireframes, SdAddFbWithoutTheBlocksWireframeIsNotComplete) {
  for (const std::string& name : block_3_wireframes()) write_files({name + "_tr.dm", name + "_pt.dm"});
  driver.answer_input("3");
  driver.expect_message("SD Add Fb did not finish:\n3_reef_tr was not written\n3_reef_pt was not written");
  m_sd_addfb_p091();
}

// A reef wireframe of the block missing: it is named, with where it comes from, before anything is
// loaded, and nothing is written.
TEST_F(FaultBlockWireframes, SdAddFbNamesTheFirstReefWireframeMissing) {
  for (const std::string& name : block_3_wireframes())
    if (name != "ecb_3b") write_files({name + "_tr.dm", name + "_pt.dm"});
  driver.answer_input("3");
  driver.expect_message(
      "SD Add Fb stopped: ecb_3b_tr.dm is missing. Each reef's wireframe in fault block 3 is made in the "
      "design window and saved under that name.");
  m_sd_addfb_p091();
  EXPECT_TRUE(recorder.commands().empty());
}

// Carried out by the stand-in on fault block 3, whose sixteen reef wireframes are flat 10 m squares
// side by side, the k-th of the stack (k = 0 for ECBA ... 15 for VCR) at X 20k to 20k + 10 and Z
// 100 + k, ECB's under its own name ecb_3b: the block's wireframe holds them all, 16 x 2 = 32
// triangles and 16 x 4 = 64 points, four at each height from 100 to 115.
TEST_F(FaultBlockWireframes, SdAddFbOnTheStandInHoldsEveryReefOfTheBlock) {
  platform::use_standin();
  const char* const names[] = {"ecba_3", "ecbaq_3", "ecb_3b", "ecbq_3", "ecmc_3", "ecmq_3", "ect_3", "ed_3",
                               "mac_3",  "mad_3",   "mib_3",  "mit_3",  "miq_3",  "mbb_3",  "mbt_3", "vcr_3"};
  for (int k = 0; k < 16; ++k) write_square(names[k], 10, 100 + k, 20 * k, 0);
  driver.answer_input("3");
  driver.expect_message("Complete fb3");
  m_sd_addfb_p091();
  ASSERT_TRUE(error_log->entries().empty()) << error_log->entries().front().description;

  EXPECT_EQ(platform::dm::read_table_file(base::resolve("3_reef_tr.dm")).rows(), 32u);
  const Table points = platform::dm::read_table_file(base::resolve("3_reef_pt.dm"));
  ASSERT_EQ(points.rows(), 64u);
  std::map<double, int> at_height;
  for (std::size_t r = 0; r < points.rows(); ++r) ++at_height[points.number(field(points, "ZP"), r)];
  for (int k = 0; k < 16; ++k) EXPECT_EQ(at_height[100 + k], 4) << 100 + k;
  auto dm = platform::create_datamine(platform::kDatamineApplication);
  dm->ParseCommand("unload-all-data");
}

TEST_F(FaultBlockWireframes, SdTmpRunsOnePass) {
  m_sd_isopach_p092();
  EXPECT_EQ(
      recorder.commands(),
      (std::vector<std::string>{
          "stats  &IN=compreef &OUT=STATS *F1=LENGTH *F2=AU {REEF='ECB'} '' ''",
          "extra  &IN=compreef &OUT=_TMPCOMP @ECHO=0 'Z=0.5' 'GO'",
          "estima  &PROTO=spro502d &IN=_tmpcomp &SRCPARM=spari &ESTPARM=epari &MODEL=TMOMOD @DISCMETH=1 "
          "@XPOINTS=1 @YPOINTS=1 @ZPOINTS=1 @PARENT=1 @MINDISC=1 @COPYVAL=0 @FVALTYPE=1 @XSUBCELL=1 "
          "@YSUBCELL=1 @ZSUBCELL=1 @LINKMODE=3 @UCSAMODE=2 @UCSBMODE=3 @UCSCMODE=2 @PLANE=1 @TOLRNC=0 "
          "@PRINT=0 @ECHO=0 {REEF='ECB'}",
          "stats  &IN=TMOMOD *F1=CW *F2=AUI '' ''"}));
}

}  // namespace
