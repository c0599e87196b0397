// holes3d and desurv: holes desurveyed along their surveys, sample files merged, summaries and
// error records.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <utility>

#include "command_checks.h"
#include "platform/datamine/table_file.h"

namespace {

using dm_testing::DatamineProject;
using dm_testing::expect_rejected;
using platform::dm::Table;
using Texts = std::vector<std::string>;

constexpr double kDegree = 3.14159265358979323846 / 180.0;

const std::string kDesurvey =
    "holes3d   &COLLAR=col &SURVEY=sur &SAMPLE1=ass &SAMPLE2=zone &OUT=bha &HOLESMRY=bhsum &ERRORS=bherror "
    "*BHID=BHID *XCOLLAR=XCOLLAR *YCOLLAR=YCOLLAR *ZCOLLAR=ZCOLLAR *FROM=FROM *TO=TO *AT=AT *BRG=BRG "
    "*DIP=DIP "
    "@ENDPOINT=1 @PRINT=0 @ECHO=0";

class Desurvey : public ::testing::Test {
 protected:
  Desurvey() {
    project.write_table("col", {"BHID:A8", "XCOLLAR", "YCOLLAR", "ZCOLLAR", "BHTYPE:A4"},
                        {{"H1", "1000", "2000", "1200", "DD"}, {"H2", "500", "600", "700", "RC"}});
    project.write_table("sur", {"BHID:A8", "AT", "BRG", "DIP"},
                        {{"H1", "0", "90", "60"}, {"H1", "80", "90", "60"}});
    project.write_table("zone", {"BHID:A8", "FROM", "TO", "REEF:A8"}, {});
  }
  double value(const std::string& table, const std::string& field, std::size_t row) const {
    const auto t = project.read_table(table);
    return t.number(static_cast<std::size_t>(t.find(field)), row);
  }
  DatamineProject project;
};

TEST_F(Desurvey, AStraightInclinedHoleAndAVerticalOneAreWhereHandComputationPutsThem) {
  project.write_table("ass", {"BHID:A8", "FROM", "TO", "AU"},
                      {{"H1", "10", "12", "1.5"}, {"H2", "4", "5", "0.2"}});
  project.run(kDesurvey);
  const double sin60 = std::sin(60 * kDegree);
  struct Expected {
    const char* field;
    double h1, h2;
  } const expected[] = {
      {"LENGTH", 2, 1},      {"X", 1000 + 11 * 0.5, 500},
      {"Y", 2000, 600},      {"Z", 1200 - 11 * sin60, 700 - 4.5},
      {"A0", 90, 0},         {"B0", 60, 90},
      {"XSTART", 1005, 500}, {"ZSTART", 1200 - 10 * sin60, 696},
      {"XEND", 1006, 500},   {"ZEND", 1200 - 12 * sin60, 695},
  };
  for (const auto& e : expected) {
    EXPECT_NEAR(value("bha", e.field, 0), e.h1, 1e-9) << e.field;
    EXPECT_NEAR(value("bha", e.field, 1), e.h2, 1e-9) << e.field;
  }
  EXPECT_EQ(project.column("bha", "BHTYPE"), (Texts{"DD", "RC"}));
  EXPECT_EQ(project.column("bha", "AU"), (Texts{"1.5", "0.2"}));
}

TEST_F(Desurvey, ACurvedHoleFollowsTheMinimumCurvatureArcBetweenStations) {
  project.write_table("sur", {"BHID:A8", "AT", "BRG", "DIP"},
                      {{"H1", "0", "0", "90"}, {"H1", "100", "90", "60"}});
  project.write_table("ass", {"BHID:A8", "FROM", "TO", "AU"},
                      {{"H1", "99", "101", "1"}, {"H1", "150", "170", "1"}});
  project.run(kDesurvey);
  // The standard closed form at the second station: (L/2) * RF * (t1 + t2), RF = 2/beta * tan(beta/2).
  const double beta = 30 * kDegree, rf = 2 / beta * std::tan(beta / 2);
  const double t2[] = {std::cos(60 * kDegree), 0, -std::sin(60 * kDegree)};
  const double station[] = {1000 + 50 * rf * t2[0], 2000, 1200 + 50 * rf * (t2[2] - 1)};
  EXPECT_NEAR(value("bha", "X", 0), station[0], 1e-9);
  EXPECT_NEAR(value("bha", "Y", 0), station[1], 1e-9);
  EXPECT_NEAR(value("bha", "Z", 0), station[2], 1e-9);
  EXPECT_NEAR(value("bha", "A0", 0), 90, 1e-9);
  EXPECT_NEAR(value("bha", "B0", 0), 60, 1e-9);
  // Below the last station the hole runs straight on in its last direction.
  EXPECT_NEAR(value("bha", "X", 1), station[0] + 60 * t2[0], 1e-9);
  EXPECT_NEAR(value("bha", "Z", 1), station[2] + 60 * t2[2], 1e-9);
  // Half-way down the arc the direction has turned half of the way.
  project.write_table("ass", {"BHID:A8", "FROM", "TO"}, {{"H1", "49", "51"}});
  project.run(kDesurvey);
  EXPECT_NEAR(value("bha", "B0", 0), 90 - 0.5 * 30, 1e-9);
}

TEST_F(Desurvey, SampleFilesAreMergedKeepingEveryBoundary) {
  project.write_table("ass", {"BHID:A8", "FROM", "TO", "AU"}, {{"H1", "0", "2", "1"}, {"H1", "2", "4", "2"}});
  project.write_table("zone", {"BHID:A8", "FROM", "TO", "REEF:A8"},
                      {{"H1", "1", "3", "A1"}, {"H1", "6", "7", "B"}});
  project.run(kDesurvey);
  EXPECT_EQ(project.column("bha", "FROM"), (Texts{"0", "1", "2", "3", "6"}));
  EXPECT_EQ(project.column("bha", "TO"), (Texts{"1", "2", "3", "4", "7"}));
  EXPECT_EQ(project.column("bha", "AU"), (Texts{"1", "1", "2", "2", "-1E+30"}));
  EXPECT_EQ(project.column("bha", "REEF"), (Texts{"", "A1", "A1", "", "B"}));
  EXPECT_EQ(project.column("bhsum", "BHID"), (Texts{"H1", "H2"}));
  EXPECT_EQ(project.column("bhsum", "NSAMPLES"), (Texts{"5", "0"}));
  EXPECT_EQ(project.column("bhsum", "SAMPLE1"), (Texts{"2", "0"}));
  EXPECT_EQ(project.column("bhsum", "SAMPLE2"), (Texts{"2", "0"}));
  EXPECT_EQ(project.column("bhsum", "DEPTH"), (Texts{"7", "-1E+30"}));
  EXPECT_EQ(project.column("bhsum", "NSURVEY"), (Texts{"2", "0"}));
  // H2 has no survey records although a survey file is given: it is taken as vertical and reported.
  EXPECT_EQ(project.column("bherror", "PROBLEM"), (Texts{"NO SURVEY - VERTICAL"}));
}

// More records than one chunk of the output holds, so that they are written in several: each hole's
// pieces 0-1 (the assays only), 1-2 (both files) and 2-3 (the zones only). A field takes its value
// from the first sample file that covers the piece (AU, of both), else from the collar (CODE, of the
// assays and the collar), else the absent value or a blank (LAB, REEF). SRC, one value for each
// sample file, differs between records: the file keeps it per record. The file is the one a single
// write of its records makes, byte for byte.
TEST_F(Desurvey, ManyHolesAreWrittenAPieceAtATimeAsOneWriteWouldWriteThem) {
  using platform::dm::Field;
  using platform::dm::FieldType;
  constexpr std::size_t kHoles = 20000;
  const auto hole_table = [](std::vector<Field> fields) {
    Table table;
    for (auto& field : fields) table.add_field(std::move(field));
    table.resize(kHoles);
    return table;
  };
  const auto implicit = [](const char* name, double value) {
    Field field(name);
    field.implicit = true;
    field.default_number = value;
    return field;
  };
  Table col = hole_table({{"BHID", FieldType::Alpha, 8}, {"XCOLLAR"}, {"YCOLLAR"}, {"ZCOLLAR"}, {"CODE"}});
  Table ass = hole_table(
      {{"BHID", FieldType::Alpha, 8}, {"FROM"}, {"TO"}, {"AU"}, {"CODE"}, {"LAB"}, implicit("SRC", 1)});
  Table zone = hole_table({{"BHID", FieldType::Alpha, 8},
                           {"FROM"},
                           {"TO"},
                           {"AU"},
                           {"REEF", FieldType::Alpha, 4},
                           implicit("SRC", 2)});
  for (std::size_t h = 0; h < kHoles; ++h) {
    const auto id = "H" + std::to_string(h);
    const double n = static_cast<double>(h);
    for (Table* t : {&col, &ass, &zone}) t->set_text(0, h, id);
    for (std::size_t f = 1; f <= 4; ++f) col.set_number(f, h, f == 4 ? n : 100 * n + static_cast<double>(f));
    for (const auto& [t, from, au] : {std::tuple{&ass, 0.0, n}, std::tuple{&zone, 1.0, -n}}) {
      t->set_number(1, h, from);
      t->set_number(2, h, from + 2);
      t->set_number(3, h, au);
    }
    ass.set_number(4, h, 1000 + n);
    ass.set_number(5, h, 7);
    zone.set_text(4, h, "Z");
  }
  for (const auto& [name, table] : {std::pair{"col", &col}, {"ass", &ass}, {"zone", &zone}})
    platform::dm::write_table_file(base::resolve(std::string(name) + ".dm"), *table);
  project.run(
      "holes3d &COLLAR=col &SAMPLE1=ass &SAMPLE2=zone &OUT=bha *BHID=BHID *XCOLLAR=XCOLLAR *YCOLLAR=YCOLLAR "
      "*ZCOLLAR=ZCOLLAR *FROM=FROM *TO=TO @ENDPOINT=1");

  const auto bha = project.read_table("bha");
  ASSERT_EQ(bha.rows(), 3 * kHoles);
  ASSERT_GT(bha.rows(), 2 * platform::dm::chunk_rows_for(bha.fields()));
  const auto field = [&](const char* name) { return static_cast<std::size_t>(bha.find(name)); };
  EXPECT_FALSE(bha.field(field("SRC")).implicit);
  for (std::size_t h = 0; h < kHoles; h += 997) {
    const double n = static_cast<double>(h);
    for (std::size_t p = 0; p < 3; ++p) {
      const auto r = 3 * h + p;
      SCOPED_TRACE("hole " + std::to_string(h) + ", piece " + std::to_string(p));
      EXPECT_EQ(bha.text(field("BHID"), r), "H" + std::to_string(h));
      EXPECT_EQ(bha.number(field("FROM"), r), static_cast<double>(p));
      EXPECT_EQ(bha.number(field("AU"), r), p < 2 ? n : -n);
      EXPECT_EQ(bha.number(field("CODE"), r), p < 2 ? 1000 + n : n);
      EXPECT_EQ(bha.number(field("LAB"), r), p < 2 ? 7 : platform::dm::kAbsent);
      EXPECT_EQ(bha.text(field("REEF"), r), p > 0 ? "Z" : "");
      EXPECT_EQ(bha.number(field("SRC"), r), p < 2 ? 1 : 2);
      EXPECT_EQ(bha.number(field("XCOLLAR"), r), 100 * n + 1);
      // A vertical hole (no survey file): the piece's middle lies that far below the collar.
      EXPECT_NEAR(bha.number(field("Z"), r), 100 * n + 3 - (static_cast<double>(p) + 0.5), 1e-9);
    }
  }
  const auto read_bytes = [](const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  platform::dm::write_table_file(base::resolve("whole.dm"), bha);
  EXPECT_TRUE(read_bytes(base::resolve("bha.dm")) == read_bytes(base::resolve("whole.dm")));
}

TEST_F(Desurvey, FaultyRecordsAreLeftOutAndWrittenToTheErrorFile) {
  project.write_table("col", {"BHID:A8", "XCOLLAR", "YCOLLAR", "ZCOLLAR"},
                      {{"H1", "0", "0", "100"}, {"H2", "5", "5", "-"}, {"H1", "9", "9", "9"}});
  project.write_table("sur", {"BHID:A8", "AT", "BRG", "DIP"},
                      {{"H1", "10", "0", "90"},
                       {"H1", "20", "400", "90"},
                       {"H1", "30", "0", "95"},
                       {"H1", "30", "0", "80"},
                       {"H1", "30", "0", "70"},
                       {"H8", "0", "0", "90"}});
  project.write_table("ass", {"BHID:A8", "FROM", "TO", "AU"},
                      {{"H1", "0", "2", "1"},
                       {"H1", "1", "3", "2"},
                       {"H1", "5", "4", "3"},
                       {"H1", "-", "6", "4"},
                       {"H9", "0", "1", "5"},
                       {"H2", "0", "1", "6"}});
  project.run(kDesurvey);
  EXPECT_EQ(project.column("bha", "AU"), (Texts{"1"}));  // H2 has no collar position
  const Texts holes{"H1", "H1", "H1", "H1", "H1", "H1", "H1", "H2", "H2", "H1", "H9", "H8"};
  const Texts files{"SURVEY",  "SURVEY", "SURVEY", "SURVEY", "SAMPLE1", "SAMPLE1",
                    "SAMPLE1", "SURVEY", "COLLAR", "COLLAR", "SAMPLE1", "SURVEY"};
  const Texts problems{"BEARING OUT OF RANGE",
                       "DIP OUT OF RANGE",
                       "FIRST SURVEY BELOW COLLAR",
                       "DUPLICATE SURVEY DEPTH",
                       "TO NOT BELOW FROM",
                       "FROM OR TO ABSENT",
                       "OVERLAPS PREVIOUS SAMPLE",
                       "NO SURVEY - VERTICAL",
                       "COLLAR COORDINATES ABSENT",
                       "DUPLICATE COLLAR",
                       "NO COLLAR",
                       "NO COLLAR"};
  EXPECT_EQ(project.column("bherror", "BHID"), holes);
  EXPECT_EQ(project.column("bherror", "FILE"), files);
  EXPECT_EQ(project.column("bherror", "PROBLEM"), problems);
  EXPECT_EQ(project.column("bherror", "FROM")[0], "20");  // a survey record gives its depth
}

TEST_F(Desurvey, MissingFilesAndFieldsRejectTheCommandAndWriteNothing) {
  project.write_table("ass", {"BHID:A8", "FROM", "TO", "AU"}, {{"H1", "0", "2", "1"}});
  expect_rejected(project, "holes3d   &COLLAR=col &SAMPLE1=nothing &OUT=bha", "file nothing does not exist");
  expect_rejected(project, "holes3d   &COLLAR=col &SAMPLE1=ass &OUT=bha &HOLESMRY=bhsum *FROM=DEPTH",
                  "field DEPTH is not in file ass");
  expect_rejected(project, "holes3d   &COLLAR=col &SURVEY=ass &SAMPLE1=ass &OUT=bha",
                  "field AT is not in file ass");
  expect_rejected(project, "holes3d   &COLLAR=col &SAMPLE11=ass &OUT=bha",
                  "&SAMPLE11 is not a file of holes3d");
  expect_rejected(project, "holes3d   &COLLAR=col &SAMPLE1=ass", "file &OUT is not given");
  // An error file named outside the drive: the other two outputs are not written either.
  expect_rejected(project,
                  "holes3d   &COLLAR=col &SAMPLE1=ass &OUT=bha &HOLESMRY=bhsum &ERRORS=..\\..\\..\\e",
                  "bad file name");
  EXPECT_FALSE(project.has_table("bha"));
  EXPECT_FALSE(project.has_table("bhsum"));
}

TEST_F(Desurvey, DesurvPlacesTheRecordsOfAJoinedFileAlongTheirHoles) {
  project.write_table("t4", {"BHID:A8", "XCOLLAR", "YCOLLAR", "ZCOLLAR", "FROM", "TO", "AU"},
                      {{"H1", "1000", "2000", "1200", "10", "12", "1"},
                       {"H2", "500", "600", "700", "4", "5", "2"},
                       {"H3", "-", "600", "700", "4", "5", "3"}});
  project.run(
      "desurv  &IN1=t4 &OUT=tbha *BHID=BHID *XCOLLAR=XCOLLAR *YCOLLAR=YCOLLAR *ZCOLLAR=ZCOLLAR *FROM=FROM "
      "*TO=TO @PRINT=0 @ECHO=0");
  EXPECT_EQ(project.column("tbha", "Z"), (Texts{"1189", "695.5", "-1E+30"}));  // vertical without a survey
  EXPECT_EQ(project.column("tbha", "LENGTH"), (Texts{"2", "1", "-1E+30"}));
  project.run("desurv  &IN1=t4 &IN2=sur &OUT=tbha *BHID=BHID *FROM=FROM *TO=TO");
  EXPECT_NEAR(value("tbha", "X", 0), 1005.5, 1e-9);
  EXPECT_EQ(project.column("tbha", "AU"), (Texts{"1", "2", "3"}));
}

}  // namespace
