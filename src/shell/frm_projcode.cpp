#include "shell/frm_projcode.h"

#include <array>
#include <stdexcept>

#include "base/errors.h"
#include "platform/forms/box_check.h"
#include "shared/output_name_rule.h"
#include "shell/project_area_codes.h"

namespace {

const bool registered = forms::register_form<frm_projcode>();

struct ProjectArea {
  const char* prefix;  // nullptr: the prefix typed into Text1
  const char* name;
  const char* caption;
  int column, row;  // where the option stands on the form
};

// By option number 1..24.
constexpr std::array<ProjectArea, frm_projcode::kOptionCount> kAreas{{
    {"rr", "Ruvessa Ridge", "Ruvessa Ridge  (rr)", 0, 0},
    {"rr1", "Ruvessa R1", "Ruvessa East R1 (rr1)", 0, 1},
    {"rml", "Ruvessa Midlap", "Ruvessa Midlap (rml)", 0, 2},
    {"rul", "Ruvessa Underlap", "Ruvessa Underlap (rul)", 0, 3},
    {"tlm", "Tolma/Sarpel/Dunvale North", "Tolma/Sarpel/Dunvale North (tlm)", 0, 7},
    {"wen", "Wendaro/Dunvale South", "Wendaro/Dunvale South (wen)", 0, 8},
    {"yss", "Yssel", "Yssel (yss)", 0, 9},
    {"bm", "Branmoor", "Branmoor (bm)", 0, 11},
    {"cln", "Callowen", "Callowen (cln)", 0, 12},
    {"rtl", "Ruvessa Toplap", "Ruvessa Toplap (rtl)", 0, 4},
    {"rov", "Ruvessa Overlap", "Ruvessa Overlap (rov)", 0, 5},
    {"yul", "Ulvan", "Yssel Ulvan (yul)", 0, 10},
    {"ruv", "Ruvessa Combined", "Ruvessa Combined (ruv)", 0, 6},
    {"hrn", "Harleth North", "Harleth North (hrn)", 1, 0},
    {"hre", "Harleth East", "Harleth East (hre)", 1, 1},
    {"ovra", "OVRA", "OVRA (ovra)", 1, 2},
    {"glm", "Gelmo", "Gelmo (glm)", 1, 3},
    {"fyn", "Feyor North", "Feyor North (fyn)", 1, 4},
    {"rvn", "Orvik North", "Orvik North (rvn)", 1, 5},
    {"rvk", "Orvik", "Orvik (rvk)", 1, 6},
    {"cdn", "Cadra North", "Cadra North (cdn)", 1, 7},
    {"cdc", "Cadra Central", "Cadra Central (cdc)", 1, 8},
    {"cds", "Cadra South", "Cadra South (cds)", 1, 9},
    {nullptr, nullptr, "Enter prefix", 1, 10},
}};

// The typed prefix begins the names of the models made with it (prefix + "_" + reef code + "mod" + block
// sizes + "_" + composite type, "rt_" before them all in rotated space): a plain start of a file name,
// short enough to leave those parts room.
constexpr std::size_t kLongestPrefix = 24;
const forms::BoxRule& typed_prefix_rule() {
  // Judged by the names it makes: "_t" as a prefix makes "_t_A1mod...", a work file's name.
  static const forms::BoxRule rule = forms::BoxRule::name_unless(
      [](std::string_view typed) -> std::optional<std::string> {
        if (typed.size() > kLongestPrefix) return std::string();
        return output_name_problem(typed, {.after = "_<reef>mod"});
      },
      "a prefix of letters, digits and underscores, at most " + std::to_string(kLongestPrefix) +
          " of them, not beginning \"_t\" as the steps' work files do");
  return rule;
}

constexpr int kColumnLeft[] = {240, 3960}, kFirstRow = 360, kRowHeight = 330, kColumnWidth = 3495;

// The prefix or the name of the last set option ("" when none is set); the free prefix for the last
// option.
std::string chosen(const char* ProjectArea::*field) {
  auto& form = forms::instance<frm_projcode>();
  const ProjectArea* area = nullptr;
  for (int n = 1; n <= frm_projcode::kOptionCount; ++n)
    if (form.Option(n).value()) area = &kAreas[static_cast<std::size_t>(n - 1)];
  if (!area) return "";
  const char* text = area->*field;
  return text ? std::string(text) : form.Text1.text();
}

}  // namespace

frm_projcode::frm_projcode() : Form(form_name) {
  set_caption("Project Code");
  move(0, 0, 7860, 5595);
  Frame1.set_geometry({120, 120, 7620, 4695});
  Frame1.set_caption("Select Project Code");
  Line1.set_container(Frame1);
  Line1.set_ends(3840, 300, 3840, 4560);
  for (int n = 1; n <= kOptionCount; ++n) {
    const ProjectArea& area = kAreas[static_cast<std::size_t>(n - 1)];
    auto& option = options.add(n);
    option.set_container(Frame1);
    option.set_geometry({kColumnLeft[area.column], kFirstRow + area.row * kRowHeight, kColumnWidth, 285});
    option.set_caption(area.caption);
  }
  options[1].set_value(true);
  Text1.set_container(Frame1);
  Text1.set_geometry({kColumnLeft[1] + 240, kFirstRow + 11 * kRowHeight, 1455, 315});
  Text1.set_text("rr");
  // The box is read when "Enter prefix" is chosen; what it holds is a prefix whichever option is.
  forms::accepts(Text1, typed_prefix_rule(), "Enter prefix");
  forms::checks_boxes(Command1, "No project code was chosen.");
  Command1.set_geometry({5880, 4935, 1815, 495});
  Command1.set_caption("Continue");
  Command1.on(forms::Event::Click, [this] { hide(); });
}

forms::OptionButton& frm_projcode::Option(int n) const {
  if (n < 1 || n > kOptionCount) throw std::logic_error("frm_projcode has no Option" + std::to_string(n));
  return options[n];
}

std::string m_Get_projcode_f022() {
  const std::string prefix = chosen(&ProjectArea::prefix);
  // What was typed is read again here, never taken on trust from the box's check: the prefix becomes
  // part of the names of the files the step writes.
  if (forms::instance<frm_projcode>().Option(frm_projcode::kOptionCount).value() &&
      !typed_prefix_rule().holds(prefix))
    base::raise_error(base::err::kInvalidProcedureCall,
                      "The prefix \"" + prefix +
                          "\" of the Project Code form is no part of a file name: it must be " +
                          typed_prefix_rule().wanted() + ". Nothing was made with it.");
  return prefix;
}

std::string m_get_projname_f023() {
  return chosen(&ProjectArea::name);
}
