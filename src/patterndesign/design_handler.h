#pragma once
// The one handler of the bench-design buttons: each button runs its body under its error number and
// the form's unit name. An error is logged as every procedure logs it (procedure_failure.h), what the
// body holds is released, and the user is told in a short message what went wrong, so that a failed
// button never passes in silence.
#include <functional>
#include <string>

#include "shared/procedure_failure.h"

// Runs `body`; true when it ended normally. `what` names the action in the message ("The bench
// could not be shown"); `title` is the message box's title (the program's name when empty).
bool run_design_handler(ProcedureId id, const std::string& what, const std::function<void(Procedure&)>& body,
                        const std::string& title = {});

// The message of a failed design action: "<what>: <the error's description>", the description in the
// person's words (person_words.h).
std::string design_failure_message(const std::string& what, const std::string& description);
