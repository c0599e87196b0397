#include "import/frm_import.h"

#include "import/drillhole_import.h"
#include "platform/dialogs.h"
#include "platform/forms/close_box.h"
#include "shared/shared_state.h"
#include "shared/step_windows.h"

namespace {

const bool registered = forms::register_form<Frm_import>();

constexpr forms::Color kGreen = 0x0000C000;
constexpr forms::Color kPink = 0x00FF80FF;
constexpr forms::Color kMagenta = 0x00FF00FF;
const forms::Font kBold{.bold = true};

// Places a box or label: the form is laid out in two columns of rows.
template <class C>
void place(C& control, const std::string& caption, int left, int top, int width = 2895, int height = 255) {
  control.set_caption(caption);
  control.set_geometry({left, top, width, height});
}

constexpr int kLeftColumn = 240;
constexpr int kRightColumn = 3240;
constexpr int kIndent = 240;

}  // namespace

Frm_import::Frm_import() : Form(form_name) {
  set_caption("Morvath Data Import");
  set_style({.border_style = forms::BorderStyle::FixedSingle,
             .min_button = false,
             .max_button = false,
             .kind = forms::FormKind::MdiChild});
  move(5000, 0, 6330, 6510);

  place(Label5, "  Import Data From ASCII Files ", 120, 120, 6090, 375);
  Label5.set_alignment(forms::Alignment::Center);
  Label5.set_border(forms::ControlBorder::FixedSingle);
  Label5.set_font({.size = 12, .bold = true});

  place(Check1, "Import DD Data", kLeftColumn, 660);
  Check1.set_font(kBold);
  place(Label1, "Collar (DDCOL.CSV)", kLeftColumn + kIndent, 960);
  Label1.set_tool_tip_text("Fields - XCOLLAR  YCOLLAR  ZCOLLAR  BHTYPE  AREA");
  place(Label6, "Assay (DDASS.CSV)", kLeftColumn + kIndent, 1200);
  Label6.set_tool_tip_text("Fields - BHID  FROM  TO  AU  ASSUSE");
  place(Label7, "Survey (DDSUR.CSV)", kLeftColumn + kIndent, 1440);
  Label7.set_tool_tip_text("Fields - BHID  AT  BRG  DIP");
  place(Label8, "Zone (Reef) (DDZONE.CSV)", kLeftColumn + kIndent, 1680);

  place(Check5, "Import RC Data", kRightColumn, 660);
  Check5.set_font(kBold);
  // The right column's file names end at the form's edge.
  constexpr int kRightWidth = 6330 - kRightColumn - kIndent - 120;
  place(Label3, "Collar RCCOL.CSV", kRightColumn + kIndent, 960, kRightWidth);
  place(Label9, "Assay RCASS.CSV", kRightColumn + kIndent, 1200, kRightWidth);
  place(Label10, "Zone (Reef) RCZONE.CSV", kRightColumn + kIndent, 1440, kRightWidth);

  place(Label2, "Perimeters", kLeftColumn, 2100);
  Label2.set_font(kBold);
  place(Check8, "Project Perimeter", kLeftColumn, 2400);
  place(Check9, "Porosity Strings", kLeftColumn, 2670);
  Check9.set_tool_tip_text("[reef]porost.asc");
  place(Check10, "Geo Domain Perimeters", kLeftColumn, 2940);
  Check10.set_tool_tip_text("[reef]dom_per.asc");
  place(Check11, "RC Area Perimeter", kLeftColumn, 3210);
  Check11.set_tool_tip_text("ddrcst.asc");
  place(Check17, "InformationEffect Perimeter", kLeftColumn, 3480);

  place(Label4, "Wireframes/DTM", kRightColumn, 2100);
  Label4.set_font(kBold);
  place(Check12, "Reef Wireframes", kRightColumn, 2400);
  Check12.set_tool_tip_text("reef_pt.asc and reef_tr.asc");
  place(Check13, "Fault Block Wireframes", kRightColumn, 2670);
  Check13.set_tool_tip_text("flts_pt.asc  and  flts_tr.asc");
  place(Check14, "Original Topo (DTM)", kRightColumn, 2940);

  place(Check15, "Access Database (DD + RC)", kLeftColumn, 3960);
  Check15.set_font(kBold);
  place(Command3, " ", kLeftColumn + 3000, 3960, 255, 255);
  Command3.set_back_color(kMagenta);

  place(Check2, "Delete current log file", kLeftColumn, 4440);
  place(Check16, "Show Results in Datamine Display Window ", kLeftColumn, 4710, 4500);

  place(Command1, "Import", 1200, 5280, 1695, 495);
  Command1.set_back_color(kGreen);
  place(Command2, "Exit", 3360, 5280, 1695, 495);
  Command2.set_back_color(kPink);

  StatusBar1.set_geometry({0, 6135, 6330, 375});
  StatusBar1.add_panel({.text = "Project Directory : ", .width = 1800});
  forms::Panel directory_panel;
  directory_panel.auto_size = true;
  StatusBar1.add_panel(directory_panel);

  Check1.on(forms::Event::Click, [this] { borehole_box_Click(); });
  Check5.on(forms::Event::Click, [this] { borehole_box_Click(); });
  Check15.on(forms::Event::Click, [this] { Check15_Click(); });
  Command1.on(forms::Event::Click, [this] { Command1_Click(); });
  Command2.on(forms::Event::Click, [this] { Command2_Click(); });
  forms::close_box_as(Command2);
  Command3.on(forms::Event::Click, [this] { Command3_Click(); });
}

void Frm_import::Form_Load() {
  StatusBar1.set_panel_text(2, g_project_dir);
  move(5000, 0);
}

// An Access import brings both kinds of holes, so it excludes choosing the CSV kinds by hand.
void Frm_import::borehole_box_Click() {
  Check15.set_enabled(Check1.value() == forms::vbUnchecked && Check5.value() == forms::vbUnchecked);
}

void Frm_import::Check15_Click() {
  Check1.set_enabled(true);
  Check5.set_enabled(true);
  if (Check15.value() != forms::vbUnchecked) {
    Check1.set_enabled(false);
    Check5.set_enabled(false);
    Check1.set_value(forms::vbUnchecked);
    Check5.set_value(forms::vbUnchecked);
  }
}

void Frm_import::Command1_Click() {
  m_frm_import_p();
}

void Frm_import::Command2_Click() {
  import_form_holder().unload();
  show_main_window();
}

void Frm_import::Command3_Click() {
  dialogs::msg_box(kAccessTablesMessage, dialogs::vbOKOnly);
}

forms::Form& import_form_holder() {
  if (forms::Form* background = background_window()) return *background;
  return forms::instance<Frm_import>();
}

void show_import_form() {
  forms::instance<Frm_import>().show();
}
