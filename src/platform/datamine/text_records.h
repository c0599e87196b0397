#pragma once
// The records of a text file read into a Datamine file, shared by the file-input commands (inpfil,
// inpddf). One record per line, its values in the order of the stored fields:
//
//   - a line holding a comma has its values separated by commas; blanks around a value are dropped,
//     a value in double quotes keeps its commas, and a comma at the end of the line ends it
//     ("DD001, 1000.5 , 2000 ,1200,DD,N1," holds six values) unless the fields need one more
//     value: the empty value after it then fills the last field;
//   - a line without a comma has its values separated by blanks;
//   - empty lines are skipped, and a line holding only "!" ends the data;
//   - an empty value is the field's default, or absent (numbers) and blank (texts) without one;
//   - a text longer than its field is cut to the field's width (the journal says so).
//
// Values beyond the stored fields are not read (the journal counts such lines). A line with fewer
// values than stored fields, or a value of a numeric field that is not a number, rejects the
// command with the file name and the line number; nothing is written.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/datamine/command_context.h"
#include "platform/datamine/table.h"

namespace platform::dm {

struct DataField {
  Field field;
  bool stored = true;         // false: the same default value in every record, not read from the lines
  std::string default_value;  // as typed; empty for none
};

// The lines of a text file, CR LF or LF, without their line ends: the file's text held once, the
// lines as views into it.
class TextLines {
 public:
  std::size_t size() const { return lines_.size(); }
  std::string_view operator[](std::size_t i) const {
    return std::string_view(text_).substr(lines_[i].first, lines_[i].second);
  }

 private:
  friend TextLines read_text_lines(const std::filesystem::path& path, const std::string& shown_name);
  std::string text_;
  std::vector<std::pair<std::size_t, std::size_t>> lines_;  // start and length in text_
};

// The lines of a text file, without a leading byte-order mark; rejects the command naming
// `shown_name` when the file is missing or unreadable.
TextLines read_text_lines(const std::filesystem::path& path, const std::string& shown_name);

// Whether the first data line may name the columns instead (inpfil): it is skipped, and the
// journal says so, when every stored numeric field has a text there that is not a number
// ("Borehole,X Collar,Y Collar,..." over numeric X, Y). Files with a field line of their own
// (inpddf) have none.
enum class Header { MayHaveOne, None };

// Reads lines[first..] as records of `fields` into the Datamine file `out` (written whole or, on a
// rejection, not at all). Line numbers in messages count from 1 at lines[0].
void write_text_records(const TextLines& lines, std::size_t first, const std::vector<DataField>& fields,
                        const std::string& shown_name, Header header, CommandContext& context,
                        const std::filesystem::path& out);

// The values of one data line, split as described above.
std::vector<std::string> split_data_line(std::string_view line);

}  // namespace platform::dm
