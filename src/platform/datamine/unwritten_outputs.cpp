#include "platform/datamine/unwritten_outputs.h"

#include <map>
#include <mutex>

#include "base/text_rules.h"

namespace platform::dm {

namespace {

std::mutex guard;

std::map<std::string, std::string>& reasons() {
  static std::map<std::string, std::string> by_name;
  return by_name;
}

std::string key(std::string_view name) {
  std::string k = base::to_lower(base::trim(name));
  if (k.ends_with(".dm")) k.resize(k.size() - 3);
  return k;
}

}  // namespace

void note_unwritten_output(std::string_view name, std::string reason) {
  const std::lock_guard lock(guard);
  reasons()[key(name)] = std::move(reason);
}

void forget_unwritten_output(std::string_view name) {
  const std::lock_guard lock(guard);
  reasons().erase(key(name));
}

std::string unwritten_reason(std::string_view name) {
  const std::lock_guard lock(guard);
  const auto it = reasons().find(key(name));
  return it == reasons().end() ? std::string() : it->second;
}

}  // namespace platform::dm
