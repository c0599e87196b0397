#include "shared/output_fate.h"

std::string earlier_output_fate(const std::string& name, const std::string& aside) {
  return "The earlier " + name +
         (aside.empty() ? " was removed before the run wrote its own" : " is kept as " + aside) +
         ", so that it is not taken for this run's.";
}

std::string earlier_output_gone(const std::string& name, const std::string& aside) {
  return "The earlier " + name + ", kept as " + aside + " while the run wrote its own, was removed.";
}
