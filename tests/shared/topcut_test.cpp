#include "shared/topcut.h"

#include <gtest/gtest.h>

#include <clocale>

#include "base/channels.h"
#include "platform/database.h"
#include "platform/forms.h"
#include "selection_fixture.h"
#include "shared/project_database_file.h"

namespace {

// The local-mean panel that shows the top-cut table beside the local-mean step.
class LocalMeanPanel : public forms::Form {
 public:
  static constexpr const char* form_name = "Frm_LM";
  LocalMeanPanel() : Form(form_name) {}
};
const bool registered = forms::register_form<LocalMeanPanel>();

struct TopCutRow {
  platform::Value reef, domain, variable, top_cut;
};

class TopCutTest : public testing_support::SelectionTest {
 protected:
  void make_top_cuts(const std::vector<TopCutRow>& rows) {
    auto db = platform::create_database("c:\\proj\\OXV.mdb");
    db->create_table({"Ktop_cut",
                      {{"REEF", platform::FieldType::Text, 20},
                       {"DOMAIN", platform::FieldType::Long, 0},
                       {"INTERP", platform::FieldType::Text, 20},
                       {"TOPCUT", platform::FieldType::Double, 0}}});
    for (const auto& r : rows)
      db->execute("INSERT INTO Ktop_cut VALUES (?, ?, ?, ?)", {r.reef, r.domain, r.variable, r.top_cut});
  }
  static std::vector<std::string> capping(const std::string& file, const std::string& var,
                                          const std::string& cap) {
    return {"unload-all-data",
            "extra  &IN=" + file + " &OUT=_tmpcut @ECHO=0 'IF (" + var + ">" + cap + ")' '" + var + "=" +
                cap + "' 'END' '' 'GO'",
            "copy  &IN=_tmpcut &OUT=" + file, "del  &IN=_tmpcut"};
  }
};

TEST_F(TopCutTest, TheLastMatchingRowGivesTheCap) {
  make_top_cuts({{"B1", 1, "AU", 30.0},
                 {"B1", 1, "AU", 25.5},  // the later row wins
                 {"B1", 2, "AU", 12.0},
                 {"B1", 1, "CW", 7.0},
                 // Keyed as the grid keeps them, one row per key whatever the case or blanks: a row typed
                 // "b" is reef B's.
                 {"b", 4, " au", 3.5}});
  const std::tuple<const char*, int, const char*, const char*> cases[] = {
      {"B1", 1, "AU", "25.5"},   {"B1", 2, "AU", "12"},
      {"B1", 3, "AU", "999999"},  // no row: the default cap, still applied
      {"C", 1, "AU", "999999"},  {"B", 4, "AU", "3.5"},
  };
  for (const auto& [reef, domain, variable, cap] : cases) {
    SCOPED_TRACE(std::string(reef) + std::to_string(domain));
    recorder.clear();
    EXPECT_TRUE(m_get_krig_topcut_value_p053("_comp", reef, static_cast<std::int16_t>(domain), variable));
    EXPECT_EQ(recorder.commands(), capping("_comp", variable, cap));
  }
  // Blanks around the variable name are dropped in the command, and in the lookup.
  recorder.clear();
  EXPECT_TRUE(m_get_krig_topcut_value_p053("_comp", "B1", 1, " AU "));
  EXPECT_EQ(recorder.commands(), capping("_comp", "AU", "25.5"));
  EXPECT_TRUE(error_log->entries().empty());
}

TEST_F(TopCutTest, TheLookupPutsAwayTheLocalMeanPanelButLeavesItUnloadedWhenItWas) {
  make_top_cuts({{"B1", 1, "AU", 20.0}});
  EXPECT_TRUE(m_get_krig_topcut_value_p053("_comp", "B1", 1, "AU"));
  EXPECT_FALSE(forms::instance<LocalMeanPanel>().loaded());

  forms::instance<LocalMeanPanel>().show();  // the local-mean step shows it
  EXPECT_TRUE(m_get_krig_topcut_value_p053("_comp", "B1", 1, "AU"));
  EXPECT_TRUE(forms::instance<LocalMeanPanel>().loaded());
  EXPECT_FALSE(forms::instance<LocalMeanPanel>().visible());
}

TEST_F(TopCutTest, TheCapAlwaysUsesAPointWhateverTheLocale) {
  make_top_cuts({{"B1", 1, "AU", 0.75}});
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  const bool capped = m_get_krig_topcut_value_p053("_comp", "B1", 1, "AU");
  std::setlocale(LC_NUMERIC, "C");
  EXPECT_TRUE(capped);
  EXPECT_EQ(recorder.commands(), capping("_comp", "AU", ".75"));
}

TEST_F(TopCutTest, MissingDatabaseOrEmptyTableStopsTheCallerWithoutCapping) {
  base::open_channel(5, "c:\\proj\\log.txt", base::OpenMode::Output);  // the caller's log stays open
  driver.expect_message(kProjectDatabaseMissing);
  EXPECT_FALSE(m_get_krig_topcut_value_p053("_comp", "B1", 1, "AU"));

  make_top_cuts({});
  driver.expect_message("The table Ktop_cut of OXV.mdb in your project directory holds no top cuts.");
  EXPECT_FALSE(m_get_krig_topcut_value_p053("_comp", "B1", 1, "AU"));

  EXPECT_EQ(recorder.commands(), (std::vector<std::string>{"unload-all-data", "unload-all-data"}));
  ASSERT_EQ(error_log->entries().size(), 2u);
  for (const auto& entry : error_log->entries()) {
    EXPECT_EQ(entry.error_number, 266);
    EXPECT_EQ(entry.context, "Error opening OXV.mdb");
    EXPECT_EQ(entry.unit_name, "m_get_krig_topcut_value_p053.bas");
  }
  EXPECT_TRUE(base::channel_open(5));
}

TEST_F(TopCutTest, DatamineNotRunningSendsNothing) {
  set_datamine_running(false);
  driver.answer(dialogs::vbNo);
  EXPECT_FALSE(m_get_krig_topcut_value_p053("_comp", "B1", 1, "AU"));
  EXPECT_TRUE(recorder.commands().empty());
}

TEST_F(TopCutTest, ARejectedCommandIsLoggedWithItsContext) {
  make_top_cuts({{"B1", 1, "AU", 20.0}});
  recorder.raise_on("extra  &IN=_comp");
  EXPECT_FALSE(m_get_krig_topcut_value_p053("_comp", "B1", 1, "AU"));
  ASSERT_EQ(error_log->entries().size(), 1u);
  EXPECT_EQ(error_log->entries()[0].context, "");
}

}  // namespace
