#pragma once
// The fields an export or a table reads from a model that earlier steps add to it: when the package
// rejects the commands that read them, the user learns which field the model lacks and which step
// adds it, not only that a field is missing.
#include <functional>
#include <string>
#include <vector>

struct FieldSource {
  const char* field;
  const char* step;  // the caption of the step that adds the field to a model
};

// The model fields of the Whittle exports and their steps.
inline const FieldSource kPcodeFields[] = {{"RCLASS", "Add Pcode/SG/Dissol"},
                                           {"PCODE", "Add Pcode/SG/Dissol"},
                                           {"DISSOL", "Add Pcode/SG/Dissol"},
                                           {"SG", "Add Pcode/SG/Dissol"},
                                           {"WSG", "Add Pcode/SG/Dissol"}};
inline constexpr FieldSource kChannelWidth{"CW", "Add Dip/VT/CW"};
inline constexpr FieldSource kClassTotal{"TOTTP", "Final Models"};

// Runs `read`, which sends the commands that read `model`'s fields. When the package rejects one
// (a runtime error) and `model` lacks one of `needed`, raises the error again with its description
// "The model <model> has no <field> field, which \"<step>\" adds: <the package's reason>"; any other
// error passes unchanged.
void reading_fields(const std::string& model, const std::vector<FieldSource>& needed,
                    const std::function<void()>& read);
