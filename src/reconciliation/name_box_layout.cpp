#include "reconciliation/name_box_layout.h"

#include <stdexcept>

#include "platform/forms/box_check.h"
#include "reconciliation/setting_items.h"
#include "shared/file_dialogs.h"
#include "shared/shared_state.h"

void place_frames(forms::TabControl& tabs, int tab, std::initializer_list<FramePlace> frames) {
  for (const FramePlace& f : frames) {
    f.frame->set_caption(f.caption);
    f.frame->set_geometry(f.place);
    f.frame->set_container(tabs, tab);
  }
}

void place_name_box(forms::Form& form, forms::ControlArray<forms::Label>& labels, const NameBoxPlace& place) {
  const int top = 270 + 360 * place.row;
  auto& label = labels.add(place.number);
  label.set_caption(place.caption);
  label.set_geometry({120, top + 30, 2040, 255});
  label.set_container(*place.frame);
  forms::TextBox& box = name_box(form, place.number);
  box.set_text(place.design_text);
  forms::accepts(box, recon_name_rule(), place.caption);
  box.set_geometry({2160, top, 1860, 285});
  box.set_container(*place.frame);
}

forms::TextBox& name_box(forms::Form& form, int number) {
  forms::Control* box = form.control("Text" + std::to_string(number));
  if (!box) throw std::logic_error(form.name() + " has no box Text" + std::to_string(number));
  return static_cast<forms::TextBox&>(*box);
}

void place_browse_button(forms::Form& form, forms::ControlArray<forms::CommandButton>& buttons, int index,
                         int number) {
  const forms::TextBox& box = name_box(form, number);
  auto& button = buttons.add(index);
  button.set_caption("...");
  button.set_geometry({box.left() + box.width() + 60, box.top(), 375, 285});
  button.set_container(*box.container());
}

void browse_into(forms::TextBox& box) {
  if (m_get_dm_filename_p051("Block Model")) box.set_text(g_current_file);
}
