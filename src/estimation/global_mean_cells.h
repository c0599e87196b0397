#pragma once
// The cells of a reef that carry their domain's global mean where an estimate was to stand: the
// kriging's cells that no sample reached (unsampled_cells.h), the local means' cells whose block held
// too few samples (m_local_mean_p013.cpp). A geologist weighs the resource by how many cells carry an
// estimate, so each run counts them, per variable and domain, and tells them with the value they carry:
//
//   GlobalMeanCells cells;
//   for_each_cell("_tmod.dm", {"SK", "GM_AU"}, [&](const CellKey& key, const CellValue& value) {
//     cells.count("AU", key, is_absent(value(0)) ? std::optional(GlobalMeanCell{1, value(1)}) :
//     std::nullopt);
//   });
//   cells.texts("A1", "cells estimated", [](const std::string&) { return "had no sample ..."; });
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

// A cell: its IJK and its centre to the millimetre.
using CellKey = std::tuple<std::int64_t, std::int64_t, std::int64_t, std::int64_t>;
// The value of the n-th field asked for in the cell's record (absent when the file lacks the field).
using CellValue = std::function<double(std::size_t)>;

// Reads the Datamine file `file` of the project directory (named with ".dm") whole, and hands each
// record's cell and the values of `fields` to `cell`. Raises the runtime error 53 naming a file that
// cannot be read.
void for_each_cell(const std::string& file, const std::vector<std::string>& fields,
                   const std::function<void(const CellKey&, const CellValue&)>& cell);

struct GlobalMeanCell {
  int domain = 0;
  double global_mean = 0;  // absent when the cell carries none
};

class GlobalMeanCells {
 public:
  // A cell of `variable` the run gave a value: `stand_in` when that value is its domain's global mean.
  // A later count of the same cell (a later dip domain or pass) decides for it.
  void count(const std::string& variable, const CellKey& key, std::optional<GlobalMeanCell> stand_in);

  // Per variable with such cells, in the order the variables were first counted:
  // "<reef>, <variable>: 641 of the 1,771 <counted> (36 %) <why(variable)> (domain 1: 412 cells at
  // 1.582; domain 2: 229 cells at 2.141)".
  std::vector<std::string> texts(const std::string& reef, const std::string& counted,
                                 const std::function<std::string(const std::string&)>& why) const;

 private:
  struct Variable {
    std::string name;
    std::map<CellKey, bool> counted;  // every cell given a value; true when an estimate
    std::map<CellKey, GlobalMeanCell> stand_ins;
  };
  Variable& variable(const std::string& name);

  std::vector<Variable> variables_;
};

// Counts into `cells` the cells of a local-mean slab that carry the global mean of `domain` as their
// local mean of `variable`, from the file the fill wrote (`after`: those holding reef, PROPGR above 0)
// and the file it read (`before`; empty when there is none): the fill gives the global mean to every cell
// when the slab had no samples (`all`), else to every cell whose LM_<variable> was absent before it and
// to every cell whose NUMSAMP is below `minimum` (the package compares an absent NUMSAMP as -1E30).
void count_local_mean_fallbacks(GlobalMeanCells& cells, const std::string& variable, int domain,
                                double minimum, bool all, const std::string& before,
                                const std::string& after);
