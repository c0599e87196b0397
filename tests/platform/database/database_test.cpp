/*
 * Drives the database layer through its own calls and checks what reaches the file, mostly by
 * opening the same file a second time and reading back. The fixture makes a project folder and one
 * table in a temporary drive map before each of its tests, and the small helpers fill and read
 * that table. Failures are compared as error numbers, or as whole messages where the wording
 * matters. The last tests work without the fixture: on names and values alone, and on real folders
 * where a write has no room.
 */
#include "platform/database.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "base/drives.h"
#include "base/errors.h"
#include "support/error_of.h"
#include "support/full_disk.h"
#include "support/small_disk.h"
#include "support/temp_drives.h"

using namespace platform;
using testing_support::error_of;
using testing_support::TempDrives;

namespace {

// Tests address these fields by position as well as by name, so the order matters: REEF is 0 and
// TOPCUT is 3. The mixed-case table name lets other tests look it up in another case.
TableDef sample_table() {
  return {"Ktop_cut",
          {{"REEF", FieldType::Text, 10},
           {"DOMAIN", FieldType::Long},
           {"INTERP", FieldType::Text, 10},
           {"TOPCUT", FieldType::Double}}};
}

// Values go in from the left, so a shorter list leaves the remaining fields unset. set_value is
// accepted only between add_new (or edit) and update.
void add_row(Recordset& rs, const std::vector<Value>& values) {
  rs.add_new();
  for (std::size_t i = 0; i < values.size(); ++i) rs.set_value(static_cast<int>(i), values[i]);
  rs.update();
}

// Opens a recordset of its own, which starts at the first row, so the answer does not depend on
// where a caller's recordset stands.
std::vector<std::string> reefs_in_order(Database& db) {
  auto rs = db.open_recordset("Ktop_cut");
  std::vector<std::string> reefs;
  for (; !rs->eof(); rs->move_next()) reefs.push_back(rs->value(0).text());
  return reefs;
}

class DatabaseTest : public ::testing::Test {
 protected:
  // Declared before db and so destroyed after it: the database closes while the drive map still
  // exists.
  TempDrives drives;
  std::unique_ptr<Database> db;
  // The folder comes first, since creating a database in a missing folder raises kPathNotFound. db
  // stays open during the test, so a test that opens the file again has a second connection unless
  // it resets db.
  void SetUp() override {
    drives.make_dir("c:\\proj");
    db = create_database("c:\\proj\\OXV.mdb");
    db->create_table(sample_table());
  }
};

TEST_F(DatabaseTest, OpeningAndCreatingReportTheEngineErrors) {
  // The file exists and has the right extension, so the refusal expected below can only come from
  // its content.
  drives.write("c:\\proj\\notes.mdb", "Standard Jet DB, not ours");
  EXPECT_EQ(error_of([] { open_database("c:\\proj\\missing.mdb"); }), dberr::kFileNotFound);
  EXPECT_EQ(error_of([] { create_database("c:\\proj\\oxv.MDB"); }), dberr::kDatabaseExists);
  EXPECT_EQ(error_of([] { open_database("c:\\proj\\notes.mdb"); }), dberr::kUnrecognisedFormat);
  // A missing folder is told apart from a missing file: it raises the general path error, not one
  // of the database's own.
  EXPECT_EQ(error_of([] { create_database("c:\\nowhere\\x.mdb"); }), base::err::kPathNotFound);
  EXPECT_EQ(error_of([&] { db->open_recordset("NoSuchTable"); }), dberr::kTableNotFound);
  EXPECT_EQ(error_of([&] { db->create_table(sample_table()); }), dberr::kTableExists);
  // The file found without regard to case is the one created above.
  EXPECT_TRUE(open_database("C:\\PROJ\\oxv.mdb")->table_exists("KTOP_CUT"));
}

TEST_F(DatabaseTest, RowsKeepTableOrderThroughAddsAndDeletes) {
  auto rs = db->open_recordset("ktop_cut");
  for (const char* reef : {"A1", "B", "C", "D"}) add_row(*rs, {reef, 1, "AU", 10.5});
  // Rows added to an empty recordset leave it past its end, so the walk to B has to start with an
  // explicit move.
  rs->move_first();
  rs->move_next();  // B
  rs->delete_current();
  // Deleting does not move the recordset. It stays on the deleted row, where reading raises an
  // error, until move_next brings it to C.
  EXPECT_EQ(error_of([&] { rs->value(0); }), dberr::kRecordDeleted);
  rs->move_next();
  EXPECT_EQ(rs->value("reef").text(), "C");
  // A0 would sort before A1, yet it is expected last below: rows come in the order they were
  // added, not in the order of REEF.
  add_row(*rs, {"A0", 2, "AU", 1});
  EXPECT_EQ(rs->value(0).text(), "C");  // adding leaves the current row current
  // Four rows, less B, plus A0 makes four again.
  EXPECT_EQ(rs->record_count(), 4);
  auto reopened = open_database("c:\\proj\\OXV.mdb");
  EXPECT_EQ(reefs_in_order(*reopened), (std::vector<std::string>{"A1", "C", "D", "A0"}));
}

TEST_F(DatabaseTest, MovingPastEitherEndAndEmptyRecordsets) {
  auto rs = db->open_recordset("Ktop_cut");
  // With no rows, both ends are true at once.
  EXPECT_TRUE(rs->eof());
  EXPECT_TRUE(rs->bof());
  EXPECT_EQ(rs->record_count(), 0);
  EXPECT_EQ(error_of([&] { rs->move_first(); }), dberr::kNoCurrentRecord);
  EXPECT_EQ(error_of([&] { rs->value(0); }), dberr::kNoCurrentRecord);
  EXPECT_EQ(error_of([&] { rs->edit(); }), dberr::kNoCurrentRecord);
  add_row(*rs, {"A1", 1, "AU", 3});
  add_row(*rs, {"A2", 1, "AU", 4});
  EXPECT_TRUE(rs->eof());  // an empty recordset stays past its end after adding
  rs->move_last();
  EXPECT_EQ(rs->value(0).text(), "A2");
  // One step past the last row is allowed and sets eof; only a second step raises an error. The
  // same holds before the first row, below.
  rs->move_next();
  EXPECT_TRUE(rs->eof());
  EXPECT_EQ(error_of([&] { rs->move_next(); }), dberr::kNoCurrentRecord);
  rs->move_first();
  rs->move_previous();
  EXPECT_TRUE(rs->bof());
  EXPECT_EQ(error_of([&] { rs->move_previous(); }), dberr::kNoCurrentRecord);
}

TEST_F(DatabaseTest, EditingNeedsAddNewOrEditAndCanBeCancelled) {
  auto rs = db->open_recordset("Ktop_cut");
  add_row(*rs, {"A1", 1, "AU", 3});
  rs->move_first();
  // Standing on a row is not enough to change it: without edit or add_new, both set_value and
  // update are refused.
  EXPECT_EQ(error_of([&] { rs->set_value(3, 9); }), dberr::kUpdateWithoutEdit);
  EXPECT_EQ(error_of([&] { rs->update(); }), dberr::kUpdateWithoutEdit);
  rs->edit();
  rs->set_value("TopCut", 9);
  rs->cancel_update();
  // The 9 was only pending, so after the cancel the field reads 3 as it was added.
  EXPECT_EQ(rs->value(3).number(), 3);
  rs->edit();
  // A default Value is null, so this empties the field. The check below uses a new connection to
  // show that the null reached the file.
  rs->set_value("TopCut", Value());
  rs->update();
  EXPECT_TRUE(open_database("c:\\proj\\OXV.mdb")->open_recordset("Ktop_cut")->value(3).is_null());
  EXPECT_EQ(error_of([&] { rs->value("NoSuchField"); }), dberr::kItemNotFound);
  // The table has four fields, 0 to 3, so 4 is the first index past the end.
  EXPECT_EQ(error_of([&] { rs->value(4); }), dberr::kItemNotFound);
}

// One value put in a field of one type. When error is not zero, stored is not looked at.
struct Coercion {
  FieldType type;
  Value given;
  Value stored;   // what reading the field back gives
  int error = 0;  // or the error setting it raises
};

TEST_F(DatabaseTest, ValuesAreMadeFitForTheirFieldType) {
  // Halves round to the even number, so 2.5 gives 2 and 3.5 gives 4. 40000 is past an Integer's
  // 32767 and a Byte has no negatives. True becomes -1 as a number, Currency keeps four decimals,
  // and a Single returns the nearest float to 0.1 rather than 0.1 itself.
  const std::vector<Coercion> cases = {
      {FieldType::Integer, 2.5, 2.0},
      {FieldType::Integer, 3.5, 4.0},
      {FieldType::Integer, "12", 12.0},
      {FieldType::Integer, 40000, {}, dberr::kNumericOverflow},
      {FieldType::Integer, "abc", {}, dberr::kConversionError},
      {FieldType::Byte, -1, {}, dberr::kNumericOverflow},
      {FieldType::Long, true, -1.0},
      {FieldType::Single, 0.1, static_cast<double>(0.1f)},
      {FieldType::Double, " 25.5 ", 25.5},
      {FieldType::Currency, 1.234567, 1.2346},
      {FieldType::Boolean, 5, true},
      {FieldType::Boolean, "False", false},
      {FieldType::Text, 25.5, "25.5"},
      {FieldType::Text, "abcdef", {}, dberr::kFieldTooSmall},
      {FieldType::Text, "Ab'c", "Ab'c"},
      {FieldType::Memo, std::string(5000, 'x'), std::string(5000, 'x')},
      {FieldType::Date, 45000.25, 45000.25},
      {FieldType::Double, Value(), Value()},
  };
  std::vector<FieldDef> fields;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // Each case gets its own field, f0, f1 and so on, all declared with size 5. That matters for
    // Text: "25.5" fits with four characters and "abcdef" fails with six, while the Memo takes
    // 5000 all the same.
    fields.push_back({"f" + std::to_string(i), cases[i].type, 5});
  }
  db->create_table({"types", fields});
  auto rs = db->open_recordset("types");
  // All cases share this one new row, so a refused set_value must leave the row open for the
  // fields after it and for the final update.
  rs->add_new();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    const int index = static_cast<int>(i);
    // error_of gives 0 when nothing is raised, which matches the default of Coercion::error.
    EXPECT_EQ(error_of([&] { rs->set_value(index, cases[i].given); }), cases[i].error);
  }
  rs->update();
  // The Database opened here is destroyed at the end of this statement, yet back is read further
  // down: a recordset has to remain usable after its Database object is gone.
  auto back = open_database("c:\\proj\\OXV.mdb")->open_recordset("types");
  const TableDef def = open_database("c:\\proj\\OXV.mdb")->table_def("TYPES");
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(def.fields[i].type, cases[i].type);
    // A refused value was never stored, so there is nothing to compare for that field.
    if (!cases[i].error) {
      EXPECT_EQ(back->value(static_cast<int>(i)), cases[i].stored);
    }
  }
}

