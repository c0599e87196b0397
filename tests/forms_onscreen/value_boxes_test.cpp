// Value boxes as a careless user fills them: a wrong value typed into a box on the screen is refused
// by its caption when a button would write or run, the box is framed and takes the focus, and
// nothing in the project changes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "base/errors.h"
#include "blockmodels/frm_prop.h"
#include "estimation/frm_krig.h"
#include "forms_onscreen/onscreen_fixture.h"
#include "platform/forms/box_check.h"
#include "reporting/frm_blk_est.h"
#include "reporting/frm_cutoff.h"
#include "shared/frm_reefs.h"
#include "shell/frm_user_change_password.h"

namespace {

using forms_onscreen::OnScreen;
namespace fs = std::filesystem;

using forms_onscreen::RecordingAnswers;

class ValueBoxes : public OnScreen {
 protected:
  ValueBoxes() { dialogs::set_backend(&told); }

  // Every file of the drives with its content: what a refused box must leave as it was.
  std::string project_state() const {
    std::ostringstream state;
    for (const auto& entry : fs::recursive_directory_iterator(drives.root())) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      state << entry.path().string() << '\n' << in.rdbuf() << '\n';
    }
    return state.str();
  }
  // Types into a box as a person does: a click into it, everything selected, the new text typed.
  void type_into(const forms::TextBox& box, const std::string& text) {
    QLineEdit* edit = widget<QLineEdit>(box);
    ASSERT_NE(edit, nullptr);
    QApplication::setActiveWindow(edit->window());
    QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
    QTest::keySequence(edit, QKeySequence::SelectAll);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, QString::fromStdString(text));
  }
  void press(const forms::CommandButton& button) {
    auto* b = widget<QPushButton>(button);
    ASSERT_NE(b, nullptr);
    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    QCoreApplication::processEvents();
  }
  bool framed(const forms::TextBox& box) { return widget(box)->property("refused").toBool(); }
  std::string last_said() const { return told.said.empty() ? "" : told.said.back(); }

  RecordingAnswers told;
};

TEST_F(ValueBoxes, TheOriginsTheSettingsOnceLockedTheProjectWithAreNeverSaved) {
  auto& form = forms::instance<FRM_PROP>();
  form.show();
  const std::string before = project_state();
  type_into(form.Text1[1], "abc");
  type_into(form.Text1[4], "-10");
  type_into(form.Text1[5], "0");
  type_into(form.Text1[7], "1e308");
  QTest::mouseClick(widget(form.SSTab1), Qt::LeftButton);  // the focus leaves the boxes
  press(form.Command2);
  EXPECT_EQ(
      last_said(),
      "The box \"X Origin (Start Unrotated)\" of the Select Block Model Origins form must hold a number from "
      "-100000000 to 100000000 (it holds \"abc\"). The settings were not saved.");
  EXPECT_TRUE(framed(form.Text1[1]));
  EXPECT_EQ(QApplication::focusWidget(), widget(form.Text1[1]));
  EXPECT_EQ(project_state(), before);

  // Mended one by one, each next wrong box is named in turn; the mended box loses its frame.
  const std::pair<int, const char*> next[] = {{4, "X Cell Size (Start Unrotated)"},
                                              {5, "Y Cell Size (Start Unrotated)"},
                                              {7, "No cells in X (Start Unrotated)"}};
  type_into(form.Text1[1], "1000");
  EXPECT_FALSE(framed(form.Text1[1]));
  for (const auto& [index, caption] : next) {
    press(form.Command15);  // Apply: the step does not start either
    EXPECT_NE(last_said().find(std::string("The box \"") + caption + "\""), std::string::npos) << last_said();
    EXPECT_NE(last_said().find("The step did not start."), std::string::npos);
    EXPECT_TRUE(framed(form.Text1[index]));
    EXPECT_EQ(QApplication::focusWidget(), widget(form.Text1[index]));
    type_into(form.Text1[index], "50");
  }
  EXPECT_EQ(project_state(), before);
  told.said.clear();
  press(form.Command2);
  EXPECT_EQ(told.said, std::vector<std::string>{"Settings saved"});
  std::ifstream saved(base::resolve("C:\\proj\\prop_orig_defaults.txt"));
  std::string first_line;
  std::getline(saved, first_line);
  EXPECT_TRUE(first_line.starts_with("1000          -2907000      -2600         50            50"))
      << first_line;
}

TEST_F(ValueBoxes, ACutOffOfLettersIsNeverAddedNorSaved) {
  auto& form = forms::instance<frm_cutoff>();
  form.show();  // no cut-off file: the question is answered No, the default grades are shown
  type_into(form.Text1, "abc");
  press(form.Command1);
  EXPECT_EQ(
      last_said(),
      "The box \"Cut-Off\" of the Above Cut-Off Values form must hold a number above 0 and at most 1000 (it "
      "holds \"abc\"). The cut-off grade was not added.");
  EXPECT_TRUE(framed(form.Text1));
  EXPECT_EQ(form.List1.list_count(), 6);
  press(form.Command3);
  std::ifstream saved(base::resolve("C:\\proj\\cur_cutoff.txt"), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(saved), {}),
            " 6 \r\n0.5\r\n0.7\r\n0.9\r\n1.1\r\n1.5\r\n2.0\r\n");
}

