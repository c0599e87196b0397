#include "test_forms.h"

namespace test_forms {

std::vector<std::string>& journal() {
  static std::vector<std::string> j;
  return j;
}

namespace {
const bool registered = forms::register_form<frm_sample>() && forms::register_form<frm_main>() &&
                        forms::register_mdi_parent<MDIForm1>() && forms::register_form<frm_reefs>();
}

frm_sample::frm_sample() : Form(form_name) {
  set_caption("Sample");
  move(1000, 800, 4800, 3600);
  Label1.set_caption("Reef");
  Text1.set_text("design text");
  Check1.set_tool_tip_text("Tick for rotated data");
  Frame1.set_caption("Options");
  for (int i : {1, 2, 5}) {
    auto& o = Option.add(i);
    o.set_caption("Option " + std::to_string(i));
    o.set_container(Frame1);
  }
  Option[1].set_value(true);
  List1.add_item("AU");
  List1.add_item("CW");
  Combo1.add_item("DD");
  Combo1.add_item("RC");
  Command1.set_caption("OK");
  Command2.set_caption("Close");
  mnuFile.set_caption("&File");
  for (int i : {0, 2}) {
    auto& m = mnuRecent.add(i);
    m.set_caption("Recent " + std::to_string(i));
    m.set_parent(mnuFile);
  }

  Text1.on(forms::Event::Change, [] { journal().push_back("Text1_Change"); });
  Check1.on(forms::Event::Click, [] { journal().push_back("Check1_Click"); });
  Option.on(forms::Event::Click, [](int i) { journal().push_back("Option_Click " + std::to_string(i)); });
  List1.on(forms::Event::Click, [] { journal().push_back("List1_Click"); });
  Combo1.on(forms::Event::Click, [] { journal().push_back("Combo1_Click"); });
  Combo1.on(forms::Event::Change, [] { journal().push_back("Combo1_Change"); });
  Command1.on(forms::Event::Click, [this] { hide(); });
  Command2.on(forms::Event::Click, [this] { unload(); });
  mnuRecent.on(forms::Event::Click,
               [](int i) { journal().push_back("mnuRecent_Click " + std::to_string(i)); });
}

void frm_sample::Form_Load() {
  journal().push_back("frm_sample Load");
}

void frm_sample::Form_QueryUnload(std::int16_t& cancel, std::int16_t mode) {
  journal().push_back("frm_sample QueryUnload " + std::to_string(mode));
  cancel = cancel_query_unload;
}

void frm_sample::Form_Unload(std::int16_t&) {
  journal().push_back("frm_sample Unload");
}

RecordingForm::RecordingForm(std::string name, forms::FormKind kind, bool main) : Form(std::move(name)) {
  set_caption(this->name());
  set_style({.kind = kind, .main = main});
}

void RecordingForm::Form_Load() {
  journal().push_back(name() + " Load");
}
void RecordingForm::Form_Unload(std::int16_t&) {
  journal().push_back(name() + " Unload");
}

}  // namespace test_forms
