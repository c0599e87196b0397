// The demo project's site database and NSR macro, carried out by the stand-in engine: the database
// has the layout the workbench reads, the import turns its blast holes into bhabl, and the macro adds
// the recoveries, NSR and error flags worked out here by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/companions/recording_error_log.h"
#include "platform/database.h"
#include "platform/datamine.h"
#include "platform/datamine/engine.h"
#include "platform/datamine/table.h"
#include "sitesuite/menu_import/bh_database.h"
#include "sitesuite/menu_import/m_nsr_p075.h"
#include "sitesuite/menu_import/m_qy_bha_p032.h"
#include "sitesuite/menu_import/site_database.h"
#include "suite_fixture.h"

namespace {

std::filesystem::path source_file(const char* relative) {
  return std::filesystem::path(OXV_SOURCE_DIR) / relative;
}

class SiteDemo : public site_testing::SuiteTest {
 protected:
  SiteDemo() {
    platform::use_standin();
    std::filesystem::copy_file(source_file("data/demo/gcs_database.mdb"),
                               base::resolve(site_testing::kSiteDatabase));
    std::filesystem::create_directories(base::resolve("C:\\Program Files\\OXV"));
    std::filesystem::copy_file(source_file("data/install/nsr_macro.mac"),
                               base::resolve("C:\\Program Files\\OXV\\nsr_macro.mac"));
    base::set_clock([] { return base::DateTime{2026, 7, 3, 14, 5, 9}; });
    base::ch_dir("C:\\proj");
  }

  static platform::dm::Table table(const std::string& name) {
    return platform::dm::read_table_file(base::resolve("C:\\proj\\" + name + ".dm"));
  }
  std::vector<std::string> nsr_log() { return testing_support::file_lines(drives, "C:\\proj\\log_nsr.txt"); }

  // The NSR run on bhabl (the suite's "Calculate NSR BH"); the prices are those of nsr_fin.txt,
  // 27.550 and 19.774.
  void calculate_nsr_of_samples() {
    g_op_code = 1;
    driver.expect_message("Completed NSR Cal");
    m_nsr_p075();
    ASSERT_EQ(g_step_done, -1) << (error_log->entries().empty() ? "" : error_log->entries()[0].description);
  }

  platform::ScopedCompanion<platform::RecordingErrorLog> error_log{
      std::make_shared<platform::RecordingErrorLog>()};
  platform::ScopedCompanion<testing_support::TestHost> host{std::make_shared<testing_support::TestHost>()};
};

// A numeric value of a record, nullopt when absent.
std::optional<double> value(const platform::dm::Table& t, const char* field, std::size_t row) {
  const int f = t.find(field);
  EXPECT_GE(f, 0) << field;
  if (f < 0) return std::nullopt;
  const double v = t.number(static_cast<std::size_t>(f), row);
  if (v <= -0.99999e30) return std::nullopt;
  return v;
}

// The record of each sample by "BHID FROM".
std::map<std::string, std::size_t> rows_by_sample(const platform::dm::Table& t) {
  std::map<std::string, std::size_t> rows;
  const auto bhid = static_cast<std::size_t>(t.find("BHID"));
  const auto from = static_cast<std::size_t>(t.find("FROM"));
  for (std::size_t r = 0; r < t.rows(); ++r)
    rows[std::string(t.text(bhid, r)) + " " + t.value_text(from, r)] = r;
  return rows;
}

TEST_F(SiteDemo, TheDatabaseHasTheTablesAndFieldsTheWorkbenchReads) {
  auto db = platform::open_database(site_testing::kSiteDatabase);
  EXPECT_EQ(db->table_names().size(), site_database_tables().size());
  for (const auto& layout : site_database_tables()) {
    const auto fields = db->table_def(layout.name).fields;
    ASSERT_EQ(fields.size(), layout.fields.size()) << layout.name;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      EXPECT_EQ(fields[i].name, layout.fields[i].name) << layout.name << " field " << i + 1;
      EXPECT_EQ(fields[i].type, layout.fields[i].type) << layout.name << "." << fields[i].name;
      if (fields[i].type == platform::FieldType::Text) {
        EXPECT_EQ(fields[i].size, layout.fields[i].size) << layout.name << "." << fields[i].name;
      }
    }
  }
}

