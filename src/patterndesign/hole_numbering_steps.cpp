#include "patterndesign/hole_numbering_steps.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "base/drives.h"
#include "base/errors.h"
#include "base/file_writer.h"
#include "base/input_file.h"
#include "base/text_rules.h"
#include "patterndesign/design_handler.h"
#include "patterndesign/hole_numbering.h"
#include "patterndesign/qy_pbh.h"
#include "patterndesign/string_file_cleaning.h"
#include "platform/datamine.h"
#include "platform/datamine/designwindow/pick_words.h"
#include "platform/dialogs.h"
#include "shared/datamine_steps.h"
#include "shared/existence_tests.h"
#include "shared/file_test.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"

namespace {

// The start hole gives the numbering only its side: the first line numbered is the outermost one on
// the start hole's side of the blast's centre, whichever hole of that side was picked.
constexpr const char* kNoStartHole =
    "No start hole is set: press \"Set start position\", click a hole on the side of the blast where the "
    "numbering is to begin (left, right, top or bottom) and press Done, then \"Apply\" again. Nothing was "
    "numbered.";
constexpr const char* kPickStartSide =
    "Click on a hole on the side of the blast where the numbering is to begin (left, right, top or "
    "bottom), then press Done. Only the side counts: the numbering begins on the outermost line of holes "
    "on that side.";
constexpr const char* kQuestion =
    "Should have only the project perimeter and bh strings displayed. Make sure the bh strings are colour "
    "55\n"
    "Is this correct?";

constexpr const char* kNoPerimeterId =
    "The design window shows no blast perimeter with a perimeter ID, which the hole IDs begin with. Show "
    "the bench's perimeters beside the holes (\"General\": untick \"Clear Design Window\", then "
    "\"Apply\") and number the holes again.";

std::int32_t short_wait() {
  return base::to_int32(g_time_delay / 10.0);
}

// The data lines of a CSV export whose first line holds the field names, split into items.
std::vector<std::vector<std::string>> data_lines(const std::string& file) {
  base::InputStream in(base::resolve(file));
  if (!in) base::raise_error(base::err::kFileNotFound, file + " was not written");
  std::vector<std::vector<std::string>> lines;
  std::string line;
  bool header = true;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (header) {
      header = false;
      continue;
    }
    if (!line.empty()) lines.push_back(base::read_items(line));
  }
  return lines;
}

double number_item(const std::vector<std::string>& items, std::size_t i, const std::string& file) {
  const auto value = i < items.size() ? base::parse_number(items[i]) : std::nullopt;
  if (!value) base::raise_error(base::err::kTypeMismatch, file + " does not hold the numbers expected");
  return *value;
}

// The points of _tmpgrid.csv (no header): NXP, NYP, NZP, XP, YP, ZP, PVALUE, PTN, COLOUR, SYMBOL, LSTYLE.
std::vector<HolePoint> exported_points(const std::string& file) {
  base::InputStream in(base::resolve(file));
  if (!in) base::raise_error(base::err::kFileNotFound, file + " was not written");
  std::vector<HolePoint> points;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    const auto items = base::read_items(line);
    double v[11];
    for (std::size_t i = 0; i < 11; ++i) v[i] = number_item(items, i, file);
    points.push_back({v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10]});
  }
  return points;
}

struct NumberingBoxes {
  SweepDirection direction;
  double x_dist = 0, y_dist = 0, tolerance = 0;
};

std::optional<NumberingBoxes> numbering_boxes(const qy_pbh& form) {
  const auto d = base::parse_number(form.Text10.text());
  const auto x = base::parse_number(form.Text16.text());
  const auto y = base::parse_number(form.Text17.text());
  const auto tolerance = base::parse_number(form.Text15.text());
  const auto direction = d ? sweep_direction(*d) : std::nullopt;
  if (!direction || !x || !y || !tolerance) return std::nullopt;
  const bool columns = direction->orientation == 0 || direction->orientation == 180;
  if ((columns ? *x : *y) == 0) return std::nullopt;
  return NumberingBoxes{*direction, *x, *y, *tolerance};
}

