#pragma once
// Small forms for the runtime's tests, each recording its events in a shared journal.
#include <string>
#include <vector>

#include "base/errors.h"
#include "platform/forms.h"

namespace test_forms {

std::vector<std::string>& journal();

// A form with one control of each common kind; Command1 hides it, Command2 unloads it.
class frm_sample : public forms::Form {
 public:
  static constexpr const char* form_name = "frm_sample";
  frm_sample();
  forms::Label Label1{*this, "Label1"};
  forms::TextBox Text1{*this, "Text1"};
  forms::CheckBox Check1{*this, "Check1"};
  forms::Frame Frame1{*this, "Frame1"};
  forms::ControlArray<forms::OptionButton> Option{*this, "Option"};
  forms::ListBox List1{*this, "List1"};
  forms::ComboBox Combo1{*this, "Combo1"};
  forms::CommandButton Command1{*this, "Command1"};
  forms::CommandButton Command2{*this, "Command2"};
  forms::Menu mnuFile{*this, "mnuFile"};
  forms::ControlArray<forms::Menu> mnuRecent{*this, "mnuRecent"};
  std::int16_t cancel_query_unload = 0;

 protected:
  void Form_Load() override;
  void Form_QueryUnload(std::int16_t& cancel, std::int16_t mode) override;
  void Form_Unload(std::int16_t& cancel) override;
};

// Plain forms that only record their load and unload.
class RecordingForm : public forms::Form {
 public:
  explicit RecordingForm(std::string name, forms::FormKind kind = forms::FormKind::Ordinary,
                         bool main = false);
  forms::TextBox Text1{*this, "Text1"};

 protected:
  void Form_Load() override;
  void Form_Unload(std::int16_t& cancel) override;
};

#define TEST_FORM(NAME, ...)                                        \
  class NAME : public RecordingForm {                               \
   public:                                                          \
    static constexpr const char* form_name = #NAME;                 \
    NAME() : RecordingForm(form_name __VA_OPT__(, ) __VA_ARGS__) {} \
  };

TEST_FORM(frm_main, forms::FormKind::Ordinary, true)
TEST_FORM(frm_splash)
TEST_FORM(frm_step)
TEST_FORM(frm_viewer)
TEST_FORM(MDIForm1, forms::FormKind::MdiParent)
TEST_FORM(frm_reefs, forms::FormKind::MdiChild)
TEST_FORM(frm_ok, forms::FormKind::MdiChild)
#undef TEST_FORM

}  // namespace test_forms
