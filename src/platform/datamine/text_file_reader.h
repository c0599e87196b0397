#pragma once
// The lines of a text file read a chunk at a time, so that a file of millions of lines takes no
// more memory than its longest stretch of lines in one chunk. Lines end at LF or CR LF; a leading
// UTF-8 byte-order mark is dropped. A text file holds no NUL byte: a file of UTF-16 text (a UTF-16
// byte-order mark, or NUL bytes between ASCII characters) is refused as such, and a NUL byte
// anywhere else with its line and column.
//
//   TextFileReader text(path, "ddcol.csv");    // rejects the command when it cannot be read
//   for (std::string_view line; text.next(line);)
//     ... text.line_number() ...                // line is valid until the next call
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::dm {

class TextFileReader {
 public:
  // Opens the file; rejects the command naming `shown_name` when it is missing or unreadable, or
  // when it is UTF-16 text.
  TextFileReader(const std::filesystem::path& path, std::string shown_name);
  ~TextFileReader();
  TextFileReader(const TextFileReader&) = delete;
  TextFileReader& operator=(const TextFileReader&) = delete;

  // The next line without its line end, valid until the next call; false after the last line.
  bool next(std::string_view& line);
  // The number of the line last returned, from 1.
  std::size_t line_number() const { return line_number_; }
  // The line end of the line last returned: "\r\n", "\n", or "" for a last line without one.
  std::string_view line_end() const { return line_end_; }
  const std::string& shown_name() const { return shown_name_; }
  // The size of the file opened, as it stands now; 0 when the system cannot tell it.
  std::size_t size() const;
  // Rejects the command with "file NAME line N: what".
  [[noreturn]] void fail(std::size_t line, const std::string& what) const;

 private:
  void check_encoding();
  // Reads on into the buffer, keeping its unread bytes (and making room when they fill it); false
  // at the end of the file.
  bool read_more();

  int fd_ = -1;
  std::string shown_name_;
  std::string buffer_;
  std::size_t begin_ = 0, end_ = 0;  // the unread bytes of buffer_
  bool at_end_ = false;
  std::size_t line_number_ = 0;
  std::string_view line_end_;
};

// The lines of a text file, CR LF or LF, without their line ends: the file's text held once, the
// lines as views into it. For the readers that need every line at once (fixed columns, macros);
// a reader that can go line by line uses TextFileReader.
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

// The lines of a text file, read by TextFileReader (with its checks).
TextLines read_text_lines(const std::filesystem::path& path, const std::string& shown_name);

}  // namespace platform::dm
