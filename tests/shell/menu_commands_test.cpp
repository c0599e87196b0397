// The main window's menu commands, from the command to its effect: the operation code stored, the
// windows opened and where, the viewers and forms shown modally, the messages, the routines called, what
// becomes of the main window, and the files written. The forms and routines of later subsystems stand
// in the registry of steps as stand-ins that place themselves at the shared position.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>

#include "base/drives.h"
#include "platform/databinding/data_binding.h"
#include "platform/datamine.h"
#include "platform/datamine/recorder.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"
#include "shell/frm_main.h"
#include "shell/help_file.h"
#include "shell/project_database.h"
#include "shell/project_hold.h"
#include "shell/step_registry.h"
#include "shell_fixture.h"

namespace {

constexpr std::int16_t kUntouched = -7;

// A form of a later subsystem: it places itself where the caller stored the shared position.
class StandIn : public forms::Form {
 public:
  explicit StandIn(std::string name) : Form(std::move(name)) { finish_design(); }
  forms::CommandButton Command1{*this, "Command1"};
  forms::CommandButton Command2{*this, "Command2"};

 protected:
  void Form_Load() override { move(g_next_left, g_next_top); }
};

const char* const kStandInForms[] = {"frm_reefs",     "frm_sel_var",    "Frm_lm_ft",     "FRM_PROP",
                                     "frm_updatedom", "frm_stackper",   "sel_proj_area", "Frm_rotate",
                                     "FRM_FLAGMIN",   "frm_blk_est",    "frm_zbl_data",  "frm_cutoff",
                                     "frm_reeftr",    "frm_recon_tail", "frm_corbench",  "frm_profplan",
                                     "frm_taili_ext", "f_topbot",       "frm_recon"};
const char* const kRoutines[] = {"m_clean_string_file_p066",  "m_sdw_p093",         "m_sd_addfb_p091",
                                 "m_whittle_proportion_p101", "m_sdwireframe_p094", "m_vek_res_p062"};
// Shown modally: the shell's own windows and the stand-ins' modal forms.
const char* const kModalForms[] = {
    "frm_view_csv",  "frm_view_txt",    "frm_viewkrig", "Frm_view_doc", "frm_view_smu",
    "view_access",   "view_vparp",      "view_vpard",   "Formhelp",     "frmAbout",
    "frm_updatemdb", "frm_folder_data", "frmdef",       "cm_defreef",   "frmUserChangePassword",
    "frm_reeftr",    "frm_recon_tail",  "frm_corbench", "frm_profplan", "frm_taili_ext",
    "f_topbot",      "frm_recon"};

struct Message {
  std::string text;
  int answer = dialogs::vbOK;
  int style = -1;  // buttons, icon and modality asked for; -1: not checked
};
using Strings = std::vector<std::string>;

class MenuCommands;
using Arrange = std::function<void(MenuCommands&)>;

struct Case {
  std::string item;
  int profile = 5;
  Arrange arrange = {};                // files, dialog answers
  std::vector<Message> messages = {};  // in order, with their answers
  std::int16_t code = kUntouched;      // g_op_code afterwards
  Strings windows = {};                // shown modeless afterwards; stand-ins and frm_ok with their place
  Strings modal = {};                  // shown modally, in order
  Strings calls = {};                  // routines called
  std::string main = "shown";          // the main window afterwards: shown, hidden or unloaded
  Arrange check = {};                  // further effects
};

class MenuCommands : public shell_test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    platform::install_data_binding();
    for (const char* name : kModalForms)
      driver.on_modal(name, [this](forms::Form& form) {
        modal.push_back(form.name());
        form.unload();
      });
  }
  void TearDown() override {
    ShellTest::TearDown();
    forms::reset_runtime();
    shell::clear_step_registry();
  }

  // A fresh main window, project and registry for each case.
  void start(const Case& c) {
    forms::reset_runtime();
    shell::clear_step_registry();
    stand_ins.clear();
    for (const char* name : kStandInForms) {
      stand_ins.push_back(std::make_unique<StandIn>(name));
      shell::register_step_form(name, [form = stand_ins.back().get()]() -> forms::Form& { return *form; });
    }
    for (const char* name : kRoutines)
      shell::register_step_routine(name, [this, name = std::string(name)] { calls.push_back(name); });
    // A fresh program holds no project yet: the folder made anew below is not one it held before.
    shell::let_project_go();
    std::filesystem::remove_all(base::resolve("C:\\proj"));
    drives.make_dir("C:\\proj");
    shell::create_project_database("C:\\proj\\OXV.mdb");
    reset_shared_state();
    g_site_profile = static_cast<std::int16_t>(c.profile);
    g_user_name = "GEO";
    g_database_path = "users.db";
    main().show();
    g_op_code = kUntouched;
    g_next_left = 111;
    g_next_top = 222;
    g_current_file = "earlier";
    modal.clear();
    calls.clear();
    started.clear();
    opened.clear();
  }

  void choose(const std::string& item) {
    auto& menu = main().menu_item(item, item == "mnuDeleteTempFiles"         ? 1234
                                        : item == "mnuUpdateMDB"             ? 3214
                                        : item == "mnuManageMasterDirectory" ? 6541
                                        : item == "mnuRotate"                ? 4651
                                                                             : -1);
    if (menu.reachable())
      driver.click(menu);
    else
      main().on_menu_command(item, -1);  // greyed and hidden items: their handlers, for completeness
  }

  Strings shown_windows() const {
    Strings out;
    for (forms::Form* form : forms::loaded_forms()) {
      if (!form->visible() || form->name() == "frmMain") continue;
      const bool placed = form->name() == "frm_ok" || std::any_of(stand_ins.begin(), stand_ins.end(),
                                                                  [&](auto& s) { return s.get() == form; });
      out.push_back(placed ? form->name() + "@" + std::to_string(form->left()) + "," +
                                 std::to_string(form->top())
                           : form->name());
    }
    return out;
  }
  std::string main_state() {
    if (!main().loaded()) return "unloaded";
    return main().visible() ? "shown" : "hidden";
  }

 public:
  frmMain& main() { return forms::instance<frmMain>(); }
  testing_support::TempDrives& files() { return drives; }
  forms::TestDriver& user() { return driver; }
  std::vector<std::vector<std::string>>& programs() { return started; }
  Strings& documents() { return opened; }
  std::vector<std::unique_ptr<StandIn>> stand_ins;
  Strings modal, calls;
};

