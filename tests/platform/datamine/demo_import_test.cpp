// The borehole import of the demo project, command by command as the drill-hole import sends it
// (DD and RC holes, their summary and error reports, the perimeter, reef wireframes and topography),
// carried out by the stand-in on a copy of data/demo.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <numeric>
#include <set>
#include <sstream>

#include "command_checks.h"
#include "support/demo_files.h"

namespace {

using dm_testing::DatamineProject;
using Texts = std::vector<std::string>;

constexpr double kDegree = 3.14159265358979323846 / 180.0;

std::string inpfil(const std::string& out, const std::string& fields, const std::string& csv) {
  return "inpfil  &OUT=" + out + " @PRINT=0 '' " + fields + " '!' 'Y' 'C:\\proj\\" + csv + "'";
}

const std::string kCollarFields =
    "'BHID' 'A' '8' '' '' 'XCOLLAR' '' '' '' 'YCOLLAR' '' '' '' 'ZCOLLAR' '' '' '' 'BHTYPE' 'A' '4' '' '' "
    "'AREA' 'A' '4' '' ''";

// The summary and error reports of one kind ("dd" or "rc").
std::vector<std::string> report_commands(const std::string& kind) {
  const auto rename = "@ECHO=0 @PRINT=0 'C' 'SAMPLE1' 'ASSAY' 'C' 'SAMPLE2' 'ZONE' 'E'";
  const auto join = " *KEY1=BHID @SUBSETR=0 @SUBSETF=0 @CARTJOIN=0 @PRINT=0";
  const auto drop = " *F1=XCOLLAR *F2=YCOLLAR *F3=ZCOLLAR @KEEPALL=0";
  return {"dmedit  &IN=" + kind + "bhsum " + rename,
          "sortx  &IN=" + kind + "col &OUT=" + kind + "cols *KEY1=BHID @BINS=5 @ORDER=1",
          "sortx  &IN=" + kind + "bhsum &OUT=" + kind + "bhsums *KEY1=BHID @BINS=5 @ORDER=1",
          "join  &IN1=" + kind + "cols &IN2=" + kind + "bhsums &OUT=_tmp" + join,
          "seldel  &IN=_tmp &OUT=" + kind + "bhsum" + drop,
          "output  &IN=" + kind + "bhsum @CSV=1 @NODD=0 @ECHO=0 '" + kind + "bhsum.csv' ''",
          "dmedit  &IN=" + kind + "error " + rename,
          "sortx  &IN=" + kind + "error &OUT=_tmpx1 *KEY1=BHID @BINS=5 @ORDER=1",
          "join  &IN1=" + kind + "cols &IN2=_tmpx1 &OUT=_tmpx2" + join,
          "seldel  &IN=_tmpx2 &OUT=" + kind + "error" + drop,
          "output  &IN=" + kind + "error @CSV=1 @NODD=0 @ECHO=0 '" + kind + "error.csv' ''"};
}

std::vector<std::string> import_commands() {
  std::vector<std::string> commands{
      inpfil("DDCOL", kCollarFields, "ddcol.csv"),
      inpfil("_tmp",
             "'BHID' 'A' '8' '' '' 'FROM' '' '' '' 'TO' '' '' '' 'AU' '' '' '' 'ASS_USE' 'A' '4' '' ''",
             "ddass.csv"),
      "extra  &IN=_tmp &OUT=DDASS @ECHO=0 'IF (AU<0)' 'AU=absent()' 'END' '' 'GO'",
      inpfil("_tmp", "'BHID' 'A' '8' '' '' 'AT' '' '' '' 'BRG' '' '' '' 'DIP' '' '' ''", "ddsur.csv"),
      "extra  &IN=_tmp &OUT=ddsur @ECHO=0 'IF (DIP<0)' 'DIP=DIP*-1' 'END' '' 'GO'",
      inpfil("DDZONE",
             "'BHID' 'A' '8' '' '' 'FROM' '' '' '' 'TO' '' '' '' 'REEF' 'A' '8' '' '' 'USE' 'A' '4' '' ''",
             "ddzone.csv"),
      "holes3d   &COLLAR=ddcol &SURVEY=ddsur &SAMPLE1=ddass &SAMPLE2=ddzone &OUT=BHADD &HOLESMRY=ddbhsum "
      "&ERRORS=dderror *BHID=BHID *XCOLLAR=XCOLLAR *YCOLLAR=YCOLLAR *ZCOLLAR=ZCOLLAR *FROM=FROM *TO=TO "
      "*AT=AT "
      "*BRG=BRG *DIP=DIP @ENDPOINT=1 @PRINT=0 @ECHO=0",
      inpfil("RCCOL", kCollarFields, "rccol.csv"),
      inpfil("_tmp",
             "'BHID' 'A' '8' '' '' 'FROM' '' '' '' 'TO' '' '' '' 'AU' '' '' '' 'ASS_USE' 'A' '4' '' ''",
             "rcass.csv"),
      "extra  &IN=_tmp &OUT=RCASS @ECHO=0 'IF (AU<0)' 'AU=absent()' 'END' '' 'GO'",
      inpfil("RCZONE", "'BHID' 'A' '8' '' '' 'FROM' '' '' '' 'TO' '' '' '' 'REEF' 'A' '8' '' ''",
             "rczone.csv"),
      "holes3d   &COLLAR=rccol &SAMPLE1=rcass &SAMPLE2=rczone &OUT=bharc &HOLESMRY=rcbhsum &ERRORS=rcerror "
      "*BHID=BHID *XCOLLAR=XCOLLAR *YCOLLAR=YCOLLAR *ZCOLLAR=ZCOLLAR *FROM=FROM *TO=TO @ENDPOINT=1 @PRINT=0 "
      "@ECHO=0",
      "append  &IN1=bhadd &IN2=bharc &OUT=bha @SEQUENCE=0 @PROTODD=0 @PRINT=0",
  };
  for (const auto& kind : {"dd", "rc"})
    for (auto& command : report_commands(kind)) commands.push_back(std::move(command));
  const std::vector<std::string> sections{
      "inpddf  &OUT=_tmp @PRINT=0 'C:\\proj\\resbdyst.asc'",
      "extra  &IN=_tmp &OUT=project_per @ECHO=0 'COLOUR=1' '' 'GO'",
      "inpddf  &OUT=REEF_PT @PRINT=0 'reef_pt.asc'",
      "inpddf  &OUT=REEF_TR @PRINT=0 'reef_tr.asc'",
      "extra  &IN=reef_tr &OUT=_TMP @ECHO=0 'WFVALUE=INT(WFVALUE)' 'COLOUR=WFVALUE' '' 'GO'",
      "copy  &IN=_tmp &OUT=REEF_TR",
      "inpddf  &OUT=dtopo_tr @PRINT=0 'topo_tr.asc'",
      "inpddf  &OUT=dtopo_pt @PRINT=0 'topo_pt.asc'",
  };
  commands.insert(commands.end(), sections.begin(), sections.end());
  return commands;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line.substr(0, line.find('\r')));
  return lines;
}

