#include "platform/office/rtf_text.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <utility>

namespace office::rtf {

namespace {

bool is_letter(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

// The next UTF-8 code point at `i`, moving `i` past it; a broken sequence gives its first byte.
std::uint32_t next_code_point(std::string_view s, std::size_t& i) {
  const auto b = static_cast<unsigned char>(s[i]);
  int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
  if (i + extra >= s.size()) extra = 0;
  std::uint32_t cp = extra == 0 ? b : b & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  i += 1 + extra;
  return cp;
}

void append_utf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// A control word at `i` (just after its backslash): its name and numeric parameter; `i` moves past it
// and past the one blank that may end it.
struct ControlWord {
  std::string name;
  long parameter = 0;
  bool has_parameter = false;
};
ControlWord read_control_word(std::string_view s, std::size_t& i) {
  ControlWord w;
  while (i < s.size() && is_letter(s[i])) w.name += s[i++];
  std::size_t start = i;
  if (i < s.size() && s[i] == '-') ++i;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
  if (i > start && !(i == start + 1 && s[start] == '-')) {
    w.parameter = std::stol(std::string(s.substr(start, i - start)));
    w.has_parameter = true;
  } else {
    i = start;
  }
  if (i < s.size() && s[i] == ' ') ++i;
  return w;
}

// Groups whose content is not text of the document.
bool skipped_destination(std::string_view s, std::size_t open) {
  static constexpr std::string_view kSkipped[] = {"\\*",    "\\fonttbl", "\\colortbl", "\\stylesheet",
                                                  "\\info", "\\fldinst", "\\pict"};
  for (auto d : kSkipped)
    if (s.substr(open + 1, d.size()) == d) return true;
  return false;
}

}  // namespace

std::string escape(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const std::uint32_t cp = next_code_point(text, i);
    if (cp == '\\' || cp == '{' || cp == '}') {
      out += '\\';
      out += static_cast<char>(cp);
    } else if (cp == '\n') {
      out += "\\line ";
    } else if (cp == '\r') {
      // a CR LF pair becomes one line break at its LF
    } else if (cp == '\t') {
      out += "\\tab ";
    } else if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp <= 0xFFFF) {
      out += "\\u" + std::to_string(static_cast<std::int16_t>(cp)) + "?";
    } else {
      out += '?';
    }
  }
  return out;
}

std::size_t group_end(std::string_view rtf, std::size_t open) {
  int depth = 0;
  for (std::size_t i = open; i < rtf.size(); ++i) {
    if (rtf[i] == '\\') {
      ++i;
    } else if (rtf[i] == '{') {
      ++depth;
    } else if (rtf[i] == '}' && --depth == 0) {
      return i;
    }
  }
  return std::string_view::npos;
}

