// The combination of LDC reef models (Combine form, operation code 2) carried out by the Datamine
// stand-in: the LDC models of reefs A1 and B on one prototype are folded into one, and both class sets,
// the flags, the overall grades AU and NAU are checked against figures worked out by hand.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "combination/frm_combine.h"
#include "combination/model_figures.h"
#include "platform/datamine/table.h"
#include "shared/helpers_fixture.h"
#include "support/shell_windows.h"

namespace {

using combination_testing::expect_figures;
using combination_testing::field_value;
using combination_testing::FieldFigures;
using platform::dm::Table;
using Lines = std::vector<std::string>;

void write_text(const std::string& windows_path, const std::string& content) {
  std::ofstream(base::resolve(windows_path), std::ios::binary) << content;
}

// A cell of an LDC reef model: its centre X (10 m cubes in a row along X from 0) and the values of the
// classes it holds, by field name; every other class field of the model is 0 there, and "-" stands
// for an absent value.
struct Cell {
  double x;
  std::vector<std::pair<std::string, std::string>> values;
};

class LdcReefCombining : public helpers_testing::HelpersTest {
 protected:
  LdcReefCombining() {
    testing_support::register_shell_windows();
    g_time_delay = 10;
    write_text("C:\\proj\\OXV.mdb", "");
    // Six cut-offs: classes 1 to 7.
    write_text("C:\\proj\\cur_cutoff.txt", " 6 \r\n 1 \r\n 2 \r\n 3 \r\n 4 \r\n 5 \r\n 6 \r\n");
    project.run("protom  &OUT=proto @ROTMOD=0 'N' 'N' '0' '0' '0' '10' '10' '10' '4' '1' '1'");
  }