Arrange file(std::string path, std::string content = "x") {
  return [=](MenuCommands& t) { t.files().write(path, content); };
}
Arrange input(std::optional<std::string> answer) {
  return [=](MenuCommands& t) { t.user().answer_input(answer); };
}
Arrange open_file(std::optional<std::string> answer) {
  return [=](MenuCommands& t) { t.user().answer_open_file(answer); };
}
Arrange both(Arrange first, Arrange second) {
  return [=](MenuCommands& t) {
    first(t);
    second(t);
  };
}
Arrange time_delay_is(std::int32_t delay) {
  return [=](MenuCommands&) { EXPECT_EQ(g_time_delay, delay); };
}
Arrange current_file_is(std::string name) {
  return [=](MenuCommands&) { EXPECT_EQ(g_current_file, name); };
}

// The file picker loaded by an earlier opening of a resource table, with the choice made then.
constexpr const char* kEarlierChoice = "models chosen at an earlier opening";
forms::Form& picker(MenuCommands& t) {
  for (auto& form : t.stand_ins)
    if (form->name() == "frm_zbl_data") return *form;
  throw std::logic_error("no picker");
}
Arrange earlier_picker() {
  return [](MenuCommands& t) {
    picker(t).show();
    picker(t).set_caption(kEarlierChoice);
  };
}
Arrange picker_is_fresh() {
  return [](MenuCommands& t) { EXPECT_NE(picker(t).caption(), kEarlierChoice); };
}

