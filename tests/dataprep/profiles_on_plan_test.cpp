// "Profiles on Plan": the command script of the form's Apply, its refusals, and the holes laid flat
// by the stand-in on a two-hole drillhole file.
#include "dataprep/profiles_on_plan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "dataprep/dataprep_fixture.h"
#include "dataprep/frm_profplan.h"
#include "platform/datamine/table.h"
#include "support/demo_files.h"

namespace {

using dataprep_testing::concat;
using platform::dm::FieldType;
using platform::dm::Table;
using testing_support::field;

class ProfilesOnPlan : public dataprep_testing::DataprepTest {
 protected:
  // The package leaves the profile file with a record: the run's outcome is read from it.
  ProfilesOnPlan() { recorder.write_outputs("prof"); }
  frm_profplan& form() const { return forms::instance<frm_profplan>(); }
  void apply(const char* dip, const char* direction, const char* factor) {
    form().show();
    form().Text4.set_text(dip);
    form().Text5.set_text(direction);
    form().Text1.set_text(factor);
    driver.click(form().Command1);
  }
};

TEST_F(ProfilesOnPlan, DesignValuesGoIntoTheScript) {
  driver.answer_open_file("C:\\proj\\bhdes.dm");
  driver.expect_message("Complete");
  apply("13", " 200 ", "1");
  const auto rescale = [](const char* word, const char* in) {
    return std::string(word) + "&IN=" + in +
           " &OUT=_TMP @ECHO=0 'PFAC=((TO-FROM)-PLEN)/(TO-FROM)' 'IF (FROM>0)' 'FROM=(FROM-(FROM*PFAC))*1' "
           "'END' "
           "'TO=(TO-(TO*PFAC))*1' 'GO'";
  };
  EXPECT_EQ(
      recorder.commands(),
      (std::vector<std::string>{
          "unload-all-data",
          "extra  &IN=bhdes &OUT=_tmpa @ECHO=0 'RDIP=13' 'RDIR=200' 'GO'",
          "extra  &IN=_tmpa &OUT=_tmp @ECHO=0 'D=360' 'THETX=RDIR-A0' 'THETX=abs(THETX)' 'IF (THETX>180)' "
          "'THETX=D-THETX' 'END' 'TRDIP=TAN(RDIP)' 'CTHETA=COS(THETX)' 'TALPHA=TRDIP*CTHETA' "
          "'ALPHA=ATAN(TALPHA)' "
          "'CB0=COS(B0)' 'SB0=SIN(B0)' 'TACB0=TALPHA*CB0' 'FACTOR=TACB0-SB0' 'FACTOR=ABS(FACTOR)' "
          "'VLEN=LENGTH*FACTOR' 'CALPHA=COS(ALPHA)' 'PLEN=VLEN*CALPHA' 'PLEN=ABS(PLEN)' 'DLEN=LENGTH' "
          "'ERASE(D)' 'ERASE(THETX)' 'ERASE (TRDIP)' 'ERASE (CTHETA)' 'ERASE (TALPHA)' 'ERASE (ALPHA)' "
          "'ERASE (CB0)' 'ERASE (SB0)' 'ERASE (TACB0)' 'ERASE (FACTOR)' 'ERASE (CALPHA)' 'GO'",
          "selcop  &IN=_tmp &OUT=PASS *F1=BHID *F2=FROM *F3=TO *F4=AU *F5=PLEN @KEEPALL=0",
          "selcop  &IN=_tmp &OUT=PLITH *F1=BHID *F2=FROM *F3=TO *F4=REEF *F5=ROCK *F6=DLEN *F7=VLEN *F8=PLEN "
          "@KEEPALL=0",
          "selcop  &IN=_tmp &OUT=_tmpcol *F1=BHID *F2=X *F3=Y *F4=Z *F5=B0 @KEEPALL=0 {FROM=0}",
          "copy  &IN=_tmpcol &OUT=_tmpsur",
          "extra  &IN=_tmpsur &OUT=psur @ECHO=0 'ERASE (X)' 'ERASE (Y)' 'ERASE (Z)' 'AT=0' 'BRG=0' 'IF "
          "(B0>0)' "
          "'BRG=180' 'END' 'DIP=0' 'GO'",
          "extra  &IN=_tmpcol &OUT=pcol @ECHO=0 'XCOLLAR=X' 'YCOLLAR=Y' 'ZCOLLAR=Z' 'ERASE (X)' 'ERASE (Y)' "
          "'ERASE (Z)' '' 'GO'",
          rescale("extra  ", "pass"),
          "copy  &IN=_tmp &OUT=PASS",
          rescale("extra ", "plith"),
          "copy  &IN=_tmp &OUT=PLITH",
          "holes3d   &COLLAR=pcol &SURVEY=psur &SAMPLE1=pass &SAMPLE2=plith &OUT=prof &ERRORS=PERROR "
          "*BHID=BHID *XCOLLAR=XCOLLAR *YCOLLAR=YCOLLAR *ZCOLLAR=ZCOLLAR *FROM=FROM *TO=TO *AT=AT *BRG=BRG "
          "*DIP=DIP @ENDPOINT=0 @PRINT=0 @ECHO=0",
      }));
  EXPECT_TRUE(form().visible());  // open for another run
}

TEST_F(ProfilesOnPlan, ACancelledDialogOrATextThatIsNoNumberRunsNothing) {
  g_current_file = "bhdes";  // an earlier answer
  driver.answer_open_file(std::nullopt);
  apply("13", "200", "1");
  EXPECT_EQ(recorder.commands(), (std::vector<std::string>{"unload-all-data"}));
  struct Case {
    const char *dip, *direction, *factor, *message;
  } const cases[] = {
      {"13x", "200", "1",
       "The box \"Regional dip\" of the Profplan form must hold a number from -90 to 90 (it holds \"13x\")."},
      {"13", "", "1",
       "The box \"Regional dip dir\" of the Profplan form must hold a number from -360 to 360 (it holds "
       "\"\")."},
      // would add an expression of its own
      {"13", "200", "1' 'TO=0",
       "The box \"Vertical factor\" of the Profplan form must hold a number above 0 and at most 100 (it "
       "holds "
       "\"1' 'TO=0\")."},
      {"13", "200", "0",
       "The box \"Vertical factor\" of the Profplan form must hold a number above 0 and at most 100 (it "
       "holds "
       "\"0\")."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    recorder.clear();
    driver.expect_message(std::string(c.message) + " Nothing was run.");
    apply(c.dip, c.direction, c.factor);
    EXPECT_TRUE(recorder.commands().empty());
  }
}

// Two holes of two samples each, carried out by the stand-in with regional dip 45 towards 90 and a
// factor of 2. Both holes run at azimuth 90, along the regional dip direction, so the angle between
// them is 0 and the apparent dip ALPHA is atan(tan 45 cos 0) = 45. The plan length is then
// |tan(ALPHA) cos(B0) - sin(B0)| cos(ALPHA) LENGTH = |sin(ALPHA - B0)| LENGTH:
//   H1, B0 60:   |sin(45 - 60)| = sin 15 = 0.258819 per metre drilled;
//   H2, B0 -30:  |sin(45 + 30)| = sin 75 = 0.965926 per metre drilled.
// Each depth becomes depth * (PLEN / LENGTH) * 2, so H1's 0-10 and 10-14 become 0-5.176381 and
// 5.176381-7.246933, H2's 0-4 and 4-6 become 0-7.727407 and 7.727407-11.591110. The flat holes
// start at their first sample's X, Y, Z; H1 (B0 above 0) runs at bearing 180 (south, Y falling),
// H2 at bearing 0 (north); each sample sits at the middle of its new depths, at the collar's height.
TEST_F(ProfilesOnPlan, TheStandInLaysTheHolesFlatAtTheirPlanLengths) {
  platform::use_standin();
  Table holes({{"BHID", FieldType::Alpha, 8},
               {"FROM"},
               {"TO"},
               {"LENGTH"},
               {"X"},
               {"Y"},
               {"Z"},
               {"A0"},
               {"B0"},
               {"AU"},
               {"REEF", FieldType::Alpha, 8},
               {"ROCK", FieldType::Alpha, 8}});
  struct Sample {
    const char* hole;
    double from, to, x, y, z, b0;
  } const samples[] = {{"H1", 0, 10, 100, 500, 50, 60},
                       {"H1", 10, 14, 101, 500, 45, 60},
                       {"H2", 0, 4, 300, 700, 20, -30},
                       {"H2", 4, 6, 301, 700, 21, -30}};
  for (const auto& s : samples) {
    const auto r = holes.add_row();
    holes.set_text(0, r, s.hole);
    const double values[] = {s.from, s.to, s.to - s.from, s.x, s.y, s.z, 90, s.b0, 1.5};
    for (std::size_t f = 0; f < std::size(values); ++f) holes.set_number(f + 1, r, values[f]);
    holes.set_text(10, r, "A1");
    holes.set_text(11, r, "QTZ");
  }
  platform::dm::write_table_file(base::resolve("bhdes.dm"), holes);
  driver.answer_open_file("C:\\proj\\bhdes.dm");
  driver.expect_message("Complete");
  apply("45", "90", "2");
  ASSERT_TRUE(error_log->entries().empty()) << error_log->entries().front().description;

  const double sin15 = std::sin(15 * std::numbers::pi / 180), sin75 = std::sin(75 * std::numbers::pi / 180);
  struct Flat {
    double from, to, x, y, z;
  } const expected[] = {
      {0, 10 * sin15 * 2, 100, 500 - 5 * sin15 * 2, 50},
      {10 * sin15 * 2, 14 * sin15 * 2, 100, 500 - 12 * sin15 * 2, 50},
      {0, 4 * sin75 * 2, 300, 700 + 2 * sin75 * 2, 20},
      {4 * sin75 * 2, 6 * sin75 * 2, 300, 700 + 5 * sin75 * 2, 20},
  };
  EXPECT_NEAR(expected[1].to, 7.246933, 1e-6);
  EXPECT_NEAR(expected[3].to, 11.591110, 1e-6);
  const Table prof = platform::dm::read_table_file(base::resolve("prof.dm"));
  ASSERT_EQ(prof.rows(), std::size(expected));
  for (std::size_t r = 0; r < prof.rows(); ++r) {
    SCOPED_TRACE(r);
    const double got[] = {prof.number(field(prof, "FROM"), r), prof.number(field(prof, "TO"), r),
                          prof.number(field(prof, "X"), r), prof.number(field(prof, "Y"), r),
                          prof.number(field(prof, "Z"), r)};
    const double want[] = {expected[r].from, expected[r].to, expected[r].x, expected[r].y, expected[r].z};
    for (std::size_t k = 0; k < 5; ++k) EXPECT_NEAR(got[k], want[k], 1e-6) << k;
    EXPECT_EQ(prof.text(field(prof, "ROCK"), r), "QTZ");
  }
}

}  // namespace
