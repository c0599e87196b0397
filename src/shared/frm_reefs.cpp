#include "shared/frm_reefs.h"

#include <array>

#include "base/channels.h"
#include "base/drives.h"
#include "base/text_rules.h"
#include "platform/dialogs.h"
#include "shared/code_tables.h"
#include "shared/form_design.h"
#include "shared/frm_SelectReefsAndDomains.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"

namespace {

const bool registered = forms::register_form<frm_reefs>();

constexpr const char* kOneBlank = " ";
constexpr const char* kNoReefSelected = "You have not selected any reefs.  Please select at least one reef.";

// The boxes from top to bottom of the left and the right column.
constexpr std::array<int, 20> kLeftColumn{19, 18, 17, 16, 15, 14, 13, 12, 11, 39,
                                          10, 9,  8,  7,  6,  5,  4,  3,  2,  1};
constexpr std::array<int, 19> kRightColumn{37, 36, 35, 34, 38, 33, 32, 31, 30, 29,
                                           28, 27, 26, 25, 24, 23, 22, 21, 20};

constexpr int kRowTop = 240;
constexpr int kRowStep = 210;
constexpr int kBoxHeight = 195;
constexpr int kBoxWidth = 1400;

}  // namespace

frm_reefs::frm_reefs() : Form(form_name) {
  set_caption("Reefs");
  set_style(kChildPanelStyle);
  move(0, 0, 3480, 6840);

  design(Frame7, "Reefs", {60, 0, 3255, 4575});
  auto place_column = [&](const auto& column, int left) {
    for (std::size_t row = 0; row < column.size(); ++row) {
      auto& box = rcb.add(column[row]);
      box.set_container(Frame7);
      box.set_geometry({left, kRowTop + static_cast<int>(row) * kRowStep, kBoxWidth, kBoxHeight});
    }
  };
  place_column(kLeftColumn, 120);
  place_column(kRightColumn, 1720);
  Line1.set_container(Frame7);
  Line1.set_ends(1620, 200, 1620, 4500);

  design(Frame4, "", {60, 4620, 3255, 1755});
  design(Command3, "Select All", {120, 240, 1455, 375}, &Frame4);
  design(Command10, "Un-Select All", {1680, 240, 1455, 375}, &Frame4);
  design(btnSelectReefDomains, "Select Reef Domains to Process", {120, 720, 3015, 435}, &Frame4)
      .set_font({.bold = true});
  design(rbtAllDomains, "All Domains", {240, 1260, 1335, 255}, &Frame4).set_value(true);
  design(rbtSelectedDomains, "Only Selected", {1680, 1260, 1455, 255}, &Frame4);

  Command3.on(forms::Event::Click, [this] { Command3_Click(); });
  Command10.on(forms::Event::Click, [this] { Command10_Click(); });
  btnSelectReefDomains.on(forms::Event::Click, [this] { btnSelectReefDomains_Click(); });
  rbtAllDomains.on(forms::Event::Click, [this] { domain_choice_Click(); });
  rbtSelectedDomains.on(forms::Event::Click, [this] { domain_choice_Click(); });
}

void frm_reefs::Form_Load() {
  move(g_next_left, g_next_top);
  if (g_site_profile == 6) {
    set_caption("Zone codes");
    Frame7.set_caption("Zones");
  }
  for (int i = 1; i <= kReefCount; ++i) rcb[i].set_caption(kOneBlank);
  try {
    caption_boxes();
  } catch (const ReefSetupInvalid& e) {
    // A line the reef-code rule refuses is told at once, and no box is offered: a box would stand for
    // a code no step can take.
    for (int i = 1; i <= kReefCount; ++i) rcb[i].set_visible(false);
    dialogs::msg_box(e.description(), dialogs::vbCritical);
    return;
  } catch (const base::RuntimeError&) {
    // An unreadable reef_4.txt stops the load: the boxes captioned so far keep their captions and
    // none is hidden.
    return;
  }
  for (int i = 1; i <= kReefCount; ++i) rcb[i].set_visible(rcb[i].caption() != kOneBlank);
  if (g_all_domains != 0)
    rbtAllDomains.set_value(true);
  else
    rbtSelectedDomains.set_value(true);
}

void frm_reefs::caption_boxes() {
  if (g_site_profile == 1) {
    for (int i = 1; i <= kReefCount; ++i) rcb[i].set_caption(m_get_reef_f024(static_cast<std::int16_t>(i)));
    return;
  }
  int n = 0;
  for (const std::string& line : reef_setup_lines()) rcb[++n].set_caption(line);
}

bool frm_reefs::has_reef(int i) const {
  const auto& box = rcb[i];
  return box.visible() && !base::trim(box.caption()).empty();
}

void frm_reefs::tick_every_reef() {
  for (int i = 1; i <= kReefCount; ++i)
    if (has_reef(i)) rcb[i].set_value(forms::vbChecked);
}

// "Select All": captions the boxes afresh from the profile's reef codes and ticks every shown box that
// carries one; visibility stays as the load set it. An unreadable reef_4.txt ticks nothing.
void frm_reefs::Command3_Click() {
  bool captioned = false;
  run_procedure({418, "", "frm_reefs"}, [&] {
    caption_boxes();
    captioned = true;
  });
  if (captioned) tick_every_reef();
}

void frm_reefs::Command10_Click() {
  for (int i = 1; i <= kReefCount; ++i) rcb[i].set_value(forms::vbUnchecked);
}

void frm_reefs::btnSelectReefDomains_Click() {
  if (!m_main_p074_any_reef_selected()) {
    dialogs::msg_box(kNoReefSelected);
    return;
  }
  forms::instance<frm_SelectReefsAndDomains>().show(forms::Modality::Modal);
  rbtSelectedDomains.set_value(true);
  g_all_domains = kFalse;
}

void frm_reefs::domain_choice_Click() {
  g_all_domains = rbtAllDomains.value() ? kTrue : kFalse;
}

std::int16_t m_main_p074_any_reef_selected() {
  auto& form = forms::instance<frm_reefs>();
  for (int i = 1; i <= kReefCount; ++i)
    if (form.rcb[i].value() != forms::vbUnchecked) return kTrue;
  return kFalse;
}
