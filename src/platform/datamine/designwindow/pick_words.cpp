#include "platform/datamine/designwindow/pick_words.h"

namespace platform {

namespace {

std::optional<std::string>& current_words() {
  static std::optional<std::string> words;
  return words;
}

}  // namespace

// Words given inside another step's words hold until they end, then the outer ones hold again.
PickWords::PickWords(std::string words) : before_(current_words()) {
  current_words() = std::move(words);
}

PickWords::~PickWords() {
  current_words() = before_;
}

std::optional<std::string> step_pick_words() {
  return current_words();
}

}  // namespace platform
