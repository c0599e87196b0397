// The data control, the bound list and grid over a fake data source; the document container; the
// drive, directory and file lists over a temporary drive map.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/desktop.h"
#include "support/form_driver.h"
#include "support/temp_drives.h"
#include "test_forms.h"

using ::testing::ElementsAre;
using namespace test_forms;

namespace {

class FakeTable : public forms::DataSource {
 public:
  std::vector<std::string> columns() const override { return {"CODE", "NAME"}; }
  int row_count() const override { return static_cast<int>(rows.size()); }
  std::optional<std::string> value(int r, int c) const override { return rows[r][c]; }
  bool editable(int, int c) const override { return c == 1; }
  void set_value(int r, int c, std::optional<std::string> v) override { rows[r][c] = std::move(v); }
  void refresh() override {}
  std::vector<std::vector<std::optional<std::string>>> rows{{"1", "Main Reef"}, {"2", std::nullopt}};
};

class frm_table : public forms::Form {
 public:
  static constexpr const char* form_name = "frm_table";
  frm_table() : Form(form_name) {
    Data1.set_database_name("OXV.mdb");
    Data1.set_record_source("Reefs");
    DBList1.set_row_source(Data1);
    DBList1.set_list_field("NAME");
    DBList1.set_bound_column("CODE");
    DBGrid1.set_data_source(Data1);
  }
  forms::Data Data1{*this, "Data1"};
  forms::DBList DBList1{*this, "DBList1"};
  forms::DBGrid DBGrid1{*this, "DBGrid1"};
  forms::DocumentContainer OLE1{*this, "OLE1"};
};

class BoundControls : public testing_support::FormsTest {
 protected:
  void TearDown() override {
    forms::set_binder(nullptr);
    desktop::set_document_opener(nullptr);
    FormsTest::TearDown();
  }
  std::shared_ptr<FakeTable> table = std::make_shared<FakeTable>();
  std::vector<std::string> bound_to;
};

TEST_F(BoundControls, DataControlsBindAsTheFormLoadsAndFeedTheirListsAndGrids) {
  forms::set_binder([&](const forms::Data& d) -> forms::BindResult {
    bound_to.push_back(d.database_name() + "/" + d.record_source());
    return table;
  });
  auto& f = forms::instance<frm_table>();
  EXPECT_THAT(f.DBList1.items(), ElementsAre("Main Reef", ""));
  EXPECT_THAT(bound_to, ElementsAre("OXV.mdb/Reefs"));

  f.DBList1.set_list_index(0);
  EXPECT_EQ(f.DBList1.bound_text(), "1");

  EXPECT_FALSE(f.DBGrid1.edit_cell(0, 0, "9")) << "the source refuses the key column";
  EXPECT_TRUE(f.DBGrid1.edit_cell(1, 1, "Reef B"));
  EXPECT_EQ(table->rows[1][1], "Reef B");
  f.Data1.set_read_only(true);
  EXPECT_FALSE(f.DBGrid1.edit_cell(0, 1, "x"));
}

TEST_F(BoundControls, ABindingFailureAtLoadIsShownAndOnRefreshRaised) {
  forms::set_binder([](const forms::Data&) -> forms::BindResult {
    return forms::BindFailure{3024, "Could not find file 'OXV.mdb'."};
  });
  driver.expect_message("Could not find file 'OXV.mdb'.");
  auto& f = forms::instance<frm_table>();
  f.load();
  EXPECT_EQ(f.Data1.recordset(), nullptr);
  EXPECT_TRUE(f.DBList1.items().empty());
  try {
    f.Data1.refresh();
    FAIL();
  } catch (const base::RuntimeError& e) {
    EXPECT_EQ(e.number(), 3024);
  }
}

TEST_F(BoundControls, TheDocumentContainerHandsItsFileToTheDesktop) {
  std::vector<std::string> opened;
  desktop::set_document_opener([&](const std::string& path) {
    opened.push_back(path);
    return true;
  });
  auto& f = forms::instance<frm_table>();
  EXPECT_FALSE(f.OLE1.open()) << "no document linked";
  f.OLE1.set_source_doc("C:\\Program Files\\OXV\\manual.doc");
  EXPECT_TRUE(f.OLE1.open());
  EXPECT_THAT(opened, ElementsAre("C:\\Program Files\\OXV\\manual.doc"));
}

class frm_files : public forms::Form {
 public:
  static constexpr const char* form_name = "frm_files";
  frm_files() : Form(form_name) {
    Drive1.on(forms::Event::Change, [] { journal().push_back("Drive1_Change"); });
    Dir1.on(forms::Event::Change, [] { journal().push_back("Dir1_Change"); });
    File1.on(forms::Event::PatternChange, [] { journal().push_back("File1_PatternChange"); });
  }
  forms::DriveListBox Drive1{*this, "Drive1"};
  forms::DirListBox Dir1{*this, "Dir1"};
  forms::FileListBox File1{*this, "File1"};
};

TEST_F(BoundControls, DriveDirAndFileListsFollowTheDriveMap) {
  testing_support::TempDrives drives;
  drives.write("C:\\Proj\\bha.dm", "");
  drives.write("C:\\Proj\\BHA.csv", "");
  drives.write("C:\\Proj\\reef_4.txt", "");
  drives.make_dir("C:\\Proj\\Old");
  drives.make_dir("D:\\");
  base::ch_dir("C:\\Proj");
  journal().clear();

  auto& f = forms::instance<frm_files>();
  EXPECT_EQ(f.Drive1.drive(), "c:") << "the lists start at the current drive and directory";
  EXPECT_EQ(f.Dir1.path(), "C:\\Proj");
  EXPECT_THAT(f.Drive1.drives(), ElementsAre("c:", "d:"));
  EXPECT_EQ(f.Dir1.list_count(), 1);
  EXPECT_EQ(f.Dir1.list(0), "C:\\Proj\\Old");

  f.Dir1.set_path("c:\\proj\\old");
  EXPECT_EQ(f.Dir1.path(), "C:\\Proj\\Old") << "the folders as spelled on disk";
  f.File1.set_pattern("*.dm;*.csv");
  EXPECT_THAT(f.File1.files(), ElementsAre("BHA.csv", "bha.dm"));
  EXPECT_THAT(journal(), ElementsAre("Dir1_Change", "File1_PatternChange"));

  struct Bad {
    std::function<void()> act;
    int error;
  };
  for (const auto& bad :
       {Bad{[&] { f.Drive1.set_drive("q:"); }, 68}, Bad{[&] { f.Dir1.set_path("C:\\Nowhere"); }, 76}}) {
    try {
      bad.act();
      ADD_FAILURE() << "no error " << bad.error;
    } catch (const base::RuntimeError& e) {
      EXPECT_EQ(e.number(), bad.error);
    }
  }
}

}  // namespace