TEST_F(DatabaseTest, FieldsAreAppendedAndRenamed) {
  auto rs = db->open_recordset("Ktop_cut");
  add_row(*rs, {"A1", 1, "AU", 3});
  // The table already holds a row, which must read as null in the new field. The field goes last,
  // at index 4.
  db->append_field("KTOP_CUT", {"maxkey", FieldType::Integer});
  db->rename_field("Ktop_cut", 3, "topcut_value");
  db->rename_field("Ktop_cut", 0, "reef");  // a change of case only
  const TableDef def = db->table_def("ktop_cut");
  ASSERT_EQ(def.fields.size(), 5u);
  EXPECT_EQ(def.fields[0].name, "reef");
  EXPECT_EQ(def.fields[3].name, "topcut_value");
  EXPECT_EQ(def.fields[4].type, FieldType::Integer);
  EXPECT_EQ(def.field_index("MAXKEY"), 4);
  // Opened after the changes so that it sees the new field and names; the old TOPCUT value, 3,
  // must still be there under its new name.
  auto after = db->open_recordset("Ktop_cut");
  EXPECT_TRUE(after->value("maxkey").is_null());
  EXPECT_EQ(after->value("TOPCUT_VALUE").number(), 3);
  EXPECT_EQ(error_of([&] { db->rename_field("Ktop_cut", 9, "x"); }), dberr::kItemNotFound);
}

