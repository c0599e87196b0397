#pragma once
// Whether a sample file is desurveyed. A borehole database's export (bha.csv) gives every sample its
// hole's collar X, Y and Z: composites of such samples lie at the collars, not where the reefs are,
// and a chain that reads them would estimate the reefs from points far above them. A file is taken
// for one of samples at their collars when some hole has samples at two depths (FROM) or more and no
// hole has two samples at different points.
#include <optional>
#include <string>

// What keeps `file` (a Datamine file of the project directory, named without ".dm", with BHID, FROM,
// X, Y and Z) from being composited: "The 40 samples of bha sit at their holes' collars ...", with
// what the person must do; nothing when it is desurveyed, or when it cannot be told (no such file or
// fields, no hole sampled at two depths).
std::optional<std::string> samples_at_collars(const std::string& file);
