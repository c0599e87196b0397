#include "dataprep/f_topbot.h"

#include <array>

#include "base/text_rules.h"
#include "dataprep/reef_contacts.h"
#include "platform/dialogs.h"
#include "shared/file_dialogs.h"
#include "shared/form_design.h"
#include "shared/shared_state.h"

namespace {

const bool registered = forms::register_form<f_topbot>();

// The boxes' captions: the reef codes 1 to 35 of site profile 1 as the form was drawn (box 3 repeats
// box 5's "AFc1HW", box 12 reads "A1Fw"). Runs take each box's code from the reef-code table.
constexpr std::array<const char*, f_topbot::kReefBoxes> kCaptions{
    "AFa", "AFb",  "AFc1HW", "AFc1", "AFc1HW", "AFc", "AFc2", "AFc3FW", "AFc3", "AFc4", "AFd", "A1Fw",
    "A1",  "A1HW", "A2",     "A3",   "A3a",    "A3b", "A3c",  "B",      "B1",   "B2",   "B3",  "CDE",
    "C",   "D",    "E",      "F",    "F1",     "F2",  "F3",   "F4",     "F5",   "GFW",  "G"};

}  // namespace

f_topbot::f_topbot() : Form(form_name) {
  set_caption("Top and Bottom Contact File");
  move(1500, 1000, 9600, 7800);

  design(Check1, "DD Boreholes", {120, 120, 1800, 255});
  design(Check2, "RC Boreholes", {2040, 120, 1800, 255});
  List1.set_geometry({120, 480, 5400, 1800});
  design(Command5, "Add File", {120, 2400, 1695, 375});
  design(Command6, "Delete Selected File", {1920, 2400, 1995, 375});

  design(Frame1, "Reefs", {120, 2880, 5400, 3000});
  for (int i = 1; i <= kReefBoxes; ++i) {
    const int column = (i - 1) / 9, row = (i - 1) % 9;
    design(rcb.add(i), kCaptions[static_cast<std::size_t>(i - 1)],
           {120 + column * 1320, 240 + row * 300, 1200, 255}, &Frame1);
  }
  design(Frame2, "Select Area", {5640, 480, 3735, 3000});
  design(Command3, "Select All", {120, 240, 1695, 375}, &Frame2);
  design(Command10, "Un-Select All", {1920, 240, 1695, 375}, &Frame2);
  design(Command8, "Ruvessa Ridge", {120, 840, 1695, 375}, &Frame2);
  design(Command11, "Tolma", {1920, 840, 1695, 375}, &Frame2);
  design(Command12, "Yssel", {120, 1320, 1695, 375}, &Frame2);
  design(Command13, "Wendaro", {1920, 1320, 1695, 375}, &Frame2);
  design(Label3,
         "For each reef two files are created, a top contact file (reeftop0.str) and a bottom contact file "
         "(reef_bot0.str) for a specific fault block in a specific directory",
         {5640, 3600, 3735, 1500});
  design(Command4, "Apply", {5640, 6000, 1695, 375});
  design(Command2, "Ext ", {7440, 6000, 1695, 375});

  Command5.on(forms::Event::Click, [this] { Command5_Click(); });
  Command6.on(forms::Event::Click, [this] { Command6_Click(); });
  Command3.on(forms::Event::Click, [this] { tick_all(true); });
  Command10.on(forms::Event::Click, [this] { tick_all(false); });
  Command8.on(forms::Event::Click, [this] { preset({4, 6, 7, 9, 10, 13, 16, 24, 35}); });
  Command11.on(forms::Event::Click, [this] { preset({13, 15, 16, 25, 27, 30, 35}); });
  Command12.on(forms::Event::Click, [this] { preset({4, 8, 9, 10, 12, 13, 14, 17, 19, 25, 35}); });
  Command13.on(forms::Event::Click, [this] { preset({13, 15, 16, 25, 27, 30, 32, 35}); });
  Command4.on(forms::Event::Click, [] { m_f_topbot_p(); });
  Command2.on(forms::Event::Click, [this] { unload(); });
}

void f_topbot::tick_all(bool ticked) {
  for (int i = 1; i <= kReefBoxes; ++i) rcb[i].set_value(ticked ? forms::vbChecked : forms::vbUnchecked);
}

// An area's reefs: every box cleared, then its boxes ticked.
void f_topbot::preset(std::initializer_list<int> boxes) {
  tick_all(false);
  for (int i : boxes) rcb[i].set_value(forms::vbChecked);
}

// A Surpac DTM, ".dtm" in any case; a cancelled dialog adds nothing.
void f_topbot::Command5_Click() {
  if (!m_get_file_p052("*.dtm", "*.dtm", "*.dtm")) return;
  const std::string& file = g_current_file;
  if (file.size() < 3 || base::to_lower(file.substr(file.size() - 3)) != "dtm") {
    dialogs::msg_box("Wrong File Type. Please select surpac *dtm file",
                     dialogs::vbOKOnly | dialogs::vbCritical);
    return;
  }
  List1.add_item(file);
}

void f_topbot::Command6_Click() {
  if (List1.list_index() >= 0) List1.remove_item(List1.list_index());
}
