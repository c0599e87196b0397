#include "estimation/unsampled_cells.h"

#include <cmath>
#include <exception>

#include "base/drives.h"
#include "base/errors.h"
#include "base/text_rules.h"
#include "platform/datamine/table_file.h"
#include "shared/shared_state.h"

namespace {

using platform::dm::is_absent;
using platform::dm::Table;
using platform::dm::TableFileReader;

std::int64_t millimetres(double value) {
  return is_absent(value) ? INT64_MIN : static_cast<std::int64_t>(std::llround(value * 1000));
}

std::string without_extension(const std::string& file) {
  return file.size() > 3 && base::iequals(std::string_view(file).substr(file.size() - 3), ".dm")
             ? file.substr(0, file.size() - 3)
             : file;
}

// "412 cells at 1.582", the global mean as the run keeps it (single precision).
std::string cells_at(std::size_t cells, double global_mean) {
  const std::string value =
      is_absent(global_mean) ? "no value" : base::plain_number_text(global_mean, base::Precision::Single);
  return base::grouped_count(cells) + (cells == 1 ? " cell at " : " cells at ") + value;
}

}  // namespace

UnsampledCells::Variable& UnsampledCells::variable(const std::string& name) {
  for (Variable& v : variables_)
    if (v.name == name) return v;
  variables_.push_back({name, {}, {}});
  return variables_.back();
}

void UnsampledCells::add(const std::string& estimated, const std::string& name, int domain) {
  Variable& v = variable(name);
  try {
    // One dip domain's cells: few enough to be read whole.
    const TableFileReader in(base::resolve(g_project_dir + "\\" + estimated));
    const std::vector<std::string> wanted{"IJK", "XC", "YC", "ZC", "SK", "GM_" + name};
    std::vector<int> column(wanted.size(), -1);  // -1: the file lacks the field
    std::vector<std::size_t> read;
    for (std::size_t w = 0; w < wanted.size(); ++w)
      if (const int f = in.find(wanted[w]); f >= 0) {
        column[w] = static_cast<int>(read.size());
        read.push_back(static_cast<std::size_t>(f));
      }
    const Table cells = in.read_all(read);
    const auto value = [&](std::size_t field, std::size_t r) {
      return column[field] < 0 ? platform::dm::kAbsent
                               : cells.number(static_cast<std::size_t>(column[field]), r);
    };
    for (std::size_t r = 0; r < cells.rows(); ++r) {
      const CellKey key{millimetres(value(0, r)), millimetres(value(1, r)), millimetres(value(2, r)),
                        millimetres(value(3, r))};
      const bool sampled = !is_absent(value(4, r));
      v.estimated[key] = sampled;
      if (sampled)
        v.unsampled.erase(key);
      else
        v.unsampled[key] = {domain, value(5, r)};
    }
  } catch (const base::RuntimeError&) {
    throw;
  } catch (const std::exception& e) {
    base::raise_error(base::err::kFileNotFound,
                      without_extension(estimated) + " cannot be read: " + e.what());
  }
}

std::vector<std::string> UnsampledCells::texts(const std::string& reef) const {
  std::vector<std::string> texts;
  for (const Variable& v : variables_) {
    if (v.unsampled.empty()) continue;
    // Per domain, per value carried: a domain of several slabs may carry one global mean a slab.
    std::map<int, std::map<double, std::size_t>> carried;
    for (const auto& [key, cell] : v.unsampled) ++carried[cell.domain][cell.global_mean];
    std::string values;
    for (const auto& [domain, means] : carried) {
      std::string cells;
      for (const auto& [mean, count] : means) cells += (cells.empty() ? "" : ", ") + cells_at(count, mean);
      values += (values.empty() ? "" : "; ") + std::string("domain ") + std::to_string(domain) + ": " + cells;
    }
    const auto percent = std::llround(100.0 * static_cast<double>(v.unsampled.size()) /
                                      static_cast<double>(v.estimated.size()));
    const std::string share = percent == 0 ? "under 1 %" : std::to_string(percent) + " %";
    texts.push_back(reef + ", " + v.name + ": " + base::grouped_count(v.unsampled.size()) + " of the " +
                    base::grouped_count(v.estimated.size()) + " cells estimated (" + share +
                    ") had no sample in any search volume and carry their domain's global mean as " + v.name +
                    "OK and " + v.name + "SK (" + values + ")");
  }
  return texts;
}
