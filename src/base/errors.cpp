#include "base/errors.h"

namespace base {

std::string default_description(int number) {
  switch (number) {
    case err::kInvalidProcedureCall:
      return "Invalid procedure call or argument";
    case err::kOverflow:
      return "Overflow";
    case err::kTypeMismatch:
      return "Type mismatch";
    case err::kBadFileNameOrNumber:
      return "Bad file name or number";
    case err::kFileNotFound:
      return "File not found";
    case err::kBadFileMode:
      return "Bad file mode";
    case err::kFileAlreadyOpen:
      return "File already open";
    case err::kInputPastEndOfFile:
      return "Input past end of file";
    case err::kBadFileName:
      return "Bad file name";
    case err::kPermissionDenied:
      return "Permission denied";
    case err::kPathFileAccessError:
      return "Path/File access error";
    case err::kPathNotFound:
      return "Path not found";
    case err::kAutomationError:
      return "Automation error";
    default:
      return "Application-defined or object-defined error";
  }
}

RuntimeError::RuntimeError(int number, std::string description, std::source_location where)
    : std::runtime_error(description.empty() ? default_description(number) : description),
      number_(number),
      description_(description.empty() ? default_description(number) : std::move(description)),
      where_(where) {}

void raise_error(int number, std::string description, std::source_location where) {
  throw RuntimeError(number, std::move(description), where);
}

}  // namespace base
