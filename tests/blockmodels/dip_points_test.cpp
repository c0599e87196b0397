// "Dip Perimeters": the dip points and perimeters of two reefs through the recorder, interactive and
// batch; the dip band as typed on the form; the form itself; a rejected command.
#include "blockmodels/dip_points.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "base/drives.h"
#include "blockmodels/diptol.h"
#include "blockmodels/start_model_fixture.h"
#include "platform/datamine/table.h"
#include "shared/frm_message.h"

namespace {

using testing_support::StartModels;

// Site profile 1: box 2 is reef AFb (solid 11), box 3 reef AFc1FW (solid 211).
class DipPoints : public StartModels {
 protected:
  void SetUp() override {
    StartModels::SetUp();
    base::ch_dir(g_project_dir);  // the package writes the points where the program stands: the project
    g_site_profile = 1;
    g_op_code = 3;
    start_run();
    // The package leaves the points with their dips and each perimeter with its string: the run's
    // outcome is read from them.
    recorder.write_outputs("dippnt", {"SDIP"});
    for (const char* written : {"&PERIMOUT=", "write-all-strings &"})
      recorder.on_command(written, [written](const std::string& command) {
        const std::size_t from = command.find(written) + std::string(written).size();
        const std::string name = command.substr(from, command.find(' ', from) - from);
        platform::dm::Table perimeter;
        perimeter.add_field({"XP"});
        perimeter.set_number(0, perimeter.add_row(), 1);
        platform::dm::write_table_file(base::resolve("C:\\proj\\" + name + ".dm"), perimeter);
      });
  }
  // Reefs AFb and AFc1FW ticked, the band 15 to 75 on the form.
  void start_run() {
    tick(2);
    tick(3);
    auto& form = forms::instance<diptol>();
    form.show();
    form.Text1.set_text("15");
    form.Text2.set_text("75");
  }
  // The calls that reach the package, ParseCommand and LoadFromProject, as "method text".
  std::vector<std::string> package_calls() const {
    std::vector<std::string> out;
    for (const auto& call : recorder.calls())
      if (call.method == "ParseCommand" || call.method == "LoadFromProject")
        out.push_back(call.method + " " + call.text);
    return out;
  }
};

std::vector<std::string> reef_calls(const std::string& reef, const std::string& wfvalue, bool batch,
                                    bool earlier_perimeter) {
  std::vector<std::string> calls = {
      "ParseCommand unload-all-data", "ParseCommand copy  &IN=reef_tr &OUT=_TMP_TR{WFVALUE=" + wfvalue + "}",
      "ParseCommand cogtri    &WTRIN=_tmp_tr &WPTIN=reef_pt &PTNOUT=" + reef +
          "dippnt @VERTEX=0@SYMBOL=216 @SYMSIZE=2",
      "ParseCommand extra  &IN=" + reef +
          "dippnt &OUT=_tmp @ECHO=0 'IF (SDIP<15)' 'SDIP=absent()' 'DIPDIRN=absent()' 'END' 'IF (SDIP>75)' "
          "'SDIP=absent()' 'DIPDIRN=absent()' 'END' '' 'GO'",
      "ParseCommand copy  &IN=_tmp &OUT=" + reef + "dippnt"};
  if (batch)
    calls.push_back("ParseCommand conpol  &IN=_tmp &PERIMOUT=" + reef +
                    "dip_per *X=XPT *Y=YPT @MAXLEN=50 @EXTDIS=0");
  calls.push_back("ParseCommand unload-all-data");
  if (earlier_perimeter) calls.push_back("LoadFromProject " + reef + "dip_per");
  calls.push_back("ParseCommand zoom-all-graphics");
  calls.push_back("LoadFromProject " + reef + "dippnt");
  calls.push_back("ParseCommand zoom-all-graphics");
  // Interactive: what the design window holds when the user closes the box is the reef's perimeter.
  if (!batch) calls.push_back("ParseCommand write-all-strings &" + reef + "dip_per ''");
  return calls;
}

constexpr const char* kDrawPerimeter = "first create perimeters to include points and then close this box";

// AFb has a perimeter from an earlier run, which is shown with its new points; AFc1FW has none.
TEST_F(DipPoints, InteractiveAndBatchRunsOfTwoReefs) {
  drives.write("C:\\proj\\AFbdip_per.dm", "");
  struct Case {
    bool batch;
    std::vector<std::string> messages;
    std::vector<std::size_t> shown_at_unload;  // messages shown when each "unload-all-data" arrives
    std::vector<std::size_t> shown_at_write;   // and when each perimeter is written
  };
  const Case cases[] = {
      {false, {kDrawPerimeter, kDrawPerimeter, "Complete"}, {0, 0, 1, 1}, {1, 2}},
      {true, {}, {0, 0, 0, 0}, {}},
  };
  std::size_t shown_before = 0;
  std::vector<std::size_t> shown_at_unload, shown_at_write;
  recorder.on_command("unload-all-data", [&](const std::string&) {
    shown_at_unload.push_back(driver.shown().size() - shown_before);
  });
  recorder.on_command("write-all-strings", [&](const std::string&) {
    shown_at_write.push_back(driver.shown().size() - shown_before);
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.batch);
    recorder.clear();
    // AFc1FW has no perimeter of an earlier run in either case.
    std::filesystem::remove(base::resolve("C:\\proj\\AFc1FWdip_per.dm"));
    g_batch_flag = c.batch ? kTrue : kFalse;
    shown_before = driver.shown().size();
    shown_at_unload.clear();
    shown_at_write.clear();
    for (const auto& text : c.messages) driver.expect_message(text);

    m_op3_p080();

    std::vector<std::string> expected = reef_calls("AFb", " 11", c.batch, true);
    // In a batch run the perimeter the run has just made is shown with the points.
    for (const auto& call : reef_calls("AFc1FW", " 211", c.batch, c.batch)) expected.push_back(call);
    EXPECT_EQ(package_calls(), expected);
    EXPECT_EQ(shown_at_unload, c.shown_at_unload);
    EXPECT_EQ(shown_at_write, c.shown_at_write) << "each perimeter is written after its box is closed";
    EXPECT_EQ(g_current_reef, "AFc1FW");
    EXPECT_FALSE(forms::instance<frm_message>().loaded());
    if (c.batch) {
      EXPECT_FALSE(forms::instance<diptol>().loaded());
    }
    // An interactive run closes the background window, and the step forms with it.
    start_run();
  }
  EXPECT_TRUE(log->entries().empty());
}

// The limits as typed: each read by its leading number and written without blanks.
TEST(DipBandFilter, LimitsAsTyped) {
  struct Case {
    const char* lower;
    const char* upper;
    const char* lower_condition;
    const char* upper_condition;
  };
  const Case cases[] = {
      {"10", "80", "'IF (SDIP<10)'", "'IF (SDIP>80)'"},  // the form's design values
      {"7.5", "80", "'IF (SDIP<7.5)'", "'IF (SDIP>80)'"},
      {"abc", "80", "'IF (SDIP<0)'", "'IF (SDIP>80)'"},  // no leading number: 0
      {" 15x", "75.0", "'IF (SDIP<15)'", "'IF (SDIP>75)'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lower);
    const std::string command = dip_band_filter_command("A1", c.lower, c.upper);
    EXPECT_EQ(command, std::string("extra  &IN=A1dippnt &OUT=_tmp @ECHO=0 ") + c.lower_condition +
                           " 'SDIP=absent()' 'DIPDIRN=absent()' 'END' " + c.upper_condition +
                           " 'SDIP=absent()' 'DIPDIRN=absent()' 'END' '' 'GO'");
  }
}

// The form holds the limits only: Apply, disabled during the dip-point step, hides it.
// A band of Dip Tolerance that leaves out every dip of a reef gives points without a dip: no perimeter
// is asked for round them, the earlier points stay, and the run says why rather than "Complete".
TEST_F(DipPoints, EveryDipBlankedKeepsTheEarlierPoints) {
  forms::instance<frm_reefs>().rcb[3].set_value(forms::vbUnchecked);
  const auto points = [](double sdip) {
    platform::dm::Table table;
    table.add_field({"XPT"});
    table.add_field({"SDIP"});
    const auto row = table.add_row();
    table.set_number(0, row, 1);
    table.set_number(1, row, sdip);
    return table;
  };
  const auto path = base::resolve("C:\\proj\\AFbdippnt.dm");
  platform::dm::write_table_file(path, points(45));  // the points of an earlier run
  std::filesystem::last_write_time(path,
                                   std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  recorder.on_command("&OUT=AFbdippnt", [&](const std::string&) {
    platform::dm::write_table_file(path, points(platform::dm::kAbsent));
  });
  driver.answer(dialogs::vbOK);
  m_op3_p080();
  const auto told = driver.message_texts();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_TRUE(
      told[0].starts_with("Dip Perimeters did not finish:\nno dip of reef AFb lies inside the band of Dip "
                          "Tolerance (15 to 75 degrees): widen the band and run Dip Perimeters again"))
      << told[0];
  EXPECT_EQ(platform::dm::read_table_file(path).number(1, 0), 45) << "the earlier points are kept";
  for (const auto& call : package_calls()) EXPECT_EQ(call.find("dip_per"), std::string::npos) << call;
}

TEST_F(DipPoints, ToleranceFormApplyHidesItAndIsDisabledUnderItsStep) {
  for (std::int16_t code : {std::int16_t{3}, std::int16_t{4}}) {
    SCOPED_TRACE(code);
    auto& form = forms::instance<diptol>();
    form.unload();
    g_op_code = code;
    form.show();
    EXPECT_EQ(form.Text1.text(), "10");
    EXPECT_EQ(form.Text2.text(), "80");
    EXPECT_EQ(form.Command1.enabled(), code != 3);
    if (code != 3) {
      driver.click(form.Command1);
      EXPECT_FALSE(form.visible());
      EXPECT_TRUE(form.loaded());
    }
  }
}

// A command the package rejects is logged under the step's number; the reefs after it are not run.
TEST_F(DipPoints, RejectedCommandIsLogged) {
  g_batch_flag = kTrue;
  recorder.raise_on("cogtri");
  m_op3_p080();
  ASSERT_EQ(log->entries().size(), 1u);
  EXPECT_EQ(log->entries()[0].error_number, 244);
  EXPECT_EQ(log->entries()[0].unit_name, "m_op3_p080");
  EXPECT_EQ(recorder.commands().size(), 3u);  // unload-all-data, copy, cogtri of the first reef
  EXPECT_FALSE(forms::instance<frm_message>().loaded());
}

}  // namespace
