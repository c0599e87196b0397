// The ZBL mining-block evaluation on the demo project, carried out by the Datamine stand-in: a month
// of two planned perimeters and one actually mined perimeter of reef BLR, a stope inside the first,
// and a small grade model; the evaluation's tables, then the plots with the user's import of each
// result file, checked against figures worked by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "gradecontrol/frm_zbl_evalmb.h"
#include "gradecontrol/mining_block_evaluation.h"
#include "platform/companions/recording_error_log.h"
#include "platform/datamine/engine.h"
#include "platform/datamine/recorder.h"
#include "reporting/reporting_steps.h"
#include "shared/frm_sel_var.h"
#include "shared/shared_state.h"
#include "support/demo_project.h"
#include "support/form_driver.h"
#include "support/step_project.h"
#include "support/temp_drives.h"

namespace {

using platform::dm::Field;
using platform::dm::FieldType;
using Lines = std::vector<std::string>;

// A Datamine file of the project from text rows; a field "NAME:8" is a text field of 8 characters.
void write_table(const std::string& name, const Lines& fields, const std::vector<Lines>& rows) {
  platform::dm::Table table;
  for (const std::string& spec : fields) {
    const auto colon = spec.find(':');
    if (colon == std::string::npos)
      table.add_field({spec, FieldType::Numeric, 0});
    else
      table.add_field({spec.substr(0, colon), FieldType::Alpha, std::stoi(spec.substr(colon + 1))});
  }
  for (const Lines& values : rows) {
    const std::size_t r = table.add_row();
    for (std::size_t f = 0; f < values.size(); ++f) {
      if (table.is_numeric(f))
        table.set_number(f, r, std::stod(values[f]));
      else
        table.set_text(f, r, values[f]);
    }
  }
  platform::dm::write_table_file(base::resolve("C:\\proj\\" + name + ".dm"), table);
}

// A rectangle as a perimeter of four points.
std::vector<Lines> rectangle(const std::string& pvalue, const std::string& blockno, const std::string& ore,
                             int x0, int x1, int y0, int y1) {
  std::vector<Lines> rows;
  int ptn = 0;
  for (const auto& [x, y] : {std::pair{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}})
    rows.push_back({pvalue, blockno, ore, std::to_string(++ptn), std::to_string(x), std::to_string(y), "0"});
  return rows;
}

const Lines kPerimeterFields = {"PVALUE", "BLOCKNO", "OREBLOCK:8", "PTN", "XP", "YP", "ZP"};

// The user's import of a result file: its header names the fields (the last, empty name is the
// trailing comma's); Reef and OREBLOCK are texts, the rest numbers.
void import_result_file(const std::string& name) {
  std::ifstream in(base::resolve("C:\\proj\\" + name + ".csv"), std::ios::binary);
  std::vector<Lines> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    Lines items;
    std::size_t start = 0;
    for (std::size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1)
      items.push_back(line.substr(start, comma - start));
    items.push_back(line.substr(start));
    lines.push_back(items);
  }
  Lines fields;
  for (const std::string& field : lines.front())
    if (!field.empty()) fields.push_back(field == "Reef" || field == "OREBLOCK" ? field + ":8" : field);
  std::vector<Lines> rows(lines.begin() + 1, lines.end());
  for (Lines& row : rows) row.resize(fields.size());
  write_table(name, fields, rows);
}

