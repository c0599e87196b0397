// The monthly reconciliation of one month on the demo project, carried out by the Datamine stand-in:
// the surveys of January and February 1998 6 m apart, February's mining perimeter, and a combined
// model of 5 x 5 x 2 m cells with two grade classes, from the start model to recon_stats.CSV.
#include <gtest/gtest.h>

#include "recon_demo_files.h"
#include "reconciliation/frm_recon.h"
#include "shared/shared_state.h"
#include "support/demo_project.h"

namespace {

using platform::dm::Field;
using platform::dm::FieldType;
using recon_testing::Row;

class MonthlyReconDemo : public recon_testing::ReconDemoProject {
 protected:
  void SetUp() override {
    ReconDemoProject::SetUp();
    // January's survey at 1104, February's at 1110: 6 m placed above January's surface.
    recon_testing::write_flat_surface("jan98tr", "jan98pt", "1104");
    recon_testing::write_flat_surface("feb98tr", "feb98pt", "1110");
    recon_testing::write_dm_table("feb98st", recon_testing::perimeter_fields(),
                                  recon_testing::rectangle("1", 1050, 1150, 2050, 2150));
    // spro25 and the original combined model on it: 5 x 5 x 2 m cells over X 1000-1200,
    // Y 2000-2200, Z 1100-1120, each filled (FILLVOL 50), SG 2.5 (125 t), with class 1 holding 50 t
    // at Au 1 (diluted .8, reconciled .4) and class 2 25 t at Au 3 (2.5, .6); classes 3-7 empty.
    std::vector<Row> centres;
    for (int i = 0; i < 40; ++i)
      for (int j = 0; j < 40; ++j)
        for (int k = 0; k < 10; ++k)
          centres.push_back(
              {std::to_string(1002.5 + 5 * i), std::to_string(2002.5 + 5 * j), std::to_string(1101 + 2 * k)});
    recon_testing::write_dm_table("_cmpts", {Field("X"), Field("Y"), Field("Z")}, centres);
    auto dm = platform::create_datamine(platform::kDatamineApplication);
    dm->ParseCommand("protom  &OUT=spro25 @ROTMOD=0 'N' 'N' '1000' '2000' '1100' '5' '5' '2' '40' '40' '10'");
    dm->ParseCommand("ijkgen  &PROTO=spro25 &IN=_cmpts &OUT=_cmcells *X=X *Y=Y *Z=Z");
    std::string values =
        "'FILLVOL=50' 'SG=2.5' 'T1=50' 'T2=25' 'AU1=1' 'AU2=3' 'DAU1=0.8' 'DAU2=2.5' "
        "'RAU1=0.4' 'RAU2=0.6' ";
    for (int k = 3; k <= 7; ++k) {
      const std::string n = std::to_string(k);
      values += "'T" + n + "=0' 'AU" + n + "=0' 'DAU" + n + "=0' 'RAU" + n + "=0' ";
    }
    // The fields the new combined model drops, and those the final model drops.
    for (const char* field :
         {"DILS", "DISSOL", "DILG", "PCODE", "MCAF", "PCAF", "TF", "TT", "RESCLASS", "TOT"})
      values += std::string("'") + field + "=1' ";
    dm->ParseCommand("extra  &IN=_cmcells &OUT=gc_comb @ECHO=0 " + values + "'' 'GO'");

    auto& form = forms::instance<frm_recon>();
    form.show();
    form.Text1.set_text("gc_comb");
    form.Combo1.set_text("feb");
    form.Combo3.set_text("feb");
    for (forms::CheckBox* box : {&form.Check1, &form.Check2, &form.Check3, &form.Check4, &form.Check5})
      box->set_value(forms::vbChecked);
  }
};

TEST_F(MonthlyReconDemo, OneMonthFromTheSurveysToTheStatisticsLine) {
  driver.expect_message("Complete");
  forms::instance<frm_recon>().Command2.click();
  ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;
  // Mined in February: the perimeter's 100 x 100 m from 1104 to 1110, 1,200 cells of 50 m3:
  // 60,000 m3 at SG 2.5, 150,000 t. Each cell: 75 t in classes, 50 t of waste: 90,000 t of ore,
  // 60,000 t of waste. Reconciled Au .4 is below .5 (first group): 60,000 t at Au 1, .8, .4; .6 is
  // from .5 to .66 (second group): 30,000 t at 3, 2.5, .6; the third group is empty. All: 90,000 t,
  // Au (60,000 + 90,000) / 90,000 = 1.66666666666667, diluted (48,000 + 75,000) / 90,000 =
  // 1.36666666666667, reconciled (24,000 + 18,000) / 90,000 = .466666666666667.
  EXPECT_EQ(
      testing_support::file_lines(drives, "C:\\proj\\recon_stats.CSV"),
      (std::vector<std::string>{"feb,98, 60000 , 150000 , 60000 , 60000 , 1 , .8 , .4 , 30000 , 3 , 2.5 , .6 "
                                ", 0 , 0 , 0 , 0 , 90000 , 1.66666666666667 , 1.36666666666667 , "
                                ".466666666666667 "}));
}

}  // namespace
