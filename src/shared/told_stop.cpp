#include "shared/told_stop.h"

#include "platform/dialogs.h"
#include "shared/person_words.h"

void StopNote::tell() const {
  const std::string what = model.empty() ? step + " stopped" : step + " of " + model + " stopped";
  dialogs::msg_box(what + ": " + as_sentence(in_person_words(reason)), dialogs::vbCritical);
}
