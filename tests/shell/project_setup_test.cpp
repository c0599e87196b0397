// The project code form and its code functions, the reef-code editor, the folder picker, the project
// defaults window with the resource-statement template, and the start-file check.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/drives.h"
#include "base/errors.h"
#include "import/frm_kwv.h"
#include "platform/companions/recording_error_log.h"
#include "platform/office.h"
#include "shell/cm_defreef.h"
#include "shell/frm_getdir.h"
#include "shell/frm_mineset.h"
#include "shell/frm_option.h"
#include "shell/frm_projcode.h"
#include "shell/frmdef.h"
#include "shell/project_area_codes.h"
#include "shell/start_files.h"
#include "shell_fixture.h"

namespace {

using shell_test::ShellTest;

// Adds nothing to ShellTest; the separate name gives the project-code tests a suite of their own.
class ProjectCode : public ShellTest {};

TEST_F(ProjectCode, TheLastSetOptionGivesThePrefixAndTheName) {
  // These reads come before the test touches the form, so they show what a form loaded by the read
  // itself gives. Fetching the form first would lose that check.
  EXPECT_EQ(m_Get_projcode_f022(), "rr") << "Option1 is set when the form loads";
  EXPECT_EQ(m_get_projname_f023(), "Ruvessa Ridge");
  EXPECT_FALSE(forms::instance<frm_projcode>().visible()) << "reading loads the form, hidden";

  auto& form = forms::instance<frm_projcode>();
  const std::tuple<int, const char*, const char*> cases[] = {
      {12, "yul", "Ulvan"}, {16, "ovra", "OVRA"}, {23, "cds", "Cadra South"}, {2, "rr1", "Ruvessa R1"}};
  // The rows climb from 12 to 23 and then step back to 2. A result that followed the highest
  // option set so far would still say "cds" in the last round, so the expected "rr1" shows that
  // the newest choice wins.
  for (const auto& [option, prefix, name] : cases) {
    form.Option(option).set_value(true);
    EXPECT_EQ(m_Get_projcode_f022(), prefix);
    EXPECT_EQ(m_get_projname_f023(), name);
  }
  // Option 24 stands for a typed prefix: the text of Text1 then serves as both the prefix and the
  // name.
  form.Option(24).set_value(true);
  form.Text1.set_text("kp9");
  EXPECT_EQ(m_Get_projcode_f022(), "kp9");
  EXPECT_EQ(m_get_projname_f023(), "kp9");
  // Clearing the option sets no other one, and both functions must then give an empty string
  // rather than fall back to the "rr" of Option1.
  form.Option(24).set_value(false);
  EXPECT_EQ(m_Get_projcode_f022(), "") << "no option set";
  EXPECT_EQ(m_get_projname_f023(), "");
}

TEST_F(ProjectCode, ContinueKeepsTheChoiceAndTheCloseBoxDropsIt) {
  // The handler plays the user while the form is modal, so it has to be registered before the
  // modal show below.
  driver.on_modal<frm_projcode>([this](frm_projcode& f) {
    f.Option(7).set_value(true);
    driver.click(f.Command1);
  });
  forms::instance<frm_projcode>().show(forms::Modality::Modal);
  EXPECT_EQ(m_Get_projcode_f022(), "yss");
  // After "Continue" the form still holds option 7, which is why the read above gives "yss".
  // Closing it by the box discards that state, so the next read meets the form's starting choice,
  // "rr", again.
  forms::instance<frm_projcode>().close_by_user();
  EXPECT_EQ(m_Get_projcode_f022(), "rr");
}

// The typed prefix begins the names of the models a step writes ("../x" + "_A1mod_all1" is a file in
// the folder above the project): "Continue" refuses it, and a step that reads it anyway stops.
TEST_F(ProjectCode, ATypedPrefixThatIsNoPartOfAFileNameIsRefused) {
  auto& form = forms::instance<frm_projcode>();
  // The last is 25 letters: one more than a prefix leaves room for. "_t" makes "_t_A1mod...", a work
  // file's name, which the rule says in its reason.
  for (const char* typed :
       {"../x", "..\\x", "C:x", "a b", "", "_tmp", "_t", "_T", "ppppppppppppppppppppppppp"}) {
    SCOPED_TRACE(typed);
    driver.on_modal<frm_projcode>([&](frm_projcode& f) {
      f.Option(24).set_value(true);
      f.Text1.set_text(typed);
      // The answer is queued before the click because the click itself raises the message box.
      driver.answer(dialogs::vbOK);
      driver.click(f.Command1);
      // The message list keeps growing over the rounds of the loop, so only its last entry belongs
      // to this click.
      const std::string told = driver.message_texts().back();
      EXPECT_TRUE(told.starts_with("The box \"Enter prefix\" of the Project Code form must hold")) << told;
      // Testing for a leading underscore is enough here, because each listed prefix with one also
      // goes on with "t" or "T". For "_T" the extra sentence starts with "_T_<reef>mod"; for
      // "../x" it is empty. A new entry such as "_x" would need a narrower test.
      const std::string work_file = std::string(typed).starts_with("_")
                                        ? " \"" + std::string(typed) +
                                              "_<reef>mod\", the file it makes, begins \"_t\" as the steps' "
                                              "work files do, which Delete "
                                              "Temporary Files removes."
                                        : "";
      // The start and the end of the message are checked separately, so the wording of the rule
      // between them can change without breaking this test.
      EXPECT_TRUE(told.ends_with("(it holds \"" + std::string(typed) + "\")." + work_file +
                                 " No project code was chosen."))
          << told;
      EXPECT_TRUE(f.visible()) << "the form stays for another prefix";
      // A valid prefix is needed to end the modal show; the refused one leaves the form open.
      f.Text1.set_text("kp9");
      driver.click(f.Command1);
    });
    form.show(forms::Modality::Modal);
    EXPECT_EQ(m_Get_projcode_f022(), "kp9");
    // The bad text is now put into the box after the form was accepted, without pressing the
    // button. This proves that the reading function checks the prefix for itself and does not rely
    // on the check made by "Continue".
    form.Option(24).set_value(true);
    form.Text1.set_text(typed);
    EXPECT_THROW(m_Get_projcode_f022(), base::RuntimeError) << "read without the button";
  }
}

TEST_F(ShellTest, TheMineSettingsFormSetsTheSiteProfileForTheRun) {
  // By option, top to bottom as the form shows them; "ZBL " stands above "Other".
  const std::pair<int, std::int16_t> cases[] = {{1, 1}, {2, 2}, {5, 4}, {4, 5}, {6, 6}, {3, 3}};
  // The conversion form is reached by name, as the program (which links every form) reaches it.
  static_cast<void>(forms::instance<frm_kwv>());
  // Option number and profile agree except for two rows that cross: option 5 gives profile 4, and
  // option 4 gives profile 5.
  for (const auto& [option, profile] : cases) {
    SCOPED_TRACE(option);
    // 9 is none of the expected profiles, so a click that stored nothing would fail the comparison
    // below.
    g_site_profile = 9;
    bool conversion_shown = false;
    // The handler is registered in each round, but the flag must become true for option 3 alone;
    // comparing it with "option == 3" catches a form that is missing as well as one that is not
    // wanted.
    driver.on_modal<frm_kwv>([&](frm_kwv& f) {
      conversion_shown = true;
      EXPECT_FALSE(forms::instance<frm_mineset>().loaded()) << "the form closed before the conversion";
      f.unload();
    });
    // The button unloads the form, so each round shows it afresh and can check that the preset
    // option is back whatever the round before chose.
    auto& form = forms::instance<frm_mineset>();
    form.show();
    EXPECT_TRUE(form.Option[2].value()) << "Kelbrun is set when the form loads";
    form.Option[option].set_value(true);
    driver.click(form.Command1);
    EXPECT_EQ(g_site_profile, profile);
    EXPECT_EQ(conversion_shown, option == 3) << "only the Dastrel Geological Centre converts old files";
    EXPECT_FALSE(form.loaded());
  }
  // The last round sets profile 3, so a form that saved its choice would leave a 3 here instead of
  // the 5.
  EXPECT_EQ(drives.read("C:\\Program Files\\OXV\\c.def"), "5\r\n") << "c.def is not written";
}

TEST_F(ShellTest, TheOptionFormIsUnderConstructionOnlyForCode1AndOption2) {
  const std::tuple<std::int16_t, int, bool> cases[] = {{1, 2, true}, {1, 1, false}, {2, 2, false}};
  for (const auto& [code, option, says] : cases) {
    g_op_code = code;
    auto& form = forms::instance<frm_option>();
    form.show();
    (option == 1 ? form.Option1 : form.Option2).set_value(true);
    // The expected message has to be announced before the click that raises it.
    if (says) driver.expect_message("Under Construction");
    driver.click(form.Command1);
    // The count runs over all rounds. The first round adds the single message, and the total must
    // still be 1 after the other two, which proves them silent.
    EXPECT_EQ(driver.message_texts().size(), 1u);
  }
}

class DefaultReefs : public ShellTest {
 protected:
  // The base set-up runs first so that the values given here are the ones that stand. They must be
  // in place before a test shows the form, because showing it reads reef_4.txt from the project
  // folder.
  void SetUp() override {
    ShellTest::SetUp();
    g_project_dir = "C:\\proj";
    g_site_profile = 2;
  }
  cm_defreef& form() { return forms::instance<cm_defreef>(); }
  // Copies the list box from top to bottom, so the order can be compared and the result stays
  // valid when the list changes later.
  std::vector<std::string> listed() {
    std::vector<std::string> out;
    for (int i = 0; i < form().List1.list_count(); ++i) out.push_back(form().List1.list(i));
    return out;
  }
  // Adds a code as a user would, through the box and the button, so the form's checks run. A
  // caller that expects a refusal must announce its message first.
  void add(const std::string& code) {
    form().Text1.set_text(code);
    driver.click(form().Command1);
  }
};

TEST_F(DefaultReefs, AMissingFileStartsTheProjectWithReefA) {
  form().show();
  // The window shows no code although the file has just been created with "A": the starting code
  // goes to the file alone, not into the open list.
  EXPECT_TRUE(listed().empty());
  EXPECT_EQ(drives.read("C:\\proj\\reef_4.txt"), "A\r\n");
}

TEST_F(DefaultReefs, CodesAreReadAddedDeletedAndSavedInListOrder) {
  drives.write("C:\\proj\\reef_4.txt", "VS\r\nMAIN\r\nNORTH\r\n");
  form().show();
  EXPECT_THAT(listed(), ::testing::ElementsAre("VS", "MAIN", "NORTH"));
  form().List1.set_list_index(0);
  driver.click(form().Command4);
  // "VS" was deleted from the top and comes back at the bottom, so the saved order becomes MAIN,
  // NORTH, VS. It also shows that repeats are looked for in the list as it stands, not in the
  // file, which still holds "VS" at this point.
  add("VS");
  EXPECT_EQ(form().Text1.text(), "");
  driver.expect_message(kCodesSaved);
  driver.click(form().Command2);
  EXPECT_EQ(drives.read("C:\\proj\\reef_4.txt"), "MAIN\r\nNORTH\r\nVS\r\n");
  EXPECT_TRUE(form().visible()) << "the window stays open";
}

TEST_F(DefaultReefs, CodesThatWouldBreakFileNamesOrCommandsAreRefused) {
  drives.write("C:\\proj\\reef_4.txt", "MAIN\r\n");
  form().show();
  // "Add" pressed before anything was typed: the box's example is no code.
  driver.expect_message("Type the reef code over \"ReefCode\": that text only shows where it goes.");
  // This click has to come before the first add(), which would overwrite the example text in the
  // box.
  driver.click(form().Command1);
  driver.expect_message("A reef code cannot be empty.");
  add("");
  // A code becomes part of file names and commands: "../x" made "../xdom_per", a file outside the
  // project, and "A&B" a command of its own. Each code with the character it is refused for.
  const std::pair<const char*, const char*> unfit[] = {
      {"A,B", "a comma"},
      {"A'1", "a quote"},
      {"A\"1", "a double quote"},
      {"NEW REEF", "a blank"},
      {"../x", "\".\""},
      {"..\\x", "\".\""},
      {"A1/B", "\"/\""},
      {"C:X", "\":\""},
      {"A&B", "\"&\""},
      {"A@1", "\"@\""},
      {"A{1}", "\"{\""},
      {"\u00C91", "a letter outside A to Z"},  // "É1"
      // No name made from a code holds a hyphen: Rotate Back, the waste model and the per-perimeter
      // table refused "A-1"'s names.
      {"A-1", "\"-\""},
  };
  // Where a code holds several unfit characters, the message names the first: "../x" is refused
  // for the dot and not the slash, "A{1}" for the opening brace.
  for (const auto& [code, held] : unfit) {
    driver.expect_message("The reef code \"" + std::string(code) + "\" holds " + held +
                          ", which reef codes may not hold: a reef code is letters, digits and "
                          "underscores, as it becomes part of file names and commands.");
    add(code);
  }
  // Without a prefix a reef's files begin with its code: "_tmpstm" is a work file's name, hidden from
  // every list and removed when the project is next taken.
  for (const char* code : {"_tmp", "_TMP", "_t1"}) {
    // The leading "_t" is matched without regard to case, so "_TMP" is refused too, while the
    // message repeats the code as typed.
    driver.expect_message("The reef code \"" + std::string(code) +
                          "\" begins \"_t\": the files made from it (\"" + code + "stm\", \"" + code +
                          "dom_per\") would be taken for the steps' work files, hidden from every list and "
                          "removed.");
    add(code);
  }
  // Repeats are found without regard to case: "main" clashes with the listed "MAIN", and the
  // message quotes the typed form.
  driver.expect_message("The reef code main is already in the list.");
  add("main");
  // After all the refusals above the list must still hold just the code read from the file.
  EXPECT_THAT(listed(), ::testing::ElementsAre("MAIN"));
  add("EC_1B");  // letters, digits and an underscore
  EXPECT_THAT(listed(), ::testing::ElementsAre("MAIN", "EC_1B"));
  // MAIN and EC_1B are already listed, and R3 to R39 add 37 more, which makes exactly 39. The next
  // code is the first over the limit.
  for (int i = 3; i <= 39; ++i) add("R" + std::to_string(i));
  driver.expect_message("A project can have at most 39 reef codes.");
  add("R40");
  EXPECT_EQ(listed().size(), 39u);
}

TEST_F(DefaultReefs, AFileThatBreaksTheRulesIsNotSavedBack) {
  // A code written with a comma is read back as two codes, one of them a repeat.
  drives.write("C:\\proj\\reef_4.txt", "MAIN,NORTH\r\nNORTH\r\n");
  form().show();
  // Reading splits at the comma and accepts the repeat, so the two lines give three entries. The
  // rules are applied when saving.
  EXPECT_THAT(listed(), ::testing::ElementsAre("MAIN", "NORTH", "NORTH"));
  driver.expect_message("The reef code NORTH is already in the list. The codes are not saved.");
  driver.click(form().Command2);
  // The file keeps its comma and its repeat, so a refused save leaves the earlier contents
  // untouched.
  EXPECT_EQ(drives.read("C:\\proj\\reef_4.txt"), "MAIN,NORTH\r\nNORTH\r\n");
}

TEST_F(DefaultReefs, AnEmptyListIsNotSaved) {
  drives.write("C:\\proj\\reef_4.txt", "MAIN\r\nNORTH\r\n");
  form().show();
  // The first entry is selected anew before each deletion, and the loop ends when the list is
  // empty.
  while (form().List1.list_count() > 0) {
    form().List1.set_list_index(0);
    driver.click(form().Command4);
  }
  driver.expect_message(
      "The list holds no reef code, and every step takes its reefs from it. The codes are not saved.");
  driver.click(form().Command2);
  EXPECT_EQ(drives.read("C:\\proj\\reef_4.txt"), "MAIN\r\nNORTH\r\n");
}

TEST_F(ShellTest, TheFolderPickerHandsBackTheChosenFolder) {
  drives.make_dir("C:\\proj\\pits");
  driver.on_modal<frm_getdir>([this](frm_getdir& f) {
    // The folder was created beforehand so that the picker is pointed at one that exists. The
    // choice comes back through g_current_file, not as a return value.
    f.Dir1.set_path("C:\\proj\\pits");
    driver.click(f.Command2);
  });
  forms::instance<frm_getdir>().show(forms::Modality::Modal);
  EXPECT_EQ(g_current_file, "C:\\proj\\pits");
}

class ProjectDefaults : public ShellTest {
 protected:
  // Both folders are the same, so these tests hold whichever of the two the form builds a path
  // from.
  void SetUp() override {
    ShellTest::SetUp();
    g_project_dir = "C:\\proj";
    g_start_dir = "C:\\proj";
  }
  frmdef& form() { return forms::instance<frmdef>(); }
};

TEST_F(ProjectDefaults, SaveMakesTheTitleLine3AndKeepsTheOtherLines) {
  const std::pair<const char*, const char*> cases[] = {
      {"c:\\\r\nc:\\proj\r\nOld title\r\n", "c:\\\r\nc:\\proj\r\nNorth Pit 2027\r\n"},
      {"c:\\\r\nc:\\proj\r\nOld title\r\nkept\r\n", "c:\\\r\nc:\\proj\r\nNorth Pit 2027\r\nkept\r\n"},
      {"c:\\\r\n", "c:\\\r\n\r\nNorth Pit 2027\r\n"},
  };
  for (const auto& [before, after] : cases) {
    drives.write("C:\\proj\\defaults.txt", before);
    form().show();
    EXPECT_EQ(form().Text1.text(), "") << "the title box starts empty";
    form().Text1.set_text("North Pit 2027");
    driver.click(form().Command1);
    EXPECT_EQ(drives.read("C:\\proj\\defaults.txt"), after);
    EXPECT_FALSE(form().loaded());
  }
}

TEST_F(ProjectDefaults, RFillsTheTemplatesFirstFourFieldsAndOpensTheResult) {
  // One RTF merge field whose shown result is "old". The template holds five of them, one more
  // than the form fills, so the fifth shows where filling stops.
  const std::string field = "{\\field{\\*\\fldinst MERGEFIELD x}{\\fldrslt old}}";
  const std::string tmpl = "{\\rtf1\\ansi Title: " + field + "\\par By " + field + " and " + field +
                           "\\par " + field + "\\par " + field + "}";
  drives.write("C:\\proj\\rs_template.doc", tmpl);
  form().show();
  // Braces are RTF syntax and "ü" lies outside ASCII, so these two texts read back whole only if
  // they are escaped when written into the document.
  form().Text1.set_text("North {Pit}");
  form().Text3.set_text("A. Müller");
  driver.click(form().Command3);
  // The result gets a name of its own beside the template. A failed check has to end the test
  // here, because opened[0] is used below.
  ASSERT_THAT(opened, ::testing::ElementsAre("C:\\proj\\rs_template (edited).rtf"));
  EXPECT_EQ(drives.read("C:\\proj\\rs_template.doc"), tmpl) << "the template itself stays as it was";
  const auto filled = office::Document::read(opened[0]);
  EXPECT_EQ(filled.field_result(1), "North {Pit}");
  // The test leaves Text2 as the form loaded it, so this field is compared with the box instead of
  // a fixed text.
  EXPECT_EQ(filled.field_result(2), form().Text2.text());
  EXPECT_EQ(filled.field_result(3), "A. Müller");
  EXPECT_EQ(filled.field_result(4), "Company Name");
  EXPECT_EQ(filled.field_result(5), "old") << "only the first four fields";
}

TEST_F(ProjectDefaults, RWithoutATemplateSaysWhy) {
  driver.expect_message("The resource statement template could not be filled: File not found");
  form().show();
  driver.click(form().Command3);
  // When filling fails, nothing may be handed to the desktop to open.
  EXPECT_TRUE(opened.empty());
}

TEST_F(ShellTest, TheStartFileCheckListsTheMissingStartFiles) {
  // The check takes no folder argument, so the test makes the project folder current first.
  base::ch_dir("C:\\proj");
  // Both files are empty: being there is enough to keep a name off the list.
  drives.write("C:\\proj\\reef_tr.dm", "");
  drives.write("C:\\proj\\oxv.MDB", "");
  m_check_start_files_p055();
  EXPECT_EQ(drives.read("C:\\proj\\start_files.txt"),
            "dtopo_tr.dm\r\ndtopo_pt.dm\r\nreef_pt.dm\r\nproject_per.dm\r\n");
}

TEST_F(ShellTest, AStartFileCheckThatCannotWriteItsListReportsToTheErrorLog) {
  // Puts a recording log in place of the error log writer while this object lives, so it must
  // exist before the check runs.
  platform::ScopedCompanion<platform::ErrorLogWriter> log{std::make_shared<platform::RecordingErrorLog>()};
  g_user_id = 7;
  base::ch_dir("C:\\proj");
  drives.make_dir("C:\\proj\\start_files.txt");  // a folder in the list's place
  m_check_start_files_p055();
  // The cast holds because the companion set above is a RecordingErrorLog.
  const auto& entries = static_cast<platform::RecordingErrorLog&>(*log).entries();
  // Stops the test when there is no entry, since entries[0] is read next.
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].error_number, 415);
  EXPECT_EQ(entries[0].context, "");
  EXPECT_EQ(entries[0].user_id, 7);
  EXPECT_EQ(entries[0].unit_name, "m_check_start_files_p055");
  EXPECT_TRUE(driver.message_texts().empty()) << "the user sees nothing";
}

}  // namespace
