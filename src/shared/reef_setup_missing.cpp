/*
 * Gives both reef-setup errors the same file-not-found code and one base, so a handler for
 * ReefSetupMissing also receives a refused line, with its own description.
 */
#include "shared/reef_setup_missing.h"

#include <utility>

ReefSetupMissing::ReefSetupMissing(std::source_location where)
    : base::RuntimeError(base::err::kFileNotFound, kReefSetupMissingMessage, where) {}

ReefSetupMissing::ReefSetupMissing(std::string description, std::source_location where)
    : base::RuntimeError(base::err::kFileNotFound, std::move(description), where) {}

ReefSetupInvalid::ReefSetupInvalid(const std::string& why, std::source_location where)
    : ReefSetupMissing(why, where) {}
