// Data controls bound to real database files: the list and grid show a table's rows, a grid edit
// reaches the file, a read-only control refuses edits, and a missing file leaves the control unbound.
// What another program put beside the database or holds of it ends an edit at once, with words that
// name it: a pipe at the journal's name, a reader's lock.
#include "platform/databinding/data_binding.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <future>
#include <string>

#include "base/drives.h"
#include "base/errors.h"
#include "base/shown_path.h"
#include "platform/database.h"
#include "platform/forms.h"
#include "support/as_user.h"
#include "support/form_driver.h"
#include "support/temp_drives.h"

using ::testing::ElementsAre;

namespace {

class frm_grades : public forms::Form {
 public:
  static constexpr const char* form_name = "frm_grades";
  frm_grades() : Form(form_name) {
    DBList1.set_row_source(Data1);
    DBList1.set_list_field("Variable");
    DBGrid1.set_data_source(Data1);
  }
  forms::Data Data1{*this, "Data1"};
  forms::DBList DBList1{*this, "DBList1"};
  forms::DBGrid DBGrid1{*this, "DBGrid1"};
};

class DataBinding : public testing_support::FormsTest {
 protected:
  void SetUp() override {
    platform::install_data_binding();
    drives.make_dir("c:\\proj");
    auto db = platform::create_database("c:\\proj\\OXV.mdb");
    db->create_table(
        {"Grade", {{"Variable", platform::FieldType::Text, 10}, {"Unit", platform::FieldType::Text, 50}}});
    db->execute("INSERT INTO \"Grade\" VALUES (?, ?)", {"AU", "g/t"});
    db->execute("INSERT INTO \"Grade\" VALUES (?, ?)", {"CW", platform::Value()});
  }
  void TearDown() override {
    forms::instance<frm_grades>().unload();
    forms::set_binder(nullptr);
    FormsTest::TearDown();
  }
  void bind(bool read_only = false) {
    auto& f = forms::instance<frm_grades>();
    f.Data1.set_database_name("c:\\proj\\OXV.mdb");
    f.Data1.set_record_source("Grade");
    f.Data1.set_read_only(read_only);
    f.Data1.refresh();
  }
  testing_support::TempDrives drives;
};

TEST_F(DataBinding, ListAndGridShowTheTableAndEditsReachTheFile) {
  bind();
  auto& f = forms::instance<frm_grades>();
  EXPECT_THAT(f.DBList1.items(), ElementsAre("AU", "CW"));
  EXPECT_EQ(f.DBGrid1.rows()->value(1, 1), std::nullopt);
  ASSERT_TRUE(f.DBGrid1.edit_cell(1, 1, "%"));
  EXPECT_EQ(f.DBGrid1.rows()->value(1, 1), "%");
  // A value with a quote is stored as the value it is.
  ASSERT_TRUE(f.DBGrid1.edit_cell(0, 1, "g/t'; DROP TABLE Grade; --"));
  auto rs = platform::open_database("c:\\proj\\OXV.mdb")->open_recordset("Grade");
  rs->move_last();
  EXPECT_EQ(rs->value("Unit").text(), "%");
  rs->move_first();
  EXPECT_EQ(rs->value("Unit").text(), "g/t'; DROP TABLE Grade; --");
}

TEST_F(DataBinding, ARowWrittenAtOnceIsStoredWholeOrNotAtAll) {
  bind();
  auto& rows = *forms::instance<frm_grades>().DBGrid1.rows();
  rows.set_values(1, {{0, "CMGT"}, {1, "cmg/t"}});
  // "Variable" holds at most 10 characters: the row keeps both old values, and the next write works.
  EXPECT_THROW(rows.set_values(0, {{1, "ppm"}, {0, "AU_TOO_LONG_NAME"}}), base::RuntimeError);
  rows.set_values(0, {{1, "ppm"}});
  auto rs = platform::open_database("c:\\proj\\OXV.mdb")->open_recordset("Grade");
  EXPECT_EQ(rs->value(0).text() + " " + rs->value(1).text(), "AU ppm");
  rs->move_last();
  EXPECT_EQ(rs->value(0).text() + " " + rs->value(1).text(), "CMGT cmg/t");
}

TEST_F(DataBinding, GridAddsAndDeletesRowsOnlyWhereAllowed) {
  bind();
  auto& f = forms::instance<frm_grades>();
  EXPECT_FALSE(f.DBGrid1.add_row());  // a grid allows neither at design
  EXPECT_FALSE(f.DBGrid1.delete_row(0));
  f.DBGrid1.set_allow_add_new(true);
  f.DBGrid1.set_allow_delete(true);
  ASSERT_TRUE(f.DBGrid1.add_row());
  EXPECT_EQ(f.Data1.current_row(), 2);
  ASSERT_TRUE(f.DBGrid1.edit_cell(2, 0, "AG"));
  ASSERT_TRUE(f.DBGrid1.delete_row(2));  // the last row: the one before it becomes current
  EXPECT_EQ(f.Data1.current_row(), 1);
  ASSERT_TRUE(f.DBGrid1.delete_row(0));  // the row after it becomes current
  EXPECT_EQ(f.Data1.current_row(), 0);
  EXPECT_FALSE(f.DBGrid1.delete_row(5));
  EXPECT_THAT(f.DBList1.items(), ElementsAre("CW"));
  EXPECT_EQ(platform::open_database("c:\\proj\\OXV.mdb")->open_recordset("Grade")->record_count(), 1);
}

TEST_F(DataBinding, ReadOnlyControlRefusesEdits) {
  bind(true);
  auto& f = forms::instance<frm_grades>();
  EXPECT_FALSE(f.DBGrid1.edit_cell(0, 1, "x"));
  EXPECT_EQ(f.DBGrid1.rows()->value(0, 1), "g/t");
}

TEST_F(DataBinding, DeletingTheCurrentRecordReachesTheFile) {
  bind();
  auto& f = forms::instance<frm_grades>();
  f.Data1.delete_current();  // AU
  f.Data1.move_next();
  EXPECT_EQ(f.Data1.current_row(), 0);
  EXPECT_THAT(f.DBList1.items(), ElementsAre("CW"));
  auto rs = platform::open_database("c:\\proj\\OXV.mdb")->open_recordset("Grade");
  ASSERT_EQ(rs->record_count(), 1);
  EXPECT_EQ(rs->value(0).text(), "CW");
  // A second deletion on the rows as they now stand removes the right row too.
  f.Data1.delete_current();
  EXPECT_EQ(platform::open_database("c:\\proj\\OXV.mdb")->open_recordset("Grade")->record_count(), 0);
}

TEST_F(DataBinding, ReadOnlyRefusesDeletionAndExclusiveKeepsOthersOut) {
  bind(true);
  auto& f = forms::instance<frm_grades>();
  try {
    f.Data1.delete_current();
    ADD_FAILURE() << "deleted through a read-only control";
  } catch (const base::RuntimeError& e) {
    EXPECT_EQ(e.number(), platform::dberr::kReadOnly);
  }
  EXPECT_EQ(platform::open_database("c:\\proj\\OXV.mdb")->open_recordset("Grade")->record_count(), 2);

  f.Data1.set_read_only(false);
  f.Data1.set_exclusive(true);
  f.Data1.refresh();
  try {
    platform::open_database("c:\\proj\\OXV.mdb");
    ADD_FAILURE() << "opened a database another control holds exclusively";
  } catch (const base::RuntimeError& e) {
    EXPECT_EQ(e.number(), platform::dberr::kFileInUse);
  }
  ASSERT_TRUE(f.DBGrid1.edit_cell(0, 1, "oz/t"));  // the holder itself still writes
}

TEST_F(DataBinding, MissingDatabaseOrTableLeavesTheControlUnbound) {
  auto& f = forms::instance<frm_grades>();
  f.Data1.set_database_name("c:\\proj\\none.mdb");
  f.Data1.set_record_source("Grade");
  try {
    f.Data1.refresh();
    ADD_FAILURE() << "bound to a missing file";
  } catch (const base::RuntimeError& e) {
    EXPECT_EQ(e.number(), platform::dberr::kFileNotFound);
  }
  EXPECT_EQ(f.Data1.recordset(), nullptr);
  EXPECT_TRUE(f.DBList1.items().empty());
  f.Data1.set_database_name("c:\\proj\\OXV.mdb");
  f.Data1.set_record_source("NoSuchTable");
  EXPECT_THROW(f.Data1.refresh(), base::RuntimeError);
  EXPECT_EQ(f.Data1.recordset(), nullptr);
}

// The engine looks at the journal's name for a journal a run cut short left behind, opening what
// stands there; a pipe another member put there would keep that open waiting, the program frozen and
// its project held, until someone wrote to the pipe. Each act is given ten seconds: past them the test
// opens the pipe's other end itself, which lets a waiting open go on, and fails.
TEST_F(DataBinding, APipeAtTheJournalsNameEndsATableEditAtOnce) {
  const auto journal = base::resolve("c:\\proj\\OXV.mdb-journal");
  auto& f = forms::instance<frm_grades>();
  struct Case {
    const char* act;
    std::function<std::string()> run;
  };
  const Case cases[] = {
      {"opening the table",
       [&] {
         try {
           bind();
           return std::string("opened");
         } catch (const base::RuntimeError& e) {
           return std::to_string(e.number()) + " " + e.description();
         }
       }},
      {"storing an edited cell",
       [&] {
         driver.answer(dialogs::vbOK);
         f.DBGrid1.edit_cell(0, 1, "oz/t");
         const auto told = driver.message_texts();
         return told.empty() ? std::string("stored") : told.back();
       }},
  };
  const std::string refusal = "The database " + base::shown_path(base::resolve("c:\\proj\\OXV.mdb")) +
                              " cannot be used: file OXV.mdb-journal cannot be read: it is not a file.";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.act);
    if (std::string(c.act) == "storing an edited cell") bind();
    ASSERT_EQ(::mkfifo(journal.c_str(), 0666), 0);
    auto done = std::async(std::launch::async, c.run);
    if (done.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
      const int writer = ::open(journal.c_str(), O_WRONLY | O_NONBLOCK);
      ADD_FAILURE() << "the program waited on the pipe";
      done.wait();
      ::close(writer);
    }
    const std::string told = done.get();
    EXPECT_NE(told.find(refusal), std::string::npos) << told;
    std::filesystem::remove(journal);
  }
  // The table as it was: nothing was stored past the pipe.
  auto rs = platform::open_database("c:\\proj\\OXV.mdb")->open_recordset("Grade");
  EXPECT_EQ(rs->value("Unit").text(), "g/t");
}

