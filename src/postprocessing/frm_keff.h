#pragma once
// "Block Size vs Krig Efficiency": the range of SMU block sizes of the block-size study (From, To,
// Increment) and "Apply", which runs the study once the three boxes hold block sizes. No window shows
// the form; it is registered so that a later menu only has to show it.
#include "platform/forms.h"

class frm_keff : public forms::Form {
 public:
  static constexpr const char* form_name = "frm_keff";
  frm_keff();

  forms::Label Label1{*this, "Label1"};  // "From"
  forms::TextBox Text1{*this, "Text1"};
  forms::Label Label2{*this, "Label2"};  // "To"
  forms::TextBox Text2{*this, "Text2"};
  forms::Label Label3{*this, "Label3"};  // "Increment"
  forms::TextBox Text3{*this, "Text3"};
  forms::CommandButton Command1{*this, "Command1"};  // "Apply"
};

// The range of the study: the block size of every pass. From, To and Increment as typed.
struct BlockSizeRange {
  double from = 0, to = 0, increment = 0;
  // N = (To - From) / Increment passes (none when N < 1); pass k has the block size From + (k - 1) x
  // Increment.
  int passes() const;
  double block_size(int pass) const;
};

// The range the boxes hold (checked by the box rules first).
BlockSizeRange block_size_range(const frm_keff& form);

// The step "Apply" runs, and what the user is told when a box is refused.
inline constexpr const char* kBlockSizeStudy = "m_block_vs_keff_p026";
inline constexpr const char* kBlockSizeStudyNotRun = "The study did not run.";