// The design window on the screen: counts how often it is shown.
class ScreenWindow : public platform::DesignWindowHost {
 public:
  void show() override { ++shows; }
  platform::UserTaskEnd run(const platform::UserTask&) override { return platform::UserTaskEnd::done; }
  void changed() override {}
  int shows = 0;
};
ScreenWindow screen_window;

const std::string kDeleteQuestion =
    "This option will delete all temporary files in the current selected project directory "
    "(C:\\proj).\nTemporary "
    "files start with _t*.*\nDo you want to continue";
// A delay that is no count is asked again; the box is then cancelled and the delay stays.
std::string bad_delay(const std::string& typed) {
  return "\"" + typed +
         "\" is no answer to \"Enter time delay constant\": it must be a whole number from 1 to 2147483647. "
         "Type it "
         "again, or press Cancel.";
}

TEST_F(MenuCommands, EachCommandHasItsEffect) {
  const std::vector<Case> cases = {
      // File and Defaults.
      {.item = "mnuDeleteTempFiles",
       .arrange =
           [](MenuCommands& t) {
             for (const char* f : {"C:\\proj\\_tmp.dm", "C:\\proj\\_T1.CSV", "C:\\proj\\keep.dm",
                                   "C:\\proj\\t_1.dm", "C:\\other\\_tx.txt"})
               t.files().write(f, "x");
             base::ch_dir("C:\\other");  // the current directory is not the project directory
           },
       // No the default: Yes deletes files, and a Return pressed out of habit keeps them.
       .messages = {{kDeleteQuestion, dialogs::vbYes, dialogs::vbYesNo | dialogs::vbDefaultButton2},
                    {"Complete", dialogs::vbOK, dialogs::vbInformation}},
       .check =
           [](MenuCommands&) {
             EXPECT_EQ(base::matching_files("C:\\proj\\*.*"), (Strings{"OXV.mdb", "keep.dm", "t_1.dm"}));
             EXPECT_TRUE(base::file_exists("C:\\other\\_tx.txt"));
           }},
      // A "_t..." file other than "_tmp...": those a killed program left go when the project is taken.
      {.item = "mnuDeleteTempFiles",
       .arrange = file("C:\\proj\\_t1.csv"),
       .messages = {{kDeleteQuestion, dialogs::vbNo}},
       .check = [](MenuCommands&) { EXPECT_TRUE(base::file_exists("C:\\proj\\_t1.csv")); }},
      {.item = "mnudtd", .arrange = input("250"), .check = time_delay_is(250)},
      {.item = "mnudtd", .arrange = input(std::nullopt), .check = time_delay_is(100000)},
      {.item = "mnudtd",
       .arrange = both(input("fast"), input(std::nullopt)),
       .messages = {{bad_delay("fast")}},
       .check = time_delay_is(100000)},
      {.item = "mnudtd",
       .arrange = both(input("0"), input(std::nullopt)),
       .messages = {{bad_delay("0")}},
       .check = time_delay_is(100000)},
      // Beyond what a double holds: refused as any other text, never an overflow.
      {.item = "mnudtd",
       .arrange = both(input("1e309"), input(std::nullopt)),
       .messages = {{bad_delay("1e309")}},
       .check = time_delay_is(100000)},
      {.item = "mnudomsol",
       .messages = {{"All processes will use domain solids for selection and processing", dialogs::vbOK,
                     dialogs::vbOKOnly}},
       .check =
           [](MenuCommands& t) {
             EXPECT_EQ(t.files().read("C:\\proj\\domtype.txt"), " 2\r\n");
             EXPECT_EQ(t.main().Label11.caption(), " 2");
             EXPECT_FALSE(t.main().menu_item("mnudomper").checked());
             EXPECT_TRUE(t.main().menu_item("mnudomsol").checked());
             EXPECT_EQ(g_domain_type, 2);
           }},
      {.item = "mnudefreef",
       .profile = 1,
       .messages = {{"The reef codes are standard and can not be set", dialogs::vbOK, dialogs::vbOKOnly}}},
      {.item = "mnudefreef", .profile = 2, .modal = {"cm_defreef"}},
      {.item = "mnuUpdateMDB", .modal = {"frm_updatemdb"}},
      {.item = "mnuUpdateMDB",
       .arrange = [](MenuCommands&) { std::filesystem::remove(base::resolve("C:\\proj\\OXV.mdb")); },
       .main = "unloaded",
       .check =
           [](MenuCommands& t) {
             EXPECT_EQ(t.programs(), (std::vector<Strings>{{"C:\\Program Files\\OXV\\Orrelby.exe", "GEO",
                                                            "C:\\Program Files\\OXV", "C:\\proj", "1"}}));
           }},
      // The user manager has no window: the person is told how users are managed with it.
      {.item = "mnuQuenlow",
       .messages =
           {{"The user manager C:\\Program Files\\OXV\\Quenlow\\Quenlow.exe has no window of its own: users "
             "are listed, added, removed and given new passwords with it in a terminal, where it asks for "
             "passwords without showing them:\n\n  \"" +
                 base::resolve("C:\\Program Files\\OXV\\Quenlow\\Quenlow.exe").string() +
                 "\" --db \"users.db\" list\n  ... add NAME\n  ... remove NAME\n  ... passwd NAME",
             dialogs::vbOK, dialogs::vbInformation}},
       .check =
           [](MenuCommands& t) {
             EXPECT_EQ(t.programs(), (std::vector<Strings>{{"C:\\Program Files\\OXV\\Quenlow\\Quenlow.exe",
                                                            "encoded:GEO", "users.db"}}));
           }},
      {.item = "mnuManageMasterDirectory",
       .arrange =
           [](MenuCommands& t) {
             t.files().write("C:\\Program Files\\OXV\\default_data_folder.txt", "C:\\\r\nC:\\proj\r\n");
             shell::create_installation_database("C:\\Program Files\\OXV\\OXV.mdb");
           },
       .modal = {"frm_folder_data"}},
      {.item = "mnuFileOpen",
       .arrange = open_file("C:\\proj\\a.txt"),
       .check = current_file_is("C:\\proj\\a.txt")},
      {.item = "mnuFileExit", .main = "unloaded"},
      {.item = "mnuexit",
       .main = "unloaded",
       .check = [](MenuCommands&) { EXPECT_TRUE(forms::program_ended()); }},

      // Tools.
      {.item = "mnucsdp",
       .code = 10,
       .windows = {"frm_reefs@111,222", "MDIForm1", "frm_ok@5000,222"},
       .main = "unloaded"},
      {.item = "mnuuds",
       .code = 3,
       .windows = {"MDIForm1", "frm_reefs@7000,0", "frm_updatedom@7000,0"},
       .main = "unloaded"},
      {.item = "mnuuddp",
       .code = 2,
       .windows = {"MDIForm1", "frm_reefs@6000,0", "frm_updatedom@6000,0"},
       .main = "unloaded"},
      {.item = "mnuabrs",
       .code = 7,
       .windows = {"MDIForm1", "frm_reefs@7000,0", "frm_ok@7000,0"},
       .main = "unloaded"},
      {.item = "mnu_svr",
       .code = 9,
       .windows = {"MDIForm1", "frm_reefs@111,222", "frm_sel_var@111,222", "frm_ok@111,222",
                   "Frm_lm_ft@111,222"}},
      {.item = "mkna",
       .code = 80,
       .windows = {"FRM_PROP@0,0", "frm_reefs@4000,0", "frm_sel_var@8000,0", "Frm_lm_ft@4000,7000"},
       .main = "unloaded"},
      {.item = "mnutrecon", .modal = {"frm_recon_tail"}},
      {.item = "mnucsf",
       .arrange = open_file("C:\\proj\\Strings.dm"),
       .calls = {"m_clean_string_file_p066"},
       .check = current_file_is("Strings")},
      {.item = "mnucsf", .arrange = open_file(std::nullopt), .check = current_file_is("earlier")},
      {.item = "mszfs", .code = 4, .windows = {"MDIForm1", "frm_reefs@111,222", "frm_ok@111,222"}},
      {.item = "mnuatctc",
       .code = 8,
       .windows = {"frm_reefs@13400,0", "Frm_lm_ft@13400,0", "MDIForm1", "frm_ok@13400,0",
                   "frm_sel_var@13400,0"},
       .main = "unloaded"},
      {.item = "mnpop", .profile = 2},
      {.item = "mnpop", .profile = 5, .modal = {"frm_profplan"}},
      {.item = "mnuRotate",
       .code = 23,
       .windows = {"Frm_rotate@3520,0", "frm_reefs@10,0", "Frm_lm_ft@10,7000"},
       .main = "unloaded"},
      {.item = "mnusdwf", .calls = {"m_sdw_p093"}},  // the main window comes back after the step
      {.item = "mnusdafb", .calls = {"m_sd_addfb_p091"}},
      {.item = "mnucm",
       .code = 10,
       .windows = {"FRM_PROP@10,0", "frm_reefs@3960,0", "sel_proj_area@7460,0"},
       .main = "unloaded"},
      {.item = "mnufmcw", .windows = {"frm_reefs@111,222", "frm_sel_var@14000,0", "FRM_FLAGMIN@14000,0"}},
      {.item = "mnusdw", .profile = 1},
      {.item = "mnusdw", .profile = 2, .calls = {"m_sdwireframe_p094"}},
      {.item = "mnucrgt",
       .code = 1,
       .windows = {"frm_blk_est@111,222", "frm_zbl_data@5000,0"},
       .main = "unloaded"},
      {.item = "mnucrgm",
       .code = 6,
       .windows = {"frm_blk_est@111,222", "frm_zbl_data@5000,222", "frm_sel_var@5000,6000"}},
      // The picker a table left loaded, holding the models chosen then, is put away: the choice starts
      // afresh at each opening (the stand-in's caption stands for what the person chose before).
      {.item = "mnucrgm",
       .arrange = earlier_picker(),
       .code = 6,
       .windows = {"frm_blk_est@111,222", "frm_zbl_data@5000,222", "frm_sel_var@5000,6000"},
       .check = picker_is_fresh()},
      {.item = "mnucrgt",
       .arrange = earlier_picker(),
       .code = 1,
       .windows = {"frm_blk_est@111,222", "frm_zbl_data@5000,0"},
       .main = "unloaded",
       .check = picker_is_fresh()},
      {.item = "mnucrmb",
       .code = 5,
       .windows = {"frm_cutoff@4000,0", "frm_sel_var@8300,0", "MDIForm1", "frm_ok@8400,8000"}},
      {.item = "mnuwoip", .calls = {"m_whittle_proportion_p101"}},
      {.item = "mnugotms", .messages = {{kStepNotAvailable}}},  // its routine is not in this build

      // Reports and Tables.
      {.item = "mnuimlog",
       .arrange = file("C:\\proj\\log_import.txt"),
       .modal = {"frm_view_txt"},
       .check = current_file_is("log_import.txt")},
      {.item = "mnuimlog",
       .messages = {{"File log_import.txt does not exists", dialogs::vbOK, dialogs::vbInformation}}},
      {.item = "mnubher",
       .profile = 1,
       .messages = {{"Use DD and RC options", dialogs::vbOK, dialogs::vbInformation}}},
      {.item = "mnubher", .arrange = file("C:\\proj\\bherror.csv"), .code = 6, .modal = {"frm_view_csv"}},
      {.item = "mnuvbhdd", .messages = {{"File dderrro.csv not found", dialogs::vbOK, dialogs::vbCritical}}},
      {.item = "mnuvbhdd", .arrange = file("C:\\proj\\dderror.csv"), .code = 7, .modal = {"frm_view_csv"}},
      {.item = "mnuvbhsum",
       .profile = 1,
       .messages = {{"Use the DD and RC options", dialogs::vbOK, dialogs::vbOKOnly}}},
      {.item = "mnubhvol", .arrange = file("C:\\proj\\projpervol.csv"), .code = 4, .modal = {"frm_view_csv"}},
      {.item = "mnudst",
       .arrange = both(file("C:\\proj\\stats_decs_au.rtf"), open_file("C:\\proj\\stats_decs_au.rtf")),
       .code = 3,
       .modal = {"Frm_view_doc"},
       .check = current_file_is("C:\\proj\\stats_decs_au.rtf")},
      {.item = "mnudst", .arrange = open_file(std::nullopt), .code = 3, .check = current_file_is("earlier")},
      {.item = "mnu_vds",
       .arrange = file("C:\\proj\\stats_decluster.csv"),
       .code = 12,
       .modal = {"frm_view_csv"}},
      {.item = "mnuvvl",
       .arrange = file("C:\\proj\\log_variogram.txt"),
       .code = 3,
       .modal = {"frm_viewkrig"}},
      {.item = "mnuvarm",
       .code = 3,
       .windows = {"frm_reefs@10,0", "MDIForm1", "frm_ok@8500,7500", "frm_sel_var@4000,0",
                   "Frm_lm_ft@4000,5500"},
       .main = "unloaded",
       .check = [](MenuCommands& t) { EXPECT_FALSE(t.stand_ins[2]->Command1.visible()); }},
      {.item = "mnu_gml", .arrange = file("C:\\proj\\log_gm.txt"), .windows = {"frm_view_txt"}},
      {.item = "mnusmulog",
       .messages = {{"File smu_gtc_log.txt does not exists"}, {"smu_gtc_log.txt not found"}},
       .modal = {"frm_view_smu"}},
      {.item = "mnurac",
       .messages = {{"whittle_log.csv does not exists", dialogs::vbOK, dialogs::vbInformation}}},
      {.item = "mnuvd", .arrange = file("C:\\proj\\whittle_log.csv"), .code = 1, .modal = {"frm_view_csv"}},
      {.item = "mnuvkrt", .arrange = file("C:\\proj\\res_log.csv"), .code = 5, .modal = {"frm_view_csv"}},
      {.item = "mnuspar", .code = 2, .modal = {"view_access"}},
      {.item = "mnuvvgp", .modal = {"view_vparp"}},
      {.item = "mnusgt", .profile = 2, .code = 9, .modal = {"view_access"}},
      {.item = "mnusgt", .profile = 6, .code = 8, .modal = {"view_access"}},
      {.item = "mnusgt", .profile = 1, .messages = {{"No SG table belongs to site profile 1."}}},
      {.item = "mnucoi",
       .arrange = file("C:\\proj\\cur_cutoff.txt"),
       .modal = {"frm_view_txt"},
       .check = current_file_is("cur_cutoff.txt")},

      // Help and View.
      {.item = "mnurc",
       .arrange = file("C:\\Program Files\\OXV\\recent changes.doc"),
       .code = 4,
       .modal = {"Frm_view_doc"}},
      {.item = "mnuss", .code = 2, .modal = {"Formhelp"}},
      {.item = "mnuNewAbout", .modal = {"frmAbout"}},
      {.item = "mnuHelpContents",
       .messages = {{shell::kNoHelp, dialogs::vbOK, dialogs::vbInformation | dialogs::vbSystemModal}}},
      {.item = "mnuHelpSearchForHelpOn",
       .arrange = file("C:\\Program Files\\OXV\\Oxv_Version_3.chm"),
       .check =
           [](MenuCommands& t) {
             EXPECT_EQ(t.documents(), Strings{"C:\\Program Files\\OXV\\Oxv_Version_3.chm"});
           }},
      {.item = "mnubrt", .calls = {"m_vek_res_p062"}},
      {.item = "mnuViewStatusBar",
       .check = [](MenuCommands& t) { EXPECT_FALSE(t.main().sbStatusBar.visible()); }},
      {.item = "mnuDesignWindow",
       .arrange = [](MenuCommands&) { platform::set_design_window_host(&screen_window); },
       .check =
           [](MenuCommands&) {
             EXPECT_EQ(screen_window.shows, 1);
             platform::set_design_window_host(nullptr);
           }},
  };

  for (const auto& c : cases) {
    SCOPED_TRACE(c.item + " (site profile " + std::to_string(c.profile) + ")");
    start(c);
    if (c.arrange) c.arrange(*this);
    for (const auto& m : c.messages) driver.expect_message(m.text, m.answer);
    const auto shown_before = driver.shown().size();
    choose(c.item);
    std::vector<int> styles;
    for (auto i = shown_before; i < driver.shown().size(); ++i)
      if (driver.shown()[i].kind == forms::TestDriver::Shown::Kind::Message)
        styles.push_back(driver.shown()[i].style);
    for (std::size_t i = 0; i < c.messages.size() && i < styles.size(); ++i)
      if (c.messages[i].style >= 0) {
        EXPECT_EQ(styles[i], c.messages[i].style) << c.messages[i].text;
      }
    EXPECT_EQ(g_op_code, c.code);
    EXPECT_EQ(shown_windows(), c.windows);
    EXPECT_EQ(modal, c.modal);
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(main_state(), c.main);
    if (c.check) c.check(*this);
    EXPECT_TRUE(driver.unused_answers().empty());
    if (HasFailure()) break;
  }
}

