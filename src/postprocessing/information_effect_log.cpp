#include "postprocessing/information_effect_log.h"

#include "base/text_rules.h"

namespace {

std::string dashes(std::size_t n) {
  return std::string(n, '-');
}

// A Spar field after its label: the reef and the variable as texts, the numbers as numbers, Null as
// nothing.
std::string spar_field(const SparFields& row, std::size_t f) {
  if (f >= row.size() || !row[f]) return "";
  constexpr std::size_t kReef = 0, kVariable = 3;
  const auto value = base::parse_number(*row[f]);
  if (f == kReef || f == kVariable || !value) return *row[f];
  return ie_log_number(*value);
}

}  // namespace

std::string ie_log_number(double value) {
  return base::label_text(value) + " ";
}

LogLines log_run_header(const base::DateTime& t, DataOption option, const std::string& ft) {
  LogLines lines{"Date : " + base::short_date(t) + "  Time :" + base::long_time(t), dashes(18)};
  switch (option) {
    case DataOption::CurrentHoles:
      lines.push_back("File type used : " + ft);
      break;
    case DataOption::DummyGrid:
      lines.push_back("File type used : Dummy data");
      break;
    case DataOption::DesignedGrid:
      lines.push_back("Created a specific data distribution");
      break;
  }
  return lines;
}

LogLines log_run_footer(const base::DateTime& t) {
  return {"Date :" + base::short_date(t) + "   Time :" + base::long_time(t),
          dashes(37) + "end of current run" + dashes(30)};
}

LogLines log_reef_header(const std::string& reef) {
  return {std::string(67, '_'), "REEF - " + reef, std::string(67, '_'), ""};
}

LogLines log_perimeter_record(const std::string& reef, const std::string& par, const std::string& dom,
                              const std::string& refnum, const std::string& usereef) {
  return {dashes(37),
          "Parameters from info_per",
          "REEF        :" + reef,
          "Parameter   :" + par,
          "Domain      :" + dom,
          "RefNum      :" + refnum,
          "UseReef     :" + usereef,
          dashes(38),
          ""};
}

namespace {
const char* const kSparLabels[] = {
    "# reef :",
    "# domain :",
    "# dip domain :",
    "# parameter :",
    "# SREFNUM  :",
    "# smethod :",
    "# sdist1 : ",
    "# sdist2  :",
    "# sdist3  :",
    "# sangle1 :",
    "# sangle2  :",
    "# sangle3  :",
    "#saxis1  :",
    "# saxis2  :",
    "# saxis3  :",
    "# minimum number of samples to use in first search range is :",
    "# maximum number of samples to use in first search range is :",
    "# Second search volume factor is :",
    "# minimum number of samples in second search range is :",
    "# maximum number of samples in second search range is :",
    "# Third search volume factor is :",
    "# minimum number of samples in third search range is :",
    "# maximum number of samples in third search range is :",
};
}  // namespace

LogLines log_spar_row(const SparFields& row, bool drill_spacing) {
  LogLines lines{dashes(39), "Search Parameters used from SPAR", ""};
  for (std::size_t f = 0; f < std::size(kSparLabels); ++f) {
    std::string label = kSparLabels[f];
    if (drill_spacing && f == 17) label = "# Second search volume is :";
    if (drill_spacing && f == 20) label = "# Third search volume is :";
    lines.push_back(label + spar_field(row, f));
  }
  lines.push_back(
      std::string(drill_spacing ? "# Samples must be from at least " : "# Samples must be from ") +
      spar_field(row, 23) + " boreholes");
  return lines;
}

LogLines log_spar_search_row(const SparFields& row) {
  LogLines lines{dashes(39), "Search Parameters used from SPAR", ""};
  constexpr std::size_t kVolumeFactor2 = 17, kVolumeFactor3 = 20;
  for (std::size_t f = 0; f < std::size(kSparLabels); ++f)
    if (f != kVolumeFactor2 && f != kVolumeFactor3) lines.push_back(kSparLabels[f] + spar_field(row, f));
  return lines;
}

std::string missing_spar_row_message(const std::string& reef, double dom) {
  return "Missing data in table. [Reef " + reef + "] [Domain " + base::number_text(dom) +
         "]. Please add data in Spar table";
}

