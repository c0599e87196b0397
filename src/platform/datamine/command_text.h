#pragma once
// A Datamine command text taken apart: the command word, files (&NAME=value), fields (*NAME=value),
// parameters (@NAME=value), record selections ({...}, several allowed) and the prompt answers in
// single quotes, in the order given.
//
// The reader is tolerant of the blanks command texts carry: several blanks after the command word,
// blanks around "=" ("&OUT = _tmpo"), no blank between a value and the next answer ("*F1=CW'' ''"),
// answers joined without a blank ("'END''IF (...)'"). A name without "=" ("&grid") has an empty
// value. A word outside quotes after the options is taken as an answer, its stray quotes dropped
// ("inpddf &OUT=_tmp @PRINT=0 C:\proj\a.asc" names its file so).
// Answers keep their inner and outer blanks; whoever uses one decides whether to trim it.
// Faults the engine refuses the command for, as it would otherwise run without what its writer
// meant: a line break anywhere (a command is one line), a closing brace outside a selection and
// outside quotes ("copy &IN=a &OUT=b AU>1}"), a selection without its closing brace ("{AU>1") or with
// a quote that is not closed ("{AU>'1}"), a quote right after a file's name ("&OUT=B'x").
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::dm {

struct CommandText {
  std::string text;                                         // the whole command as sent
  std::string word;                                         // lower case: "copy", "unload-all-data"
  std::vector<std::pair<std::string, std::string>> files;   // names upper case: {"IN", "bha"}
  std::vector<std::pair<std::string, std::string>> fields;  // {"KEY1", "BHID"}
  std::vector<std::pair<std::string, std::string>> params;  // {"CONFIRM", "0"}
  std::vector<std::string> selections;                      // the text inside each pair of braces
  std::vector<std::string> answers;                         // the text inside each pair of quotes
  // Words outside quotes right after a selection or a file's name ("{AU>1} AND", "&OUT=B C"), as
  // written; they are also among the answers.
  std::vector<std::string> stray_words;
  std::string fault;  // why the text is malformed; "" when not

  // The value of a file, field or parameter named without regard to case.
  std::optional<std::string> file(std::string_view name) const;
  std::optional<std::string> field(std::string_view name) const;
  std::optional<std::string> param(std::string_view name) const;
  // The values of the numbered fields PREFIX1, PREFIX2, ... ordered by their number ("KEY", "F").
  // A number too large to be a field's rejects the command.
  std::vector<std::string> numbered_fields(std::string_view prefix) const;
};

CommandText parse_command_text(std::string_view text);

}  // namespace platform::dm