TEST_F(DatabaseTest, AQuoteInAValueStaysAValue) {
  // Pasted into the SQL text, this would close the quoted string and begin a second statement.
  // Passed for a ?, it is stored and matched character for character.
  const std::string hostile = "A1'; DROP TABLE Ktop_cut; --";
  EXPECT_EQ(db->execute("INSERT INTO [Ktop_cut] ([REEF], [DOMAIN]) VALUES (?, ?)", {hostile, 1}), 1);
  db->execute("INSERT INTO Ktop_cut (REEF, DOMAIN) VALUES (?, ?)", {"B", 2});
  // open_recordset takes a SELECT with its values as well as a table name.
  auto rs = db->open_recordset("SELECT REEF, DOMAIN FROM Ktop_cut WHERE REEF = ?", {hostile});
  ASSERT_EQ(rs->record_count(), 1);
  EXPECT_EQ(rs->value("reef").text(), hostile);
  EXPECT_EQ(rs->value(1).number(), 1);
  EXPECT_TRUE(db->table_exists("Ktop_cut"));
  EXPECT_EQ(error_of([&] { rs->edit(); }), dberr::kReadOnly);  // a query's rows are read-only
  // One ? and no value for it: a wrong number of values is reported as a syntax error.
  EXPECT_EQ(error_of([&] { db->execute("SELECT 1 WHERE 1 = ?", {}); }), dberr::kSyntaxError);
}