TEST_F(SiteDemo, ImportAndNsrOfTheDemoBlastHoles) {
  auto& form = forms::instance<bh_database>();
  form.Check2.set_value(forms::vbChecked);
  form.Check3.set_value(forms::vbChecked);
  const SiteImportResult result = m_qy_bha_p032();
  ASSERT_TRUE(result.finished) << result.failed_step << ": "
                               << (error_log->entries().empty() ? "" : error_log->entries()[0].description);
  // The 25 drilled holes (B3970-001 to -004 and -007 to -027) have two samples each, 50, all marked
  // for use; the two planned holes have none.
  auto bhabl = table("bhabl");
  ASSERT_EQ(bhabl.rows(), 50u);
  auto rows = rows_by_sample(bhabl);
  // B3970-004 is collared at 1000, 2010, 3970 and drilled at bearing 90, dip 60: the middle of its
  // 0-5 m sample lies 2.5 m down the hole, X = 1000 + 2.5 cos 60 = 1001.25, Y = 2010,
  // Z = 3970 - 2.5 sin 60 = 3967.8349365.
  ASSERT_TRUE(rows.contains("B3970-004 0"));
  EXPECT_NEAR(*value(bhabl, "X", rows["B3970-004 0"]), 1001.25, 1e-6);
  EXPECT_NEAR(*value(bhabl, "Y", rows["B3970-004 0"]), 2010, 1e-6);
  EXPECT_NEAR(*value(bhabl, "Z", rows["B3970-004 0"]), 3967.8349365, 1e-6);

  calculate_nsr_of_samples();
  bhabl = table("bhabl");
  rows = rows_by_sample(bhabl);
  // NSR = CUTOT x CUREC/100 x 27.55 + AUTOT x AUREC/100 x 19.774, recoveries by zone (oxide the
  // cyanide-soluble share, supergene 85/80, mixed 75/70, chalcocite blanket 90/75, hypogene 88/65).
  const std::map<std::string, double> nsr{
      // OX: CUREC 100 x 0.6/0.8 = 75, AUREC 100 x 0.9/1.2 = 75; 0.8 x 0.75 x 27.55 = 16.53,
      // 1.2 x 0.75 x 19.774 = 17.7966.
      {"B3970-001 0", 16.53 + 17.7966},
      // SS: 1.4 x 0.85 x 27.55 = 32.7845; 0.6 x 0.8 x 19.774 = 9.49152.
      {"B3970-001 5", 32.7845 + 9.49152},
      // SS: 1.1 x 0.85 x 27.55 = 25.75925; 0.5 x 0.8 x 19.774 = 7.9096.
      {"B3970-002 0", 25.75925 + 7.9096},
      // MX: 0.7 x 0.75 x 27.55 = 14.46375; 0.9 x 0.7 x 19.774 = 12.45762.
      {"B3970-002 5", 14.46375 + 12.45762},
      // CB: 2.2 x 0.9 x 27.55 = 54.549; 0.4 x 0.75 x 19.774 = 5.9322.
      {"B3970-003 0", 54.549 + 5.9322},
      // HY (its CUAS of -1 takes no part): 0.9 x 0.88 x 27.55 = 21.8196; 0.3 x 0.65 x 19.774 = 3.85593.
      {"B3970-003 5", 21.8196 + 3.85593},
      // OX: CUREC 100 x 0.45/0.5 = 90, AUREC 100 x 1.8/2 = 90; 0.5 x 0.9 x 27.55 = 12.3975,
      // 2 x 0.9 x 19.774 = 35.5932.
      {"B3970-004 0", 12.3975 + 35.5932},
      // HY: 0.6 x 0.88 x 27.55 = 14.5464; 0.8 x 0.65 x 19.774 = 10.28248.
      {"B3970-004 5", 14.5464 + 10.28248},
  };
  for (const auto& [sample, expected] : nsr) {
    ASSERT_TRUE(rows.contains(sample)) << sample;
    EXPECT_NEAR(value(bhabl, "NSR", rows[sample]).value_or(-1), expected, 1e-9) << sample;
    EXPECT_EQ(value(bhabl, "ERRFLAG", rows[sample]), 0.0) << sample;
  }
  EXPECT_EQ(table("BHABL_NSR").rows(), 50u);
  const auto log = nsr_log();
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log[log.size() - 3],
            "There were no errors flaged for Cu and Au recovery values greater than 100.");
  EXPECT_EQ(log.back(), std::string(100, '_'));
  EXPECT_FALSE(std::filesystem::exists(base::resolve("C:\\proj\\_tnsr1.dm")))
      << "the macro's scratch files go";
}

