#pragma once
// The log of an information-effect run: ie_log.txt, or log_opt_drill.txt for the drill-spacing study.
// Each entry is a block of lines; a number follows its label in the print convention of the result
// file (sign position, digits, one blank), texts and box texts as they are.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "base/clock.h"
#include "postprocessing/information_effect_choices.h"

using LogLines = std::vector<std::string>;

// Which samples are kriged: the panel's "Type of data distribution".
enum class DataOption { CurrentHoles = 1, DummyGrid = 2, DesignedGrid = 3 };

// A number after its label: " .5 ", "-2 ".
std::string ie_log_number(double value);

LogLines log_run_header(const base::DateTime& t, DataOption option, const std::string& ft);
LogLines log_run_footer(const base::DateTime& t);
LogLines log_reef_header(const std::string& reef);

// Block A: the domain's record of the information-effect perimeter, as read.
LogLines log_perimeter_record(const std::string& reef, const std::string& par, const std::string& dom,
                              const std::string& refnum, const std::string& usereef);
// Block B: one fitting Spar row. The drill-spacing study labels fields 17 and 20 and the last line
// its own way.
LogLines log_spar_row(const SparFields& row, bool drill_spacing);
// The block-size study's listing of a fitting Spar row: block B without the volume factors and the
// borehole limit.
LogLines log_spar_search_row(const SparFields& row);
// Block C: no Spar row fits.
LogLines log_missing_spar_row(const std::string& reef, double dom);
std::string missing_spar_row_message(const std::string& reef, double dom);
// Block D: the perimeter's extent.
LogLines log_perimeter_extent(double min_x, double min_y);
// Block E: the prototype sproinfo; `boxes` are Text3 to Text9 as typed.
LogLines log_prototype(double x_origin, double y_origin, const std::array<std::string, 7>& boxes);
// Block F: the data kriged.
LogLines log_data_choice(DataOption option, const std::string& ft);
// Block G and block H.
LogLines log_estimation_parameters();
LogLines log_variogram_model(const std::string& reef, double dom, double dip);
// Block I: the information effect as typed, or the number.
LogLines log_information_effect(const std::string& effect_item);

// What block J shows of a domain.
struct DomainResultLog {
  std::string reef, par;
  double dom = 0;
  double sk_mean = 0, ok_mean = 0;
  std::optional<std::array<double, 3>> data_grid;  // with the dummy grid only
  std::array<std::string, 3> smu, parent;          // the boxes' texts
  double nugget = 0, sill = 0, fbvs = 0, fbvl = 0, bvs = 0, bvl = 0;
  std::string effect_item;      // the information effect used, typed or a number
  std::string dispersion_item;  // the dispersion variance before a negative one is set to 0
  bool negative_dispersion = false;
  double avgrade = 0, vrgrade = 0;
};
LogLines log_domain_results(const DomainResultLog& r);

// The warning written when a relative variogram model is used as absolute.
std::string relative_model_warning(const std::string& reef, double dom);
