#pragma once
// The error of a step that could not read the project's reef setup (reef_4.txt): not a fault of the
// program, so the failure handler shows its description instead of logging it.
#include <source_location>
#include <string>

#include "base/errors.h"

// reef_4.txt could not be made current or read: the caller shows the reef-setup message and stops
// its step (the program itself goes on).
class ReefSetupMissing : public base::RuntimeError {
 public:
  explicit ReefSetupMissing(std::source_location where = std::source_location::current());

 protected:
  ReefSetupMissing(std::string description, std::source_location where);
};

// reef_4.txt holds a line the reef-code rule refuses: the description names the line and how to mend
// it, and the caller shows it as it shows a missing file.
class ReefSetupInvalid : public ReefSetupMissing {
 public:
  explicit ReefSetupInvalid(const std::string& why,
                            std::source_location where = std::source_location::current());
};

// The text the user sees when reef_4.txt cannot be read.
inline constexpr const char* kReefSetupMissingMessage =
    "The reef setup file is missing. Use the [Get All Defaults Files] option under File Menu  to add all "
    "default files";
