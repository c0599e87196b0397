#pragma once
// The rules a project's reef codes keep, because they end up in file names, record selections and command
// texts: a code is not empty, holds only letters, digits and underscores, as a plain name does
// (plain_name.h: no slash, colon, dot, quote, comma or blank that would make it another file or command,
// and no hyphen, which no name made from the code may hold), does not begin "_t" (a work file's name,
// with no prefix before it), is at most 8 characters long (the
// samples' REEF and the models' MZONE hold 8), appears once (case ignored, as file names compare), and a
// project has at most 39 of them. Default Reefs keeps them when the person types the codes, and the reader of
// reef_4.txt (reef_setup_file.h) when any step reads them.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/box_rule.h"

inline constexpr std::size_t kReefCodeMaxLength = 8;

// What is wrong with `code` itself, in words for the user; nothing when it is a reef code.
std::optional<std::string> reef_code_text_problem(const std::string& code);
// The rule of every box that takes a reef code, in the words of reef_code_text_problem.
const forms::BoxRule& reef_code_rule();
// What is wrong with adding `code` to `codes`, in words for the user; nothing when it may be added.
std::optional<std::string> reef_code_problem(const std::string& code, const std::vector<std::string>& codes);
// What is wrong with a whole list of codes (the first problem found); nothing when it may be saved.
std::optional<std::string> reef_list_problem(const std::vector<std::string>& codes);
