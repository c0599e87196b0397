// "Adjust boreholes to Reef Surface": the command script for two ticked reefs, and the script carried
// out by the stand-in on a few holes and two flat reef surfaces.
#include "dataprep/borehole_reef_adjustment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dataprep/dataprep_fixture.h"
#include "dataprep/dataprep_steps.h"
#include "platform/datamine/table.h"
#include "shell/frm_ok.h"
#include "support/demo_files.h"

namespace {

using dataprep_testing::concat;
using platform::dm::FieldType;
using platform::dm::Table;
using testing_support::field;

const std::vector<std::string> kOneSampleAndStrings = {
    "extra  &IN=bha &OUT=_TMP @ECHO=0 'FLAG=0' 'IF (BHID<>PREV(BHID))' 'FLAG=1' 'END' 'IF "
    "(BHID<>NEXT(BHID))' "
    "'FLAG=1' 'END' '' 'GO'",
    "extra  &IN=_tmp &OUT=_TMP1 @ECHO=0 'IF (REEF==PREV(REEF))' 'IF (PREV(FLAG)==1)' 'FLAG=1' 'END' 'END' '' "
    "'GO'",
    "copy  &IN=_tmp1 &OUT=_tmp2 {FLAG=0}",
    "extra  &IN=_TMP2 &OUT=_TMP3 @ECHO=0 'FLAG=0' 'IF (BHID<>PREV(BHID))' 'FLAG=1' 'END' '' 'GO'",
    "copy  &IN=_tmp3 &OUT=_tmp4 {FLAG=1}",
    "copynr  &IN=_tmp4 &OUT=_TMP",
    "extra  &IN=_TMP &OUT=_TMP1 @ECHO=0 'PVALUE=RECORDNO' 'PTN=1' 'SYMBOL=201' 'LSTYLE=1001' '' 'GO'",
    "extra  &IN=_TMP &OUT=_TMP2 @ECHO=0 'PTN=2' 'PVALUE=RECORDNO' 'SYMBOL=201' 'LSTYLE=1001' '' 'GO'",
    "append  &IN1=_tmp1 &IN2=_tmp2 &OUT=_TMP3 @SEQUENCE=0 @PROTODD=0 @PRINT=0",
    "sortx  &IN=_tmp3 &OUT=_tmp3s *KEY1=BHID *KEY2=PVALUE *KEY3=PTN @BINS=5 @ORDER=1",
    "copy  &IN=_tmp3s &OUT=_tmpD {B0>0.0001}",
    "copy  &IN=_tmp3s &OUT=_tmpU {B0<0}",
};

std::vector<std::string> drape(const std::string& reef) {
  const std::string keep = "'XPT=X' 'YPT=Y' 'ZPT=Z' 'XP=X' 'YP=Y' 'ZP=Z' '' 'GO'";
  return {"copy  &IN=_tmpd &OUT=_tmp {REEF='" + reef + "'}",
          "extra  &IN=_tmp &OUT=_TMP1 @ECHO=0 " + keep,
          "perdtm  &PERIMIN=_tmp1 &PERIMOUT=_tperdtm_" + reef + "_d &WIRETR=ect_t_tr &WIREPT=ect_t_pt",
          "copy  &IN=_tmpu &OUT=_tmp {REEF='" + reef + "'}",
          "extra  &IN=_tmp &OUT=_TMP1 @ECHO=0 " + keep,
          "perdtm  &PERIMIN=_tmp1 &PERIMOUT=_tperdtm_" + reef + "_u &WIRETR=ect_b_tr &WIREPT=ect_b_pt"};
}

class BoreholeReefAdjustment : public dataprep_testing::DataprepTest {
 protected:
  BoreholeReefAdjustment() {
    register_dataprep_steps();
    g_site_profile = 2;
    drives.write("C:\\proj\\reef_4.txt", "A1\r\nB1\r\nC1\r\n");
  }
  // The confirmation form's Apply for operation code 7, the main window unloaded as the menu item
  // leaves it.
  void confirm() {
    g_op_code = 7;
    EXPECT_FALSE(testing_support::main_window().loaded());
    forms::instance<frm_ok>().show();
    driver.click(forms::instance<frm_ok>().Command1);
  }
};

TEST_F(BoreholeReefAdjustment, DrapesEachTickedReefDownAndUpOntoItsOwnSurface) {
  tick_reefs({1, 3});
  confirm();
  EXPECT_EQ(recorder.commands(), concat({kOneSampleAndStrings, drape("A1"), drape("C1")}));
  EXPECT_TRUE(testing_support::main_window().visible());  // the step ends in the main window
  // No reef ticked: the strings are made, nothing is draped.
  recorder.clear();
  forms::instance<frm_reefs>().unload();
  testing_support::main_window().unload();
  confirm();
  EXPECT_EQ(recorder.commands(), kOneSampleAndStrings);
}

TEST_F(BoreholeReefAdjustment, StopsBeforeSendingAnythingWhenDatamineIsNotStarted) {
  host->datamine_running = false;
  recorder.set_package_running(false);
  driver.expect_message(
      "DataMine is not running.  Please open DataMine before attempting to run any processes.  Open "
      "DataMine now and select <Yes> to continue with the process, or select <No> to cancel.",
      dialogs::vbNo);
  tick_reefs({1});
  confirm();
  EXPECT_TRUE(recorder.commands().empty());
  EXPECT_TRUE(testing_support::main_window().visible());
}

// A flat wireframe square 0..100 in plan at height z: two triangles.
void write_flat_surface(const std::string& name, double z) {
  Table triangles({{"TRIANGLE"}, {"PID1"}, {"PID2"}, {"PID3"}});
  const double pids[2][3] = {{1, 2, 3}, {1, 3, 4}};
  for (int t = 0; t < 2; ++t) {
    const auto r = triangles.add_row();
    triangles.set_number(0, r, t + 1);
    for (int k = 0; k < 3; ++k) triangles.set_number(k + 1, r, pids[t][k]);
  }
  Table points({{"PID"}, {"XP"}, {"YP"}, {"ZP"}});
  const double corners[4][2] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
  for (int p = 0; p < 4; ++p) {
    const auto r = points.add_row();
    points.set_number(0, r, p + 1);
    points.set_number(1, r, corners[p][0]);
    points.set_number(2, r, corners[p][1]);
    points.set_number(3, r, z);
  }
  platform::dm::write_table_file(base::resolve(name + "_tr.dm"), triangles);
  platform::dm::write_table_file(base::resolve(name + "_pt.dm"), points);
}

// The stand-in carries the script out. Each hole's samples run waste (W), reef, waste, so the
// sample kept is its reef sample; H1 opens with two waste samples and holds two A1 samples, of
// which the first is kept. Down-dipping holes (B0 above 0.0001) are draped onto ect_t at 200, up-
// dipping ones (B0 below 0) onto ect_b at 50; B0 0 and 0.0001 are neither.
TEST_F(BoreholeReefAdjustment, TheStandInDrapesOneSamplePerHoleByItsDip) {
  platform::use_standin();
  struct Sample {
    const char *hole, *reef;
    double b0, x, y, z;
  } const samples[] = {
      {"H1", "W", 60, 10, 10, 100},      {"H1", "W", 60, 11, 10, 99},      {"H1", "A1", 60, 12, 10, 98},
      {"H1", "A1", 60, 13, 10, 97},      {"H1", "W", 60, 14, 10, 96},      {"H2", "W", 0.0001, 20, 20, 100},
      {"H2", "A1", 0.0001, 21, 20, 99},  {"H2", "W", 0.0001, 22, 20, 98},  {"H3", "W", 0, 30, 30, 100},
      {"H3", "A1", 0, 31, 30, 99},       {"H3", "W", 0, 32, 30, 98},       {"H4", "W", -0.0001, 40, 40, 100},
      {"H4", "A1", -0.0001, 41, 40, 99}, {"H4", "W", -0.0001, 42, 40, 98}, {"H5", "W", -45, 50, 50, 100},
      {"H5", "C1", -45, 51, 50, 99},     {"H5", "W", -45, 52, 50, 98},     {"H6", "W", 30, 60, 60, 100},
      {"H6", "B1", 30, 61, 60, 99},      {"H6", "W", 30, 62, 60, 98},
  };
  Table bha({{"BHID", FieldType::Alpha, 8}, {"REEF", FieldType::Alpha, 8}, {"B0"}, {"X"}, {"Y"}, {"Z"}});
  for (const auto& s : samples) {
    const auto r = bha.add_row();
    bha.set_text(0, r, s.hole);
    bha.set_text(1, r, s.reef);
    bha.set_number(2, r, s.b0);
    bha.set_number(3, r, s.x);
    bha.set_number(4, r, s.y);
    bha.set_number(5, r, s.z);
  }
  platform::dm::write_table_file(base::resolve("bha.dm"), bha);
  write_flat_surface("ect_t", 200);
  write_flat_surface("ect_b", 50);
  tick_reefs({1, 3});
  confirm();
  ASSERT_TRUE(error_log->entries().empty()) << error_log->entries().front().description;

  struct Kept {
    const char* file;
    std::vector<std::string> points;  // "hole PTN: XPT YPT ZPT -> XP YP ZP"
  } const kept[] = {
      {"_tperdtm_A1_d", {"H1 1: 12 10 98 -> 12 10 200", "H1 2: 12 10 98 -> 12 10 200"}},
      {"_tperdtm_A1_u", {"H4 1: 41 40 99 -> 41 40 50", "H4 2: 41 40 99 -> 41 40 50"}},
      {"_tperdtm_C1_d", {}},
      {"_tperdtm_C1_u", {"H5 1: 51 50 99 -> 51 50 50", "H5 2: 51 50 99 -> 51 50 50"}},
  };
  for (const auto& k : kept) {
    SCOPED_TRACE(k.file);
    const Table t = platform::dm::read_table_file(base::resolve("C:\\proj\\" + std::string(k.file) + ".dm"));
    std::vector<std::string> got;
    for (std::size_t r = 0; r < t.rows(); ++r) {
      std::string line =
          std::string(t.text(field(t, "BHID"), r)) + " " + t.value_text(field(t, "PTN"), r) + ":";
      for (const char* f : {"XPT", "YPT", "ZPT"}) line += " " + t.value_text(field(t, f), r);
      line += " ->";
      for (const char* f : {"XP", "YP", "ZP"}) line += " " + t.value_text(field(t, f), r);
      got.push_back(line);
    }
    EXPECT_EQ(got, k.points);
  }
}

}  // namespace
