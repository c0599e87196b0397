/*
 * Looks up the chart module's factory by its C name at run time and calls it, so this code needs
 * just the abstract chart interfaces.
 */
#include "platform/qt/variogram_fitting_chart.h"

#include "base/loaded_module.h"

namespace qtview {

std::string variogram_chart_module() {
  return base::module_file("oxv_variogram_chart.so");
}

FittingChart* make_fitting_chart(FittingChartSource& source, QWidget* parent,
                                 const std::string& module_path) {
  const auto make = reinterpret_cast<MakeFittingChart>(base::module_symbol(module_path, kMakeFittingChart));
  return make(source, parent);
}

}  // namespace qtview
