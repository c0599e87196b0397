/*
 * Lets the user choose a pit and carries that choice into the shared state and two other forms.
 * Loading the form fills the list from the site profile. A click looks the chosen text up in a
 * table of presets, records the project area and sets the reef boxes of frm_reefs. Where the
 * preset has an origin, it also writes the nine start-prototype boxes of FRM_PROP.
 */
#include "shared/sel_proj_area.h"

#include <array>
#include <optional>
#include <stdexcept>
#include <vector>

#include "shared/code_tables.h"
#include "shared/form_design.h"
#include "shared/frm_reefs.h"
#include "shared/shared_state.h"

namespace {

// Initialised for its side effect: the call registers the form, and the bool only gives it a place
// to run at start-up.
const bool registered = forms::register_form<sel_proj_area>();

// What choosing a pit does to the reef boxes.
enum class ReefBoxes { Unchanged, TickOnly, TickEveryReef, Rename };

// One row per pit. The text matched against the list and the value recorded as project area are
// kept apart because they can differ, as "Ovra" and "OVRA" do. Only the list that belongs to the
// row's ReefBoxes case is read; the other stays empty.
struct Preset {
  const char* pit;
  const char* project_area;
  ReefBoxes boxes;
  std::vector<int> ticked;                           // TickOnly
  std::vector<const char*> captions;                 // Rename: boxes 1, 2, ...
  std::optional<std::array<const char*, 3>> origin;  // the start prototype's X, Y and Z origin
};

// Built on the first call and kept for the life of the program, so references to its rows stay
// valid.
const std::vector<Preset>& presets() {
  static const std::vector<Preset> table{
      {"Ruvessa",
       "Ruvessa",
       ReefBoxes::TickOnly,
       {6, 12, 13, 16, 22, 24, 25, 27, 35, 39},
       {},
       std::array{"-46000", "-2907000", "-2600"}},
      {"Tolma",
       "Tolma",
       ReefBoxes::TickOnly,
       {13, 15, 16, 25, 27, 30, 35, 36, 39},
       {},
       std::array{"-41000", "-2911000", "-2400"}},
      {"Yssel",
       "Yssel",
       ReefBoxes::TickOnly,
       {4, 8, 9, 10, 12, 13, 14, 17, 19, 25, 35},
       {},
       std::array{"-52000", "-2903000", "-2700"}},
      {"Wendaro",
       "Wendaro",
       ReefBoxes::TickOnly,
       {13, 15, 16, 24, 25, 27, 30, 32, 35, 38, 39},
       {},
       std::nullopt},
      {"Harleth North",
       "Harleth North",
       ReefBoxes::Rename,
       {},
       {"B_ST", "B_MA", "B_GU", "B_LI", "B_K1", "B_K2", " "},
       std::nullopt},
      {"Harleth East",
       "Harleth East",
       ReefBoxes::Rename,
       {},
       {"B_ST", "B_MA", "B_GU", "B_K1", "B_K2", "B_LI", "B_MA1", "B_MA2", "B_MA3", " "},
       std::nullopt},
      {"Ovra", "OVRA", ReefBoxes::TickEveryReef, {}, {}, std::nullopt},
      {"Gelmo", "Gelmo", ReefBoxes::Unchanged, {}, {}, std::nullopt},
      {"Cadra South", "Cadra South", ReefBoxes::Unchanged, {}, {}, std::nullopt},
  };
  return table;
}

// The first name in each list is the text the box shows when the form loads, so the order matters.
const std::vector<const char*> kProfile1Pits{"Ruvessa", "Tolma", "Yssel", "Wendaro"};
const std::vector<const char*> kProfile2Pits{"Harleth North", "Harleth East",  "Feyor North", "Pelvar",
                                             "Ovra",          "Gelmo",         "Orvik North", "Orvik",
                                             "Cadra North",   "Cadra Central", "Cadra South"};

// Box k (1..9) of the unrotated start prototype on the block-model origins form, which loads it.
forms::TextBox& start_prototype_box(int k) {
  forms::Form* origins = forms::find_form("FRM_PROP");
  auto* box = origins ? dynamic_cast<forms::TextBox*>(origins->control("Text1", k)) : nullptr;
  // A form that is not found, a missing control and a control that is not a text box all arrive
  // here as null, so callers can use the returned reference without a test.
  if (!box) throw std::logic_error("the block-model origins form FRM_PROP is not part of this program");
  return *box;
}

void apply_reef_boxes(const Preset& preset) {
  auto& reefs = forms::instance<frm_reefs>();
  switch (preset.boxes) {
    case ReefBoxes::Unchanged:
      return;
    case ReefBoxes::TickOnly:
      // All boxes are cleared before the preset's are ticked, so nothing carries over from an
      // earlier choice: going from Ruvessa to Tolma leaves box 6 clear.
      for (int i = 1; i <= kReefCount; ++i) reefs.rcb[i].set_value(forms::vbUnchecked);
      for (int i : preset.ticked) reefs.rcb[i].set_value(forms::vbChecked);
      return;
    case ReefBoxes::TickEveryReef:
      // Only shown boxes that carry a code: a hidden box stands for no reef.
      reefs.tick_every_reef();
      return;
    case ReefBoxes::Rename:
      // Captions count from 0 and boxes from 1, so captions[0], "B_ST", goes to box 1.
      for (std::size_t n = 0; n < preset.captions.size(); ++n)
        reefs.rcb[static_cast<int>(n) + 1].set_caption(preset.captions[n]);
      return;
  }
}

void fill_start_prototype(const std::array<const char*, 3>& origin) {
  // The order is that of the boxes: 1 to 3 take the pit's origin, and 4 to 9 take values common to
  // all pits that have one.
  const std::array<const char*, 9> values{origin[0], origin[1], origin[2], "25", "25",
                                          "3",       "256",     "256",     "256"};
  for (int k = 1; k <= 9; ++k) start_prototype_box(k).set_text(values[static_cast<std::size_t>(k - 1)]);
}

// Grade models (operation codes 2 and 7) take coarser cells in X and Y.
void adjust_grade_model_cells() {
  if (g_op_code != 2 && g_op_code != 7) return;
  // Doubling the cell size while halving the count keeps the extent in X and Y: 25 x 256 and 50 x
  // 128 both give 6400. Boxes 6 and 9, for Z, keep their values.
  start_prototype_box(4).set_text("50");
  start_prototype_box(5).set_text("50");
  start_prototype_box(7).set_text("128");
  start_prototype_box(8).set_text("128");
}

}  // namespace

