#pragma once
// The up-down control: two arrows beside a text box (its buddy) that step the number in the box by an
// increment within a range, as the user clicks them. The box stays the place where the value lives:
// each click starts from the number the box holds (its leading number, 0 when none).
#include <string>

#include "platform/forms/control.h"

namespace forms {

class TextBox;

struct UpDownState {
  int min = 0;
  int max = 10;
  int increment = 1;
  int value = 0;
  bool operator==(const UpDownState&) const = default;
};

class UpDown : public StatefulControl<UpDownState> {
 public:
  UpDown(Form& owner, std::string name);

  // Design: the box the arrows step.
  void set_buddy(TextBox& box) { buddy_ = &box; }
  TextBox* buddy() const { return buddy_; }

  int min() const { return read(s_.min); }
  int max() const { return read(s_.max); }
  // A minimum not below the maximum is error 380.
  void set_range(int min, int max);
  int increment() const { return read(s_.increment); }
  void set_increment(int i) { assign(s_.increment, i); }
  int value() const { return read(s_.value); }
  // A value outside min..max is error 380.
  void set_value(int v);

  // The user's click on the upper or lower arrow: the buddy's number plus or minus the increment,
  // kept within the range, becomes the value and the buddy's text; Change fires.
  void up() { step(+1); }
  void down() { step(-1); }

 private:
  void step(int direction);
  TextBox* buddy_ = nullptr;
};

}  // namespace forms