// "SD Wireframe" closes the main window and calls a routine that shows no window of its own before its
// first question: the program must never be left without a window while it asks. The main window
// stays loaded, hidden, while the routine runs, and is shown again at the end.
TEST_F(MenuCommands, ARoutineThatShowsNoWindowOfItsOwnKeepsTheMainWindowLoaded) {
  start({.item = "mnusdwf"});
  Strings seen;
  shell::register_step_routine("m_sdw_p093", [&] {
    seen.push_back(main_state());
    seen.push_back(std::to_string(forms::loaded_forms().size()) + " loaded");
  });
  choose("mnusdwf");
  EXPECT_EQ(seen, (Strings{"hidden", "1 loaded"}));
  EXPECT_EQ(main_state(), "shown");
}

// Every step taken from a menu is the person's run: a batch flag that a box of the profile-2 options
// left set, or the code 62 the short-term chain leaves, would make it end without a word when it does
// not finish ("Grade Control Output to Minesight", the fault-block reef tools alike). It runs outside any
// chain, and both are put back afterwards.
TEST_F(MenuCommands, EveryMenuStepRunsAsThePersonsWhateverAnEarlierChainLeft) {
  struct Flags {
    std::int16_t batch, code;
  };
  for (const auto& [item, routine] :
       {std::pair{"mnugotms", "m_output_gc_model_p085"}, std::pair{"mnusdwf", "m_sdw_p093"}}) {
    for (const Flags left : {Flags{kTrue, 1}, Flags{kFalse, 62}, Flags{kTrue, 62}}) {
      SCOPED_TRACE(std::string(item) + " " + std::to_string(left.batch) + " " + std::to_string(left.code));
      start({.item = item});
      Strings seen;
      shell::register_step_routine(routine, [&] { seen.push_back(in_chain_run() ? "chain's" : "person's"); });
      g_batch_flag = left.batch;
      g_op_code = left.code;
      choose(item);
      EXPECT_EQ(seen, Strings{"person's"});
      EXPECT_EQ(g_batch_flag, left.batch);
      EXPECT_EQ(g_op_code, left.code);
    }
  }
}

