// The statistics form: what "Apply" and the dispatcher check before anything runs, which routine each
// analysis option runs, the panels the options bring up, the load and "Exit".
#include "statistics/frm_db.h"

#include <gtest/gtest.h>

#include "blockmodels/frm_prop.h"
#include "shared/Frm_dom_op3.h"
#include "shared/project_database_file.h"
#include "shell/step_registry.h"
#include "statistics/m_frm_db_p.h"
#include "statistics_fixture.h"

namespace {

using statistics_testing::Lines;

class StatisticsForm : public statistics_testing::StatisticsProject {
 protected:
  StatisticsForm() {
    for (const char* name : {"m_descriptivestats_p006", "m_histogramplots_p007", "m_decluster_p005",
                             "m_trend_surface_p008", "m_correlation_p004"})
      shell::register_step_routine(name, [this, name] { ran.push_back(name); });
    background().show();
    form().show();
  }
  forms::Form& background() { return *forms::find_form("MDIForm1"); }
  Lines ran;
};

TEST_F(StatisticsForm, ApplyNeedsAReefAndACompositeType) {
  choose_variables({"AU"});
  struct Case {
    bool reef, type;
    bool dispatched;
  };
  const Case cases[] = {
      {false, false, false}, {true, false, false}, {false, true, false}, {true, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.reef) + std::to_string(c.type));
    forms::instance<frm_reefs>().rcb[2].set_value(c.reef ? 1 : 0);
    form().ch[12].set_value(c.type ? 1 : 0);
    ran.clear();
    if (!c.dispatched)
      driver.expect_message("You have not selected any options to run or selected any reefs", dialogs::vbOK);
    driver.click(form().Command7);
    EXPECT_EQ(ran, c.dispatched ? Lines{"m_descriptivestats_p006"} : Lines{});
  }
}

TEST_F(StatisticsForm, TheDispatcherNamesWhatIsMissingFirst) {
  struct Case {
    bool reef, type, variable;
    const char* message;
  };
  const Case cases[] = {
      {false, true, true, "No reefs were selected"},
      {false, false, false, "No reefs were selected"},
      {true, false, false, "No file types were selected"},
      {true, true, false, "No estimation parameters selected"},
  };
  for (const auto show_messages : {kTrue, kFalse}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.message) + (show_messages ? " shown" : " quiet"));
      g_show_messages = show_messages;
      forms::instance<frm_reefs>().rcb[1].set_value(c.reef ? 1 : 0);
      form().ch[3].set_value(c.type ? 1 : 0);
      forms::instance<frm_sel_var>().List2.clear();
      if (c.variable) choose_variables({"AU"});
      ran.clear();
      driver.expect_message(c.message, dialogs::vbOK);
      m_frm_db_p();
      EXPECT_TRUE(ran.empty());
      const int style = driver.shown().back().style;
      EXPECT_EQ(style, show_messages ? dialogs::vbInformation | dialogs::vbSystemModal : dialogs::vbCritical);
      // The panels come back as they were.
      EXPECT_TRUE(background().visible());
      EXPECT_TRUE(form().visible());
    }
  }
}

TEST_F(StatisticsForm, EachAnalysisOptionRunsItsRoutine) {
  tick_reef(1);
  tick_type(8);
  choose_variables({"AU"});
  const std::pair<forms::OptionButton frm_db::*, const char*> cases[] = {
      {&frm_db::Option3, "m_descriptivestats_p006"}, {&frm_db::Option4, "m_histogramplots_p007"},
      {&frm_db::Option5, "m_decluster_p005"},        {&frm_db::Option6, "m_trend_surface_p008"},
      {&frm_db::Option7, "m_correlation_p004"},
  };
  for (const auto& [option, routine] : cases) {
    SCOPED_TRACE(routine);
    (form().*option).set_value(true);
    ran.clear();
    g_op_code = 0;
    m_frm_db_p();
    EXPECT_EQ(ran, Lines{routine});
    EXPECT_EQ(g_op_code, 1);
    EXPECT_TRUE(background().visible());
  }
  // Without Datamine (and the user declining to start it) nothing runs.
  host->running = false;
  driver.answer(dialogs::vbNo);
  ran.clear();
  m_frm_db_p();
  EXPECT_TRUE(ran.empty());
}

TEST_F(StatisticsForm, DeclusterStatisticsShowsTheOriginsAsAPanelOnly) {
  form().Option5.set_value(true);
  auto& prop = forms::instance<FRM_PROP>();
  EXPECT_TRUE(prop.visible());
  EXPECT_EQ(prop.left(), 17000);
  EXPECT_EQ(prop.top(), 0);
  EXPECT_FALSE(prop.Command15.enabled());
  EXPECT_FALSE(prop.Command4.enabled());
}

// The declustering reads the origins form's grid: an "Apply" while that form is not on screen brings it
// up and runs nothing; the next "Apply" runs the declustering once.
TEST_F(StatisticsForm, DeclusterStatisticsRunsOnlyOnAGridThePersonHasSeen) {
  tick_reef(1);
  tick_type(8);
  choose_variables({"AU"});
  form().Option5.set_value(true);
  auto& prop = forms::instance<FRM_PROP>();
  prop.hide();
  driver.expect_message(
      "Decluster Statistics uses the \"Global Mean\" block of the block-model origins form, which is now "
      "shown: check its origin and cell sizes, then press \"Apply\" again.");
  m_frm_db_p();
  EXPECT_TRUE(ran.empty());
  EXPECT_TRUE(prop.visible());
  EXPECT_TRUE(background().visible());
  m_frm_db_p();
  EXPECT_EQ(ran, Lines{"m_decluster_p005"});
}

TEST_F(StatisticsForm, DomainsShowTheStackedPerimeterDistancesForDomainType3Only) {
  for (std::int16_t type : {1, 2, 3}) {
    SCOPED_TRACE(type);
    g_domain_type = type;
    if (forms::Form* panel = forms::find_form(Frm_dom_op3::form_name)) panel->unload();
    form().Option1.set_value(true);
    form().Option2.set_value(true);
    const forms::Form* panel = forms::find_form(Frm_dom_op3::form_name);
    const bool shown = panel && panel->visible();
    EXPECT_EQ(shown, type == 3);
    if (shown) {
      EXPECT_EQ(panel->left(), 8000);
    }
  }
}

TEST_F(StatisticsForm, TheLoadReflectsTheRotationAndSaysWhenTheDatabaseIsMissing) {
  form().unload();
  g_rotated = kTrue;
  EXPECT_TRUE(form().Option12.value());
  EXPECT_EQ(form().StatusBar1.panel(2).text, "C:\\proj");
  form().Option11.set_value(true);
  EXPECT_EQ(g_rotated, kFalse);
  EXPECT_EQ(form().Data2.record_source(), "Ktop_cut");

  form().unload();
  base::kill("C:\\proj\\OXV.mdb");
  driver.expect_message(kProjectDatabaseMissing, dialogs::vbOK);
  form().load();
  EXPECT_TRUE(form().Data1.database_name().empty());
}

TEST_F(StatisticsForm, ExitClosesThePanelsAndReturnsToTheMainWindow) {
  for (std::int16_t profile : {1, 4, 6}) {
    SCOPED_TRACE(profile);
    g_site_profile = profile;
    background().show();
    form().show();
    forms::instance<frm_sel_var>().show();
    driver.click(form().Command2);
    EXPECT_FALSE(form().loaded());
    EXPECT_FALSE(forms::instance<frm_sel_var>().loaded());
    EXPECT_TRUE(main_window_shown());
  }
}

}  // namespace
