// estima: nearest sample, ordinary and simple kriging into block-model cells, with search volumes,
// on small models whose results are worked by hand.
#include "platform/datamine/geostatistics/estima_command.h"

#include <gtest/gtest.h>

#include <cmath>

#include "../command_checks.h"

namespace {

using dm_testing::DatamineProject;
using dm_testing::expect_rejected;
using platform::dm::Field;
using platform::dm::FieldType;
using platform::dm::Table;
using Texts = std::vector<std::string>;

Field implicit_number(const char* name, double value) {
  Field field{name, FieldType::Numeric, 0};
  field.implicit = true;
  field.default_number = value;
  return field;
}

// A cell or subcell of a test model: its centre, size and parent cell.
struct Cell {
  double xc, yc, zc, xinc, yinc, zinc, ijk;
};

// A model with origin (0, 0, 0), parent cells `size` m on every side, `counts` cells, the cells
// given and, per cell, the values of `extra` fields (numbers).
void write_model(const std::string& name, double size, std::array<double, 3> counts,
                 const std::vector<Cell>& cells,
                 const std::vector<std::pair<std::string, std::vector<double>>>& extra = {}) {
  Table table;
  for (const char* f : {"XC", "YC", "ZC"}) table.add_field(Field(f));
  for (const char* f : {"XINC", "YINC", "ZINC"}) table.add_field(implicit_number(f, size));
  for (const char* f : {"XMORIG", "YMORIG", "ZMORIG"}) table.add_field(implicit_number(f, 0));
  table.add_field(implicit_number("NX", counts[0]));
  table.add_field(implicit_number("NY", counts[1]));
  table.add_field(implicit_number("NZ", counts[2]));
  table.add_field(Field("IJK"));
  for (const auto& [field, values] : extra) table.add_field(Field(field));
  for (std::size_t c = 0; c < cells.size(); ++c) {
    const auto r = table.add_row();
    const double values[] = {cells[c].xc,   cells[c].yc,   cells[c].zc,
                             cells[c].xinc, cells[c].yinc, cells[c].zinc};
    for (std::size_t f = 0; f < 6; ++f) table.set_number(f, r, values[f]);
    table.set_number(12, r, cells[c].ijk);
    for (std::size_t e = 0; e < extra.size(); ++e) table.set_number(13 + e, r, extra[e].second[c]);
  }
  platform::dm::write_table_file(base::resolve(name + ".dm"), table);
}

const Texts kSparFields{"SREFNUM",  "SMETHOD", "SDIST1",  "SDIST2", "SDIST3",  "MINNUM1", "MAXNUM1",
                        "SVOLFAC2", "MINNUM2", "MAXNUM2", "MAXKEY", "OCTMETH", "MINOCT",  "MAXPEROC"};
const Texts kEparFields{"VALUE_IN:A8", "VALUE_OU:A8", "SREFNUM",     "VREFNUM",
                        "IMETHOD",     "LOCALMNP",    "LOCALM_F:A8", "VAR_F:A8",
                        "LAGRAN_F:A8", "NUMSAM_F:A8", "MINDIS_F:A8", "SVOL_F:A8"};
const Texts kVparFields{"VREFNUM", "NUGGET", "ST1", "ST1PAR1", "ST1PAR2", "ST1PAR3", "ST1PAR4", "ST2"};

// Spherical, range 20 in every direction, sill 1, no nugget: gamma(h) = 1.5 h/20 - 0.5 (h/20)^3.
void write_variogram(const DatamineProject& project) {
  project.write_table("vpar", kVparFields, {{"1", "0", "1", "20", "20", "20", "1", "0"}});
}

double number(const DatamineProject& project, const std::string& file, const std::string& field,
              std::size_t row = 0) {
  return std::stod(project.column(file, field).at(row));
}

const char* const kEstima =
    "estima  &PROTO=proto &IN=smp &SRCPARM=spar &ESTPARM=epar &MODEL=_tmod &VMODPARM=vpar &SAMPOUT=_sout"
    " *X=X *Y=Y *Z=Z *KEY=BHID @DISCMETH=1 @XPOINTS=1 @YPOINTS=1 @ZPOINTS=1 @PARENT=1 @MINDISC=1 @COPYVAL=0"
    " @FVALTYPE=1 @XSUBCELL=1 @YSUBCELL=1 @ZSUBCELL=1 @LINKMODE=3 @UCSAMODE=2 @UCSBMODE=3 @UCSCMODE=2 "
    "@PLANE=1"
    " @TOLRNC=0 @PRINT=0 @ECHO=0";

// One 10 m cell centred at (5, 5, 5); samples H1 (0, 0) AU 1, H2 (10, 0) AU 2, H3 (0, 10) AU 3, all at
// Z 5, so the estimate is of the point (5, 5). Covariances C(h) = 1 - gamma(h):
//   C(10) = 1 - (0.75 - 0.0625) = 0.3125, C(14.142) = 0.116117, C(7.071) = 0.491767.
// Ordinary kriging, by symmetry w2 = w3 = w; rows 1 and 2 of the system
//   w1 + 0.3125 w + 0.3125 w - mu = 0.491767,  0.3125 w1 + w + 0.116117 w - mu = 0.491767
// give 0.6875 w1 = 0.491117 w, so w1 = 0.714352 w; w1 + 2 w = 1: w = 0.368412, w1 = 0.263176.
//   OK = 0.263176 * 1 + 0.368412 * (2 + 3) = 2.105236
//   LG = mu = w1 + 0.625 w - 0.491767 = 0.001666
//   KVAROK = sum w gamma(xi, V) + LG - gammabar(V, V) = 0.508233 + 0.001666 - 0 = 0.509899
// Simple kriging (no sum constraint): w1 + 0.625 w = 0.491767, 0.3125 w1 + 1.116117 w = 0.491767
// give w = 0.367168, w1 = 0.262287.
//   SK with mean 2 (the mean of the samples) = 2 + 0.262287 (1 - 2) + 0.367168 (0 + 1) = 2.104881
//   KVARSK = C(0) - sum w C(xi, V) = 1 - 0.491767 (0.262287 + 2 x 0.367168) = 0.509894
//   SK with the cell's local mean 0 = 0.262287 + 0.367168 x 5 = 2.098127
class Estima : public ::testing::Test {
 protected:
  Estima() { write_files(); }
  // The variogram, samples and parameter files of the golden case.
  void write_files() const {
    write_variogram(project);
    project.write_table("smp", {"BHID:A4", "X", "Y", "Z", "AU", "RTID:A4"},
                        {{"H1", "0", "0", "5", "1", "R1"},
                         {"H2", "10", "0", "5", "2", "R2"},
                         {"H3", "0", "10", "5", "3", "R3"}});
    project.write_table("spar", kSparFields,
                        {{"1", "2", "50", "50", "50", "1", "10", "-", "-", "-", "0", "0", "-", "-"}});
    project.write_table("epar", kEparFields,
                        {{"AU", "OK", "1", "1", "3", "-", "", "KVAROK", "LG", "NUMSAMP", "MINDIS", "SVOL"},
                         {"AU", "SK", "1", "1", "4", "2", "", "KVARSK", "", "", "", ""}});
  }
  DatamineProject project;
};

TEST_F(Estima, GoldenOrdinaryAndSimpleKrigingOfAPoint) {
  write_model("proto", 10, {1, 1, 1}, {{5, 5, 5, 10, 10, 10, 0}});
  project.run(kEstima);
  EXPECT_NEAR(number(project, "_tmod", "OK"), 2.105236, 1e-6);
  EXPECT_NEAR(number(project, "_tmod", "KVAROK"), 0.509899, 1e-6);
  EXPECT_NEAR(number(project, "_tmod", "LG"), 0.001666, 1e-6);
  EXPECT_NEAR(number(project, "_tmod", "SK"), 2.104881, 1e-6);
  EXPECT_NEAR(number(project, "_tmod", "KVARSK"), 0.509894, 1e-6);
  EXPECT_EQ(project.column("_tmod", "NUMSAMP"), (Texts{"3"}));
  EXPECT_EQ(project.column("_tmod", "SVOL"), (Texts{"1"}));
  EXPECT_NEAR(number(project, "_tmod", "MINDIS"), std::sqrt(50.0), 1e-9);  // (5, 5) to a corner
  // The sample output: per estimate and sample, its weight and distance.
  const auto holes = project.column("_sout", "BHID"), fields = project.column("_sout", "FIELD");
  ASSERT_EQ(holes.size(), 6u);
  const std::map<std::string, double> ok_weights{{"H1", 0.263176}, {"H2", 0.368412}, {"H3", 0.368412}};
  const std::map<std::string, double> sk_weights{{"H1", 0.262287}, {"H2", 0.367168}, {"H3", 0.367168}};
  for (std::size_t r = 0; r < holes.size(); ++r) {
    EXPECT_EQ(fields[r], "AU");
    EXPECT_EQ(project.column("_sout", "IJK")[r], "0");
    EXPECT_NEAR(number(project, "_sout", "WEIGHT", r), (r < 3 ? ok_weights : sk_weights).at(holes[r]), 1e-6);
    EXPECT_NEAR(number(project, "_sout", "ACTDIST", r), std::sqrt(50.0), 1e-9);
  }
  // The cell's local mean replaces the samples' mean.
  write_model("proto", 10, {1, 1, 1}, {{5, 5, 5, 10, 10, 10, 0}}, {{"LM_AU", {0}}});
  project.write_table("epar", kEparFields,
                      {{"AU", "SK", "1", "1", "4", "1", "LM_AU", "KVARSK", "", "", "", ""}});
  project.run(kEstima);
  EXPECT_NEAR(number(project, "_tmod", "SK"), 2.098127, 1e-6);
  EXPECT_EQ(project.column("_tmod", "LM_AU"), (Texts{"0"}));  // the prototype's fields stay
}

// Without *X, *Y and *Z the samples are placed by their fields X, Y and Z: the golden estimate again.
TEST_F(Estima, SampleCoordinatesDefaultToTheFieldsXYZ) {
  write_model("proto", 10, {1, 1, 1}, {{5, 5, 5, 10, 10, 10, 0}});
  std::string command = kEstima;
  command.erase(command.find(" *X=X *Y=Y *Z=Z"), std::string(" *X=X *Y=Y *Z=Z").size());
  project.run(command);
  EXPECT_NEAR(number(project, "_tmod", "OK"), 2.105236, 1e-6);
}

TEST_F(Estima, OrdinaryKrigingWeightsSumToOneAndHonourASample) {
  // Five samples around; cells centred on nothing in particular and one exactly on sample H4.
  project.write_table("smp", {"BHID:A4", "X", "Y", "Z", "AU"},
                      {{"H1", "1", "2", "5", "1"},
                       {"H2", "13", "4", "5", "7"},
                       {"H3", "6", "17", "5", "3"},
                       {"H4", "25", "15", "5", "4"},
                       {"H5", "22", "3", "5", "9"}});
  write_model("proto", 10, {3, 2, 1},
              {{5, 5, 5, 10, 10, 10, 0}, {15, 15, 5, 10, 10, 10, 3}, {25, 15, 5, 10, 10, 10, 5}});
  project.write_table("epar", kEparFields, {{"AU", "OK", "1", "1", "3", "-", "", "KVAROK", "", "", "", ""}});
  project.run(kEstima);
  const auto ijk = project.column("_sout", "IJK");
  std::map<std::string, double> sums;
  for (std::size_t r = 0; r < ijk.size(); ++r) sums[ijk[r]] += number(project, "_sout", "WEIGHT", r);
  ASSERT_EQ(sums.size(), 3u);
  for (const auto& [cell, sum] : sums) EXPECT_NEAR(sum, 1.0, 1e-9) << "cell " << cell;
  // Without a nugget kriging is exact: the cell at a sample takes its value with no variance.
  EXPECT_NEAR(number(project, "_tmod", "OK", 2), 4.0, 1e-9);
  EXPECT_NEAR(number(project, "_tmod", "KVAROK", 2), 0.0, 1e-9);
}

TEST_F(Estima, SearchVolumesKeysOctantsAndCopiedValues) {
  // Cells along X, 10 m, centres 5, 15, 25, 35 (Y and Z 5). The samples are named by the case.
  write_model("proto", 10, {4, 1, 1},
              {{5, 5, 5, 10, 10, 10, 0},
               {15, 5, 5, 10, 10, 10, 1},
               {25, 5, 5, 10, 10, 10, 2},
               {35, 5, 5, 10, 10, 10, 3}},
              {{"RTOLD", {9, 9, 9, 9}}});
  const std::vector<std::vector<std::string>> along_x{{"H1", "2", "5", "5", "1", "A"},
                                                      {"H1", "4", "5", "5", "2", "B"},
                                                      {"H2", "19", "5", "5", "3", "C"},
                                                      {"H3", "26", "5", "5", "4", "D"}};
  project.write_table("smp", {"BHID:A4", "X", "Y", "Z", "AU", "RTID:A4"}, along_x);
  struct Case {
    const char* name;
    std::vector<std::string> spar;  // as kSparFields
    std::vector<std::string> epar;  // as kEparFields
    const char* copyval;
    const char* field;
    Texts expected;  // the field per cell
  } const cases[] = {
      // Nearest sample copies a text: cell 5 -> B at 4 (1 m), 15 -> C at 19 (4 m), 25 -> D at 26,
      // 35 -> D at 9 m; with SDIST 5 the last cell finds nothing and stays blank.
      {"nearest text",
       {"1", "2", "5", "5", "5", "1", "10", "-", "-", "-", "0", "0", "-", "-"},
       {"RTID", "RTID", "1", "-", "1", "-", "", "", "", "", "", ""},
       "0",
       "RTID",
       {"B", "C", "D", ""}},
      // SVOL: MINNUM1 3 within 5 m is never met; volume 2 (x 3 = 15 m, MINNUM2 3) serves cell 5
      // (2, 4, 19) and cell 15 (4, 19, 26, 2); cell 25 finds only 19 and 26, cell 35 only 26.
      {"second volume",
       {"1", "2", "5", "5", "5", "3", "10", "3", "3", "10", "0", "0", "-", "-"},
       {"AU", "AU", "1", "-", "1", "-", "", "", "", "", "", "SVOL"},
       "0",
       "SVOL",
       {"2", "2", "-1E+30", "-1E+30"}},
      // NUMSAMP within 15 m, at most one sample of a hole: cell 5 takes H1 once and H2 (19 at 14 m).
      {"one per hole",
       {"1", "2", "15", "15", "15", "1", "10", "-", "-", "-", "1", "0", "-", "-"},
       {"AU", "AU", "1", "-", "1", "-", "", "", "", "NUMSAMP", "", ""},
       "0",
       "NUMSAMP",
       {"2", "3", "2", "1"}},
      {"any per hole",
       {"1", "2", "15", "15", "15", "1", "10", "-", "-", "-", "0", "0", "-", "-"},
       {"AU", "AU", "1", "-", "1", "-", "", "", "", "NUMSAMP", "", ""},
       "0",
       "NUMSAMP",
       {"3", "4", "2", "1"}},
      // Octants, two needed, at most one sample each: the samples lie on the cells' row, so each
      // cell sees a left and a right octant. Cell 5: left 4 (of 2 and 4), right 19; cell 15: left
      // 4, right 19; cell 25: left 19, right 26; cell 35 sees only 26 on its left: not enough.
      {"octants",
       {"1", "2", "15", "15", "15", "1", "10", "-", "-", "-", "0", "1", "2", "1"},
       {"AU", "AU", "1", "-", "1", "-", "", "", "", "NUMSAMP", "", ""},
       "0",
       "NUMSAMP",
       {"2", "2", "2", "-1E+30"}},
      // Too few samples: COPYVAL 1 keeps the cell's value, 0 leaves it absent.
      {"copyval 1",
       {"1", "2", "5", "5", "5", "1", "10", "-", "-", "-", "0", "0", "-", "-"},
       {"AU", "RTOLD", "1", "-", "1", "-", "", "", "", "", "", ""},
       "1",
       "RTOLD",
       {"2", "3", "4", "9"}},
      {"copyval 0",
       {"1", "2", "5", "5", "5", "1", "10", "-", "-", "-", "0", "0", "-", "-"},
       {"AU", "RTOLD", "1", "-", "1", "-", "", "", "", "", "", ""},
       "0",
       "RTOLD",
       {"2", "3", "4", "-1E+30"}},
  };
  for (const auto& c : cases) {
    project.write_table("spar", kSparFields, {c.spar});
    project.write_table("epar", kEparFields, {c.epar});
    std::string command = kEstima;
    command.replace(command.find("@COPYVAL=0"), 10, std::string("@COPYVAL=") + c.copyval);
    project.run(command);
    EXPECT_EQ(project.column("_tmod", c.field), c.expected) << c.name;
  }
}

TEST_F(Estima, SubcellsTakeTheirParentsEstimateWithParentOne) {
  // One 10 m cell split at mid-height: subcells centred at Z 2.5 and 7.5. Samples straight above
  // each other at Z 1 (AU 1) and Z 8 (AU 2). The parent's centre Z 5 is nearer Z 8 (3 m against
  // 4 m): both subcells get 2. Subcell by subcell, Z 2.5 is nearer Z 1 (1.5 m) and Z 7.5 nearer Z 8.
  write_model("proto", 10, {1, 1, 1}, {{5, 5, 2.5, 10, 10, 5, 0}, {5, 5, 7.5, 10, 10, 5, 0}});
  project.write_table("smp", {"BHID:A4", "X", "Y", "Z", "AU"},
                      {{"H1", "5", "5", "1", "1"}, {"H1", "5", "5", "8", "2"}});
  project.write_table("epar", kEparFields, {{"AU", "AU", "1", "-", "1", "-", "", "", "", "", "MINDIS", ""}});
  project.run(kEstima);
  EXPECT_EQ(project.column("_tmod", "AU"), (Texts{"2", "2"}));
  EXPECT_EQ(project.column("_tmod", "ZINC"), (Texts{"5", "5"}));
  EXPECT_EQ(project.column("_tmod", "MINDIS"), (Texts{"3", "3"}));
  std::string by_subcell = kEstima;
  by_subcell.replace(by_subcell.find("@PARENT=1"), 9, "@PARENT=0");
  project.run(by_subcell);
  EXPECT_EQ(project.column("_tmod", "AU"), (Texts{"1", "2"}));
  EXPECT_EQ(project.column("_tmod", "MINDIS"), (Texts{"1.5", "0.5"}));
  // A prototype without cells is estimated in every cell.
  write_model("proto", 10, {1, 1, 2}, {});
  project.run(kEstima);
  EXPECT_EQ(project.column("_tmod", "ZC"), (Texts{"5", "15"}));
  EXPECT_EQ(project.column("_tmod", "AU"), (Texts{"2", "2"}));
}

// Block kriging variances of boxes of two sizes in one run: one 10 m cell cut along Z into subcells
// 4 m (Z 0 to 4) and 6 m (Z 4 to 10) high, estimated subcell by subcell on 1 x 1 x 2 points (at the
// middles of the two halves: Z 1 and 3, Z 5.5 and 8.5) from one sample straight above at Z 20.
// With one sample w = 1 and LG = gammabar(x, V), so KVAROK = 2 gammabar(x, V) - gammabar(V, V), and
// gammabar(V, V) = gamma(distance of the two points) / 2 (the pairs of a point with itself are 0).
// gamma(h) = 1.5 h/20 - 0.5 (h/20)^3:
//   4 m: gamma(2) = .1495, gammabar(V, V) = .07475;
//        gamma(19) = .9963125, gamma(17) = .9679375, gammabar(x, V) = 1.96425 / 2 = .982125;
//        KVAROK = 1.96425 - .07475 = 1.8895
//   6 m: gamma(3) = .2233125, gammabar(V, V) = .11165625;
//        gamma(14.5) = .8969609375, gamma(11.5) = .7674453125, gammabar(x, V) = .832203125;
//        KVAROK = 1.66440625 - .11165625 = 1.55275
TEST_F(Estima, BlockVariancesOfBoxesOfTwoSizesInOneRun) {
  write_model("proto", 10, {1, 1, 1}, {{5, 5, 2, 10, 10, 4, 0}, {5, 5, 7, 10, 10, 6, 0}});
  project.write_table("smp", {"BHID:A4", "X", "Y", "Z", "AU"}, {{"H1", "5", "5", "20", "1"}});
  project.write_table("spar", kSparFields,
                      {{"1", "2", "50", "50", "50", "1", "1", "-", "-", "-", "0", "0", "-", "-"}});
  project.write_table("epar", kEparFields,
                      {{"AU", "OK", "1", "1", "3", "-", "", "KVAROK", "LG", "", "", ""}});
  std::string command = kEstima;
  command.replace(command.find("@ZPOINTS=1"), 10, "@ZPOINTS=2");
  command.replace(command.find("@PARENT=1"), 9, "@PARENT=0");
  project.run(command);
  EXPECT_NEAR(number(project, "_tmod", "KVAROK", 0), 1.8895, 1e-9);
  EXPECT_NEAR(number(project, "_tmod", "KVAROK", 1), 1.55275, 1e-9);
  EXPECT_NEAR(number(project, "_tmod", "LG", 0), .982125, 1e-9);
  EXPECT_NEAR(number(project, "_tmod", "LG", 1), .832203125, 1e-9);
}

TEST_F(Estima, BadInputRejectsNamingItAndWritesNothing) {
  write_model("proto", 10, {1, 1, 1}, {{5, 5, 5, 10, 10, 10, 0}});
  struct Case {
    const char* name;
    std::function<void()> spoil;
    const char* reason;
  } const cases[] = {
      {"no samples file", [&] { std::filesystem::remove(base::resolve("smp.dm")); }, "smp"},
      {"search number",
       [&] {
         project.write_table("spar", kSparFields,
                             {{"7", "2", "50", "50", "50", "1", "10", "-", "-", "-", "0", "0", "-", "-"}});
       },
       "SREFNUM 1"},
      {"model number",
       [&] {
         project.write_table("vpar", kVparFields, {{"2", "0", "1", "20", "20", "20", "1", "0"}});
       },
       "variogram model 1"},
      {"structure",  // 2, the package's power model, has no sill to krige with
       [&] {
         project.write_table("vpar", kVparFields, {{"1", "0", "2", "20", "20", "20", "1", "0"}});
       },
       "structure"},
      {"third structure",  // ST3 set: refused by name, never kriged with ST1 and ST2 alone
       [&] {
         project.write_table("vpar",
                             {"VREFNUM", "NUGGET", "ST1", "ST1PAR1", "ST1PAR2", "ST1PAR3", "ST1PAR4", "ST2",
                              "ST3", "ST3PAR1", "ST3PAR2", "ST3PAR3", "ST3PAR4"},
                             {{"1", "0", "1", "20", "20", "20", "1", "0", "3", "50", "50", "50", "0.5"}});
       },
       "ST3 is 3, a structure beyond ST1 and ST2"},
      {"value field",
       [&] {
         project.write_table("epar", kEparFields, {{"CU", "CU", "1", "1", "3", "-", "", "", "", "", "", ""}});
       },
       "VALUE_IN CU"},
      {"method",
       [&] {
         project.write_table("epar", kEparFields, {{"AU", "AU", "1", "1", "2", "-", "", "", "", "", "", ""}});
       },
       "IMETHOD 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    write_files();
    write_model("proto", 10, {1, 1, 1}, {{5, 5, 5, 10, 10, 10, 0}});
    c.spoil();
    expect_rejected(project, kEstima, c.reason);
    EXPECT_FALSE(project.has_table("_tmod"));
    EXPECT_FALSE(project.has_table("_sout"));
  }
}

// The chain of the kriging run: the estimation parameters set, the estimate, the F function of the
// cell and the mean kriging variances read back from a CSV extract of their statistics. One cell:
// the means are the golden case's KVARSK 0.509894 and KVAROK 0.509899.
TEST_F(Estima, TheKrigingRunReadsBackTheMeanVariances) {
  write_model("_tmpm", 10, {1, 1, 1}, {{5, 5, 5, 10, 10, 10, 0}}, {{"LM_AU", {2}}});
  project.write_table("epar", kEparFields,
                      {{"CU", "SK", "9", "9", "4", "1", "", "KVARSK", "", "", "", ""},
                       {"CU", "OK", "9", "9", "3", "1", "", "KVAROK", "LG", "NUMSAMP", "MINDIS", "SVOL"}});
  for (const char* command :
       {"setval  &IN=epar &OUT=epar @MULTIFLD=0 'SREFNUM' '1'",
        "setval  &IN=epar &OUT=epar @MULTIFLD=0 'VREFNUM' '1'",
        "setval  &IN=epar &OUT=epar @MULTIFLD=0 'VALUE_IN' 'AU'",
        "setval  &IN=epar &OUT=epar @MULTIFLD=0 'LOCALM_F' 'LM_AU'",
        "estima  &PROTO=_tmpm &IN=smp &SRCPARM=spar &ESTPARM=epar &MODEL=_tmod &VMODPARM=vpar "
        "&SAMPOUT=A1d1sampout_1"
        " *X=X *Y=Y *Z=Z *KEY=BHID @DISCMETH=1 @XPOINTS=1 @YPOINTS=1 @ZPOINTS=1 @PARENT=1 @MINDISC=1 "
        "@COPYVAL=1"
        " @FVALTYPE=1 @XSUBCELL=1 @YSUBCELL=1 @ZSUBCELL=1 @LINKMODE=3 @UCSAMODE=2 @UCSBMODE=3 @UCSCMODE=2"
        " @PLANE=1 @TOLRNC=0 @PRINT=0 @ECHO=0",
        "ffunc  &VMODPARM=vpar &OUT=_tffunc @VMODNUM=1 @LOG=0 @IPOINTS=1 @JPOINTS=1 @KPOINTS=1 '10' '10' "
        "'10' '!'",
        "stats  &IN=_tmod &OUT=_tstats *F1=KVARSK *F2=KVAROK",
        "output  &IN=_tstats *F1=NRECORDS *F2=NSAMPLES *F3=MINIMUM *F4=MAXIMUM *F5=MEAN *F6=VARIANCE @CSV=1 "
        "@NODD=1"
        " @ECHO=0 '_tstats.csv'"})
    project.run(command);
  const auto csv = project.read_text("_tstats.csv");
  const auto line2 = csv.find('\n') + 1;
  const auto item5 = [](const std::string& line) {
    std::size_t at = 0;
    for (int i = 0; i < 4; ++i) at = line.find(',', at) + 1;
    return std::stod(line.substr(at, line.find(',', at) - at));
  };
  EXPECT_NEAR(item5(csv.substr(0, line2)), 0.509894, 1e-6);  // KVARSK
  EXPECT_NEAR(item5(csv.substr(line2)), 0.509899, 1e-6);     // KVAROK
  EXPECT_EQ(project.column("_tmod", "NUMSAMP"), (Texts{"3"}));
  EXPECT_EQ(project.read_table("A1d1sampout_1").rows(), 6u);
}

// The model and the sample output are written a chunk of records at a time; the files are the same
// bytes whatever the chunks, also where a chunk would end inside a parent cell's subcells, for a
// file not sorted on IJK, records without IJK, and a prototype without records. Two estimates, so
// the second's sample output waits for the first's.
TEST_F(Estima, ChunksWriteTheSameFilesAsOneChunk) {
  project.write_table("smp", {"BHID:A4", "X", "Y", "Z", "AU"},
                      {{"H1", "2", "3", "4", "1"},
                       {"H1", "2", "3", "9", "2"},
                       {"H2", "17", "4", "6", "7"},
                       {"H2", "17", "4", "14", "3"},
                       {"H3", "8", "16", "5", "5"},
                       {"H4", "24", "18", "12", "9"},
                       {"H5", "28", "6", "3", "4"},
                       {"H5", "28", "6", "15", "6"},
                       {"H6", "13", "12", "10", "2"}});
  project.write_table("epar", kEparFields,
                      {{"AU", "OK", "1", "1", "3", "-", "", "KVAROK", "LG", "NUMSAMP", "MINDIS", "SVOL"},
                       {"AU", "NN", "1", "-", "1", "-", "", "", "", "NUMNN", "", ""}});
  // Parent cells 10 m (3 x 2 x 2): 0 and 3 cut into subcells along Z, one record without IJK.
  const std::vector<Cell> sorted{
      {5, 5, 2.5, 10, 10, 5, 0}, {5, 5, 7.5, 10, 10, 5, 0}, {5, 5, 15, 10, 10, 10, 1},
      {5, 15, 5, 10, 10, 10, 2}, {5, 15, 12, 10, 10, 4, 3}, {12, 12, 12, 4, 4, 4, -1e30},
      {5, 15, 17, 10, 10, 6, 3}, {15, 5, 5, 10, 10, 10, 4}, {25, 15, 15, 10, 10, 10, 11}};
  const std::vector<Cell> unsorted{sorted[7], sorted[4], sorted[0], sorted[8], sorted[2],
                                   sorted[6], sorted[5], sorted[1], sorted[3]};
  const struct {
    const char* name;
    std::vector<Cell> cells;
  } models[] = {{"sorted", sorted}, {"unsorted", unsorted}, {"no records", {}}};
  const auto estima = [&](const std::string& command, std::size_t chunk_rows) {
    platform::dm::CommandContext context;
    platform::dm::run_estima(platform::dm::parse_command_text(command), context, chunk_rows);
    return std::pair{project.read_text("_tmod.dm"), project.read_text("_sout.dm")};
  };
  for (const auto& model : models) {
    write_model("proto", 10, {3, 2, 2}, model.cells);
    for (const char* parent : {"@PARENT=1", "@PARENT=0"}) {
      std::string command = kEstima;
      command.replace(command.find("@PARENT=1"), 9, parent);
      const auto whole = estima(command, 0);
      for (std::size_t rows : {1, 2, 3, 5}) {
        SCOPED_TRACE(std::string(model.name) + " " + parent + " " + std::to_string(rows) + " a chunk");
        const auto chunked = estima(command, rows);
        EXPECT_TRUE(chunked.first == whole.first);
        EXPECT_TRUE(chunked.second == whole.second);
      }
    }
  }
  // The chunked run's figures are the run's: cell 0's subcells share their parent's estimate, and
  // the sample output holds, per box (records 0, 2, 3, 4, 5, 7, 8 are the first of theirs), the
  // kriging's samples first, then the nearest sample's, weighted 1 for the sample copied, else 0.
  write_model("proto", 10, {3, 2, 2}, sorted);
  estima(kEstima, 2);
  const auto ok = project.column("_tmod", "OK");
  EXPECT_EQ(ok[0], ok[1]);
  std::size_t kriged = 0, nearest = 0;
  for (const std::size_t r : {0, 2, 3, 4, 5, 7, 8}) {
    kriged += static_cast<std::size_t>(number(project, "_tmod", "NUMSAMP", r));
    nearest += static_cast<std::size_t>(number(project, "_tmod", "NUMNN", r));
  }
  const auto weights = project.column("_sout", "WEIGHT");
  ASSERT_EQ(weights.size(), kriged + nearest);
  for (std::size_t r = kriged; r < weights.size(); ++r) EXPECT_TRUE(weights[r] == "0" || weights[r] == "1");
  // No spool file is left beside the outputs.
  for (const auto& entry : std::filesystem::directory_iterator(base::resolve("_sout.dm").parent_path()))
    EXPECT_EQ(entry.path().filename().string().find("spool"), std::string::npos) << entry.path();
}

}  // namespace