TEST_F(DatabaseTest, ReadOnlyAndExclusiveOpening) {
  // Closes the fixture's connection, so that the openings below are the only ones on the file.
  db.reset();
  auto reader = open_database("c:\\proj\\OXV.mdb", {.read_only = true});
  auto rs = reader->open_recordset("Ktop_cut");
  EXPECT_EQ(error_of([&] { rs->add_new(); }), dberr::kReadOnly);
  EXPECT_EQ(error_of([&] { reader->append_field("Ktop_cut", {"x", FieldType::Long}); }), dberr::kReadOnly);
  EXPECT_EQ(error_of([&] { reader->execute("DELETE FROM Ktop_cut"); }), dberr::kReadOnly);
  reader.reset();
  // A recordset can outlive its Database, so it is released too before the file is opened
  // exclusively.
  rs.reset();
  auto owner = open_database("c:\\proj\\OXV.mdb", {.exclusive = true});
  // The refusal lasts only as long as owner does; once it is reset, the same call succeeds.
  EXPECT_EQ(error_of([] { open_database("c:\\proj\\OXV.mdb"); }), dberr::kFileInUse);
  owner.reset();
  EXPECT_NO_THROW(open_database("c:\\proj\\OXV.mdb"));
}

// A member who may write the project folder puts a link at the database's name, or at a journal's,
// to another user's private database: nothing is read or written through it; each is told as a link
// by its name. A project folder reached through a link of the drive map still opens.
TEST_F(DatabaseTest, NoNameOfTheDatabaseIsFollowed) {
  db.reset();
  namespace fs = std::filesystem;
  drives.make_dir("c:\\home");
  {
    // The inner block closes the private database before its bytes are taken below for the
    // comparison at the end.
    auto own = create_database("c:\\home\\private.db");
    own->create_table(sample_table());
    own->execute("INSERT INTO Ktop_cut (REEF, TOPCUT) VALUES ('A1', 30)");
  }
  const auto victim = base::resolve("c:\\home\\private.db");
  const std::string victim_bytes = drives.read("c:\\home\\private.db");
  const auto project = base::resolve("c:\\proj");
  // Links are made and removed at these host paths, while the openings in the loop go through the
  // drive map's names.
  const auto database = project / "OXV.mdb";

  // Each refusal says what the link is and what the person can do about it.
  const std::string database_link =
      "cannot be used: OXV.mdb is a link to " + victim.string() +
      ", and a database is never used through a link (its changes would be written in the file the link "
      "leads to): put the database itself at OXV.mdb in the link's place.";
  const auto journal_link = [&](const std::string& name) {
    return "cannot be used: " + name + " is a link to " + victim.string() +
           ", and the engine's journal is never written through a link: remove the link, and the engine "
           "makes its own journal.";
  };
  struct Case {
    std::string link;
    std::string what;
  };
  for (const Case& c :
       {Case{"OXV.mdb", database_link}, Case{"OXV.mdb-journal", journal_link("OXV.mdb-journal")},
        Case{"OXV.mdb-wal", journal_link("OXV.mdb-wal")}}) {
    SCOPED_TRACE(c.link);
    // A link cannot be made where a file already stands, so the real database is moved aside for
    // this case and put back afterwards. The journal names are free.
    if (c.link == "OXV.mdb") fs::rename(database, project / "OXV.kept");
    fs::create_symlink(victim, project / c.link);
    EXPECT_EQ(testing_support::error_told(
                  [] { open_database("c:\\proj\\OXV.mdb")->execute("DELETE FROM Ktop_cut"); }),
              std::string("75 The database c:\\proj\\OXV.mdb ") + c.what);
    // Removes the link itself, not the file it leads to.
    fs::remove(project / c.link);
    if (c.link == "OXV.mdb") fs::rename(project / "OXV.kept", database);
  }

  // Planted while the database is open: the next change is refused before the engine writes.
  auto open = open_database("c:\\proj\\OXV.mdb");
  fs::create_symlink(victim, project / "OXV.mdb-journal");
  // This message names the host path, where the refusals at opening name the path the caller gave.
  EXPECT_EQ(testing_support::error_told([&] { open->execute("INSERT INTO Ktop_cut (REEF) VALUES ('B2')"); }),
            "75 The database " + database.string() + " cannot be written: OXV.mdb-journal is a link to " +
                victim.string() +
                ", and the engine's journal is never written through a link: remove the link, and the engine "
                "makes its own journal.");
  open.reset();
  fs::remove(project / "OXV.mdb-journal");

  // A link to nowhere at the name of a database to be made: nothing is made where it leads.
  fs::create_symlink(project / "made-through-the-link.db", project / "new.mdb");
  // The link's target does not exist, so a plain existence test, which follows links, would find
  // the name free. The link itself has to be noticed.
  EXPECT_EQ(
      testing_support::error_told([] { create_database("c:\\proj\\new.mdb"); }),
      "75 The database c:\\proj\\new.mdb cannot be made: new.mdb is a link to " +
          (project / "made-through-the-link.db").string() +
          ", and a database is never made through a link (it would be made where the link leads): remove "
          "the link, and the database is made at new.mdb.");
  EXPECT_FALSE(fs::exists(project / "made-through-the-link.db"));

  // None of the attempts above, the DELETE and the INSERT included, changed a byte of the private
  // database.
  EXPECT_EQ(drives.read("c:\\home\\private.db"), victim_bytes);

  // The project reached through a link of its own (a drive's folder elsewhere) opens and is written.
  fs::create_directory_symlink(project, base::resolve("c:\\linked"));
  auto linked = open_database("c:\\linked\\OXV.mdb");
  EXPECT_EQ(linked->execute("INSERT INTO Ktop_cut (REEF) VALUES ('C3')"), 1);
}

