// Weathering codes and SG on the geological models: the SG row of a reef, the commands for each
// ticked reef interactively and in a batch run, a reef without a row, and the missing wireframes.
#include "blockmodels/weathering_codes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/errors.h"
#include "blockmodels/frm_sg.h"
#include "fixed_table.h"
#include "platform/companions/recording_error_log.h"
#include "platform/datamine/recorder.h"
#include "shared/frm_message.h"
#include "shared/frm_reefs.h"
#include "shared/step_windows.h"
#include "support/form_driver.h"
#include "support/shell_windows.h"
#include "support/step_project.h"
#include "support/temp_drives.h"
#include "weathering_zone_commands.h"

namespace {

// The SG table: reef code, then laterite, oxide, transition and fresh rock.
std::shared_ptr<testing_support::FixedTable> sg_table() {
  return std::make_shared<testing_support::FixedTable>(
      std::vector<std::string>{"REEF", "LAT", "OX", "TRAN", "FRESH"},
      std::vector<testing_support::FixedTable::Row>{
          {"A1", "2.1", "2.3", "2.5", "2.7"},
          {"B1", "1", "1", "1", "1"},
          {"B1", "1.9", "2.2", "2.6", "2.75"},  // the later row of B1 counts
          {"c1", "1", "2", "3", "4"},
          {std::nullopt, "9", "9", "9", "9"},
          {"X1", "heavy", "2", "3", "4"}});
}

class WeatheringCodes : public testing_support::FormsTest {
 protected:
  WeatheringCodes() {
    testing_support::register_shell_windows();
    testing_support::open_step_project(drives);
    g_site_profile = 2;
    drives.write("C:\\proj\\reef_4.txt", "A1\r\nB1\r\nC1\r\n");
    for (const char* file : {"dtopo_tr.dm", "wz_b_lat_tr.dm", "wz_b_ox_tr.dm", "wz_b_tran_tr.dm"})
      drives.write(std::string("C:\\proj\\") + file, "");
    forms::set_binder([this](const forms::Data& data) -> forms::BindResult {
      bound.push_back(data.database_name() + "|" + data.record_source());
      return table;
    });
  }
  ~WeatheringCodes() override { forms::set_binder(nullptr); }
  void tick(std::initializer_list<int> boxes) {
    for (int box : boxes) forms::instance<frm_reefs>().rcb[box].set_value(forms::vbChecked);
  }

  testing_support::TempDrives drives;
  platform::ScopedCompanion<platform::RecordingErrorLog> error_log{
      std::make_shared<platform::RecordingErrorLog>()};
  platform::ScopedCompanion<testing_support::TestHost> host{std::make_shared<testing_support::TestHost>()};
  platform::DatamineRecorder recorder;
  std::shared_ptr<testing_support::FixedTable> table = sg_table();
  std::vector<std::string> bound;
};

TEST_F(WeatheringCodes, TheReefsRowGivesItsSgValues) {
  struct Case {
    const char* reef;
    std::optional<ReefSg> values;
  };
  for (const Case& c :
       {Case{"A1", ReefSg{"2.1", "2.3", "2.5", "2.7"}}, Case{"B1", ReefSg{"1.9", "2.2", "2.6", "2.75"}},
        Case{"C1", std::nullopt}, Case{"D1", std::nullopt}}) {
    SCOPED_TRACE(c.reef);
    EXPECT_EQ(reef_sg_values(*table, c.reef), c.values);
  }
  EXPECT_THROW(reef_sg_values(*table, "X1"), base::RuntimeError);
}

TEST_F(WeatheringCodes, EachTickedReefIsCodedWithItsOwnRow) {
  // C1 (box 3) sits between A1 and B1 and has no row of its own (only "c1"): it is skipped, and B1
  // still gets its own values.
  // The geological models are there, and the package writes them back with their codes and SG.
  for (const char* model : {"A1_pgeom.dm", "B1_pgeom.dm", "C1_pgeom.dm"})
    drives.write(std::string("C:\\proj\\") + model, "");
  recorder.write_outputs("_pgeom", {"PCODE", "SG"});
  tick({1, 3, 2});
  for (bool batch : {false, true}) {
    SCOPED_TRACE(batch ? "batch" : "interactive");
    recorder.clear();
    g_batch_flag = batch ? kTrue : kFalse;
    if (!batch) forms::instance<frm_sg>().show();  // the main window shows it beside the step
    // The skipped reef keeps the run from finishing: no "Complete".
    if (!batch)
      driver.expect_message(
          "Add Pcode/SG/Dissol did not finish:\nReef C1 has no row in the SG table: C1_pgeom was not coded.");
    m_op20_p078();
    std::vector<std::string> expected{"unload-all-data"};
    for (const auto& line : weathering_zone_commands("A1_pgeom", "A1_pgeom", {"2.1", "2.3", "2.5", "2.7"}))
      expected.push_back(line);
    for (const auto& line : weathering_zone_commands("B1_pgeom", "B1_pgeom", {"1.9", "2.2", "2.6", "2.75"}))
      expected.push_back(line);
    EXPECT_EQ(recorder.commands(), expected);
    EXPECT_FALSE(forms::instance<frm_sg>().loaded());
    EXPECT_EQ(background_window()->visible(), !batch);
  }
  EXPECT_EQ(forms::instance<frm_message>().Label1.caption(), "SG PCODE etc did not finish");
  EXPECT_EQ(bound.front(), "C:\\proj\\OXV.mdb|SG");

  // Without the reef that has no row, every ticked model is coded.
  forms::instance<frm_reefs>().rcb[3].set_value(forms::vbUnchecked);
  m_op20_p078();
  EXPECT_EQ(forms::instance<frm_message>().Label1.caption(), "SG PCODE etc Complete");
}

TEST_F(WeatheringCodes, AMissingWireframeStopsTheStep) {
  tick({1});
  for (const auto& [file, message] :
       {std::pair{"wz_b_ox_tr.dm", "File wz_b_ox_tr/pt does not exists."},
        std::pair{"wz_b_lat_tr.dm", "File wz_b_lat_tr/pt does does not exists."},
        std::pair{"dtopo_tr.dm", "File dtopo_tr/pt does not exists."}}) {
    SCOPED_TRACE(file);
    std::filesystem::remove(base::resolve(std::string("C:\\proj\\") + file));
    recorder.clear();
    driver.expect_message(message);
    m_op20_p078();
    EXPECT_EQ(recorder.commands(), (std::vector<std::string>{"unload-all-data"}));
  }
}

}  // namespace
