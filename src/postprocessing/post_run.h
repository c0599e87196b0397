#pragma once
// What the post-processing runs share: the ticked reefs and their domains, the rows of the hand-over
// files, and the hidden panel that comes back whatever happens.
#include <string>
#include <vector>

#include "base/text_rules.h"

class Procedure;

// The reef codes of the ticked boxes of frm_reefs, in box order.
std::vector<std::string> ticked_reefs();

// The domain codes of a reef as the domain helper lists them, blanks removed; empty when it has none.
// The project directory is current afterwards.
std::vector<std::string> reef_domain_codes(const std::string& reef);

// A domain code as the whole number the hand-over files are named with: " 1" gives "1".
std::string domain_file_number(const std::string& code);

// Tells the user that a reef without domains is left out of the run.
void tell_reef_skipped(const std::string& reef);

// Hides the background window (and the panel in it) for the run. Should the run fail, the window
// comes back and the user is told where `step` stopped (the procedure's context text).
void hide_panel_for_run(Procedure& p, const std::string& step);

// The first `lines` lines (0: every line that is not empty) of a CSV extract the package has just
// written, split into items. A missing
// extract raises 53 ("<file> was not written<where>"), one with fewer lines, or a line with fewer
// items, than asked for raises 62 ("<file> holds too few values<where>").
std::vector<std::vector<std::string>> read_extract(Procedure& p, const std::string& file, std::size_t lines,
                                                   std::size_t items, const std::string& where);

// A line of a hand-over file: values separated by commas, each number with its sign position and one
// blank after its digits (" 2 ", "-.5 "), texts as they are.
class ItemRow {
 public:
  ItemRow() { row_.reserve(512); }  // room for the widest rows without growing
  ItemRow& number(double value, base::Precision precision = base::Precision::Double);
  ItemRow& text(const std::string& value);
  const std::string& str() const { return row_; }

 private:
  void next();
  std::string row_;
  bool first_ = true;
};
