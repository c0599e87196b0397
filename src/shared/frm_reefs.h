#pragma once
// The reef selection form "Reefs" ("Zone codes" in site profile 6): the one place where the user
// ticks the reefs a step processes. Steps read the 39 boxes rcb(1..39) directly while they run and
// take the reef code of a ticked box i from m_get_reef_f024(i), never from its caption. The form also
// keeps the choice between all domains of a reef and only the reef-and-domain pairs chosen in
// frm_SelectReefsAndDomains, and opens that form.
#include <cstdint>

#include "platform/forms.h"

class frm_reefs : public forms::Form {
 public:
  static constexpr const char* form_name = "frm_reefs";
  frm_reefs();

  forms::Frame Frame7{*this, "Frame7"};
  forms::ControlArray<forms::CheckBox> rcb{*this, "rcb"};
  forms::Line Line1{*this, "Line1"};
  forms::Frame Frame4{*this, "Frame4"};
  forms::CommandButton Command3{*this, "Command3"};
  forms::CommandButton Command10{*this, "Command10"};
  forms::CommandButton btnSelectReefDomains{*this, "btnSelectReefDomains"};
  forms::OptionButton rbtAllDomains{*this, "rbtAllDomains"};
  forms::OptionButton rbtSelectedDomains{*this, "rbtSelectedDomains"};

  // Box i is shown and carries a reef code (a caption that is not blank): the boxes "Select All"
  // and the project-area presets tick.
  bool has_reef(int i) const;
  // Ticks every box that has_reef(); leaves the others as they are.
  void tick_every_reef();

 protected:
  void Form_Load() override;

 private:
  void Command3_Click();
  void Command10_Click();
  void btnSelectReefDomains_Click();
  void domain_choice_Click();
  // Captions the boxes from the site profile's reef codes: the fixed table of site profile 1, else
  // the lines of reef_4.txt in the project directory. Raises when reef_4.txt cannot be read or holds
  // more than 39 lines; the boxes captioned until then keep their captions.
  void caption_boxes();
};

// -1 when at least one of frm_reefs.rcb(1..39) is ticked (hidden boxes included), else 0. Loads the
// form, hidden, when it is not loaded.
std::int16_t m_main_p074_any_reef_selected();
