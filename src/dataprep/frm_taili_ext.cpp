#include "dataprep/frm_taili_ext.h"

#include "dataprep/form_layout.h"
#include "dataprep/tailings_dam_extension.h"
#include "platform/forms/box_check.h"
#include "shared/box_rules.h"
#include "shared/file_dialogs.h"
#include "shared/shared_state.h"

namespace {
const bool registered = forms::register_form<frm_taili_ext>();

// A file button: the chosen Datamine file's name into its box; a cancelled dialog leaves the box.
void choose_into(forms::TextBox& box, const char* title) {
  if (m_get_dm_filename_p051(title)) box.set_text(g_current_file);
}
}  // namespace

frm_taili_ext::frm_taili_ext() : Form(form_name) {
  set_caption("Tailings Dam Extension");
  move(0, 0, 6000, 4800);
  const int top = stack_labelled_boxes({{Label1, Text1, "Volume ", "0"},
                                        {Label2, Text2, "Perimeter", "perimeter"},
                                        {Label3, Text3, "Wireframe", "wireframe_tr"},
                                        {Label4, Text4, "Protom", "spro"},
                                        {Label5, Text5, "Bench Hight", "3"},
                                        {Label6, Text6, "Berm", "3"},
                                        {Label7, Text7, "Gold Value", ""},
                                        {Label8, Text8, "Uranium Value", ""}},
                                       240, 1800, 2040, 2400);
  // The boxes the run reads: the target volume in m3, the top perimeter, which goes into its
  // commands, and the lift's bench height (a lift of no height adds no volume) and berm in metres.
  forms::accepts(Text1, volume_rule(), "Volume");
  forms::accepts(Text2, file_name_rule(), "Perimeter");
  forms::accepts(Text5, forms::BoxRule::number_above(0, 100), "Bench Hight");
  forms::accepts(Text6, forms::BoxRule::number_from(0, 1000), "Berm");
  forms::checks_boxes(Command8, "Nothing was run.");
  // The file buttons beside the perimeter, wireframe and prototype boxes.
  struct FileButton {
    forms::CommandButton& button;
    forms::TextBox& box;
    const char* caption;
    const char* title;
  };
  for (const FileButton& f : {FileButton{Command2, Text2, ".......", "Perimeter at Top of Dam"},
                              FileButton{Command3, Text3, ".....", "Wireframe_tr"},
                              FileButton{Command4, Text4, ".....", "Datamine protom setup File"}}) {
    f.button.set_caption(f.caption);
    f.button.set_geometry({4560, f.box.geometry().top, 615, 315});
    forms::TextBox& box = f.box;
    const char* title = f.title;
    f.button.on(forms::Event::Click, [&box, title] { choose_into(box, title); });
  }
  Command7.set_caption("Exit");
  Command7.set_geometry({2040, top + 60, 1155, 375});
  Command7.on(forms::Event::Click, [this] { unload(); });
  Command8.set_caption("Apply");
  Command8.set_geometry({3285, top + 60, 1155, 375});
  Command8.on(forms::Event::Click, [] { frm_taili_ext_apply(); });
}
