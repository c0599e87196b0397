// The declustered statistics of composite subsets carried out by the stand-in engine: the number of
// blocks, the declustered CMGT and thickness means and variances, and the grade of each row of
// stats_decluster.csv, worked by hand from six composites.
#include <gtest/gtest.h>

#include "statistics/frm_declus.h"
#include "statistics/m_frm_db_p.h"
#include "statistics_fixture.h"

namespace {

// Reef A1's six composites fall into three cells of the 10 m grid from the origin; one composite of
// reef B lies in the first cell and inside domain 1, and belongs to no row of reef A1.
//
//   cell (0,0,0), domain 1: LENGTH 1 and 1.5, CMGT 200 and 400  -> LENGTH 1.25, CMGT 300
//   cell (1,0,0), domain 1: LENGTH .75, CMGT 240                 -> LENGTH .75,  CMGT 240
//   cell (2,0,0), domain 2: LENGTH 1, 1.25, 1.5, CMGT 90, 300, 60 -> LENGTH 1.25, CMGT 150
//
// Cell declustering gives each composite the weight 1 / (occupied cells x composites in its cell):
// over the whole reef 1/6, 1/6, 1/3, 1/9, 1/9, 1/9, so the declustered CMGT mean is
// 200/6 + 400/6 + 240/3 + (90 + 300 + 60)/9 = 100 + 80 + 50 = 230, against the plain mean
// 1290 / 6 = 215. The package's declustering writes one record per cell with the cell's averages, and
// its statistics of those records are the declustered figures (variance of the population):
//
//   whole reef, 3 blocks: CMGT mean (300 + 240 + 150) / 3 = 230,
//       variance (70^2 + 10^2 + 80^2) / 3 = 11400 / 3 = 3800;
//     LENGTH mean (1.25 + .75 + 1.25) / 3 = 3.25 / 3 = 1.083333 (single precision),
//       variance ((1/6)^2 + (1/3)^2 + (1/6)^2) / 3 = (6/36) / 3 = 1/18 = .0555555555555556;
//     AU = 230 / (1.083333 x 100) = 2.123077, rounded down to 4 decimals 2.123(0).
//   domain 1, 2 blocks: CMGT mean (300 + 240) / 2 = 270, variance (30^2 + 30^2) / 2 = 900;
//     LENGTH mean (1.25 + .75) / 2 = 1, variance (.25^2 + .25^2) / 2 = .0625; AU = 270 / 100 = 2.7.
//   domain 2, 1 block: CMGT 150, variance 0; LENGTH 1.25, variance 0; AU = 150 / 125 = 1.2.
//
// A reef of a single domain is one subset, the whole reef labelled DOM0: with only domain 1 drawn,
// its row is the whole reef's (3 blocks, CMGT 230 ...), domain 2's composites included.
class DeclusteredSubsetFigures : public statistics_testing::StandinStatisticsProject {
 protected:
  DeclusteredSubsetFigures() {
    project.write_table("compALL1", {"BHID:A8", "X", "Y", "Z", "REEF:A4", "LENGTH", "CMGT"},
                        {{"H1", "1", "1", "1", "A1", "1", "200"},
                         {"H1", "2", "2", "1", "A1", "1.5", "400"},
                         {"H2", "15", "5", "1", "A1", ".75", "240"},
                         {"H3", "25", "1", "1", "A1", "1", "90"},
                         {"H3", "26", "1", "1", "A1", "1.25", "300"},
                         {"H3", "27", "1", "1", "A1", "1.5", "60"},
                         {"H9", "5", "5", "1", "B", "2", "5000"}});
    // Domain 1 covers X 0..20, domain 2 X 20..30 (Y 0..10); the soft domain 101 is no subset.
    statistics_testing::Rows perimeters;
    statistics_testing::add_rectangle(perimeters, "1", 0, 0, 20, 10, {"1"});
    statistics_testing::add_rectangle(perimeters, "2", 20, 0, 30, 10, {"2"});
    statistics_testing::add_rectangle(perimeters, "3", 0, 0, 30, 10, {"101"});
    project.write_table("A1dom_per", {"PVALUE", "XP", "YP", "DOM"}, perimeters);
    auto& form = forms::instance<frm_db>();
    form.Option5.set_value(true);  // "Decluster Statistics"
    form.ch[8].set_value(1);       // ALL1
    forms::instance<frm_reefs>().rcb[1].set_value(1);
  }
  // One run on the 10 m grid from the origin.
  void run() {
    driver.on_modal<frm_declus>([](frm_declus& grid) {
      grid.Text1.set_text("0");
      grid.Text2.set_text("0");
      grid.Text3.set_text("0");
      grid.Text4.set_text("10");
      grid.Text5.set_text("10");
      grid.Text6.set_text("10");
      grid.Command1.click();
    });
    driver.expect_message("Complete", dialogs::vbOK);
    m_frm_db_p_decluster_stats();
  }
};

TEST_F(DeclusteredSubsetFigures, BlocksMeansVariancesAndGradeOfTheReefAndOfEachDomain) {
  // Two runs under one header: the file already ends under it when the second run starts.
  run();  // the whole reef
  forms::instance<frm_reefs>().rcb[1].set_value(1);
  forms::instance<frm_db>().Option2.set_value(true);  // "Domains/Geo-Zones"
  run();

  const std::string header =
      "Date,File Type,Reef,Domain,Number of Blocks,Xsize,Ysize,Zsize,CMGT,VAR(CMGT),AU,VT,VAR(VT)\r\n";
  EXPECT_EQ(project.read_text("stats_decluster.csv"),
            header +
                "03/14/26,ALL1,A1,DOM0, 3 ,10,10,10, 230 , 3800 , 2.123 , 1.083333 , .0555555555555556 \r\n" +
                "03/14/26,ALL1,A1,DOM1, 2 ,10,10,10, 270 , 900 , 2.7 , 1 , .0625 \r\n" +
                "03/14/26,ALL1,A1,DOM2, 1 ,10,10,10, 150 , 0 , 1.2 , 1.25 , 0 \r\n");
  // The subset files hold the reef's composites only: six for the whole reef, three and three by domain.
  EXPECT_EQ(project.read_table("A1compALL1DOM0").rows(), 6u);
  EXPECT_EQ(project.column("A1compALL1DOM1", "CMGT"), (std::vector<std::string>{"200", "400", "240"}));
  EXPECT_EQ(project.column("A1compALL1DOM2", "CMGT"), (std::vector<std::string>{"90", "300", "60"}));
  EXPECT_TRUE(log->entries().empty());
}

TEST_F(DeclusteredSubsetFigures, AReefOfOneDomainIsTheWholeReef) {
  statistics_testing::Rows perimeters;
  statistics_testing::add_rectangle(perimeters, "1", 0, 0, 20, 10, {"1"});
  statistics_testing::add_rectangle(perimeters, "3", 0, 0, 30, 10, {"101"});
  project.write_table("A1dom_per", {"PVALUE", "XP", "YP", "DOM"}, perimeters);
  forms::instance<frm_db>().Option2.set_value(true);  // "Domains/Geo-Zones"
  run();

  EXPECT_EQ(project.read_text("stats_decluster.csv"),
            "Date,File Type,Reef,Domain,Number of Blocks,Xsize,Ysize,Zsize,CMGT,VAR(CMGT),AU,VT,VAR(VT)\r\n"
            "03/14/26,ALL1,A1,DOM0, 3 ,10,10,10, 230 , 3800 , 2.123 , 1.083333 , .0555555555555556 \r\n");
  EXPECT_EQ(project.read_table("A1compALL1DOM0").rows(), 6u);
  EXPECT_FALSE(project.has_table("A1compALL1DOM1"));
}

}  // namespace
