// output: a Datamine file written as text, the way the steps read results back.
#include <algorithm>
#include <cstring>
#include <string>

#include "base/atomic_file.h"
#include "base/text_rules.h"
#include "platform/datamine/command_registry.h"
#include "platform/datamine/selected_input.h"

namespace platform::dm {

namespace {

constexpr int kNumberColumnWidth = 14;
constexpr std::size_t kWriteBytes = std::size_t{1} << 20;

struct OutputColumn {
  std::string name;
  int field;                     // index into the file's fields; -1: the record number
  std::size_t chunk_column = 0;  // where the chunk read holds it
};

std::vector<OutputColumn> output_columns(const SelectedInput& in, const CommandText& command) {
  std::vector<OutputColumn> columns;
  const auto& fields = in.fields();
  const auto names = command.numbered_fields("F");
  if (names.empty()) {
    for (std::size_t f = 0; f < fields.size(); ++f) columns.push_back({fields[f].name, static_cast<int>(f)});
    return columns;
  }
  for (const auto& name : names) {
    const int f = in.file().find(name);
    if (f < 0 && !base::iequals(name, "RECORDNO")) reject("field " + name + " is not in the file");
    columns.push_back({base::to_upper(name), f});
  }
  return columns;
}

int column_width(const std::vector<Field>& fields, const OutputColumn& column) {
  const int value_width =
      column.field >= 0 && fields[static_cast<std::size_t>(column.field)].type == FieldType::Alpha
          ? fields[static_cast<std::size_t>(column.field)].width
          : kNumberColumnWidth;
  return std::max<int>(value_width, static_cast<int>(column.name.size()));
}

// Lines are laid out into one buffer, written to the file each time it holds kWriteBytes: with
// @CSV=1 the items joined by commas, otherwise each padded to its column's width and separated by a
// blank. The buffer has room for a whole line beyond kWriteBytes, so that an item is put straight
// into it (a number formatted in place) without a check of its own.
class LineWriter {
 public:
  // `widths`: each column's width; `longest`: the most bytes an item of the column can take.
  LineWriter(std::vector<int> widths, const std::vector<std::size_t>& longest, bool csv,
             base::AtomicFile& file)
      : widths_(std::move(widths)), csv_(csv), file_(file) {
    std::size_t line = 2;  // CR LF
    for (std::size_t i = 0; i < widths_.size(); ++i)
      line += 1 + std::max(longest[i], static_cast<std::size_t>(std::max(widths_[i], 0)));
    buffer_.resize(kWriteBytes + line);
    at_ = buffer_.data();
  }
  void item(std::size_t i, std::string_view value) {
    separate(i);
    std::memcpy(at_, value.data(), value.size());
    at_ += value.size();
    pad(i, value.size());
  }
  void number(std::size_t i, double value) {
    separate(i);
    const auto n = format_number(value, at_);
    at_ += n;
    pad(i, n);
  }
  void end_line() {
    *at_++ = '\r';
    *at_++ = '\n';
    if (static_cast<std::size_t>(at_ - buffer_.data()) >= kWriteBytes) flush();
  }
  void flush() {
    file_.write(buffer_.data(), static_cast<std::size_t>(at_ - buffer_.data()));
    at_ = buffer_.data();
  }

 private:
  void separate(std::size_t i) {
    if (i > 0) *at_++ = csv_ ? ',' : ' ';
  }
  void pad(std::size_t i, std::size_t written) {
    if (csv_ || i + 1 >= widths_.size()) return;
    const auto width = static_cast<std::size_t>(std::max(widths_[i], 0));
    if (written < width) {
      std::memset(at_, ' ', width - written);
      at_ += width - written;
    }
  }

  std::vector<int> widths_;
  bool csv_;
  base::AtomicFile& file_;
  std::vector<char> buffer_;
  char* at_ = nullptr;
};

// "output  &IN=_tmp *F1=DOM @CSV=1 @NODD=1 @ECHO=0 '_TMP.TXT'": the selected records of &IN, the
// fields *F1, *F2, ... (every field when none is named), one line per record, into the file named
// by the first answer (trimmed of blanks). @NODD=0 (the default) puts a line of field names first;
// @NODD=1 leaves it out. @CSV=1 separates items by commas; otherwise they stand in columns. The
// records stream through a chunk at a time; RECORDNO counts the selected records.
void run_output(const CommandText& command, CommandContext& context) {
  const SelectedInput in(context, command);
  auto columns = output_columns(in, command);
  if (command.answers.empty() || base::trim(command.answers.front()).empty())
    reject("no output file name is given");
  const auto path = context.text_path(command.answers.front());
  const bool csv = base::trim(command.param("CSV").value_or("0")) == "1";
  const bool header = base::trim(command.param("NODD").value_or("0")) != "1";

  std::vector<int> widths;
  std::vector<std::size_t> longest, read_fields;
  for (auto& column : columns) {
    widths.push_back(column_width(in.fields(), column));
    // A number takes at most 32 characters (format_number), a text its field's width, the line of
    // names each name.
    const bool text =
        column.field >= 0 && in.fields()[static_cast<std::size_t>(column.field)].type == FieldType::Alpha;
    longest.push_back(std::max<std::size_t>(
        text ? static_cast<std::size_t>(in.fields()[static_cast<std::size_t>(column.field)].width) : 32,
        column.name.size()));
    if (column.field < 0) continue;
    const auto f = static_cast<std::size_t>(column.field);
    const auto at = std::find(read_fields.begin(), read_fields.end(), f);
    column.chunk_column = static_cast<std::size_t>(at - read_fields.begin());
    if (at == read_fields.end()) read_fields.push_back(f);
  }
  base::AtomicFile file(path);
  LineWriter lines(std::move(widths), longest, csv, file);
  if (header) {
    for (std::size_t i = 0; i < columns.size(); ++i) lines.item(i, columns[i].name);
    lines.end_line();
  }
  std::size_t written = 0;
  in.for_each_chunk(read_fields, [&](const Table& chunk, const std::vector<std::size_t>& rows) {
    for (auto r : rows) {
      ++written;
      for (std::size_t i = 0; i < columns.size(); ++i) {
        const auto& column = columns[i];
        if (column.field < 0)
          lines.number(i, static_cast<double>(written));
        else if (chunk.is_numeric(column.chunk_column))
          lines.number(i, chunk.number(column.chunk_column, r));
        else
          lines.item(i, chunk.text(column.chunk_column, r));
      }
      lines.end_line();
    }
  });
  lines.flush();
  file.commit();
}

const CommandRegistration output_command({"output"}, run_output);

}  // namespace

}  // namespace platform::dm
