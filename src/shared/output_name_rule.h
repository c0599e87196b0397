#pragma once
// The one rule for a name a person types for a file a step writes, in an input box or a form's box.
// The name is:
//   - a plain name of the project folder: letters, digits and underscores (and, for a step that takes
//     the whole file name, the dots of its extension), so no folder, no drive and no "..";
//   - judged as the whole file name it makes, with what the step puts around it ("A1_dil_" + the
//     suffix), which is never a work file's name (anything beginning "_t": the steps hide and remove
//     theirs, Delete Temporary Files every "_t*.*"), never one of the project's own files
//     (project_files.h: OXV.mdb, the lock, the journal, reef_4.txt, the settings files) or the step's
//     own (its log), never one of the files the step reads (its perimeter included), and at most
//     kLongestFileName characters long;
//   - never ending in a dot or a blank, which Windows leaves off a file's name.
// A refused name is told with the reason: "OXV.mdb is the project's database".
// A box that asks for such a name is the one of output_name_box.h, which holds to the rule and asks
// before a file that is there already is replaced:
//
//   ask_output_name("Select Data", {"Enter output model filename", {}, "modelout"},
//                   {.reads = [&] { return std::vector<std::string>{model, perimeter}; }}, ...);
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/forms/box_rule.h"

struct OutputNaming {
  // What the step puts before the typed text to make the file's name ("A1_dil_", "mplan_mod_").
  std::string before{};
  // What the step puts after it, as part of the name ("_" and the reef code after a project prefix).
  std::string after{};
  // The files the step reads, as named in the project (a Datamine file with or without ".dm").
  std::function<std::vector<std::string>()> reads{};
  // The person types the whole file name with its extension ("Whittle.csv"): a text file, never a
  // Datamine file (".dm"), which the text written would spoil.
  bool with_extension = false;
  // The one extension the file is written with (".xlsm"): a name without one takes it, a name with
  // another is refused. Empty: any text file's extension.
  std::string extension{};
  // The files the step writes for itself (its log), each with what it is ("the log of the Whittle export").
  std::vector<std::pair<std::string, std::string>> own_files{};
  // An extension the person may type that the step leaves off the name (".txt": Select Data takes
  // "modelout.txt" as the model modelout), any case.
  std::string left_off{};
  // An empty box is an answer too: the step's own part of the name alone ("stats_desc_.rtf").
  bool may_be_empty = false;
};

// What is wrong with `typed` as the name of a file the step writes: the reason in words, empty when
// what the rule wants says it all; nothing when the step may write it.
std::optional<std::string> output_name_problem(std::string_view typed, const OutputNaming& naming);

// Whether `typed` names a file the step may write under the rule.
bool output_name_holds(std::string_view typed, const OutputNaming& naming);
// The name of the file `typed` makes, with what the step puts around it and the extension it is
// written with ("Stats" gives "Stats.rtf" where the extension is ".rtf"); for a name the rule takes.
std::string output_file_name(std::string_view typed, const OutputNaming& naming);
// The rule as a box's or an input box's rule, saying what the name must be.
forms::BoxRule output_name_rule(OutputNaming naming);
