#pragma once
// ie_<reef>d<dom>_<ft>.txt, the information effect of one reef, domain and composite type: one line
// of 13 comma-separated items. The confidence limits take from it the parent block variance (item
// 6), the dispersion variance (8), the variogram's average grade (9), the estimation variable (11),
// the kriging type (12) and the relative-variance flag (13).
#include <string>

struct InformationEffect {
  float block_variance = 0;  // held at single precision
  double dispersion = 0;
  float average_grade = 0;  // held at single precision
  std::string variable;
  std::string krig_type;
  double relative_flag = 0;
};

// The name of the file of a reef, domain code and composite type.
std::string information_effect_file(const std::string& reef, const std::string& dom, const std::string& ft);

// Reads the first line of the file in the current directory. Raises 53 when it cannot be opened and
// 62 ("<file> holds fewer than 13 items") when its first line is short.
InformationEffect read_information_effect(const std::string& file);
