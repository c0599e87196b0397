// The dilution by skins carried out by the stand-in on a reef that spans two cells of a column: the
// skins are added once to the column, whatever width CW says, and a column whose cells leave less room
// than the skins takes only that room, which the person is told.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combination/final_model_cells.h"
#include "combination/frm_dilution.h"
#include "combination/m_frm_dilution_p.h"
#include "combination/model_figures.h"
#include "platform/datamine/table.h"
#include "shared/frm_reefs.h"

namespace {

using combination_testing::expect_figures;
using combination_testing::field_value;
using combination_testing::FieldFigures;
using platform::dm::Table;

// Cells of 10 x 10 x 2 m from (0, 0, 0): two columns (X 5 and X 15), two cells high.
class SkinColumns : public combination_testing::FinalModelCells {
 protected:
  SkinColumns() : FinalModelCells("'0' '0' '0' '10' '10' '2' '2' '1' '2'") {}
};

TEST_F(SkinColumns, TheSkinsAreAddedOnceToEachColumn) {
  // A 1.6 m reef at 2 g/t with CW 1 in every cell, as the geological model writes it when no step
  // measured the channel width. Column X 5: .6 m of it in the lower cell (TP1 .3 of 2 m) and 1 m in
  // the upper one (TP1 .5). Column X 15: all 1.6 m in the lower cell (TP1 .8).
  write_final_model(
      "A1_finmod_p", {"CW", "TP1", "GP1"},
      {{"5", "5", "1", "1", ".3", "2"}, {"5", "5", "3", "1", ".5", "2"}, {"15", "5", "1", "1", ".8", "2"}});
  forms::instance<frm_reefs>().rcb[1].set_value(forms::vbChecked);
  auto& form = forms::instance<frm_dilution>();
  form.Option1.set_value(true);  // "Top and Bottom Skin (m)": .3 m @ .1 g/t on top, .2 m @ .1 g/t below
  form.Option3.set_value(true);
  form.Option5.set_value(true);
  driver.answer_input("sk");
  // Column X 5: the reef's cells hold 1.6 m of reef and leave 1.4 + 1 = 2.4 m of room, more than
  // the .5 m of skins. Column X 15: 1.6 m of reef and .4 m of room, less than the skins.
  driver.expect_message(
      "Complete\n\nWritten: A1_dil_sk.\nA1: the skins, 0.5 m, were added once to each column of cells of "
      "A1_finmod_p (2 columns), "
      "to "
      "the reef height its cells hold there (TOT x ZINC; 1.6 m on average), not to CW. In 1 column the "
      "reef's "
      "cells leave less room than 0.5 m (0.4 m on average): it took only the room there is.");
  m_frm_dilution_p();
  ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;

  // Each cell takes the column's skins in proportion to its room over the column's room, the top skin's
  // .3 and the bottom's .2 of the .5 alike: TFT = 1 + room x .3 / (reef x max(column room, .5)).
  //   X 5, lower (reef .6, room 1.4): TFT = 1 + .42 / 1.44 = 1.2916667, TFB = 1 + .28 / 1.44 =
  //     1.1944444, TF = 1.4861111; TP1 = .3 x TF = .4458333 (the cell gains 1.4 x .5 / 2.4 = .2916667 m);
  //     GP1 = (2 + .2916667 x .1 + .1944444 x .1) / TF = 2.0486111 / 1.4861111 = 1.3785047
  //     (by the metal: (.6 x 2 + .2916667 x .1) / .8916667).
  //   X 5, upper (reef 1, room 1): TFT = 1 + .3 / 2.4 = 1.125, TFB = 1 + .2 / 2.4 = 1.0833333,
  //     TF = 1.2083333; TP1 = .5 x TF = .6041667 (the cell gains .2083333 m); GP1 = (2 + .0125 +
  //     .0083333) / TF = 2.0208333 / 1.2083333 = 1.6724138.
  //   X 15 (reef 1.6, room .4 < .5): TFT = 1 + .4 x .3 / (1.6 x .5) = 1.15, TFB = 1 + .4 x .2 / .8 =
  //     1.1, TF = 1.25; TP1 = .8 x 1.25 = 1 (the cell is full: .4 m of skins, not .5); GP1 = (2 + .015
  //     + .01) / 1.25 = 1.62.
  const Table out = project.read_table("A1_dil_sk");
  ASSERT_EQ(out.rows(), 3u);
  // The cells in the model's order: X 5 lower, X 5 upper, X 15.
  const FieldFigures<3> figures[] = {
      {"XC", {5, 5, 15}},
      {"TFT", {1 + .42 / 1.44, 1.125, 1.15}},
      {"TFB", {1 + .28 / 1.44, 1 + .2 / 2.4, 1.1}},
      {"TF", {1 + .7 / 1.44, 1 + .5 / 2.4, 1.25}},
      {"TP1", {.3 * (1 + .7 / 1.44), .5 * (1 + .5 / 2.4), 1}},
      {"GP1", {2.0486111 / 1.4861111, 2.0208333 / 1.2083333, 1.62}},
  };
  expect_figures(out, figures);

  // The skins weigh .5 m x 100 m2 x 2.7 t/m3 = 135 t in column X 5 and .4 x 100 x 2.7 = 108 t in
  // X 15: 243 t, from the cells' proportions before and after (TP1 x 200 m3 x 2.7). Each cell of
  // column X 5 diluted as a whole column of CW 1 would have been (TF 1.5) gives .8 m, 216 t there.
  const double before[] = {.3, .5, .8};
  double skins = 0;
  for (std::size_t r = 0; r < out.rows(); ++r) skins += (field_value(out, "TP1", r) - before[r]) * 200 * 2.7;
  EXPECT_NEAR(skins, 243, 1e-6);
  // Column X 5's metal over its diluted height: (1.6 x 2 + .5 x .1) / 2.1 = 3.25 / 2.1 = 1.5476190.
  const double metal = field_value(out, "TP1", 0) * 2 * field_value(out, "GP1", 0) +
                       field_value(out, "TP1", 1) * 2 * field_value(out, "GP1", 1);
  EXPECT_NEAR(metal / 2.1, 3.25 / 2.1, 1e-6);
}

}  // namespace
