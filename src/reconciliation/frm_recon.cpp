#include "reconciliation/frm_recon.h"

#include "platform/forms/box_check.h"
#include "reconciliation/monthly_reconciliation.h"
#include "reconciliation/recon_months.h"
#include "shared/box_rules.h"
#include "shared/file_dialogs.h"
#include "shared/shared_state.h"

namespace {
const bool registered = forms::register_form<frm_recon>();
}  // namespace

frm_recon::frm_recon() : Form(form_name) {
  set_caption("Recon");
  set_style({.border_style = forms::BorderStyle::FixedDialog, .min_button = false, .max_button = false});
  move(0, 0, 5400, 4560);
  Label1.set_caption("Combined Model");
  Label1.set_geometry({240, 240, 1500, 255});
  Text1.set_geometry({1800, 210, 2175, 285});
  Command3.set_caption("Browse\u2026");
  Command3.set_geometry({4080, 195, 1095, 315});
  Command3.on(forms::Event::Click, [this] { Command3_Click(); });
  int column = 0;
  for (forms::ComboBox* box : {&Combo1, &Combo2, &Combo3, &Combo4}) {
    box->set_geometry({1800 + 1200 * (column % 2), 720 + 420 * (column / 2), 1095, 315});
    ++column;
  }
  Combo2.set_text("98");
  Combo3.set_text("jan");
  Combo4.set_text("98");
  Frame1.set_geometry({240, 1620, 3735, 1935});
  int row = 0;
  for (const auto& [box, caption] :
       {std::pair{&Check1, "Create Seam model (month_stmod)"}, std::pair{&Check2, "Create new Combmodel"},
        std::pair{&Check3, "Regmod stmod data"}, std::pair{&Check4, "Final Monthly model"},
        std::pair{&Check5, "Calculate monthly stats"}}) {
    box->set_caption(caption);
    box->set_geometry({120, 240 + 330 * row++, 3400, 255});
    box->set_container(Frame1);
  }
  Command2.set_caption("Apply");
  Command2.set_geometry({4080, 2400, 1095, 375});
  // The combined model's name goes into the command that copies it: a name of the project, or nothing
  // while "Create new Combmodel" is not ticked.
  forms::accepts(Text1, file_name_rule().or_empty(), "Combined Model");
  forms::checks_boxes(Command2, "Nothing was run.");
  Command2.on(forms::Event::Click, [this] { run_monthly_reconciliation(*this); });
  Command1.set_caption("Exit");
  Command1.set_geometry({4080, 2880, 1095, 375});
  Command1.on(forms::Event::Click, [this] { unload(); });
  Label2.set_geometry({240, 3720, 4935, 255});
}

void frm_recon::Form_Load() {
  for (forms::ComboBox* box : {&Combo1, &Combo3})
    for (std::size_t i = 1; i < kReconMonthTexts.size(); ++i) box->add_item(kReconMonthTexts[i]);
  for (forms::ComboBox* box : {&Combo2, &Combo4})
    for (std::size_t i = 1; i < kReconYearTexts.size(); ++i) box->add_item(kReconYearTexts[i]);
}

void frm_recon::Command3_Click() {
  // A cancelled dialog leaves the box as it was.
  if (m_get_dm_filename_p051("test")) Text1.set_text(g_current_file);
}
