// The design window: strings, points and wireframes loaded, filtered, picked, edited and written
// through sequences of commands as the steps send them.
#include "platform/datamine/designwindow/design_window.h"

#include <gtest/gtest.h>

#include "../command_checks.h"
#include "platform/datamine/designwindow/string_offset.h"

namespace {

using dm_testing::DatamineProject;
using dm_testing::expect_rejected;
using dm_testing::write_text;
using Texts = std::vector<std::string>;

// The records of a closed square string: its corners anticlockwise from (x0, y0), side `side`.
std::vector<std::vector<std::string>> square(const std::string& pvalue, double x0, double y0, double side,
                                             const std::string& colour) {
  const auto text = [](double v) { return platform::dm::format_number(v); };
  return {{pvalue, "1", text(x0), text(y0), "100", colour},
          {pvalue, "2", text(x0 + side), text(y0), "100", colour},
          {pvalue, "3", text(x0 + side), text(y0 + side), "100", colour},
          {pvalue, "4", text(x0), text(y0 + side), "100", colour}};
}

std::vector<std::vector<std::string>> joined(
    std::initializer_list<std::vector<std::vector<std::string>>> parts) {
  std::vector<std::vector<std::string>> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

const Texts kStringFields{"PVALUE", "PTN", "XP", "YP", "ZP", "COLOUR"};

// Two perimeter files: pera holds strings 1 (colour 5) and 2 (colour 6); perb strings 1 (colour 5,
// the same PVALUE as pera's first) and 3 (colour 60). Each square has side 10.
class DesignWindow : public ::testing::Test {
 protected:
  DesignWindow() {
    project.run("unload-all-data");
    project.write_table("pera", kStringFields,
                        joined({square("1", 0, 0, 10, "5"), square("2", 20, 0, 10, "6")}));
    project.write_table("perb", kStringFields,
                        joined({square("1", 40, 0, 10, "5"), square("3", 60, 0, 10, "60")}));
  }
  ~DesignWindow() override { project.run("unload-all-data"); }

  // The PVALUE and COLOUR of each string of a file, one "PVALUE/COLOUR" per string in file order.
  Texts strings_of(const std::string& file) const {
    const auto pvalues = project.column(file, "PVALUE"), colours = project.column(file, "COLOUR");
    Texts strings;
    for (std::size_t r = 0; r < pvalues.size(); ++r)
      if (r == 0 || pvalues[r] != pvalues[r - 1] || colours[r] != colours[r - 1])
        strings.push_back(pvalues[r] + "/" + colours[r]);
    return strings;
  }

  DatamineProject project;
};

TEST_F(DesignWindow, FiltersChooseWhatIsErasedAndWritten) {
  struct Case {
    Texts commands;
    Texts written;  // the strings of _out
  } const cases[] = {
      // Erased under a filter: only the strings it shows leave; the others are written.
      {{"filter-strings 'COLOUR=5' ''", "erase-all 'yes'", "filter-strings '' ''",
        "write-all-strings &_out ''"},
       {"2/6", "3/60"}},
      // perb's string 1 shares its PVALUE with pera's: written under the next free one, 3 (or 4 when
      // perb's 3 is written too), so that the file read back keeps the strings apart.
      {{"filter-strings 'COLOUR=5 or COLOUR=6' ''", "write-all-strings &_out 'yes'"}, {"1/5", "2/6", "3/5"}},
      {{"filter-strings 'COLOUR<>5' ''", "write-all-strings &_out 'Y'"}, {"2/6", "3/60"}},
      {{"filter-strings 'COLOUR<50' ''", "write-all-strings &_out ''"}, {"1/5", "2/6", "3/5"}},
      // The answer's selection narrows what the filter shows.
      {{"filter-strings 'COLOUR<50' ''", "write-all-strings &_out 'COLOUR=6' ''"}, {"2/6"}},
      {{"write-all-strings &_out 'COLOUR=60' ''"}, {"3/60"}},
      // Hidden strings stay loaded: clearing the filter shows them again.
      {{"filter-strings 'COLOUR=6' ''", "filter-strings ''", "write-all-strings &_out ''"},
       {"1/5", "2/6", "4/5", "3/60"}},
      // Nothing shown: an empty string file.
      {{"filter-strings 'COLOUR=99' ''", "write-all-strings &_out ''"}, {}},
      // get-all-strings with a selection loads only the strings it chooses, after those loaded.
      {{"get-all-strings &pera 'COLOUR=6' ''", "write-all-strings &_out ''"},
       {"1/5", "2/6", "4/5", "3/60", "5/6"}},
  };
  for (const auto& c : cases) {
    project.run("unload-all-data");
    project.run("get-all-strings &pera ''");
    project.run("get-all-strings &perb ''");
    for (const auto& command : c.commands) project.run(command);
    EXPECT_EQ(strings_of("_out"), c.written) << c.commands.front();
  }
}

// A string is the records of one PVALUE, strings in the order their PVALUE first appears, whether
// the file holds each string's records together in ascending PVALUEs (taken run by run), or not.
TEST_F(DesignWindow, StringsAreThePvaluesRecordsWhereverTheyStand) {
  struct Case {
    const char* name;
    Texts pvalues;                    // of records PTN 1, 2, ...
    Texts ptn_order;                  // the window's records by PTN
    std::vector<std::size_t> counts;  // records of each string
  };
  const Case cases[] = {
      {"ascending runs", {"1", "1", "2", "2", "5"}, {"1", "2", "3", "4", "5"}, {2, 2, 1}},
      {"descending runs", {"5", "5", "2", "1", "1"}, {"1", "2", "3", "4", "5"}, {2, 1, 2}},
      {"a PVALUE again after another", {"1", "2", "1", "3", "2"}, {"1", "3", "2", "5", "4"}, {2, 2, 1}},
      {"texts in runs", {"A", "A", "B", "C", "C"}, {"1", "2", "3", "4", "5"}, {2, 1, 2}},
      {"texts again", {"B", "A", "B", "A", "A"}, {"1", "3", "2", "4", "5"}, {2, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    project.run("unload-all-data");
    const bool text = c.pvalues[0] >= "A";
    std::vector<Texts> records;
    for (std::size_t r = 0; r < c.pvalues.size(); ++r) {
      const auto n = std::to_string(r + 1);
      records.push_back({c.pvalues[r], n, n, "0", "100", "5"});
    }
    project.write_table("str", {text ? "PVALUE:A4" : "PVALUE", "PTN", "XP", "YP", "ZP", "COLOUR"}, records);
    project.run("get-all-strings &str ''");
    const auto& window = platform::dm::design_window();
    Texts ptns;
    for (std::size_t r = 0; r < window.strings.rows(); ++r)
      ptns.push_back(window.strings.value_text(static_cast<std::size_t>(window.strings.find("PTN")), r));
    EXPECT_EQ(ptns, c.ptn_order);
    std::vector<std::size_t> counts;
    for (const auto& string : window.all_strings()) counts.push_back(string.count);
    EXPECT_EQ(counts, c.counts);
  }
}

TEST_F(DesignWindow, APickedStringIsWrittenWithItsDisplayFieldsAndCanBeRecoloured) {
  project.run("get-all-strings &pera ''");
  write_text("dminteractive.txt", "pick PVALUE=2\r\npick PVALUE=2\r\n");
  // The user's edit: string 2 takes colour 53 on every point; string 1 keeps 5.
  project.run("recolour-string '53'");
  project.run("write-all-strings &_all ''");
  EXPECT_EQ(strings_of("_all"), (Texts{"1/5", "2/53"}));
  // pera has no display fields: both writers give them, so that a later selection of SYMBOL and
  // LSTYLE (the domain update's) finds them whichever wrote the file.
  EXPECT_EQ(project.column("_all", "SYMBOL"), Texts(8, "0"));
  EXPECT_EQ(project.column("_all", "LSTYLE"), Texts(8, "0"));
  project.run("write-single-string &_picked");
  EXPECT_EQ(project.column("_picked", "SYMBOL"), (Texts{"0", "0", "0", "0"}));
  EXPECT_EQ(project.column("_picked", "LSTYLE"), (Texts{"0", "0", "0", "0"}));
  EXPECT_EQ(project.column("_picked", "PROJNO"), (Texts{"-1E+30", "-1E+30", "-1E+30", "-1E+30"}))
      << "absent until set";
  EXPECT_THROW(project.run("recolour-string 'red'"), base::RuntimeError);
}

TEST_F(DesignWindow, PicksComeFromTheAnswersFileOrNoneIsPicked) {
  project.run("get-all-strings &pera ''");
  // Two picks scripted, with a line of another kind between them that a pick leaves alone.
  write_text("dminteractive.txt", "pick PVALUE=2\r\nvarfit VREFNUM=3\r\npick none\r\n");
  project.run("write-single-string &_tmpstr12 ''");
  EXPECT_EQ(strings_of("_tmpstr12"), (Texts{"2/6"}));
  EXPECT_EQ(project.column("_tmpstr12", "PTN"), (Texts{"1", "2", "3", "4"}));
  EXPECT_EQ(project.read_text("dminteractive.txt"), "varfit VREFNUM=3\r\npick none\r\n");
  // The picked string became the selected one: erase-string removes it.
  project.run("erase-string 'yes'");
  project.run("write-all-strings &_rest ''");
  EXPECT_EQ(strings_of("_rest"), (Texts{"1/5"}));

  // The user cancels: nothing is written and the journal says so.
  project.run("write-single-string &_tmpstart 'Y'");
  EXPECT_FALSE(project.has_table("_tmpstart"));
  EXPECT_EQ(project.read_text("dminteractive.txt"), "varfit VREFNUM=3\r\n");
  EXPECT_NE(project.read_text("dmjournal.txt").find("no string picked"), std::string::npos);
  // No pick scripted and nobody to ask (no running program): none.
  project.run("write-single-string &_tmpstart 'Y'");
  EXPECT_FALSE(project.has_table("_tmpstart"));
  // Without a file name the string goes to tmp.
  write_text("dminteractive.txt", "pick PVALUE=1\r\n");
  project.run("write-single-string");
  EXPECT_EQ(strings_of("tmp"), (Texts{"1/5"}));
}

// A 10 m square from (0,0): outward by 7 every side moves 7 out, so the copy runs from (-7,-7) to
// (17,17), a 24 m square; inward by 2 it runs from (2,2) to (8,8), a 6 m square. The corners are
// mitred: the moved sides meet at the corner, they are not rounded.
TEST(StringOffset, SquaresStaySquaresWhicheverWayTheyRun) {
  using platform::dm::PlanPoint;
  const std::vector<PlanPoint> anticlockwise{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const std::vector<PlanPoint> clockwise{{0, 0}, {0, 10}, {10, 10}, {10, 0}};
  struct Case {
    const std::vector<PlanPoint>* ring;
    double distance;
    std::vector<PlanPoint> expected;
  } const cases[] = {
      {&anticlockwise, 7, {{-7, -7}, {17, -7}, {17, 17}, {-7, 17}}},
      {&anticlockwise, -2, {{2, 2}, {8, 2}, {8, 8}, {2, 8}}},
      {&clockwise, 7, {{-7, -7}, {-7, 17}, {17, 17}, {17, -7}}},
      {&clockwise, -2, {{2, 2}, {2, 8}, {8, 8}, {8, 2}}},
  };
  for (const auto& c : cases) {
    const auto moved = platform::dm::offset_ring(*c.ring, c.distance);
    ASSERT_TRUE(moved);
    ASSERT_EQ(moved->size(), c.expected.size());
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_NEAR((*moved)[i].x, c.expected[i].x, 1e-9) << c.distance << " corner " << i;
      EXPECT_NEAR((*moved)[i].y, c.expected[i].y, 1e-9) << c.distance << " corner " << i;
    }
  }
  // A right triangle (0,0) (4,0) (0,3) outward by 1: the corner at (0,0) moves to (-1,-1); the
  // hypotenuse 3x + 4y = 12 moves out to 3x + 4y = 17, meeting y = -1 at x = 7 and x = -1 at y = 5.
  const auto triangle = platform::dm::offset_ring({{0, 0}, {4, 0}, {0, 3}}, 1);
  ASSERT_TRUE(triangle);
  EXPECT_NEAR((*triangle)[1].x, 7, 1e-9);
  EXPECT_NEAR((*triangle)[1].y, -1, 1e-9);
  EXPECT_NEAR((*triangle)[2].x, -1, 1e-9);
  EXPECT_NEAR((*triangle)[2].y, 5, 1e-9);
  // Points on a line enclose nothing: no offset.
  EXPECT_FALSE(platform::dm::offset_ring({{0, 0}, {5, 0}, {10, 0}}, 1));
}

TEST_F(DesignWindow, OffsetCopiesTakeANewPvalueAndTheOriginalsFields) {
  struct Case {
    const char* command;
    Texts xp, yp;
  } const cases[] = {
      {"offset-outside-string '7.0'", {"-7", "17", "17", "-7"}, {"-7", "-7", "17", "17"}},
      {"offset-inside-string '2' '2'", {"2", "8", "8", "2"}, {"2", "2", "8", "8"}},
  };
  project.write_table("sq", kStringFields, square("4", 0, 0, 10, "3"));
  for (const auto& c : cases) {
    // The soft-domain sequence: load, select all, offset, erase the selected originals, write back.
    project.run("unload-all-data");
    project.run("copy  &IN=sq &OUT=_t2");
    auto dm = platform::create_datamine(platform::kDatamineApplication);
    dm->ActiveProject.Data.LoadFromProject("_t2");
    for (const auto* command : {"zoom-all-graphics", "select-all-strings", c.command, "erase-string 'yes'",
                                "redraw-display", "select-all-strings"})
      dm->ParseCommand(command);
    dm->ExecuteCommand("write-all-strings");
    EXPECT_EQ(project.column("_t2", "XP"), c.xp) << c.command;
    EXPECT_EQ(project.column("_t2", "YP"), c.yp) << c.command;
    EXPECT_EQ(strings_of("_t2"), (Texts{"5/3"})) << c.command;
    EXPECT_EQ(project.column("_t2", "ZP"), (Texts{"100", "100", "100", "100"}));
  }
  // Nothing selected: the offset takes a picked string; a string that closes on its first point
  // keeps its closing point, moved with the first.
  project.run("unload-all-data");
  auto closed = square("8", 0, 0, 10, "3");
  closed.push_back({"8", "5", "0", "0", "100", "3"});
  project.write_table("closed", kStringFields, closed);
  project.run("get-all-strings &closed ''");
  write_text("dminteractive.txt", "pick PVALUE=8\r\n");
  project.run("offset-outside-string '1' '1'");
  project.run("write-all-strings &_both ''");
  EXPECT_EQ(strings_of("_both"), (Texts{"8/3", "9/3"}));
  EXPECT_EQ(project.column("_both", "XP"), (Texts{"0", "10", "10", "0", "0", "-1", "11", "11", "-1", "-1"}));
  expect_rejected(project, "offset-outside-string 'far'", "not a number");
}

// A plane tilted 45 degrees, z = 90 + x over x, y in [0, 20], as two triangles split along the
// diagonal (0,0)-(20,20). At z 100 it is cut along x = 10: from (10,0) over the diagonal at (10,10)
// to (10,20), one string of three points.
TEST_F(DesignWindow, AWireframeSliceAtTheViewPlaneIsAddedAsStrings) {
  project.write_table(
      "tilt_pt", {"PID", "XP", "YP", "ZP"},
      {{"1", "0", "0", "90"}, {"2", "20", "0", "110"}, {"3", "20", "20", "110"}, {"4", "0", "20", "90"}});
  project.write_table("tilt_tr", {"TRIANGLE", "PID1", "PID2", "PID3"},
                      {{"1", "1", "2", "3"}, {"2", "1", "3", "4"}});
  // The view plane: the mean Z of the strings loaded (a square at 100).
  project.write_table("bench", kStringFields, square("1", 0, 0, 10, "17"));
  project.run("get-all-strings &bench ''");
  project.run("zoom-all-graphics");
  project.run("get-wf-data &tilt_tr &tilt_pt");
  project.run("filter-strings 'COLOUR=17' ''");
  project.run("erase-all 'yes'");
  project.run("filter-strings ''");
  project.run("convert-wireframe-slice");
  project.run("write-all-strings &_cut ''");
  const auto ys = project.column("_cut", "YP");
  // The bench square was erased, so no PVALUE is loaded: the cut takes 0 + 1.
  EXPECT_EQ(project.column("_cut", "PVALUE"), (Texts{"1", "1", "1"}));
  EXPECT_EQ(project.column("_cut", "XP"), (Texts{"10", "10", "10"}));
  EXPECT_EQ(project.column("_cut", "ZP"), (Texts{"100", "100", "100"}));
  ASSERT_EQ(ys.size(), 3u);
  // Walked from one end to the other: 0, 10, 20 or the reverse.
  EXPECT_EQ(ys[1], "10");
  EXPECT_EQ(std::set<std::string>({ys[0], ys[2]}), (std::set<std::string>{"0", "20"}));
  // The wireframes written back hold both triangles and their points.
  project.run("write-wf-data &_w_tr &_w_pt");
  EXPECT_EQ(project.column("_w_tr", "PID3"), (Texts{"3", "4"}));
  EXPECT_EQ(project.column("_w_pt", "ZP"), (Texts{"90", "110", "110", "90"}));
  // A second copy loaded gets point numbers of its own.
  project.run("get-wf-data &tilt_tr &tilt_pt");
  project.run("write-wf-data &_w_tr &_w_pt");
  EXPECT_EQ(project.column("_w_tr", "PID1"), (Texts{"1", "1", "5", "5"}));
  project.run("erase-wireframes");
  project.run("write-wf-data &_w_tr &_w_pt");
  EXPECT_EQ(project.read_table("_w_tr").rows(), 0u);
}

TEST_F(DesignWindow, PointsAreFilteredErasedAndWritten) {
  project.write_table(
      "pts", {"XB", "YB", "ZB", "REEF:A8", "COLOUR"},
      {{"1", "1", "5", "ECBA", "1"}, {"2", "2", "6", "ECB", "5"}, {"3", "3", "7", "ECBA", "5"}});
  project.run("get-points &pts 'yes' 'XB' 'YB' 'ZB' ''");
  struct Case {
    const char* filter;
    Texts written_x;  // XPT of the points written
  } const cases[] = {
      {"filter-points 'REEF='ECBA'' ''", {"1", "3"}},
      {"filter-points 'COLOUR=5' ''", {"2", "3"}},
      {"filter-points 'COLOUR=5 and REEF='ECB'' ''", {"2"}},
      {"filter-points ''", {"1", "2", "3"}},
  };
  for (const auto& c : cases) {
    project.run(c.filter);
    project.run("write-points &_p ''");
    EXPECT_EQ(project.column("_p", "XPT"), c.written_x) << c.filter;
  }
  // The points shown leave; the hidden ones stay.
  project.run("filter-points 'COLOUR=5' ''");
  project.run("erase-all-points 'yes'");
  project.run("filter-points ''");
  project.run("write-points &_p ''");
  EXPECT_EQ(project.column("_p", "REEF"), (Texts{"ECBA"}));
  EXPECT_EQ(project.column("_p", "ZPT"), (Texts{"5"}));
}

TEST_F(DesignWindow, UnloadingEmptiesTheWindow) {
  project.run("get-all-strings &pera ''");
  project.write_table("pts", {"XPT", "YPT", "ZPT"}, {{"1", "2", "3"}});
  project.run("get-points &pts ''");
  project.run("select-all-strings");
  for (const auto* unload : {"unload-all-data", "clear-design-window"}) {
    project.run("get-all-strings &perb ''");
    project.run(unload);
    project.run("write-all-strings &_s ''");
    project.run("write-points &_p ''");
    EXPECT_EQ(project.read_table("_s").rows(), 0u) << unload;
    EXPECT_EQ(project.read_table("_p").rows(), 0u) << unload;
    // Nothing stays selected: an offset finds no string and nobody to pick one.
    project.run("offset-outside-string '5'");
  }
}

TEST_F(DesignWindow, BadInputRejectsAndKeepsWhatWasThere) {
  project.run("get-all-strings &pera ''");
  project.run("filter-strings 'COLOUR=6' ''");
  expect_rejected(project, "filter-strings 'NOSUCH=1' ''", "NOSUCH");
  project.run("write-all-strings &_out ''");
  EXPECT_EQ(strings_of("_out"), (Texts{"2/6"}));  // the filter set before stays
  expect_rejected(project, "get-all-strings &missing ''", "missing");
  expect_rejected(project, "open-model-file &nomodel '1.0' 'yes'", "nomodel");
  expect_rejected(project, "get-wf-data &pera", "triangle file and a point file");
  project.write_table("noz", {"PVALUE", "XP", "YP"}, {{"1", "0", "0"}});
  expect_rejected(project, "get-all-strings &noz ''", "ZP");
  expect_rejected(project, "write-all-strings &..\\..\\..\\outside ''", "bad file name");
  auto dm = platform::create_datamine(platform::kDatamineApplication);
  EXPECT_THROW(dm->ActiveProject.Data.LoadFromProject("missing"), base::RuntimeError);
  // The journal-only commands run on.
  for (const auto* command : {"redraw-display", "wf-display-switch", "percentile-fill 'ZINC' '8.0'",
                              "update-visualiser-objects", "model-wf-display-show"})
    EXPECT_NO_THROW(project.run(command)) << command;
}

// percentile-fill names the field the model is shown by; each asks again, even for the same field,
// so that a window where the user chose another field takes it up.
TEST_F(DesignWindow, APercentileFillChoosesTheFieldTheModelIsShownBy) {
  auto& window = platform::dm::design_window();
  const auto requests = window.model_colour_requests;
  project.run("percentile-fill 'DIP' '8.0'");
  EXPECT_EQ(window.model_colour_field, "DIP");
  project.run("percentile-fill 'dip' '6.0'");
  EXPECT_EQ(window.model_colour_field, "DIP");
  EXPECT_EQ(window.model_colour_requests, requests + 2);
  project.run("unload-all-data");
  EXPECT_EQ(window.model_colour_requests, requests + 2) << "the requests outlive an unload";
}

}  // namespace
