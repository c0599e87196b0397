#include "patterndesign/hole_saving.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <set>
#include <sstream>

#include "base/clock.h"
#include "base/date_serial.h"
#include "base/drives.h"
#include "base/errors.h"
#include "base/text_rules.h"
#include "patterndesign/design_handler.h"
#include "patterndesign/qy_pbh.h"
#include "patterndesign/scratch_files.h"
#include "platform/database.h"
#include "platform/datamine.h"
#include "platform/dialogs.h"
#include "shared/datamine_steps.h"
#include "shared/existence_tests.h"
#include "shared/shared_state.h"

namespace {

// The export of the window's hole strings: the points, collar then toe, with their hole IDs.
constexpr const char* kShownHoles = "_tmpbhsave";
constexpr const char* kShownHolesText = "_tmpbhsave.csv";
constexpr const char* kNoNumberedHoles =
    "The design window shows no numbered holes (colour 55) to save. Number the holes (\"Blast Hole "
    "Sequence\", \"Apply\") and save them while they are shown.";
// A toe this far or farther off the collar's vertical makes an inclined hole.
constexpr double kInclined = 0.001;

std::string joined(const std::vector<std::string>& names) {
  std::string text;
  for (const auto& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

// The INSERT of the fields at the given positions of a table.
std::string insert_statement(const platform::TableDef& def, const std::vector<int>& positions) {
  std::string fields, marks;
  for (int p : positions) {
    if (p >= static_cast<int>(def.fields.size()))
      base::raise_error(3265, "The table " + def.name + " has fewer fields than a planned hole needs.");
    fields += (fields.empty() ? "" : ", ") +
              platform::quote_identifier(def.fields[static_cast<std::size_t>(p)].name);
    marks += marks.empty() ? "?" : ", ?";
  }
  return "INSERT INTO " + platform::quote_identifier(def.name) + " (" + fields + ") VALUES (" + marks + ")";
}

// Where a field of that name (any case) stands in the table, -1 when it has none.
int field_position(const platform::TableDef& def, std::string_view name) {
  for (std::size_t p = 0; p < def.fields.size(); ++p)
    if (base::iequals(def.fields[p].name, name)) return static_cast<int>(p);
  return -1;
}

double hundredths(double degrees) {
  return std::round(degrees * 100) / 100;
}

// The hole strings the window shows, exported one point a line; nothing when none carries a hole ID.
std::optional<std::string> shown_holes(Procedure& p, platform::DatamineObject& dm) {
  delete_if_present(dm, kShownHoles);
  dm.ParseCommand("write-all-strings &" + std::string(kShownHoles) + " 'COLOUR=55' ''");
  m_SlowDown_f029(g_time_delay);
  if (!m_check_if_dmfieldexist_f001(kShownHoles, "BHID")) return std::nullopt;
  read_back_output(dm,
                   "output  &IN=" + std::string(kShownHoles) +
                       " *F1=XP *F2=YP *F3=ZP *F4=PTN *F5=BHID @CSV=1 @NODD=1 @ECHO=0 '" + kShownHolesText +
                       "'",
                   kShownHolesText, g_time_delay, "the holes shown");
  return read_extract(p, kShownHolesText);
}

}  // namespace

double cut_to_centimetres(double metres) {
  return std::floor(metres * 100 + 1e-6) / 100;
}

PlannedHole planned_hole(std::string bhid, double x1, double y1, double z1, double x2, double y2, double z2) {
  const double east = x2 - x1, north = y2 - y1, down = z1 - z2;
  const double across = std::hypot(east, north);
  PlannedHole hole{std::move(bhid), x1, y1, z1, cut_to_centimetres(std::hypot(across, down)), std::nullopt};
  if (across >= kInclined) {
    double bearing = hundredths(std::atan2(east, north) * 180 / std::numbers::pi);
    if (bearing < 0) bearing += 360;
    hole.survey = HoleSurvey{bearing, hundredths(std::atan2(down, across) * 180 / std::numbers::pi)};
  }
  return hole;
}

HandOver read_numbered_holes(std::string_view text) {
  std::vector<std::vector<std::string>> lines;
  std::istringstream in{std::string(text)};
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back(base::read_items(line));
  }
  HandOver hand_over;
  if (lines.size() % 2 != 0) {
    hand_over.refusal = "The numbered holes have an odd number of lines (" + std::to_string(lines.size()) +
                        "): each hole needs its collar and its toe. Number the holes again.";
    return hand_over;
  }
  std::vector<std::string> unnumbered, repeated;
  std::set<std::string> seen;
  for (std::size_t i = 0; i < lines.size(); i += 2) {
    const auto& collar = lines[i];
    const auto& toe = lines[i + 1];
    std::optional<double> x1, y1, z1, x2, y2, z2;
    if (collar.size() >= 4 && toe.size() >= 4) {
      x1 = base::parse_number(collar[0]);
      y1 = base::parse_number(collar[1]);
      z1 = base::parse_number(collar[2]);
      x2 = base::parse_number(toe[0]);
      y2 = base::parse_number(toe[1]);
      z2 = base::parse_number(toe[2]);
    }
    if (!x1 || !y1 || !z1 || !x2 || !y2 || !z2) {
      hand_over.refusal = "Line " + std::to_string(i + 1) + " of the numbered holes does not hold a hole.";
      return hand_over;
    }
    const std::string bhid = base::trim(toe.back());
    if (base::trim(collar.back()) != bhid) {
      hand_over.refusal = "Lines " + std::to_string(i + 1) + " and " + std::to_string(i + 2) +
                          " of the numbered holes belong to two holes (" + base::trim(collar.back()) + ", " +
                          bhid + "): each hole needs its collar and its toe. Number the holes again.";
      return hand_over;
    }
    if (bhid.empty() || bhid == "0")
      unnumbered.push_back("X " + base::trim(collar[0]) + " Y " + base::trim(collar[1]));
    else if (!seen.insert(bhid).second)
      repeated.push_back(bhid);
    hand_over.holes.push_back(planned_hole(bhid, *x1, *y1, *z1, *x2, *y2, *z2));
  }
  if (!unnumbered.empty())
    hand_over.refusal =
        "These holes have no number yet: " + joined(unnumbered) + ". Number them before saving.";
  else if (!repeated.empty())
    hand_over.refusal = "These hole IDs stand more than once: " + joined(repeated) + ".";
  if (!hand_over.refusal.empty()) hand_over.holes.clear();
  return hand_over;
}

void save_numbered_holes(qy_pbh& form) {
  if (!m_checkdatamine1()) return;
  run_design_handler({371, "", "qy_pbh.frm"}, "The holes could not be saved", [&](Procedure& p) {
    auto& dm = p.create_datamine();
    base::ch_dir(g_project_dir);
    const auto shown = shown_holes(p, dm);
    const auto hand_over = shown ? read_numbered_holes(*shown) : HandOver{};
    if (!hand_over.refusal.empty() || hand_over.holes.empty()) {
      dialogs::msg_box(hand_over.refusal.empty() ? kNoNumberedHoles : hand_over.refusal,
                       dialogs::vbExclamation);
      return;
    }
    auto db = platform::open_database(g_project_dir + "\\gcs_database.mdb");
    std::vector<std::string> stored;
    for (const auto& hole : hand_over.holes) {
      if (db->open_recordset("SELECT BHID FROM COLLAR WHERE BHID = ?", {platform::Value(hole.bhid)})
              ->record_count())
        stored.push_back(hole.bhid);
    }
    if (!stored.empty()) {
      dialogs::msg_box("These holes are in the database already: " + joined(stored) + ". Nothing was saved.",
                       dialogs::vbExclamation);
      return;
    }
    // The planned holes carry the day they were saved in DATE, wherever the table holds it, so that
    // the site import loads them with a date as it does the site's own holes.
    const platform::TableDef collar_def = db->table_def("COLLAR");
    std::vector<int> collar_fields{0, 1, 2, 3, 4, 5, 7, 8};
    const int date_field = field_position(collar_def, "DATE");
    if (date_field >= 0) collar_fields.push_back(date_field);
    const std::string collar = insert_statement(collar_def, collar_fields);
    const double saved_on = base::date_serial(base::now());
    const std::string geology = insert_statement(db->table_def("GEOLOGY"), {0, 1, 2});
    const std::string survey = "INSERT INTO SURVEY (BHID, AT, BRG, DIP) VALUES (?, ?, ?, ?)";
    const std::string subdrill = form.Text7.text();
    db->execute("BEGIN");
    try {
      for (const auto& hole : hand_over.holes) {
        std::vector<platform::Value> row{hole.bhid, hole.x, hole.y, hole.z, hole.length, subdrill, "P", "BH"};
        if (date_field >= 0) row.emplace_back(saved_on);
        db->execute(collar, row);
        db->execute(geology, {hole.bhid, "0", hole.length});
        if (hole.survey) db->execute(survey, {hole.bhid, 0.0, hole.survey->bearing, hole.survey->dip});
      }
      db->execute("COMMIT");
    } catch (...) {
      ignoring_errors([&] { db->execute("ROLLBACK"); });
      throw;
    }
    m_SlowDown_f029(g_time_delay);
    p.release_datamine();
    // No step's end told by an outcome: the holes are database rows, saved all or none by the commit.
    const auto count = hand_over.holes.size();
    dialogs::msg_box("Complete: " + std::to_string(count) + (count == 1 ? " hole" : " holes") +
                         " saved to gcs_database.mdb as planned.",
                     dialogs::vbInformation);
  });
}