TEST_F(ValueBoxes, TheResourceTableDoesNotRunOnADensityOrFieldOfLetters) {
  auto& form = forms::instance<frm_blk_est>();
  form.show();
  const std::string before = project_state();
  type_into(form.Text1, "abc");
  type_into(form.Text2, "abc");
  press(form.Command1);
  EXPECT_EQ(last_said(),
            "The box \"Default SG\" of the Resource Options form must hold a number above 0 and at most 25 "
            "(it holds \"abc\"). The resource "
            "table did not run.");
  EXPECT_TRUE(framed(form.Text1));
  type_into(form.Text1, "2.71");
  press(form.Command1);
  EXPECT_EQ(last_said(),
            "The box \"Cut-Off parameter\" of the Resource Options form must hold a field name in capitals, "
            "without blanks or the signs , ! : * & "
            "= ( ) ' \" { } (it holds \"abc\"). The resource table did not run.");
  EXPECT_TRUE(framed(form.Text2));
  EXPECT_FALSE(framed(form.Text1));
  EXPECT_EQ(project_state(), before) << "no res_log.csv, nothing written";
}

TEST_F(ValueBoxes, TheInProgramPasswordChangeHoldsToTheUserManagersRule) {
  auto& form = forms::instance<frmUserChangePassword>();
  form.show();
  for (const char* fresh : {"ab", ""}) {
    SCOPED_TRACE(fresh);
    type_into(form.txtCurrentPassword, "secret");
    type_into(form.txtNewPassword, fresh);
    type_into(form.txtConfirmNewPassword, fresh);
    press(form.btnOK);
    EXPECT_EQ(last_said(),
              "The box \"New Password\" of the Change Password form must hold a password of at least 8 "
              "characters. Your password has not been changed.");
    EXPECT_TRUE(form.visible());
    EXPECT_TRUE(framed(form.txtNewPassword));
  }
}

TEST_F(ValueBoxes, TheKrigingRunDoesNotStartOnDiscretisationPointsOfLetters) {
  auto& form = forms::instance<frm_krig>();
  form.show();
  forms::instance<frm_reefs>().rcb[1].set_value(forms::vbChecked);
  const std::string before = project_state();
  type_into(form.Text2, "abc");
  press(form.Command2);
  EXPECT_EQ(last_said(),
            "The box \"Ypoints\" of the Kriging form must hold a whole number from 1 to 100 (it holds "
            "\"abc\"). The kriging run did not start.");
  EXPECT_TRUE(framed(form.Text2));
  EXPECT_EQ(QApplication::focusWidget(), widget(form.Text2));
  EXPECT_TRUE(form.visible());
  EXPECT_EQ(project_state(), before);
}

// A value box's text: a text box's, or the typed text of a combo box.
void set_box_text(forms::Control& box, const std::string& text) {
  if (auto* text_box = dynamic_cast<forms::TextBox*>(&box)) text_box->set_text(text);
  if (auto* combo = dynamic_cast<forms::ComboBox*>(&box)) combo->set_text(text);
}

