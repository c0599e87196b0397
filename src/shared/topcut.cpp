#include "shared/topcut.h"

#include "base/text_rules.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/forms/keyed_rows.h"
#include "shared/datamine_steps.h"
#include "shared/file_test.h"
#include "shared/procedure_failure.h"
#include "shared/project_database_file.h"
#include "shared/shared_state.h"

namespace {

constexpr const char* kTopCutTable = "Ktop_cut";
constexpr const char* kNoTopCuts =
    "The table Ktop_cut of OXV.mdb in your project directory holds no top cuts.";

// As the grid that edits the table compares keys (keyed_rows.h): a row keyed "b" is reef B's.
bool text_field_is(const platform::Value& field, const std::string& text) {
  return !field.is_null() && forms::same_key(field.text(), text);
}

bool number_field_is(const platform::Value& field, double number) {
  if (field.is_null()) return false;
  const auto value =
      field.is_text() ? base::parse_number(field.text()) : std::optional<double>(field.number());
  return value && *value == number;
}

// The cap for the reef, domain and variable, with the precision its field holds. Raises when the
// database is missing or the table empty, after telling the user.
std::string top_cut_text(const std::string& reef, std::int16_t domain, const std::string& variable) {
  const std::string database = project_database_file();
  if (!m_check_if_file_exist_f003(database)) {
    dialogs::msg_box(kProjectDatabaseMissing);
    base::raise_error(platform::dberr::kFileNotFound, "Could not find file '" + database + "'.");
  }
  auto db = platform::open_database(database, {.read_only = true});
  auto rows = db->open_recordset(kTopCutTable);
  if (rows->record_count() == 0) {
    dialogs::msg_box(kNoTopCuts, dialogs::vbExclamation);
    base::raise_error(platform::dberr::kNoCurrentRecord, "No current record.");
  }
  double cap = kNoTopCut;
  for (rows->move_first(); !rows->eof(); rows->move_next()) {
    if (text_field_is(rows->value(0), reef) && number_field_is(rows->value(1), domain) &&
        text_field_is(rows->value(2), variable))
      cap = rows->value(3).number();
  }
  const bool single = rows->fields().at(3).type == platform::FieldType::Single;
  return base::number_text(cap, single ? base::Precision::Single : base::Precision::Double);
}

// The local-mean panel "Frm_LM" shows the same table to the user; the lookup puts it away, also when
// the calling step had shown it.
void hide_local_mean_panel() {
  forms::Form* panel = forms::find_form("Frm_LM");
  if (panel && panel->loaded()) panel->hide();
}

}  // namespace

bool m_get_krig_topcut_value_p053(const std::string& file, const std::string& reef, std::int16_t domain,
                                  const std::string& variable) {
  return run_procedure(
      {266, "", "m_get_krig_topcut_value_p053.bas"},
      [&](Procedure& p) {
        if (!m_checkdatamine1()) return false;
        p.set_context("Error opening Datamine");
        auto& dm = p.create_datamine();
        dm.ParseCommand("unload-all-data");
        p.set_context("Error opening OXV.mdb");
        const std::string cap = base::trim(top_cut_text(reef, domain, variable));
        hide_local_mean_panel();
        p.set_context("");
        const std::string field = base::trim(variable);
        dm.ParseCommand("extra  &IN=" + file + " &OUT=_tmpcut @ECHO=0 'IF (" + field + ">" + cap + ")' '" +
                        field + "=" + cap + "' 'END' '' 'GO'");
        dm.ParseCommand("copy  &IN=_tmpcut &OUT=" + file);
        dm.ParseCommand("del  &IN=_tmpcut");
        m_SlowDown_f029(g_time_delay);
        p.release_datamine();
        return true;
      },
      false);
}
