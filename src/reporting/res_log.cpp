#include "reporting/res_log.h"

#include "base/text_rules.h"
#include "reporting/appended_file.h"

std::string res_log_number(double value) {
  return base::label_text(value) + " ";
}

std::string res_log_line(const std::vector<std::string>& items) {
  std::string line;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) line += ',';
    line += items[i];
  }
  return line;
}

std::string res_log_note(const std::string& what) {
  return "\"Note: " + what + "\"";
}

void append_res_log_block(const std::string& path, const ResLogBlock& block) {
  std::string text = "\r\n" + block.title + "\r\n" + block.header + "\r\n";
  for (const std::string& row : block.rows) text += row + "\r\n";
  for (const std::string& note : block.notes) text += note + "\r\n";
  append_to(path, text);
}
