// The one reader of the settings files: line by line, a damaged line set aside alone by its own
// number and reason, an empty file or one cut short told, and no byte of a damaged file shown back as
// text.
#include "shared/settings_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "base/drives.h"
#include "base/text_rules.h"
#include "helpers_fixture.h"

namespace {

using SettingsReader = helpers_testing::HelpersTest;

constexpr SettingsFile kFile{"blocks.txt", "Blocks"};
constexpr const char* kSetBy =
    "The form \"Blocks\" sets blocks.txt: open it, check the values it shows and save them.";

// Three lines of three values each (an origin, a cell size above 0 and a whole count), as a settings
// file of that layout is read: each line split at commas.
struct Read {
  std::vector<std::optional<std::vector<std::string>>> lines;
  std::string told;
};
Read read_blocks(const std::string& path) {
  static const forms::BoxRule origin = forms::BoxRule::number_from(-1e8, 1e8);
  static const forms::BoxRule size = forms::BoxRule::number_above(0, 10000);
  static const forms::BoxRule count = forms::BoxRule::whole_from(1, 100000);
  SettingsReading reading(kFile, path);
  Read read;
  if (!reading.empty("the boxes keep the values they show")) {
    for (int n = 1; n <= 3; ++n) {
      const auto& lines = reading.lines();
      const auto items =
          n <= static_cast<int>(lines.size()) ? base::read_items(lines[n - 1]) : std::vector<std::string>{};
      read.lines.push_back(reading.take_line(n, items, {&origin, &size, &count},
                                             "block " + std::to_string(n) + " takes its default values"));
    }
  }
  read.told = reading.message();
  return read;
}

TEST_F(SettingsReader, ADamagedLineIsSetAsideAloneByItsOwnNumber) {
  using Line = std::optional<std::vector<std::string>>;
  const Line a = std::vector<std::string>{"100", "5", "10"}, c = std::vector<std::string>{"300", "2.5", "30"};
  struct Case {
    const char* name;
    std::string content;
    std::vector<Line> lines;  // what each of the three lines gives (nothing: set aside)
    std::string told;         // before the sentence that says where the file is set
  };
  const Case cases[] = {
      {"every line sound",
       "100,5,10\r\n200,5,20\r\n300,2.5,30\r\n",
       {a, std::vector<std::string>{"200", "5", "20"}, c},
       ""},
      // The neighbours keep their own values: line 3 does not move up into block 2.
      {"a short line",
       "100,5,10\r\n200,5\r\n300,2.5,30\r\n",
       {a, std::nullopt, c},
       "Line 2 of blocks.txt could not be read (\"200,5\"): it holds 2 values where 3 belong; block 2 takes "
       "its "
       "default values.\n"},
      {"a long line",
       "100,5,10\r\n200,5,20,7\r\n300,2.5,30\r\n",
       {a, std::nullopt, c},
       "Line 2 of blocks.txt could not be read (\"200,5,20,7\"): it holds 4 values where 3 belong; block 2 "
       "takes its default values.\n"},
      {"letters",
       "100,5,10\r\n200,abc,20\r\n300,2.5,30\r\n",
       {a, std::nullopt, c},
       "Line 2 of blocks.txt could not be read (\"200,abc,20\"): its 2nd value must be a number above 0 and "
       "at "
       "most 10000; block 2 takes its default values.\n"},
      {"a value outside its rule",
       "100,5,10\r\n200,5,20.5\r\n300,2.5,30\r\n",
       {a, std::nullopt, c},
       "Line 2 of blocks.txt could not be read (\"200,5,20.5\"): its 3rd value must be a whole number from 1 "
       "to 100000; block 2 takes its default values.\n"},
      {"an empty line",
       "100,5,10\r\n\r\n300,2.5,30\r\n",
       {a, std::nullopt, c},
       "Line 2 of blocks.txt could not be read: it is empty; block 2 takes its default values.\n"},
      {"a line of blanks",
       "100,5,10\r\n   \r\n300,2.5,30\r\n",
       {a, std::nullopt, c},
       "Line 2 of blocks.txt could not be read: it is empty; block 2 takes its default values.\n"},
      // The lines a file lacks give nothing; whether it must hold them is its reader's to say.
      {"a file cut short", "100,5,10\r\n", {a, std::nullopt, std::nullopt}, ""},
      {"an empty file", "", {}, "blocks.txt is empty: the boxes keep the values they show.\n"},
      {"a file of blank lines",
       "\r\n  \r\n",
       {},
       "blocks.txt is empty: the boxes keep the values they show.\n"},
      // Bytes that are no text are described, never shown back.
      {"random bytes",
       std::string("100,5,10\r\n\x01\xff\xfe,\x80\x02\r\n300,2.5,30\r\n"),
       {a, std::nullopt, c},
       "Line 2 of blocks.txt could not be read (a line of 6 characters that are not text): it holds 2 values "
       "where 3 belong; block 2 takes its default values.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(base::resolve("blocks.txt"), std::ios::binary) << c.content;
    const Read read = read_blocks("blocks.txt");
    EXPECT_EQ(read.lines, c.lines);
    EXPECT_EQ(read.told, c.told.empty() ? "" : c.told + kSetBy);
  }
}

TEST_F(SettingsReader, ALineIsShownAsTextOrDescribed) {
  const std::string long_line(200, '7');
  struct Case {
    std::string line;
    std::string shown;
  };
  const Case cases[] = {
      {"1000 2000", "\"1000 2000\""},
      {"\t1\t2", "\"\t1\t2\""},
      {"Dépôt 1", "\"Dépôt 1\""},  // text of the person's language is text
      {long_line, "\"" + long_line.substr(0, 160) + "...\""},
      {std::string(159, 'a') + "é", "\"" + std::string(159, 'a') + "...\""},  // never cut inside a character
      {std::string("ab\0cd", 5), "a line of 5 characters that are not text"},
      {"\xc3(", "a line of 2 characters that are not text"},  // a broken character
      {"\x1b[31m", "a line of 5 characters that are not text"},
  };
  for (const Case& c : cases) EXPECT_EQ(shown_settings_line(c.line), c.shown) << c.line;
}

}  // namespace
