#pragma once
// Numbers typed into the boxes of other subsystems' forms (levels, cut-offs), reached by the boxes'
// designer names. A run started by a chain reads them without the form's button, so the box's own rule,
// as its form declares it, is checked here: a box it refuses is named to the user by its caption, with
// what it holds and what it must hold.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/forms.h"

// The number a box holds, or nothing after telling the user, with `what_did_not_happen`, that the box
// holds what its rule refuses. The box's form declares a number rule for it.
std::optional<double> box_number(forms::Form& form, const char* box, std::string_view what_did_not_happen);

// The same turned into the nearest whole number (a half to the even neighbour); the box's rule keeps
// it within -32768..32767 (a level: -10000 to 10000 m).
std::optional<std::int16_t> whole_box_number(forms::Form& form, const char* box,
                                             std::string_view what_did_not_happen);
