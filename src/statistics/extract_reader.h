#pragma once
// A subset's extract as Datamine writes it with a line of field names (@NODD=0): the names split at every
// comma with nothing trimmed or unquoted, then one record per line read as delimited items (quotes
// removed). The conversions into the statistics package's import files read it so.
#include <string>
#include <vector>

#include "base/file_writer.h"
#include "base/input_file.h"

// The most fields an extract may have.
inline constexpr int kMaxExtractFields = 50;

class ExtractReader {
 public:
  // Raises a runtime error when the file is missing (53) or names more than 50 fields (9).
  explicit ExtractReader(const std::string& extract);
  const std::vector<std::string>& names() const { return names_; }
  // The next record's items; false at the end. A record of fewer items than fields raises 62.
  bool next(std::vector<std::string>& items);

 private:
  std::string extract_;
  base::InputStream in_;
  std::vector<std::string> names_;
  long record_ = 0;
};

// Writes an import file in large pieces, CR LF line ends given by the caller.
class ImportWriter {
 public:
  explicit ImportWriter(const std::string& import_file);
  std::string& text() { return text_; }
  // Writes what has gathered when it is large; finish() writes the rest and raises 75 on a failed write.
  void flush_when_large();
  void finish();

 private:
  std::string import_file_;
  base::FileWriter out_;
  std::string text_;
};
