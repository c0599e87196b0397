#pragma once
// An input box whose answer goes on into a step (a Y/N choice, a count, a part of a file name) holds to
// a rule as a value box does (box_rule.h):
//
//   const auto answer = forms::ask({"Analyse domain:  1 (Y/N)", "Analyse Doamin", "Y"}, yes_no_rule());
//   if (!answer) ...  // Cancel
//
// An answer the rule refuses is not taken: the person is told what it must be, and the box comes
// again with their answer in it to mend. Cancel, at any time, answers nothing.
#include <optional>
#include <string>

#include "platform/dialogs.h"
#include "platform/forms/box_rule.h"

namespace forms {

std::optional<std::string> ask(const dialogs::InputRequest& request, const BoxRule& rule);

// The message for an answer the rule refuses: `"maybe" is no answer to "Analyse domain:  1 (Y/N)": it
// must be Y or N.`
std::string refused_answer_message(const dialogs::InputRequest& request, const BoxRule& rule,
                                   const std::string& answer);

// Y or N, in capitals, as the prompts that ask "(Y/N)" take them.
const BoxRule& yes_no_rule();
// Y or N in either case, for the questions whose step has always read a small y as a Yes.
const BoxRule& yes_no_any_case_rule();

// A question answered Y or N, through ask() and its rule: true for Y, false for N, nothing for
// Cancel. An empty box, "maybe" or (unless `any_case`) a small "y" is asked again, never taken for a
// No: a mistyped answer must not pass over what the person meant to run.
enum class Letters { Capitals, AnyCase };
std::optional<bool> ask_yes_no(const dialogs::InputRequest& request, Letters letters = Letters::Capitals);

}  // namespace forms
