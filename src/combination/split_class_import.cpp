#include "combination/split_class_import.h"

#include "base/errors.h"
#include "base/text_rules.h"

namespace {
constexpr std::size_t kWideField = 12;
constexpr std::size_t kNarrowField = 10;
// The second and third parts of the import start with XC, YC, ZC and PROPGR.
const std::vector<std::string> kLaterLeading = {"XC", "YC", "ZC", "PROPGR"};

void put(std::string& line, double value, std::size_t width) {
  // The number, one blank after it, and blanks to the field's width.
  const std::size_t start = line.size();
  base::append_label_text(line, value, base::Precision::Double);
  const std::size_t size = line.size() - start;
  if (size + 1 > width)
    base::raise_error(6, "the value " + base::number_text(value, base::Precision::Double) +
                             " is wider than its " + std::to_string(width) + "-column field");
  line.append(width - size, ' ');
}
}  // namespace

std::vector<int> class_part_sizes(int classes) {
  std::vector<int> sizes;
  for (int left = classes; left > 0; left -= kClassesPerPart)
    sizes.push_back(left < kClassesPerPart ? left : kClassesPerPart);
  return sizes;
}

std::string class_part_format(std::size_t part, int classes_in_part, int leading_fields) {
  const int wide = part == 0 ? leading_fields + 1 : static_cast<int>(kLaterLeading.size());
  return "(" + std::to_string(wide) + "F12.0," + std::to_string(2 * classes_in_part + 1) + "F10.0)";
}

std::string class_part_line(const std::vector<double>& wide, const std::vector<double>& narrow) {
  std::string line;
  line.reserve(wide.size() * kWideField + narrow.size() * kNarrowField + 3);
  for (double v : wide) put(line, v, kWideField);
  for (double v : narrow) put(line, v, kNarrowField);
  line += "-1 ";
  return line;
}

std::string class_part_definition(std::size_t part, const std::vector<std::string>& leading_fields,
                                  int first_class, int classes_in_part, bool blank_after_leading) {
  const std::string number = std::to_string(part + 1);
  std::string command = "inputd &OUT=_tmpkm" + number + " ''";
  const auto& leading = part == 0 ? leading_fields : kLaterLeading;
  for (const auto& name : leading) command += " '" + name + "' '' '' ''";
  // The first part of the import puts its blank before each class, the later parts after it.
  if (part != 0 || blank_after_leading) command += " ";
  for (int k = first_class; k < first_class + classes_in_part; ++k) {
    const std::string pair = "'TP" + std::to_string(k) + "' '' '' '' 'GP" + std::to_string(k) + "' '' '' '' ";
    command += part == 0 ? " " + pair : pair;
  }
  return command + (part == 0 ? " " : "") + "'TMP' '' '' '' '!' 'Y'";
}

std::string class_part_read(std::size_t part, const std::string& reef, const std::string& ft,
                            int classes_in_part, int leading_fields) {
  const std::string number = std::to_string(part + 1);
  return "inputw &IN=_tmpkm" + number + " &OUT=" + reef + "km" + number + "_" + ft + " @PRINT=0 '_tmp" +
         number + ".txt'" + (part == 0 ? "  '" : " '") +
         class_part_format(part, classes_in_part, leading_fields) + "'";
}
