// The main window: its load and unload, defaults.txt and domtype.txt, the switches, the panels'
// lists, the menu bar's design and the dispatch of commands not built yet.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "base/channels.h"
#include "base/drives.h"
#include "shared/shared_state.h"
#include "shared/step_windows.h"
#include "shell/cm_defreef.h"
#include "shell/frm_about.h"
#include "shell/frm_main.h"
#include "shell/frm_projcode.h"
#include "shell/project_hold.h"
#include "shell_fixture.h"

namespace {

using shell_test::ShellTest;

constexpr const char* kDefaults = "C:\\Program Files\\OXV\\defaults.txt";

class MainWindow : public ShellTest {
 protected:
  frmMain& main = forms::instance<frmMain>();
};

TEST_F(MainWindow, LoadOpensTheProjectOfDefaultsTxtWithItsDomainType) {
  drives.write("C:\\proj\\domtype.txt", " 2\r\n");
  main.show();
  EXPECT_EQ(main.caption(), "Kovestra Version 1.0.0");
  EXPECT_EQ(g_project_drive, "c:\\");
  EXPECT_TRUE(base::iequals(g_project_dir, "C:\\proj"));
  EXPECT_TRUE(base::iequals(base::cur_dir(), "C:\\proj"));
  EXPECT_EQ(main.Text1.text(), g_project_dir);
  EXPECT_EQ(g_domain_type, 2);
  EXPECT_EQ(main.Label11.caption(), " 2");
  EXPECT_EQ(g_start_dir, "C:\\") << "the directory current as the window loaded";
  EXPECT_TRUE(base::iequals(drives.read(kDefaults), "c:\\\r\nc:\\proj\r\n"))
      << "rewritten with the same directory";
  EXPECT_FALSE(main.picture_company_logo.visible()) << "no co_logo.bmp in the program's folder";
}

// A project folder reached through a link (C:\oxvdemo a link to a folder outside the map, or to
// another folder of it) is the project as the person named it: the window shows it, it is current,
// its domtype.txt is read and its lock is taken, in the folder the link names.
TEST_F(MainWindow, AProjectFolderReachedThroughALinkIsTheProjectTheWindowShows) {
  const auto outside = drives.root() / "elsewhere";
  drives.make_dir("C:\\real\\proj");
  const std::pair<const char*, std::filesystem::path> cases[] = {
      {"a link out of the drive map", outside},
      {"a link to another folder of the map", base::resolve("C:\\real\\proj")},
  };
  for (const auto& [name, target] : cases) {
    SCOPED_TRACE(name);
    forms::reset_runtime();
    shell::let_project_go();
    std::filesystem::create_directories(target);
    std::ofstream(target / "domtype.txt") << " 2\r\n";
    std::filesystem::remove(base::resolve("C:\\oxvdemo"));
    std::filesystem::create_directory_symlink(target, base::resolve("C:\\").string() + "/oxvdemo");
    drives.write(kDefaults, "c:\\\r\nc:\\oxvdemo\r\n");
    g_domain_type = 1;
    auto& m = forms::instance<frmMain>();
    m.show();
    EXPECT_EQ(base::cur_dir(), "C:\\oxvdemo");
    EXPECT_TRUE(base::iequals(g_project_dir, "C:\\oxvdemo"));
    EXPECT_EQ(m.Dir1.path(), "C:\\oxvdemo");
    EXPECT_TRUE(base::iequals(m.Text1.text(), "C:\\oxvdemo"));
    EXPECT_EQ(g_domain_type, 2);
    EXPECT_TRUE(std::filesystem::exists(target / "oxv_project.lock"));
    m.unload();
  }
}

// domtype.txt that holds no domain type 1, 2 or 3 is told with the file and where to set it, once for
// the same content, and the domain type in force stays.
TEST_F(MainWindow, ADomainTypeFileThatHoldsNoTypeIsToldAndTheTypeStays) {
  const std::string set_by =
      "\nThe menu Defaults > Default Domain Type sets domtype.txt: choose the domain type there.";
  struct Case {
    const char* content;
    std::string told;  // empty: read
    std::int16_t type;
    mode_t mode = 0644;
  };
  const Case cases[] = {
      {" 9\r\n",
       "Line 1 of domtype.txt could not be read (\" 9\"): its value must be a whole number from 1 to 3; the "
       "domain "
       "type stays 2." +
           set_by,
       2},
      {"abc\r\n",
       "Line 1 of domtype.txt could not be read (\"abc\"): its value must be a whole number from 1 to 3; the "
       "domain type stays 2." +
           set_by,
       2},
      {"", "domtype.txt is empty: the domain type stays 2." + set_by, 2},
      {" 3\r\n", "", 3},
      // The menu would be refused in turn: the person is not sent there.
      {" 9\r\n",
       "Line 1 of domtype.txt could not be read (\" 9\"): its value must be a whole number from 1 to 3; the "
       "domain type stays 2.\ndomtype.txt cannot be written here now (it is read-only), so the menu Defaults "
       "> "
       "Default Domain Type, which sets it, would be refused too until that is mended.",
       2, 0444},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    g_domain_type = 2;
    drives.write("C:\\proj\\domtype.txt", c.content);
    ::chmod(base::resolve("C:\\proj\\domtype.txt").c_str(), c.mode);
    if (!c.told.empty()) driver.expect_message(c.told);
    main.show();
    EXPECT_EQ(g_domain_type, c.type);
    EXPECT_EQ(main.Label11.caption(), " " + std::to_string(c.type));
    EXPECT_TRUE(base::iequals(base::cur_dir(), "C:\\proj")) << "the load goes on in the project";
    // The main window loads again after each step: the same file is not told again.
    main.unload();
    main.show();
    EXPECT_EQ(g_domain_type, c.type);
    main.unload();
  }
}

TEST_F(MainWindow, AProjectOnAnotherDriveChangesDriveAndDirectory) {
  drives.make_dir("D:\\work\\p1");
  drives.write(kDefaults, "d:\\\r\nd:\\work\\p1\r\n");
  main.show();
  EXPECT_EQ(base::cur_drive(), 'd');
  EXPECT_TRUE(base::iequals(base::cur_dir(), "D:\\work\\p1"));
  EXPECT_EQ(main.Drive1.drive(), "d:");
  EXPECT_TRUE(base::iequals(drives.read(kDefaults), "d:\\\r\nd:\\work\\p1\r\n"));
  EXPECT_EQ(g_domain_type, 1) << "no domtype.txt";
  EXPECT_EQ(main.Label11.caption(), " 1");
}

TEST_F(MainWindow, WithoutAUsableDefaultsTxtTheLoadEndsOnDriveCsRoot) {
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"no defaults.txt", std::nullopt},
      {"a directory that is gone", "c:\\\r\nc:\\gone\r\n"},
      {"a path cut at its comma", "c:\\\r\nc:\\nowhere, north\r\n"},
  };
  for (const auto& [name, content] : cases) {
    SCOPED_TRACE(name);
    forms::reset_runtime();
    g_domain_type = 3;
    base::ch_dir("C:\\proj");
    if (content)
      drives.write(kDefaults, *content);
    else
      std::filesystem::remove(base::resolve(kDefaults));
    auto& m = forms::instance<frmMain>();
    m.show();
    EXPECT_EQ(base::cur_dir(), "C:\\");
    EXPECT_EQ(m.Label11.caption(), "0");
    EXPECT_EQ(g_domain_type, 3) << "kept from before";
  }
  // The user repairs it by choosing a directory.
  std::filesystem::remove(base::resolve(kDefaults));
  drives.make_dir("C:\\proj\\Area1");
  forms::instance<frmMain>().Dir1.set_path("c:\\proj\\area1");
  EXPECT_EQ(drives.read(kDefaults), "C:\\\r\nC:\\proj\\Area1\r\n") << "spelled as on disk";
  EXPECT_EQ(g_project_dir, "C:\\proj\\Area1");
  EXPECT_EQ(base::cur_dir(), "C:\\proj\\Area1");
}