// Every form of the program: its design values pass its rules, and each box with a rule refuses the
// wrong values by its caption on every button that writes or runs, with the project left as it was.
TEST_F(ValueBoxes, EveryValueBoxOfEveryFormRefusesWrongValuesBeforeAnythingIsWritten) {
  std::set<std::string> forms_with_rules;
  for (const std::string& name : forms::registered_forms()) {
    SCOPED_TRACE(name);
    forms::reset_runtime();
    forms::Form* form = forms::find_form(name);
    if (!form || form->style().kind == forms::FormKind::MdiParent) continue;
    try {
      form->show();
    } catch (const base::RuntimeError&) {
      continue;  // the layout test reports a form that cannot be shown
    }
    if (!form->visible()) continue;
    std::vector<forms::Control*> boxes;
    std::vector<forms::CommandButton*> buttons;
    for (forms::Control* c : form->controls()) {
      if (forms::box_rule(*c) && c->visible() && c->enabled()) boxes.push_back(c);
      if (auto* button = dynamic_cast<forms::CommandButton*>(c); button && forms::checks_boxes(*button))
        buttons.push_back(button);
    }
    if (boxes.empty()) continue;
    forms_with_rules.insert(name);
    // A form of parameters without buttons has its boxes checked by the run that reads them (the
    // interval parameters by the compositing's Apply, the start-model options by the start model);
    // their own tests show that check.
    if (name == "frm_compspec" || name == "frm_stm_opt" || name == "frm_geo_num") continue;
    // Likewise the local-mean minimum (checked by the local-mean step) and the geological model's set
    // value of CW (checked by the kriged-model method that takes it).
    if (name == "Frm_LM" || name == "frm_propgeo") continue;
    EXPECT_FALSE(buttons.empty()) << "a form with value boxes has a button that checks them";
    // Boxes that start empty and that the person fills in before any button is of use: filled as a
    // person does, so that the box under test is the only wrong one.
    static const std::map<std::pair<std::string, std::string>, std::string> typed_first = {
        // The block-size range of the efficiency study.
        {{"frm_keff", "From"}, "10"},
        {{"frm_keff", "To"}, "30"},
        {{"frm_keff", "Increment"}, "10"},
        // The reef and the month of the mining-block evaluation, typed into their combo boxes.
        {{"frm_zbl_evalmb", "Select Reef"}, "A1"},
        {{"frm_zbl_evalmb", "Select Month"}, "jan"},
    };
    for (forms::Control* box : boxes)
      if (const auto typed = typed_first.find({name, forms::box_caption(*box)});
          typed != typed_first.end() && forms::box_text(*box).empty())
        set_box_text(*box, typed->second);
    // A box the person fills in (a new password) starts empty; every value a form starts with passes.
    for (forms::Control* box : boxes)
      if (!forms::box_text(*box).empty() && !forms::box_rule(*box)->holds(forms::box_text(*box)))
        ADD_FAILURE() << "the design value of " << forms::box_caption(*box) << " is refused: \""
                      << forms::box_text(*box) << "\"";
    for (forms::Control* box : boxes) {
      const std::string caption = forms::box_caption(*box);
      SCOPED_TRACE(caption);
      const std::string design = forms::box_text(*box);
      const forms::BoxRule& rule = *forms::box_rule(*box);
      // Wrong for every box: a blank inside. Wrong for every box of numbers: a number past any range,
      // and nothing unless the box starts empty (a date not yet picked). Then the values wrong for
      // some: nothing, letters, below or at zero, a fraction.
      const bool holds_names = rule.holds("abc");
      std::vector<std::string> wrong = {"1 5"};
      if (!holds_names) {
        wrong.push_back("1e308");
        if (!design.empty()) wrong.push_back("");
      }
      for (const char* maybe : {"", "abc", "-1", "0", "2.5"})
        if (!rule.holds(maybe) && std::find(wrong.begin(), wrong.end(), maybe) == wrong.end())
          wrong.push_back(maybe);
      for (const std::string& value : wrong) {
        set_box_text(*box, value);
        for (forms::CommandButton* button : buttons) {
          if (!button->visible() || !button->enabled()) continue;
          const std::string before = project_state();
          told.said.clear();
          button->click();
          ASSERT_FALSE(told.said.empty()) << "\"" << value << "\" was taken by " << button->display_name();
          EXPECT_NE(told.said.back().find("The box \"" + caption + "\""), std::string::npos)
              << told.said.back();
          EXPECT_TRUE(forms::box_marked(*box));
          EXPECT_EQ(project_state(), before) << "written after \"" << value << "\" in " << caption;
          if (!form->loaded()) break;
        }
        if (!form->loaded()) break;
      }
      if (form->loaded()) set_box_text(*box, design);
    }
  }
  // The forms whose boxes once took anything and locked projects out are among them, and the forms
  // whose settings are saved or put into commands.
  for (const char* name : {"FRM_PROP",    "frm_cutoff",     "frm_blk_est",    "frmUserChangePassword",
                           "frm_post",    "Frm_rotate",     "frm_flag",       "frm_corbench",
                           "frm_declus",  "frm_elpar",      "frm_taili_ext",  "diptol",
                           "frm_resrep",  "qy_recon",       "frm_recon_tail", "frm_compspec",
                           "frm_stm_opt", "frm_zbl_evalmb", "frm_vgrampar",   "frm_whittle"})
    EXPECT_TRUE(forms_with_rules.count(name)) << name;
  // The estimation forms and the information-effect forms.
  for (const char* name : {"frm_krig", "kna", "Frm_LM", "frm_propgeo", "frm_keff", "frm_infoper"})
    EXPECT_TRUE(forms_with_rules.count(name)) << name;
  // The pattern design, the site suite and the tools brought in with them, the import and path boxes.
  // (The compositing's Base Elevation is greyed until "2D" is chosen; its own test checks it.)
  for (const char* name : {"qy_pbh", "qy_pd", "qy_bhp", "qy_oreblk1", "vantor", "FRM_FLAGMIN", "frm_profplan",
                           "frm_stackper", "frm_gc", "frm_geo_num", "frm_kwv", "qy_default"})
    EXPECT_TRUE(forms_with_rules.count(name)) << name;
}

}  // namespace
