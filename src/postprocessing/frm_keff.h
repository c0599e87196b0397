#pragma once
// "Block Size vs Krig Efficiency": the range of SMU block sizes of the block-size study (From, To,
// Increment) and "Apply", which runs the study once the three boxes hold numbers and the increment is
// above 0. No window shows the form; it is registered so that a later menu only has to show it.
#include <optional>
#include <string>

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

 private:
  void Command1_Click();
};

// The range of the study: the block size of every pass. From, To and Increment as typed.
struct BlockSizeRange {
  double from = 0, to = 0, increment = 0;
  // N = (To - From) / Increment passes (none when N < 1); pass k has the block size From + (k - 1) x
  // Increment.
  int passes() const;
  double block_size(int pass) const;
};

// The range, or why it cannot be used (a box that is no number, named by its label, or an increment
// that is not above 0).
struct RangeReading {
  std::optional<BlockSizeRange> range;
  std::string problem;
};
RangeReading read_block_size_range(const std::string& from, const std::string& to,
                                   const std::string& increment);

// The step "Apply" runs.
inline constexpr const char* kBlockSizeStudy = "m_block_vs_keff_p026";