class DemoImport : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto demo = testing_support::demo_folder();
    ASSERT_TRUE(std::filesystem::is_directory(demo)) << "the demo project is not at " << demo;
    for (const auto& entry : std::filesystem::directory_iterator(demo))
      std::filesystem::copy_file(entry.path(),
                                 base::resolve("C:\\proj\\" + entry.path().filename().string()));
    for (const auto& command : import_commands()) project.run(command);
  }
  double value(const std::string& table, const std::string& field, std::size_t row) const {
    const auto t = project.read_table(table);
    return t.number(static_cast<std::size_t>(t.find(field)), row);
  }
  DatamineProject project;
};

TEST_F(DemoImport, BhaHoldsEverySampleOfBothKinds) {
  EXPECT_EQ(project.read_table("bhadd").rows(), 1559u);
  EXPECT_EQ(project.read_table("bharc").rows(), 463u);
  EXPECT_EQ(project.read_table("bha").rows(), 1559u + 463u);
  const auto au = project.column("ddass", "AU");
  EXPECT_EQ(std::count(au.begin(), au.end(), "-1E+30"), 4);  // the missing assays
  const auto dips = project.column("ddsur", "DIP");
  EXPECT_TRUE(std::none_of(dips.begin(), dips.end(), [](const std::string& d) { return d[0] == '-'; }));
}

