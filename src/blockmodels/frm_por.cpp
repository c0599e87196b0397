#include "blockmodels/frm_por.h"

#include <array>

#include "base/drives.h"
#include "base/text_rules.h"
#include "shared/parameter_table_rules.h"
#include "shared/shared_state.h"

namespace {

const bool registered = forms::register_form<frm_por>();

struct PitTable {
  const char* pit;
  const char* label;
  const char* table;
};
constexpr std::array<PitTable, 6> kPits{{{"Ruvessa", "Ruvessa Table", "porosity_ruvessa"},
                                         {"Tolma", "Tolma Table", "porosity_tolma"},
                                         {"Wendaro", "Wendaro Table", "porosity_wendaro"},
                                         {"Yssel", "Ruvessa Table", "porosity_ruvessa"},
                                         {"Callowen", "Tolma Table", "porosity_tolma"},
                                         {"Branmoor", "Ruvessa Table", "porosity_ruvessa"}}};

}  // namespace

frm_por::frm_por() : Form(form_name) {
  set_caption("Porosity Options");
  set_style({.border_style = forms::BorderStyle::FixedSingle,
             .min_button = false,
             .max_button = false,
             .kind = forms::FormKind::MdiChild});
  move(0, 0, 7215, 5475);
  Frame1.set_geometry({120, 60, 6975, 3615});
  Label1.set_container(Frame1);
  Label1.set_caption("Ruvessa Table");
  Label1.set_geometry({120, 240, 3000, 255});
  DBGrid1.set_container(Frame1);
  DBGrid1.set_geometry({120, 540, 6735, 2955});
  DBGrid1.set_data_source(Data1);
  edits_parameter_rows(DBGrid1);
  Data1.set_connect("Access 2000;");
  Data1.set_record_source("ruvessa");
  Data1.set_visible(false);
  Frame2.set_caption("Select Project Area");
  Frame2.set_geometry({120, 3720, 6975, 975});
  forms::CommandButton* buttons[] = {&Command1, &Command2, &Command3, &Command4, &Command5, &Command6};
  for (std::size_t i = 0; i < kPits.size(); ++i) {
    forms::CommandButton& button = *buttons[i];
    button.set_container(Frame2);
    button.set_caption(kPits[i].pit);
    button.set_geometry({120 + static_cast<int>(i) * 1130, 360, 1035, 375});
    button.on(forms::Event::Click, [this, pit = std::string(kPits[i].pit)] { bind_pit(pit); });
  }
  StatusBar1.set_geometry({0, 4860, 7215, 300});
  StatusBar1.add_panel({.text = "Project Directory :", .width = 1800});
  StatusBar1.add_panel({.text = "", .width = 5300, .auto_size = true});
}

void frm_por::Form_Load() {
  move(g_next_left, g_next_top);
  StatusBar1.set_panel_text(2, g_project_dir);
}

bool frm_por::bind_pit(const std::string& pit) {
  for (const PitTable& p : kPits) {
    if (base::to_upper(p.pit) != base::to_upper(base::trim(pit))) continue;
    Label1.set_caption(p.label);
    Data1.set_database_name(g_project_dir + "\\OXV.mdb");
    Data1.set_record_source(p.table);
    Data1.refresh();
    return true;
  }
  return false;
}
