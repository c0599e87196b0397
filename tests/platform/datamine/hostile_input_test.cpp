// Hostile command texts and damaged inputs: each is refused with a message naming the command and
// the field, file or line at fault, and nothing is written; the edge values that are not faults
// (huge SUBSTR arguments, long chains of operators) give their plain result.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/drives.h"
#include "base/errors.h"
#include "command_checks.h"

namespace {

using dm_testing::DatamineProject;
using dm_testing::expect_rejected;
using dm_testing::write_text;
using Texts = std::vector<std::string>;

std::string repeated(const std::string& piece, std::size_t times) {
  std::string out;
  for (std::size_t i = 0; i < times; ++i) out += piece;
  return out;
}

class HostileInput : public ::testing::Test {
 protected:
  HostileInput() {
    project.write_table("bha", {"BHID:A8", "FROM", "TO", "AU"},
                        {{"DH1", "0", "1.5", "2"}, {"DH1", "1.5", "2", "-"}, {"DH2", "0", "4", "10"}});
    project.write_table("out", {"BHID:A8"}, {{"EARLIER"}});
  }
  DatamineProject project;
};

TEST_F(HostileInput, FaultyCommandsAreRefusedNamingWhatIsWrongAndLeaveTheOutputAlone) {
  write_text("big.csv", "DH1,100\r\nDH2,1e400\r\n");
  const std::string extra = "extra  &IN=bha &OUT=out @ECHO=0 ";
  const std::string inpfil = "inpfil  &OUT=out '' 'BHID' 'A' '8' '' '' 'X' 'N' '' '' '!' 'Y' ";
  const std::pair<std::string, std::string> cases[] = {
      // A text width beyond the int range, and beyond what a file holds.
      {extra + "'T;A99999999999=\"x\"' '' 'GO'",
       "extra failed: expression error in line 1: field T is declared A99999999999, wider than A65535"},
      {extra + "'X=1' 'T;A65536=\"x\"' '' 'GO'", "line 2: field T is declared A65536"},
      {extra + "'T;A1e400=\"x\"' '' 'GO'", "line 1: unknown field type \"A1e400\" of field T"},
      // Nesting deep enough to exhaust the stack of a recursive parser.
      {extra + "'X=" + repeated("(", 6000) + "1" + repeated(")", 6000) + "' '' 'GO'",
       "line 1: the expression nests deeper than 100 levels"},
      {extra + "'X=" + repeated("-", 30000) + "1' '' 'GO'",
       "line 1: the expression nests deeper than 100 levels"},
      {extra + "'X=" + repeated("NOT ", 200) + "1' '' 'GO'", "nests deeper than 100 levels"},
      {extra + "'X=" + repeated("ABS(", 200) + "1" + repeated(")", 200) + "' '' 'GO'", "nests deeper"},
      {extra + "'X=0' " + repeated("'IF (AU>0)' ", 200) + repeated("'END' ", 200) + "'' 'GO'",
       "line 102: IFs nest deeper than 100 levels"},
      // A closing brace without its opening one: the selection the writer meant is not there.
      {"copy &IN=bha &OUT=out AU>1}", "copy failed: the closing brace in \"AU>1}\" has no opening one"},
      {"copy &IN=bha &OUT=out} {AU>1}", "the closing brace in \"&OUT=out}\" has no opening one"},
      // Numbers too large for what they number.
      {"sortx &IN=bha &OUT=out *KEY99999999999=BHID",
       "field *KEY99999999999: the number 99999999999 is too large"},
      // A number beyond double precision in a text file: file, line and field, not "Overflow".
      {inpfil + "'big.csv'", "file big.csv line 2: value \"1e400\" of field X is not a number"},
      {"inpfil  &OUT=out '' 'BHID' 'A' '1e400' '' '' '!' 'Y' 'big.csv'",
       "field BHID: length \"1e400\" is not a whole number from 1 to 256"},
      // ... and in a parameter or a value set, naming them.
      {"filtpo &IN1=bha &OUT=out *X=FROM *Y=TO *Z=AU @RADIUS=1e400",
       "filtpo failed: @RADIUS=1e400 is not a number"},
      {"setval &IN=bha &OUT=out @MULTIFLD=0 'AU' '1e400'",
       "field AU is numeric and \"1e400\" is not a number"},
      // An output on a drive the map does not hold.
      {"copy &IN=bha &OUT=Q:\\x", "copy failed: bad file name \"Q:\\x.dm\": drive Q: does not exist"},
  };
  for (const auto& [command, reason] : cases) {
    SCOPED_TRACE(command.substr(0, 80));
    expect_rejected(project, command, reason);
    EXPECT_EQ(project.column("out", "BHID"), (Texts{"EARLIER"}));
  }
  EXPECT_FALSE(std::filesystem::exists(base::drives_root() / "q"));
}

TEST_F(HostileInput, EdgeValuesThatAreNoFaultGiveTheirPlainResult) {
  // BHID is "DH1", "DH1", "DH2"; AU is 2, absent, 10.
  const std::pair<std::string, Texts> cases[] = {
      {"'S=SUBSTR(BHID,1,1E300)'", {"DH1", "DH1", "DH2"}},  // a length beyond the text takes the rest
      {"'S=SUBSTR(BHID,2,99999999999)'", {"H1", "H1", "H2"}},
      {"'S=SUBSTR(BHID,1E300,2)'", {"", "", ""}},  // a start beyond the text
      {"'S=SUBSTR(BHID,-1E300,2)'", {"", "", ""}},
      {"'S=SUBSTR(BHID,ABSENT(),2)'", {"", "", ""}},  // an absent start or length
      {"'S=SUBSTR(BHID,2,ABSENT())'", {"", "", ""}},
      {"'S=SUBSTR(BHID,AU,1)'", {"H", "", ""}},  // from 2 of "DH1"; absent; 10 is beyond "DH2"
      // 100 levels are allowed: 99 parentheses around AU (each opens a level, the innermost AU one more).
      {"'X=" + repeated("(", 99) + "AU" + repeated(")", 99) + "'", {"2", "-1E+30", "10"}},
      // A chain of 20,000 additions is one level: 20,000 x AU = 40,000 and 200,000; absent stays absent.
      {"'X=AU" + repeated("+AU", 19999) + "'", {"40000", "-1E+30", "200000"}},
      {"'X=1" + repeated(" OR 0", 20000) + "'", {"1", "1", "1"}},
  };
  for (const auto& [answers, expected] : cases) {
    SCOPED_TRACE(answers.substr(0, 60));
    project.run("extra  &IN=bha &OUT=_t @ECHO=0 " + answers + " '' 'GO'");
    const std::string field = answers.substr(1, 1);
    EXPECT_EQ(project.column("_t", field), expected);
  }
}

TEST_F(HostileInput, ADeleteThatCannotRemoveItsFileFailsAndSaysSo) {
  // A folder of the name the file would have cannot be removed as a file, even by the superuser.
  std::filesystem::create_directories(base::resolve("stuck.dm") / "inside");
  expect_rejected(project, "delete &IN=stuck @CONFIRM=0", "delete failed: file stuck cannot be deleted");
  EXPECT_TRUE(std::filesystem::exists(base::resolve("stuck.dm")));
  EXPECT_EQ(project.read_text("dmjournal.txt").find("was not there"), std::string::npos);
  // A file that is not there is still no error, and the journal says so.
  project.run("delete &IN=never @CONFIRM=0");
  EXPECT_NE(project.read_text("dmjournal.txt").find("file never was not there"), std::string::npos);
}

TEST_F(HostileInput, AJournalThatCannotBeWrittenIsReportedToTheCallerEveryTime) {
  // A folder in the journal's place: no process can append to it.
  std::filesystem::create_directories(base::resolve("dmjournal.txt"));
  const std::string journal = "the journal C:\\proj\\dmjournal.txt cannot be written";
  // Each command is carried out, and the caller hears each time that its journal is lost: the tenth
  // step run unjournaled is no more complete than the first. A rejection reaches the caller with its
  // own reason first.
  const std::pair<const char*, std::string> commands[] = {
      {"copy &IN=bha &OUT=a", "copy was carried out, but " + journal},
      {"copy &IN=bha &OUT=b", "copy was carried out, but " + journal},
      {"copy &IN=nothing &OUT=c", "copy failed: file nothing does not exist; " + journal},
      {"copy &IN=bha &OUT=d", "copy was carried out, but " + journal},
  };
  for (const auto& [command, told] : commands) {
    SCOPED_TRACE(command);
    expect_rejected(project, command, told);
  }
  for (const char* carried_out : {"a", "b", "d"}) EXPECT_TRUE(project.has_table(carried_out)) << carried_out;
}

}  // namespace
