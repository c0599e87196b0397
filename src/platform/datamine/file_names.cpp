#include "platform/datamine/file_names.h"

#include <array>
#include <cctype>

#include "base/text_rules.h"

namespace platform::dm {

namespace {

constexpr std::string_view kForbidden = "<>:\"|?*";

bool is_separator(char c) {
  return c == '\\' || c == '/';
}

std::optional<std::string> part_fault(std::string_view part) {
  if (part.empty() || part == "." || part == "..") return std::nullopt;
  for (const char c : part) {
    if (static_cast<unsigned char>(c) < 32) return std::string("a file name cannot hold a control character");
    if (kForbidden.find(c) != std::string_view::npos)
      return std::string("a file name cannot hold the character ") + c;
  }
  if (names_device(part)) return std::string(part) + " names a device, not a file";
  if (part.back() == '.' || part.back() == ' ')
    return std::string("a file name cannot end in ") + (part.back() == '.' ? "a dot" : "a blank");
  return std::nullopt;
}

}  // namespace

bool names_device(std::string_view name) {
  // A device answers to its name with any extension ("CON.dm", "nul.txt").
  const auto stem = base::to_upper(base::trim(name.substr(0, name.find('.'))));
  static constexpr std::array<std::string_view, 4> kDevices = {"CON", "PRN", "AUX", "NUL"};
  for (auto device : kDevices)
    if (stem == device) return true;
  return stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) && stem[3] >= '1' &&
         stem[3] <= '9';
}

std::optional<std::string> file_name_fault(std::string_view path) {
  // The drive a path may start with: one letter and a colon.
  if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0])))
    path.remove_prefix(2);
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = start;
    while (end < path.size() && !is_separator(path[end])) ++end;
    if (auto fault = part_fault(path.substr(start, end - start))) return fault;
    start = end + 1;
  }
  return std::nullopt;
}

}  // namespace platform::dm
