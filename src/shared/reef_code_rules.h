#pragma once
// The rules a project's reef codes keep, because they end up in file names, record selections and command
// texts: a code is not empty, holds only letters, digits, underscores and hyphens (no slash, colon, dot,
// quote, comma or blank that would make it another file or command), is at most 8 characters long (the
// samples' REEF and the models' MZONE hold 8), appears once (case ignored, as file names compare), and a
// project has at most 39 of them. Default Reefs keeps them when the person types the codes, and the reader of
// reef_4.txt (reef_setup_file.h) when any step reads them.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

inline constexpr std::size_t kReefCodeMaxLength = 8;

// What is wrong with `code` itself, in words for the user; nothing when it is a reef code.
std::optional<std::string> reef_code_text_problem(const std::string& code);
// What is wrong with adding `code` to `codes`, in words for the user; nothing when it may be added.
std::optional<std::string> reef_code_problem(const std::string& code, const std::vector<std::string>& codes);
// What is wrong with a whole list of codes (the first problem found); nothing when it may be saved.
std::optional<std::string> reef_list_problem(const std::vector<std::string>& codes);