sel_proj_area::sel_proj_area() : Form(form_name) {
  set_caption("Select Project");
  set_style(kChildPanelStyle);
  move(0, 0, 3315, 1500);

  design(Frame1, "", {60, 0, 3135, 1035});
  design(Label11, "Select Project Area", {120, 240, 2895, 255}, &Frame1)
      .set_alignment(forms::Alignment::Center);
  Label11.set_font({.bold = true});
  Combo1.set_container(Frame1);
  Combo1.set_geometry({120, 600, 2895, 315});

  Combo1.on(forms::Event::Click, [this] { Combo1_Click(); });
}

void sel_proj_area::Form_Load() {
  move(g_next_left, g_next_top);
  const std::vector<const char*>* pits = g_site_profile == 1   ? &kProfile1Pits
                                         : g_site_profile == 2 ? &kProfile2Pits
                                                               : nullptr;
  // With any other site profile the list stays empty.
  if (!pits) return;
  Combo1.set_text((*pits)[0]);
  for (const char* pit : *pits) Combo1.add_item(pit);
}

void sel_proj_area::Combo1_Click() {
  const std::string pit = Combo1.text();
  // The text must equal the preset's pit exactly, case included, and the first match ends the
  // search.
  for (const auto& preset : presets()) {
    if (pit != preset.pit) continue;
    // The origins form records its own default pit when it loads: load it before the choice is
    // recorded, so that the pit chosen is the one kept.
    if (preset.origin) start_prototype_box(1).form().load();
    g_project_area = preset.project_area;
    apply_reef_boxes(preset);
    if (preset.origin) {
      fill_start_prototype(*preset.origin);
      // This must follow the fill, which writes 25 and 256 into the same boxes and would undo the
      // coarser cells.
      adjust_grade_model_cells();
    }
    return;
  }
}
