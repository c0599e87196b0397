// varfit: the stand-in's own fit of a nugget and spherical structures to an experimental variogram
// (isotropic along one line, anisotropic along several), numbered from the scripted answers or the
// v-file's name, saved in the model file.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "../command_checks.h"
#include "../dm_fixture.h"
#include "platform/datamine/geostatistics/fitting_window.h"
#include "platform/datamine/geostatistics/variogram_model.h"
#include "platform/datamine/geostatistics/variogram_record.h"

namespace {

using dm_testing::DatamineProject;
using dm_testing::expect_rejected;
using dm_testing::write_text;
using platform::dm::read_variogram_model;

// Nugget 0.2 + spherical sill 0.8, range 50, at lags 10 .. 100: gamma = 0.2 + 0.8 (1.5 r - 0.5 r^3),
// r = h / 50, and 1.0 from h = 50 on:
//   h 10: r 0.2, 0.3 - 0.004 = 0.296, 0.2 + 0.8 x 0.296 = 0.4368
//   h 20: r 0.4, 0.6 - 0.032 = 0.568 -> 0.6544
//   h 30: r 0.6, 0.9 - 0.108 = 0.792 -> 0.8336
//   h 40: r 0.8, 1.2 - 0.256 = 0.944 -> 0.9552
const std::vector<double> kGammas = {0.4368, 0.6544, 0.8336, 0.9552, 1, 1, 1, 1, 1, 1};

// The v-file as vgram writes it for one direction (azimuth 30) with the values above.
void write_vfile(const DatamineProject& project, const std::string& name, std::size_t lags = 10) {
  std::vector<std::vector<std::string>> rows;
  for (std::size_t k = 1; k <= lags; ++k)
    rows.push_back({"30", "0", std::to_string(k), std::to_string(10 * k), std::to_string(kGammas[k - 1])});
  project.write_table(name, {"AZI", "DIP", "LAG", "AVE.DIST", "VGRAM"}, rows);
}

std::string varfit(const std::string& in, const std::string& out) {
  return "varfit  &IN=" + in + " &OUT=" + out +
         " *AVE.DIST=AVE.DIST *VGRAM=VGRAM *AZI=AZI *DIP=DIP '' '+' '!'";
}

double value(const DatamineProject& project, const std::string& table, const char* field,
             std::size_t row = 0) {
  const auto t = project.read_table(table);
  return t.number(static_cast<std::size_t>(t.find(field)), row);
}

TEST(VarfitCommand, OneStructureFitsTheModelTheValuesCameFrom) {
  DatamineProject project;
  write_vfile(project, "vA1d11_AU_ALL1");
  write_text("dminteractive.txt", "varfit VREFNUM=31 STRUCTURES=1\r\n");
  project.run(varfit("vA1d11_AU_ALL1", "vparA1_AU_ALL1"));
  const std::string out = "vparA1_AU_ALL1";
  EXPECT_EQ(value(project, out, "VREFNUM"), 31);
  EXPECT_NEAR(value(project, out, "NUGGET"), 0.2, 0.2 * 0.02);
  EXPECT_EQ(value(project, out, "ST1"), 1);
  for (const char* range : {"ST1PAR1", "ST1PAR2", "ST1PAR3"}) EXPECT_NEAR(value(project, out, range), 50, 1);
  EXPECT_NEAR(value(project, out, "ST1PAR4"), 0.8, 0.8 * 0.02);
  EXPECT_EQ(value(project, out, "ST2"), 0);       // one structure asked, one written
  EXPECT_EQ(value(project, out, "VANGLE1"), 30);  // the direction's azimuth
  EXPECT_EQ(value(project, out, "VAXIS1"), 3);
  EXPECT_EQ(value(project, out, "VAXIS2"), 1);
  EXPECT_EQ(value(project, out, "VAXIS3"), 3);
  EXPECT_NE(project.read_text("dmjournal.txt").find("model 31 fitted automatically to 10 points"),
            std::string::npos);
}

TEST(VarfitCommand, TwoStructuresFollowTheSameCurveAndTheModelIsUsable) {
  DatamineProject project;
  write_vfile(project, "vA1d11_AU_ALL1");
  project.run(varfit("vA1d11_AU_ALL1", "vparA1_AU_ALL1"));  // no answers: VREFNUM 11 from the name
  const auto vpar = project.read_table("vparA1_AU_ALL1");
  const auto model = read_variogram_model(vpar, 11);
  EXPECT_NEAR(model.nugget(), 0.2, 0.2 * 0.02);
  EXPECT_NEAR(model.sill(), 1.0, 0.02);
  for (std::size_t k = 1; k <= 10; ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(model.gamma({10.0 * static_cast<double>(k), 0, 0}), kGammas[k - 1], kGammas[k - 1] * 0.02);
  }
  // The F function reads the model as the estimation steps do.
  project.run(
      "ffunc  &VMODPARM=vparA1_AU_ALL1 &OUT=_tffunc @VMODNUM=11 @LOG=0 @IPOINTS=2 @JPOINTS=1 @KPOINTS=1 "
      "'10' '10' '10' '!'");
  EXPECT_TRUE(project.has_table("_tffunc"));
}

TEST(VarfitCommand, NumbersTheModelFromTheAnswersOrTheNameAndKeepsOtherRecords) {
  DatamineProject project;
  write_vfile(project, "vA1d11_AU_ALL1");
  write_vfile(project, "vexp");
  // An earlier model 11 (to be replaced) and a model 21 (to be kept).
  project.write_table("vpar", {"VREFNUM", "NUGGET", "ST1", "ST1PAR1", "ST1PAR2", "ST1PAR3", "ST1PAR4"},
                      {{"11", "9", "1", "5", "5", "5", "9"}, {"21", "0.1", "1", "7", "7", "7", "0.9"}});
  write_text("dminteractive.txt", "varfit VREFNUM=31 STRUCTURES=1\r\npick PVALUE=3\r\nvarfit VREFNUM=32\r\n");
  struct Step {
    std::string in;
    double number;
    std::string answers_left;
  };
  const Step steps[] = {
      {"vA1d11_AU_ALL1", 31, "pick PVALUE=3\r\nvarfit VREFNUM=32\r\n"},  // the first varfit line
      {"vA1d11_AU_ALL1", 32, "pick PVALUE=3\r\n"},                       // then the next one
      {"vA1d11_AU_ALL1", 11, "pick PVALUE=3\r\n"},                       // none left: from the name
      {"vexp", 1, "pick PVALUE=3\r\n"},                                  // an odd name: 1
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.number);
    project.run(varfit(step.in, "vpar"));
    EXPECT_EQ(project.read_text("dminteractive.txt"), step.answers_left);
  }
  EXPECT_NE(project.read_text("dmjournal.txt").find("none in the name vexp: the model is numbered 1"),
            std::string::npos);
  std::vector<double> numbers;
  const auto vpar = project.read_table("vpar");
  for (std::size_t r = 0; r < vpar.rows(); ++r) numbers.push_back(vpar.number(0, r));
  EXPECT_EQ(numbers, (std::vector<double>{11, 21, 31, 32, 1}));
  EXPECT_NEAR(value(project, "vpar", "NUGGET", 0), 0.2, 0.02);  // model 11 fitted anew
  EXPECT_EQ(value(project, "vpar", "NUGGET", 1), 0.1);          // model 21 as it was
  EXPECT_EQ(value(project, "vpar", "ST1PAR1", 1), 7);
}

