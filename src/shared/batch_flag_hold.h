#pragma once
// The batch flag that a chain, or a box of a chain's form, sets for the steps it runs, put back as it
// was found when the chain or the form ends, by whatever path: its end, an error, the form closed
// without its "Exit". A flag left at -1 would make every later step of the menus take fixed choices and
// end without a word.
//
//   BatchFlagHold batch;   // a chain: held for the run
//   batch.set();           // -1 for its steps; the value found comes back when `batch` goes
#include <cstdint>
#include <optional>

class BatchFlagHold {
 public:
  BatchFlagHold() = default;
  ~BatchFlagHold() { put_back(); }
  BatchFlagHold(const BatchFlagHold&) = delete;
  BatchFlagHold& operator=(const BatchFlagHold&) = delete;

  // Keeps the value the flag has now, unless one is kept already, to put back later.
  void hold();
  // The same, then sets the flag (-1).
  void set();
  // Puts back the value kept, if any, and keeps none.
  void put_back();

 private:
  std::optional<std::int16_t> found_;
};
