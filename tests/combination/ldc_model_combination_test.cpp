// The LDC model combination (operation code 71): the commands of a reef with three domains in 3D and
// in 2D, the display, the report's rows, the reefs left out and the cut-off list refused, against the
// recorder with scripted statistics files.
#include "combination/ldc_model_combination.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "base/clock.h"
#include "base/errors.h"
#include "blockmodels/block_model_operations.h"
#include "blockmodels/frm_prop.h"
#include "combination_commands.h"
#include "shared/frm_reefs.h"
#include "shared/frm_sel_var.h"
#include "shared/helpers_fixture.h"
#include "shell/step_registry.h"
#include "support/shell_windows.h"

namespace {

using namespace combination_testing;

// Each domain's blocks on the grade prototype, then merged in domain order (g_time_delay 40: a wait
// is "wait 40", ten delays "wait 100").
Lines domain_blocks(const std::string& reef, const std::vector<int>& domains) {
  Lines c;
  for (int d : domains) {
    const std::string dom = std::to_string(d);
    c.push_back("ijkgen  &PROTO=sprogr &IN=ldc_" + reef + "_d" + dom +
                " &OUT=_tmp *X=XC *Y=YC *Z=ZC @PSMODEL=1");
    c.push_back("sortx  &IN=_tmp &OUT=_tmp" + dom + " *KEY1=IJK @BINS=5 @ORDER=1");
    c.push_back("wait 40");
  }
  c.push_back("copy  &IN=_tmp" + std::to_string(domains.front()) + " &OUT=_tmpm2");
  c.push_back("wait 40");
  for (std::size_t i = 1; i < domains.size(); ++i) {
    c.push_back("addmod  &IN1=_tmpm2 &IN2=_tmp" + std::to_string(domains[i]) +
                " &OUT=_tmpm1 @TOLERNCE=0.0001");
    c.push_back("sortx  &IN=_tmpm1 &OUT=_tmpm2 *KEY1=IJK @BINS=5 @ORDER=1");
    c.push_back("wait 40");
  }
  return c;
}

Lines merge_and_statistics(const std::string& reef, bool profile_6 = false) {
  const std::string output = "rr_" + reef + "mod_ALL1";
  Lines c = {
      "sortx  &IN=_tmpm3 &OUT=_tmpm4 *KEY1=IJK @BINS=5 @ORDER=1",
      "addmod  &IN1=" + reef + "_pgeom &IN2=_tmpm4 &OUT=_tmpm5 @TOLERNCE=0.0001",
      "copy  &IN=_tmpm5 &OUT=_tmpm6 {PROPG>0.000001} ",
      "sortx  &IN=_tmpm6 &OUT=_tmpm7 *KEY1=IJK @BINS=5 @ORDER=1",
      "wait 40",
      "extra  &IN=_tmpm7 &OUT=" + output +
          " @ECHO=0 'TP1=TP1/PROPGR*PROPG' 'TP2=TP2/PROPGR*PROPG' 'TP3=TP3/PROPGR*PROPG' "
          "'TP4=TP4/PROPGR*PROPG' 'TP5=TP5/PROPGR*PROPG' 'TP6=TP6/PROPGR*PROPG' 'TP7=TP7/PROPGR*PROPG' 'GO'",
      "wait 40",
      "stats  &IN=_tmpm2 &OUT=STATSGB ''",
      "wait 40",
      "unload-all-data",
      stats_output("statsgb", "STATSGB.TXT", true),
      "wait 100"};
  if (!profile_6) {
    const Lines combined = {
        "extra  &IN=" + output + " &OUT=_tmpcom @ECHO=0 'VOL=XINC*YINC*ZINC*PROPG' '' 'GO'",
        "wait 40",
        "stats  &IN=_tmpcom &OUT=statscom" + kSeventeen,
        "wait 40",
        stats_output("statscom", "statscom1.txt"),
        "wait 100"};
    c.insert(c.end(), combined.begin(), combined.end());
  }
  return c;
}

const Lines kSlice3d = {"slimod  &PROTO=sprogeo &IN=_tmpm2 &OUT=_tmpm3", "wait 40"};

class LdcCombination : public helpers_testing::RecordedProject {
 protected:
  LdcCombination() {
    testing_support::register_shell_windows();
    shell::register_step_routine(kLdcCombination, [] { m_op7_ldc_p083(); });
    base::set_clock([] { return base::DateTime{2026, 12, 31, 9, 5, 3}; });
    g_site_profile = 3;
    g_domain_type = 1;
    g_op_code = 71;
    write("OXV.mdb", "");
    write("reef_4.txt", "A1\r\nB\r\n");
    write("cur_cutoff.txt", "6\r\n0.5\r\n0.7\r\n0.9\r\n1.1\r\n1.5\r\n2.0\r\n");
    for (const char* file : {"ldc_A1_d1", "ldc_A1_d2", "ldc_A1_d3", "ldc_B_d1", "ldc_B_d2", "ldc_B_d3"})
      write(std::string(file) + ".dm", "");
    recorder.write_outputs("rr_");  // the combined models, as the package leaves them
    recorder.on_command("'_TMP.TXT'", [this](const std::string&) { write("_TMP.TXT", domains); });
    recorder.write_file_on("'STATSGB.TXT'", "STATSGB.TXT",
                           "FIELD,NRECORDS,NSAMPLES,MINIMUM,MAXIMUM,MEAN,VARIANCE,TOTAL\r\n"
                           "PROPGR,20,20,0.0500005,1,0.6250004,0.08,12.5\r\n"
                           "AU,20,20,0.5,9.5,2.5,1.5,50\r\n");
    // The combined model carries every field the report shows.
    std::string combined = std::string(kStatsHead) + "PROPG,38,38,0.0000125,1,0.5,19\r\n";
    for (const char* field : {"VT", "CW", "DIP", "PCODE", "SG", "DISSOL", "AU"})
      combined += std::string(field) + ",38,38,1,3,2,76\r\n";
    for (int k = 1; k <= 7; ++k)
      combined +=
          "TP" + std::to_string(k) + ",38,38,.1,.9,.5,19\r\nGP" + std::to_string(k) + ",38,38,.2,4,2,76\r\n";
    combined += "VOL,38,38,0,2500,1300,49400\r\n";
    recorder.write_file_on("'statscom1.txt'", "statscom1.txt", combined);
    driver.on_modal("frm_projcode", [](forms::Form& codes) { codes.hide(); });  // "rr", Ruvessa Ridge
    forms::instance<frm_sel_var>().List2.add_item("AU");
    forms::instance<frm_reefs>().rcb[1].set_value(forms::vbChecked);
  }
  ~LdcCombination() override {
    base::reset_clock();
    shell::clear_step_registry();
  }

