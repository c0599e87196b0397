#pragma once
// The whole number from 1 to 1000 that names the scratch copy of a picked string (_tmpstr<n>), so
// that a pick never lands on a file an earlier pick left behind. Tests fix the source.
#include <functional>

int scratch_number();
// Replaces the source (an empty function restores the random one).
void set_scratch_number_source(std::function<int()> source);
