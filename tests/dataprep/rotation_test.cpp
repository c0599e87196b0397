// The rotation form and the rotation: set_rotate.txt, the input check of "Apply", the command scripts
// and the log entry of rotating and rotating back, and the block models brought back onto the reefs'
// geological models, through the recorder.
#include "dataprep/rotation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "base/drives.h"
#include "base/text_rules.h"
#include "dataprep/Frm_rotate.h"
#include "dataprep/dataprep_fixture.h"
#include "dataprep/dataprep_steps.h"
#include "platform/datamine/table.h"
#include "platform/dialogs.h"
#include "shared/Frm_lm_ft.h"
#include "shared/frm_zbl_data.h"
#include "shell/frm_main.h"
#include "shell/step_registry.h"
#include "shell/workflow_buttons.h"

namespace {

using dataprep_testing::concat;

constexpr const char* kDefaultsLine = "6690,-24090,-1200,6690,-24090,-1200,-13,5,0,1,2,3";
// The design settings as they follow the file names in a transformation command.
constexpr const char* kDefaultParameters =
    " @ANGLE1=-13 @ANGLE2=5 @ANGLE3=0 @ROTAXIS1=1 @ROTAXIS2=2 @ROTAXIS3=3 @X0=6690 @Y0=-24090 @Z0=-1200 "
    "@XR0=6690 @YR0=-24090 @ZR0=-1200 @FACTOR=1";

class RotationTest : public dataprep_testing::DataprepTest {
 protected:
  RotationTest() {
    // Site profile 2 takes its reef codes R1 .. R39 from reef_4.txt.
    g_site_profile = 2;
    std::string reef_4;
    for (int i = 1; i <= 39; ++i) reef_4 += "R" + std::to_string(i) + "\r\n";
    drives.write("C:\\proj\\reef_4.txt", reef_4);
    // The package leaves each file a command writes with a record: the run's outcome is read from them.
    recorder.write_outputs("");
  }