TEST_F(DemoImport, TheStraightHoleDd001LiesWhereHandComputationPutsIt) {
  // DD001: collar 1000, 2000, 1200, bearing 90 and dip 60 all the way; its first sample 57 to 58 m.
  EXPECT_EQ(project.column("bha", "BHID")[0], "DD001");
  EXPECT_EQ(project.column("bha", "FROM")[0], "57");
  EXPECT_NEAR(value("bha", "X", 0), 1000 + 57.5 * std::cos(60 * kDegree), 1e-6);
  EXPECT_NEAR(value("bha", "Y", 0), 2000, 1e-6);
  EXPECT_NEAR(value("bha", "Z", 0), 1200 - 57.5 * std::sin(60 * kDegree), 1e-6);
  EXPECT_NEAR(value("bha", "ZEND", 0), 1200 - 58 * std::sin(60 * kDegree), 1e-6);
  EXPECT_EQ(project.column("bha", "BHTYPE")[0], "DD");
}

TEST_F(DemoImport, SummaryAndErrorReportsListTheHolesAndTheDemosTwoFaults) {
  const auto summary = lines_of(project.read_text("ddbhsum.csv"));
  ASSERT_EQ(summary.size(), 21u);
  EXPECT_EQ(summary[0], "BHID,BHTYPE,AREA,DEPTH,NSURVEY,NSAMPLES,ASSAY,ZONE");
  EXPECT_EQ(summary[1].substr(0, 12), "DD001,DD,N1,");
  EXPECT_EQ(lines_of(project.read_text("rcbhsum.csv")).size(), 13u);
  // The join with the collars keeps every collar, so holes without a problem stand in the error
  // file with an empty FILE and PROBLEM; the records with a problem are the demo's two faults.
  const auto errors = lines_of(project.read_text("dderror.csv"));
  ASSERT_EQ(errors.size(), 1u + 20u + 1u);
  EXPECT_EQ(errors[0], "BHID,BHTYPE,AREA,FILE,FROM,TO,PROBLEM");
  EXPECT_EQ(errors[1], "DD001,DD,N1,,-1E+30,-1E+30,");
  Texts problems;
  std::copy_if(errors.begin() + 1, errors.end(), std::back_inserter(problems),
               [](const std::string& line) { return line.back() != ','; });
  EXPECT_EQ(problems, (Texts{"DD007,DD,N1,SAMPLE1,72.5,73.5,OVERLAPS PREVIOUS SAMPLE",
                             "DD099,,,SAMPLE1,-1E+30,-1E+30,NO COLLAR"}));
  const auto rc_errors = lines_of(project.read_text("rcerror.csv"));
  EXPECT_EQ(rc_errors.size(), 1u + 12u);
  EXPECT_TRUE(std::all_of(rc_errors.begin() + 1, rc_errors.end(),
                          [](const std::string& l) { return l.back() == ','; }));
}

TEST_F(DemoImport, PerimeterWireframesAndTopographyAreLoaded) {
  EXPECT_EQ(project.column("project_per", "COLOUR"), Texts(5, "1"));
  const auto colours = project.column("reef_tr", "COLOUR");
  EXPECT_EQ(colours.front(), "3");
  EXPECT_EQ(colours.back(), "5");
  EXPECT_EQ(project.read_table("dtopo_pt").rows(), 49u);
  EXPECT_EQ(project.read_table("dtopo_tr").rows(), 72u);
}