TEST_F(DatabaseTest, TextSizesNoFieldCanHoldAreReadAsMemoFields) {
  // A separate database for this test; the local name hides the fixture's db.
  auto db = create_database("C:\\x.mdb");
  // Declarations of a table this program did not make; SQLite itself ignores the sizes.
  db->execute("CREATE TABLE odd (A VARCHAR(99999999999), B VARCHAR(1e400), C VARCHAR(12), D VARCHAR(10.5))");
  db->execute("INSERT INTO odd VALUES ('long', 'texts', 'fit', 'here')");
  const auto def = db->table_def("odd");
  // 99999999999 is too large for a 32-bit size, 1e400 is beyond even a double, and 10.5 is not a
  // whole number, so these become Memo. Only 12 is kept as a Text size.
  const FieldType types[] = {FieldType::Memo, FieldType::Memo, FieldType::Text, FieldType::Memo};
  for (int f = 0; f < 4; ++f) EXPECT_EQ(def.fields[f].type, types[f]) << def.fields[f].name;
  EXPECT_EQ(def.fields[2].size, 12);
  auto rs = db->open_recordset("odd");
  EXPECT_EQ(rs->value("A").text(), "long");
  EXPECT_EQ(rs->value("B").text(), "texts");
}

TEST(DatabaseNames, IdentifiersAreCheckedAndQuoted) {
  EXPECT_EQ(quote_identifier("Spar"), "\"Spar\"");
  // Square brackets around a name are taken off before quoting, and a quote inside a name is
  // doubled, as the next line shows.
  EXPECT_EQ(quote_identifier("[DH Collar]"), "\"DH Collar\"");
  EXPECT_EQ(quote_identifier("a\"b"), "\"a\"\"b\"");
  // Refused names: nothing at all, nothing inside the brackets, a stray closing bracket, and a
  // line break.
  for (const char* bad : {"", "[]", "a]b", "x\ny"}) {
    EXPECT_EQ(error_of([&] { quote_identifier(bad); }), dberr::kItemNotFound) << bad;
  }
}