TEST_F(MainWindow, TheProjectDirectoryBoxMakesAnExistingFolderCurrent) {
  main.show();
  drives.make_dir("C:\\other");
  main.Text1.set_text("C:\\oth");
  EXPECT_TRUE(base::iequals(base::cur_dir(), "C:\\proj")) << "half typed: nothing changes";
  main.Text1.set_text("C:\\other");
  EXPECT_EQ(base::cur_dir(), "C:\\other");
}

TEST_F(MainWindow, TheDomainTypeItemsWriteDomtypeTxtWhichTheNextLoadReads) {
  main.show();
  driver.expect_message("All processes will use domain solids for selection and processing");
  driver.click(main.menu_item("mnudomsol"));
  EXPECT_EQ(drives.read("C:\\proj\\domtype.txt"), " 2\r\n");
  EXPECT_EQ(main.Label11.caption(), " 2");
  EXPECT_FALSE(main.menu_item("mnudomper").checked());
  EXPECT_TRUE(main.menu_item("mnudomsol").checked());

  main.unload();
  g_domain_type = 1;
  main.show();
  EXPECT_EQ(g_domain_type, 2);
  EXPECT_EQ(main.Label11.caption(), " 2");
}

TEST_F(MainWindow, TheSwitchesShowTheSharedStateAfterAReload) {
  main.show();
  main.Check3.set_value(forms::vbChecked);
  main.Check2.set_value(forms::vbChecked);
  EXPECT_EQ(g_rotated, kTrue);
  EXPECT_EQ(g_prompts_off, kTrue);
  main.unload();
  main.show();
  EXPECT_EQ(main.Check3.value(), forms::vbChecked) << "a rotated run stays visible";
  EXPECT_EQ(main.Check2.value(), forms::vbChecked);
  main.Check3.set_value(forms::vbUnchecked);
  EXPECT_EQ(g_rotated, kFalse);
}

