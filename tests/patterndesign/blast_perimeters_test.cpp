// blast_per: the perimeter ID rule and the normaliser that cuts the file back to its fields.
#include "patterndesign/blast_perimeters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/drives.h"
#include "fixture.h"
#include "patterndesign/string_file_cleaning.h"
#include "platform/datamine/table.h"

namespace {

TEST(PerimeterId, ProjectNumberPaddedByItsLength) {
  struct Case {
    const char* project;
    const char* id;
  };
  for (const Case& c : std::vector<Case>{{"1", "3890001"},
                                         {"7", "3890007"},
                                         {"12", "3890012"},
                                         {"123", "3890123"},
                                         {"1000", "38901000"},
                                         {"0007", "38900007"}}) {
    EXPECT_EQ(perimeter_id("3890", c.project), c.id) << c.project;
  }
}

class Normaliser : public pattern_testing::DesignFormTest {};

TEST_F(Normaliser, BlastPerimetersComeOutWithExactlyTheirThirteenFieldsInOrder) {
  platform::use_standin();
  platform::dm::Table table;
  using platform::dm::FieldType;
  // Two fields the design window added, and the standard ones in another order.
  for (const char* name : {"SYMBOL", "PVALUE", "PTN", "XP", "YP", "ZP", "COLOUR", "AREA", "STATUS", "LEVEL",
                           "PROJNO", "FILLCODE", "LSTYLE"})
    table.add_field({name, FieldType::Numeric, 0});
  table.add_field({"DATE", FieldType::Alpha, 12});
  table.add_field({"BPID", FieldType::Alpha, 12});
  const auto r = table.add_row();
  table.set_number(static_cast<std::size_t>(table.find("XP")), r, 100);
  table.set_text(static_cast<std::size_t>(table.find("BPID")), r, "3890001");
  platform::dm::write_table_file(base::resolve("blast_per.dm"), table);

  m_corr_blast_per_p068();

  const auto cut = platform::dm::read_table_file(base::resolve("blast_per.dm"));
  std::vector<std::string> names;
  for (std::size_t f = 0; f < cut.field_count(); ++f) names.push_back(cut.field(f).name);
  EXPECT_EQ(names, (std::vector<std::string>(kBlastPerimeterFields.begin(), kBlastPerimeterFields.end())));
  ASSERT_EQ(cut.rows(), 1u);
  EXPECT_EQ(cut.value_text(static_cast<std::size_t>(cut.find("BPID")), 0), "3890001");
  EXPECT_TRUE(logged().empty());
}

TEST_F(Normaliser, BlastPerimetersAreReplacedOnlyByACutCopyThePackageWrote) {
  const std::string selcop =
      "selcop  &IN=blast_per &OUT=_tmp *F1=XP *F2=YP *F3=ZP *F4=PVALUE *F5=PTN *F6=COLOUR *F7=DATE *F8=AREA "
      "*F9=STATUS *F10=LEVEL *F11=BPID *F12=PROJNO *F13=FILLCODE @KEEPALL=0";
  // A stale cut copy of an earlier run is removed first; the package writes none this time.
  drives.write("C:\\proj\\_tmp.dm", "stale");
  recorder.on_command("delete  &IN=_tmp", [&](const std::string&) { base::kill("_tmp.dm"); });
  m_corr_blast_per_p068();
  EXPECT_EQ(recorder.commands(), (std::vector<std::string>{"delete  &IN=_tmp @CONFIRM=0", selcop}));

  recorder.clear();
  recorder.write_file_on("selcop", "_tmp.dm", "cut");
  m_corr_blast_per_p068();
  EXPECT_EQ(recorder.commands(), (std::vector<std::string>{selcop, "copy  &IN=_tmp &OUT=blast_per"}));
}

}  // namespace

namespace {

class StringCleaning : public pattern_testing::DesignFormTest {};

TEST_F(StringCleaning, AStringFileKeepsOnlyItsSixBasicFields) {
  platform::use_standin();
  pattern_testing::write_dm("grid_bh", {"PVALUE", "PTN", "XP", "YP", "ZP", "COLOUR", "LENTE", "BPID:A12"},
                            {{"1", "1", "100", "200", "3965", "55", "6.3", "3960001"},
                             {"1", "2", "100", "200", "3958.7", "55", "6.3", "3960001"}});
  m_clean_string_file_p066("grid_bh");
  const auto cleaned = pattern_testing::read_dm("grid_bh");
  std::vector<std::string> names;
  for (std::size_t f = 0; f < cleaned.field_count(); ++f) names.push_back(cleaned.field(f).name);
  EXPECT_EQ(names, (std::vector<std::string>{"XP", "YP", "ZP", "PVALUE", "PTN", "COLOUR"}));
  EXPECT_EQ(cleaned.rows(), 2u);
  EXPECT_TRUE(logged().empty());
}

}  // namespace
