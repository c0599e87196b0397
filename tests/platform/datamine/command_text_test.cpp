#include "platform/datamine/command_text.h"

#include <gtest/gtest.h>

namespace platform::dm {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;
using Texts = std::vector<std::string>;

struct Case {
  const char* text;
  const char* word;
  Pairs files, fields, params;
  Texts selections, answers;
};

class CommandTextCases : public ::testing::TestWithParam<Case> {};

TEST_P(CommandTextCases, TakesTheTextApart) {
  const auto& c = GetParam();
  const auto command = parse_command_text(c.text);
  EXPECT_EQ(command.text, c.text);
  EXPECT_EQ(command.word, c.word);
  EXPECT_EQ(command.files, c.files);
  EXPECT_EQ(command.fields, c.fields);
  EXPECT_EQ(command.params, c.params);
  EXPECT_EQ(command.selections, c.selections);
  EXPECT_EQ(command.answers, c.answers);
}

INSTANTIATE_TEST_SUITE_P(
    Syntax, CommandTextCases,
    ::testing::Values(
        Case{"count  &IN=A1dom_per &OUT=_tmp *KEY1=DOM {DOM<99}",
             "count",
             {{"IN", "A1dom_per"}, {"OUT", "_tmp"}},
             {{"KEY1", "DOM"}},
             {},
             {"DOM<99"},
             {}},
        Case{"output  &IN=_tmp *F1=DOM @CSV=1 @NODD=1 @ECHO=0 '_TMP.TXT'",
             "output",
             {{"IN", "_tmp"}},
             {{"F1", "DOM"}},
             {{"CSV", "1"}, {"NODD", "1"}, {"ECHO", "0"}},
             {},
             {"_TMP.TXT"}},
        // blanks around "=", three blanks after the word, an answer with a blank inside it
        Case{"copy   &IN = bha &OUT =  _tmpo", "copy", {{"IN", "bha"}, {"OUT", "_tmpo"}}, {}, {}, {}, {}},
        Case{"output  &IN=_tmpE *F1=MEAN @CSV=1 '_tmpe.csv '",
             "output",
             {{"IN", "_tmpE"}},
             {{"F1", "MEAN"}},
             {{"CSV", "1"}},
             {},
             {"_tmpe.csv "}},
        // no blank between a value and the answers; answers joined without a blank
        Case{"stats  &IN=_tmod &OUT=s *F1=VOL *F2=WDENSITY'' ''",
             "stats",
             {{"IN", "_tmod"}, {"OUT", "s"}},
             {{"F1", "VOL"}, {"F2", "WDENSITY"}},
             {},
             {},
             {"", ""}},
        Case{"extra  &IN=a &OUT=b @ECHO=0 'IF (TP1==absent())' 'TP1=0' 'END''IF (X>1)' '' 'GO'",
             "extra",
             {{"IN", "a"}, {"OUT", "b"}},
             {},
             {{"ECHO", "0"}},
             {},
             {"IF (TP1==absent())", "TP1=0", "END", "IF (X>1)", "", "GO"}},
        // several selections, a quoted brace inside one, lower-case option names
        Case{"copy  &in=bha &out=bhadd {BHTYPE='DD'}{BHTYPE='Core}'}",
             "copy",
             {{"IN", "bha"}, {"OUT", "bhadd"}},
             {},
             {},
             {"BHTYPE='DD'", "BHTYPE='Core}'"},
             {}},
        // a name without a value; a stray word after an unbalanced quote
        Case{"get-points &grid ''", "get-points", {{"GRID", ""}}, {}, {}, {}, {""}},
        Case{"extra  &IN=t &OUT=u 'REEF=\"A1\"'' '' 'GO'",
             "extra",
             {{"IN", "t"}, {"OUT", "u"}},
             {},
             {},
             {},
             {"REEF=\"A1\"", " ", " ", "GO"}},
        Case{"UNLOAD-ALL-DATA", "unload-all-data", {}, {}, {}, {}, {}}),
    [](const ::testing::TestParamInfo<Case>& info) { return "case" + std::to_string(info.index); });

TEST(CommandText, FindsOptionsWithoutRegardToCaseAndOrdersNumberedFields) {
  const auto command = parse_command_text("sortx  &IN=a &OUT=b *KEY2=DEFL *KEY10=Z *KEY1=BHID @ORDER=1");
  EXPECT_EQ(command.file("in"), "a");
  EXPECT_EQ(command.param("Order"), "1");
  EXPECT_FALSE(command.file("PERIM").has_value());
  EXPECT_EQ(command.numbered_fields("KEY"), (Texts{"BHID", "DEFL", "Z"}));
}

}  // namespace
}  // namespace platform::dm
