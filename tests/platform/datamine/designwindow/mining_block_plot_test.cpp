// The mining-block plots the stand-in draws for "opsys 'mblkval_<name>.epr'" and "opsys
// 'mblkid_<name>.epr'": the blocks of the perimeter file in the design window, coloured and labelled
// by their value or identifier, the value plot's legend, and the texts it refuses.
#include <gtest/gtest.h>

#include "../command_checks.h"
#include "platform/datamine/designwindow/design_window.h"

namespace {

using dm_testing::DatamineProject;
using Texts = std::vector<std::string>;
using Rows = std::vector<std::vector<std::string>>;

// A square block of side 10 at (x0, 0), ZP 100, with its value and block number.
void add_block(Rows& rows, const std::string& pvalue, double x0, const std::string& au,
               const std::string& blockno) {
  const auto text = [](double v) { return platform::dm::format_number(v); };
  for (const auto& [dx, dy] : {std::pair{0, 0}, {10, 0}, {10, 10}, {0, 10}})
    rows.push_back({pvalue, text(x0 + dx), text(dy), "100", au, blockno});
}

class MiningBlockPlot : public ::testing::Test {
 protected:
  MiningBlockPlot() {
    project.run("unload-all-data");
    // Three blocks side by side, AU 3.0, 0.5 and 1.5, block numbers B7, B8 and B9.
    Rows rows;
    add_block(rows, "1", 0, "3.0", "B7");
    add_block(rows, "2", 20, "0.5", "B8");
    add_block(rows, "3", 40, "1.5", "B9");
    const Texts fields{"PVALUE", "XP", "YP", "ZP", "AU", "BLOCKNO:A4"};
    project.write_table("vosk_eval_perval", fields, rows);
    project.write_table("dom_eval_per", fields, rows);
  }
  ~MiningBlockPlot() override { project.run("unload-all-data"); }

  // Per string of the window in order: "COLOUR label", the label read from the field the window
  // labels the string with; "COLOUR square" for a string without a label (a legend's square).
  static Texts strings() {
    const auto& window = platform::dm::design_window();
    const auto& records = window.strings;
    const auto colour = static_cast<std::size_t>(records.find("COLOUR"));
    Texts shown;
    for (const auto& s : window.all_strings()) {
      const auto label = window.labels.find(s.number);
      shown.push_back(
          records.value_text(colour, s.first) +
          (label == window.labels.end()
               ? std::string(" square")
               : " " + records.value_text(static_cast<std::size_t>(records.find(label->second)), s.first)));
    }
    return shown;
  }

  DatamineProject project;
};

// The block values 0.5, 1.5 and 3 fall into three classes of about equal counts: the bounds are the
// values a sixth, two sixths ... of the way through the sorted values (indexes 6k/6 of 3: 0, 1, 1, 2,
// 2), kept where above the lowest and above the bound before: 1.5 and 3. So "< 1.5" (0.5) is blue,
// code 2; ">= 3" (3.0) is red, code 1; "1.5 - 3" (1.5) between them, olive (code 14), the code nearest
// the ramp's middle colour, halfway from green to yellow. Each block is labelled with its value to two
// decimals; the legend heads with the field (black, code 16) and shows each class as a square in its
// colour with its range written beside it.
TEST_F(MiningBlockPlot, ValuePlotColoursAndLabelsEachBlockWithALegend) {
  project.run("get-all-strings &dom_eval_per ''");  // the plot replaces what the window showed
  project.run("opsys 'mblkval_vosk.epr'");
  EXPECT_EQ(strings(), (Texts{"1 3.00", "2 0.50", "14 1.50", "16 AU", "2 square", "2 < 1.5", "14 square",
                              "14 1.5 - 3", "1 square", "1 >= 3"}));
  const auto& window = platform::dm::design_window();
  // Each block keeps its four corners; the view looks at the blocks' height.
  EXPECT_EQ(window.all_strings().front().count, 4u);
  ASSERT_TRUE(window.view_plane);
  EXPECT_DOUBLE_EQ(*window.view_plane, 100);
}

TEST_F(MiningBlockPlot, IdentifierPlotGivesEachBlockItsColourAndNumber) {
  project.run("opsys 'MBLKID_dom.epr'");
  EXPECT_EQ(strings(), (Texts{"1 B7", "2 B8", "3 B9"}));
  // Without BLOCKNO the perimeter number is the identifier.
  project.write_table("dom_eval_per", {"PVALUE", "XP", "YP", "ZP"},
                      {{"4", "0", "0", "0"}, {"4", "5", "0", "0"}, {"4", "5", "5", "0"}});
  project.run("opsys 'mblkid_dom.epr'");
  EXPECT_EQ(strings(), (Texts{"1 4"}));
}

TEST_F(MiningBlockPlot, RefusesWhatItCannotDraw) {
  const std::pair<const char*, const char*> cases[] = {
      {"opsys 'mblkval_pit.epr'",
       "the plot mblkval_pit.epr draws the blocks of pit_eval_perval, which is not in the project directory"},
      {"opsys 'mblkval_..\\\\vosk.epr'", "the stand-in runs no program of the operating system"},
      {"opsys 'del *.dm'", "the stand-in runs no program of the operating system"},
  };
  for (const auto& [command, reason] : cases) {
    SCOPED_TRACE(command);
    dm_testing::expect_rejected(project, command, reason);
  }
  project.write_table("pit_eval_perval", {"PVALUE", "XP", "YP", "ZP"}, {{"1", "0", "0", "0"}});
  dm_testing::expect_rejected(project, "opsys 'mblkval_pit.epr'",
                              "pit_eval_perval has no numeric field of block values to plot");
  project.write_table("pit_eval_perval", {"XP", "YP", "ZP", "AU"}, {{"0", "0", "0", "1"}});
  dm_testing::expect_rejected(
      project, "opsys 'mblkval_pit.epr'",
      "pit_eval_perval has no numeric field PVALUE: it is not a file of block perimeters");
}

}  // namespace
