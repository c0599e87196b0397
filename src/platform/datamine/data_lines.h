#pragma once
// The data lines of a text file split into values: the one reader of comma- and blank-separated
// text the file-input commands (inpfil, inpddf) share. One record a line:
//
//   - a line holding a comma has its values separated by commas, by the usual CSV rules: blanks
//     around a value are dropped; a value in double quotes keeps its commas, a quote inside it is
//     written twice ("DH""1" is DH"1), and it may run on over line ends, which it keeps (the record
//     then takes the lines up to its closing quote); after the closing quote only blanks may come
//     before the next comma. A comma at the end of the line gives an empty last value
//     (DataRecord::comma_at_end);
//   - a line without a comma has its values separated by blanks; a value in double quotes keeps
//     its blanks (a quote inside it again written twice). A quoted first value that runs over the
//     line end makes the line one of comma-separated values, as only those run over line ends
//     (the line starts a record whose first comma comes later); a quote opened after the first
//     value and not closed on its line rejects the command ("the quote in column 5 is not closed
//     on its line");
//   - empty lines are skipped, and a line holding only "!" ends the data.
//
// A quote not closed by the end of the file and text after a closing quote reject the command with
// the file, the line and the column of the quote. A quote inside a value that does not start with
// one is an ordinary character.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/datamine/text_file_reader.h"

namespace platform::dm {

struct DataRecord {
  std::vector<std::string_view> values;  // without blanks at either end; valid until the next record
  std::size_t line = 0;                  // the line the record starts in
  bool comma_at_end = false;             // the last value is the empty one after a comma ending the line
  std::size_t runaway_quote = 0;         // the column of a quote closed only on a later line, or 0
};

class DataLines {
 public:
  explicit DataLines(TextFileReader& text) : text_(text) {}

  // The next record: the next line that is neither empty nor "!", with the lines its quoted values
  // run on over. False at the end of the data (the end of the file, or a line "!").
  bool next(DataRecord& record);
  // `line`, the line last read from the text, as a record (a field line read before the data).
  void split(std::string_view line, DataRecord& record);
  const TextFileReader& text() const { return text_; }
  // Rejects the command with "file NAME line N: what".
  [[noreturn]] void fail(std::size_t line, const std::string& what) const { text_.fail(line, what); }

 private:
  void split_quoted(std::string_view line, bool commas, DataRecord& record);

  TextFileReader& text_;
  std::vector<std::string> owned_;  // the values of a record with quotes, unquoted
  bool ended_ = false;
};

}  // namespace platform::dm