// The statistics step's declustering and the variography step's VGRAM on the imported samples,
// with the read-backs those steps make: the figures the steps read hold together with those of
// stats on the same samples.
TEST_F(DemoImport, DeclustAndVgramGiveTheFiguresTheStepsReadBack) {
  project.run(
      "declust   &IN=bha &OUT=_TMPd *X=X *Y=Y *Z=Z @METHOD=4 @XGRID=50 @YGRID=50 @ZGRID=1000"
      " @XORIG=0 @YORIG=0 @ZORIG=0 @CENTRE=1");
  project.run("stats  &IN=_tmpd &OUT=_tmpE *F1=AU ''");
  project.run("output  &IN=_tmpE *F1=NSAMPLES *F2=MEAN *F3=VARIANCE @CSV=1 @NODD=1 @ECHO=0 '_tmpe.csv '");
  const auto line = lines_of(project.read_text("_tmpe.csv"));
  ASSERT_EQ(line.size(), 1u);
  EXPECT_EQ(std::count(line[0].begin(), line[0].end(), ','), 2);
  // Every sample of bha has coordinates, so the cells' NSAMPLES add up to its records.
  const auto declustered = project.read_table("_tmpd");
  const auto counts = declustered.numbers(static_cast<std::size_t>(declustered.find("NSAMPLES")));
  EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), 0.0), 1559.0 + 463.0);

  project.run("copy  &IN=bha &OUT=_tmpvp {AU<20}");
  project.run(
      "VGRAM  &IN=_tmpvp &OUT=vA1d11_AU_ALL1 *X=X *Y=Y *Z=Z *F1=AU @LAG=25 @NLAGS=10 @NSUBLAG=0 @NLAGS1=0 "
      "@AZI=0"
      " @HORANG=22.5 @DIP=0 @VERANG=90 @CYLRAD=0 @NUMHOR=4 @HORINC=45 @NUMVER=1 @VERINC=0 @ALLKEYS=0 "
      "@KEYMETH=1"
      " @CROSSVAR=0 @INDSTEP=0 @INDMIN=0 @INDNUM=0 @NESTED=0 @PRINT=1 @ANGLE1=0 @AXIS1=3 @ANGLE2=0 @AXIS2=1"
      " @ANGLE3=0 @AXIS3=3 @LOGCON=0.001 @ADDCON=0 @LAYMETH=0 @SPACING=100 @PAUSE=0 @PROMPT=20 {AU<20} ''");
  const auto variogram = project.read_table("vA1d11_AU_ALL1");
  ASSERT_GT(variogram.rows(), 0u);
  for (const char* field : {"AVE.DIST", "VGRAM", "AZI", "DIP", "AVGRADE", "VRGRADE"})
    EXPECT_GE(variogram.find(field), 0) << field;
  // AVGRADE and VRGRADE are the mean and population variance of the samples used: stats of the
  // same selection (every selected sample has coordinates) gives them.
  project.run("stats  &IN=_tmpvp &OUT=_tvst *F1=AU");
  EXPECT_EQ(project.column("vA1d11_AU_ALL1", "AVGRADE")[0], project.column("_tvst", "MEAN")[0]);
  EXPECT_NEAR(variogram.number(static_cast<std::size_t>(variogram.find("VRGRADE")), 0),
              std::stod(project.column("_tvst", "VARIANCE")[0]), 1e-9);
}

TEST_F(DemoImport, FullReefCompositesAreOnePerReefRunOfEveryHole) {
  // The full-reef compositing of the DD samples as the compositing step sends it (it selects the
  // samples whose ASS_USE is Y).
  project.run(
      "compdh  &IN=bhadd &OUT=comp *BHID=BHID *FROM=FROM *TO=TO *ZONE=REEF @INTERVAL=100 @MAXGAP=1 "
      "@MINCOMP=0.01 @START=0 @MODE=0 @PRINT=0 @ECHO=0 {ASS_USE='Y'}");
  // Every reef interval of ddzone.csv (three per hole, 60 in all) is one composite over exactly its
  // depths: the runs of REEF down the holes.
  const auto expected = testing_support::demo_reef_intervals("ddzone.csv");
  const auto comp = project.read_table("comp");
  const auto field = [&](const char* name) { return static_cast<std::size_t>(comp.find(name)); };
  EXPECT_EQ(expected.size(), 60u);
  EXPECT_EQ(testing_support::reef_composites(comp), expected);

  // DD001's A1 over 60.53-62.47 (1.94 m): assays 0.19 over 60.53-61 (0.47 m), 0.89 over 61-62 and
  // 0.82 over 62-62.47 (0.47 m): (0.0893 + 0.89 + 0.3854) / 1.94 = 0.703454. Its centre lies 61.5 m
  // down the straight hole (bearing 90, dip 60 from 1000, 2000, 1200): X = 1000 + 61.5 cos 60 =
  // 1030.75, Z = 1200 - 61.5 sin 60 = 1146.7394.
  int found = 0;
  for (std::size_t r = 0; r < comp.rows(); ++r) {
    if (comp.text(field("BHID"), r) != "DD001" || comp.text(field("REEF"), r) != "A1") continue;
    ++found;
    EXPECT_NEAR(comp.number(field("AU"), r), 1.3647 / 1.94, 1e-9);
    EXPECT_NEAR(comp.number(field("X"), r), 1030.75, 1e-6);
    EXPECT_NEAR(comp.number(field("Z"), r), 1200 - 61.5 * std::sin(60 * kDegree), 1e-6);
  }
  EXPECT_EQ(found, 1);
}

