#include "statistics/extract_reader.h"

#include "base/drives.h"
#include "base/errors.h"
#include "base/file_writer.h"
#include "base/text_rules.h"

namespace {

void drop_line_end(std::string& line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
}

}  // namespace

ExtractReader::ExtractReader(const std::string& extract) : extract_(extract), in_(base::resolve(extract)) {
  if (!in_) base::raise_error(53, "File not found: " + extract);
  std::string line;
  std::getline(in_, line);
  drop_line_end(line);
  std::size_t start = 0;
  while (true) {
    const auto comma = line.find(',', start);
    names_.push_back(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  if (static_cast<int>(names_.size()) > kMaxExtractFields)
    base::raise_error(9, extract + " has " + std::to_string(names_.size()) + " fields; at most " +
                             std::to_string(kMaxExtractFields) + " can be read");
}

bool ExtractReader::next(std::vector<std::string>& items) {
  std::string line;
  if (!std::getline(in_, line)) return false;
  drop_line_end(line);
  if (line.empty() && in_.peek() == std::char_traits<char>::eof()) return false;
  ++record_;
  items = base::read_items(line);
  if (items.size() < names_.size())
    base::raise_error(62, "Input past end of file: record " + std::to_string(record_) + " of " + extract_ +
                              " has " + std::to_string(items.size()) + " items for " +
                              std::to_string(names_.size()) + " fields");
  return true;
}

ImportWriter::ImportWriter(const std::string& import_file)
    : import_file_(import_file), out_(base::resolve(import_file), base::WriteMode::Replace) {}

void ImportWriter::flush_when_large() {
  if (text_.size() < (1 << 16)) return;
  out_.write(text_);
  text_.clear();
}

void ImportWriter::finish() {
  out_.write(text_);
  text_.clear();
  out_.commit();
}
