#include "patterndesign/design_handler.h"

#include "platform/dialogs.h"
#include "shared/person_words.h"

std::string design_failure_message(const std::string& what, const std::string& description) {
  // The package's refusal in the person's words: a missing project file with the step that makes it.
  return what + ": " + in_person_words(description);
}

bool run_design_handler(ProcedureId id, const std::string& what, const std::function<void(Procedure&)>& body,
                        const std::string& title) {
  Procedure procedure(std::move(id));
  try {
    body(procedure);
    return true;
  } catch (const base::RuntimeError& error) {
    procedure.fail(error);
    dialogs::msg_box(design_failure_message(what, error.description()), dialogs::vbCritical, title);
    return false;
  }
}