TEST_F(DemoImport, DipPointsSurfaceAndDrapeRunOnTheDemoWireframes) {
  const auto rows = [&](const char* name) { return project.read_table(name).rows(); };
  // The dip points and dip perimeter of reef A1 (wireframe value 3), design tolerances 10 and 80.
  for (const char* command :
       {"copy  &IN=reef_tr &OUT=_TMP_TR{WFVALUE= 3}",
        "cogtri    &WTRIN=_tmp_tr &WPTIN=reef_pt &PTNOUT=A1dippnt @VERTEX=0@SYMBOL=216 @SYMSIZE=2",
        "extra  &IN=A1dippnt &OUT=_tmp @ECHO=0 'IF (SDIP<10)' 'SDIP=absent()' 'DIPDIRN=absent()' 'END' 'IF "
        "(SDIP>80)' "
        "'SDIP=absent()' 'DIPDIRN=absent()' 'END' '' 'GO'",
        "copy  &IN=_tmp &OUT=A1dippnt",
        "conpol  &IN=_tmp &PERIMOUT=A1dip_per *X=XPT *Y=YPT @MAXLEN=50 @EXTDIS=0",
        "selexy  &IN=A1dippnt &PERIM=A1dip_per &OUT=_tmp2 *X=XPT *Y=YPT @OUTSIDE=0 @PRINT=0"})
    project.run(command);
  ASSERT_GT(rows("_tmp_tr"), 0u);
  EXPECT_EQ(rows("A1dippnt"), rows("_tmp_tr"));  // one point per triangle of the reef
  EXPECT_EQ(rows("_tmp2"), rows("A1dippnt"));    // all of them inside their perimeter

  // The surface of the project perimeter, the rectangle 960-1560 by 1960-2500 (its first point
  // repeated at the end): two triangles covering 600 x 540 = 324,000 m2.
  project.run(
      "selcop  &IN=project_per &OUT=_tmpper *F1=XP *F2=YP *F3=ZP *F4=COLOUR *F5=PVALUE *F6=PTN @KEEPALL=0");
  project.run(
      "surtri  &WIRETR=_TMP_TR &WIREPT=_TMP_PT &PERIMIN=_tmpper @SURFACE=1 @BOUNDARY=0 @SYSTEM=3 @COG=0 "
      "@ERRTRACE=0 "
      "@HBRATIO=0.05 @CHECK=1");
  EXPECT_EQ(rows("_tmp_tr"), 2u);
  EXPECT_EQ(rows("_tmp_pt"), 4u);

  // The perimeter draped on the topography: the topography's points run from X 950 to 1550, so the
  // three perimeter points at X 960 lie over it and the two at X 1560 beyond its east edge (they
  // keep ZP 1200, journaled). A draped point lies on the surface, which seltri (measuring the
  // distance to the triangles in space) confirms within a micrometre: points on the surface count
  // as above it and below it at once; points beyond it in plan as neither.
  project.run("perdtm  &PERIMIN=project_per &PERIMOUT=_TMPDTM &WIRETR=dtopo_tr &WIREPT=dtopo_pt");
  for (const char* side : {"1", "2"})
    project.run(std::string("seltri  &IN=_tmpdtm &OUT=_on") + side +
                " &WIRETR=dtopo_tr &WIREPT=dtopo_pt *X=XP *Y=YP *Z=ZP @TOLERANC=0.000001 @SELECT=" + side);
  EXPECT_EQ(rows("_tmpdtm"), 5u);
  EXPECT_EQ(rows("_on1"), 3u);
  EXPECT_EQ(rows("_on2"), 3u);
  const auto zp = project.column("_tmpdtm", "ZP");
  EXPECT_NE(zp[0], "1200");
  EXPECT_EQ(zp[1], "1200");
  EXPECT_EQ(zp[2], "1200");
  EXPECT_NE(project.read_text("dmjournal.txt").find("2 points lie beyond the surface dtopo_tr"),
            std::string::npos);
}

}  // namespace