  static Frm_rotate& form() { return forms::instance<Frm_rotate>(); }
  // The form as the "Rotate/Unrotate Data" button leaves it.
  static void open_form() {
    form().show();
    form().Command1.set_enabled(true);
    form().Command2.set_enabled(true);
  }
  static void untick_groups() {
    for (forms::CheckBox* box : {&form().Check1, &form().Check2, &form().Check3, &form().Check4,
                                 &form().Check5, &form().Check6, &form().Check7, &form().Check8})
      box->set_value(forms::vbUnchecked);
  }
  static std::vector<std::string> setting_texts() {
    std::vector<std::string> texts;
    for (forms::TextBox* box : form().setting_boxes()) texts.push_back(box->text());
    return texts;
  }
  // Block models on the picker, each with its reef code (fewer codes than models when given so).
  static void pick_models(const std::vector<std::string>& paths, const std::vector<std::string>& reefs) {
    auto& picker = forms::instance<frm_zbl_data>();
    for (const auto& path : paths) picker.List1.add_item(path);
    for (const auto& reef : reefs) picker.List2.add_item(reef);
  }
  // Every file of the project but the reef codes.
  static void clear_project() {
    for (const auto& entry : std::filesystem::directory_iterator(base::resolve("C:\\proj")))
      if (entry.path().filename() != "reef_4.txt") std::filesystem::remove(entry.path());
  }
  std::string settings_file() const { return drives.read("C:\\proj\\set_rotate.txt"); }
};

std::vector<std::string> split(const std::string& line) {
  std::vector<std::string> items{""};
  for (char c : line) {
    if (c == ',')
      items.emplace_back();
    else
      items.back().push_back(c);
  }
  return items;
}

// The design settings' command of one file; `fields` its coordinate fields, transformed in place.
std::string default_transformation(const std::string& in, const std::string& out, const std::string& fields,
                                   int inverse) {
  const std::string x = fields == "XP" ? "XP" : "X", y = fields == "XP" ? "YP" : "Y",
                    z = fields == "XP" ? "ZP" : "Z";
  return "cdtran &IN=" + in + " &OUT=" + out + " *X=" + x + " *Y=" + y + " *Z=" + z + " *NEWX=" + x +
         " *NEWY=" + y + " *NEWZ=" + z + kDefaultParameters + " @INVERSE=" + std::to_string(inverse) +
         " @PRINT=0";
}

// The log entry of a run with the design settings, dated by the test clock (14 March 2026).
std::vector<std::string> default_log_entry(const std::string& title, int inverse) {
  return {title + "03-14-2026",
          "",
          "xorig =6690",
          "yorig =-24090",
          "zorig =-1200",
          "newx =6690",
          "newy =-24090",
          "newz =-1200",
          "angle1 =-13",
          "angle2 =5",
          "angle3 =0",
          "axis1 =1",
          "axis2 =2",
          "axis3 =3",
          "Inverse=" + std::to_string(inverse),
          ""};
}

// cur_cutoff.txt with `count` cut-offs (.5, 1, 1.5, ...): count + 1 grade classes.
void write_cutoffs(int count) {
  std::string text = std::to_string(count) + "\r\n";
  for (int k = 1; k <= count; ++k) text += base::number_text(k * 0.5) + "\r\n";
  std::ofstream(base::resolve("C:\\proj\\cur_cutoff.txt"), std::ios::binary) << text;
}

// A block model of one cell carrying the tonnage proportions TP1 .. TP<classes>.
void write_model(const std::string& name, int classes) {
  platform::dm::Table model({platform::dm::Field("XC"), platform::dm::Field("PROPG")});
  for (int k = 1; k <= classes; ++k) model.add_field(platform::dm::Field("TP" + std::to_string(k)));
  model.add_row();
  platform::dm::write_table_file(base::resolve("C:\\proj\\" + name + ".dm"), model);
}

// The back-transfer of one block model: its name, the reef whose geological model receives it.
std::vector<std::string> model_transfer(const std::string& model, const std::string& reef, int inverse) {
  return {"cdtran &IN=" + model + " &OUT=_tmprt *X=XC *Y=YC *Z=ZC *NEWX=XPT *NEWY=YPT *NEWZ=ZPT" +
              kDefaultParameters + " @INVERSE=" + std::to_string(inverse) + " @PRINT=0",
          "copynr  &IN=_tmprt &OUT=_tmp1",
          "extra  &IN=_tmp1 &OUT=_tmp2 @ECHO=0 'RTID=RECORDNO'  'GO'",
          "selcop  &IN=_tmp2 &OUT=_tmp3 *F1=XPT *F2=YPT *F3=ZPT *F4=RTID @KEEPALL=0",
          "estima  &PROTO=" + reef +
              "_pgeom &IN=_tmp3 &SRCPARM=sparn &ESTPARM=eparn &MODEL=_tmpm *X=XPT *Y=YPT *Z=ZPT @DISCMETH=1 "
              "@XPOINTS=1 @YPOINTS=1 @ZPOINTS=1 @PARENT=0 @MINDISC=1 @COPYVAL=0 @FVALTYPE=1 @XSUBCELL=1 "
              "@YSUBCELL=1 @ZSUBCELL=1 @LINKMODE=3 @UCSAMODE=2 @UCSBMODE=3 @UCSCMODE=2 @PLANE=1 @TOLRNC=0 "
              "@PRINT=0 @ECHO=0",
          "extra  &IN=_tmpm &OUT=_tmpm1 @ECHO=0 'FLAGRT=1' 'GO'",
          "sortx  &IN=_tmpm1 &OUT=_tmpm2 *KEY1=RTID  @BINS=5 @ORDER=1",
          "join  &IN1=_tmp2 &IN2=_tmpm2 &OUT=_tmpf *KEY1=RTID @SUBSETR=0 @SUBSETF=0 @CARTJOIN=0 @PRINT=0",
          "copy  &IN=_tmpf &OUT=_tmpf2 {PROPG>0.00001,FLAGRT=1}",
          "extra  &IN=_tmpf2 &OUT=_tmpf3 @ECHO=0 'TOTTP=TP1+TP2+TP3+TP4+TP5+TP6+TP7' 'TP1=TP1/TOTTP*PROPG' "
          "'TP2=TP2/TOTTP*PROPG' 'TP3=TP3/TOTTP*PROPG' 'TP4=TP4/TOTTP*PROPG' 'TP5=TP5/TOTTP*PROPG' "
          "'TP6=TP6/TOTTP*PROPG' 'TP7=TP7/TOTTP*PROPG' '' 'GO'",
          "sortx  &IN=_tmpf3 &OUT=" + reef + "_urt *KEY1=IJK  @BINS=5 @ORDER=1"};
}

void driver_click_menu() {
  forms::instance<frmMain>().on_menu_command("mnuRotate", 4651);
}

// The settings file: the design values without a file; what "save settings" writes, byte for byte,
// and what the next load puts back into the boxes. A file that holds no rotation of twelve settings
// (too few, too many, none at all) is told, and every box keeps its design value: a rotation taken
// from the design values unseen would turn the data wrongly on the next Apply.
TEST_F(RotationTest, SettingsFileRoundTrip) {
  const std::string set_by =
      "\nThe form \"Rotate Data for 3D/2D Estimation\" sets set_rotate.txt: open it, check the values it "
      "shows "
      "and save them.";
  struct Case {
    const char* name;
    const char* stored;                              // set_rotate.txt before the load (nullptr: none)
    std::vector<std::pair<int, const char*>> typed;  // box (1..12), text typed before saving
    const char* saved;                               // the line "save settings" writes
    std::string told;                                // what the load tells (empty: nothing)
  };
  const std::vector<Case> cases{
      {"no file: the design values", nullptr, {}, kDefaultsLine, ""},
      {"texts as typed, blanks kept",
       "1,2,3,4,5,6,7,8,9,3,2,1",
       {{1, " 1000.5"}, {12, "1 "}},
       " 1000.5,2,3,4,5,6,7,8,9,3,2,1 ",
       ""},
      {"fewer items",
       "100,200,300",
       {},
       kDefaultsLine,
       "Line 1 of set_rotate.txt could not be read (\"100,200,300\"): it holds 3 values where 12 belong; the "
       "boxes keep the values they show." +
           set_by},
      {"more items",
       "1,2,3,4,5,6,7,8,9,1,2,3,99",
       {},
       kDefaultsLine,
       "Line 1 of set_rotate.txt could not be read (\"1,2,3,4,5,6,7,8,9,1,2,3,99\"): it holds 13 values "
       "where 12 "
       "belong; the boxes keep the values they show." +
           set_by},
      {"an empty file",
       "",
       {},
       kDefaultsLine,
       "set_rotate.txt is empty: the boxes keep the values they show." + set_by},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    forms::reset_runtime();
    std::filesystem::remove(base::resolve("C:\\proj\\set_rotate.txt"));
    if (c.stored) drives.write("C:\\proj\\set_rotate.txt", std::string(c.stored) + "\r\n");
    if (!c.told.empty()) driver.expect_message(c.told);
    open_form();
    for (const auto& [box, text] : c.typed)
      form().setting_boxes()[static_cast<std::size_t>(box - 1)]->set_text(text);
    driver.click(form().Command3);
    EXPECT_EQ(settings_file(), std::string(c.saved) + "\r\n");
    // The next load gives every box back exactly what was saved.
    form().unload();
    open_form();
    EXPECT_EQ(setting_texts(), split(c.saved));
  }
}

// A setting holding a comma would come back as two settings, moving every later one a box on; an
// empty or wrong setting would lock the rotation out: each is refused by the box's caption, and the
// file keeps what it held.
TEST_F(RotationTest, WrongSettingsAreNotSaved) {
  struct Case {
    forms::TextBox Frm_rotate::*box;
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {&Frm_rotate::Text8, "2,5",
       "The box \"Angle 2\" of the Rotate Data for 3D/2D Estimation form must hold a number from -360 to 360 "
       "(it holds \"2,5\")."},
      {&Frm_rotate::Text8, "",
       "The box \"Angle 2\" of the Rotate Data for 3D/2D Estimation form must hold a number from -360 to 360 "
       "(it holds \"\")."},
      {&Frm_rotate::Text1, "abc",
       "The box \"X Original\" of the Rotate Data for 3D/2D Estimation form must hold a number from "
       "-100000000 to 100000000 (it holds \"abc\")."},
      {&Frm_rotate::Text12, "4",
       "The box \"Rotation Axis 3\" of the Rotate Data for 3D/2D Estimation form must hold a whole number "
       "from 1 to 3 (it holds \"4\")."},
  };
  drives.write("C:\\proj\\set_rotate.txt", std::string(kDefaultsLine) + "\r\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    forms::reset_runtime();
    open_form();
    (form().*c.box).set_text(c.text);
    driver.expect_message(std::string(c.message) + " Nothing was saved.");
    driver.click(form().Command3);
    EXPECT_EQ(settings_file(), std::string(kDefaultsLine) + "\r\n");
    EXPECT_EQ((form().*c.box).text(), c.text);
  }
}

// A damaged settings file: the person is told the file, the line and the form; the boxes it could
// not fill keep their design values, the others take the file's, and the rotation can go on.
TEST_F(RotationTest, DamagedSettingsFileIsToldAndTheDesignValuesStand) {
  drives.write("C:\\proj\\set_rotate.txt", "1000,abc,-1200,6690,-24090,-1200,-13 @INVERSE=1,5,0,1,2,9\r\n");
  driver.expect_message(
      "Line 1 of set_rotate.txt could not be read (\"1000,abc,-1200,6690,-24090,-1200,-13 "
      "@INVERSE=1,5,0,1,2,9\"): "
      "the boxes \"Y Original\", \"Angle 1\", \"Rotation Axis 3\" keep the values they show.\n"
      "The form \"Rotate Data for 3D/2D Estimation\" sets set_rotate.txt: open it, check the values it shows "
      "and "
      "save them.");
  open_form();
  EXPECT_EQ(setting_texts(), split("1000,-24090,-1200,6690,-24090,-1200,-13,5,0,1,2,3"));
  driver.click(form().Command3);
  EXPECT_EQ(settings_file(), "1000,-24090,-1200,6690,-24090,-1200,-13,5,0,1,2,3\r\n");
}

// "Apply": no reef first, then the settings, then the input files of the ticked groups in a fixed
// order; only the first failure is told and nothing runs.
TEST_F(RotationTest, ApplyRefusesMissingReefsSettingsAndInputs) {
  struct Case {
    const char* name;
    bool back;  // "Rotate Back"
    std::vector<forms::CheckBox Frm_rotate::*> groups;
    std::vector<int> reefs;
    std::vector<std::string> files;       // present in the project directory
    std::pair<int, const char*> setting;  // box and text, {0, ""} for none
    bool picked_model;
    const char* message;
  };
  using F = Frm_rotate;
  const std::vector<Case> cases{
      {"topography only, no reef",
       false,
       {&F::Check5},
       {},
       {"dtopo_tr.dm"},
       {0, ""},
       false,
       "You have not selected any reefs"},
      {"a setting that is no number",
       false,
       {&F::Check3},
       {2},
       {"project_per.dm"},
       {7, "-13x"},
       false,
       "The box \"Angle 1\" of the Rotate Data for 3D/2D Estimation form must hold a number from -360 to 360 "
       "(it holds \"-13x\"). The rotation did not "
       "run."},
      {"an emptied setting",
       false,
       {&F::Check3},
       {2},
       {"project_per.dm"},
       {11, ""},
       false,
       "The box \"Rotation Axis 2\" of the Rotate Data for 3D/2D Estimation form must hold a whole number "
       "from 1 to 3 (it holds \"\"). The rotation "
       "did not run."},
      {"wireframes",
       false,
       {&F::Check1},
       {2},
       {"reef_pt.dm"},
       {0, ""},
       false,
       "reef_tr.dm and reef_pt.dm do not exist. Data Compilation makes them."},
      {"wireframes back",
       true,
       {&F::Check1},
       {2},
       {"reef_tr.dm", "rt_reef_pt.dm"},
       {0, ""},
       false,
       "rt_reef_tr.dm and rt_reef_pt.dm do not exist. Rotate/Unrotate Data makes them."},
      {"composites of the chosen type",
       false,
       {&F::Check2},
       {2},
       {"compall.dm"},
       {0, ""},
       false,
       "File compALL1.dm does not exists. Composite Borehole Data makes compALL1.dm."},
      {"composites back",
       true,
       {&F::Check2},
       {2},
       {"compALL1.dm"},
       {0, ""},
       false,
       "File rt_compALL1.dm does not exists. Rotate/Unrotate Data makes rt_compALL1.dm."},
      {"project perimeter",
       false,
       {&F::Check3},
       {2},
       {},
       {0, ""},
       false,
       "project_per.dm does not exists. Data Compilation makes project_per.dm."},
      {"project perimeter back",
       true,
       {&F::Check3},
       {2},
       {"project_per.dm"},
       {0, ""},
       false,
       "rt_project_per.dm does not exists. Rotate/Unrotate Data makes rt_project_per.dm."},
      {"domain perimeters: the first reef without one, reef boxes up to 39",
       false,
       {&F::Check4},
       {2, 38, 39},
       {"R2dom_per.dm"},
       {0, ""},
       false,
       "File R38dom_per.dm does not exists. No step of the workbench makes R38dom_per.dm: put the site's "
       "file "
       "into the project."},
      {"domain perimeters back",
       true,
       {&F::Check4},
       {2},
       {"R2dom_per.dm"},
       {0, ""},
       false,
       "File rt_R2dom_per.dm does not exists. Rotate/Unrotate Data makes rt_R2dom_per.dm."},
      // The rotated variograms and estimates select by the dip-domain perimeters beside the domain ones.
      {"dip-domain perimeters: the first reef without one",
       false,
       {&F::Check4, &F::Check8},
       {2, 38},
       {"R2dom_per.dm", "R38dom_per.dm", "R2dipdom_per.dm"},
       {0, ""},
       false,
       "File R38dipdom_per.dm does not exists. Dip Domain Perimeters makes R38dipdom_per.dm."},
      {"dip-domain perimeters back",
       true,
       {&F::Check8},
       {2},
       {"R2dipdom_per.dm"},
       {0, ""},
       false,
       "File rt_R2dipdom_per.dm does not exists. Rotate/Unrotate Data makes rt_R2dipdom_per.dm."},
      {"topography",
       false,
       {&F::Check5},
       {2},
       {"dtopo_pt.dm"},
       {0, ""},
       false,
       "Files dtopo_tr.dm and dtopo_pt.dm do not exist. Data Compilation makes them."},
      {"topography back",
       true,
       {&F::Check5},
       {2},
       {"dtopo_tr.dm"},
       {0, ""},
       false,
       "Files rt_dtopo_tr.dm and rt_dtopo_pt.dm do not exist. Rotate/Unrotate Data makes them."},
      {"no block model picked", false, {&F::Check7}, {2}, {}, {0, ""}, false, " No block models selected"},
      {"two groups failing: the earlier one",
       false,
       {&F::Check5, &F::Check3},
       {2},
       {},
       {0, ""},
       false,
       "project_per.dm does not exists. Data Compilation makes project_per.dm."},
      // The grade-control perimeters are looked for too: a run would stop at the first one missing and
      // leave the topography after it unrotated.
      {"gcpg perimeters: the first reef without one",
       false,
       {&F::Check6, &F::Check5},
       {2, 38},
       {"R2_gcpg_per.dm", "dtopo_tr.dm"},
       {0, ""},
       false,
       "File R38_gcpg_per.dm does not exists. The grade-control perimeters are drawn for each reef; untick "
       "\"gcpg perimeters\" to rotate without them."},
      {"gcpg perimeters back",
       true,
       {&F::Check6},
       {2},
       {"R2_gcpg_per.dm"},
       {0, ""},
       false,
       "File rt_R2_gcpg_per.dm does not exists. The grade-control perimeters are drawn for each reef; untick "
       "\"gcpg perimeters\" to rotate without them."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    forms::reset_runtime();
    clear_project();
    for (const auto& file : c.files) drives.write("C:\\proj\\" + file, "x");
    open_form();
    untick_groups();
    for (auto group : c.groups) (form().*group).set_value(forms::vbChecked);
    if (c.back) form().Option2.set_value(true);
    tick_reefs(c.reefs);
    if (c.setting.first)
      form().setting_boxes()[static_cast<std::size_t>(c.setting.first - 1)]->set_text(c.setting.second);
    if (c.groups.front() == &F::Check7) forms::instance<frm_zbl_data>().show();
    recorder.clear();
    driver.expect_message(c.message);
    driver.click(form().Command2);
    EXPECT_TRUE(recorder.calls().empty());
    EXPECT_TRUE(lines_of("log_rotate.txt").empty());
  }
}

// Every input there: the check passes, and a picked model satisfies "Block Models".
TEST_F(RotationTest, InputCheckPassesWhenEveryInputIsThere) {
  for (const char* file : {"reef_tr.dm", "compALL1.dm", "project_per.dm", "R2dom_per.dm", "R2dipdom_per.dm",
                           "R2_gcpg_per.dm", "dtopo_tr.dm"})
    drives.write(std::string("C:\\proj\\") + file, "x");
  open_form();
  form().Check7.set_value(forms::vbChecked);
  pick_models({"C:\\proj\\r2_est.dm"}, {"R2"});
  tick_reefs({2});
  g_yes_no_answer = 0;
  m_check_if_rotate_files_exist_p103();
  EXPECT_EQ(g_yes_no_answer, -1);
}

// Rotating every group with reefs 2 and 38: one transformation per group in the fixed order, the
// triangles copied; reef 38 is rotated too (every reef box is visited). The log entry names the
// settings as typed.
TEST_F(RotationTest, RotateEveryGroup) {
  open_form();
  tick_reefs({2, 38});
  driver.expect_message("Complete");
  m_rotate_data_p047();
  EXPECT_EQ(recorder.commands(),
            (std::vector<std::string>{
                "unload-all-data",
                // The project perimeter with the design settings, exactly so.
                "cdtran &IN=project_per &OUT=rt_project_per *X=XP *Y=YP *Z=ZP *NEWX=XP *NEWY=YP *NEWZ=ZP "
                "@ANGLE1=-13 @ANGLE2=5 @ANGLE3=0 @ROTAXIS1=1 @ROTAXIS2=2 @ROTAXIS3=3 @X0=6690 @Y0=-24090 "
                "@Z0=-1200 @XR0=6690 @YR0=-24090 @ZR0=-1200 @FACTOR=1 @INVERSE=0 @PRINT=0",
                default_transformation("reef_pt", "rt_reef_pt", "XP", 0),
                "copy  &IN=reef_tr &OUT=rt_reef_tr",
                default_transformation("compALL1", "rt_compALL1", "X", 0),
                default_transformation("R2dom_per", "rt_R2dom_per", "XP", 0),
                default_transformation("R38dom_per", "rt_R38dom_per", "XP", 0),
                default_transformation("R2dipdom_per", "rt_R2dipdom_per", "XP", 0),
                default_transformation("R38dipdom_per", "rt_R38dipdom_per", "XP", 0),
                default_transformation("R2_gcpg_per", "rt_R2_gcpg_per", "XP", 0),
                default_transformation("R38_gcpg_per", "rt_R38_gcpg_per", "XP", 0),
                default_transformation("dtopo_pt", "rt_dtopo_pt", "XP", 0),
                "copy  &IN=dtopo_tr &OUT=rt_dtopo_tr",
            }));
  EXPECT_EQ(lines_of("log_rotate.txt"), default_log_entry("Rotate Data  ", 0));
}

// Rotating back composites of type ALL1 and the gcpg perimeters: read from the "rt_" files, written to
// the unprefixed ones, inverse. Settings with blanks go into the commands trimmed and into the log as
// typed; each run appends its entry.
TEST_F(RotationTest, RotateBackCompositesAndGcpgPerimeters) {
  drives.write("C:\\proj\\log_rotate.txt", "earlier\r\n");
  open_form();
  untick_groups();
  form().Check2.set_value(forms::vbChecked);
  form().Check6.set_value(forms::vbChecked);
  form().Option2.set_value(true);
  form().Text1.set_text(" 1000 ");
  form().Text7.set_text("30 ");
  tick_reefs({2});
  driver.expect_message("Complete");
  m_rotate_data_p047();
  const std::string parameters =
      " @ANGLE1=30 @ANGLE2=5 @ANGLE3=0 @ROTAXIS1=1 @ROTAXIS2=2 @ROTAXIS3=3 @X0=1000 @Y0=-24090 @Z0=-1200 "
      "@XR0=6690 @YR0=-24090 @ZR0=-1200 @FACTOR=1 @INVERSE=1 @PRINT=0";
  EXPECT_EQ(recorder.commands(),
            (std::vector<std::string>{
                "unload-all-data",
                "cdtran &IN=rt_compALL1 &OUT=compALL1 *X=X *Y=Y *Z=Z *NEWX=X *NEWY=Y *NEWZ=Z" + parameters,
                "cdtran &IN=rt_R2_gcpg_per &OUT=R2_gcpg_per *X=XP *Y=YP *Z=ZP *NEWX=XP *NEWY=YP *NEWZ=ZP" +
                    parameters}));
  auto entry = default_log_entry("Rotate data back", 1);
  entry[2] = "xorig = 1000 ";
  entry[8] = "angle1 =30 ";
  entry.insert(entry.begin(), "earlier");
  EXPECT_EQ(lines_of("log_rotate.txt"), entry);
}

// Two block models picked with their reefs, no group ticked: one back-transfer each, in list order,
// written to <reef>_urt.
TEST_F(RotationTest, TwoBlockModelsBroughtBack) {
  for (const char* file : {"sparn.dm", "eparn.dm", "R2_pgeom.dm", "R5_pgeom.dm"})
    drives.write(std::string("C:\\proj\\") + file, "x");
  write_cutoffs(6);
  for (const char* model : {"r2_krig", "r5_krig"}) write_model(model, 7);
  open_form();
  untick_groups();
  form().Option2.set_value(true);
  tick_reefs({2});
  pick_models({"C:\\proj\\r2_krig.dm", "c:\\PROJ\\r5_krig.DM"}, {"R2", "R5"});
  driver.expect_message("Complete");
  m_rotate_data_p047();
  EXPECT_EQ(
      recorder.commands(),
      concat({{"unload-all-data"}, model_transfer("r2_krig", "R2", 1), model_transfer("r5_krig", "R5", 1)}));
}

// Block models that cannot be brought back are refused by name before anything is sent or logged: one
// from another directory (the commands would take the project's file of that name), a model without
// a reef code, a name that would change the command, and one whose back-transfer lacks an input (the
// parameter files sparn and eparn, the model itself, its reef's geological model), named with what
// makes it.
TEST_F(RotationTest, BlockModelsRefusedBeforeAnyCommand) {
  struct Case {
    const char* name;
    std::vector<std::string> models;
    std::vector<std::string> reefs;
    const char* message;
    std::vector<std::string> files{};  // present in the project directory
  };
  const std::vector<Case> cases{
      {"another directory",
       {"C:\\proj\\r2_krig.dm", "C:\\other\\r5_krig.dm"},
       {"R2", "R5"},
       "Block models can only be brought back from the project directory C:\\proj. Copy these there and pick "
       "them again: C:\\other\\r5_krig.dm. Nothing was rotated."},
      {"a sub-directory",
       {"C:\\proj\\old\\r2_krig.dm"},
       {"R2"},
       "Block models can only be brought back from the project directory C:\\proj. Copy these there and pick "
       "them again: C:\\proj\\old\\r2_krig.dm. Nothing was rotated."},
      {"fewer reef codes than models",
       {"C:\\proj\\a.dm", "C:\\proj\\b.dm", "C:\\proj\\c.dm"},
       {"R2"},
       "Pick a reef for every block model in the reef list. No reef was picked for: C:\\proj\\b.dm, "
       "C:\\proj\\c.dm. Nothing was rotated."},
      {"an empty reef code",
       {"C:\\proj\\a.dm"},
       {" "},
       "Pick a reef for every block model in the reef list. No reef was picked for: C:\\proj\\a.dm. Nothing "
       "was rotated."},
      {"a name that is no plain name",
       {"C:\\proj\\a &OUT=r2_pgeom.dm"},
       {"R2"},
       "A block model's name may hold only letters, digits and underscores: C:\\proj\\a &OUT=r2_pgeom.dm. "
       "Nothing was rotated."},
      {"no search parameters of the back-transfer",
       {"C:\\proj\\r2_krig.dm"},
       {"R2"},
       "Rotate Data stopped: sparn.dm is missing. The project supplies the search parameters of the "
       "back-transfer (the nearest point).",
       {"eparn.dm", "r2_krig.dm", "R2_pgeom.dm"}},
      {"no estimation parameters",
       {"C:\\proj\\r2_krig.dm"},
       {"R2"},
       "Rotate Data stopped: eparn.dm is missing. The project supplies the estimation parameters of the "
       "back-transfer (the point's values).",
       {"sparn.dm", "r2_krig.dm", "R2_pgeom.dm"}},
      {"no geological model of the reef",
       {"C:\\proj\\r2_krig.dm"},
       {"R2"},
       "Rotate Data stopped: R2_pgeom.dm is missing. Geological Block Models makes it with \"Unrotated\" "
       "chosen on the origins form, from the unrotated start model R2stm.",
       {"sparn.dm", "eparn.dm", "r2_krig.dm"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    forms::reset_runtime();
    clear_project();
    for (const auto& file : c.files) drives.write("C:\\proj\\" + file, "x");
    recorder.clear();
    open_form();
    tick_reefs({2});
    pick_models(c.models, c.reefs);
    driver.expect_message(c.message);
    m_rotate_data_p047();
    EXPECT_TRUE(recorder.calls().empty());
    EXPECT_TRUE(lines_of("log_rotate.txt").empty());
  }
}

// The back-transfer shares out each cell's tonnage proportions of every class of the cut-off list (N
// cut-offs, N + 1 classes): a model without them, a kriged model among them, is refused before anything
// is sent, with the reef's final model to pick; so is a run without the cut-off list. A list of two
// cut-offs rescales three classes.
TEST_F(RotationTest, TheBackTransferNeedsTheTonnageProportionsOfTheCutoffList) {
  struct Case {
    const char* name;
    int cutoffs;  // -1: no cur_cutoff.txt
    int classes;  // of the model picked
    std::string told;
  };
  const std::string why =
      ": the back-transfer shares out the tonnage proportions TP1 to TP%s of each of its cells over the "
      "geological proportion of the cells they land on. Pick the reef's final model rt_R2_finmod_p: Add Geo "
      "and Grade Models with \"Krig Models\" chosen makes rt_R2_finmod_p. Nothing was rotated.";
  auto told = [&why](const std::string& head, const char* last) {
    std::string text = why;
    text.replace(text.find("%s"), 2, last);
    return head + text;
  };
  const std::vector<Case> cases{
      {"a kriged model: grades only", 6, 0, told("r2_krig has no field TP1", "7")},
      {"fewer classes than the list", 7, 7, told("r2_krig has no field TP8", "8")},
      {"no cut-off list", -1, 7, ""},
      {"two cut-offs", 2, 3, "Complete"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    forms::reset_runtime();
    clear_project();
    for (const char* file : {"sparn.dm", "eparn.dm", "R2_pgeom.dm"})
      drives.write(std::string("C:\\proj\\") + file, "x");
    if (c.cutoffs >= 0) write_cutoffs(c.cutoffs);
    write_model("r2_krig", c.classes);
    recorder.clear();
    open_form();
    untick_groups();
    form().Option2.set_value(true);
    tick_reefs({2});
    pick_models({"C:\\proj\\r2_krig.dm"}, {"R2"});
    if (c.cutoffs < 0)
      driver.answer(dialogs::vbOK);
    else
      driver.expect_message(c.told);
    m_rotate_data_p047();
    if (c.cutoffs < 0) {
      const std::string shown = driver.message_texts().back();
      EXPECT_TRUE(shown.starts_with("The back-transfer needs the grade classes of the cut-off list: "))
          << shown;
      EXPECT_NE(shown.find("cur_cutoff.txt"), std::string::npos) << shown;
    }
    if (c.told != "Complete") {
      EXPECT_TRUE(recorder.calls().empty());
      continue;
    }
    const auto commands = recorder.commands();
    ASSERT_FALSE(commands.empty());
    EXPECT_NE(std::find(commands.begin(), commands.end(),
                        "extra  &IN=_tmpf2 &OUT=_tmpf3 @ECHO=0 'TOTTP=TP1+TP2+TP3' 'TP1=TP1/TOTTP*PROPG' "
                        "'TP2=TP2/TOTTP*PROPG' 'TP3=TP3/TOTTP*PROPG' '' 'GO'"),
              commands.end());
  }
}

// The chain runs the rotation without "Apply": a setting that is no number is refused there too,
// before anything is sent, so that no text reaches the command.
TEST_F(RotationTest, ChainRunRefusesASettingThatIsNoNumber) {
  form().load();  // loaded hidden, as the chain finds it
  form().Text7.set_text("-13 @INVERSE=1");
  driver.expect_message(
      "The box \"Angle 1\" of the Rotate Data for 3D/2D Estimation form must hold a number from -360 to 360 "
      "(it holds \"-13 @INVERSE=1\"). The "
      "rotation did not run.");
  m_rotate_data_p047();
  EXPECT_TRUE(recorder.calls().empty());
  EXPECT_FALSE(form().visible());
}

// An error during the run: logged under the routine's number, with "Open datamine program" while the
// package is being cleared and no text after; no "Complete".
TEST_F(RotationTest, ErrorsGoToTheErrorLog) {
  struct Case {
    const char* failing;
    const char* context;
  };
  // The recorder keeps its scripts: the later case fails earlier in the run.
  for (const Case& c : {Case{"&OUT=rt_project_per", ""}, Case{"unload-all-data", "Open datamine program"}}) {
    SCOPED_TRACE(c.failing);
    error_log->clear();
    recorder.clear();
    open_form();
    tick_reefs({2});
    recorder.raise_on(c.failing);
    m_rotate_data_p047();
    ASSERT_EQ(error_log->entries().size(), 1u);
    EXPECT_EQ(error_log->entries()[0].error_number, 308);
    EXPECT_EQ(error_log->entries()[0].context, c.context);
    EXPECT_EQ(error_log->entries()[0].unit_name, "m_rotate_data_p047");
    EXPECT_TRUE(driver.message_texts().empty());
  }
}

// The routine is reached by name (the grade-control chain's "1) Rotate Data").
TEST_F(RotationTest, RegisteredForTheChain) {
  shell::clear_step_registry();
  register_dataprep_steps();
  open_form();
  untick_groups();
  form().Check3.set_value(forms::vbChecked);
  tick_reefs({2});
  driver.expect_message("Complete");
  EXPECT_TRUE(shell::call_step("m_rotate_data_p047"));
  EXPECT_EQ(recorder.commands().size(), 2u);
}

// "Block Models", ticked or unticked, opens the picker at 9000, 0; "Exit" closes the form and brings
// the main window back.
TEST_F(RotationTest, BlockModelsBoxOpensThePickerAndExitReturns) {
  open_form();
  for (int value : {forms::vbChecked, forms::vbUnchecked}) {
    forms::instance<frm_zbl_data>().unload();
    form().Check7.set_value(value);
    EXPECT_TRUE(forms::instance<frm_zbl_data>().visible());
    EXPECT_EQ(forms::instance<frm_zbl_data>().left(), 9000);
    EXPECT_EQ(forms::instance<frm_zbl_data>().top(), 0);
  }
  driver.click(form().Command1);
  EXPECT_FALSE(form().loaded());
  EXPECT_TRUE(dataprep_testing::main_window().visible());
}

// In the program, the main window's button and its Tools menu item show the form ready to run, with
// the reef and composite-type forms, and "Apply" rotates.
TEST_F(RotationTest, MainWindowButtonAndMenuItemRotate) {
  struct Case {
    const char* name;
    std::function<void()> open;
    int left;
  };
  const std::vector<Case> cases{
      {"Rotate/Unrotate Data", [] { shell::run_workflow_button("Command5"); }, 4200},
      {"Rotate or Unrotate Data", [] { driver_click_menu(); }, 3520},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    forms::reset_runtime();
    recorder.clear();
    drives.write("C:\\proj\\project_per.dm", "x");
    c.open();
    ASSERT_TRUE(form().visible());
    EXPECT_EQ(form().left(), c.left);
    EXPECT_EQ(g_op_code, 23);
    EXPECT_TRUE(forms::instance<frm_reefs>().visible());
    EXPECT_TRUE(forms::instance<Frm_lm_ft>().visible());
    untick_groups();
    form().Check3.set_value(forms::vbChecked);
    tick_reefs({2});
    driver.expect_message("Complete");
    driver.click(form().Command2);
    EXPECT_EQ(recorder.commands(),
              (std::vector<std::string>{"unload-all-data",
                                        default_transformation("project_per", "rt_project_per", "XP", 0)}));
    EXPECT_TRUE(form().visible());
  }
}

// At design "Apply" and "Exit" are disabled, and the form takes its place from g_next_left/top.
TEST_F(RotationTest, DesignState) {
  g_next_left = 4200;
  g_next_top = 0;
  form().show();
  EXPECT_FALSE(form().Command1.enabled());
  EXPECT_FALSE(form().Command2.enabled());
  EXPECT_EQ(form().left(), 4200);
  EXPECT_EQ(form().caption(), "Rotate Data for 3D/2D Estimation");
  EXPECT_EQ(setting_texts(), split(kDefaultsLine));
  for (forms::CheckBox* box :
       {&form().Check1, &form().Check2, &form().Check3, &form().Check4, &form().Check5, &form().Check6})
    EXPECT_EQ(box->value(), forms::vbChecked);
  EXPECT_EQ(form().Check7.value(), forms::vbUnchecked);
  EXPECT_TRUE(form().Option1.value());
}

}  // namespace