// A step's own form chose the other space while the main window was away (a chain run with "Rotated
// space" off, the origins form's "Unrotated"): the main window comes back showing the space the steps
// now work in, either way.
TEST_F(MainWindow, TheRotatedBoxShowsTheSpaceAStepLeftWhenTheWindowComesBack) {
  main.show();
  for (const bool rotated : {false, true}) {
    SCOPED_TRACE(rotated ? "rotated run" : "unrotated run");
    main.Check3.set_value(rotated ? forms::vbUnchecked : forms::vbChecked);
    hide_main_window();
    g_rotated = rotated ? kTrue : kFalse;
    show_main_window();
    EXPECT_EQ(main.Check3.value(), rotated ? forms::vbChecked : forms::vbUnchecked);
    EXPECT_EQ(g_rotated, rotated ? kTrue : kFalse);
  }
}

TEST_F(MainWindow, UnloadClosesTheOtherWindowsAndSavesThePlaceUnlessMinimised) {
  main.show();
  main.move(300, 450, main.width(), main.height());
  forms::instance<frm_projcode>().load();
  forms::instance<cm_defreef>().load();
  main.unload();
  EXPECT_FALSE(forms::instance<frm_projcode>().loaded());
  EXPECT_FALSE(forms::instance<cm_defreef>().loaded());
  EXPECT_EQ(desktop::get_setting("Kovestra", "Settings", "MainLeft"), "300");
  EXPECT_EQ(desktop::get_setting("Kovestra", "Settings", "MainTop"), "450");
  EXPECT_EQ(desktop::get_setting("Kovestra", "Settings", "MainWidth"), std::to_string(main.width()));

  main.show();
  main.move(900, 900);
  main.set_window_state(forms::WindowState::Minimized);
  main.unload();
  EXPECT_EQ(desktop::get_setting("Kovestra", "Settings", "MainLeft"), "300");
}

TEST_F(MainWindow, ExitClosesTheLogChannelAndEndsTheProgram) {
  main.show();
  base::open_channel(5, "C:\\proj\\log_comp.txt", base::OpenMode::Append);
  driver.click(main.Command1);
  EXPECT_FALSE(base::channel_open(5));
  EXPECT_TRUE(forms::program_ended());
}

TEST_F(MainWindow, SiteProfilesAdaptTheirCommands) {
  g_site_profile = 2;
  main.show();
  EXPECT_FALSE(main.workflow_button("Command29").enabled());
  main.unload();
  g_site_profile = 5;
  main.show();
  EXPECT_TRUE(main.workflow_button("Command29").enabled());
  driver.expect_message("The reef codes are standard and can not be set");
  g_site_profile = 1;
  driver.click(main.menu_item("mnudefreef"));
}

