// A table's rows read a page at a time, as a window reads them: a table of several thousand rows
// whose rowids have gaps (a seventh of its rows deleted), so that a row's place and its key differ.
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "platform/database.h"
#include "support/error_of.h"
#include "support/temp_drives.h"

using namespace platform;

namespace {

constexpr int kMade = 5000;
// Every seventh of the 5,000 rows made is deleted: 714 of them (7 x 714 = 4,998), 4,286 left.
constexpr int kLeft = kMade - kMade / 7;

// The ID of the row at `position`: the IDs left are those not a multiple of 7, so six of every seven
// are kept, and the row at position p is the (p+1)-th of them: p + p / 6 + 1 (position 5 is ID 6,
// position 6 is ID 8).
int id_at(int position) {
  return position + position / 6 + 1;
}

class TablePagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    drives.make_dir("c:\\proj");
    auto db = create_database("c:\\proj\\OXV.mdb");
    db->create_table(
        {"porosity_ruvessa",
         {{"ID", FieldType::Long}, {"MATERIAL", FieldType::Text, 20}, {"SG", FieldType::Double}}});
    db->execute(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
        "INSERT INTO porosity_ruvessa SELECT i, 'm' || i, 2.5 FROM n",
        {Value(kMade)});
    db->execute("DELETE FROM porosity_ruvessa WHERE ID % 7 = 0");
  }
  std::unique_ptr<TablePages> open() {
    database = open_database("c:\\proj\\OXV.mdb");
    return database->open_table_pages("porosity_ruvessa");
  }
  testing_support::TempDrives drives;
  std::unique_ptr<Database> database;
};

// However the rows are visited (scrolling down row by row, up from the last, or jumping about), each
// place holds its own row.
TEST_F(TablePagesTest, EveryPlaceHoldsItsRowWhateverTheOrderOfReading) {
  std::vector<int> down(kLeft);
  std::iota(down.begin(), down.end(), 0);
  const std::vector<int> up(down.rbegin(), down.rend());
  const std::vector<int> jumps = {kLeft - 1, 0,   2143, 2142,      2343, 1999,
                                  2000,      199, 200,  kLeft - 1, 4199, 4200};
  const struct {
    const char* name;
    const std::vector<int>& order;
  } cases[] = {{"down", down}, {"up", up}, {"jumps", jumps}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto pages = open();
    ASSERT_EQ(pages->row_count(), kLeft);
    for (const int position : c.order) {
      const Row& row = pages->row(position);
      ASSERT_EQ(row.values.at(0).number(), id_at(position)) << "position " << position;
      ASSERT_EQ(row.values.at(1).text(), "m" + std::to_string(id_at(position)));
    }
  }
}

// An edit of a row read late is written to that row, kept when its page is read again, and found by
// another reader; rows added and deleted keep the places of the others.
TEST_F(TablePagesTest, EditsOfRowsReadLateReachTheirRows) {
  auto pages = open();
  const int last = kLeft - 1;  // ID 5000
  ASSERT_EQ(pages->row(last).values.at(0).number(), 5000);
  pages->update_row(last, {Value(5000), Value("quartzite"), Value("2.71")});
  for (int position = 0; position < 1000; ++position) pages->row(position);  // its page is let go
  EXPECT_EQ(pages->row(last).values.at(1).text(), "quartzite");
  EXPECT_EQ(pages->row(last).values.at(2).number(), 2.71);  // the text made fit for a Double field

  // Deleting ID 2 (position 1) moves every later row up a place.
  pages->delete_row(1);
  EXPECT_EQ(pages->row_count(), kLeft - 1);
  EXPECT_EQ(pages->row(1).values.at(0).number(), 3);
  EXPECT_EQ(pages->row(last - 1).values.at(1).text(), "quartzite");
  // A row added comes last, Null in every field.
  EXPECT_EQ(pages->append_row(), kLeft - 1);
  EXPECT_TRUE(pages->row(kLeft - 1).values.at(0).is_null());

  auto other = open();
  EXPECT_EQ(other->row_count(), kLeft);
  EXPECT_EQ(other->row(kLeft - 2).values.at(1).text(), "quartzite");
  EXPECT_EQ(other->row(1).values.at(0).number(), 3);
}

