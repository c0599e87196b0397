#include "base/errors.h"
#include "base/text_rules.h"
#include "platform/companions.h"
#include "platform/companions/standard_companions.h"
#include "platform/companions/step_in_hand.h"
#include "platform/companions/users_database.h"
#include "platform/dialogs.h"

namespace platform {
namespace {

// Keeps the entries in the ErrorLog table of the users-and-log database, one row per call.
class StandardErrorLogWriter : public ErrorLogWriter {
 protected:
  bool Store(const ErrorLogEntry& entry) override {
    // An entry that cannot be stored is answered with false: the caller is already handling an error.
    try {
      auto db = users_database_at(entry.database_path);
      users::append_error(*db, entry);
      return true;
    } catch (const base::RuntimeError&) {
      return false;
    }
  }
};

}  // namespace

// What the person is told of an entry: the step that stopped, by the name the person started it by,
// what it was doing when its context says, and why. The unit's file name stays in the log.
std::string stopped_notice_text(const ErrorLogEntry& entry, std::string_view told) {
  const std::string& step = step_in_hand();
  std::string text = (step.empty() ? std::string("A step") : step) + " stopped";
  if (const std::string context = base::trim(entry.context); !context.empty()) text += " (" + context + ")";
  text += ": " + (told.empty() ? entry.description : std::string(told));
  return text;
}

bool ErrorLogWriter::Write(int error_number, std::string_view context, int user_id,
                           std::string_view unit_name, std::string_view description, int line_number,
                           std::string_view computer_name, std::string_view database_path,
                           std::string_view told) {
  ErrorLogEntry entry{{},
                      error_number,
                      std::string(context),
                      user_id,
                      std::string(unit_name),
                      std::string(description),
                      line_number,
                      std::string(computer_name),
                      std::string(database_path)};
  const bool stored = Store(entry);
  // The log is for whoever looks into the program later; the person at the screen is told now.
  dialogs::notice("Step stopped", stopped_notice_text(entry, told));
  return stored;
}

std::shared_ptr<ErrorLogWriter> standard_error_log_writer() {
  return std::make_shared<StandardErrorLogWriter>();
}

}  // namespace platform