TEST(VarfitCommand, RejectsWhatItCannotFitAndWritesNothing) {
  DatamineProject project;
  write_vfile(project, "vshort", 2);
  project.write_table("vnogamma", {"AZI", "DIP", "AVE.DIST"}, {{"0", "0", "10"}});
  const std::pair<std::string, std::string> cases[] = {
      {varfit("vmissing", "vpar"), "vmissing"},
      {varfit("vnogamma", "vpar"), "*VGRAM=VGRAM is not a numeric field of the experimental variogram"},
      {varfit("vshort", "vpar"), "the experimental variogram vshort has 2 points; at least 3 are needed"},
  };
  for (const auto& [command, reason] : cases) {
    SCOPED_TRACE(command);
    expect_rejected(project, command, reason);
  }
  EXPECT_FALSE(project.has_table("vpar"));
}

// Anisotropic models worked from their definition. The model's axes are turned clockwise by VANGLE1
// about Z, seen from above (a separation is turned as cdtran turns points), so a horizontal
// separation at azimuth phi points at phi + VANGLE1 from the turned Y axis: its parts along the
// turned X and Y axes are sin(phi + VANGLE1) and cos(phi + VANGLE1), and a structure of ranges
// a1, a2 (along X, Y) reaches it at A = 1 / sqrt(sin^2 / a1^2 + cos^2 / a2^2); a vertical separation at
// A = a3. gamma(h) = C0 + sum C sph(h / A), sph(r) = 1.5 r - 0.5 r^3 below 1, 1 from there on.
//
// With VANGLE1 30 and ranges 200 / 100 / 20, the four azimuths of the v-file below give
//   phi   0: phi + 30 =  30, sin^2 .25,    cos^2 .75    -> 1/A^2 = .25/200^2 + .75/100^2 = 8.125e-5,  A 110.9
//   phi  45:             75, sin^2 .9330,  cos^2 .0670  ->          2.3326e-5 + 6.699e-6 = 3.0025e-5, A 182.5
//   phi  90:            120, sin^2 .75,    cos^2 .25    ->          1.875e-5 + 2.5e-5    = 4.375e-5,  A 151.2
//   phi 135:            165, sin^2 .0670,  cos^2 .9330  ->          1.675e-6 + 9.330e-5  = 9.498e-5,  A 102.6
// and the vertical A 20: no direction lies along an axis, so the fit has to find the turn.
struct KnownStructure {
  double a1, a2, a3, sill;
};
struct KnownModel {
  double angle, nugget;
  std::vector<KnownStructure> structures;
};

