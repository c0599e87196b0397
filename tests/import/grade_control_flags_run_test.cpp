// The grade-envelope flags of site profile 2 carried out by the stand-in engine from the site's
// exports: bha built by the site import, the envelope and pod intervals found from its samples, and bha
// rebuilt with GFLAG and HFLAG by the import's flag run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gradecontrol/m_Flag_Gc_p071.h"
#include "import/site_fixture.h"
#include "import/site_import.h"
#include "platform/datamine/engine.h"

namespace {

// Two holes straight down from collars at RL 960 (inside the level band 939 to 966 of the options
// form). DH1: 0-1 m AU 0.5, 1-2 m AU 0.05, 2-3 m AU 0.4; DH2: 0-1 m AU 0.02, 1-2 m AU 0.12.
const std::string kCollar =
    "HOLEID,VDK_EAST,VDK_NORTH,VDK_RL,PROJECTCODE,DRILL_TYPE\r\nDH1,100,200,960,P1,Core\r\nDH2,110,210,960,"
    "P1,RC\r\n";
const std::string kAssay =
    "HOLEID,SAMPLEID,SAMPFROM,SAMPTO,Au_ppm_BEST,PROJECTCODE,Res_Zone,Res_Flag,Res_Use,SAMPLETYPE\r\n"
    "DH1,S1,0,1,0.5,P1,Z,F,U,T\r\nDH1,S2,1,2,0.05,P1,Z,F,U,T\r\nDH1,S3,2,3,0.4,P1,Z,F,U,T\r\n"
    "DH2,S4,0,1,0.02,P1,Z,F,U,T\r\nDH2,S5,1,2,0.12,P1,Z,F,U,T\r\n";
const std::string kSurvey =
    "HOLEID,DEPTH,VDK_AZIMUTH,DIP,PROJECTCODE\r\nDH1,0,0,-90,P1\r\nDH2,0,0,-90,P1\r\n";
const std::string kStrat =
    "HOLEID,GEOLFROM,GEOLTO,PROJECTCODE,Strat_ID\r\nDH1,0,3,P1,R1\r\nDH2,0,2,P1,R1\r\n";

class GradeControlFlagsRun : public site_testing::SiteImportTest {
 protected:
  GradeControlFlagsRun() {
    recorder.on_command("", [](const std::string& command) { platform::dm::run_standin_command(command); });
    g_site_profile = 2;
    write("collar file.csv", kCollar);
    write("assay file.csv", kAssay);
    write("survey file.csv", kSurvey);
    write("stratigraphy file.csv", kStrat);
  }
};

// With the options form's design values (envelope: cut-off 0.1, inclusive distance 6 m; pods: 0.35,
// 3 m): DH1's low metre 1-2 lies between two high samples and within both distances, so its envelope
// and its pod both run 0-3 m; DH2 has one envelope sample, 1-2 m (0.12 >= 0.1), and no pod.
TEST_F(GradeControlFlagsRun, FlagsTheSamplesOfBhaThroughTheEngine) {
  g_batch_flag = kTrue;
  form().show();
  for (auto* box : {&form().Check1, &form().Check2, &form().Check3, &form().Check4}) tick(*box);
  m_import_kelbrun_p022();
  ASSERT_EQ(g_step_done, kTrue);
  form().unload();
  ASSERT_EQ(project.column("bha", "AU"), (std::vector<std::string>{"0.5", "0.05", "0.4", "0.02", "0.12"}));

  g_step_done = kFalse;
  m_Flag_Gc_p071();
  EXPECT_EQ(read("gflag.csv"), "DH1, 0 , 3 ,1\r\nDH2, 1 , 2 ,1\r\n");
  EXPECT_EQ(read("hflag.csv"), "DH1, 0 , 3 ,1\r\n");
  EXPECT_EQ(project.column("bha", "BHID"), (std::vector<std::string>{"DH1", "DH1", "DH1", "DH2", "DH2"}));
  EXPECT_EQ(project.column("bha", "GFLAG"), (std::vector<std::string>{"1", "1", "1", "0", "1"}));
  EXPECT_EQ(project.column("bha", "HFLAG"), (std::vector<std::string>{"1", "1", "1", "0", "0"}));
  EXPECT_EQ(g_step_done, kTrue);
}

}  // namespace
