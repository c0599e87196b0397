// Every form of the program drawn offscreen as the program draws it. No control lies outside its form
// or its container, every caption fits its control at the screen font, and no visible control lies
// under another, but for the exceptions listed below with their reasons. With OXV_FORM_SHOTS set to a
// folder, a picture of every form (and of every tab of a tabbed form) is saved there.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cstdlib>
#include <set>

#include "base/errors.h"
#include "forms_onscreen/layout_faults.h"
#include "forms_onscreen/onscreen_fixture.h"
#include "platform/qt/screenshot.h"

namespace {

// Faults that the forms have as designed, each with the reason it stays.
struct Exception {
  const char* form;
  const char* fault;
  const char* reason;
};
const std::vector<Exception> kExceptions{
    {"frm_flag", "Option5: outside its container",
     "\"Add Reef Codes\" sits on a frame as thin as itself, which marks it as part of the step above it"},
    {"frm_post", "Command7: outside its container",
     "a \"Continue\" button that does nothing, placed below the visible part of its frame"},
};

using forms_onscreen::OnScreen;
using FormsLayout = OnScreen;

std::string shot_name(const std::string& form, int tab) {
  return form + (tab < 0 ? "" : "_tab" + std::to_string(tab)) + ".png";
}

// Pictures of the form, one for each tab of its tabbed controls.
void save_pictures(const qtview::QtView& view, forms::Form& form, const std::string& folder) {
  std::vector<forms::TabControl*> tabbed;
  for (forms::Control* c : form.controls())
    if (auto* tabs = dynamic_cast<forms::TabControl*>(c)) tabbed.push_back(tabs);
  if (tabbed.empty()) {
    qtview::save_screenshot(view, form, folder + "/" + shot_name(form.name(), -1));
    return;
  }
  for (forms::TabControl* tabs : tabbed)
    for (int i = 0; i < tabs->tabs(); ++i) {
      tabs->set_tab(i);
      QCoreApplication::processEvents();
      qtview::save_screenshot(view, form, folder + "/" + shot_name(form.name(), i));
    }
}

TEST_F(FormsLayout, EveryFormShowsItsControlsInsideItWithCaptionsThatFitAndNoneHidden) {
  const auto names = forms::registered_forms();
  ASSERT_THAT(names, ::testing::IsSupersetOf({"FRM_PROP", "frmMain", "frm_comp", "frm_krig"}))
      << "every library is linked, as the program links them";
  std::set<std::string> found;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    forms::reset_runtime();
    forms::Form* form = forms::find_form(name);
    ASSERT_NE(form, nullptr);
    if (form->style().kind == forms::FormKind::MdiParent) continue;  // it holds windows, not controls
    try {
      form->show();
    } catch (const base::RuntimeError& e) {
      ADD_FAILURE() << name << " could not be shown: " << e.description();
      continue;
    }
    qtview::FormWindow* window = view.window(*form);
    if (!window || !form->visible()) {
      ADD_FAILURE() << name << " closed itself as it loaded";
      continue;
    }
    QCoreApplication::processEvents();
    for (const std::string& fault : forms_layout::layout_faults(*form, *window))
      found.insert(name + " " + fault);
    if (const char* folder = std::getenv("OXV_FORM_SHOTS")) save_pictures(view, *form, folder);
  }
  std::set<std::string> excepted;
  for (const Exception& e : kExceptions) excepted.insert(std::string(e.form) + " " + e.fault);
  std::vector<std::string> unexpected, gone;
  std::set_difference(found.begin(), found.end(), excepted.begin(), excepted.end(),
                      std::back_inserter(unexpected));
  std::set_difference(excepted.begin(), excepted.end(), found.begin(), found.end(), std::back_inserter(gone));
  for (const std::string& fault : unexpected) ADD_FAILURE() << "as drawn: " << fault;
  for (const std::string& fault : gone)
    ADD_FAILURE() << "no form has this any more, take it out of the exceptions: " << fault;
}

}  // namespace
