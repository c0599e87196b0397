#pragma once
// The cells of a reef that the kriging run reached without a sample: no composite lay in any of the
// search volumes of their dip domain, so the estimation left SK and OK absent. A run of Grade
// Estimation gives them their domain's global mean GM_<par> (with the block variance as kriging
// variance); a grade-control chain's run leaves them unestimated, and the least estimate every cell is
// raised to, the floor of 0.01 (estimate_floor.h), stands for them. The run counts them and tells them with
// the value they carry (global_mean_cells.h).
#include <string>
#include <vector>

#include "estimation/global_mean_cells.h"
#include "shared/estimate_floor.h"

class UnsampledCells {
 public:
  // What the run gives the cells no sample reached.
  enum class Fill {
    GlobalMean,  // their domain's GM_<par>
    Floor,       // nothing: the estimates stay absent and the floor kEstimateFloor stands for them
  };
  explicit UnsampledCells(Fill fill = Fill::GlobalMean) : fill_(fill) {}

  // The cells of a dip domain of `domain` as the estimation left them in `estimated` (a Datamine file
  // of the project directory, named with ".dm"), before anything fills them: every cell counts as
  // estimated, and one without an SK estimate as reached by no sample, with the value the run gives
  // it. A later dip domain (or pass) that estimates a cell again decides for it. Raises the runtime
  // error 53 naming a file that cannot be read.
  void add(const std::string& estimated, const std::string& variable, int domain);

  // Per variable with such cells, in the order the variables were first added:
  // "A1, AU: 641 of the 1,771 cells estimated (36 %) had no sample in any search volume and carry
  // their domain's global mean as AUOK and AUSK (domain 1: 412 cells at 1.582; domain 2: 229 cells at
  // 2.141)", or, left unestimated, "A1, AU: 530 of the 1,933 cells kriged (27 %) had no sample in any search
  // volume and were left unestimated: they carry the floor of 0.01 as AUOK and AUSK (domain 1: 530 cells at
  // 0.01)".
  std::vector<std::string> texts(const std::string& reef) const;

 private:
  Fill fill_;
  GlobalMeanCells cells_;
};
