#pragma once
// The one rule for a name a person types for a file a step writes, in an input box or a form's box.
// The name is:
//   - a plain name of the project folder: letters, digits and underscores (and, for a step that takes
//     the whole file name, the dots of its extension), so no folder, no drive and no "..";
//   - never a work file's name (work_files.h: "_tmp", "_tmp1", "_t1"), which pickers hide and the
//     steps write over and remove;
//   - never one of the files the step reads (its perimeter included);
//   - at most kLongestFileName characters with what the step puts around it ("A1_dil_" + the suffix).
// A file that is there already under the name is replaced only after the question of
// replaced_models.h.
//
//   forms::ask({"Enter output model filename", {}, "modelout"},
//              output_name_rule({.reads = [&] { return std::vector<std::string>{model, perimeter}; }}));
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/box_rule.h"

struct OutputNaming {
  // What the step puts before the typed text to make the file's name ("A1_dil_", "mplan_mod_").
  std::string before{};
  // The files the step reads, as named in the project (a Datamine file with or without ".dm").
  std::function<std::vector<std::string>()> reads{};
  // The person types the whole file name with its extension ("Whittle.csv"): a text file, never a
  // Datamine file (".dm"), which the text written would spoil.
  bool with_extension = false;
};

// Whether `typed` names a file the step may write under the rule.
bool output_name_holds(std::string_view typed, const OutputNaming& naming);
// The rule as a box's or an input box's rule, saying what the name must be.
forms::BoxRule output_name_rule(OutputNaming naming);