  void write(const std::string& name, const std::string& content) {
    std::ofstream(base::resolve("C:\\proj\\" + name), std::ios::binary) << content;
  }
  std::string read(const std::string& name) const { return project.read_text(name); }
  Lines log_lines() const { return crlf_lines(read("log_gg_LDC.txt")); }
  // The commands from the first domain's placement on.
  Lines combination_commands() const {
    const auto& t = driver.transcript;
    auto at = std::find_if(t.begin(), t.end(), [](const std::string& c) { return c.starts_with("ijkgen"); });
    return Lines(at, t.end());
  }
  // The lines of the reef's table (after the pass header and the banner) that carry a figure, counted
  // from 1; the class numbers of the TP and GP lines do not count.
  std::vector<std::size_t> lines_with_values() const {
    const Lines lines = log_lines();
    std::vector<std::size_t> with_values;
    for (std::size_t i = 10; i < lines.size(); ++i) {
      const std::string& line = lines[i];
      const bool class_line = line.rfind("TP", 0) == 0 || line.rfind("GP", 0) == 0;
      if (line.find_first_of("0123456789", class_line ? 3 : 0) != std::string::npos)
        with_values.push_back(i - 9);
    }
    return with_values;
  }
  bool main_window_shown() const {
    const forms::Form* main = forms::find_form("frmMain");
    return main && main->visible();
  }

