// A Datamine file as a table: fields with their types, values as the table shows them, records
// sorted by a number or a text with absent values last and ties in file order, and found by their
// number in the file.
#include "platform/datamine/designwindow/table_browser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../dm_fixture.h"

namespace {

using dm_testing::DatamineProject;
using platform::dm::TableBrowser;
using Texts = std::vector<std::string>;

// Records 1 to 5: BHID, AU (record 3's absent).
class TableBrowserTest : public ::testing::Test {
 protected:
  TableBrowserTest() {
    project.write_table("assays", {"BHID:A8", "AU"},
                        {{"DD2", "1.5"}, {"DD1", "0.25"}, {"DD3", "-"}, {"", "1.5"}, {"DD1", "12"}});
  }
  TableBrowser open() const { return TableBrowser(base::resolve("assays.dm")); }
  // The records shown, by their number in the file, and one field's values in that order.
  static Texts shown(const TableBrowser& b, std::size_t field) {
    Texts rows;
    for (std::size_t r = 0; r < b.rows(); ++r)
      rows.push_back(std::to_string(b.record(r)) + ":" + b.value(r, field));
    return rows;
  }

  DatamineProject project;
};

TEST_F(TableBrowserTest, FieldsRecordsAndTheirValuesAsTheFileHoldsThem) {
  const auto b = open();
  ASSERT_EQ(b.fields(), 2u);
  EXPECT_EQ(platform::dm::field_type_text(b.table().field(0)), "A8");
  EXPECT_EQ(platform::dm::field_type_text(b.table().field(1)), "N");
  EXPECT_EQ(shown(b, 1), (Texts{"1:1.5", "2:0.25", "3:-", "4:1.5", "5:12"}));
}

TEST_F(TableBrowserTest, SortsByAColumnEitherWayAbsentLastTiesInFileOrder) {
  auto b = open();
  const struct Case {
    std::optional<std::size_t> field;
    bool ascending;
    std::size_t shown_field;
    Texts order;
  } cases[] = {
      {1, true, 1, {"2:0.25", "1:1.5", "4:1.5", "5:12", "3:-"}},
      {1, false, 1, {"5:12", "1:1.5", "4:1.5", "2:0.25", "3:-"}},
      {0, true, 0, {"2:DD1", "5:DD1", "1:DD2", "3:DD3", "4:"}},
      {0, false, 0, {"3:DD3", "1:DD2", "2:DD1", "5:DD1", "4:"}},
      {std::nullopt, true, 1, {"1:1.5", "2:0.25", "3:-", "4:1.5", "5:12"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field ? std::to_string(*c.field) : "file order");
    b.sort_by(c.field, c.ascending);
    EXPECT_EQ(shown(b, c.shown_field), c.order);
  }
}

TEST_F(TableBrowserTest, FindsARecordByItsNumberInTheFileWhateverTheOrder) {
  auto b = open();
  b.sort_by(1, false);
  EXPECT_EQ(b.row_of_record(5), 0u);
  EXPECT_EQ(b.row_of_record(3), 4u);
  EXPECT_FALSE(b.row_of_record(0));
  EXPECT_FALSE(b.row_of_record(6));
  EXPECT_THROW(TableBrowser(base::resolve("missing.dm")), std::runtime_error);
}

}  // namespace