// "Reduce Points": the chosen file goes out through Datamine as ZTOP.CSV, and ztopr.csv keeps the two
// header lines and every (n+1)-th data line; a cancelled dialog or answer, or a count that is no whole
// number of 0 or more, writes nothing.
TEST_F(MenuCommands, ReducePointsKeepsEveryNthLine) {
  struct ReduceCase {
    std::optional<std::string> file, answer;
    std::vector<Message> messages;
    std::optional<std::string> reduced;  // ztopr.csv afterwards; nullopt: not written
    bool asked_again = false;            // the count refused, asked again and then cancelled
  };
  const std::string kPoints = "XC,YC,ZTOP,ZONE\r\nN,N,N,N\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n";
  const std::string kHeader = "XC,YC,ZTOP,ZONE\r\nN,N,N,N\r\n";
  const auto bad_count = [](const std::string& typed) {
    return "\"" + typed +
           "\" is no answer to \"number of points to skip\": it must be a whole number from 0 to 1000000. "
           "Type it "
           "again, or press Cancel.";
  };
  const std::vector<ReduceCase> cases = {
      {"C:\\proj\\pts.dm", "0", {{"Complete"}}, kPoints},
      {"C:\\proj\\pts.dm", "1", {{"Complete"}}, kHeader + "2\r\n4\r\n6\r\n"},
      {"C:\\proj\\pts.dm", "2", {{"Complete"}}, kHeader + "3\r\n6\r\n"},
      {"C:\\proj\\pts.dm", "-1", {{bad_count("-1")}}, std::nullopt, true},
      {"C:\\proj\\pts.dm", "1.5", {{bad_count("1.5")}}, std::nullopt, true},
      {"C:\\proj\\pts.dm", std::nullopt, {}, std::nullopt},
      {std::nullopt, std::nullopt, {}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.value_or("(no file)") + " / " + c.answer.value_or("(cancelled)"));
    start({.item = "mnurp"});
    platform::DatamineRecorder datamine;
    base::ch_dir("C:\\proj");
    datamine.write_file_on("output  &IN=", "ztop.csv", kPoints);
    driver.answer_open_file(c.file);
    if (c.file) driver.answer_input(c.answer);
    if (c.asked_again) driver.answer_input(std::nullopt);
    for (const auto& m : c.messages) driver.expect_message(m.text, m.answer);
    choose("mnurp");
    EXPECT_EQ(datamine.commands(),
              c.file ? Strings{"output  &IN=pts *F1=XC *F2=YC *F3=ZTOP *F4=ZONE @CSV=1 @NODD=0 @ECHO=0 "
                               "'ZTOP.CSV'"}
                     : Strings{});
    EXPECT_EQ(base::file_exists("C:\\proj\\ztopr.csv"), c.reduced.has_value());
    if (c.reduced) {
      EXPECT_EQ(drives.read("C:\\proj\\ztopr.csv"), *c.reduced);
    }
    EXPECT_TRUE(driver.unused_answers().empty());
    if (HasFailure()) break;
  }
}

