#include "base/channels.h"

#include <algorithm>
#include <exception>
#include <map>
#include <memory>
#include <sstream>

#include "base/drives.h"
#include "base/errors.h"
#include "base/file_writer.h"
#include "base/input_file.h"

namespace fs = std::filesystem;

namespace base {
namespace {

constexpr int kMaxChannel = 511;

struct Channel {
  OpenMode mode;
  std::string path;  // as given
  fs::path host;
  std::string content;  // input: the whole file
  size_t position = 0;  // input: next byte; output: bytes written
  int column = 0;       // output: print column
  std::unique_ptr<FileWriter> out;

  Channel(OpenMode m, std::string_view p, fs::path h) : mode(m), path(p), host(std::move(h)) {}
  Channel(Channel&&) = default;
  // A channel the program leaves open keeps what was written to it, as when it ends without Close.
  ~Channel() {
    try {
      if (out) out->commit();
    } catch (const RuntimeError&) {
    }
  }
};

std::map<int, Channel>& channels() {
  static std::map<int, Channel> table;
  return table;
}

Channel& open_channel_or_raise(int n) {
  auto it = channels().find(n);
  if (it == channels().end()) raise_error(err::kBadFileNameOrNumber);
  return it->second;
}

Channel& input_channel(int n) {
  Channel& c = open_channel_or_raise(n);
  if (c.mode != OpenMode::Input) raise_error(err::kBadFileMode);
  return c;
}

Channel& output_channel(int n) {
  Channel& c = open_channel_or_raise(n);
  if (c.mode == OpenMode::Input) raise_error(err::kBadFileMode);
  return c;
}

void put(Channel& c, const std::string& text) {
  c.out->write(text);
  c.position += text.size();
}

// Past the line end at the read position, if there is one there.
void skip_line_end(Channel& c) {
  if (c.position < c.content.size() && c.content[c.position] == '\r') ++c.position;
  if (c.position < c.content.size() && c.content[c.position] == '\n') ++c.position;
}

}  // namespace

void open_channel(int n, std::string_view path, OpenMode mode) {
  if (n < 1 || n > kMaxChannel) raise_error(err::kBadFileNameOrNumber);
  if (channels().count(n)) raise_error(err::kFileAlreadyOpen);
  const fs::path host = resolve(path);
  std::error_code ec;
  Channel c(mode, path, host);
  if (mode == OpenMode::Input) {
    // The message names the file: it reaches the person when a step stops on it. Read in one piece at
    // its size: a stream copy grows its buffer step by step, copying the text again at each step.
    c.content = read_whole_file(host, std::string(path));
  } else {
    if (!fs::is_directory(host.parent_path(), ec))
      raise_error(err::kPathNotFound, "Path not found: " + std::string(path));
    // Output replaces the file when the channel is closed, so a step cut short leaves the old file.
    c.out =
        std::make_unique<FileWriter>(host, mode == OpenMode::Append ? WriteMode::Append : WriteMode::Replace);
  }
  channels().emplace(n, std::move(c));
}

bool channel_open(int n) {
  return channels().count(n) > 0;
}

std::string channel_path(int n) {
  auto it = channels().find(n);
  return it == channels().end() ? std::string() : it->second.path;
}

void print(int n, const std::vector<PrintItem>& items) {
  Channel& c = output_channel(n);
  put(c, print_text(items, c.column));
}

void write(int n, const std::vector<PrintItem>& items) {
  Channel& c = output_channel(n);
  put(c, write_text(items));
  c.column = 0;
}

std::string input_item(int n) {
  Channel& c = input_channel(n);
  const std::string& s = c.content;
  if (c.position >= s.size()) raise_error(err::kInputPastEndOfFile);
  while (c.position < s.size() && (s[c.position] == ' ' || s[c.position] == '\t')) ++c.position;
  std::string item;
  if (c.position < s.size() && s[c.position] == '"') {
    const size_t close = s.find('"', c.position + 1);
    const size_t end = close == std::string::npos ? s.size() : close;
    item = s.substr(c.position + 1, end - c.position - 1);
    c.position = close == std::string::npos ? s.size() : close + 1;
    while (c.position < s.size() && s[c.position] != ',' && s[c.position] != '\r' && s[c.position] != '\n')
      ++c.position;
  } else {
    size_t end = c.position;
    while (end < s.size() && s[end] != ',' && s[end] != '\r' && s[end] != '\n') ++end;
    item = trim(std::string_view(s).substr(c.position, end - c.position));
    c.position = end;
  }
  if (c.position < s.size() && s[c.position] == ',')
    ++c.position;
  else
    skip_line_end(c);
  return item;
}

double input_number(int n) {
  return numeric_prefix(input_item(n));
}

double input_number_to_blank(int n) {
  Channel& c = input_channel(n);
  const std::string& s = c.content;
  auto blank = [&](std::size_t i) { return i < s.size() && (s[i] == ' ' || s[i] == '\t'); };
  // Line ends before the number are passed over, as they separate items too.
  while (c.position < s.size() && (blank(c.position) || s[c.position] == '\r' || s[c.position] == '\n'))
    ++c.position;
  if (c.position >= s.size()) raise_error(err::kInputPastEndOfFile);
  std::size_t end = c.position;
  while (end < s.size() && !blank(end) && s[end] != ',' && s[end] != '\r' && s[end] != '\n') ++end;
  const double value = numeric_prefix(std::string_view(s).substr(c.position, end - c.position));
  c.position = end;
  while (blank(c.position)) ++c.position;
  if (c.position < s.size() && s[c.position] == ',')
    ++c.position;
  else
    skip_line_end(c);
  return value;
}

std::string line_input(int n) {
  Channel& c = input_channel(n);
  const std::string& s = c.content;
  if (c.position >= s.size()) raise_error(err::kInputPastEndOfFile);
  size_t end = s.find('\n', c.position);
  if (end == std::string::npos) end = s.size();
  size_t line_end = end;
  if (line_end > c.position && s[line_end - 1] == '\r') --line_end;
  std::string line = s.substr(c.position, line_end - c.position);
  c.position = end < s.size() ? end + 1 : s.size();
  return line;
}

bool eof(int n) {
  Channel& c = open_channel_or_raise(n);
  return c.mode != OpenMode::Input || c.position >= c.content.size();
}

std::uintmax_t lof(int n) {
  Channel& c = open_channel_or_raise(n);
  return c.mode == OpenMode::Input ? c.content.size() : c.out->size();
}

std::uintmax_t loc(int n) {
  Channel& c = open_channel_or_raise(n);
  return (c.position + 127) / 128;
}

void close_channel(int n) {
  const auto it = channels().find(n);
  if (it == channels().end()) return;
  // The channel goes whether or not its file could be completed; the error says why not.
  const auto out = std::move(it->second.out);
  channels().erase(it);
  if (out) out->commit();
}

void drop_channel(int n) {
  const auto it = channels().find(n);
  if (it == channels().end()) return;
  // A writer dropped without its commit leaves a replaced target untouched.
  if (it->second.mode == OpenMode::Output) it->second.out.reset();
  close_channel(n);
}

void drop_channels_writing(const fs::path& file) {
  const fs::path target = file.lexically_normal();
  std::vector<int> writing;
  for (const auto& [n, c] : channels())
    if (c.mode == OpenMode::Output && c.host.lexically_normal() == target) writing.push_back(n);
  for (const int n : writing) drop_channel(n);
}

fs::path channel_file(int n) {
  const auto it = channels().find(n);
  return it == channels().end() ? fs::path() : it->second.host;
}

void close_all() {
  std::vector<int> numbers;
  for (const auto& [n, c] : channels()) numbers.push_back(n);
  // Every channel is closed; the first file that could not be completed is told.
  std::exception_ptr first;
  for (const int n : numbers) {
    try {
      close_channel(n);
    } catch (const RuntimeError&) {
      if (!first) first = std::current_exception();
    }
  }
  if (first) std::rethrow_exception(first);
}

int free_file() {
  for (int n = 1; n <= kMaxChannel; ++n)
    if (!channels().count(n)) return n;
  raise_error(67, "Too many files");
}

}  // namespace base
