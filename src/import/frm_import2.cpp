#include "import/frm_import2.h"

#include "blockmodels/frm_prop.h"
#include "combination/m_convert_mik_p067.h"
#include "import/site_import.h"
#include "platform/dialogs.h"
#include "platform/forms/close_box.h"
#include "shared/file_dialogs.h"
#include "shared/shared_state.h"
#include "shared/step_windows.h"

namespace {
const bool registered = forms::register_form<frm_import2>();

constexpr forms::Color kLightRed = 0x00C0C0FF;
constexpr forms::Color kLightGreen = 0x00C0FFC0;
}  // namespace

frm_import2::frm_import2() : Form(form_name) {
  set_caption("Import Options for Kelbrun");
  set_style({.border_style = forms::BorderStyle::FixedSingle,
             .min_button = false,
             .max_button = false,
             .kind = forms::FormKind::MdiChild});
  move(0, 0, 4215, 6195);

  Label1.set_caption("Import data from Acquire into Datamine");
  Label1.set_alignment(forms::Alignment::Center);
  Label1.set_font({.bold = true});
  Label1.set_geometry({120, 120, 3975, 255});

  Frame1.set_caption("Acquire Data Tables");
  Frame1.set_font({.bold = true});
  Frame1.set_geometry({120, 480, 3975, 2310});
  int top = 270;
  for (auto [box, caption] : {std::pair{&Check1, "Collar file"},
                              {&Check2, "Assay File"},
                              {&Check3, "Survey File"},
                              {&Check4, "Zone (Strat/Reef) File"},
                              {&Check5, "Geology/Lith"},
                              {&Check6, "Magnetic S"},
                              {&Check8, "Structure"}}) {
    box->set_container(Frame1);
    box->set_geometry({240, top, 3495, 255});
    box->set_caption(caption);
    top += 285;
  }
  Check1.set_tool_tip_text("File name should be ddcol.csv (BHID,XCOLLAR,YCOLLAR,ZCOLLAR,BHTYPE,AREA)");
  top = 2910;
  for (auto [box, caption] : {std::pair{&Check7, "Add Strat Flag file (BHFLAG)"},
                              {&Check10, "Add Grade Control Flag (GFLAG   HFLAG)"},
                              {&Check9, "Desurvey only"},
                              {&Check16, "Display Borehole in Display Window"}}) {
    box->set_geometry({240, top, 3855, 255});
    box->set_caption(caption);
    top += 285;
  }
  Line1.set_ends(120, 4110, 4095, 4110);
  Check11.set_caption("Convert MIK models to Datamine format");
  Check11.set_geometry({240, 4230, 3855, 255});
  Line2.set_ends(120, 4605, 4095, 4605);

  const forms::Font button_font{.name = "Verdana", .size = 8.25, .bold = true};
  Command1.set_caption("Exit");
  Command1.set_back_color(kLightRed);
  Command1.set_font(button_font);
  Command1.set_geometry({240, 4800, 1575, 495});
  Command2.set_caption("Apply");
  Command2.set_back_color(kLightGreen);
  Command2.set_font(button_font);
  Command2.set_geometry({2400, 4800, 1575, 495});

  Check11.on(forms::Event::Click, [this] { Check11_Click(); });
  Command2.on(forms::Event::Click, [this] { Command2_Click(); });
  Command1.on(forms::Event::Click, [this] { Command1_Click(); });
  forms::close_box_as(Command1);
}

void frm_import2::Form_Load() {
  move(g_next_left, g_next_top);
}

// The origins form becomes the panel of prototype origins the conversion reads.
void frm_import2::Check11_Click() {
  if (Check11.value() != forms::vbChecked) return;
  g_next_left = 0;
  auto& origins = forms::instance<FRM_PROP>();
  origins.Command15.set_enabled(false);
  origins.show();
}

void frm_import2::Command2_Click() {
  const bool table_ticked = Check1.value() == forms::vbChecked || Check2.value() == forms::vbChecked ||
                            Check3.value() == forms::vbChecked || Check4.value() == forms::vbChecked ||
                            Check5.value() == forms::vbChecked || Check6.value() == forms::vbChecked ||
                            Check8.value() == forms::vbChecked;
  if (!table_ticked) {
    dialogs::msg_box("You have not selected an Acquire Data Table to import", dialogs::vbOKOnly);
    return;
  }
  hide_background_window();
  if (Check11.value() == forms::vbChecked) {
    // A cancelled dialog converts nothing: the previous file name is not a choice.
    if (m_get_dm_filename_p051("Select MIK Table File") && !m_convert_mik_p067())
      dialogs::msg_box("The MIK model " + g_current_file + " could not be converted: see the error log.",
                       dialogs::vbExclamation);
  } else {
    m_import_kelbrun_p022();
  }
  unload();
  show_main_window();
}

void frm_import2::Command1_Click() {
  unload_background_window();
  unload();
  show_main_window();
}
