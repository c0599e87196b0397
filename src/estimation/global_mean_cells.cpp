#include "estimation/global_mean_cells.h"

#include <cmath>
#include <exception>
#include <set>

#include "base/drives.h"
#include "base/errors.h"
#include "base/fixed_text.h"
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

// "412 cells at 1.582", the global mean as the runs keep it (single precision).
std::string cells_at(std::size_t cells, double global_mean) {
  const std::string value =
      is_absent(global_mean) ? "no value" : base::plain_number_text(global_mean, base::Precision::Single);
  return base::grouped_count(cells) + (cells == 1 ? " cell at " : " cells at ") + value;
}

}  // namespace

void for_each_cell(const std::string& file, const std::vector<std::string>& fields,
                   const std::function<void(const CellKey&, const CellValue&)>& cell) {
  try {
    // One domain's cells: few enough to be read whole.
    const TableFileReader in(base::resolve(g_project_dir + "\\" + file));
    std::vector<std::string> wanted{"IJK", "XC", "YC", "ZC"};
    wanted.insert(wanted.end(), fields.begin(), fields.end());
    std::vector<int> column(wanted.size(), -1);  // -1: the file lacks the field
    std::vector<std::size_t> read;
    for (std::size_t w = 0; w < wanted.size(); ++w)
      if (const int f = in.find(wanted[w]); f >= 0) {
        column[w] = static_cast<int>(read.size());
        read.push_back(static_cast<std::size_t>(f));
      }
    const Table cells = in.read_all(read);
    for (std::size_t r = 0; r < cells.rows(); ++r) {
      const auto value = [&](std::size_t field) {
        return column[field] < 0 ? platform::dm::kAbsent
                                 : cells.number(static_cast<std::size_t>(column[field]), r);
      };
      const CellKey key{millimetres(value(0)), millimetres(value(1)), millimetres(value(2)),
                        millimetres(value(3))};
      cell(key, [&](std::size_t field) { return value(4 + field); });
    }
  } catch (const base::RuntimeError&) {
    throw;
  } catch (const std::exception& e) {
    base::raise_error(base::err::kFileNotFound, without_extension(file) + " cannot be read: " + e.what());
  }
}

GlobalMeanCells::Variable& GlobalMeanCells::variable(const std::string& name) {
  for (Variable& v : variables_)
    if (v.name == name) return v;
  variables_.push_back({name, {}, {}});
  return variables_.back();
}

void GlobalMeanCells::count(const std::string& name, const CellKey& key,
                            std::optional<GlobalMeanCell> stand_in) {
  Variable& v = variable(name);
  v.counted[key] = !stand_in;
  if (stand_in)
    v.stand_ins[key] = *stand_in;
  else
    v.stand_ins.erase(key);
}

std::vector<std::string> GlobalMeanCells::texts(
    const std::string& reef, const std::string& counted,
    const std::function<std::string(const std::string&)>& why) const {
  std::vector<std::string> texts;
  for (const Variable& v : variables_) {
    if (v.stand_ins.empty()) continue;
    // Per domain, per value carried: a domain of several slabs may carry one global mean a slab.
    std::map<int, std::map<double, std::size_t>> carried;
    for (const auto& [key, cell] : v.stand_ins) ++carried[cell.domain][cell.global_mean];
    std::string values;
    for (const auto& [domain, means] : carried) {
      std::string cells;
      for (const auto& [mean, count] : means) cells += (cells.empty() ? "" : ", ") + cells_at(count, mean);
      values += (values.empty() ? "" : "; ") + std::string("domain ") + std::to_string(domain) + ": " + cells;
    }
    const std::string share = base::count_share_text(v.stand_ins.size(), v.counted.size());
    texts.push_back(reef + ", " + v.name + ": " + base::grouped_count(v.stand_ins.size()) + " of the " +
                    base::grouped_count(v.counted.size()) + " " + counted + " (" + share + ") " +
                    why(v.name) + " (" + values + ")");
  }
  return texts;
}

void count_local_mean_fallbacks(GlobalMeanCells& cells, const std::string& variable, int domain,
                                double minimum, bool all, const std::string& before,
                                const std::string& after) {
  std::set<CellKey> without_mean;
  if (!all && !before.empty())
    for_each_cell(before, {"LM_" + variable}, [&](const CellKey& key, const CellValue& value) {
      if (is_absent(value(0))) without_mean.insert(key);
    });
  for_each_cell(after, {"PROPGR", "NUMSAMP", "GM_" + variable},
                [&](const CellKey& key, const CellValue& value) {
                  if (!(value(0) > 0)) return;
                  const bool fell_back = all || value(1) < minimum || without_mean.contains(key);
                  cells.count(variable, key,
                              fell_back ? std::optional(GlobalMeanCell{domain, value(2)}) : std::nullopt);
                });
}
