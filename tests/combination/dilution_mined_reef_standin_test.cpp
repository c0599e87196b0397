// The dilution by skins of reef B next to the already mined reef A1, carried out by the Datamine
// stand-in: where B's cells lie next to A1's model a skin is taken off on A1's side, the other cells
// get no skin there, every cell with room for it gets the skin of the other side, and A1's own cells
// and block grade stay out of B's model.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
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
using Lines = std::vector<std::string>;

// Four 10 m cubes in a row along X (centres X 5, 15, 25, 35), each a column of its own.
class MinedReefDilution : public combination_testing::FinalModelCells {
 protected:
  MinedReefDilution() : FinalModelCells("'0' '0' '0' '10' '10' '10' '4' '1' '1'") {}
};

TEST_F(MinedReefDilution, CellsNextToTheMinedReefLoseASkinAndTheMinedReefStaysOut) {
  // B: cell X 5 next to A1, cells X 15 and X 25 not.
  write_final_model("B_finmod_p", {"CW", "TP1", "GP1", "TP2", "GP2", "PROPG"},
                    {{"5", "5", "5", "1.5", ".6", "5", ".2", "10", ".8"},
                     {"15", "5", "5", "2", "1", "3", "0", "0", "1"},
                     {"25", "5", "5", "1", ".5", "4", "0", "0", ".5"}});
  // A1, already mined: over (or under) B's cell X 5, and alone in cell X 35.
  write_final_model(
      "A1_finmod_p", {"CW", "TP1", "GP1", "AUBLK", "PROPG"},
      {{"5", "5", "5", "1.2", ".7", "8", "6", ".9"}, {"35", "5", "5", "1", ".5", "7", "7", ".5"}});
  struct Case {
    const char* suffix;
    bool mined_above;  // A1 mined above B (top "Exclude Already Mined") or below it (bottom)
    FieldFigures<3> figures[7];
    double gp2;  // class 2, held in X 5 only (elsewhere its grade is 0 / 0, the package's to give)
    const char* message;
  };
  // Worked by hand. Each cell is a column of its own, whose reef height is TOT x 10 m and whose room
  // is the rest of the cell (none in a full cell). The skin that "Dilute"s adds its thickness t to the
  // column's room: TFx = 1 + room x t / (reef x max(room, t)); the skin excluded next to the mined
  // reef takes .3 m of the column's reef: TFx = 1 - .3 / reef in the flagged cell X 5, 1 elsewhere.
  // TF = 1 + (TFT - 1) + (TFB - 1) (no cell passes its whole, so no cap); TPn x TF; GPn' = (GPn +
  // (TFT - 1) x .1 + (TFB - 1) x .1) / TF (both skin grades are .1), except that in the cell next to
  // the mined reef the skin taken off on its side leaves at the cell's own grade GPn (it is B's ore,
  // gone with A1), so the grade there is what is left of B's metal plus the other skin's, over the
  // diluted height. CW is not used.
  const Case cases[] = {
      // A1 above; bottom skin .2 m.
      //   X 5 (TOT .8: reef 8 m, room 2 m): TFT = 1 - .3 / 8 = .9625, TFB = 1 + 2 x .2 / (8 x 2) = 1.025,
      //     TF = .9875; TP1 = .6 x .9875 = .5925, TP2 = .2 x .9875 = .1975, TOT = .79;
      //     GP1 = (5 - .0375 x 5 + .025 x .1) / .9875 = 4.815 / .9875 = 4.8759494
      //       (by the metal: 7.7 m of B at 5 and .2 m of skin at .1 over 7.9 m: 38.52 / 7.9),
      //     GP2 = (10 - .375 + .0025) / .9875 = 9.7493671 (77.02 / 7.9).
      //   X 15 (TOT 1: reef 10 m, no room): TFT = TFB = TF = 1; TP1 = 1, GP1 = 3. The skin finds no room.
      //   X 25 (TOT .5: reef 5 m, room 5 m): TFT = 1, TFB = 1 + 5 x .2 / (5 x 5) = 1.04, TF = 1.04;
      //     TP1 = .52, GP1 = (4 + .04 x .1) / 1.04 = 3.85 (20.02 / 5.2).
      {"top",
       true,
       {{"TFT", {.9625, 1, 1}},
        {"TFB", {1.025, 1, 1.04}},
        {"TF", {.9875, 1, 1.04}},
        {"TP1", {.5925, 1, .52}},
        {"TP2", {.1975, 0, 0}},
        {"TOT", {.79, 1, .52}},
        {"GP1", {4.815 / .9875, 3, 3.85}}},
       9.6275 / .9875,
       "Complete\n\nWritten: B_dil_top.\nB: the skins, 0.2 m, were added once to each column of cells of "
       "B_finmod_p (3 columns), "
       "to "
       "the reef height its cells hold there (TOT x ZINC; 7.67 m on average), not to CW. In 1 column the "
       "reef's "
       "cells leave less room than 0.2 m (0 m on average): it took only the room there is."},
      // A1 below; top skin .3 m.
      //   X 5: TFT = 1 + 2 x .3 / (8 x 2) = 1.0375, TFB = 1 - .3 / 8 = .9625, TF = 1; TP1 .6, TP2 .2,
      //     TOT .8; GP1 = 5 + .0375 x .1 - .0375 x 5 = 4.81625 (by the metal: .3 m of skin at .1 and
      //     7.7 m of B at 5 over 8 m: 38.53 / 8), GP2 = 10 + .00375 - .375 = 9.62875 (77.03 / 8).
      //   X 15: TF = 1; TP1 = 1, GP1 = 3.
      //   X 25: TFT = 1 + 5 x .3 / (5 x 5) = 1.06, TFB = 1, TF = 1.06; TP1 = .53,
      //     GP1 = (4 + .06 x .1) / 1.06 = 3.7792453 (20.03 / 5.3).
      {"bottom",
       false,
       {{"TFT", {1.0375, 1, 1.06}},
        {"TFB", {.9625, 1, 1}},
        {"TF", {1, 1, 1.06}},
        {"TP1", {.6, 1, .53}},
        {"TP2", {.2, 0, 0}},
        {"TOT", {.8, 1, .53}},
        {"GP1", {4.81625, 3, 4.006 / 1.06}}},
       9.62875,
       "Complete\n\nWritten: B_dil_bottom.\nB: the skins, 0.3 m, were added once to each column of cells of "
       "B_finmod_p (3 columns), "
       "to "
       "the reef height its cells hold there (TOT x ZINC; 7.67 m on average), not to CW. In 1 column the "
       "reef's "
       "cells leave less room than 0.3 m (0 m on average): it took only the room there is."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.suffix);
    forms::instance<frm_reefs>().rcb[2].set_value(forms::vbChecked);  // B
    auto& form = forms::instance<frm_dilution>();
    form.Option1.set_value(true);  // "Top and Bottom Skin (m)", the form's default boxes
    // The mined side "Exclude Already Mined" (.3 m of reef A1), the other side "Dilute".
    (c.mined_above ? form.Option4 : form.Option3).set_value(true);
    (c.mined_above ? form.Option5 : form.Option6).set_value(true);
    driver.answer_input(c.suffix);
    driver.expect_message(c.message);
    m_frm_dilution_p();
    ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;

    const std::string name = std::string("B_dil_") + c.suffix;
    const Table out = project.read_table(name);
    // B's three cells and no other: A1's cell X 35 is not B's.
    EXPECT_EQ(project.column(name, "XC"), (Lines{"5", "15", "25"}));
    ASSERT_EQ(out.rows(), 3u);
    expect_figures(out, c.figures);
    EXPECT_NEAR(field_value(out, "GP2", 0), c.gp2, 1e-6);
    EXPECT_EQ(field_value(out, "FLAG", 0), 1) << "the cell next to the mined reef is flagged";
    // B's own CW and PROPG stay in the cell next to A1 (A1's CW is erased, its PROPG is A1's).
    const FieldFigures<3> kept[] = {{"CW", {1.5, 2, 1}}, {"PROPG", {.8, 1, .5}}};
    expect_figures(out, kept);
    // A1's block grade (6 over cell X 5) is erased from its copy on either side: B has none of its own,
    // so none is carried into B's cell.
    EXPECT_LT(out.find("AUBLK"), 0) << "B's model took A1's block grade";
  }
}

}  // namespace
