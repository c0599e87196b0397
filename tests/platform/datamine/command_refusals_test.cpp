// Command texts that would run as something their writer did not mean are refused before anything
// runs, with the command and the word at fault: an unclosed selection, text after a selection or a
// file's name, a file the command does not take, a parameter that is no number, and output names
// that Windows, the package's platform, would refuse. The output file is left as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "base/drives.h"
#include "command_checks.h"
#include "platform/datamine/command_files.h"
#include "platform/datamine/command_registry.h"
#include "platform/datamine/file_names.h"
#include "platform/datamine/journal.h"
#include "support/small_disk.h"

namespace {

using dm_testing::DatamineProject;
using dm_testing::expect_rejected;
using Texts = std::vector<std::string>;

class CommandRefusals : public ::testing::Test {
 protected:
  CommandRefusals() {
    project.write_table("bha", {"BHID:A8", "AU"}, {{"DH1", "2"}, {"DH2", "10"}});
    project.write_table("out", {"BHID:A8"}, {{"EARLIER"}});
  }
  DatamineProject project;
};

TEST_F(CommandRefusals, NameTheCommandAndTheWordAndLeaveEveryFileAsItWas) {
  const std::pair<std::string, std::string> cases[] = {
      // A selection without its closing brace would select nothing, or everything.
      {"copy &IN=bha &OUT=out {AU>1", "copy failed: the selection \"{AU>1\" has no closing brace"},
      // A quote in a selection that is not closed takes the closing brace into the quoted text.
      {"copy &IN=bha &OUT=out {AU>'1}",
       "copy failed: the selection \"{AU>'1}\" has a quote that is not closed"},
      // What follows a line break would be run as part of the command (and journaled as a command of
      // its own).
      {"copy &IN=bha &OUT=out\r\ndelete &IN=bha",
       "copy failed: the command text holds a line break after \"copy &IN=bha &OUT=out\": a command is one "
       "line"},
      {"copy &IN=bha &OUT=out {AU>1}\n", "copy failed: the command text holds a line break"},
      // Text after a selection: the package reads only the braces.
      {"copy &IN=bha &OUT=out {AU>1} AND AU<5",
       "copy failed: \"AND\" is neither an option (&FILE=, *FIELD=, @PARAMETER=), a selection in braces nor "
       "an "
       "answer in quotes"},
      {"copy &IN=bha &OUT=out {AU>1}AU<5", "copy failed: \"AU<5\" is neither an option"},
      // A file name that runs into a blank or a quote: "out" would be written over.
      {"copy &IN=bha &OUT=out x", "copy failed: \"x\" is neither an option"},
      {"copy &IN=bha &OUT=out'x", "copy failed: &OUT=out'x: a file name cannot hold a quote"},
      // A file the command does not take, and a misspelt one.
      {"copy &IN=bha &OUT=out &FOO=x", "copy failed: &FOO is not a file of copy (it takes &IN, &OUT)"},
      {"sortx &IN=bha &OUTT=out *KEY1=BHID",
       "sortx failed: &OUTT is not a file of sortx (it takes &IN, &OUT)"},
      {"delete &IN=out &OUT=x", "delete failed: &OUT is not a file of delete (it takes &IN)"},
      // A parameter that is no number, also one the stand-in leaves out.
      {"copy &IN=bha &OUT=out @PRINT=abc", "copy failed: @PRINT=abc is not a number"},
      {"sortx &IN=bha &OUT=out *KEY1=BHID @ORDER=2x", "sortx failed: @ORDER=2x is not a number"},
      // Names Windows refuses are not made into files.
      {"copy &IN=bha &OUT=B*",
       "copy failed: bad file name \"B*.dm\": a file name cannot hold the character *"},
      {"copy &IN=bha &OUT=B?",
       "copy failed: bad file name \"B?.dm\": a file name cannot hold the character ?"},
      {"copy &IN=bha &OUT=CON", "copy failed: bad file name \"CON.dm\": CON.dm names a device, not a file"},
      {"copy &IN=bha &OUT=lpt1", "bad file name \"lpt1.dm\": lpt1.dm names a device, not a file"},
      {"copy &IN=bha &OUT=C:\\proj\\a|b",
       "bad file name \"C:\\proj\\a|b.dm\": a file name cannot hold the character |"},
      {"output &IN=bha @CSV=1 'bha<1>.csv'",
       "output failed: bad file name \"bha<1>.csv\": a file name cannot hold the character <"},
      {"output &IN=bha @CSV=1 'C:\\nul\\bha.csv'",
       "bad file name \"C:\\nul\\bha.csv\": nul names a device, not a file"},
  };
  const auto before = project.file_names();
  for (const auto& [command, reason] : cases) {
    SCOPED_TRACE(command);
    expect_rejected(project, command, reason);
    EXPECT_EQ(project.column("out", "BHID"), (Texts{"EARLIER"}));
  }
  auto after = project.file_names();
  std::erase(after, "dmjournal.txt");
  EXPECT_EQ(after, before) << "no file was written";
}

// A line break in a command text cannot forge a line of the journal: the text stays on one line.
TEST_F(CommandRefusals, ALineBreakIsJournaledOnTheCommandsOwnLine) {
  expect_rejected(project, "copy &IN=bha &OUT=out\r\n12-31-2026 09:05:03 delete &IN=bha", "line break");
  const auto journal = project.read_text("dmjournal.txt");
  EXPECT_NE(journal.find(" copy &IN=bha &OUT=out<CR><LF>12-31-2026 09:05:03 delete &IN=bha\r\n"),
            std::string::npos)
      << journal;
  EXPECT_EQ(journal.find("\n12-31-2026 09:05:03 delete"), std::string::npos) << journal;
}

// A command line the disk cannot take whole leaves no part of it in the journal (the next entry would
// be glued onto the part, reading as a command nobody sent), nor a remark on it that would read as one
// on the command before; the caller hears why.
TEST_F(CommandRefusals, ACommandLineTheDiskCannotTakeWholeLeavesNoPartOfItInTheJournal) {
  { const platform::dm::JournalEntry entry("copy  &IN=bha &OUT=out"); }
  const auto before = project.read_text("dmjournal.txt");
  {
    const testing_support::SmallDisk disk(before.size() + 100);
    const platform::dm::JournalEntry entry("copy  &IN=nonexistentfile &OUT=" + std::string(5000, 'x'));
    platform::dm::journal_remark("rejected: file nonexistentfile does not exist");
  }
  EXPECT_EQ(project.read_text("dmjournal.txt"), before);
  EXPECT_NE(platform::dm::take_journal_failure().find("cannot be written (the file-size limit of " +
                                                      std::to_string(before.size() + 100) +
                                                      " bytes set for this program (ulimit -f) is reached)"),
            std::string::npos);
  { const platform::dm::JournalEntry entry("copy  &IN=bha &OUT=following"); }
  const auto after = project.read_text("dmjournal.txt");
  ASSERT_EQ(after.substr(0, before.size()), before);
  EXPECT_TRUE(after.substr(before.size()).ends_with(" copy  &IN=bha &OUT=following\r\n")) << after;
  EXPECT_EQ(after.find('x'), std::string::npos) << after;
}

// What the steps send stays accepted: blanks after "=", parameters joined by "@", options in lower
// case, an empty parameter, a text parameter in quotes, an unquoted answer after the options.
TEST_F(CommandRefusals, TheSyntaxTheStepsUseIsAccepted) {
  project.run("copy  &in=bha &OUT = copied @PRINT= 0 @ECHO= {AU>5}");
  EXPECT_EQ(project.column("copied", "BHID"), (Texts{"DH2"}));
  project.run("selcop  &IN=bha &OUT=ids *F1=BHID @KEEPALL=0@PRINT=1");
  EXPECT_EQ(project.column("ids", "BHID"), (Texts{"DH1", "DH2"}));
  dm_testing::write_text("ids.asc", "BHID;A8\r\nDH7\r\n");
  project.run("inpddf  &OUT=_tmp @PRINT=0 C:\\proj\\ids.asc");
  EXPECT_EQ(project.column("_tmp", "BHID"), (Texts{"DH7"}));
}

TEST(CommandFiles, EveryCommandTheStandInCarriesOutHasItsFiles) {
  for (const auto& word : platform::dm::registered_command_words())
    EXPECT_TRUE(platform::dm::knows_files_of(word)) << word;
}

TEST(FileNames, FollowTheRulesOfWindows) {
  const std::pair<const char*, const char*> cases[] = {
      {"bha", ""},
      {"C:\\proj\\_tmp.dm", ""},
      {"..\\other\\x.csv", ""},
      {"a b.csv", ""},   // blanks inside a name are allowed
      {"COM10.dm", ""},  // only COM1 to COM9 are devices
      {"console.dm", ""},
      {"B*.dm", "a file name cannot hold the character *"},
      {"dir\\B\".dm", "a file name cannot hold the character \""},
      {"ab:c.dm", "a file name cannot hold the character :"},
      {"x\x01.dm", "a file name cannot hold a control character"},
      {"Aux.txt", "Aux.txt names a device, not a file"},
      {"C:\\prn\\x.dm", "prn names a device, not a file"},
      {"B.", "a file name cannot end in a dot"},
      {"dir \\x.dm", "a file name cannot end in a blank"},
  };
  for (const auto& [name, fault] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(platform::dm::file_name_fault(name).value_or(""), fault);
  }
}

}  // namespace