// What to change when the sweep left holes: the spacing the holes' lines show when it is not the one
// the sweep stepped by, else the tolerance or the direction.
std::string unnumbered_advice(const std::vector<PatternHole>& holes, const SweepPlan& plan) {
  const bool columns = plan.orientation_code == 1;
  const std::string lines = columns ? "columns" : "rows";
  const std::string box = columns ? "X Dist" : "Y Dist";
  const std::string step = base::number_text(std::abs(plan.step));
  if (const auto spacing = hole_line_spacing(holes, plan.orientation_code, plan.tolerance)) {
    const std::string shown = base::number_text(base::round_decimals(*spacing, 2));
    if (shown != step)
      return "The holes' " + lines + " lie " + shown + " m apart and " + box + " is " + step + ": set " +
             box + " to " + shown + " and press Apply again.";
  }
  return "Some holes stand more than Tollerance (m) " + base::number_text(plan.tolerance) + " from the " +
         lines + " the sweep took, " + step + " m apart (" + box +
         "): raise Tollerance (m), or choose a direction along the pattern's rows or columns, and press "
         "Apply "
         "again.";
}

}  // namespace

std::string hole_turn_command(const std::string& file, int angle, float x0, float y0) {
  const std::string x = base::number_text(x0), y = base::number_text(y0);
  return "cdtran  &IN=" + file + " &OUT=_tmprot *X=XP *Y=YP *Z=ZP *NEWX=NXP *NEWY=NYP *NEWZ=NZP @ANGLE1=" +
         base::number_text(-angle) + " @ANGLE2=0 @ANGLE3=0 @ROTAXIS1=3 @ROTAXIS2=1 @ROTAXIS3=2 @X0=" + x +
         " @Y0=" + y + " @Z0=0 @XR0=" + x + " @YR0=" + y + " @ZR0=0 @FACTOR=1 @INVERSE=0 @PRINT=0 @ECHO=0";
}

void m_qy_rotate_p042(const std::string& file, std::int16_t angle, float x0, float y0) {
  run_procedure({337, " ", "m_qy_rotate_p042.bas"}, [&](Procedure& p) {
    if (!m_checkdatamine1()) return;
    auto& dm = p.create_datamine();
    if (m_check_if_file_exist_f003("_tmprot.dm")) dm.ParseCommand("delete  &IN=_tmprot @CONFIRM=0");
    m_SlowDown_f029(g_time_delay);
    dm.ParseCommand(hole_turn_command(file, angle, x0, y0));
    m_SlowDown_f029(g_time_delay);
    p.release_datamine();
  });
}

void set_start_position(qy_pbh& form) {
  if (!m_checkdatamine1()) return;
  run_design_handler({359, "", "qy_pbh.frm"}, "The start hole could not be set", [&](Procedure& p) {
    auto& dm = p.create_datamine();
    if (m_check_if_file_exist_f003("_tmpstart.dm")) dm.ParseCommand("delete  &IN=_tmpstart @CONFIRM=0");
    m_SlowDown_f029(g_time_delay);
    dialogs::msg_box("Select blast hole(Must be the most left, right, top or bottom hole)");
    form.Command16.set_back_color(qy_pbh::kStartSet);
    {
      const platform::PickWords words(kPickStartSide);
      dm.ParseCommand("write-single-string &_tmpstart 'Y'");
    }
    m_SlowDown_f029(g_time_delay);
    p.release_datamine();
  });
}

