// The expression command: assignments, conditions, functions, texts, absent values, and what it
// does with a field the file lacks.
#include <gtest/gtest.h>

#include "base/errors.h"
#include "dm_fixture.h"
#include "platform/datamine/engine.h"
#include "platform/datamine/extra_program.h"

namespace {

using dm_testing::DatamineProject;
using Texts = std::vector<std::string>;

class ExtraCommand : public ::testing::Test {
 protected:
  ExtraCommand() {
    project.write_table(
        "bha", {"BHID:A8", "FROM", "TO", "AU", "REEF:A4"},
        {{"DH1", "0", "1.5", "2", "A1"}, {"DH1", "1.5", "2", "-", "A1"}, {"DH2", "0", "4", "10", "B"}});
  }
  // The values of `field` in the output of an expression command with the given answers.
  Texts result(const std::string& answers, const std::string& field) {
    project.run("extra  &IN=bha &OUT=_tmp @ECHO=0 " + answers);
    return project.column("_tmp", field);
  }
  DatamineProject project;
};

TEST_F(ExtraCommand, ComputesEachRecord) {
  const std::tuple<const char*, const char*, Texts> cases[] = {
      {"'LENGTH=TO-FROM' '' 'GO'", "LENGTH", {"1.5", "0.5", "4"}},
      {"'MGT=AU*(TO-FROM)' 'GO'", "MGT", {"3", "-1E+30", "40"}},     // absent stays absent
      {"'R=AU/FROM' '' 'GO'", "R", {"-1E+30", "-1E+30", "-1E+30"}},  // division by zero
      {"'X=-2^2+ABS(-3)' '' 'GO'", "X", {"-1", "-1", "-1"}},
      {"'X=sqrt(TO)*INT(2.7)+MAX(1,AU,3)' '' 'GO'", "X", {"5.44948974278318", "-1E+30", "14"}},
      {"'C=COS(60)' 'T=ATAN(1)' '' 'GO'", "T", {"45", "45", "45"}},  // degrees
      {"'L=LOG(100)+LOGE(EXP(2))' '' 'GO'", "L", {"4", "4", "4"}},
      {"'N=RECORDNO' '' 'GO'", "N", {"1", "2", "3"}},
      {"'P=PREV(TO)' 'Q=NEXT(BHID)' '' 'GO'", "P", {"-1E+30", "1.5", "2"}},
      {"'Q;A8=NEXT(BHID)' '' 'GO'", "Q", {"DH1", "DH2", ""}},
      {"'IF (AU==absent())' 'AU=0' 'END' '' 'GO'", "AU", {"2", "0", "10"}},
      {"'F=1' 'IF (AU>5)' 'F=3' 'ELSEIF (AU>1)' 'F=2' 'ELSE' 'F=0' 'END' '' 'GO'", "F", {"2", "0", "3"}},
      {"'F=0' 'IF (BHID<>PREV(BHID))' 'IF (REEF==\"A1\" and TO<2)' 'F=1' 'END' 'END' '' 'GO'",
       "F",
       {"1", "0", "0"}},
      {"'F=0' 'if (AU<1 OR REEF=\"B\")' 'F=1' 'end ' '' 'GO'", "F", {"0", "1", "1"}},
      {"'F=0' 'IF (NOT AU>1)' 'F=1' 'END''IF (FROM>1)' 'F=F+10' 'END' '' 'GO'", "F", {"0", "11", "0"}},
      {"'REEF=\"ZZ\"' '' 'GO'", "REEF", {"ZZ", "ZZ", "ZZ"}},
      {"'TREEF;A8=\"W\"' '' 'GO'", "TREEF", {"W", "W", "W"}},
      {"'S=SUBSTR(BHID,1,(LEN(BHID)-1))' '' 'GO'", "S", {"DH", "DH", "DH"}},
      {"'S;A8=STRING(TO)' '' 'GO'", "S", {"1.5", "2", "4"}},
      {"'SDIST1=' ' 25' '' 'GO'", "SDIST1", {"25", "25", "25"}},  // continued line
      {"'A=1' 'B=A+1' '' '' 'C=99' 'GO'", "B", {"2", "2", "2"}},  // lines after '' unused
  };
  for (const auto& [answers, field, expected] : cases) EXPECT_EQ(result(answers, field), expected) << answers;
}

TEST_F(ExtraCommand, DeletesRecordsErasesFieldsAndHonoursTheSelection) {
  EXPECT_EQ(result("'IF (AU<5)' 'DELETE()' 'END' '' 'GO'", "BHID"), (Texts{"DH2"}));  // absent < 5 too
  project.run("extra  &IN=bha &OUT=_tmp @ECHO=0 'ERASE (FROM,TO)' 'ERASE(REEF)' '' 'GO'");
  const auto table = project.read_table("_tmp");
  ASSERT_EQ(table.field_count(), 2u);
  EXPECT_EQ(table.field(1).name, "AU");
  project.run("extra  &IN=bha &OUT=_tmp @ECHO=0 'F=1' '' 'GO'  {REEF='B'} ");
  EXPECT_EQ(project.column("_tmp", "BHID"), (Texts{"DH2"}));
}

// The package's own behaviour, the engine alone: the call succeeds and writes nothing. (A step's
// command is sent through the layer that stops the step then: work_outputs_test.cpp.)
TEST_F(ExtraCommand, WritesNoOutputWhenAnExpressionNamesAFieldTheFileLacks) {
  project.run("extra  &IN=bha &OUT=_tmpfield @ECHO=0 'A=AU' '' 'GO'");
  EXPECT_TRUE(project.has_table("_tmpfield"));
  project.run("delete  &IN=_tmpfield @CONFIRM=0");
  platform::dm::run_standin_command("extra  &IN=bha &OUT=_tmpfield @ECHO=0 'A=CU' '' 'GO'");
  EXPECT_FALSE(project.has_table("_tmpfield"));
  EXPECT_NE(project.read_text("dmjournal.txt").find("no output written: field CU is not in the file"),
            std::string::npos);
  platform::dm::run_standin_command(
      "extra  &IN=bha &OUT=_tmpfield @ECHO=0 'B=A+1' 'A=1' '' 'GO'");  // A is made only later
  EXPECT_FALSE(project.has_table("_tmpfield"));
}

// A later command that looks for the output says why it is not there; once written, the reason goes.
TEST_F(ExtraCommand, ACommandLookingForAnOutputLeftUnwrittenSaysWhy) {
  const auto refusal = [this](const std::string& command) -> std::string {
    try {
      project.run(command);
    } catch (const base::RuntimeError& e) {
      return e.description();
    }
    return "";
  };
  platform::dm::run_standin_command("extra  &IN=bha &OUT=_tmpwhy @ECHO=0 'A=CU' '' 'GO'");
  EXPECT_EQ(refusal("copy  &IN=_tmpwhy &OUT=_tmpnext"),
            "Datamine command copy failed: file _tmpwhy does not exist: field CU is not in the file");
  project.run("extra  &IN=bha &OUT=_tmpwhy @ECHO=0 'A=AU' '' 'GO'");
  project.run("delete  &IN=_tmpwhy @CONFIRM=0");
  EXPECT_EQ(refusal("copy  &IN=_tmpwhy &OUT=_tmpnext"),
            "Datamine command copy failed: file _tmpwhy does not exist");
}

TEST_F(ExtraCommand, RejectsExpressionsItCannotRead) {
  const char* bad[] = {"'X=(AU+1' '' 'GO'",
                       "'IF (AU>1)' 'X=1' '' 'GO'",
                       "'END' '' 'GO'",
                       "'X=REEF+1' '' 'GO'",
                       "'AU=\"high\"' '' 'GO'",
                       "'X=FOO(1)' '' 'GO'",
                       "'IF (AU>1)' 'ELSE' 'ELSE' 'END' '' 'GO'",
                       "'X=AU # 2' '' 'GO'"};
  for (const char* answers : bad) {
    try {
      project.run(std::string("extra  &IN=bha &OUT=_bad @ECHO=0 ") + answers);
      ADD_FAILURE() << "no error for " << answers;
    } catch (const base::RuntimeError& e) {
      EXPECT_EQ(e.number(), 440) << answers;
    }
  }
  EXPECT_FALSE(project.has_table("_bad"));
}

TEST(ExpressionLines, StopAtTheFirstEmptyAnswerOrGo) {
  using platform::dm::expression_lines;
  EXPECT_EQ(expression_lines({" A=1 ", "B=", "2", "", "C=3", "GO"}), (Texts{"A=1", "B=2"}));
  EXPECT_EQ(expression_lines({"A=1", "go", "B=2"}), (Texts{"A=1"}));
  EXPECT_EQ(expression_lines({" ", "A=1"}), Texts{});
}

}  // namespace