// A row looked for by its values is found at its place, whether its page was read or not, in a table
// and among a query's held rows: the first that passes, other than the row skipped.
TEST_F(TablePagesTest, ARowFoundByItsValuesIsGivenItsPlace) {
  auto db = open_database("c:\\proj\\OXV.mdb");
  auto table = db->open_table_pages("porosity_ruvessa");
  table->row(0);  // the first page is held, the others not read
  // The query's rows: IDs 5000, 4999, 4997, 4996, 4995, 4994, 4993, 4992 (4998 is 7 x 714).
  auto query =
      db->open_table_pages("SELECT ID, MATERIAL FROM porosity_ruvessa WHERE ID > 4990 ORDER BY ID DESC");
  const auto id_is = [](double id) {
    return [id](const std::vector<Value>& values) { return values.at(0).number() == id; };
  };
  const auto material_is = [](std::string material) {
    return [material](const std::vector<Value>& values) { return values.at(0).text() == material; };
  };
  const struct {
    const char* what;
    TablePages& pages;
    std::vector<int> columns;
    TablePages::ValuesMatch match;
    int except, found;
  } cases[] = {
      // Position p holds ID p + p / 6 + 1 (id_at): ID 5000 is at 4,285, ID 2,500 at 2,142, ID 8 at 6.
      {"the last row", *table, {1}, material_is("m5000"), -1, kLeft - 1},
      {"by two fields",
       *table,
       {1, 0},
       [](const std::vector<Value>& v) { return v.at(0).text() == "m2500" && v.at(1).number() == 2500; },
       -1,
       2142},
      {"a row of the page held", *table, {0}, id_is(8), -1, 6},
      {"a deleted row", *table, {0}, id_is(7), -1, -1},
      {"the row skipped", *table, {0}, id_is(8), 6, -1},
      {"every row passes, the first skipped", *table, {2}, [](const auto&) { return true; }, 0, 1},
      {"a skip past the rows", *table, {1}, material_is("m5000"), kLeft, kLeft - 1},
      {"a query's row", *query, {1}, material_is("m4996"), -1, 3},
      {"a query's row skipped", *query, {0}, id_is(4996), 3, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(c.pages.find_row(c.columns, c.match, c.except), c.found) << c.what;
  EXPECT_EQ(table->row(6).values.at(0).number(), 8) << "the rows read are as they were";
}

// A read-only database refuses every write, and a place past the last row is no row.
TEST_F(TablePagesTest, RefusalsAreTheRecordsets) {
  auto db = open_database("c:\\proj\\OXV.mdb", {.read_only = true});
  auto pages = db->open_table_pages("porosity_ruvessa");
  using testing_support::error_of;
  EXPECT_EQ(error_of([&] { pages->update_row(0, {Value(1), Value("x"), Value(1.0)}); }), dberr::kReadOnly);
  EXPECT_EQ(error_of([&] { pages->append_row(); }), dberr::kReadOnly);
  EXPECT_EQ(error_of([&] { pages->delete_row(0); }), dberr::kReadOnly);
  EXPECT_EQ(error_of([&] { pages->row(kLeft); }), dberr::kNoCurrentRecord);
  EXPECT_EQ(error_of([&] { db->open_table_pages("no_such_table"); }), dberr::kTableNotFound);
  EXPECT_EQ(pages->row(0).values.at(1).text(), "m1");
}

// A query's rows are held whole, as a recordset holds them, in the query's order, and are not written.
TEST_F(TablePagesTest, AQuerysRowsAreHeldInItsOrderAndNotWritten) {
  auto db = open_database("c:\\proj\\OXV.mdb");
  auto pages =
      db->open_table_pages("SELECT ID, MATERIAL FROM porosity_ruvessa WHERE ID > 4990 ORDER BY ID DESC");
  // 4991 to 5000 without the multiples of 7 (4991 = 7 x 713, 4998 = 7 x 714): 5000, 4999, 4997, 4996, 4995,
  // 4994, 4993, 4992.
  ASSERT_EQ(pages->row_count(), 8);
  const struct { int position, id; } cases[] = {{7, 4992}, {0, 5000}, {2, 4997}, {1, 4999}, {7, 4992}};
  for (const auto& c : cases) EXPECT_EQ(pages->row(c.position).values.at(0).number(), c.id) << c.position;
  EXPECT_EQ(testing_support::error_of([&] {
              pages->update_row(0, {Value(1), Value("x")});
            }),
            dberr::kReadOnly);
  EXPECT_EQ(pages->row(0).values.at(1).text(), "m5000");
}

}  // namespace