namespace {

// What the text of a piece of RTF holds where a table's cell or row ends and where a line breaks
// inside a paragraph; a paragraph ends with "\n".
struct Marks {
  char cell_end, row_end, line_break;
};

std::string text_with_marks(std::string_view s, Marks marks) {
  std::string out;
  int skip_fallback = 0;
  for (std::size_t i = 0; i < s.size();) {
    const char c = s[i];
    if (c == '{') {
      if (skipped_destination(s, i)) {
        const std::size_t end = group_end(s, i);
        i = end == std::string_view::npos ? s.size() : end + 1;
      } else {
        ++i;
      }
    } else if (c == '}' || c == '\r' || c == '\n') {
      ++i;
    } else if (c == '\\' && i + 1 < s.size()) {
      const char next = s[i + 1];
      if (next == '\\' || next == '{' || next == '}') {
        out += next;
        i += 2;
      } else if (next == '\'' && i + 3 < s.size()) {
        const auto byte =
            static_cast<std::uint32_t>(std::stoul(std::string(s.substr(i + 2, 2)), nullptr, 16));
        if (skip_fallback > 0)
          --skip_fallback;
        else
          append_utf8(out, byte);
        i += 4;
      } else if (is_letter(next)) {
        ++i;
        const ControlWord w = read_control_word(s, i);
        if (w.name == "par")
          out += '\n';
        else if (w.name == "line")
          out += marks.line_break;
        else if (w.name == "row")
          out += marks.row_end;
        else if (w.name == "cell")
          out += marks.cell_end;
        else if (w.name == "tab")
          out += '\t';
        else if (w.name == "u" && w.has_parameter) {
          append_utf8(out, static_cast<std::uint32_t>(static_cast<std::uint16_t>(w.parameter)));
          skip_fallback = 1;
        }
      } else {
        i += 2;  // a control symbol such as \~ or \-
      }
    } else {
      if (skip_fallback > 0) {
        --skip_fallback;
      } else {
        out += c;
      }
      ++i;
    }
  }
  return out;
}

// The marks of laid_out_text(): characters no text of the system's documents holds.
constexpr Marks kColumnMarks{'\x1f', '\x1e', '\x1d'};

// The columns a fixed-pitch view gives a piece of UTF-8 text: one a character.
std::size_t columns_of(std::string_view text) {
  std::size_t n = 0;
  for (const char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

// A cell's lines: broken where the cell's text breaks.
std::vector<std::string> cell_lines(const std::string& cell) {
  std::vector<std::string> lines(1);
  for (const char c : cell)
    if (c == kColumnMarks.line_break || c == '\n')
      lines.emplace_back();
    else
      lines.back() += c;
  return lines;
}

// A table laid out in columns: each column as wide as its widest line, two blanks before the next; a
// row of cells with several lines takes as many lines.
std::string table_in_columns(const std::vector<std::vector<std::string>>& rows) {
  std::vector<std::size_t> widths;
  for (const auto& row : rows)
    for (std::size_t c = 0; c < row.size(); ++c) {
      if (widths.size() <= c) widths.resize(c + 1, 0);
      for (const std::string& line : cell_lines(row[c])) widths[c] = std::max(widths[c], columns_of(line));
    }
  std::string out;
  for (const auto& row : rows) {
    std::vector<std::vector<std::string>> cells;
    std::size_t height = 1;
    for (const std::string& cell : row)
      height = std::max(height, cells.emplace_back(cell_lines(cell)).size());
    for (std::size_t l = 0; l < height; ++l) {
      std::string line;
      for (std::size_t c = 0; c < cells.size(); ++c) {
        const std::string text = l < cells[c].size() ? cells[c][l] : std::string();
        line += text;
        if (c + 1 < cells.size()) line += std::string(widths[c] - columns_of(text) + 2, ' ');
      }
      out += line.substr(0, line.find_last_not_of(' ') + 1) + '\n';
    }
  }
  return out;
}

}  // namespace

std::string plain_text(std::string_view s) {
  return text_with_marks(s, {'\t', '\n', '\n'});
}

std::string laid_out_text(std::string_view rtf) {
  const std::string marked = text_with_marks(rtf, kColumnMarks);
  std::string out, current;
  std::vector<std::vector<std::string>> table;
  std::vector<std::string> row;
  auto end_table = [&] {
    out += table_in_columns(table);
    table.clear();
  };
  for (const char c : marked) {
    if (c == kColumnMarks.cell_end) {
      row.push_back(std::exchange(current, {}));
    } else if (c == kColumnMarks.row_end) {
      table.push_back(std::exchange(row, {}));
    } else if (c == '\n' && row.empty()) {
      // A paragraph outside the table ends it.
      end_table();
      out += std::exchange(current, {}) + '\n';
    } else {
      current += c;
    }
  }
  end_table();
  out += current;
  for (char& c : out)
    if (c == kColumnMarks.line_break) c = '\n';
  return out;
}

std::vector<Span> field_results(std::string_view rtf) {
  static constexpr std::string_view kField = "{\\field";
  static constexpr std::string_view kResult = "{\\fldrslt";
  std::vector<Span> spans;
  for (std::size_t i = rtf.find(kField); i != std::string_view::npos; i = rtf.find(kField, i + 1)) {
    if (i + kField.size() < rtf.size() && is_letter(rtf[i + kField.size()])) continue;  // \fieldxyz
    const std::size_t end = group_end(rtf, i);
    if (end == std::string_view::npos) break;
    const std::size_t result = rtf.find(kResult, i);
    if (result != std::string_view::npos && result < end) {
      const std::size_t result_end = group_end(rtf, result);
      spans.push_back({result + kResult.size(), result_end});
    }
    i = end;
  }
  return spans;
}

namespace {

// Reads paragraphs of runs out of RTF, keeping the character look per group.
class ParagraphReader {
 public:
  explicit ParagraphReader(std::string_view s) : s_(s) {}

  std::vector<Paragraph> read(bool* open_last) {
    std::vector<Look> stack{Look{}};
    for (std::size_t i = 0; i < s_.size();) {
      const char c = s_[i];
      if (c == '{') {
        if (skipped_destination(s_, i)) {
          const std::size_t end = group_end(s_, i);
          i = end == std::string_view::npos ? s_.size() : end + 1;
          continue;
        }
        stack.push_back(stack.back());
        ++i;
      } else if (c == '}') {
        if (stack.size() > 1) stack.pop_back();
        ++i;
      } else if (c == '\r' || c == '\n') {
        ++i;
      } else if (c == '\\' && i + 1 < s_.size()) {
        const char next = s_[i + 1];
        if (next == '\\' || next == '{' || next == '}') {
          add_text(std::string(1, next), stack.back());
          i += 2;
        } else if (next == '\'' && i + 3 < s_.size()) {
          const auto byte =
              static_cast<std::uint32_t>(std::stoul(std::string(s_.substr(i + 2, 2)), nullptr, 16));
          if (skip_fallback_ > 0) {
            --skip_fallback_;
          } else {
            std::string text;
            append_utf8(text, byte);
            add_text(text, stack.back());
          }
          i += 4;
        } else if (is_letter(next)) {
          ++i;
          control(read_control_word(s_, i), stack.back());
        } else {
          i += 2;
        }
      } else {
        if (skip_fallback_ > 0)
          --skip_fallback_;
        else
          add_text(std::string(1, c), stack.back());
        ++i;
      }
    }
    if (open_last) *open_last = started_;
    if (started_) done_.push_back(current_);
    return std::move(done_);
  }

 private:
  struct Look {
    double size = 12;  // RTF's default of 24 half-points
    bool bold = false;
  };

  void control(const ControlWord& w, Look& look) {
    if (w.name == "pard") {
      current_.space_after = 0;
      started_ = true;
    } else if (w.name == "plain") {
      look = Look{};
    } else if (w.name == "fs" && w.has_parameter) {
      look.size = static_cast<double>(w.parameter) / 2;
    } else if (w.name == "b") {
      look.bold = !w.has_parameter || w.parameter != 0;
    } else if (w.name == "sa" && w.has_parameter) {
      current_.space_after = static_cast<double>(w.parameter) / 20;
    } else if (w.name == "par" || w.name == "row") {
      done_.push_back(current_);
      current_ = Paragraph{};
      started_ = false;
    } else if (w.name == "tab" || w.name == "cell") {
      add_text("\t", look);
    } else if (w.name == "line") {
      add_text("\n", look);
    } else if (w.name == "u" && w.has_parameter) {
      std::string text;
      append_utf8(text, static_cast<std::uint32_t>(static_cast<std::uint16_t>(w.parameter)));
      add_text(text, look);
      skip_fallback_ = 1;
    }
  }

  void add_text(const std::string& text, const Look& look) {
    started_ = true;
    auto& runs = current_.runs;
    if (!runs.empty() && runs.back().size == look.size && runs.back().bold == look.bold)
      runs.back().text += text;
    else
      runs.push_back(Run{text, look.size, look.bold});
  }

  std::string_view s_;
  std::vector<Paragraph> done_;
  Paragraph current_;
  bool started_ = false;
  int skip_fallback_ = 0;
};

std::uint8_t hex_value(char c) {
  if (c >= '0' && c <= '9') return static_cast<std::uint8_t>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<std::uint8_t>(c - 'a' + 10);
  return static_cast<std::uint8_t>(c - 'A' + 10);
}

}  // namespace

std::vector<Paragraph> paragraphs(std::string_view rtf, bool* open_last) {
  return ParagraphReader(rtf).read(open_last);
}

std::vector<std::string> png_pictures(std::string_view rtf) {
  static constexpr std::string_view kPicture = "{\\pict";
  std::vector<std::string> pictures;
  for (std::size_t i = rtf.find(kPicture); i != std::string_view::npos; i = rtf.find(kPicture, i + 1)) {
    const std::size_t end = group_end(rtf, i);
    if (end == std::string_view::npos) break;
    // The control words of the picture, then its bytes in hexadecimal.
    std::size_t p = i + 1;
    bool png = false;
    while (p < end && rtf[p] == '\\') {
      ++p;
      png = read_control_word(rtf, p).name == "pngblip" || png;
      while (p < end && (rtf[p] == '\r' || rtf[p] == '\n')) ++p;
    }
    if (png) {
      std::string bytes;
      int nibbles = 0;
      std::uint8_t byte = 0;
      for (; p < end; ++p) {
        if (!std::isxdigit(static_cast<unsigned char>(rtf[p]))) continue;
        byte = static_cast<std::uint8_t>((byte << 4) | hex_value(rtf[p]));
        if (++nibbles % 2 == 0) bytes += static_cast<char>(byte);
      }
      pictures.push_back(std::move(bytes));
    }
    i = end;
  }
  return pictures;
}

}  // namespace office::rtf
