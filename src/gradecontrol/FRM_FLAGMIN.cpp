#include "gradecontrol/FRM_FLAGMIN.h"

#include "platform/forms/box_check.h"
#include "platform/forms/close_box.h"
#include "shared/box_rules.h"
#include "shared/file_dialogs.h"
#include "shared/shared_state.h"
#include "shared/step_windows.h"

namespace {
const bool registered = forms::register_form<FRM_FLAGMIN>();

void close_tool() {
  unload_background_window();
  show_main_window();
}
}  // namespace

FRM_FLAGMIN::FRM_FLAGMIN() : Form(form_name) {
  set_caption("Minimum Mining Cut");
  set_style({.border_style = forms::BorderStyle::FixedSingle,
             .min_button = false,
             .max_button = false,
             .kind = forms::FormKind::MdiChild});
  move(0, 0, 4800, 5400);

  Frame1.set_caption("");
  Frame1.set_geometry({120, 120, 4455, 1575});
  Check1.set_container(Frame1);
  Check1.set_caption("Add Dilution to lithological reef unit");
  Check1.set_geometry({120, 240, 4200, 255});
  Option1.set_container(Frame1);
  Option1.set_caption("Bottom");
  Option1.set_geometry({120, 560, 1200, 255});
  Option2.set_container(Frame1);
  Option2.set_caption("Top");
  Option2.set_geometry({1440, 560, 1200, 255});
  Option1.set_value(true);
  Label1.set_container(Frame1);
  Label1.set_caption("Dilution (cm)");
  Label1.set_geometry({120, 900, 2000, 255});
  Text1.set_container(Frame1);
  Text1.set_geometry({2280, 870, 855, 285});
  Text1.set_text("10");
  Label5.set_caption("(Should have a field REEF_I=I for in-situ (litho) reef)");
  Label5.set_geometry({120, 1740, 4455, 255});

  Frame2.set_caption("");
  Frame2.set_geometry({120, 2060, 4455, 1575});
  Check2.set_container(Frame2);
  Check2.set_caption("Minimum Mining Width");
  Check2.set_geometry({120, 240, 4200, 255});
  Option3.set_container(Frame2);
  Option3.set_caption("Bottom Up");
  Option3.set_geometry({120, 560, 1500, 255});
  Option4.set_container(Frame2);
  Option4.set_caption("Top Down");
  Option4.set_geometry({1740, 560, 1500, 255});
  Option3.set_value(true);
  Label2.set_container(Frame2);
  Label2.set_caption("Minimum Width");
  Label2.set_geometry({120, 900, 2000, 255});
  Text2.set_container(Frame2);
  Text2.set_geometry({2280, 870, 855, 285});
  Text2.set_text("80");
  Label3.set_container(Frame2);
  Label3.set_caption("FW/HW Units Width");
  Label3.set_geometry({120, 1220, 2000, 255});
  Text3.set_container(Frame2);
  Text3.set_geometry({2280, 1190, 855, 285});
  Text3.set_text("20");

  Label4.set_caption("Borehole File");
  Label4.set_geometry({120, 3780, 1500, 255});
  // The borehole file starts empty: the person chooses it with "...".
  Text4.set_geometry({1680, 3750, 2280, 285});
  Command3.set_caption("...");
  Command3.set_geometry({4080, 3750, 495, 285});
  Command2.set_caption("Apply");
  Command2.set_geometry({1320, 4440, 1095, 375});
  Command1.set_caption("Exit");
  Command1.set_geometry({120, 4440, 1095, 375});

  // The skin and the width in centimetres: a skin of up to 10 m, a width above 0 and up to 10 m. The
  // borehole file goes into the commands as typed; left empty, the run asks for it in its own words.
  forms::accepts(Text1, forms::BoxRule::number_from(0, 1000), "Dilution (cm)");
  forms::accepts(Text2, forms::BoxRule::number_above(0, 1000), "Minimum Width");
  forms::accepts(Text4, file_name_rule().or_empty(), "Borehole File");
  forms::checks_boxes(Command2, "Nothing was run.");

  // A cancelled dialog leaves the borehole file as it was.
  Command3.on(forms::Event::Click, [this] {
    if (m_get_dm_filename_p051("BHA")) Text4.set_text(g_current_file);
  });
  // A run that stopped leaves the tool open with every choice as it was, to be mended and applied again.
  Command2.on(forms::Event::Click, [] {
    if (m_flagmin_p073()) close_tool();
  });
  Command1.on(forms::Event::Click, close_tool);
  forms::close_box_as(Command1);
}