class MiningBlockEvaluationDemo : public testing_support::FormsTest {
 protected:
  void SetUp() override {
    testing_support::open_step_project(drives);
    testing_support::import_demo_project(driver);
    register_reporting_steps();
    g_site_profile = 4;
    drives.write("C:\\proj\\OXV.mdb", "");
    drives.write("C:\\proj\\reef_4.txt", "BLR\r\nBUR\r\n");
    drives.write("C:\\proj\\cur_cutoff.txt", " 2 \r\n0.5\r\n1.0\r\n");
    // Planned: block 101 (ORE) over X 1000-1100, block 102 (WASTE) over X 1200-1300, both Y
    // 2000-2100 (10,000 m2 each). Mined: block 101 over X 1000-1050 only (5,000 m2).
    std::vector<Lines> planned = rectangle("1", "101", "ORE", 1000, 1100, 2000, 2100);
    for (auto& row : rectangle("2", "102", "WASTE", 1200, 1300, 2000, 2100)) planned.push_back(row);
    write_table("P_BLR_jan_06", kPerimeterFields, planned);
    write_table("A_BLR_jan_06", kPerimeterFields, rectangle("1", "101", "ORE", 1000, 1050, 2000, 2100));
    write_table("BLR_stope_per", kPerimeterFields, rectangle("1", "0", "STOPE", 1040, 1060, 2040, 2060));
    // Cells of 10 x 10 x 2 m: SG 2.5 weighs 500 t, SG 2 400 t.
    write_table("gc_blr_mod", {"XC", "YC", "ZC", "XINC", "YINC", "ZINC", "SG", "AU", "U3O8"},
                {{"1050", "2050", "0", "10", "10", "2", "2.5", "9", "9"},     // in the stope
                 {"1020", "2020", "0", "10", "10", "2", "2.5", "2", ".5"},    // 101, mined
                 {"1080", "2080", "0", "10", "10", "2", "2", ".4", "1"},      // 101, not mined
                 {"1250", "2050", "0", "10", "10", "2", "2.5", "1.5", ".2"},  // 102
                 {"1500", "2050", "0", "10", "10", "2", "2.5", "5", "5"}});   // in no block
    std::filesystem::create_directories(base::resolve("C:\\Program Files\\OXV"));
    // The package answers through a recorder from here on, so that the user's imports can be played.
    recorder = std::make_unique<platform::DatamineRecorder>();
    recorder->on_command("dmedit  &IN=BLR_planres",
                         [](const std::string&) { import_result_file("BLR_planres"); });
    recorder->on_command("dmedit  &IN=BLR_actualres",
                         [](const std::string&) { import_result_file("BLR_actualres"); });
    recorder->on_command("", [](const std::string& command) { platform::dm::run_standin_command(command); });
    driver.on_modal<frm_sel_var>([](frm_sel_var& f) {
      f.List2.add_item("AU");
      f.List2.add_item("U3O8");
      f.close_by_user();
    });
  }
  void TearDown() override {
    recorder.reset();
    base::reset_clock();
    FormsTest::TearDown();
  }
  frm_zbl_evalmb& form() { return forms::instance<frm_zbl_evalmb>(); }
  void open_form(bool plots) {
    g_op_code = plots ? 2 : 1;
    if (plots) form().set_caption("PLOTS");
    form().show();
    form().Combo1.set_text("BLR");
    form().Combo2.set_text("jan");
    form().Text2.set_text("gc_blr_mod");
    form().Check1.set_value(forms::vbChecked);
    form().Check2.set_value(forms::vbChecked);
  }

  testing_support::TempDrives drives;
  platform::ScopedCompanion<platform::RecordingErrorLog> log{std::make_shared<platform::RecordingErrorLog>()};
  platform::ScopedCompanion<testing_support::TestHost> host{std::make_shared<testing_support::TestHost>()};
  std::unique_ptr<platform::DatamineRecorder> recorder;
};