// A program of a user outside the team may read the database, and its read lock keeps every writer
// out until it lets go. The edit is refused at once, saying a reader holds the database and which
// program of whose it is, where the engine said only "database is locked". The reader is a child
// process of a user id of its own; where the test cannot take one, it is skipped, saying so.
TEST_F(DataBinding, AnEditAReaderKeepsOutNamesTheReader) {
  if (::geteuid() != 0) GTEST_SKIP() << "this test cannot act as another user (it does not run as root)";
  bind();
  const auto database = base::resolve("c:\\proj\\OXV.mdb");
  int ready[2], done[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(done), 0);
  // The reader: the lock the engine takes to read, on the bytes it keeps for its readers (the 510
  // after the byte at 1 GiB and the one after it), held until the test closes the pipe.
  auto reader = std::async(std::launch::async, [&] {
    return testing_support::answer_as({4343, 4343, {}}, [&] {
      ::close(done[1]);
      const int fd = ::open(database.c_str(), O_RDONLY);
      struct flock lock {};
      lock.l_type = F_RDLCK;
      lock.l_whence = SEEK_SET;
      lock.l_start = (1 << 30) + 2;
      lock.l_len = 510;
      const bool held = fd >= 0 && ::fcntl(fd, F_SETLK, &lock) == 0;
      if (::write(ready[1], held ? "y" : "n", 1) != 1) return std::string("unheard");
      char end = 0;
      while (::read(done[0], &end, 1) > 0) {
      }
      return std::to_string(::getpid());
    });
  });
  pollfd answer{ready[0], POLLIN, 0};
  char held = 0;
  ASSERT_TRUE(::poll(&answer, 1, 10000) == 1 && ::read(ready[0], &held, 1) == 1 && held == 'y');
  driver.answer(dialogs::vbOK);
  forms::instance<frm_grades>().DBGrid1.edit_cell(0, 1, "oz/t");
  ::close(done[1]);
  const auto process = reader.get();
  for (const int fd : {ready[0], ready[1], done[0]}) ::close(fd);
  ASSERT_TRUE(process);
  // The reader is this test's own program (the child keeps its name), run as user 4343.
  std::string program;
  std::getline(std::ifstream("/proc/self/comm"), program);
  const auto told = driver.message_texts();
  ASSERT_FALSE(told.empty());
  EXPECT_NE(told.back().find("OXV.mdb cannot be used now: a reader holds the database (" + program +
                             ", process " + *process + ", of user 4343); try again once it has let go."),
            std::string::npos)
      << told.back();
  EXPECT_EQ(platform::open_database("c:\\proj\\OXV.mdb")->open_recordset("Grade")->value("Unit").text(),
            "g/t");
}

}  // namespace