TEST_F(MainWindow, TheMenuBarKeepsItsDesignedStates) {
  struct Item {
    const char* name;
    int index;
    const char* caption;
    bool reachable;
  };
  const Item items[] = {
      {"mnuFile", -1, "&File", true},
      {"mnuFileOpen", -1, "&Open...", false},
      {"mnups", -1, "Printer Setup", false},
      {"mnuDeleteTempFiles", 1234, "Delete Temporary Files from Project Directory", true},
      {"mnuUpdateMDB", 3214, "Upgrade Multiple Databases to Single Database", true},
      {"mnuManageMasterDirectory", 6541, "Manage Master directory", true},
      {"mnugapf", -1, "Get default data files from Master Directory ", false},
      {"mnuViewStatusBar", -1, "Status &Bar", false},
      {"mnuDesignWindow", -1, "Design Window", true},
      {"mnudst", -1, "Desriptive Stats", true},
      {"mnu_p_ruve", -1, "Ruvessa ", true},
      {"mnucomrec", -1, "Combined model Recon", false},
      {"mnuRotate", 4651, "Rotate or Unrotate Data", true},
      {"mnurp", -1, "Reduce Points", false},
      {"mnuor", -1, "Tav_res", false},
      {"mnuexit", -1, "Exit", true},
  };
  for (const auto& i : items) {
    SCOPED_TRACE(i.name);
    auto& item = main.menu_item(i.name, i.index);
    EXPECT_EQ(item.caption(), i.caption);
    EXPECT_EQ(item.reachable(), i.reachable);
  }
  std::vector<std::string> bar;
  for (auto* m : forms::menu_bar(main)) bar.push_back(m->caption());
  EXPECT_THAT(bar, ::testing::ElementsAre("&File", "Defaults", "&View", "Reports", "Tables", "Model Output",
                                          "Resource Reporting", "Calculate", "Tools", "&Help", "Exit"));

  // Every command of the bar (an item without a submenu): how many there are, how many a user can
  // choose, and which carry a check mark at design.
  int commands = 0, choosable = 0;
  std::vector<std::string> checked;
  std::function<void(forms::Menu&)> walk = [&](forms::Menu& m) {
    if (m.separator()) return;
    if (m.checked()) checked.push_back(m.name());
    const auto items = m.items();
    if (items.empty()) {
      ++commands;
      if (m.reachable()) ++choosable;
    }
    for (auto* i : items) walk(*i);
  };
  for (auto* m : forms::menu_bar(main)) walk(*m);
  // 113 and 83 as designed, and Reports > "View Krig Model Resource Tables" (res_log.csv).
  EXPECT_EQ(commands, 114);
  EXPECT_EQ(choosable, 84);
  EXPECT_THAT(checked, ::testing::ElementsAre("mnudomper", "mnuViewToolbar", "mnuViewStatusBar"));
}

TEST_F(MainWindow, AboutNamesTheVersionSiteProfileAndUserAndHasNoSystemInformationHere) {
  g_site_profile = 6;
  g_user_name = "GEO";
  driver.on_modal<frmAbout>([this](frmAbout& f) {
    EXPECT_EQ(f.caption(), "About");
    EXPECT_EQ(f.lblTitle.caption(), "Kovestra");
    EXPECT_EQ(f.lblVersion.caption(), "Version 1.0.0");
    EXPECT_EQ(f.lblMinesetting.caption(), "Mine setting set to  6");
    EXPECT_EQ(f.lblUsername.caption(), "User logged in is GEO");
    driver.expect_message(kSystemInfoUnavailable);
    driver.click(f.cmdSysInfo);
    EXPECT_TRUE(f.visible()) << "the message leaves the window open";
    driver.click(f.cmdOK);
  });
  forms::instance<frmAbout>().show(forms::Modality::Modal);
  EXPECT_FALSE(forms::instance<frmAbout>().loaded());
  EXPECT_TRUE(started.empty());
}

TEST_F(MainWindow, CommandsNotBuiltYetSaySoAndLeaveTheWindowShown) {
  main.show();
  driver.expect_message(kStepNotAvailable);
  driver.click(main.workflow_button("Command9"));
  driver.expect_message(kStepNotAvailable);
  main.on_menu_command("mnups", -1);  // the hidden printer set-up has no action in this build
  EXPECT_TRUE(main.visible());
}

}  // namespace