  // A model on the prototype with TP1..TP7, GP1..GP7, LMTP1..LMTP7 and LMGP1..LMGP7.
  void write_model(const std::string& name, const std::vector<Cell>& cells) {
    Lines fields{"XC", "YC", "ZC"};
    for (const char* prefix : {"TP", "GP", "LMTP", "LMGP"})
      for (int j = 1; j <= 7; ++j) fields.push_back(prefix + std::to_string(j));
    std::vector<Lines> rows;
    for (const Cell& c : cells) {
      Lines row{std::to_string(c.x), "5", "5"};
      row.resize(fields.size(), "0");
      for (const auto& [field, value] : c.values)
        for (std::size_t f = 0; f < fields.size(); ++f)
          if (fields[f] == field) row[f] = value;
      rows.push_back(row);
    }
    project.write_table("_cells", fields, rows);
    project.run("ijkgen  &PROTO=proto &IN=_cells &OUT=_placed *X=XC *Y=YC *Z=ZC");
    project.run("sort  &IN=_placed &OUT=" + name + " *KEY1=IJK");
  }
};

TEST_F(LdcReefCombining, BothClassSetsFoldIndependentlyIntoAuAndNau) {
  // Cell 1 (X 5): both reefs; the grade classes over-full, the LM classes not.
  // Cell 2 (X 15): both reefs; the LM classes over-full, the grade classes not.
  // Cell 3 (X 25): A1 only, its TP2 absent.
  // Cell 4 (X 35): B only, in class 7 and LM class 4 (the last class of WNAU1).
  write_model("A1_ldc_ALL1",
              {{5,
                {{"TP1", ".4"},
                 {"GP1", ".5"},
                 {"TP2", ".3"},
                 {"GP2", "2"},
                 {"LMTP1", ".2"},
                 {"LMGP1", "1"},
                 {"LMTP5", ".3"},
                 {"LMGP5", "6"}}},
               {15, {{"TP1", ".3"}, {"GP1", "2"}, {"LMTP2", ".7"}, {"LMGP2", "1.5"}}},
               {25, {{"TP1", ".5"}, {"GP1", "1.2"}, {"TP2", "-"}, {"LMTP6", ".4"}, {"LMGP6", "9"}}}});
  write_model("B_ldc_ALL1", {{5,
                              {{"TP1", ".2"},
                               {"GP1", "1"},
                               {"TP2", ".3"},
                               {"GP2", "4"},
                               {"LMTP1", ".2"},
                               {"LMGP1", "3"},
                               {"LMTP5", ".1"},
                               {"LMGP5", "8"}}},
                             {15, {{"TP3", ".2"}, {"GP3", "5"}, {"LMTP2", ".5"}, {"LMGP2", "3"}}},
                             {35, {{"TP7", ".25"}, {"GP7", "12"}, {"LMTP4", ".25"}, {"LMGP4", "10"}}}});
  g_op_code = 2;
  auto& form = forms::instance<frm_combine>();
  form.Text1.set_text("ldc_ab");
  form.List1.add_item("C:\\proj\\A1_ldc_ALL1.dm");
  form.List1.add_item("C:\\proj\\B_ldc_ALL1.dm");
  form.show();
  driver.expect_message("Complete: ldc_ab written, combining A1_ldc_ALL1 and B_ldc_ALL1.");
  driver.click(form.Command2);
  ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;

  const Table out = project.read_table("ldc_ab");
  ASSERT_EQ(out.rows(), 4u);
  // Worked by hand. In each class the grades are weighted by the two models' proportions before these
  // are added; a set whose proportions add up to more than 1 is scaled back to 1 and flagged, each
  // set on its own; AU and NAU are the proportion-weighted means of each set's class grades.
  //   cell 1, grade classes: TP1 = .4 + .2 = .6, TP2 = .3 + .3 = .6, TOTTP = 1.2 > 1: FLAG 1,
  //     TFAC = 1 / 1.2 = .8333333, TP1 = TP2 = .6 / 1.2 = .5, TOTTP recomputed .5 + .5 = 1;
  //     GP1 = (.5 x .4 + 1 x .2) / .6 = .4 / .6 = .6666667, GP2 = (2 x .3 + 4 x .3) / .6 = 3;
  //     AU = (.6666667 x .5 + 3 x .5) / 1 = 1.8333333.
  //   cell 1, LM classes: LMTP1 = .2 + .2 = .4, LMTP5 = .3 + .1 = .4, LMTOTTP = .8: LMFLAG 0, no scaling;
  //     LMGP1 = (1 x .2 + 3 x .2) / .4 = 2, LMGP5 = (6 x .3 + 8 x .1) / .4 = 2.6 / .4 = 6.5;
  //     WNAU1 = 2 x .4 = .8 (classes 1-4), WNAU2 = 6.5 x .4 = 2.6 (classes 5-7),
  //     NAU = (.8 + 2.6) / .8 = 4.25.
  //   cell 2, grade classes: TP1 .3 (A1), TP3 .2 (B), TOTTP .5: FLAG 0; GP1 = (2 x .3 + 0) / .3 = 2,
  //     GP3 = (0 + 5 x .2) / .2 = 5; AU = (2 x .3 + 5 x .2) / .5 = 1.6 / .5 = 3.2.
  //   cell 2, LM classes: LMTP2 = .7 + .5 = 1.2 > 1: LMFLAG 1, LMTFAC 1 / 1.2, LMTP2 = 1, LMTOTTP 1;
  //     LMGP2 = (1.5 x .7 + 3 x .5) / 1.2 = 2.55 / 1.2 = 2.125; WNAU1 = 2.125, WNAU2 = 0, NAU = 2.125.
  //   cell 3, A1 alone (B's values and A1's absent TP2 count 0): TP1 .5, GP1 = 1.2 x .5 / .5 = 1.2,
  //     TP2 0, GP2 0 (0 / 0 in the fold, then absent made 0), TOTTP .5, AU 1.2; LMTP6 .4, LMGP6 9,
  //     LMTOTTP .4, WNAU1 0, WNAU2 = 9 x .4 = 3.6, NAU = 3.6 / .4 = 9; FLAG and LMFLAG 0.
  //   cell 4, B alone: TP7 .25, GP7 12, TOTTP .25, AU = 12 x .25 / .25 = 12; LMTP4 .25, LMGP4 10,
  //     WNAU1 = 10 x .25 = 2.5, WNAU2 0, LMTOTTP .25, NAU = 2.5 / .25 = 10.
  const FieldFigures<4> expected[] = {
      {"TP1", {.5, .3, .5, 0}},
      {"TP2", {.5, 0, 0, 0}},
      {"TP3", {0, .2, 0, 0}},
      {"TP7", {0, 0, 0, .25}},
      {"GP1", {.4 / .6, 2, 1.2, 0}},
      {"GP2", {3, 0, 0, 0}},
      {"GP3", {0, 5, 0, 0}},
      {"GP7", {0, 0, 0, 12}},
      {"TOTTP", {1, .5, .5, .25}},
      {"FLAG", {1, 0, 0, 0}},
      {"AU", {(.4 / .6) * .5 + 1.5, 3.2, 1.2, 12}},
      {"LMTP1", {.4, 0, 0, 0}},
      {"LMTP2", {0, 1, 0, 0}},
      {"LMTP4", {0, 0, 0, .25}},
      {"LMTP5", {.4, 0, 0, 0}},
      {"LMTP6", {0, 0, .4, 0}},
      {"LMGP1", {2, 0, 0, 0}},
      {"LMGP2", {0, 2.125, 0, 0}},
      {"LMGP5", {6.5, 0, 0, 0}},
      {"LMGP6", {0, 0, 9, 0}},
      {"LMTOTTP", {.8, 1, .4, .25}},
      {"LMFLAG", {0, 1, 0, 0}},
      {"WNAU1", {.8, 2.125, 0, 2.5}},
      {"WNAU2", {2.6, 0, 3.6, 0}},
      {"NAU", {4.25, 2.125, 9, 10}},
  };
  expect_figures(out, expected);
  // The scaling factors, where a set was over-full.
  EXPECT_NEAR(field_value(out, "TFAC", 0), 1 / 1.2, 1e-6);
  EXPECT_NEAR(field_value(out, "LMTFAC", 1), 1 / 1.2, 1e-6);
  // The folded model's own copies of the fields are gone.
  for (const char* field : {"T1", "G1", "LMT1", "LMG1"}) EXPECT_LT(out.find(field), 0) << field;
}

}  // namespace