LogLines log_missing_spar_row(const std::string& reef, double dom) {
  return {" ", std::string(59, '*'), "*****CRITICAL ERROR!!!!",
          "*****#" + missing_spar_row_message(reef, dom), std::string(61, '*')};
}

LogLines log_perimeter_extent(double min_x, double min_y) {
  return {dashes(33),
          "Stats for information perimeter",
          "Minimum X :" + base::number_text(min_x),
          "Minimum Y :" + base::number_text(min_y),
          dashes(33),
          ""};
}

LogLines log_prototype(double x_origin, double y_origin, const std::array<std::string, 7>& boxes) {
  return {dashes(41),
          "Protom setup file - sproinfo.dm",
          "X origin                 :" + ie_log_number(x_origin),
          "Y origin                 :" + ie_log_number(y_origin),
          "Z origin                 :" + boxes[0],
          "Cell size in X direction :" + boxes[1],
          "Cell size in Y direction :" + boxes[2],
          "Cell size in Z direction :" + boxes[3],
          "Number of blocks in X    :" + boxes[4],
          "Number of blocks in Y    :" + boxes[5],
          "Number of blocks in Z    :" + boxes[6],
          dashes(40)};
}

LogLines log_data_choice(DataOption option, const std::string& ft) {
  switch (option) {
    case DataOption::CurrentHoles:
      return {" Use " + ft + " to select data within info_per", ""};
    case DataOption::DummyGrid:
      return {" Use dummy data to select data within info_per", ""};
    case DataOption::DesignedGrid:
      break;
  }
  return {"Used a specific designed grid for data distribution", ""};
}

LogLines log_estimation_parameters() {
  return {"Copy existing EPAR file to EPARINFO and change SREFNUM, VREFNUM",
          "and set the Local Mean cal to Global Mean", ""};
}

LogLines log_variogram_model(const std::string& reef, double dom, double dip) {
  return {dashes(68),
          "Variogram model used",
          "File                  :vpar" + reef,
          "VREFNUM               :" + ie_log_number(dom) + ie_log_number(dip),
          dashes(68),
          ""};
}

LogLines log_information_effect(const std::string& effect_item) {
  return {dashes(49), "Information Effect parameter : " + effect_item, dashes(49), ""};
}

LogLines log_domain_results(const DomainResultLog& r) {
  // Without the dummy grid the data-grid boxes are not read; the line says so rather than show
  // values that played no part.
  const std::string grid = r.data_grid ? base::number_text((*r.data_grid)[0]) + " x " +
                                             base::number_text((*r.data_grid)[1]) + " x " +
                                             base::number_text((*r.data_grid)[2])
                                       : "not used";
  LogLines lines{"SK variance " + ie_log_number(r.sk_mean) + "  OK variance: " + ie_log_number(r.ok_mean),
                 "",
                 "data grid :" + grid,
                 dashes(61),
                 "Reef " + r.reef + " Domain " + base::number_text(r.dom) + "Parameter :" + r.par,
                 "",
                 "Nugget                           : " + ie_log_number(r.nugget),
                 "Sill                             : " + ie_log_number(r.sill),
                 "Ffunc > BVs (" + r.smu[0] + "x" + r.smu[1] + "x" + r.smu[2] +
                     ")             : " + ie_log_number(r.fbvs),
                 "Ffunc > BVl (" + r.parent[0] + "x" + r.parent[1] + "x" + r.parent[2] +
                     ")            : " + ie_log_number(r.fbvl),
                 "BVs (Sill-fBVs)                  : " + ie_log_number(r.bvs),
                 "BVl (Sill-fBVl)                  : " + ie_log_number(r.bvl),
                 "Information Effect               : " + r.effect_item,
                 "Dispersion var (BVs-BVl-infoEff) : " + r.dispersion_item};
  if (r.negative_dispersion) lines.push_back("Negative dispersion var value is set equal to zero");
  lines.push_back("Average grade from vgram         : " + ie_log_number(r.avgrade));
  lines.push_back("Variance from vgram              : " + ie_log_number(r.vrgrade));
  lines.push_back(dashes(64));
  return lines;
}

std::string relative_model_warning(const std::string& reef, double dom) {
  return "Reef " + reef + " Domain " + base::number_text(dom) +
         ": the variogram model is relative (RELATIVE set); its variances are treated as absolute.";
}
