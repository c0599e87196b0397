#pragma once
// The boxes of the site suite's main form that the site grade-control models read: the form is found
// by name through the registry of steps, the levels are read as numbers.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace forms {
class Form;
}

// The site suite's form; nullptr (after saying that the step is not available) when this build has none.
forms::Form* site_suite_form();

// The level band of the grade-control frame (Text7 "Top Level (m)", Text5 "Base Level (m)") or, for
// the short-term run, of the short-term frame (Text13, Text12); nothing when a box's rule refuses what
// it holds (told with `what_did_not_happen`).
struct LevelBand {
  double top = 0;
  double base = 0;
};
std::optional<LevelBand> level_band(forms::Form& suite, bool short_term,
                                    std::string_view what_did_not_happen);

// The grade-control level band as whole numbers (a half to the even neighbour).
struct WholeLevels {
  std::int16_t top = 0;
  std::int16_t base = 0;
};
std::optional<WholeLevels> whole_level_band(forms::Form& suite, std::string_view what_did_not_happen);

// Whether a model name typed into a box can go into a command as a name: not empty, no blanks or
// quotes. Otherwise the user is told, with the box's caption.
bool usable_model_name(const std::string& name, const char* caption);
