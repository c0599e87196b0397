#pragma once
// The pieces of RTF the word-processor stand-in reads and writes: escaping text, reading text back,
// and finding groups and field results.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/office.h"

namespace office::rtf {

// Text (UTF-8) as RTF: "\", "{" and "}" escaped, line ends as \line, tabs as \tab, other characters
// beyond ASCII as \uN?.
std::string escape(std::string_view text);
// The plain text (UTF-8) of a piece of RTF: paragraph ends as "\n", table cells ended by "\t" and
// rows by "\n"; formatting, font and colour tables, pictures and field instructions left out.
std::string plain_text(std::string_view rtf);
// The same as a fixed-pitch view shows it: each table laid out in columns padded with blanks, so that
// every cell stands under the heading of its column whatever the lengths of the cells before it (line
// breaks inside a cell as "\n" too).
std::string laid_out_text(std::string_view rtf);
// The position of the "}" that closes the group opened at `open`; npos when it is not closed.
std::size_t group_end(std::string_view rtf, std::size_t open);

// Where a field's result lies: from just after its \fldrslt (the blank that may end that word
// included) up to, not including, the closing brace.
struct Span {
  std::size_t begin = 0, end = 0;
};
// The result spans of the document's fields ({\field ...{\fldrslt ...}}), in document order.
std::vector<Span> field_results(std::string_view rtf);

// The paragraphs of a piece of RTF with their runs (text, size, bold) and space after, as this model
// writes them: \pard starts a paragraph, \par ends it, \plain, \fsN, \b, \b0 and \saN set the
// look. Text after the last \par, or a \pard without text after it, is a last, open paragraph;
// `open_last` tells whether there is one.
std::vector<Paragraph> paragraphs(std::string_view rtf, bool* open_last = nullptr);

// The PNG pictures ({\pict\pngblip ...}) of a piece of RTF, in order, as their bytes.
std::vector<std::string> png_pictures(std::string_view rtf);

}  // namespace office::rtf
