#include "patterndesign/hole_saving.h"

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "base/drives.h"
#include "base/errors.h"
#include "base/text_rules.h"
#include "patterndesign/design_handler.h"
#include "patterndesign/qy_pbh.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "shared/datamine_steps.h"
#include "shared/shared_state.h"

namespace {

constexpr std::size_t kItemsPerLine = 10;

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

}  // namespace

double hole_length(double collar_z, double toe_z) {
  return std::floor((collar_z - toe_z) * 100 + 1e-6) / 100;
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
    std::optional<double> x, y, z1, z2;
    if (collar.size() == kItemsPerLine && toe.size() == kItemsPerLine) {
      x = base::parse_number(collar[0]);
      y = base::parse_number(collar[1]);
      z1 = base::parse_number(collar[2]);
      z2 = base::parse_number(toe[2]);
    }
    if (!x || !y || !z1 || !z2) {
      hand_over.refusal = "Line " + std::to_string(i + 1) + " of the numbered holes does not hold a hole.";
      return hand_over;
    }
    const std::string bhid = toe.back();
    if (bhid == "0")
      unnumbered.push_back("X " + collar[0] + " Y " + collar[1]);
    else if (!seen.insert(bhid).second)
      repeated.push_back(bhid);
    hand_over.holes.push_back({bhid, *x, *y, *z1, hole_length(*z1, *z2)});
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
    p.create_datamine();
    base::ch_dir(g_project_dir);
    std::ifstream in(base::resolve("_tmpgridf.csv"), std::ios::binary);
    if (!in)
      base::raise_error(base::err::kFileNotFound, "There are no numbered holes (_tmpgridf.csv) to save");
    std::stringstream text;
    text << in.rdbuf();
    const auto hand_over = read_numbered_holes(text.str());
    if (!hand_over.refusal.empty()) {
      dialogs::msg_box(hand_over.refusal, dialogs::vbExclamation);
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
    const std::string collar = insert_statement(db->table_def("COLLAR"), {0, 1, 2, 3, 4, 5, 7, 8});
    const std::string geology = insert_statement(db->table_def("GEOLOGY"), {0, 1, 2});
    const std::string subdrill = form.Text7.text();
    db->execute("BEGIN");
    try {
      for (const auto& hole : hand_over.holes) {
        db->execute(collar, {hole.bhid, hole.x, hole.y, hole.z, hole.length, subdrill, "P", "BH"});
        db->execute(geology, {hole.bhid, "0", hole.length});
      }
      db->execute("COMMIT");
    } catch (...) {
      ignoring_errors([&] { db->execute("ROLLBACK"); });
      throw;
    }
    m_SlowDown_f029(g_time_delay);
    p.release_datamine();
    dialogs::msg_box("Complete", dialogs::vbInformation);
  });
}
