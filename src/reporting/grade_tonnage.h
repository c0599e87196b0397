#pragma once
// The grade-tonnage table of a proportion model from its extract _tmpres.csv: cells carrying SG, CW,
// XINC, YINC, ZINC and, per grade class k, the proportion TPk of the cell in the class and its grade
// GPk. Everything is held in single precision, as the table has always been.
#include <cstddef>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "reporting/cell_counting.h"
#include "shared/model_cells.h"

struct GradeTonnageTable {
  // Per class k (class 1 without cut-off): the tonnage and metal of the classes k and above, the
  // average grade (0 without tonnage) and the metal in million troy ounces.
  std::vector<float> tonnage, metal, grade, moz;
  float average_cw = 0;  // weighted by each cell's whole tonnage; 0 without tonnage
  // Records whose reef cannot be told from their proportions (model_cells.h): counted as proportional,
  // but the model cannot be tabled with them.
  std::size_t unknown_records = 0;
  // The cells left out, or left out of the width's mean, for a value they lack (cell_counting.h).
  AbsentCells absent;
};

// `cutoffs` holds the cut-off of each class, class 1 first (0, then the grades of the cut-off list);
// the classes tabled are as many. A cell's tonnage in class j is XINC x YINC x ZINC x SG x TPj, with
// the default SG where SG is below 0.0001 and in every cell of a model that has no SG (cell_counting.h); it
// counts above the cut-offs of the classes 1 .. j. A cell cut to its reef (model_cells.h; `shares` those of
// the model the extract was cut from) is reef throughout: its class j holds TPj / (TP1 + ... ) of its volume.
// The channel width is CW, or TT in a finalised model.
//
// A kriged model put into this form holds each cell whole in class 1 with the cell's own estimate as
// GP1, whatever that grade is. Read as the class below the first cut-off, every such cell would be
// reported as no resource above any cut-off, and the table would disagree with the kriged model's
// resource table. So a cell that carries its tonnage in class 1 alone counts above every cut-off that
// its class-1 grade reaches. A proportional model's class 1 lies below the first cut-off, so its cells
// are tabled as before.
//
// Raises error 13 naming the field when the extract lacks CW (and TT), XINC, YINC, ZINC or a TPk or GPk of
// the classes asked for: a model without them cannot be tabled.
//
// Cells lacking a value count by the rule of cell_counting.h: a cell without an SG (absent, or not above
// 0.0001, where there is no default SG) is left out, as is a cell with a class whose TPk is above 0 and
// whose GPk is absent (its grade is not known, never 0); an absent TPk holds nothing of the cell; a
// cell without a channel width is left out of the width's mean.
GradeTonnageTable grade_tonnage(
    std::istream& extract, const std::vector<float>& cutoffs, float default_sg,
    const model_cells::ReefShares& shares = model_cells::ReefShares(std::nullopt));
