#include "shared/failure_reason.h"

#include "shared/person_words.h"

namespace {
std::string last_reason;
}  // namespace

const std::string& last_failure_reason() {
  return last_reason;
}

void clear_last_failure_reason() {
  last_reason.clear();
}

void note_failure_reason(std::string reason) {
  last_reason = in_person_words(reason);
}
