// Clients' Access (Jet) files read through the database layer, on two real files written by the office
// database program (the shared fixtures' access folder).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "base/errors.h"
#include "platform/database.h"
#include "support/error_of.h"
#include "support/temp_drives.h"

using namespace platform;
using testing_support::error_of;
using testing_support::TempDrives;
namespace fs = std::filesystem;

namespace {

// The real Access files the tests read, kept with their licence in the test data folder.
fs::path access_fixtures() {
  return fs::path(OXV_SOURCE_DIR) / "tests" / "data" / "access";
}

std::string file_bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The serial number of a date: days since 30 December 1899.
double serial_date(std::chrono::year_month_day date) {
  using namespace std::chrono;
  return static_cast<double>((sys_days(date) - sys_days(1899y / December / 30)).count());
}

class JetDatabaseTest : public ::testing::Test {
 protected:
  TempDrives drives;
  fs::path fixtures;

  void SetUp() override {
    fixtures = access_fixtures();
    ASSERT_TRUE(fs::is_directory(fixtures)) << fixtures << " is missing";
    drives.make_dir("c:\\client");
  }

  // A copy of a fixture in the drive map, so that a test may change it.
  std::string copy_to_drive(const std::string& fixture, const std::string& windows_name) {
    const std::string path = "c:\\client\\" + windows_name;
    drives.write(path, file_bytes(fixtures / fixture));
    return path;
  }

