// copy, copynr, delete/del, sortx, count, output and stats on small files.
#include <gtest/gtest.h>

#include "base/errors.h"
#include "command_checks.h"
#include "dm_fixture.h"

namespace {

using dm_testing::DatamineProject;
using Texts = std::vector<std::string>;

class FileCommands : public ::testing::Test {
 protected:
  FileCommands() {
    project.write_table("BHA", {"BHID:A8", "BHTYPE:A4", "REEF:A8", "AU", "ZC"},
                        {{"DH1", "DD", "A1", "0.5", "3890"},
                         {"DH2", "Core", "A1", "2", "3891"},
                         {"DH3", "RC", "B", "-", "3895"},
                         {"DH4", "RC", "A1", "7.25", "3899"}});
  }
  void expect_rejected(const std::string& command, const std::string& reason) {
    dm_testing::expect_rejected(project, command, reason);
  }
  DatamineProject project;
};

TEST_F(FileCommands, CopySelectsRecordsByTheirBraces) {
  const std::pair<const char*, Texts> cases[] = {
      {"", {"DH1", "DH2", "DH3", "DH4"}},
      {" {AU>1}", {"DH2", "DH4"}},  // the absent value is no grade
      {" {REEF='A1'}", {"DH1", "DH2", "DH4"}},
      {" {BHTYPE='DD'}{BHTYPE='Core'}", {"DH1", "DH2"}},  // several braces: either
      {" {ZC>3890,ZC<3899}", {"DH2", "DH3"}},             // commas: both, strictly
      {" {ZC> 3890 AND REEF='A1'}", {"DH2", "DH4"}},
      {" {AU>=7.25 OR REEF=\"B\"}", {"DH3", "DH4"}},
      {" {ZC>3890<3899}", {"DH2", "DH3"}},
      {" {RECORDNO=1}", {"DH1"}},
      {" {AU<-0.5}", {"DH3"}},
      {" {AU<>2}", {"DH1", "DH3", "DH4"}},
  };
  for (const auto& [selection, expected] : cases) {
    project.run(std::string("copy  &IN=bha &OUT=_tmp") + selection);
    EXPECT_EQ(project.column("_tmp", "BHID"), expected) << selection;
  }
}

TEST_F(FileCommands, CopyRejectsAMissingInputAndAnUnreadableSelection) {
  expect_rejected("copy  &IN=nothing &OUT=_tmpf", "file nothing does not exist");
  expect_rejected("copy  &IN=bha &OUT=_tmp {GRADE>1}",
                  "field GRADE of the selection {GRADE>1} is not in the file");
  expect_rejected("copy  &IN=bha &OUT=_tmp {AU>}", "cannot be read");
  expect_rejected("copy  &IN=bha", "file &OUT is not given");
  EXPECT_FALSE(project.has_table("_tmpf"));
}

TEST_F(FileCommands, CopyKeepsFieldsAndOverwritesItsOwnInput) {
  project.run("copy  &IN=BHA &OUT=bha {AU>0.6}");
  const auto table = project.read_table("bha");
  ASSERT_EQ(table.field_count(), 5u);
  EXPECT_EQ(table.field(1).name, "BHTYPE");
  EXPECT_EQ(table.field(1).width, 4);
  EXPECT_EQ(project.column("bha", "AU"), (Texts{"2", "7.25"}));
}

TEST_F(FileCommands, CopynrCopiesEveryRecord) {
  project.run("copynr  &IN=bha &OUT=_tmp1");
  EXPECT_EQ(project.column("_tmp1", "BHID").size(), 4u);
  expect_rejected("copynr  &IN=bha &OUT=_tmp1 {AU>1}", "no record selection");
}

TEST_F(FileCommands, DeleteRemovesAFileAndToleratesOneThatIsNotThere) {
  project.run("copy  &IN=bha &OUT=_tmpfield");
  project.run("delete  &IN=_tmpfield @CONFIRM=0");
  EXPECT_FALSE(project.has_table("_tmpfield"));
  project.run("del  &IN=_tmp");
  EXPECT_NE(project.read_text("dmjournal.txt").find("file _tmp was not there"), std::string::npos);
}

// A file its owner made read-only is kept from a delete as from a writer, with the writers' reason,
// whether the delete confirms or not; the same file made writable again goes.
TEST_F(FileCommands, DeleteRefusesAReadOnlyFileAndKeepsItsBytes) {
  namespace fs = std::filesystem;
  const char* commands[] = {"delete  &IN=a1_pgeom @CONFIRM=0", "del  &IN=a1_pgeom @CONFIRM=0",
                            "delete  &IN=a1_pgeom @CONFIRM=1", "delete  &IN=a1_pgeom"};
  const fs::path file = base::resolve("C:\\proj\\a1_pgeom.dm");
  for (const char* command : commands) {
    SCOPED_TRACE(command);
    project.run("copy  &IN=bha &OUT=a1_pgeom");
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string before = project.read_text("a1_pgeom.dm");
    expect_rejected(command, "failed: file a1_pgeom cannot be deleted: it is read-only");
    EXPECT_EQ(project.read_text("a1_pgeom.dm"), before);
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
    project.run(command);
    EXPECT_FALSE(project.has_table("a1_pgeom"));
  }
}

TEST_F(FileCommands, SortxOrdersOnKeysAndKeepsTiesInFileOrder) {
  project.run("sortx  &IN=bha &OUT=_s *KEY1=REEF *KEY2=AU @BINS=5 @ORDER=1");
  EXPECT_EQ(project.column("_s", "BHID"), (Texts{"DH1", "DH2", "DH4", "DH3"}));
  project.run("sortx  &IN=bha &OUT=_s *KEY1=AU @ORDER=2");
  EXPECT_EQ(project.column("_s", "BHID"), (Texts{"DH4", "DH2", "DH1", "DH3"}));  // absent lowest
  project.run("sortx  &IN=bha &OUT=_s *KEY1=REEF");
  EXPECT_EQ(project.column("_s", "BHID"), (Texts{"DH1", "DH2", "DH4", "DH3"}));
  expect_rejected("sortx  &IN=bha &OUT=_s *KEY1=DOM", "key field DOM is not in the file");
  expect_rejected("sortx  &IN=bha &OUT=_s", "no key field");
}

TEST_F(FileCommands, CountAndOutputGiveOneLinePerDistinctKey) {
  project.write_table("A1dom_per", {"DOM", "XP"},
                      {{"2", "1"}, {"1", "2"}, {"2", "3"}, {"101", "4"}, {"2", "5"}});
  project.run("count  &IN=A1dom_per &OUT=_tmp *KEY1=DOM {DOM<99}");
  project.run("output  &IN=_tmp *F1=DOM @CSV=1 @NODD=1 @ECHO=0 '_TMP.TXT'");
  EXPECT_EQ(project.read_text("_tmp.txt"), "1\r\n2\r\n");

  project.run("count  &IN=bha &OUT=_tmp *KEY1=REEF");
  project.run("output  &IN=_tmp *F1=REEF *F2=COUNT @CSV=1 @NODD=0 @ECHO=0 'numbhid.csv'");
  EXPECT_EQ(project.read_text("numbhid.csv"), "REEF,COUNT\r\nA1,3\r\nB,1\r\n");
}

TEST_F(FileCommands, OutputWritesChosenFieldsOrAllInColumnsOrCsv) {
  project.run("output  &IN=bha @CSV=1 @NODD=0 @ECHO=0 {RECORDNO=3} '_tmp1.csv'");
  EXPECT_EQ(project.read_text("_tmp1.csv"), "BHID,BHTYPE,REEF,AU,ZC\r\nDH3,RC,B,-1E+30,3895\r\n");
  project.run("output  &IN=bha *F1=AU *F2=BHID @CSV=1 @NODD=1 @ECHO=0 {AU>1} '_tmpe.csv '");
  EXPECT_EQ(project.read_text("_tmpe.csv"), "2,DH2\r\n7.25,DH4\r\n");
  project.run("output  &IN=bha *F1=BHID *F2=AU @NODD=0 {REEF='B'} 'list.txt'");
  EXPECT_EQ(project.read_text("list.txt"), "BHID     AU\r\nDH3      -1E+30\r\n");
  expect_rejected("output  &IN=bha *F1=AU @CSV=1", "no output file name");
  expect_rejected("output  &IN=bha *F1=CU @CSV=1 'x.csv'", "field CU is not in the file");
}

TEST_F(FileCommands, StatsSummariseEachFieldInTheOrderAsked) {
  project.write_table("perim", {"XP", "YP", "PVALUE"},
                      {{"100", "10", "1"}, {"300", "-", "1"}, {"150", "30", "1"}});
  project.run("stats  &IN=perim &OUT=_tstat *F1=XP *F2=YP");
  project.run("output  &IN=_tstat *F1=MINIMUM *F2=MAXIMUM *F3=RANGE @CSV=1 @NODD=0 @ECHO=0 '_tmpstat.csv'");
  EXPECT_EQ(project.read_text("_tmpstat.csv"), "MINIMUM,MAXIMUM,RANGE\r\n100,300,200\r\n10,30,20\r\n");
  project.run(
      "output  &IN=_tstat *F1=FIELD *F2=NRECORDS *F3=NSAMPLES *F4=NMISVALS *F5=TOTAL *F6=MEAN *F7=VARIANCE "
      "*F8=STANDDEV @CSV=1 @NODD=1 'all.csv'");
  EXPECT_EQ(project.read_text("all.csv"),
            "XP,3,3,0,550,183.333333333333,7222.22222222222,84.9836585598797\r\n"
            "YP,3,2,1,40,20,100,10\r\n");
  project.run("stats  &IN=perim &OUT=_tall ''");
  EXPECT_EQ(project.column("_tall", "FIELD"), (Texts{"XP", "YP", "PVALUE"}));
  project.run("stats  &IN=perim *F1=XP @PLOT=0 @PERC=0 @ECHO=0 ''");  // printed only
  // A named field the file lacks is left out; the others keep their order.
  project.run("stats  &IN=perim &OUT=_tsome *F1=PCODE *F2=YP *F3=XP");
  EXPECT_EQ(project.column("_tsome", "FIELD"), (Texts{"YP", "XP"}));
  expect_rejected("stats  &IN=bha &OUT=_t *F1=BHID", "field BHID is not numeric");
}

}  // namespace
