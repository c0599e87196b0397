#pragma once
// The grade classes of one block between consecutive cut-offs: from the SMU proportion P and mean
// grade G above each cut-off c1..cN, the tonnage TPk and mean grade GPk of class k (class k from
// c(k-1) up to ck, c0 = 0; class N + 1 at or above cN). The fractions of a block add up to its
// tonnage T. A class grade outside its bounds becomes the class midpoint; the last class takes GN.
#include <vector>

struct ParcelClasses {
  std::vector<double> tp, gp;  // classes 1..N+1 at index 0..N, rounded to 5 decimals
  double t = 0;                // T to 5 decimals
  double z = 0;                // the estimate, 0 when negative, to 5 decimals
};

// z and T of the block; p, g and the cut-offs held at single precision. Rounding halves to even.
ParcelClasses parcel_classes(double z, double t, const std::vector<float>& p, const std::vector<float>& g,
                             const std::vector<float>& cutoffs);