  std::unique_ptr<Database> open_jet3() { return open_database_file(fixtures / "jet3_types.mdb"); }
};

using Rows = std::vector<std::vector<Value>>;

Rows all_rows(Recordset& rs) {
  Rows rows;
  for (; !rs.eof(); rs.move_next()) {
    std::vector<Value> values;
    for (int i = 0; i < rs.field_count(); ++i) values.push_back(rs.value(i));
    rows.push_back(std::move(values));
  }
  return rows;
}

TEST_F(JetDatabaseTest, ListsTheUserTablesInOrderAndFindsThemWithoutRegardToCase) {
  auto db = open_jet3();
  EXPECT_TRUE(db->read_only());
  EXPECT_EQ(db->table_names(), (std::vector<std::string>{"Table1", "Table2", "Table3", "Table4"}));
  EXPECT_TRUE(db->table_exists("table1"));
  EXPECT_TRUE(db->table_exists("[TABLE3]"));
  EXPECT_FALSE(db->table_exists("MSysObjects"));  // system tables stay hidden
  EXPECT_EQ(db->table_def("tABLE1").name, "Table1");
  EXPECT_EQ(error_of([&] { db->open_recordset("collar"); }), dberr::kTableNotFound);
}

TEST_F(JetDatabaseTest, Table1FieldsHaveTheirAccessTypes) {
  struct Expected {
    const char* name;
    FieldType type;
  };
  const Expected expected[] = {
      {"A", FieldType::Text},    {"B", FieldType::Text},     {"C", FieldType::Byte},
      {"D", FieldType::Integer}, {"E", FieldType::Long},     {"F", FieldType::Double},
      {"G", FieldType::Date},    {"H", FieldType::Currency}, {"I", FieldType::Boolean}};
  const TableDef def = open_jet3()->table_def("Table1");
  ASSERT_EQ(def.fields.size(), std::size(expected));
  for (std::size_t i = 0; i < def.fields.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(def.fields[i].name, expected[i].name);
    EXPECT_EQ(def.fields[i].type, expected[i].type);
  }
  EXPECT_EQ(def.fields[0].size, 50);
  EXPECT_EQ(def.fields[1].size, 100);
}

TEST_F(JetDatabaseTest, Table1RowsReadByIndexAndByNameInTableOrder) {
  using namespace std::chrono;
  const Rows expected = {
      {"a", "b", 0, 0, 0, 0.0, serial_date(1981y / December / 12), 0.0, false},
      {"abcdefg", "hijklmnop", 2, 222, 333333333, 444.555, serial_date(1974y / September / 21), 3.5, true},
  };
  auto rs = open_jet3()->open_recordset("[table1]");
  EXPECT_EQ(rs->record_count(), 2);
  EXPECT_EQ(all_rows(*rs), expected);

  rs->move_first();
  const char* names[] = {"a", "B", "c", "D", "e", "F", "g", "H", "i"};
  for (int i = 0; i < 9; ++i)
    EXPECT_EQ(rs->value(names[i]), expected[0][static_cast<std::size_t>(i)]) << names[i];
  rs->move_last();
  EXPECT_EQ(rs->value("G").number(), 27293);  // 21 September 1974 as the engine counts days
  EXPECT_EQ(rs->value("I").text(), "True");
  EXPECT_EQ(error_of([&] { rs->value("Z"); }), dberr::kItemNotFound);
}

TEST_F(JetDatabaseTest, EmptyFieldsReadAsNull) {
  // Table1's first row ends its page; its last two bytes are the row's null mask (a bit per field,
  // set when the field holds a value). Clearing the bits of A, E and G leaves those fields empty.
  const std::string path = copy_to_drive("jet3_types.mdb", "nulls.mdb");
  const auto host = base::resolve(path);
  const std::streamoff mask_at = 31 * 2048 + 2046;
  {
    std::fstream file(host, std::ios::in | std::ios::out | std::ios::binary);
    file.seekg(mask_at);
    ASSERT_EQ(file.get(), 0xFF) << "the fixture's first row is not where this test expects it";
    file.seekp(mask_at);
    file.put(static_cast<char>(0xFF & ~(1 << 0 | 1 << 4 | 1 << 6)));
  }
  auto rs = open_database(path)->open_recordset("Table1");
  EXPECT_TRUE(rs->value("A").is_null());
  EXPECT_TRUE(rs->value("E").is_null());
  EXPECT_TRUE(rs->value("G").is_null());
  EXPECT_EQ(rs->value("B"), Value("b"));
  EXPECT_EQ(rs->value("F"), Value(0.0));
  EXPECT_EQ(rs->value("A").text_or_empty(), "");
  EXPECT_EQ(error_of([&] { rs->value("E").number(); }), dberr::kInvalidUseOfNull);
  rs->move_next();
  EXPECT_EQ(rs->value("A"), Value("abcdefg"));  // the other row keeps its values
}

TEST_F(JetDatabaseTest, AnEmptyTableHasNoCurrentRecord) {
  auto rs = open_jet3()->open_recordset("Table3");
  EXPECT_TRUE(rs->eof());
  EXPECT_TRUE(rs->bof());
  EXPECT_EQ(rs->field_count(), 2);
  EXPECT_EQ(error_of([&] { rs->move_last(); }), dberr::kNoCurrentRecord);
  EXPECT_EQ(error_of([&] { rs->value("b"); }), dberr::kNoCurrentRecord);
}

TEST_F(JetDatabaseTest, EveryWriteIsRefusedAsReadOnly) {
  // Asking for a writable database changes nothing: an Access file is only read.
  auto db = open_database(copy_to_drive("jet3_types.mdb", "client.mdb"), OpenOptions{.read_only = false});
  auto rs = db->open_recordset("Table1");
  const std::vector<std::pair<const char*, std::function<void()>>> writes = {
      {"add_new", [&] { rs->add_new(); }},
      {"edit", [&] { rs->edit(); }},
      {"delete_current", [&] { rs->delete_current(); }},
      {"execute", [&] { db->execute("DELETE FROM Table1"); }},
      {"create_table",
       [&] {
         db->create_table({"collar", {{"hole_id", FieldType::Text, 20}}});
       }},
      {"delete_table", [&] { db->delete_table("Table1"); }},
      {"append_field",
       [&] {
         db->append_field("Table1", {"J", FieldType::Double});
       }},
      {"rename_field", [&] { db->rename_field("Table1", 0, "AA"); }},
  };
  for (const auto& [what, write] : writes) EXPECT_EQ(error_of(write), dberr::kReadOnly) << what;
  EXPECT_EQ(db->open_recordset("Table1")->record_count(), 2);
}

TEST_F(JetDatabaseTest, QueriesAreRefusedWithAClearError) {
  auto db = open_jet3();
  try {
    db->open_recordset("SELECT * FROM Table1");
    FAIL() << "a query ran on an Access file";
  } catch (const base::RuntimeError& e) {
    EXPECT_EQ(e.number(), dberr::kSyntaxError);
    EXPECT_NE(e.description().find("open its tables by name"), std::string::npos) << e.description();
  }
}

TEST_F(JetDatabaseTest, Jet4MemoAndNumericColumnsRead) {
  auto db = open_database_file(fixtures / "jet4_numeric.mdb");
  EXPECT_EQ(db->table_names(), std::vector<std::string>{"test"});
  auto rs = db->open_recordset("TEST");
  EXPECT_EQ(rs->fields()[0].type, FieldType::Memo);
  for (int i = 1; i < 7; ++i) EXPECT_EQ(rs->fields()[static_cast<std::size_t>(i)].type, FieldType::Double);
  EXPECT_EQ(all_rows(*rs), (Rows{{"some data", 1, 0, 0, 4, -1, 1}}));
}

TEST_F(JetDatabaseTest, TheStorageIsChosenByContentNotByName) {
  // A Jet file under another name opens as Access; the workbench's own file named .mdb stays SQLite.
  EXPECT_EQ(open_database(copy_to_drive("jet3_types.mdb", "client.dat"))->table_names().size(), 4u);
  create_database("c:\\client\\OXV.mdb")->create_table({"Spar", {{"REEF", FieldType::Text, 10}}});
  auto own = open_database("c:\\client\\oxv.mdb");
  EXPECT_FALSE(own->read_only());
  EXPECT_EQ(own->table_names(), std::vector<std::string>{"Spar"});
}

TEST_F(JetDatabaseTest, FilesThatAreNeitherSqliteNorReadableJetAreRefused) {
  const std::string jet = file_bytes(fixtures / "jet3_types.mdb");
  const std::vector<std::pair<const char*, std::string>> files = {
      {"text.mdb", "hole_id,x,y,z\r\nDD001,1,2,3\r\n"},
      {"signature_only.mdb", jet.substr(0, 20)},
      {"first_page.mdb", jet.substr(0, 3000)},
      {"no_catalog.mdb", jet.substr(0, 20000)},
  };
  for (const auto& [name, content] : files) {
    drives.write(std::string("c:\\client\\") + name, content);
    // mdbtools reports damaged pages on the standard error; the error number is what counts here.
    testing::internal::CaptureStderr();
    const int error = error_of([&] { open_database(std::string("c:\\client\\") + name); });
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(error, dberr::kUnrecognisedFormat) << name;
  }
}

}  // namespace
