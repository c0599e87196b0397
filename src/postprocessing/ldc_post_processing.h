#pragma once
// "LDC Block Model": for every ticked reef and domain, the SMU blocks of the proportion model inside
// the domain grouped into LM blocks of the panel's LM block size; each LM block's pooled classes
// handed to its blocks by rank of AU give AU_LDC, written to ldc_<reef>_d<dom>.csv, with a report
// line per block appended to naublk.csv. The LDC model is then imported from the ldc files.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "postprocessing/ldc_allocation.h"

// One SMU block as the package lists it for the step: the LM block indexes, PROPGR, AU, the classes,
// and its centre.
struct LdcBlock {
  std::string index;  // XIND, YIND and ZIND as read, which tell the LM blocks apart
  double propgr = 0;
  SmuClasses classes;
  double xc = 0, yc = 0, zc = 0;
};

// The block of a _tmpdom.csv line and its _tmpdom2.csv line; nothing when they do not hold 19 and 3
// numbers.
std::optional<LdcBlock> read_ldc_block(const std::string& classes_line, const std::string& centre_line);

// The ldc line of a block (20 values) and its naublk line (44 values) in LM block `lm_block` of the
// reef and domain.
std::string ldc_row(const LdcBlock& block, double au_ldc);
std::string naublk_row(const LdcBlock& block, double au_ldc, const PooledClasses& pooled,
                       const std::string& reef, const std::string& dom, long lm_block);

// An LM block size box as a whole number, halves to even: "12.5" gives 12.
std::int16_t lm_block_size(const std::string& text);

inline constexpr const char* kLdcImport = "m_import_ldc_p024";

void m_frm_post_p();
