#include "combination/frm_combine.h"

#include "combination/m_combine_diff_p017.h"
#include "combination/m_combine_reefs_p020.h"
#include "platform/forms/box_check.h"
#include "platform/forms/close_box.h"
#include "shared/box_rules.h"
#include "shared/file_dialogs.h"
#include "shared/replaced_models.h"
#include "shared/shared_state.h"
#include "shared/step_windows.h"

namespace {

const bool registered = forms::register_form<frm_combine>();

constexpr forms::Color kBlue = 0x00FF0000;

// The step each operation code runs here, as the person knows it.
std::string_view step_of_code(std::int16_t op_code) {
  switch (op_code) {
    case 1:
      return "Combined Proportional Model";
    case 300:
      return "Add Models with Different Block Sizes";
    default:
      return "The LDC model combination";
  }
}

}  // namespace

frm_combine::frm_combine() : Form(form_name) {
  set_caption("Combine");
  set_style({.border_style = forms::BorderStyle::FixedSingle,
             .min_button = false,
             .max_button = false,
             .kind = forms::FormKind::MdiChild});
  move(0, 0, 7455, 5715);
  Frame1.set_geometry({120, 60, 7095, 5160});
  const auto in_frame = [this](forms::Control& control, forms::Rect where) {
    control.set_container(Frame1);
    control.set_geometry(where);
  };
  in_frame(Label1, {120, 240, 6855, 255});
  Label1.set_caption("Select Reef Model Files to combine within resource area");
  Label1.set_font({.name = "MS Sans Serif", .size = 8.25, .bold = true});
  in_frame(Label3, {120, 540, 6855, 255});
  Label3.set_caption("Add different Reefs into one Model");
  Label3.set_fore_color(kBlue);
  in_frame(List1, {120, 840, 6855, 1815});
  in_frame(Command3, {120, 2760, 1935, 375});
  Command3.set_caption("Delete Model File");
  in_frame(Command1, {2160, 2760, 1935, 375});
  Command1.set_caption("Add Model File");
  in_frame(Label5, {4200, 2820, 2775, 255});
  Label5.set_caption("Add only 2 models");
  Label5.set_visible(false);
  in_frame(Label2, {120, 3360, 1575, 255});
  Label2.set_caption("Output  Filename");
  in_frame(Text1, {1800, 3330, 3015, 285});
  in_frame(Label4, {120, 3780, 6855, 255});
  Label4.set_caption("Model1 wil l be replaced by model 2");
  Label4.set_visible(false);
  in_frame(Check1, {120, 4140, 2400, 255});
  Check1.set_caption("Delete Log File");
  in_frame(Command4, {120, 4560, 1455, 375});
  Command4.set_caption("Exit ");
  in_frame(Command2, {1680, 4560, 1455, 375});
  Command2.set_caption("Apply");

  Command1.on(forms::Event::Click, [this] { Command1_Click(); });
  Command3.on(forms::Event::Click, [this] { Command3_Click(); });
  // The output model's name goes into the run's last command as typed; it never names a model the
  // run reads, which the run would write over. A name refused keeps the form and its list of models.
  forms::accepts(Text1, file_name_rule_besides([this] { return listed_models(); }), "Output  Filename");
  forms::checks_boxes(Command2, "Nothing was combined.");
  Command2.on(forms::Event::Click, [this] { Command2_Click(); });
  Command4.on(forms::Event::Click, [this] { Command4_Click(); });
  forms::close_box_as(Command4);
}

void frm_combine::Form_Load() {
  move(g_next_left, g_next_top);
  if (g_op_code == 300) {
    Label5.set_visible(true);
    Label4.set_visible(true);
  }
}

void frm_combine::Command1_Click() {
  if (m_get_file_p052("Datamine model file", "*.dm", "*.dm")) List1.add_item(g_current_file);
}

// The models listed, by their Datamine names: "C:\\proj\\A1_finmod_p.dm" is A1_finmod_p.
std::vector<std::string> frm_combine::listed_models() const {
  std::vector<std::string> names;
  for (int i = 0; i < List1.list_count(); ++i) names.push_back(model_name_of_entry(List1.list(i)));
  return names;
}

void frm_combine::Command3_Click() {
  if (List1.list_index() >= 0) List1.remove_item(List1.list_index());
}

// The LDC combination (code 2) stays reachable here only: no control of the main window sets code 2.
void frm_combine::Command2_Click() {
  // A model another step made is written over only when the person says so; otherwise the form stays.
  if (!may_replace_model(step_of_code(g_op_code), Text1.text())) return;
  switch (g_op_code) {
    case 2:
      m_combine_ldc_p019(CombinationRun::Form);
      break;
    case 1:
      m_combine_reefs_p020(CombinationRun::Form);
      break;
    case 300:
      m_combine_diff_p017();
      break;
    default:
      break;
  }
  unload();
  show_main_window();
}

void frm_combine::Command4_Click() {
  unload();
  unload_background_window();
  show_main_window();
}