// The macro's recoveries, flags and NSR on samples of each kind, through the real procedure.
TEST_F(SiteDemo, TheMacroFlagsRecoveriesOutsideZeroToHundred) {
  drives.write("C:\\proj\\cases.asc",
               "BHID;A8, LITH;A8, CUTOT, CUCN, AUTOT, AUCN\r\n"
               "OXOK, OX, 1, 0.5, 2, 1\r\n"
               "CUHIGH, OX, 0.5, 0.6, 1, 0.5\r\n"
               "AUHIGH, OX, 1, 0.8, 1, 1.5\r\n"
               "CULOW, OX, 1, -0.1, 1, 0.5\r\n"
               "SUPER, SS, 1, 0, 1, 0\r\n"
               "MIXED, MX, 2, 0, 0.5, 0\r\n"
               "NOZONE, ZZ, 1, 0.5, 1, 0.5\r\n"
               "NOAU, OX, 1, 0.5, -1E30, -1E30\r\n");
  platform::dm::run_standin_command("inpddf  &OUT=bhabl @PRINT=0 'cases.asc'");
  calculate_nsr_of_samples();

  struct Case {
    const char* hole;
    std::optional<double> curec, aurec;
    double errcu, errau;
    std::optional<double> cuerr, auerr, nsr;
  };
  const std::nullopt_t none = std::nullopt;
  const Case cases[] = {
      // 100 x 0.5/1 = 50 and 100 x 1/2 = 50: 1 x 0.5 x 27.55 + 2 x 0.5 x 19.774 = 13.775 + 19.774.
      {"OXOK", 50, 50, 0, 0, none, none, 13.775 + 19.774},
      // 120 % copper is kept in CUERR and set to 99: 0.5 x 0.99 x 27.55 + 1 x 0.5 x 19.774.
      {"CUHIGH", 99, 50, 100, 0, 120, none, 13.63725 + 9.887},
      // 150 % gold: 1 x 0.8 x 27.55 + 1 x 0.99 x 19.774.
      {"AUHIGH", 80, 99, 0, 200, none, 150, 22.04 + 19.57626},
      // -10 % copper is set to 0: only the gold, 1 x 0.5 x 19.774.
      {"CULOW", 0, 50, 10, 0, -10, none, 9.887},
      // 1 x 0.85 x 27.55 + 1 x 0.8 x 19.774.
      {"SUPER", 85, 80, 0, 0, none, none, 23.4175 + 15.8192},
      // 2 x 0.75 x 27.55 + 0.5 x 0.7 x 19.774.
      {"MIXED", 75, 70, 0, 0, none, none, 41.325 + 6.9209},
      // A zone without recoveries, and a sample without a gold assay, get no NSR.
      {"NOZONE", none, none, 0, 0, none, none, none},
      {"NOAU", 50, none, 0, 0, none, none, none},
  };
  const auto bhabl = table("bhabl");
  std::map<std::string, std::size_t> rows;
  for (std::size_t r = 0; r < bhabl.rows(); ++r) rows[std::string(bhabl.text(0, r))] = r;
  const auto near = [](std::optional<double> got, std::optional<double> expected) {
    return got.has_value() == expected.has_value() && (!got || std::abs(*got - *expected) < 1e-9);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hole);
    ASSERT_TRUE(rows.contains(c.hole));
    const auto r = rows[c.hole];
    EXPECT_TRUE(near(value(bhabl, "CUREC", r), c.curec));
    EXPECT_TRUE(near(value(bhabl, "AUREC", r), c.aurec));
    EXPECT_EQ(value(bhabl, "ERRCU", r), c.errcu);
    EXPECT_EQ(value(bhabl, "ERRAU", r), c.errau);
    EXPECT_EQ(value(bhabl, "ERRFLAG", r), c.errcu + c.errau);
    EXPECT_TRUE(near(value(bhabl, "CUERR", r), c.cuerr));
    EXPECT_TRUE(near(value(bhabl, "AUERR", r), c.auerr));
    EXPECT_TRUE(near(value(bhabl, "NSR", r), c.nsr)) << value(bhabl, "NSR", r).value_or(-1);
  }
  // ERRFLAG 0, 100, 200, 10 and four 0: mean 310/8 = 38.75; ERRCU 110/8 = 13.75; ERRAU 200/8 = 25.
  const auto log = nsr_log();
  const std::vector<std::pair<std::string, std::vector<std::string>>> blocks{
      {"ERRFLAG Stats", {"Number of records:  8 ", "Minimum:  0 ", "Maximum:  200 ", "Average:  38.75 "}},
      {"ERRCU Stats", {"Number of records:  8 ", "Minimum:  0 ", "Maximum:  100 ", "Average:  13.75 "}},
      {"ERRAU Stats", {"Number of records:  8 ", "Minimum:  0 ", "Maximum:  200 ", "Average:  25 "}}};
  for (const auto& [title, lines] : blocks) {
    const auto at = std::find(log.begin(), log.end(), title);
    ASSERT_NE(at, log.end()) << title;
    ASSERT_GE(log.end() - at, 6);
    EXPECT_EQ((std::vector<std::string>{at[1], at[3], at[4], at[5]}), lines) << title;
  }
}

}  // namespace
