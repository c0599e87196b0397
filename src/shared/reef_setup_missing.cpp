#include "shared/reef_setup_missing.h"

ReefSetupMissing::ReefSetupMissing(std::source_location where)
    : base::RuntimeError(base::err::kFileNotFound, kReefSetupMissingMessage, where) {}
