#include "base/errors.h"
#include "platform/companions.h"
#include "platform/companions/standard_companions.h"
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

// What the person is told of an entry: the unit that stopped (without its file extension), the step it
// was in when the context names one, and the reason.
std::string stopped_notice_text(const ErrorLogEntry& entry) {
  std::string unit = entry.unit_name;
  if (const auto dot = unit.rfind('.'); dot != std::string::npos) unit.erase(dot);
  std::string text = unit.empty() ? std::string("A step stopped") : unit + " stopped";
  if (entry.context.find_first_not_of(' ') != std::string::npos) text += " (" + entry.context + ")";
  text += ": " + entry.description;
  return text;
}

bool ErrorLogWriter::Write(int error_number, std::string_view context, int user_id,
                           std::string_view unit_name, std::string_view description, int line_number,
                           std::string_view computer_name, std::string_view database_path) {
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
  dialogs::notice("Step stopped", stopped_notice_text(entry));
  return stored;
}

std::shared_ptr<ErrorLogWriter> standard_error_log_writer() {
  return std::make_shared<StandardErrorLogWriter>();
}

}  // namespace platform
