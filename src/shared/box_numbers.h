#pragma once
// Numbers typed into the boxes of other subsystems' forms (levels, cut-offs), reached by the boxes'
// designer names: a box that does not hold a number is named to the user by its caption.
#include <cstdint>
#include <optional>

#include "platform/forms.h"

// The number a box holds, or nothing after telling the user that the box (by its caption) must hold a
// number.
std::optional<double> box_number(forms::Form& form, const char* box, const char* caption);

// The same turned into the nearest whole number (a half to the even neighbour). A number outside
// -32768..32767 is named to the user and then raises "Overflow" (6), which ends the step through its
// error handler.
std::optional<std::int16_t> whole_box_number(forms::Form& form, const char* box, const char* caption);