// A points file without points, or a listing the package did not write (an earlier run's ZTOP.CSV
// lying in the project), is not "Complete" and writes no ztopr.csv.
TEST_F(MenuCommands, ReducePointsWithoutPointsIsNotComplete) {
  struct Case {
    std::optional<std::string> listing;  // what the package lists; nullopt: nothing
    std::string told;
  };
  const Case cases[] = {
      {"XC,YC,ZTOP,ZONE\r\nN,N,N,N\r\n", "Reduce Points did not finish:\npts holds no points"},
      {std::nullopt,
       "Reduce Points did not finish:\nthe points of pts were not listed (ztop.csv was not written)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.told);
    start({.item = "mnurp"});
    platform::DatamineRecorder datamine;
    base::ch_dir("C:\\proj");
    drives.write("C:\\proj\\ztop.csv", "XC,YC,ZTOP,ZONE\r\nN,N,N,N\r\n1\r\n");  // an earlier run's
    if (c.listing) datamine.write_file_on("output  &IN=", "ztop.csv", *c.listing);
    driver.answer_open_file("C:\\proj\\pts.dm");
    driver.answer_input("1");
    driver.expect_message(c.told);
    choose("mnurp");
    EXPECT_FALSE(base::file_exists("C:\\proj\\ztopr.csv"));
    EXPECT_TRUE(driver.unused_answers().empty());
  }
}

}  // namespace
