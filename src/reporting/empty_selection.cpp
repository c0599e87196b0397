#include "reporting/empty_selection.h"

std::string empty_selection_cause(const std::string& model, const std::string& perimeter, bool inside) {
  return "no cell of " + model + " with tonnage lies " + (inside ? "inside" : "outside") + " the perimeter " +
         perimeter + ": its table would be all 0";
}
