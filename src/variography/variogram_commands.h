#pragma once
// The Datamine command texts of the variography run: the selection of a domain's and a dip domain's
// composites, the experimental variogram (VGRAM), the display of the selection, and the commands that
// back up, read, fit and re-import a variogram model file. Numbers go into the texts in their shortest
// form without blanks (".5", "25").
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The prefix of the variogram files of the frame the shared state works in: "rt_" in rotated space,
// otherwise none (the short-term chain's "st_" names its models only). A variogram of the rotated
// frame measures the rotated frame's directions: under names of its own it never writes over, or
// stands in for, the unrotated frame's variogram of the same reef, variable and composite type.
std::string variogram_prefix();

// What names the files of one reef, variable and composite type.
struct VariogramNames {
  std::string reef;
  std::string variable;
  std::string type;  // composite type as the run fixed it ("ALL1", "bl1")
  std::string prefix = variogram_prefix();

  // <reef>_<par>_<ft>, which every name of the set carries.
  std::string key() const;
  // <prefix>vpar<reef>_<par>_<ft>: the model file.
  std::string model_file() const;
  // <prefix>v<reef>d<dom><dip>_<par>_<ft>: the experimental variogram of a domain and dip domain.
  std::string variogram_file(int domain, int dip_domain) const;
  // The experimental variogram of the pair of reference number `reference` (<dom><dip>).
  std::string variogram_file(const std::string& reference) const;
};

// The commands selecting the composites of domain `domain` into _tmpvp1, by domain type (1 domain
// perimeters, 2 domain solids, 3 stacked perimeters); `prefix` ("rt_" or empty) applies to the
// perimeter and composites of domain type 1 only. Types 2 and 3 are followed by a wait.
std::vector<std::string> domain_selection_commands(std::int16_t domain_type, const std::string& prefix,
                                                   const std::string& reef, const std::string& type,
                                                   int domain);
// The selection of the reef's composites of dip domain `dip_domain` of the perimeter file `perimeter`
// from _tmpvp1 into _tmpvp.
std::string dip_domain_selection_command(const std::string& reef, const std::string& perimeter,
                                         int dip_domain);
// The commands that show the selected composites and the domain perimeters in the package.
std::vector<std::string> display_commands(const std::string& reef);

// The variogram calculation parameters of one row of the parameter table, fields 4 to 20.
struct VariogramParameters {
  double lag = 0, lags = 0, azimuth = 0, horizontal_tolerance = 0, dip = 0, vertical_tolerance = 0;
  double horizontal_angles = 0, horizontal_increment = 0, vertical_angles = 0, vertical_increment = 0;
  std::array<double, 3> angle{}, axis{};
  double top_cut = 0;
};
// No top cut at or above this value.
inline constexpr double kNoTopCut = 99999;

std::string vgram_command(const VariogramNames& names, int domain, int dip_domain,
                          const VariogramParameters& p);

// The copy of the model file an update keeps of it as it was: "_vparA1_AU_ALL1_old".
std::string backup_name(const VariogramNames& names);
std::string backup_command(const VariogramNames& names);
// The variance of the experimental variogram into _tmp.csv, then the copy that lets it finish.
std::string variance_output_command(const VariogramNames& names, int domain, int dip_domain);
std::string variance_copy_command(const VariogramNames& names, int domain, int dip_domain);
// The 18 model fields of every record into a text extract (comma-separated; `field_names` puts a line
// of field names first).
std::string model_output_command(const VariogramNames& names, const std::string& extract = "_tvpar.csv",
                                 bool field_names = false);
std::string varfit_command(const VariogramNames& names, int domain, int dip_domain);
// The model file read back from varmod.csv; a relative model has the field RELATIVE first.
std::string reimport_command(const VariogramNames& names, bool relative = false);
// The experimental variogram's variance and mean grade into _tmp.csv.
std::string variance_and_mean_output_command(const VariogramNames& names, int domain, int dip_domain);
// Every field of the model file, with a line of field names first.
std::string whole_model_output_command(const VariogramNames& names, const std::string& extract);
// The model file into its backup vpar<reef>_<par>_<ft>_orig, or back from it.
std::string original_backup_command(const VariogramNames& names);
std::string restore_command(const VariogramNames& names);

// The fields of a model record in file order.
extern const std::array<const char*, 18> kModelFields;
