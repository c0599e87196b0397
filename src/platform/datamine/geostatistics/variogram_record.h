#pragma once
// One record of a variogram model file (vpar), its 18 fields in the order the steps read them:
//
//   VREFNUM, VANGLE1-3, VAXIS1-3, NUGGET, ST1, ST1PAR1-4, ST2, ST2PAR1-4
//
// the fitting's result, the state the fitting window edits, and what varfit saves: the record of its
// VREFNUM replaced in the file, the other records kept.
#include <array>
#include <optional>
#include <string>

#include "platform/datamine/geostatistics/variogram_model.h"
#include "platform/datamine/table.h"

namespace platform::dm {

inline constexpr std::array<const char*, 18> kVariogramRecordFields = {
    "VREFNUM", "VANGLE1", "VANGLE2", "VANGLE3", "VAXIS1", "VAXIS2",  "VAXIS3",  "NUGGET",  "ST1",
    "ST1PAR1", "ST1PAR2", "ST1PAR3", "ST1PAR4", "ST2",    "ST2PAR1", "ST2PAR2", "ST2PAR3", "ST2PAR4"};

inline constexpr int kNoStructure = 0;

struct StructureRecord {
  int type = kNoStructure;         // kSpherical, kExponential, kGaussian or kNoStructure
  std::array<double, 3> ranges{};  // PAR1-3: along the turned X, Y and Z axes
  double sill = 0;                 // PAR4
};

struct VariogramRecord {
  double number = 1;
  std::array<double, 3> angles{};    // VANGLE1-3, degrees
  std::array<int, 3> axes{3, 1, 3};  // VAXIS1-3
  double nugget = 0;
  std::array<StructureRecord, 2> structures{};

  // The 18 values in file order.
  std::array<double, 18> values() const;
  Rotation rotation() const;
  // The model the record describes (its structures of a type; ranges must be above zero).
  VariogramModel model() const;
  double sill() const;
};

// The record of `number` as a model file holds it (the last of several), read as the models are
// read for kriging: VANGLE absent is 0, VAXIS absent 3, 1, 3, ST absent none. Nothing when the file
// has no record of that number, or (`why_not` says why) one the fitting cannot take as its start:
// an unknown structure type or axis, no nugget, a structure without a sill or with a range not
// above 0.
std::optional<VariogramRecord> stored_variogram_record(const Table& vpar, double number,
                                                       std::string& why_not);

// The record put into a model file in memory: the record of its number replaced (the last of
// several), or added; fields the file lacks added. With `stored`, the record of that number as it
// was read, only the fields whose values differ from it are written over an existing record of the
// same number, so that the file keeps, value for value, what nobody changed (an absent angle stays
// absent). Rejects, naming `file_name`, a file whose field of one of the 18 names is not numeric.
void put_variogram_record(Table& vpar, const VariogramRecord& record, const std::string& file_name,
                          const VariogramRecord* stored = nullptr);

// The record for the journal: "NUGGET 0.2, ST1 spherical range 50 sill 0.8" (one range when the three
// are equal, "ranges 200/100/20" otherwise), with ", VANGLE 30/0/0" when a structure is anisotropic.
std::string describe(const VariogramRecord& record);

}  // namespace platform::dm