double spherical(double r) {
  return r >= 1 ? 1 : 1.5 * r - 0.5 * r * r * r;
}

double known_gamma(const KnownModel& m, double azimuth, bool vertical, double h) {
  const double turned = (azimuth + m.angle) * std::numbers::pi / 180;
  double gamma = m.nugget;
  for (const auto& s : m.structures) {
    const double reach =
        vertical ? s.a3
                 : 1 / std::sqrt(std::pow(std::sin(turned) / s.a1, 2) + std::pow(std::cos(turned) / s.a2, 2));
    gamma += s.sill * spherical(h / reach);
  }
  return gamma;
}

std::string exact(double v) {
  std::ostringstream text;
  text.precision(17);
  text << v;
  return text.str();
}

struct KnownDirection {
  double azimuth;
  bool vertical;
  double lag;  // 20 lags of this length
};

// The v-file of a known model: 20 lags a direction, NUMPAIRS 60 to 250 (more pairs at longer lags).
void write_known_vfile(const DatamineProject& project, const std::string& name, const KnownModel& model,
                       const std::vector<KnownDirection>& directions) {
  std::vector<std::vector<std::string>> rows;
  for (const auto& d : directions)
    for (int k = 1; k <= 20; ++k)
      rows.push_back({exact(d.azimuth), d.vertical ? "90" : "0", std::to_string(k), exact(k * d.lag),
                      exact(known_gamma(model, d.azimuth, d.vertical, k * d.lag)),
                      std::to_string(50 + 10 * k)});
  project.write_table(name, {"AZI", "DIP", "LAG", "AVE.DIST", "VGRAM", "NUMPAIRS"}, rows);
}