  std::string domains = "1\r\n2\r\n3\r\n";
};

TEST_F(LdcCombination, ThreeDomainsIn3dThroughTheOperationCode) {
  driver.expect_message("Complete");
  run_block_model_operation();
  ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;
  EXPECT_EQ(driver.transcript.front(), "unload-all-data");
  EXPECT_EQ(combination_commands(),
            joined({domain_blocks("A1", {1, 2, 3}), kSlice3d, merge_and_statistics("A1"), {"wait 4"}}));
  // Profile 3: the grade model before the merge and the combined model fill their rows.
  const Lines lines = log_lines();
  ASSERT_GT(lines.size(), 20u);
  EXPECT_EQ(Lines(lines.begin(), lines.begin() + 11),
            (Lines{"", "Ruvessa Ridge", "", std::string(71, '_'), "Date :12/31/26   time :09:05:03",
                   std::string(71, '_'), "", std::string(30, '-'), "Reef: A1", std::string(30, '-'), ""}));
  // Values in the rows of the combined model (7, 16, 20, 24, 28, 32, 36, 41, the volume 47, TP1-7 51 to
  // 57 and GP1-7 59 to 65 under the heading 58) and of the grade model before the merge (11, 40); 14
  // names the composite type.
  const std::vector<std::size_t> expected = {7,  11, 14, 16, 20, 24, 28, 32, 36, 40, 41, 47, 51,
                                             52, 53, 54, 55, 56, 57, 59, 60, 61, 62, 63, 64, 65};
  EXPECT_EQ(lines_with_values(), expected);
  for (const std::string line :
       {"Combined      | 38           | 1.2E-05      | 1            | .5 ",
        "Combined      | 20           | .05          | 1            | .625 ",
        "Kriged model  |              | .5           | 9.5          | 2.5 ", "Combined model      : 49400 "})
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
  EXPECT_EQ(g_current_reef, "A1");
  EXPECT_TRUE(main_window_shown());
}

TEST_F(LdcCombination, TwoDimensionalModelsAreKeyedOnTheLdcGrade) {
  forms::instance<FRM_PROP>().Option4.set_value(false);
  domains = "1\r\n";
  driver.expect_message("Complete");
  m_op7_ldc_p083();
  EXPECT_EQ(
      combination_commands(),
      joined({domain_blocks("A1", {1}),
              {"promod  &IN=_tmpm2 &OUT=_tmpm *KEY1=AUBLK @DENSITY=1.0 @OVERLAP=2 @OPTIMISE=2 @TOL=0.001 "
               "@PRINT=0 @ECHO=0",
               "slimod  &PROTO=sprogeo &IN=_tmpm &OUT=_tmpm3", "wait 40"},
              merge_and_statistics("A1"),
              {"wait 4"}}));
}

TEST_F(LdcCombination, DisplayForEachReefAndProfile6) {
  // Profile 6 gathers only the grade model's statistics; the display shows each reef's model and
  // waits for the user's message before the next reef.
  g_site_profile = 6;
  forms::instance<frm_reefs>().rcb[2].set_value(forms::vbChecked);
  forms::instance<FRM_PROP>().Check1.set_value(forms::vbChecked);
  driver.expect_message("Reef A1 Complete");
  driver.expect_message("Reef B Complete");
  driver.expect_message("Complete");
  m_op7_ldc_p083();
  ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;
  const auto display = [](const std::string& reef) {
    return Lines{"unload-all-data",       "get-wf-data &reef_tr &reef_pt",
                 "wf-display-show",       "open-model-file &rr_" + reef + "mod_ALL1 '1.0' 'yes'",
                 "model-wf-display-show", "percentile-fill 'AU' '8.0'",
                 "zoom-all-graphics",     "wf-display-show",
                 "model-wf-display-show", "wait 40"};
  };
  const Lines sent = combination_commands();
  for (const char* reef : {"A1", "B"}) {
    const Lines one =
        joined({domain_blocks(reef, {1, 2, 3}), kSlice3d, merge_and_statistics(reef, true), display(reef)});
    EXPECT_NE(std::search(sent.begin(), sent.end(), one.begin(), one.end()), sent.end()) << reef;
  }
  const auto& shown = driver.shown();
  EXPECT_EQ(shown[0].style, dialogs::vbInformation | dialogs::vbSystemModal);
  // Only the grade model before the merge: lines 11 and 40 (14 names the composite type).
  const std::vector<std::size_t> grade_rows = {11, 14, 40};
  const auto with_values = lines_with_values();
  ASSERT_GE(with_values.size(), 3u);
  EXPECT_EQ(std::vector<std::size_t>(with_values.begin(), with_values.begin() + 3), grade_rows);
}

TEST_F(LdcCombination, AReefWithoutBlocksOrDomainsIsLeftOutAndNamed) {
  // B's second block file is missing; A1 has no domains: both are named, nothing is sent for them.
  forms::instance<frm_reefs>().rcb[2].set_value(forms::vbChecked);
  std::filesystem::remove(base::resolve("C:\\proj\\ldc_B_d2.dm"));
  recorder.on_command("count  &IN=A1dom_per", [this](const std::string&) { domains = ""; });
  recorder.on_command("count  &IN=Bdom_per", [this](const std::string&) { domains = "1\r\n2\r\n"; });
  driver.expect_message(
      "These reefs were not combined:\r\nA1: it has no domains\r\nB: the LDC block file ldc_B_d2.dm is "
      "missing. "
      "Post Processing > LDC Block Model makes it.");
  m_op7_ldc_p083();
  EXPECT_TRUE(combination_commands().empty());
  const Lines lines = log_lines();
  for (const char* line :
       {"Reef A1 not combined: it has no domains",
        "Reef B not combined: the LDC block file ldc_B_d2.dm is missing. Post Processing > LDC "
        "Block Model makes it."})
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
  EXPECT_TRUE(main_window_shown());
}

TEST_F(LdcCombination, ACutoffListOfOtherThanSixGradesIsRefusedBeforeAnythingIsSent) {
  write("cur_cutoff.txt", "4\r\n0.5\r\n0.7\r\n0.9\r\n1.1\r\n");
  driver.expect_message(
      "The LDC blocks hold seven classes (TP1 to TP7), which need six cut-offs; cur_cutoff.txt holds 4.");
  m_op7_ldc_p083();
  EXPECT_TRUE(driver.transcript.empty());
  EXPECT_TRUE(main_window_shown());
}

// The combined model of an earlier run is kept aside while the run writes its own: a run that stops
// before it writes one puts the earlier model back, and its stop says so.
TEST_F(LdcCombination, AStoppedCombinationPutsTheEarlierModelBackAndSaysSo) {
  write("rr_A1mod_ALL1.dm", "the earlier model");
  std::filesystem::last_write_time(base::resolve("C:\\proj\\rr_A1mod_ALL1.dm"),
                                   std::filesystem::file_time_type::clock::now() - std::chrono::hours(5));
  // The package refuses the command that writes the model, and writes none.
  recorder.on_command("extra  &IN=_tmpm7", [](const std::string&) {
    std::filesystem::remove(base::resolve("C:\\proj\\rr_A1mod_ALL1.dm"));
    base::raise_error(440, "field TP1 is not in the file");
  });
  m_op7_ldc_p083();
  ASSERT_EQ(log->entries().size(), 1u);
  ASSERT_FALSE(driver.notices().empty());
  EXPECT_TRUE(
      driver.notices().back().text.ends_with("field TP1 is not in the file\nrr_A1mod_ALL1: the earlier "
                                             "one is kept"))
      << driver.notices().back().text;
  EXPECT_EQ(read("rr_A1mod_ALL1.dm"), "the earlier model");
}

TEST_F(LdcCombination, AFailureShowsTheMainWindow) {
  // The package rejects the placement: the run ends through its handler (323) with the context.
  recorder.raise_on("ijkgen", "ldc_A1_d1 is not a block file");
  m_op7_ldc_p083();
  ASSERT_EQ(log->entries().size(), 1u);
  EXPECT_EQ(log->entries()[0].error_number, 323);
  EXPECT_EQ(log->entries()[0].context, "Error in combining the grade and geological model");
  EXPECT_TRUE(main_window_shown());
}

}  // namespace