TEST(DatabaseValues, NullAndConversions) {
  EXPECT_TRUE(Value().is_null());
  EXPECT_EQ(error_of([] { Value().number(); }), dberr::kInvalidUseOfNull);
  EXPECT_EQ(Value().text_or_empty(), "");
  // A fraction below one is written without its leading zero.
  EXPECT_EQ(Value(0.5).text(), ".5");
  EXPECT_EQ(Value("12").number(), 12);
  // Reading text as a number raises the general type mismatch, whereas storing such text in a
  // numeric field raises kConversionError.
  EXPECT_EQ(error_of([] { Value("x1").number(); }), base::err::kTypeMismatch);
  // Equality converts nothing: text "1" differs from the number 1, although number() would read it
  // as 1. Case counts too.
  EXPECT_NE(Value("1"), Value(1));
  EXPECT_NE(Value("au"), Value("AU"));
}

// A database file that cannot take a write is told in words naming the file and what it met: a
// file-size limit (ulimit -f: no byte past the file's size) as that limit, a full disk (a real one,
// a file system of 64 KiB of its own) as a full disk; not as the engine's "disk I/O error".
TEST(DatabaseFileFailure, AWriteTheFileCannotTakeIsToldInWordsNamingTheFile) {
  // Larger than the whole 64 KiB disk used below, so the row cannot fit there.
  const std::string large(200'000, 'x');
  // Makes the database in `folder`, adds a row too large for the room, and answers what was raised.
  const auto write_too_much = [&](const std::filesystem::path& folder,
                                  const std::function<void(const std::filesystem::path&)>& limit) {
    const auto file = folder / "users.db";
    {
      // The table is made and the database closed before limit runs, so the file already has its
      // size when it is measured. The limit comes after the reopening, which leaves the INSERT as
      // the step that meets it.
      auto db = create_database_file(file);
      db->create_table({"Notes", {{"TEXT", FieldType::Memo}}});
    }
    auto db = open_database_file(file);
    try {
      limit(file);
      db->execute("INSERT INTO Notes (TEXT) VALUES (?)", {Value(large)});
    } catch (const base::RuntimeError& e) {
      return e.description();
    }
    // Returned as text so that a write that wrongly succeeds shows up plainly in the failed
    // comparison.
    return std::string("(nothing was raised)");
  };
  // The process number keeps test runs at the same time out of each other's folder.
  const auto folder = std::filesystem::temp_directory_path() / ("oxv_db_limit_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::string limit_text;
  std::string said;
  {
    // Held outside the callback because the limit depends on the file's size, known only there. It
    // must last through the INSERT and ends with this block, before the folder is removed and the
    // full-disk part begins.
    std::optional<testing_support::SmallDisk> disk;
    said = write_too_much(folder, [&](const std::filesystem::path& file) {
      limit_text = std::to_string(std::filesystem::file_size(file));
      disk.emplace(std::filesystem::file_size(file));
    });
  }
  std::filesystem::remove_all(folder);
  EXPECT_EQ(said, "The database " + (folder / "users.db").string() +
                      " cannot be read or written: the file-size limit of " + limit_text +
                      " bytes set for this program (ulimit -f) is reached.");

  // The disk's path is known only inside this callback, so it is put in front of the message to
  // carry it out.
  const auto on_disk = testing_support::on_full_disk(64 * 1024, [&](const std::filesystem::path& disk) {
    return "in " + disk.string() + ": " + write_too_much(disk, [](const std::filesystem::path&) {});
  });
  // The file-size limit has been checked by now, so only the full-disk half is skipped where no
  // such disk can be made.
  if (!on_disk) GTEST_SKIP() << testing_support::kNoFullDisk;
  // Takes the path back out: "in " is three characters, so for "in /mnt/d: The ..." the colon is
  // at 9 and the six characters from 3 are "/mnt/d".
  const auto in = on_disk->substr(3, on_disk->find(": ") - 3);
  // Either wording is accepted, for a failed write or for a failed read or write, but both must
  // name the file and say that the disk is full.
  EXPECT_TRUE(
      *on_disk == "in " + in + ": The database " + in + "/users.db cannot be written: the disk is full " +
                      "(No space left on device)." ||
      *on_disk == "in " + in + ": The database " + in + "/users.db cannot be read or written: the disk " +
                      "is full (No space left on device).")
      << *on_disk;
}

}  // namespace