TEST_F(MiningBlockEvaluationDemo, EvaluateThenPlot) {
  open_form(false);
  driver.answer_input("BLR");
  driver.expect_message("Resource calculation for the Planned perimeters Complete");
  driver.answer_input("BLR");
  driver.expect_message("Resource calculation for the Actual perimeters Complete");
  driver.click(form().Command3);
  ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;

  // The stope (X 1040-1060, Y 2040-2060) takes the cell at 1050, 2050 out of the model.
  // Planned 101: cells 1020/2020 (500 t, AU 2, U3O8 .5) and 1080/2080 (400 t, AU .4, U3O8 1):
  //   all 900 t, AU (1000 + 160) / 900 = 1.28888888888889, U3O8 (250 + 400) / 900 = .722222222222222;
  //   AU >= .5 and >= 1.0: the first cell alone, 500 t at 2 and .5.
  // Planned 102: the cell at 1250/2050, 500 t at 1.5 and .2 in every class.
  // Actual 101 (X 1000-1050): the cell at 1020/2020 alone, 500 t at 2 and .5 in every class.
  const std::string header = "Reef,BLK_ID,BLOCKNO,OREBLOCK,File,Date,Cut_Off,AREA,Tonnage,AU,U3O8,";
  const std::string p101 = "BLR, 1, 101 ,ORE,gc_blr_mod_xstope,03-14-2026,";
  const std::string p102 = "BLR, 2, 102 ,WASTE,gc_blr_mod_xstope,03-14-2026,";
  EXPECT_EQ(
      testing_support::file_lines(drives, "C:\\proj\\res_log.csv"),
      (Lines{"", "", "Planned", header, p101 + ", 10000 , 900 , 1.28888888888889 , .722222222222222 ,",
             p101 + "0.5, 10000 , 500 , 2 , .5 ,", p101 + "1.0, 10000 , 500 , 2 , .5 ,", "", "Planned",
             header, p102 + ", 10000 , 500 , 1.5 , .2 ,", p102 + "0.5, 10000 , 500 , 1.5 , .2 ,",
             p102 + "1.0, 10000 , 500 , 1.5 , .2 ,", "", "Actual", header, p101 + ", 5000 , 500 , 2 , .5 ,",
             p101 + "0.5, 5000 , 500 , 2 , .5 ,", p101 + "1.0, 5000 , 500 , 2 , .5 ,"}));
  // The string file of the planned perimeters carries the cut-off-0 grades on every point (closed
  // by the check: five points each).
  const auto strings = testing_support::demo_table("P_BLR_jan_06val");
  EXPECT_EQ(strings.rows(), 10u);
  EXPECT_NEAR(strings.number(static_cast<std::size_t>(strings.find("AU")), 0), 1.28888888888889, 1e-12);
  EXPECT_DOUBLE_EQ(strings.number(static_cast<std::size_t>(strings.find("U3O8")), 9), .2);
  // The user's files are as drawn: four points each, no AREA.
  EXPECT_EQ(testing_support::demo_table("P_BLR_jan_06").rows(), 8u);
  EXPECT_LT(testing_support::demo_table("P_BLR_jan_06").find("AREA"), 0);
  EXPECT_FALSE(form().loaded());

  // The plots: each result row from its block's row of the first cut-off grade (.5); File and Date
  // as numbers (gc_blr_mod_xstope -> 0, 03-14-2026 -> 3).
  open_form(true);
  driver.expect_message("STOP.  First import fileBLR_planres.csv into datamine and then click OK");
  driver.expect_message("STOP.  First import fileBLR_actualres.csv into datamine and then click OK");
  driver.expect_message("The file mine_bnd.dm is missing. The mine boundary will not show or be updated!");
  driver.expect_message("The file compall.dm does not exist. The data points will not show or be updated!");
  driver.click(form().Command3);
  ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;
  EXPECT_EQ(testing_support::file_lines(drives, "C:\\proj\\BLR_planres.csv"),
            (Lines{header, "BLR, 1 ,101,ORE, 0 , 3 , .5 , 10000 , 500 , 2 , .5 ",
                   "BLR, 2 ,102,WASTE, 0 , 3 , .5 , 10000 , 500 , 1.5 , .2 "}));
  EXPECT_EQ(testing_support::file_lines(drives, "C:\\proj\\BLR_actualres.csv"),
            (Lines{header, "BLR, 1 ,101,ORE, 0 , 3 , .5 , 5000 , 500 , 2 , .5 "}));
  // The joined perimeters: every point of block 102 carries its 500 t at AU 1.5.
  const auto joined = testing_support::demo_table("P_BLR_PER");
  ASSERT_EQ(joined.rows(), 8u);
  const auto tonnage = static_cast<std::size_t>(joined.find("Tonnage"));
  const auto au = static_cast<std::size_t>(joined.find("AU"));
  EXPECT_DOUBLE_EQ(joined.number(tonnage, 0), 500);
  EXPECT_DOUBLE_EQ(joined.number(au, 7), 1.5);
  EXPECT_EQ(testing_support::demo_table("A_BLR_PER").rows(), 4u);
  for (const char* file : {"p_blr_per.dm", "a_blr_per.dm", "gc_blr_mod.dm"})
    EXPECT_TRUE(std::filesystem::exists(base::resolve(std::string("C:\\Program Files\\OXV\\") + file)))
        << file;
  EXPECT_TRUE(form().visible());
  EXPECT_EQ(g_op_code, 1);
}

}  // namespace
