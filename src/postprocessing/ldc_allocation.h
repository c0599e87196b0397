#pragma once
// The LDC grades of one LM block (a local-mean panel): the grade classes of its SMU blocks pooled,
// then handed out to the SMU blocks in the order of their kriged grade, lowest class first, each
// block taking as much tonnage as it holds.
#include <vector>

inline constexpr int kLdcClasses = 7;

// An SMU block of the proportion model: its class proportions and grades as stored.
struct SmuClasses {
  double au = 0;
  std::vector<double> tp, gp;  // kLdcClasses each
};

struct PooledClasses {
  int blocks = 0;                  // n_b
  std::vector<double> p, m, a, g;  // P_k, M_k, A_k, G_k for each class
  double total = 0;                // P
  double grade = 0;                // G
};

// The pooled classes of the LM block; a negative TP counts as 0 (with its metal).
PooledClasses pool_lm_block(const std::vector<SmuClasses>& blocks);

struct LdcAllocation {
  std::vector<double> au_ldc;  // per block, in the order given
  double taken = 0;            // S, the sum of the blocks' totals
};

// Hands the pooled classes to the blocks, given in AU order: the class pointer starts at class 1 and
// goes on from one block to the next, never past the last class. A block's LDC grade is the metal it
// took over its total, cut to 4 decimals; its AU when it holds nothing or took no metal.
LdcAllocation allocate_ldc(PooledClasses pooled, const std::vector<SmuClasses>& blocks);

// Whether the pooled proportion and the blocks' totals differ by more than rounding (1e-6 of P).
bool totals_differ(double pooled, double taken);
