#pragma once
// The input box a person types the name of a file into for a step to write. Every such box is this
// one, so that no step can ask for a file name past the rule:
//   - the answer holds to the output-name rule of `naming` (output_name_rule.h): a refused name is
//     told with the reason ("OXV.mdb is the project's database") and the box comes back with it to
//     mend;
//   - `may_write` is then asked whether the step may write what the answer names; it asks the person
//     about a file that is there already, with No the default (dialogs::may_replace), and its No
//     brings the box back for another name.
// Cancel, at any time, answers nothing.
//
//   const auto name = ask_file_name({"Enter output Filename for Statistica Results", kTitle, "Stats.rtf"},
//                                   {.with_extension = true, .extension = ".rtf"}, may_write);
#include <functional>
#include <optional>
#include <string>

#include "platform/dialogs.h"
#include "shared/output_name_rule.h"

std::optional<std::string> ask_file_name(const dialogs::InputRequest& request, const OutputNaming& naming,
                                         const std::function<bool(const std::string& answer)>& may_write);
