#include "statistics/decluster_file.h"

#include <cmath>

#include "base/drives.h"
#include "base/input_file.h"
#include "base/text_rules.h"

namespace {

// A number as the print statement writes it: a blank or the minus sign before it, a blank after it.
std::string printed(double value, base::Precision precision) {
  int column = 0;
  std::string text = base::print_text({base::PrintNumber{value, precision}, base::join}, column);
  return text;
}

}  // namespace

std::string variable_stats_header(const std::vector<std::string>& variables) {
  std::string header = "Date,File Type,Reef,Domain,Xsize,Ysize,Zsize,Rotation,Krig Top Cut";
  for (const auto& v : variables) header += ",Num Blk,Av_" + v + ",Var_" + v;
  return header;
}

std::string variable_stats_row(const DeclusterRow& row, const std::vector<VariableStats>& stats) {
  std::string text = row.date + "," + row.type + "," + row.reef + "," + row.domain + "," + row.x_size + "," +
                     row.y_size + "," + row.z_size + "," + (row.rotated ? "Rotated" : "Unrotated") + "," +
                     (row.krig_top_cut ? "Y" : "N") + ",";
  for (const auto& s : stats) {
    text += printed(s.count, base::Precision::Integer) + ",";
    text += printed(s.mean, base::Precision::Double) + ",";
    text += printed(s.variance, base::Precision::Double) + ",";
  }
  return text;
}

bool decluster_header_needed(const std::string& path, const std::string& header) {
  base::InputStream in(base::resolve(path));
  if (!in) return true;
  std::string last;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("Date,", 0) == 0) last = line;
  }
  return last != header;
}

float cmgt_grade(float cmgt_mean, float length_mean) {
  if (length_mean == 0) return 0;
  const double ratio = static_cast<double>(cmgt_mean) / (static_cast<double>(length_mean) * 100);
  return static_cast<float>(std::floor(ratio * 10000) / 10000);
}

std::string cmgt_row(const CmgtRow& row) {
  return row.date + "," + row.type + "," + row.reef + "," + row.domain + "," +
         printed(row.records, base::Precision::Integer) + "," + row.x_grid + "," + row.y_grid + "," +
         row.z_grid + "," + printed(row.cmgt_mean, base::Precision::Single) + "," +
         printed(row.cmgt_variance, base::Precision::Double) + "," +
         printed(cmgt_grade(row.cmgt_mean, row.length_mean), base::Precision::Single) + "," +
         printed(row.length_mean, base::Precision::Single) + "," +
         printed(row.length_variance, base::Precision::Double);
}

std::string spaced_domain_label(const std::string& domain) {
  if (domain.empty() || domain == "0") return "DOM0";
  return "DOM" + base::label_text(base::numeric_prefix(domain), base::Precision::Integer);
}
