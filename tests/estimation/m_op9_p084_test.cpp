// The search-ellipse view against the recorder: the golden transcript of one ellipse (site profile 1,
// domain type 1) with scripted extents and start-model dips, the Spar row it copies, "Elpar" kept
// between ellipses and back at its defaults afterwards, and the refusals.
#include "estimation/m_op9_p084.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "blockmodels/frm_prop.h"
#include "estimation/frm_elpar.h"
#include "krig_fixture.h"
#include "shared/frm_message.h"
#include "shell/step_registry.h"

namespace {

using krig_testing::joined;
using krig_testing::Lines;
const std::string kWait = "wait 40";

// The Spar values of fields SREFNUM .. MAXKEY as the dmedit of spar carries them.
std::string spar_edit(const std::vector<std::string>& values) {
  const char* names[] = {"SREFNUM", "SMETHOD", "SDIST1",   "SDIST2",  "SDIST3",  "SANGLE1", "SANGLE2",
                         "SANGLE3", "SAXIS1",  "SAXIS2",   "SAXIS3",  "MINNUM1", "MAXNUM1", "SVOLFAC2",
                         "MINNUM2", "MAXNUM2", "SVOLFAC3", "MINNUM3", "MAXNUM3", "MAXKEY"};
  std::string command = "dmedit  &IN=spar @ECHO=0 @PRINT=0";
  for (std::size_t f = 0; f < 20; ++f)
    command += std::string(" 'R' '") + names[f] + "' '" + values[f] + "' '1' '1'";
  return command + " 'E'";
}

class EllipseView : public krig_testing::KrigProject {
 protected:
  EllipseView() {
    g_op_code = 9;
    recorder.on_command("'_tdipstats.csv'",
                        [this](const std::string&) { project_file("_tdipstats.csv", dips); });
    recorder.on_command("'wfstats.csv'", [this](const std::string&) { project_file("wfstats.csv", extent); });
    domains = "3\r\n";
    dip_domains = "1\r\n2\r\n";
    project_file("A1stm.dm", "");  // the start model whose dip turns the ellipse
  }
  // The rows of Spar, read when the origins form loads.
  void rows_for_dip_domain_1() {
    // Two rows match: the later one is shown.
    insert("Spar", {"A1", 3, 1, "AU", 31, 2, 99, 40, 10, 35, 0, 0, 3, 1, 3, 1, 20, 2, 1, 20, 0, 1, 20, 0});
    insert("Spar", {"A1", 3, 1, "AU", 31, 2, 50, 40, 10, 35, 0, 0, 3, 1, 3, 1, 20, 2, 1, 20, 0, 1, 20, 0});
    insert("Spar", {"A1", 3, 1, "CW", 31, 2, 7, 7, 7, 0, 0, 0, 3, 1, 3, 1, 20, 2, 1, 20, 0, 1, 20, 0});
    forms::instance<FRM_PROP>().show();
  }
  std::string dips = "12.5\r\n135\r\n";
  // XP from 1000 (range 200), YP from 2000 (range 50), ZP from 1100 (range 20).
  std::string extent = "1000,200\r\n2000,50\r\n1100,20\r\n";
};

TEST_F(EllipseView, OneEllipseIsBuiltAroundTheMiddleOfTheDipDomainsPoints) {
  rows_for_dip_domain_1();
  choose({13}, {"AU"});  // A1, wireframe value 3
  int shows = 0;
  driver.on_modal<frm_elpar>([&](frm_elpar& dialog) {
    ++shows;
    EXPECT_EQ(dialog.Text1.text(), shows == 1 ? "0" : "5");  // the values typed stay for the next ellipse
    dialog.Text1.set_text("5");
    dialog.Text4.set_text("2");
    driver.click(dialog.Command1);
  });
  driver.answer_input("y");
  driver.expect_message(
      "Reef :A1  Domain : 3  dip domain: 1\rThe first rotation angle around z : 135\r"
      "The second rotation angle (dip): 12.5\rView and then close this button");
  driver.answer_input("Y");  // dip domain 2 has no Spar row: nothing more after the dialog but that
  driver.expect_message(
      "Reef A1, domain 3, dip domain 2, AU has no search parameters (no row of Spar): no search ellipse to "
      "show for it.");
  shell::call_step("m_op9_p084");
  ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;
  EXPECT_EQ(shows, 2);

  // Centre: X 1000 + 200 / 2 + 5 = 1105, Y 2000 + 50 / 2 = 2025, Z 1100 + 20 / 2 = 1110.
  // Distances: SDIST1 50 x 2 = 100, SDIST2 40 x 1, SDIST3 10 x 1. Reference: domain 3, dip 1 -> 31.
  const Lines expected = joined(
      {{"unload-all-data", kWait},
       {"del  &IN=_tmp", "count  &IN=A1dom_per &OUT=_tmp *KEY1=DOM {DOM<99}",
        "output  &IN=_tmp *F1=DOM @CSV=1 @NODD=1 @ECHO=0 '_TMP.TXT'", kWait},
       {"del  &IN=_tmp", "count  &IN=A1dipdom_per &OUT=_tmp *KEY1=COLOUR",
        "output  &IN=_tmp *F1=COLOUR @CSV=1 @NODD=1 @ECHO=0 '_TMP.TXT'", kWait},
       Lines(5, "unload-all-data"),
       {spar_edit({"31", "2", "50", "40", "10", "35", "0", "0", "3",  "1",
                   "3",  "1", "20", "2",  "1",  "20", "0", "1", "20", "0"}),
        "unload-all-data", "del  &IN=_tmp2_pt", "copy  &IN=reef_tr &OUT=_tmp2_tr {WFVALUE= 3}",
        "selexy  &IN=reef_pt &PERIM=A1dom_per &OUT=_tmppt *X=XP *Y=YP @OUTSIDE=0 @PRINT=0 {DOM=3}",
        "selexy  &IN=_tmppt &PERIM=A1dipdom_per &OUT=_tmp2_pt *X=XP *Y=YP @OUTSIDE=0 @PERIM=1 @PRINT=0",
        "selexy  &IN=A1stm &PERIM=A1dom_per &OUT=_tmpblk *X=XC *Y=YC @OUTSIDE=0 @PRINT=0 {DOM=3}",
        "selexy  &IN=_tmpblk &PERIM=A1dipdom_per &OUT=_tmpblk2 *X=XC *Y=YC @OUTSIDE=0 @PERIM=1 @PRINT=0",
        "stats  &IN=_tmpblk2 &OUT=_tdipstats *F1=DIP *F2=DIPDIRN '' '' ''",
        "output  &IN=_tdipstats *F1=MEAN @CSV=1 @NODD=1 @ECHO=0 '_tdipstats.csv'", kWait,
        "stats  &IN=_tmp2_pt &OUT=wfstats *F1=XP *F2=YP *F3=ZP '' '' ''",
        "output  &IN=wfstats *F1=MINIMUM *F2=RANGE @CSV=1 @NODD=1 @ECHO=0 'wfstats.csv'", "unload-all-data",
        kWait,
        "ellipse   &WIRETR=ellipse_tr &WIREPT=ellipse_pt @SREFNUM=31 @SANGLE1=35 @SANGLE2=0 @SANGLE3=0 "
        "@SAXIS1=3 "
        "@SAXIS2=1 @SAXIS3=3 @SDIST1=100 @SDIST2=40 @SDIST3=10 @XCENTRE=1105 @YCENTRE=2025 @ZCENTRE=1110 "
        "@ECHO=0",
        "unload-all-data", "zoom-all-graphics", "update-visualiser-objects"}});
  EXPECT_EQ(driver.transcript, expected);
  std::vector<std::string> loaded;
  for (const auto& call : recorder.calls())
    if (call.method == "LoadFromProject") loaded.push_back(call.text);
  EXPECT_EQ(loaded, (std::vector<std::string>{"ellipse_tr", "_tmp2_tr"}));
  // The view ends on the main window; the "Status" window stays up with the last dip domain's text
  // for the user to close. The next view starts from the dialog's defaults.
  EXPECT_TRUE(forms::find_form("frmMain")->visible());
  EXPECT_TRUE(forms::find_form(frm_message::form_name)->visible());
  EXPECT_EQ(forms::instance<frm_message>().Label1.caption(), "A1 Domain 3 dipzone 2");
  EXPECT_FALSE(forms::find_form(frm_elpar::form_name)->loaded());
  auto& dialog = forms::instance<frm_elpar>();
  const std::vector<std::string> defaults{dialog.Text1.text(), dialog.Text2.text(), dialog.Text3.text(),
                                          dialog.Text4.text(), dialog.Text5.text(), dialog.Text6.text()};
  EXPECT_EQ(defaults, (std::vector<std::string>{"0", "0", "0", "1", "1", "1"}));
}

// Only "Y" or "y" goes on to "Elpar"; a box of it that holds no number stops the view through its
// error handler: the error names the box, the "Status" window goes and the main window comes back.
TEST_F(EllipseView, OnlyYesDrawsAndABoxThatIsNotANumberStopsTheView) {
  rows_for_dip_domain_1();
  choose({13}, {"AU"});
  int shows = 0;
  driver.on_modal<frm_elpar>([&](frm_elpar& dialog) {
    ++shows;
    dialog.Text6.set_text("two");
    // "Apply" names the box and keeps the dialog; one closed another way still stops the view.
    driver.expect_message(
        "The box \"Z axis\" of the Elpar form must hold a number above 0 and at most 100 (it holds \"two\"). "
        "The "
        "parameters were not taken.");
    driver.click(dialog.Command1);
    EXPECT_TRUE(dialog.visible());
    dialog.hide();
  });
  driver.answer_input("yes");  // dip domain 1: asked again, never taken for a No
  driver.expect_message(
      "\"yes\" is no answer to \"Process Reef [A1] Domain [ 3] dipdomain [ 1 par AU\": it must be Y or N. "
      "Type "
      "it again, or press Cancel.");
  driver.answer_input("N");  // dip domain 1 skipped
  driver.answer_input("y");  // dip domain 2
  m_op9_p084();
  EXPECT_EQ(shows, 1);
  EXPECT_EQ(logged_numbers(), (std::vector<int>{325}));
  EXPECT_EQ(log->entries().front().description, "The box Z axis of Elpar holds \"two\", not a number");
  for (const auto& c : driver.transcript) {
    EXPECT_NE(c.rfind("dmedit", 0), 0u) << c;
    EXPECT_NE(c.rfind("ellipse", 0), 0u) << c;
  }
  EXPECT_FALSE(forms::find_form(frm_message::form_name)->loaded());
  EXPECT_TRUE(forms::find_form("frmMain")->visible());
}

TEST_F(EllipseView, AnEmptySearchParameterIsNamedAndStopsTheView) {
  insert("Spar", {"A1", 3, 1,  "AU", 31, 2,  50, platform::Value{}, 10, 35, 0, 0, 3, 1, 3, 1, 20,
                  2,    1, 20, 0,    1,  20, 0});
  forms::instance<FRM_PROP>().show();
  choose({13}, {"AU"});
  driver.on_modal<frm_elpar>([&](frm_elpar& dialog) { driver.click(dialog.Command1); });
  driver.answer_input("Y");
  driver.expect_message(
      "The field SDIST2 of the Spar row of reef A1, domain 3, dip domain 1, AU is empty or not a number. The "
      "search ellipses were not all shown.");
  m_op9_p084();
  EXPECT_EQ(logged_numbers(), (std::vector<int>{325}));
  for (const auto& c : driver.transcript) EXPECT_NE(c.rfind("dmedit", 0), 0u) << c;
  EXPECT_TRUE(forms::find_form("frmMain")->visible());
}

// What the view needs of the start model, told with the step that makes it: the model itself before
// anything is asked; its dip when the package's statistics leave DIP and DIPDIRN out (the model has
// not been through Add Dip/VT/CW), and then no further ellipse is shown.
TEST_F(EllipseView, AStartModelWithoutItsDipIsToldWithTheStepThatAddsIt) {
  rows_for_dip_domain_1();
  choose({13}, {"AU"});
  std::filesystem::remove(base::resolve("C:\\proj\\A1stm.dm"));
  driver.expect_message("View Search Ellipse stopped: A1stm.dm is missing. Start Models makes it.");
  m_op9_p084();
  EXPECT_EQ(std::count(driver.transcript.begin(), driver.transcript.end(), std::string("unload-all-data")),
            static_cast<long>(driver.transcript.size()) - 1);  // the package's start, and no step of a view

  project_file("A1stm.dm", "");
  driver.on_modal<frm_elpar>([&](frm_elpar& dialog) { driver.click(dialog.Command1); });
  // No DIP field, or a DIP no cell has (the mean is the absent value): never an angle of -1E+30.
  for (const char* no_dip : {"", "-1E+30\r\n-1E+30\r\n"}) {
    dips = no_dip;
    rows_for_dip_domain_1();
    choose({13}, {"AU"});  // chosen again: the run before put the forms away
    driver.answer_input("Y");
    driver.expect_message(
        "View Search Ellipse stopped: the dip (DIP and DIPDIRN) of the start model A1stm is missing. Add "
        "Dip/VT/CW adds the dip and dip direction to the start model.");
    m_op9_p084();
    EXPECT_TRUE(log->entries().empty());
    EXPECT_TRUE(forms::find_form("frmMain")->visible());
  }
}

TEST_F(EllipseView, StackedPerimetersAreRefusedOutsideSiteProfileSix) {
  g_domain_type = 3;
  driver.expect_message(
      "Search ellipses cannot be shown for stacked domain perimeters (domain type 3): the reef's points of a "
      "domain "
      "cannot be selected. Nothing was done.");
  m_op9_p084();
  EXPECT_TRUE(driver.transcript.empty());
}

TEST_F(EllipseView, SiteProfileSixTakesTheReefPerimetersAndShowsNoAngles) {
  g_site_profile = 6;
  rows_for_dip_domain_1();
  choose({1}, {"AU"});
  recorder.on_command("reef_4.txt", [](const std::string&) {});
  driver.on_modal<frm_elpar>([&](frm_elpar& dialog) { driver.click(dialog.Command1); });
  driver.answer_input("Y");
  driver.answer(dialogs::vbOK);
  driver.answer_input("N");
  project_file("reef_4.txt", "A1\r\n");
  m_op9_p084();
  ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;
  const auto& t = driver.transcript;
  const auto has = [&](const std::string& c) { return std::find(t.begin(), t.end(), c) != t.end(); };
  EXPECT_TRUE(has("copy  &IN=reef_per &OUT=_tmpper {REEF='A1'}"));
  EXPECT_TRUE(
      has("selexy  &IN=_tmpper &PERIM=A1dom_per &OUT=_tmpper2 *X=XP *Y=YP @OUTSIDE=0 @PRINT=0 {DOM=3}"));
  EXPECT_TRUE(has("stats  &IN=_tmpper2 &OUT=wfstats *F1=XP *F2=YP *F3=ZP '' '' ''"));
  EXPECT_TRUE(has("get-all-strings &_tmpper2 ''"));
  EXPECT_FALSE(has("stats  &IN=_tmpblk2 &OUT=_tdipstats *F1=DIP *F2=DIPDIRN '' '' ''"));
  const auto& box = driver.shown()[1];
  EXPECT_NE(box.text.find("around z : 0\rThe second rotation angle (dip): 0\r"), std::string::npos)
      << box.text;
}

// Site profile 6 takes the reef's points from its perimeters (_tmpper2) and makes no _tmppt: with
// stacked domain perimeters (type 3) nothing may read or copy _tmppt, which could only be a stale file
// of another run. Domain type 2 still copies its scratch file on, as every profile does.
TEST_F(EllipseView, SiteProfileSixCopiesNoPointFileUnderStackedDomains) {
  struct Case {
    int domain_type;
    Lines point_commands;  // every command naming _tmppt or _tmp2_pt after its deletion
  };
  const Case cases[] = {
      {3, {}},
      {2, {"copy  &IN=_tmppt &OUT=_tmp2_pt"}},
  };
  g_site_profile = 6;
  rows_for_dip_domain_1();
  recorder.on_command("reef_4.txt", [](const std::string&) {});
  project_file("reef_4.txt", "A1\r\n");
  for (const Case& c : cases) {
    SCOPED_TRACE("domain type " + std::to_string(c.domain_type));
    g_domain_type = c.domain_type;
    driver.transcript.clear();
    choose({1}, {"AU"});
    driver.on_modal<frm_elpar>([&](frm_elpar& dialog) { driver.click(dialog.Command1); });
    driver.answer_input("Y");
    driver.answer(dialogs::vbOK);
    driver.answer_input("N");
    m_op9_p084();
    ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;
    const Lines& t = driver.transcript;
    // The ellipse was built, from the reef perimeters' points.
    EXPECT_NE(std::find(t.begin(), t.end(), "stats  &IN=_tmpper2 &OUT=wfstats *F1=XP *F2=YP *F3=ZP '' '' ''"),
              t.end());
    Lines named;
    for (const std::string& command : t)
      if ((command.find("_tmppt") != std::string::npos || command.find("_tmp2_pt") != std::string::npos) &&
          command != "del  &IN=_tmp2_pt")
        named.push_back(command);
    EXPECT_EQ(named, c.point_commands);
  }
}

}  // namespace
