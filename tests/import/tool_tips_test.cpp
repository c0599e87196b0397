// The tool tips of the import forms: the file names and fields each box or label expects.
#include "support/tool_tips.h"

#include <gtest/gtest.h>

#include "import_fixture.h"
#include "site_fixture.h"

namespace {

using testing_support::tool_tips_of;
using testing_support::ToolTips;

using ImportFormTips = import_testing::ImportTest;

TEST_F(ImportFormTips, BoxesAndLabelsNameTheirFilesAndFields) {
  const ToolTips expected = {
      {"Label1", "Fields - XCOLLAR  YCOLLAR  ZCOLLAR  BHTYPE  AREA"},
      {"Label6", "Fields - BHID  FROM  TO  AU  ASSUSE"},
      {"Label7", "Fields - BHID  AT  BRG  DIP"},
      {"Check9", "[reef]porost.asc"},
      {"Check10", "[reef]dom_per.asc"},
      {"Check11", "ddrcst.asc"},
      {"Check12", "reef_pt.asc and reef_tr.asc"},
      {"Check13", "flts_pt.asc  and  flts_tr.asc"},
  };
  EXPECT_EQ(tool_tips_of(form()), expected);
}

using SiteImportFormTips = site_testing::SiteImportTest;

TEST_F(SiteImportFormTips, TheCollarBoxNamesItsFileAndFields) {
  const ToolTips expected = {
      {"Check1", "File name should be ddcol.csv (BHID,XCOLLAR,YCOLLAR,ZCOLLAR,BHTYPE,AREA)"},
  };
  EXPECT_EQ(tool_tips_of(form()), expected);
}

}  // namespace