const std::vector<KnownDirection> kFourAndVertical = {
    {0, false, 15}, {45, false, 15}, {90, false, 15}, {135, false, 15}, {0, true, 2}};

void expect_within(const DatamineProject& project, const char* field, double expected, double share) {
  EXPECT_NEAR(value(project, "vpar", field), expected, share * expected) << field;
}

TEST(VarfitCommand, FitsAKnownAnisotropicModelBackFromFourAzimuthsAndTheVertical) {
  const struct {
    const char* name;
    KnownModel model;
    const char* answer;
  } cases[] = {
      {"one structure", {30, 0.2, {{200, 100, 20, 0.8}}}, "varfit STRUCTURES=1\r\n"},
      // Two asked, one found: a second structure would explain nothing.
      {"one structure of two asked", {30, 0.2, {{200, 100, 20, 0.8}}}, ""},
      {"two structures", {30, 0.1, {{60, 30, 6, 0.3}, {200, 100, 20, 0.6}}}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DatamineProject project;
    write_known_vfile(project, "vA1d11_AU_ALL1", c.model, kFourAndVertical);
    write_text("dminteractive.txt", c.answer);
    project.run(varfit("vA1d11_AU_ALL1", "vpar"));
    EXPECT_NEAR(value(project, "vpar", "VANGLE1"), 30, 1.0);
    EXPECT_EQ(value(project, "vpar", "VANGLE2"), 0);
    EXPECT_EQ(value(project, "vpar", "VANGLE3"), 0);
    expect_within(project, "NUGGET", c.model.nugget, 0.05);
    for (std::size_t k = 0; k < 2; ++k) {
      const std::string st = "ST" + std::to_string(k + 1);
      if (k >= c.model.structures.size()) {
        EXPECT_EQ(value(project, "vpar", st.c_str()), 0) << st;
        continue;
      }
      const auto& s = c.model.structures[k];
      EXPECT_EQ(value(project, "vpar", st.c_str()), 1) << st;
      expect_within(project, (st + "PAR1").c_str(), s.a1, 0.05);
      expect_within(project, (st + "PAR2").c_str(), s.a2, 0.05);
      expect_within(project, (st + "PAR3").c_str(), s.a3, 0.05);
      expect_within(project, (st + "PAR4").c_str(), s.sill, 0.05);
    }
    EXPECT_NE(project.read_text("dmjournal.txt")
                  .find("model 11 fitted automatically to 100 points in 5 directions"),
              std::string::npos);
  }
}

// Ranges the directions do not see follow the rules: one azimuth gives the same range across it,
// no dip gives the third axis the shorter horizontal range, fewer than three azimuths lay the
// first axis along the first of them (VANGLE1 = 90 - its azimuth).
TEST(VarfitCommand, RangesNoDirectionSeesFollowTheOnesItDoes) {
  const struct {
    const char* name;
    KnownModel model;  // nugget 0.1, one structure of sill 0.9
    std::vector<KnownDirection> directions;
    std::array<double, 4> expected;  // VANGLE1, ST1PAR1-3
  } cases[] = {
      // Azimuths 0 and 90: 150 along 0 and 60 along 90 are a1 and a2 under VANGLE1 90; a3 = 60.
      {"two azimuths",
       {90, 0.1, {{150, 60, 999, 0.9}}},
       {{0, false, 10}, {90, false, 10}},
       {90, 150, 60, 60}},
      // Azimuth 30 and the vertical: 120 along 30 on both horizontal axes, 15 across.
      {"one azimuth and the vertical",
       {60, 0.1, {{120, 120, 15, 0.9}}},
       {{30, false, 10}, {0, true, 1}},
       {60, 120, 120, 15}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DatamineProject project;
    write_known_vfile(project, "vA1d11_AU_ALL1", c.model, c.directions);
    write_text("dminteractive.txt", "varfit STRUCTURES=1\r\n");
    project.run(varfit("vA1d11_AU_ALL1", "vpar"));
    EXPECT_NEAR(value(project, "vpar", "VANGLE1"), c.expected[0], 1e-9);
    expect_within(project, "ST1PAR1", c.expected[1], 0.01);
    expect_within(project, "ST1PAR2", c.expected[2], 0.01);
    expect_within(project, "ST1PAR3", c.expected[3], 0.01);
    expect_within(project, "ST1PAR4", 0.9, 0.01);
  }
}

// The 18 fields of model 11 as varfit wrote them.
std::array<double, 18> record_11(const DatamineProject& project) {
  const auto vpar = project.read_table("vpar");
  std::array<double, 18> values{};
  for (std::size_t r = 0; r < vpar.rows(); ++r)
    if (vpar.number(static_cast<std::size_t>(vpar.find("VREFNUM")), r) == 11)
      for (std::size_t i = 0; i < values.size(); ++i)
        values[i] =
            vpar.number(static_cast<std::size_t>(vpar.find(platform::dm::kVariogramRecordFields[i])), r);
  return values;
}

// A fitting window installed for one test.
class InstalledWindow {
 public:
  explicit InstalledWindow(platform::dm::FittingWindow window) {
    platform::dm::set_fitting_window(std::move(window));
  }
  ~InstalledWindow() { platform::dm::set_fitting_window({}); }
  InstalledWindow(const InstalledWindow&) = delete;
  InstalledWindow& operator=(const InstalledWindow&) = delete;
};

// The window opens on the automatic fit; what the user saves is written as it stands, field by field,
// and a window closed without saving writes nothing. An answers line answers instead of the window.
TEST(VarfitCommand, TheWindowSavesTheUsersEditAndACancelWritesNothing) {
  DatamineProject project;
  write_known_vfile(project, "vA1d11_AU_ALL1", {30, 0.2, {{200, 100, 20, 0.8}}}, kFourAndVertical);
  project.run(varfit("vA1d11_AU_ALL1", "vpar"));  // no window: the automatic fit
  const auto automatic = record_11(project);
  std::remove(base::resolve("vpar.dm").string().c_str());

  int opened = 0;
  std::string seen;
  bool save = true;
  InstalledWindow window([&](platform::dm::VariogramFitting& fitting) {
    ++opened;
    seen = fitting.variogram_file() + " " + fitting.model_file() + " " +
           std::to_string(fitting.directions().size()) + " " +
           std::to_string(fitting.record().values() == automatic);
    EXPECT_TRUE(fitting.set_range(0, 1, 77));  // ST1PAR2
    return save;
  });
  project.run(varfit("vA1d11_AU_ALL1", "vpar"));
  EXPECT_EQ(seen, "vA1d11_AU_ALL1 vpar 5 1");
  auto expected = automatic;
  expected[10] = 77;
  EXPECT_EQ(record_11(project), expected);
  EXPECT_NE(project.read_text("dmjournal.txt").find("model 11 fitted in the fitting window to 100 points"),
            std::string::npos);

  std::remove(base::resolve("vpar.dm").string().c_str());
  save = false;
  expect_rejected(project, varfit("vA1d11_AU_ALL1", "vpar"),
                  "the fitting window of vA1d11_AU_ALL1 was closed without saving: vpar is not written");
  EXPECT_FALSE(project.has_table("vpar"));

  write_text("dminteractive.txt", "varfit NUGGET=0.25\r\n");
  project.run(varfit("vA1d11_AU_ALL1", "vpar"));
  EXPECT_EQ(opened, 2);  // not for the answered fitting
  EXPECT_EQ(value(project, "vpar", "NUGGET"), 0.25);
}

// A varfit line of the answers file is the user's fit: its values replace those of the automatic
// fit, the other fields stay; "none" is the user's cancel; a value the model cannot take rejects.
TEST(VarfitCommand, TheAnswersLineCarriesTheUsersValues) {
  DatamineProject project;
  write_known_vfile(project, "vA1d11_AU_ALL1", {30, 0.2, {{200, 100, 20, 0.8}}}, kFourAndVertical);
  project.run(varfit("vA1d11_AU_ALL1", "vpar"));
  const auto automatic = record_11(project);

  write_text("dminteractive.txt", "varfit NUGGET=0.05 ST1=3 st1par1=120 VAXIS3=1\r\n");
  project.run(varfit("vA1d11_AU_ALL1", "vpar"));
  auto expected = automatic;
  expected[7] = 0.05, expected[8] = 3, expected[9] = 120, expected[6] = 1;
  EXPECT_EQ(record_11(project), expected);
  EXPECT_NE(
      project.read_text("dmjournal.txt")
          .find("model 11 fitted by the answers in dminteractive.txt to 100 points in 5 directions: NUGGET "
                "0.05, ST1 exponential ranges 120/"),
      std::string::npos);

  const std::pair<const char*, const char*> refused[] = {
      {"varfit none", "the fitting of vA1d11_AU_ALL1 was cancelled: vpar is not written"},
      {"varfit ST1=2", "ST1=2 of the varfit answer is not a value ST1 can take"},
      {"varfit ST2PAR3=0", "ST2PAR3=0 of the varfit answer is not a value ST2PAR3 can take"},
      {"varfit NUGGET=-1", "NUGGET=-1 of the varfit answer is not a value NUGGET can take"},
      {"varfit VAXIS1=1.5", "VAXIS1=1.5 of the varfit answer is not a value VAXIS1 can take"},
      {"varfit ST1PAR1=x", "ST1PAR1=x of the varfit answer is not a value ST1PAR1 can take"},
      {"varfit COLOUR=3", "COLOUR=3 of the varfit answer: COLOUR is not a field of the model"},
  };
  for (const auto& [line, reason] : refused) {
    SCOPED_TRACE(line);
    write_text("dminteractive.txt", std::string(line) + "\r\n");
    expect_rejected(project, varfit("vA1d11_AU_ALL1", "vpar"), reason);
    EXPECT_EQ(record_11(project), expected);  // as the last saved fit left it
  }
}

}  // namespace

namespace {

// The model file as a geologist left it: model 11 of two rotated structures after relative scaling
// (RELATIVE first), its VANGLE2 absent and its third turn about Y; and model 21 beside it.
const std::vector<std::string> kStoredFields = {
    "RELATIVE", "VREFNUM", "VANGLE1", "VANGLE2", "VANGLE3", "VAXIS1",  "VAXIS2",  "VAXIS3",  "NUGGET", "ST1",
    "ST1PAR1",  "ST1PAR2", "ST1PAR3", "ST1PAR4", "ST2",     "ST2PAR1", "ST2PAR2", "ST2PAR3", "ST2PAR4"};
const std::vector<std::vector<std::string>> kStoredRecords = {
    {"1", "11", "35", "-", "0", "3", "1", "2", "0.15", "1", "80", "40", "10", "0.35", "1", "250", "120", "25",
     "0.5"},
    {"1", "21", "10", "0", "0", "3", "1", "3", "0.2", "1", "60", "60", "6", "0.8", "0", "0", "0", "0", "0"}};

// Every value of the model file as text, record by record.
std::vector<std::string> file_values(const DatamineProject& project) {
  const auto vpar = project.read_table("vpar");
  std::vector<std::string> values;
  for (std::size_t r = 0; r < vpar.rows(); ++r)
    for (std::size_t f = 0; f < vpar.field_count(); ++f)
      values.push_back(vpar.field(f).name + "=" + vpar.value_text(f, r));
  return values;
}

// The window opens on the stored model 11, not on the automatic fit; what it saves over it changes
// the fields the user changed and nothing else: untouched, the file is as it was; with the second
// structure's range dragged out to 180 m north, only the range of the axis the drag moved differs.
// "Automatic fit" is one operation away and gives the automatic fit's values.
TEST(VarfitCommand, TheWindowStartsFromTheStoredModelAndSavesOnlyWhatTheUserChanged) {
  DatamineProject project;
  write_known_vfile(project, "vA1d11_AU_ALL1", {30, 0.1, {{60, 30, 6, 0.3}, {200, 100, 20, 0.6}}},
                    kFourAndVertical);
  const struct Case {
    const char* name;
    bool drag;
  } cases[] = {{"nothing touched", false}, {"one range dragged", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    project.write_table("vpar", kStoredFields, kStoredRecords);
    const auto before = file_values(project);
    std::size_t moved_axis = 3;
    InstalledWindow window([&](platform::dm::VariogramFitting& fitting) {
      const auto& r = fitting.record();
      EXPECT_EQ(r.values(), (std::array<double, 18>{11, 35, 0, 0, 3, 1, 2, 0.15, 1, 80, 40, 10, 0.35, 1, 250,
                                                    120, 25, 0.5}));
      platform::dm::VariogramFitting automatic = fitting;
      automatic.use_automatic_fit();
      EXPECT_EQ(automatic.record().values(), fitting.automatic().values());
      EXPECT_NE(automatic.record().values(), r.values());
      if (c.drag) {
        const auto handles = fitting.handles(0);
        const auto north = std::find_if(handles.begin(), handles.end(), [](const auto& h) {
          return h.kind == platform::dm::FittingHandle::Kind::Range && h.structure == 1 && h.direction == 0;
        });
        EXPECT_NE(north, handles.end());
        const auto ranges = r.structures[1].ranges;
        fitting.drag(*north, 180, north->value);
        EXPECT_NEAR(fitting.range_along(1, 0), 180, 1e-6);
        for (std::size_t a = 0; a < 3; ++a)
          if (fitting.record().structures[1].ranges[a] != ranges[a]) moved_axis = a;
      }
      return true;
    });
    project.run(varfit("vA1d11_AU_ALL1", "vpar"));
    const auto after = file_values(project);
    ASSERT_EQ(after.size(), before.size());
    std::vector<std::string> changed;
    for (std::size_t i = 0; i < after.size(); ++i)
      if (after[i] != before[i]) changed.push_back(after[i].substr(0, after[i].find('=')));
    if (!c.drag) {
      EXPECT_TRUE(changed.empty());
      EXPECT_NE(project.read_text("dmjournal.txt").find("over the stored record, changed nothing"),
                std::string::npos);
      continue;
    }
    ASSERT_LT(moved_axis, 3u);
    EXPECT_EQ(changed, (std::vector<std::string>{"ST2PAR" + std::to_string(moved_axis + 1)}));
  }
}

// A stored record the window cannot start from (a power structure) leaves the window on the automatic
// fit, and says so; without a window the automatic fit is saved as before.
TEST(VarfitCommand, AStoredModelTheWindowCannotTakeLeavesItOnTheAutomaticFit) {
  DatamineProject project;
  write_known_vfile(project, "vA1d11_AU_ALL1", {30, 0.2, {{200, 100, 20, 0.8}}}, kFourAndVertical);
  project.write_table("vpar", {"VREFNUM", "NUGGET", "ST1", "ST1PAR1", "ST1PAR2", "ST1PAR3", "ST1PAR4"},
                      {{"11", "0.1", "2", "1", "1", "1", "1.5"}});
  bool on_automatic = false;
  InstalledWindow window([&](platform::dm::VariogramFitting& fitting) {
    on_automatic = !fitting.stored() && fitting.record().values() == fitting.automatic().values();
    return false;
  });
  expect_rejected(project, varfit("vA1d11_AU_ALL1", "vpar"), "closed without saving");
  EXPECT_TRUE(on_automatic);
  EXPECT_NE(project.read_text("dmjournal.txt")
                .find("the fitting window starts from the automatic fit: the stored model 11: ST1 2 is not a "
                      "structure the window fits"),
            std::string::npos);
}

}  // namespace