void cancel_start_position(qy_pbh& form) {
  if (!m_checkdatamine1()) return;
  run_design_handler({362, "", "qy_pbh.frm"}, "The start hole could not be cancelled", [&](Procedure& p) {
    form.Command16.set_back_color(qy_pbh::kNoStart);
    auto& dm = p.create_datamine();
    dm.ParseCommand("erase-all-points 'yes'");
    dm.ParseCommand("redraw-display");
    dm.ParseCommand("delete  &IN=_tpoint @CONFIRM=0");
    m_SlowDown_f029(g_time_delay);
    p.release_datamine();
  });
}

void number_pattern_holes(qy_pbh& form) {
  const auto boxes = numbering_boxes(form);
  if (!boxes) return;  // the button has checked the direction, the distances and the tolerance
  if (!m_checkdatamine1()) return;
  if (dialogs::msg_box(kQuestion, dialogs::vbYesNo) != dialogs::vbYes) return;
  run_design_handler({360, "", "qy_pbh.frm"}, "The holes could not be numbered", [&](Procedure& p) {
    auto& dm = p.create_datamine();
    base::ch_dir(g_project_dir);
    dm.ParseCommand("filter-strings 'COLOUR<50' ''");
    dm.ParseCommand("redraw-display");
    dm.ParseCommand("write-all-strings &_tmpper 'Y'");
    m_SlowDown_f029(short_wait());
    dm.ParseCommand("filter-strings ''");
    dm.ParseCommand("redraw-display");
    m_SlowDown_f029(g_time_delay);
    if (m_check_if_file_exist_f003("_tmpbhper.dm")) dm.ParseCommand("delete  &IN=_tmpbhper @CONFIRM=0");
    dm.ParseCommand("write-all-strings &_tmpbhper 'COLOUR=55' ''");

    // The start hole is the one the person picked with "Set start position": without it nothing is
    // numbered, and they are told what to do.
    std::vector<std::vector<std::string>> start;
    try {
      read_back_output(dm, "output  &IN=_tmpstart *F1=XP *F2=YP @CSV=1 @NODD=0 @ECHO=0 '_tmpstart.csv'",
                       "_tmpstart.csv", g_time_delay, "the start hole");
      start = data_lines("_tmpstart.csv");
    } catch (const base::RuntimeError& error) {
      if (error.number() != base::err::kFileNotFound) throw;
    }
    if (start.empty()) {
      dialogs::msg_box(kNoStartHole, dialogs::vbExclamation);
      p.release_datamine();
      return;
    }
    const auto start_x = static_cast<float>(number_item(start[0], 0, "_tmpstart.csv"));
    const auto start_y = static_cast<float>(number_item(start[0], 1, "_tmpstart.csv"));

    // The first perimeter that carries an ID gives it: a string drawn by hand has none, and may come
    // first.
    std::optional<double> bpid;
    if (m_check_if_dmfieldexist_f001("_tmpper", "BPID")) {
      read_back_output(dm, "output  &IN=_tmpper *F1=BPID *F2=YP @CSV=1 @NODD=0 @ECHO=0 '_tmpper.csv'",
                       "_tmpper.csv", g_time_delay, "the perimeter");
      for (const auto& line : data_lines("_tmpper.csv")) {
        if (line.empty() || base::trim(line[0]).empty()) continue;
        bpid = base::parse_number(line[0]);
        break;
      }
    }
    if (!bpid) {
      dialogs::msg_box(kNoPerimeterId, dialogs::vbExclamation);
      p.release_datamine();
      return;
    }
    const std::string perimeter_id = base::number_text(*bpid);

    const int r = boxes->direction.rotation;
    if (r == 0) {
      dm.ParseCommand("extra  &IN=_tmpbhper &OUT=_tmprot @ECHO=0 'NXP=XP' 'NYP=YP' 'NZP=ZP' '' 'GO'");
      m_SlowDown_f029(g_time_delay);
    } else {
      m_qy_rotate_p042("_tmpbhper", static_cast<std::int16_t>(r), start_x, start_y);
    }

    dm.ParseCommand("stats  &IN=_tmprot &OUT=_tstat *F1=NXP *F2=NYP");
    read_back_output(
        dm, "output  &IN=_tstat *F1=MINIMUM *F2=MAXIMUM *F3=RANGE @CSV=1 @NODD=0 @ECHO=0 '_tmpstat.csv'",
        "_tmpstat.csv", g_time_delay, "the extent of the holes");
    const auto stats = data_lines("_tmpstat.csv");
    if (stats.size() < 2) base::raise_error(base::err::kInputPastEndOfFile, "_tmpstat.csv holds no extent");
    auto single = [](const std::vector<std::string>& items, std::size_t i) {
      return static_cast<double>(static_cast<float>(number_item(items, i, "_tmpstat.csv")));
    };
    const SweepExtent extent{
        single(stats[0], 0), single(stats[0], 1), number_item(stats[0], 2, "_tmpstat.csv"),
        single(stats[1], 0), single(stats[1], 1), number_item(stats[1], 2, "_tmpstat.csv")};
    m_SlowDown_f029(short_wait());
    const auto plan = plan_sweep(boxes->direction, start_x, start_y, extent, boxes->x_dist, boxes->y_dist,
                                 boxes->tolerance);
    g_op_code = static_cast<std::int16_t>(plan->orientation_code);

    dm.ParseCommand(plan->orientation_code == 1
                        ? "sortx  &IN=_tmprot &OUT=_tmpu *KEY1=NXP *KEY2=NYP @BINS=5 @ORDER=1"
                        : "sortx  &IN=_tmprot &OUT=_tmpu *KEY1=NYP *KEY2=NXP @BINS=5 @ORDER=1");
    m_SlowDown_f029(g_time_delay);
    read_back_output(
        dm,
        "output  &IN=_tmpu *F1=NXP *F2=NYP *F3=NZP *F4=XP *F5=YP *F6=ZP *F7=PVALUE *F8=PTN *F9=COLOUR "
        "*F10=SYMBOL *F11=LSTYLE @CSV=1 @NODD=1 @ECHO=0 '_tmpgrid.csv'",
        "_tmpgrid.csv", g_time_delay, "the holes");
    const auto paired = pair_holes(exported_points("_tmpgrid.csv"));
    if (!paired.refusal.empty()) {
      dialogs::msg_box(paired.refusal, dialogs::vbExclamation);
      p.release_datamine();
      return;
    }

    if (m_check_if_file_exist_f003("_tmpgridf.csv")) base::kill("_tmpgridf.csv");
    const auto numbered = number_holes(paired.holes, *plan, perimeter_id);
    {
      std::string lines;
      for (const auto& n : numbered)
        lines +=
            numbered_hole_line(n.hole.collar, n.id, n.bhid) + numbered_hole_line(n.hole.toe, n.id, n.bhid);
      base::write_file(base::resolve("_tmpgridf.csv"), lines);
    }

    if (m_check_if_file_exist_f003("_tmpbhid.dm")) dm.ParseCommand("delete  &IN=_tmpbhid @CONFIRM=0");
    dm.ParseCommand(
        "inpfil  &OUT=_TMPBHID @PRINT=0 '' 'XP' '' '' '' 'YP' '' '' '' 'ZP' '' '' '' 'PVALUE' '' '' '' 'PTN' "
        "'' '' '' "
        "'COLOUR' '' '' '' 'SYMBOL' '' '' '' 'LSTYLE' '' '' '' 'ID' '' '' '' 'BHID' 'A' '16' '' '' '!' 'Y' "
        "'_tmpgridf.csv'");
    m_SlowDown_f029(g_time_delay);
    dm.ParseCommand("erase-all 'yes'");
    dm.ParseCommand("get-all-strings &_tmpbhid ''");
    dm.ParseCommand("annot-str-ends '' '2.5' '1.0' '0.0' 'ID'");
    // The perimeter stays beside the numbered holes, so that they can be numbered again.
    dm.ParseCommand("get-all-strings &_tmpper ''");
    dm.ParseCommand("redraw-display");
    m_SlowDown_f029(g_time_delay);
    form.rotated_preview = false;
    // Holes no line of the sweep took keep ID 0, which saving refuses: the numbering is not complete.
    const auto left =
        std::count_if(numbered.begin(), numbered.end(), [](const NumberedHole& n) { return n.id == 0; });
    if (left == 0)
      dialogs::msg_box("Complte", dialogs::vbInformation);
    else
      dialogs::msg_box("The holes are not all numbered: " + std::to_string(left) + " of " +
                           std::to_string(numbered.size()) +
                           " holes were taken by no line of the sweep and keep ID 0 (shown at their ends), "
                           "which Save refuses. " +
                           unnumbered_advice(paired.holes, *plan),
                       dialogs::vbExclamation);
    p.release_datamine();
  });
}

