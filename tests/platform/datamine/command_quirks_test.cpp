// Command texts as the steps really send them, blanks, missing quotes and all: each is carried out
// as the package carries it out, and selects the records it should.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_checks.h"
#include "dm_fixture.h"
#include "platform/datamine/command_text.h"

namespace {

using dm_testing::DatamineProject;
using dm_testing::write_text;
using Values = std::vector<std::string>;

class CommandQuirks : public ::testing::Test {
 protected:
  CommandQuirks() {
    project.write_table("samples", {"BHID:A8", "ZC", "AU", "WFVALUE", "PTN", "ZONEM", "XPT"},
                        {{"H1", "0.25", "1", "11", "1", "400", "5"},
                         {"H2", "3850", "6", "12", "2", "425", "6"},
                         {"H3", "3970", "0.5", "11", "3", "400", "7"},
                         {"H4", "3900", "8", "13", "1", "470", "8"}});
  }
  DatamineProject project;
};

TEST_F(CommandQuirks, TextsAsSentSelectAndComputeWhatTheyShould) {
  struct Case {
    std::string command;
    const char* out;
    const char* field;
    Values values;
  };
  const Case cases[] = {
      // A blank after "=" inside the braces, and braces right after the file name.
      {"copy  &IN=samples &OUT=_TMP_TR{WFVALUE= 11}", "_tmp_tr", "BHID", {"H1", "H3"}},
      {"copy  &IN=samples &OUT=_t {ZC> 3800, ZC< 3970}", "_t", "BHID", {"H2", "H4"}},
      // A number without a digit before its point: .25 is not above .5; the others are.
      {"copy  &IN=samples &OUT=_t {ZC>.5}", "_t", "BHID", {"H2", "H3", "H4"}},
      // A comma joins conditions that must all hold: one field cannot have two values.
      {"copy  &IN=samples &OUT=_t {PTN=1,PTN=2}", "_t", "BHID", {}},
      {"copy  &IN=samples &OUT=_t {ZONEM=400, ZONEM=425}", "_t", "BHID", {}},
      {"COPY  &IN=samples &OUT=_t", "_t", "BHID", {"H1", "H2", "H3", "H4"}},
      // A blank after "=" in an expression.
      {"extra  &IN=samples &OUT=_t @ECHO=0 'PCODE= 3' '' 'GO'", "_t", "PCODE", {"3", "3", "3", "3"}},
      // A selection after 'GO'.
      {"extra  &IN=samples &OUT=_t @ECHO=0 'X=1' '' 'GO' {AU>5}", "_t", "BHID", {"H2", "H4"}},
      // 'GO' without the empty answer before it; a last answer without its closing quote.
      {"extra  &IN=samples &OUT=_t @ECHO=0 'X=AU*2' 'GO'", "_t", "X", {"2", "12", "1", "16"}},
      {"extra  &IN=samples &OUT=_t @ECHO=0 'X=AU*2", "_t", "X", {"2", "12", "1", "16"}},
      // IF( without a blank.
      {"extra  &IN=samples &OUT=_t @ECHO=0 'X=0' 'IF(AU>5)' 'X=1' 'END' '' 'GO'",
       "_t",
       "X",
       {"0", "1", "0", "1"}},
      // ERASE of RECORDNO, which the file does not hold, and of a field it does.
      {"extra  &IN=samples &OUT=_t @ECHO=0 'PTN=1' 'ERASE(RECORDNO,XPT)' '' 'GO'",
       "_t",
       "XPT",
       {"<no field XPT>"}},
      // A text field declared in the expression, its value in double quotes.
      {"extra  &IN=samples &OUT=_t @ECHO=0 'BPID;A12=\"3890001\"' '' 'GO'",
       "_t",
       "BPID",
       {"3890001", "3890001", "3890001", "3890001"}},
      // A field name followed at once by two empty answers.
      {"stats  &IN=samples &OUT=_t *F1=AU *F2=ZC'' ''", "_t", "FIELD", {"AU", "ZC"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    project.run(c.command);
    EXPECT_EQ(project.column(c.out, c.field), c.values);
  }
  // Both selections that can never hold are journaled.
  const auto journal = project.read_text("dmjournal.txt");
  EXPECT_NE(journal.find("the condition {PTN=1,PTN=2} can never hold"), std::string::npos);
  EXPECT_NE(journal.find("the condition {ZONEM=400, ZONEM=425} can never hold"), std::string::npos);
  EXPECT_EQ(journal.find("the condition {ZC> 3800, ZC< 3970} can never hold"), std::string::npos);

  // A trailing blank after the file name.
  project.run("del  &IN=_t ");
  EXPECT_FALSE(project.has_table("_t"));
}

TEST_F(CommandQuirks, ParametersWithABlankOrWithoutOneBetweenThem) {
  const auto cogtri = platform::dm::parse_command_text(
      "cogtri    &WTRIN=_tmp_tr &WPTIN=reef_pt &PTNOUT=A1dippnt @VERTEX=0@SYMBOL=216 @SYMSIZE=2");
  EXPECT_EQ(cogtri.param("VERTEX"), "0");
  EXPECT_EQ(cogtri.param("SYMBOL"), "216");
  EXPECT_EQ(cogtri.param("SYMSIZE"), "2");
  const auto selexy = platform::dm::parse_command_text(
      "selexy  &IN=_tdomm &PERIM=A1dipdom_per &OUT=_tmpm1 *X=XC *Y=YC @OUTSIDE=0 @PERIM= 3 @PRINT=0");
  EXPECT_EQ(selexy.param("PERIM"), "3");
  EXPECT_EQ(selexy.file("PERIM"), "A1dipdom_per");
}

TEST_F(CommandQuirks, InpfilReadsAnEmptyFileAndQuotedCommas) {
  const std::string inpfil =
      "inpfil  &OUT=_t @PRINT=0 '' 'BHID' 'A' '8' '' '' 'NOTE' 'A' '8' '' '' 'AU' '' '' '' '!' 'Y' ";
  write_text("empty.csv", "");
  project.run(inpfil + "'empty.csv'");
  EXPECT_EQ(project.read_table("_t").rows(), 0u);
  EXPECT_EQ(project.read_table("_t").field_count(), 3u);
  write_text("quoted.csv", "H1,\"a,b\",3\r\nH2,\"c\",4\r\n");
  project.run(inpfil + "'quoted.csv'");
  EXPECT_EQ(project.column("_t", "NOTE"), (Values{"a,b", "c"}));
  EXPECT_EQ(project.column("_t", "AU"), (Values{"3", "4"}));
}

TEST_F(CommandQuirks, CommandsTheStandInDoesNotModelAreRefusedWithTheReason) {
  const std::pair<const char*, const char*> cases[] = {
      {"opsys 'notepad.exe'", "the stand-in runs no program of the operating system"},
      {"protom  &OUT=sprot @ROTMOD=1 'N' 'Y' '0' '0' '0' '10' '10' '10' '2' '2' '2'",
       "rotated models (@ROTMOD=1) are not carried out by the stand-in"},
      {"copy  &IN=samples &OUT=_r @ROTMOD=1", "rotated models (@ROTMOD=1)"},
  };
  for (const auto& [command, reason] : cases) {
    SCOPED_TRACE(command);
    dm_testing::expect_rejected(project, command, reason);
  }
  EXPECT_FALSE(project.has_table("_r"));
}

}  // namespace
