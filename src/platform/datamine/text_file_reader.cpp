#include "platform/datamine/text_file_reader.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "base/input_file.h"
#include "platform/datamine/command_registry.h"
#include "platform/datamine/file_names.h"

namespace platform::dm {

namespace {

// The bytes read at a time; a smaller file is read whole into a buffer of its own size.
constexpr std::size_t kChunkBytes = std::size_t{1} << 20;
constexpr std::size_t kLeastBuffer = 64;
// How much of the file's start tells UTF-16 text without a byte-order mark.
constexpr std::size_t kEncodingSample = 64;

bool starts_with(std::string_view bytes, std::string_view prefix) {
  return bytes.substr(0, prefix.size()) == prefix;
}

// ASCII text in UTF-16 has a NUL byte in every other place: the high byte of each character.
bool nuls_between_characters(std::string_view start) {
  const auto sample = start.substr(0, std::min(start.size(), kEncodingSample) & ~std::size_t{1});
  if (sample.size() < 4) return false;
  bool even_nul = true, odd_nul = true, even_text = true, odd_text = true;
  for (std::size_t i = 0; i < sample.size(); ++i) {
    const bool nul = sample[i] == '\0';
    (i % 2 == 0 ? even_nul : odd_nul) &= nul;
    (i % 2 == 0 ? even_text : odd_text) &= !nul;
  }
  return (odd_nul && even_text) || (even_nul && odd_text);
}

}  // namespace

TextFileReader::TextFileReader(const std::filesystem::path& path, std::string shown_name)
    : shown_name_(std::move(shown_name)) {
  // What stands at the name is refused unless it is a plain file, or a link its maker may read through
  // (base/input_file.h); a pipe never keeps the command waiting for a writer.
  base::InputFile file(path);
  if (file.absent()) reject("file " + shown_name_ + " does not exist or cannot be read");
  if (!file.is_open()) reject("file " + shown_name_ + " cannot be read: " + file.reason());
  // The buffer is the file's own size, up to a chunk.
  buffer_.resize(std::clamp<std::uintmax_t>(file.size(), kLeastBuffer, kChunkBytes));
  fd_ = file.release();
  try {
    read_more();
    check_encoding();
  } catch (...) {
    ::close(fd_);
    throw;
  }
}

TextFileReader::~TextFileReader() {
  ::close(fd_);
}

void TextFileReader::check_encoding() {
  const std::string_view start(buffer_.data() + begin_, end_ - begin_);
  if (starts_with(start, "\xEF\xBB\xBF")) {
    begin_ += 3;
    return;
  }
  const bool byte_order_mark = starts_with(start, "\xFF\xFE") || starts_with(start, "\xFE\xFF");
  if (byte_order_mark || nuls_between_characters(start))
    reject(
        "file " + shown_name_ + " is UTF-16 text (" +
        (byte_order_mark ? "it starts with a UTF-16 byte-order mark" : "NUL bytes between its characters") +
        "); save it as ANSI or UTF-8 text");
}

bool TextFileReader::read_more() {
  if (at_end_) return false;
  if (begin_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  if (end_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);
  ssize_t got = 0;
  do {
    got = ::read(fd_, buffer_.data() + end_, buffer_.size() - end_);
  } while (got < 0 && errno == EINTR);
  if (got < 0) reject("file " + shown_name_ + " cannot be read: " + std::strerror(errno));
  if (got == 0) at_end_ = true;
  end_ += static_cast<std::size_t>(got);
  return got > 0;
}

bool TextFileReader::next(std::string_view& line) {
  std::size_t searched = 0;  // bytes of the unread ones known to hold no line end
  while (true) {
    const char* start = buffer_.data() + begin_;
    const auto unread = end_ - begin_;
    if (const void* found = std::memchr(start + searched, '\n', unread - searched)) {
      const auto length = static_cast<std::size_t>(static_cast<const char*>(found) - start);
      line = std::string_view(start, length);
      begin_ += length + 1;
      line_end_ = "\n";
      break;
    }
    searched = unread;
    if (!read_more()) {
      if (begin_ == end_) return false;
      line = std::string_view(buffer_.data() + begin_, end_ - begin_);
      begin_ = end_;
      line_end_ = "";
      break;
    }
  }
  if (!line.empty() && line.back() == '\r') {
    line.remove_suffix(1);
    if (!line_end_.empty()) line_end_ = "\r\n";
  }
  ++line_number_;
  if (const void* nul = std::memchr(line.data(), '\0', line.size()))
    fail(line_number_, "column " + std::to_string(static_cast<const char*>(nul) - line.data() + 1) +
                           " holds a NUL byte, which no text file holds");
  return true;
}

std::size_t TextFileReader::size() const {
  struct stat status {};
  return ::fstat(fd_, &status) == 0 ? static_cast<std::size_t>(status.st_size) : 0;
}

void TextFileReader::fail(std::size_t line, const std::string& what) const {
  reject("file " + shown_name_ + " line " + std::to_string(line) + ": " + what);
}

TextLines read_text_lines(const std::filesystem::path& path, const std::string& shown_name) {
  TextFileReader text(path, shown_name);
  TextLines lines;
  lines.text_.reserve(text.size());
  for (std::string_view line; text.next(line);) {
    lines.lines_.emplace_back(lines.text_.size(), line.size());
    lines.text_ += line;
  }
  return lines;
}

}  // namespace platform::dm
