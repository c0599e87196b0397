#include "gradecontrol/mining_block_results.h"

#include <map>
#include <optional>

#include "base/errors.h"
#include "base/text_rules.h"
#include "shared/csv_fields.h"

namespace {

struct LogBlock {
  std::string title;
  std::string header;
  std::vector<std::string> rows;
};

bool next_line(std::istream& in, std::string& line) {
  if (!std::getline(in, line)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

// The blocks as runs of lines between empty lines.
std::vector<LogBlock> read_blocks(std::istream& in) {
  std::vector<LogBlock> blocks;
  std::vector<std::string> run;
  const auto close_run = [&] {
    if (run.size() >= 2) blocks.push_back({run[0], run[1], {run.begin() + 2, run.end()}});
    run.clear();
  };
  for (std::string line; next_line(in, line);) {
    if (base::trim(line).empty())
      close_run();
    else
      run.push_back(line);
  }
  close_run();
  return blocks;
}

std::vector<std::string> items_of(const std::string& line) {
  std::vector<std::string> fields(1);
  m_getcsvfields_f026(line, fields);
  fields.erase(fields.begin());
  return fields;
}

std::string number_item(double value) {
  return base::label_text(value) + " ";
}

// The items of one perimeter's row after the reef: its number, BLOCKNO, OREBLOCK and the values.
std::vector<std::string> taken_items(const LogBlock& block) {
  const std::string& row = block.rows.size() > 1 ? block.rows[1] : block.rows.front();
  std::vector<std::string> items = items_of(row);
  // Each item of the log is followed by a comma: the empty item after the last one is no value.
  if (!items.empty() && base::trim(items.back()).empty()) items.pop_back();
  const std::size_t values = items.size() > 4 ? items.size() - 4 : 0;
  if (values > static_cast<std::size_t>(kMaxResultValues))
    base::raise_error(9,  // subscript out of range

                      "a block of res_log.csv holds " + std::to_string(values) + " values; at most " +
                          std::to_string(kMaxResultValues) + " (five variables) can be plotted");
  const auto first = items_of(block.rows.front());
  std::vector<std::string> out{number_item(base::numeric_prefix(first.size() > 1 ? first[1] : ""))};
  for (std::size_t i = 2; i < items.size(); ++i)
    out.push_back(i < 4 ? base::trim(items[i]) : number_item(base::numeric_prefix(items[i])));
  return out;
}

std::string joined(const std::vector<std::string>& items) {
  std::string line;
  for (std::size_t i = 0; i < items.size(); ++i) line += (i ? "," : "") + items[i];
  return line;
}

}  // namespace

std::string mining_block_result_file(std::istream& res_log, const std::string& reef, const std::string& kind,
                                     const std::vector<std::string>& perimeters) {
  const std::vector<LogBlock> blocks = read_blocks(res_log);
  std::string header = blocks.empty() ? std::string() : blocks.back().header;
  // The block of each perimeter number: the last one of this reef and kind wins.
  std::map<double, const LogBlock*> by_number;
  for (const LogBlock& block : blocks) {
    if (base::trim(block.title) != kind || block.rows.empty()) continue;
    const auto first = items_of(block.rows.front());
    if (first.empty() || first[0] != reef) continue;
    header = block.header;
    if (const auto number = first.size() > 1 ? base::parse_number(first[1]) : std::nullopt)
      by_number[*number] = &block;
  }
  std::string text = header + "\r\n";
  for (const std::string& perimeter : perimeters) {
    const auto number = base::parse_number(perimeter);
    const auto found = number ? by_number.find(*number) : by_number.end();
    const LogBlock* taken = found == by_number.end() ? nullptr : found->second;
    std::vector<std::string> row{reef};
    if (taken) {
      for (std::string& item : taken_items(*taken)) row.push_back(std::move(item));
    } else {
      // No block: the number 0 and an empty item for every further column of the header.
      row.push_back(number_item(0));
      auto columns = items_of(header);
      if (!columns.empty() && base::trim(columns.back()).empty()) columns.pop_back();
      for (std::size_t i = 2; i < columns.size(); ++i) row.emplace_back();
    }
    text += joined(row) + "\r\n";
  }
  return text;
}