void show_rotated_grid(qy_pbh& form) {
  if (!m_checkdatamine1()) return;
  run_design_handler({366, "", "qy_pbh.frm"}, "The rotated grid could not be shown", [&](Procedure& p) {
    auto& dm = p.create_datamine();
    if (m_check_if_file_exist_f003("_tmpo.dm")) dm.ParseCommand("delete  &IN=_tmpo @CONFIRM=0");
    dm.ParseCommand("write-all-strings &_tmpo 'COLOUR=55' ''");
    m_SlowDown_f029(g_time_delay);
    m_clean_string_file_p066("_tmpo");
    // The holes as designed are kept once, before the first preview turns them.
    if (!form.rotated_preview) dm.ParseCommand("copy  &IN=_tmpo &OUT=_tmporig");
    dm.ParseCommand("erase-all 'yes'");
    read_back_output(dm, "output  &IN=_tmporig *F1=XP *F2=YP @CSV=1 @NODD=0 @ECHO=0 '_tmporig.csv'",
                     "_tmporig.csv", g_time_delay, "the original grid");
    const auto first = data_lines("_tmporig.csv");
    if (first.empty()) base::raise_error(base::err::kInputPastEndOfFile, "the original grid holds no hole");
    const auto x0 = static_cast<float>(number_item(first[0], 0, "_tmporig.csv"));
    const auto y0 = static_cast<float>(number_item(first[0], 1, "_tmporig.csv"));
    const int r = preview_rotation(base::numeric_prefix(form.Text10.text()));
    // The turn starts from the holes as designed, whether or not a preview is showing.
    if (r % 90 == 0) {
      dm.ParseCommand("get-all-strings &_tmporig ''");
    } else {
      m_qy_rotate_p042("_tmporig", static_cast<std::int16_t>(r), x0, y0);
      dm.ParseCommand(
          "extra  &IN=_tmprot &OUT=_tmprot2 @ECHO=0 'XP=NXP' 'YP=NYP' 'ZP=NZP' 'ERASE(NXP,NYP,NZP)' "
          "'COLOUR=55' '' "
          "'GO'");
      m_SlowDown_f029(g_time_delay);
      dm.ParseCommand("get-all-strings &_tmprot2 ''");
      form.rotated_preview = true;
    }
    m_SlowDown_f029(g_time_delay);
    dm.ParseCommand("redraw-display");
    m_SlowDown_f029(g_time_delay);
    p.release_datamine();
  });
}

void show_original_grid(qy_pbh& form) {
  if (!m_checkdatamine1()) return;
  run_design_handler({367, "", "qy_pbh.frm"}, "The original grid could not be shown", [&](Procedure& p) {
    auto& dm = p.create_datamine();
    dm.ParseCommand("erase-all 'yes'");
    m_SlowDown_f029(g_time_delay);
    m_clean_string_file_p066("_tmporig");
    dm.ParseCommand("get-all-strings &_tmporig ''");
    dm.ParseCommand("redraw-display");
    m_SlowDown_f029(g_time_delay);
    form.rotated_preview = false;
    p.release_datamine();
  });
}
