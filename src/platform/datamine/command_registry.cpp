#include "platform/datamine/command_registry.h"

#include <map>

#include "base/text_rules.h"

namespace platform::dm {

namespace {

// Built on first use, so registrations made while the program starts find it ready.
std::map<std::string, CommandHandler>& registry() {
  static std::map<std::string, CommandHandler> table;
  return table;
}

}  // namespace

void reject(const std::string& reason) {
  throw CommandRejected(reason);
}

void register_command(std::string_view word, CommandHandler handler) {
  registry()[base::to_lower(word)] = std::move(handler);
}

const CommandHandler* find_command(std::string_view word) {
  const auto found = registry().find(base::to_lower(word));
  return found == registry().end() ? nullptr : &found->second;
}

std::vector<std::string> registered_command_words() {
  std::vector<std::string> words;
  for (const auto& [word, handler] : registry()) words.push_back(word);
  return words;
}

}  // namespace platform::dm
