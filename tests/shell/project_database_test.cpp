#include "shell/project_database.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/errors.h"
#include "shared/shared_state.h"
#include "support/temp_drives.h"

using namespace shell;
using platform::FieldType;
using platform::Value;
using testing_support::TempDrives;

namespace {

struct Expected {
  const char* table;
  std::size_t field_count;
  int key_count;
  std::vector<std::pair<int, const char*>> named;  // fields the steps address by position and name
  // The positions holding text (codes and names); every other position holds a number. Empty where the
  // layout leaves the types open.
  std::vector<int> text_positions = {};
};

bool is_text(FieldType type) {
  return type == FieldType::Text || type == FieldType::Memo;
}

// A value that fits a field of the given type, different per position.
Value sample(FieldType type, int position) {
  if (type == FieldType::Text) return Value("R" + std::to_string(position));
  return Value(position + 0.5 * (type == FieldType::Double));
}

TEST(ProjectDatabase, EveryLayoutRoundTrips) {
  const std::vector<Expected> expected = {
      {"Spar", 24, 4, {{0, "REEF"}, {3, "INTERP"}, {4, "SREFNUM"}, {17, "SVOLFAC2"}, {23, "MAXKEY"}}, {0, 3}},
      {"Vgrampar_p", 21, 4, {{4, "LAG"}, {14, "ANGLE1"}, {20, "TOPCUT"}}, {0, 3}},
      {"Vgrampar_d", 21, 4, {{15, "AXIS1"}, {19, "AXIS3"}}, {0, 3}},
      {"Ktop_cut", 4, 3, {{2, "INTERP"}, {3, "TOPCUT"}}, {0, 2}},
      {"Grade", 1, 1, {{0, "INTERP"}}, {0}},
      {"SG", 5, 1, {{1, "LATERITE"}, {4, "FRESH"}}, {0}},
      {"Sg_qy", 2, 1, {{1, "DENSITY"}}, {0}},
      {"Sg_kelbrun", 5, 3, {}},
      {"porosity_ruvessa", 25, 2, {{2, "DISSOL"}, {3, "AFa"}}},
      {"porosity_tolma", 14, 2, {{2, "DISSOL"}}},
      {"porosity_wendaro", 15, 2, {{2, "DISSOL"}}},
      {"oreblkdef", 5, 0, {}},
      {"master_files_general", 1, 1, {{0, "FILENAME"}}, {0}},
      {"master_files_vantor", 1, 1, {{0, "FILENAME"}}, {0}},
  };
  TempDrives drives;
  drives.make_dir("c:\\Program Files\\OXV");
  drives.make_dir("c:\\proj");
  g_project_dir = "c:\\proj";
  create_project_database(project_database_path());
  create_installation_database("C:\\Program Files\\OXV\\OXV.mdb");
  auto project = platform::open_database("c:\\proj\\oxv.mdb");
  auto installation = platform::open_database("c:\\program files\\oxv\\OXV.mdb");
  EXPECT_EQ(project->table_names().size(), project_tables().size());
  EXPECT_EQ(installation->table_names().size(), installation_tables().size());

  for (const auto& e : expected) {
    SCOPED_TRACE(e.table);
    const TableLayout& layout = table_layout(e.table);
    EXPECT_EQ(layout.fields.size(), e.field_count);
    EXPECT_EQ(layout.key_count, e.key_count);
    auto& db = installation->table_exists(e.table) ? *installation : *project;
    const platform::TableDef def = db.table_def(base::to_upper(e.table));
    ASSERT_EQ(def.fields.size(), e.field_count);
    for (const auto& [position, name] : e.named) EXPECT_EQ(def.field_index(name), position);
    if (!e.text_positions.empty()) {
      for (std::size_t i = 0; i < def.fields.size(); ++i) {
        const bool text = std::find(e.text_positions.begin(), e.text_positions.end(), static_cast<int>(i)) !=
                          e.text_positions.end();
        EXPECT_EQ(is_text(def.fields[i].type), text) << "field " << i;
      }
    }

    auto rs = db.open_recordset(e.table);
    rs->add_new();
    for (int i = 0; i < rs->field_count(); ++i) {
      if (i != 1) rs->set_value(i, sample(def.fields[static_cast<std::size_t>(i)].type, i));
    }
    rs->update();
    auto back = db.open_recordset(base::to_lower(e.table));
    ASSERT_EQ(back->record_count(), 1);
    for (int i = 0; i < back->field_count(); ++i) {
      const auto& field = def.fields[static_cast<std::size_t>(i)];
      const Value expected_value = i == 1 ? Value() : sample(field.type, i);
      EXPECT_EQ(back->value(i), expected_value) << i;
      EXPECT_EQ(back->value(base::to_lower(field.name)), expected_value) << field.name;
    }
  }
}

TEST(ProjectDatabase, TheDatabaseDoesNotEnforceKeys) {
  // Readers take the last of several matching rows, so a second row with the same key must be stored
  // after the first, not refused.
  TempDrives drives;
  drives.make_dir("c:\\proj");
  create_project_database("c:\\proj\\OXV.mdb");
  auto db = platform::open_database("c:\\proj\\OXV.mdb");
  for (const char* table : {"Ktop_cut", "Spar", "Vgrampar_p", "SG"}) {
    SCOPED_TRACE(table);
    const int keys = table_layout(table).key_count;
    auto rs = db->open_recordset(table);
    for (int topcut : {40, 25}) {
      rs->add_new();
      for (int i = 0; i < keys; ++i) rs->set_value(i, i == 0 ? Value("A1") : Value(1));
      rs->set_value(rs->field_count() - 1, topcut);
      rs->update();
    }
    auto back = db->open_recordset(table);
    ASSERT_EQ(back->record_count(), 2);
    back->move_last();
    EXPECT_EQ(back->value(back->field_count() - 1).number(), 25);
  }
}

TEST(ProjectDatabase, UnknownTableLayout) {
  try {
    table_layout("spar_old");
    FAIL();
  } catch (const base::RuntimeError& e) {
    EXPECT_EQ(e.number(), platform::dberr::kTableNotFound);
  }
}

TEST(ProjectDatabase, KeyFieldIsSetUnlessNullOrEmpty) {
  // A dip-domain number 0 is a key like any other: counting it unset duplicated such rows on every run.
  const std::vector<std::pair<Value, bool>> cases = {
      {Value(), false},   {Value(""), false},  {Value("0"), true}, {Value(0), true},
      {Value(0.0), true}, {Value("AU"), true}, {Value(1), true},   {Value(-1), true},
      {Value(" "), true}, {Value("00"), true}, {Value(0.5), true}, {Value(false), true},
  };
  for (const auto& [value, set] : cases) EXPECT_EQ(key_field_set(value), set) << value.text_or_empty();
}

TEST(ProjectDatabase, RowKnownByItsFullKeyOnly) {
  const std::vector<std::vector<Value>> table = {
      {"A1", 1, 2, "AU", 10},
      {"B", 3, 0, "CW", 20},
  };
  struct Case {
    std::vector<Value> row;
    int key_count;
    bool known;
  };
  const std::vector<Case> cases = {
      {{"A1", 1, 2, "AU", 99}, 4, true},  // same key, other values
      {{"A1", 1.0, 2, "AU"}, 4, true},    // numbers compare by value
      {{"a1", 1, 2, "AU"}, 4, false},     // text exactly, case included
      {{"A1", 1, 2, "CW"}, 4, false},
      {{"A1", 1, 2, "CW"}, 3, true},        // only the leading key fields count
      {{"B", 3, 0, "CW"}, 4, true},         // a key field 0 is set
      {{"B", 3, Value(), "CW"}, 4, false},  // a Null is unset: always appended
      {{"", 1, 2, "AU"}, 4, false},         // so is an empty text
      {{"A1", "1", 2, "AU"}, 4, false},     // a text is not a number
      {{"C", 1, 2, "AU"}, 1, false},
      {{"B"}, 1, true},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(row_known(cases[i].row, table, cases[i].key_count), cases[i].known) << "case " << i;
  }
}

}  // namespace
