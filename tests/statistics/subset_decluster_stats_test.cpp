// The declustered statistics of composite subsets (reachable by no control): the subset files, the
// grid of "Decluster Parameters", the CMGT and thickness row, and the end the user sees.
#include <gtest/gtest.h>

#include "statistics/frm_declus.h"
#include "statistics/m_frm_db_p.h"
#include "statistics_fixture.h"

namespace {

using statistics_testing::Lines;

class SubsetStatistics : public statistics_testing::StatisticsProject {
 protected:
  SubsetStatistics() {
    tick_type(8);
    tick_type(12);  // blast-hole types are not read here
    tick_reef(1);
    recorder.write_outputs("compALL1DOM");  // each subset holds its composites
  }
};

TEST_F(SubsetStatistics, AReefOfOneDomainIsDeclusteredWholeAsDOM0) {
  form().Option5.set_value(true);
  form().Option2.set_value(true);
  on_output("A1dom_per &OUT=_tmp *KEY1=DOM", "_TMP.TXT", "5\r\n");
  samples("_tmp1", 4);
  // CMGT: 4 records, mean 300, variance 1500.5; LENGTH: mean 1.75, variance .0625.
  on_output("'_tmpe.csv '", "_tmpe.csv", "4,300,1500.5\r\n4,1.75,.0625\r\n");
  driver.on_modal<frm_declus>([](frm_declus& grid) {
    grid.Command11.click();  // Tolma's origin
    grid.Text6.set_text("10");
    grid.Command1.click();
  });
  driver.expect_message("Complete", dialogs::vbOK);
  m_frm_db_p_decluster_stats();

  const Lines sent = commands();
  // The reef's only domain (5) makes one subset: the whole reef, labelled DOM0, not the domain's
  // perimeter.
  EXPECT_EQ(
      Lines(sent.begin() + 4, sent.end()),
      (Lines{"copy  &IN=compALL1 &OUT=A1compALL1DOM0 {REEF='A1'}",
             "copy  &IN=A1compALL1DOM0 &OUT=_tmp1 {REEF='A1'}",
             "output  &IN=_tmp1 @CSV=1 @NODD=1 @ECHO=0 '_TMP.TXT'", "copy  &IN=_tmp1 &OUT=_tmpo",
             "declust   &IN=A1compALL1DOM0 &OUT=_TMPd *X=X *Y=Y *Z=Z @METHOD=4 @XGRID=100 @YGRID=100 "
             "@ZGRID=10 @XORIG=8500 @YORIG=9500 @ZORIG=-390 @CENTRE=1",
             "stats  &IN=_tmpd &OUT=_tmpE *F1=CMGT *F2=LENGTH '' ''",
             "output  &IN=_tmpE *F1=NRECORDS *F2=MEAN *F3=VARIANCE @CSV=1 @NODD=1 @ECHO=0 '_tmpe.csv '"}));
  // AU = 300 / (1.75 x 100) = 1.714285..., rounded down to 4 decimals: 1.7142.
  EXPECT_EQ(
      read("stats_decluster.csv"),
      std::string(
          "Date,File Type,Reef,Domain,Number of Blocks,Xsize,Ysize,Zsize,CMGT,VAR(CMGT),AU,VT,VAR(VT)\r\n") +
          "03/14/26,ALL1,A1,DOM0, 4 ,100,100,10, 300 , 1500.5 , 1.7142 , 1.75 , .0625 \r\n");
  EXPECT_TRUE(main_window_shown());
  EXPECT_TRUE(form().visible());
}

TEST_F(SubsetStatistics, WithoutDeclusteringOnlyTheSubsetFilesAreMade) {
  samples("_tmp1", 4);
  driver.expect_message("Complete", dialogs::vbOK);
  m_frm_db_p_decluster_stats();
  EXPECT_EQ(commands(),
            (Lines{"unload-all-data", "copy  &IN=compALL1 &OUT=A1compALL1DOM0 {REEF='A1'}",
                   "copy  &IN=A1compALL1DOM0 &OUT=_tmp1 {REEF='A1'}",
                   "output  &IN=_tmp1 @CSV=1 @NODD=1 @ECHO=0 '_TMP.TXT'", "copy  &IN=_tmp1 &OUT=_tmpo"}));
  EXPECT_FALSE(exists("stats_decluster.csv"));
}

TEST_F(SubsetStatistics, AnErrorIsLoggedAndEndsTheRunWithAMessage) {
  recorder.raise_on("copy  &IN=compALL1", "File compALL1 not found");
  driver.expect_message("The declustered statistics stopped: File compALL1 not found.", dialogs::vbOK);
  m_frm_db_p_decluster_stats();
  EXPECT_EQ(logged_numbers(), std::vector<int>{330});
  EXPECT_TRUE(main_window_shown());
}

}  // namespace
