#pragma once
// The global mean of a domain and slab: the mean of its declustered composite values, in single
// precision. Values of 0.0001 and less are added to the sum but do not count, so that the cells the
// declustering left (near) empty pull the mean down by nothing.
#include <optional>
#include <vector>

// The mean, or nothing when no value is above 0.0001.
std::optional<float> declustered_mean(const std::vector<double>& values);
