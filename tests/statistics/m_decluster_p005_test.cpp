// The declustering of the statistics form: the commands of each subset (whole reefs, domains, rotated
// work, the krig top cut), the rows appended to stats_decluster.csv byte for byte, the sample threshold,
// the grid boxes refused, and the stops that tell the user.
#include "statistics/m_decluster_p005.h"

#include <gtest/gtest.h>

#include "blockmodels/frm_prop.h"
#include "statistics_fixture.h"

namespace {

using statistics_testing::Lines;

// How a run ends: the rows it added, or why it added none.
constexpr const char* kComplete = "Complete";
constexpr const char* kNoRow =
    "Decluster Statistics did not finish:\nno ticked reef and domain holds more than 5 composites of the "
    "ticked "
    "types: no row was added to stats_decluster.csv";

class Declustering : public statistics_testing::StatisticsProject {
 protected:
  Declustering() {
    auto& prop = forms::instance<FRM_PROP>();
    // The global-mean block: unrotated 61..66, rotated 71..76.
    const char* unrotated[] = {"1000", "2000", "-500", "50", "50", "5"};
    const char* rotated[] = {"0", "0", "-100", "25", "20", "2"};
    for (int k = 1; k <= 6; ++k) {
      prop.Text1[60 + k].set_text(unrotated[k - 1]);
      prop.Text1[70 + k].set_text(rotated[k - 1]);
    }
    form().Option5.set_value(true);
    forms::instance<FRM_PROP>().hide();
  }
  // A subset's declustering after its selection into _tmpdec (and top cut), for one variable AU.
  static Lines decluster_tail(const std::string& reef, const std::string& grid) {
    return {"copy  &IN=_tmpdec &OUT=_tmp1 {REEF='" + reef + "'}",
            "output  &IN=_tmp1 @CSV=1 @NODD=1 @ECHO=0 '_TMP.TXT'",
            "copy  &IN=_tmp1 &OUT=_tmpo",
            "declust   &IN=_tmp1 &OUT=_TMPd *X=X *Y=Y *Z=Z @METHOD=4" + grid + " @CENTRE=1",
            "stats  &IN=_tmpd &OUT=_tmpE *F1=AU ''",
            "output  &IN=_tmpE *F1=NSAMPLES *F2=MEAN *F3=VARIANCE @CSV=1 @NODD=1 @ECHO=0 '_tmpe.csv '",
            "zoom-all-graphics"};
  }
  static Lines capped(const std::string& cap) {
    return {"unload-all-data",
            "extra  &IN=_tmpdec &OUT=_tmpcut @ECHO=0 'IF (AU>" + cap + ")' 'AU=" + cap + "' 'END' '' 'GO'",
            "copy  &IN=_tmpcut &OUT=_tmpdec", "del  &IN=_tmpcut"};
  }
  static Lines joined(std::initializer_list<Lines> parts) {
    Lines all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
  }
  static constexpr const char* kUnrotatedGrid =
      " @XGRID=50 @YGRID=50 @ZGRID=5 @XORIG=1000 @YORIG=2000 @ZORIG=-500";
  static constexpr const char* kHeaderAU =
      "Date,File Type,Reef,Domain,Xsize,Ysize,Zsize,Rotation,Krig Top Cut,Num Blk,Av_AU,Var_AU";
};

TEST_F(Declustering, TwoTypesByTwoReefsOverTheProjectPerimeterWithTheKrigTopCut) {
  statistics_testing::make_top_cuts({{"A1", 0, "AU", 25}, {"B", 1, "AU", 7}});
  form().Option10.set_value(true);
  tick_type(1);  // DD
  tick_type(8);  // ALL1
  tick_reef(1);
  tick_reef(2);
  choose_variables({"AU"});
  samples("_tmp1", 6);
  on_output("'_tmpe.csv '", "_tmpe.csv", "4,2.5,1.25\r\n");

  driver.expect_message(kComplete);
  m_decluster_p005();

  // Type by type, reef by reef; the whole reef is copied, and reef B has no top cut for domain 0
  // (its row is for domain 1), so the default cap applies.
  EXPECT_EQ(commands(), joined({{"unload-all-data"},
                                {"copy  &IN=compDD &OUT=_tmpdec {REEF='A1'}"},
                                capped("25"),
                                decluster_tail("A1", kUnrotatedGrid),
                                {"copy  &IN=compDD &OUT=_tmpdec {REEF='B'}"},
                                capped("999999"),
                                decluster_tail("B", kUnrotatedGrid),
                                {"copy  &IN=compALL1 &OUT=_tmpdec {REEF='A1'}"},
                                capped("25"),
                                decluster_tail("A1", kUnrotatedGrid),
                                {"copy  &IN=compALL1 &OUT=_tmpdec {REEF='B'}"},
                                capped("999999"),
                                decluster_tail("B", kUnrotatedGrid)}));
  // One header, four rows; a row ends with one comma more than the header has.
  const std::string row_end = ",50,50,5,Unrotated,Y, 4 , 2.5 , 1.25 ,\r\n";
  EXPECT_EQ(read("stats_decluster.csv"), std::string(kHeaderAU) + "\r\n" + "03/14/26,DD,A1,DOM0" + row_end +
                                             "03/14/26,DD,B,DOM0" + row_end + "03/14/26,ALL1,A1,DOM0" +
                                             row_end + "03/14/26,ALL1,B,DOM0" + row_end);
  EXPECT_EQ(driver.message_texts(), Lines{kComplete}) << "the run ends by saying so";
}

TEST_F(Declustering, RotatedDomainsSelectEachDomainAlsoTheOnlyOne) {
  g_rotated = kTrue;
  form().Option2.set_value(true);
  tick_type(8);
  tick_reef(1);
  tick_reef(2);
  choose_variables({"AU"});
  // A1 has domains 1 and 2, B only domain 5.
  on_output("&IN=rt_A1dom_per &OUT=_tmp *KEY1=DOM", "_TMP.TXT", "1\r\n2\r\n");
  on_output("&IN=rt_Bdom_per &OUT=_tmp *KEY1=DOM", "_TMP.TXT", "5\r\n");
  samples("_tmp1", 6);
  on_output("'_tmpe.csv '", "_tmpe.csv", "6,1,0\r\n");

  driver.expect_message(kComplete);
  m_decluster_p005();

  const std::string grid = " @XGRID=25 @YGRID=20 @ZGRID=2 @XORIG=0 @YORIG=0 @ZORIG=-100";
  const auto domains = [](const std::string& reef) {
    return Lines{"del  &IN=_tmp", "count  &IN=rt_" + reef + "dom_per &OUT=_tmp *KEY1=DOM {DOM<99}",
                 "output  &IN=_tmp *F1=DOM @CSV=1 @NODD=1 @ECHO=0 '_TMP.TXT'"};
  };
  const auto selexy = [](const std::string& reef, const std::string& dom) {
    return "selexy  &IN=rt_compALL1 &PERIM=rt_" + reef +
           "dom_per &OUT=_tmpdec *X=X *Y=Y @OUTSIDE=0 @PRINT=0 {DOM=" + dom + ",REEF='" + reef + "'}";
  };
  EXPECT_EQ(commands(), joined({{"unload-all-data"},
                                domains("A1"),
                                {selexy("A1", "1")},
                                decluster_tail("A1", grid),
                                {selexy("A1", "2")},
                                decluster_tail("A1", grid),
                                domains("B"),
                                {selexy("B", "5")},
                                decluster_tail("B", grid)}));
  const std::string row_end = ",25,20,2,Rotated,N, 6 , 1 , 0 ,\r\n";
  EXPECT_EQ(read("stats_decluster.csv"), std::string(kHeaderAU) + "\r\n" + "03/14/26,ALL1,A1,DOM 1" +
                                             row_end + "03/14/26,ALL1,A1,DOM 2" + row_end +
                                             "03/14/26,ALL1,B,DOM 5" + row_end);
}

TEST_F(Declustering, DomainSolidsAndStackedPerimetersSelectByTheirOwnFiles) {
  form().Option2.set_value(true);
  tick_type(8);
  tick_reef(1);
  choose_variables({"AU"});
  samples("_tmp1", 0);
  struct Case {
    std::int16_t domain_type;
    Lines selection;
  };
  const Case cases[] = {
      {2,
       {"copy  &IN=A1dom_tr &OUT=_tmp_tr {COLOUR=3}", "copy  &IN=A1dom_pt &OUT=_tmp_pt",
        "copy  &IN=compALL1 &OUT=_tmpcomp {REEF='A1'}",
        "seltri  &IN=_tmpcomp &OUT=_tmpdec &WIRETR=_tmp_tr &WIREPT=_tmp_pt *X=X *Y=Y *Z=Z @SELECT=3 "
        "@TOLERANC=0.001"}},
      {3,
       {"selper  &IN=compALL1 &PERIMIN=A1dom_per &OUT=_tmpdec *X=X *Y=Y *Z=Z @OUTSIDE=0 @CLIP=0 @DPLUS=10 "
        "@DMINUS=0 @PRINT=0 {REEF='A1',COLOUR=3}"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.domain_type);
    g_domain_type = c.domain_type;
    on_output("*KEY1=COLOUR", "_TMP.TXT", "3\r\n");
    recorder.clear();
    driver.transcript.clear();
    driver.expect_message(kNoRow);  // no sample: no row, and the person is told why
    m_decluster_p005();
    Lines sent = commands();
    // After the domain count: the selection, then the reef restriction (no sample: no declustering).
    const auto first = std::find(sent.begin(), sent.end(), c.selection.front());
    ASSERT_NE(first, sent.end());
    EXPECT_EQ(Lines(first, first + static_cast<long>(c.selection.size())), c.selection);
    EXPECT_EQ(*(first + static_cast<long>(c.selection.size())), "copy  &IN=_tmpdec &OUT=_tmp1 {REEF='A1'}");
  }
}

TEST_F(Declustering, ThreeVariablesMakeThreeGroupsAndFiveSamplesNoRow) {
  tick_type(8);
  tick_reef(1);
  choose_variables({"AU", "CW", "CMGT"});
  on_output("'_tmpe.csv '", "_tmpe.csv", "6,3,.5\r\n6,.85,.0125\r\n40000,-1.5,2\r\n");
  for (int count : {5, 6}) {
    SCOPED_TRACE(count);
    samples("_tmp1", count);
    driver.expect_message(count == 5 ? kNoRow : kComplete);
    m_decluster_p005();
  }
  EXPECT_TRUE(std::find(commands().begin(), commands().end(),
                        "stats  &IN=_tmpd &OUT=_tmpE *F1=AU *F2=CW *F3=CMGT ''") != commands().end());
  // Two runs under one header: the second run's header is the one the file ends under and is not
  // written again. 5 samples gave no row, 6 gave one. The count beyond 16 bits is written whole.
  const std::string header =
      "Date,File Type,Reef,Domain,Xsize,Ysize,Zsize,Rotation,Krig Top Cut,Num Blk,Av_AU,Var_AU,Num Blk,Av_CW,"
      "Var_CW,Num Blk,Av_CMGT,Var_CMGT\r\n";
  EXPECT_EQ(
      read("stats_decluster.csv"),
      header +
          "03/14/26,ALL1,A1,DOM0,50,50,5,Unrotated,N, 6 , 3 , .5 , 6 , .85 , .0125 , 40000 ,-1.5 , 2 ,\r\n");
  // Other variables make other columns: their run heads its rows with its own header, and a run of
  // the first variables after it heads its rows again.
  forms::instance<frm_sel_var>().List2.clear();
  choose_variables({"AU"});
  on_output("'_tmpe.csv '", "_tmpe.csv", "6,3,.5\r\n");
  driver.expect_message(kComplete);
  m_decluster_p005();
  choose_variables({"CW", "CMGT"});
  on_output("'_tmpe.csv '", "_tmpe.csv", "6,3,.5\r\n6,.85,.0125\r\n40000,-1.5,2\r\n");
  driver.expect_message(kComplete);
  m_decluster_p005();
  const std::string row = "03/14/26,ALL1,A1,DOM0,50,50,5,Unrotated,N, 6 , 3 , .5 ,";
  EXPECT_EQ(read("stats_decluster.csv"), header + row + " 6 , .85 , .0125 , 40000 ,-1.5 , 2 ,\r\n" +
                                             std::string(kHeaderAU) + "\r\n" + row + "\r\n" + header + row +
                                             " 6 , .85 , .0125 , 40000 ,-1.5 , 2 ,\r\n");
}

TEST_F(Declustering, GridBoxesMustHoldNumbersAndGoInTrimmed) {
  tick_type(8);
  tick_reef(1);
  choose_variables({"AU"});
  samples("_tmp1", 6);
  on_output("'_tmpe.csv '", "_tmpe.csv", "6,1,0\r\n");
  auto& prop = forms::instance<FRM_PROP>();
  // A box the cell size's rule refuses stops the run before anything is sent: a letter, or a cell of 0,
  // which the package would refuse in its own words.
  const std::pair<const char*, const char*> refused[] = {{"5O", "5O"}, {"0", "0"}, {" -5 ", "-5"}};
  for (const auto& [typed, held] : refused) {
    SCOPED_TRACE(typed);
    prop.Text1[65].set_text(typed);
    driver.expect_message(
        std::string("The declustering cannot run: the box \"Y Cell Size\" (Unrotated) on the "
                    "\"Global Mean\" tab of the block-model origins holds \"") +
            held + "\"; it must hold a number above 0 and at most 10000.",
        dialogs::vbOK);
    m_decluster_p005();
    EXPECT_TRUE(driver.transcript.empty());
    EXPECT_FALSE(exists("stats_decluster.csv"));
  }

  prop.Text1[65].set_text(" 50 ");
  driver.expect_message(kComplete);
  m_decluster_p005();
  const Lines sent = commands();
  EXPECT_NE(std::find(sent.begin(), sent.end(),
                      "declust   &IN=_tmp1 &OUT=_TMPd *X=X *Y=Y *Z=Z @METHOD=4" +
                          std::string(kUnrotatedGrid) + " @CENTRE=1"),
            sent.end());
}

TEST_F(Declustering, AFailureStopsTheRunAndSaysSoWhileTheRowsStay) {
  tick_type(8);
  tick_reef(1);
  tick_reef(2);
  choose_variables({"AU"});
  samples("_tmp1", 6);
  on_output("'_tmpe.csv '", "_tmpe.csv", "6,1,0\r\n");
  // Reef A1 gets its row, then reef B's restriction fails.
  recorder.raise_on("copy  &IN=_tmpdec &OUT=_tmp1 {REEF='B'}", "Field REEF not found");
  driver.expect_message(
      "The declustering stopped: Field REEF not found. The rows written until then stay in "
      "stats_decluster.csv.",
      dialogs::vbOK);
  m_decluster_p005();
  EXPECT_EQ(logged_numbers(), std::vector<int>{262});
  EXPECT_EQ(read("stats_decluster.csv"),
            std::string(kHeaderAU) + "\r\n" + "03/14/26,ALL1,A1,DOM0,50,50,5,Unrotated,N, 6 , 1 , 0 ,\r\n");

  Lines names;
  for (int i = 1; i <= 21; ++i) names.push_back("V" + std::to_string(i));
  forms::instance<frm_sel_var>().List2.clear();
  choose_variables(names);
  driver.expect_message(
      "The declustering stopped: More than 20 estimation variables are selected; one row holds "
      "at most 20. The rows written until then stay in stats_decluster.csv.",
      dialogs::vbOK);
  m_decluster_p005();
  EXPECT_EQ(logged_numbers(), (std::vector<int>{262, 262}));
}

}  // namespace

namespace {

// The stand-in declusters six samples of reef A1 on a 10 m grid from the origin (and leaves out the
// sample of reef B):
//   cell 0: AU 2 and 4 -> 3;   cell 1: AU 6 -> 6;   cell 2: AU 1, 3 and 5 -> 3.
// Declustered: 3 cells, mean (3 + 6 + 3) / 3 = 4, variance ((3-4)^2 + (6-4)^2 + (3-4)^2) / 3 = 2
// (against the raw mean 21 / 6 = 3.5).
// Capped at the krig top cut 5 first, the 6 becomes 5: cells 3, 5, 3, mean 11/3 = 3.66666666666667,
// variance (2 x (2/3)^2 + (4/3)^2) / 3 = (8/9 + 16/9) / 3 = 8/9 = .888888888888889.
class StandinDeclustering : public statistics_testing::StandinStatisticsProject {
 protected:
  StandinDeclustering() {
    project.write_table("compALL1", {"BHID:A8", "X", "Y", "Z", "AU", "REEF:A4"},
                        {{"H1", "1", "1", "1", "2", "A1"},
                         {"H1", "2", "2", "1", "4", "A1"},
                         {"H2", "15", "1", "1", "6", "A1"},
                         {"H3", "25", "1", "1", "1", "A1"},
                         {"H3", "26", "1", "1", "3", "A1"},
                         {"H3", "27", "1", "1", "5", "A1"},
                         {"H4", "5", "5", "1", "100", "B"}});
    auto& prop = forms::instance<FRM_PROP>();
    const char* grid[] = {"0", "0", "0", "10", "10", "10"};
    for (int k = 1; k <= 6; ++k) prop.Text1[60 + k].set_text(grid[k - 1]);
    auto& form = forms::instance<frm_db>();
    form.Option5.set_value(true);
    form.ch[8].set_value(1);
    forms::instance<frm_reefs>().rcb[1].set_value(1);
    forms::instance<frm_sel_var>().List2.add_item("AU");
  }
};

TEST_F(StandinDeclustering, CellMeansGiveTheDeclusteredStatistics) {
  driver.expect_message("Complete");
  m_decluster_p005();
  statistics_testing::make_top_cuts({{"A1", 0, "AU", 5}});
  forms::instance<frm_db>().Option10.set_value(true);
  driver.expect_message("Complete");
  m_decluster_p005();
  const std::string header =
      "Date,File Type,Reef,Domain,Xsize,Ysize,Zsize,Rotation,Krig Top Cut,Num Blk,Av_AU,Var_AU\r\n";
  EXPECT_EQ(project.read_text("stats_decluster.csv"),
            header + "03/14/26,ALL1,A1,DOM0,10,10,10,Unrotated,N, 3 , 4 , 2 ,\r\n" +
                "03/14/26,ALL1,A1,DOM0,10,10,10,Unrotated,Y, 3 , 3.66666666666667 , .888888888888889 ,\r\n");
  EXPECT_TRUE(log->entries().empty());
}

}  // namespace
