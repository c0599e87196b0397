#include "reporting/chain_road_advice.h"

#include <cctype>
#include <set>
#include <utility>
#include <vector>

#include "base/drives.h"
#include "base/errors.h"
#include "base/text_rules.h"
#include "platform/datamine/table_file.h"
#include "shared/file_test.h"
#include "shared/reef_setup_file.h"
#include "shared/shared_state.h"

namespace {

// The composite type the window's chain estimates with.
constexpr const char* kChainType = "ALL1";
// The mark the back-transfer of 8) Rotate Back data gives every cell it brings back.
constexpr const char* kBroughtBackMark = "FLAGRT";

bool holds(const std::string& model) {
  return m_check_if_file_exist_f003(model + ".dm") != 0;
}

std::string listed(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

// "5) Krig Model, 7) Combine Geo and Grade Models and 9) Combine Reefs".
std::string listed_steps(const std::vector<std::string>& steps) {
  std::string text;
  for (std::size_t i = 0; i < steps.size(); ++i)
    text += (i == 0 ? "" : i + 1 == steps.size() ? " and " : ", ") + steps[i];
  return text;
}

// The reefs of the project's reef list, in list order; none when there is no usable list (the advice
// then names no reef).
std::vector<std::string> project_reefs() {
  std::vector<std::string> reefs;
  try {
    for (const std::string& line : reef_setup_lines())
      if (std::string reef = base::trim(line); !reef.empty()) reefs.push_back(std::move(reef));
  } catch (const base::RuntimeError&) {
  }
  return reefs;
}

// The reefs whose final models the grade-control window's chain made, in either space: "A1" of
// A1_finmod_p.dm and of rt_A1_finmod_p.dm, once each, in name order.
std::vector<std::string> reefs_of_final_models() {
  std::set<std::string> reefs;
  constexpr std::string_view kEnd = "_finmod_p.dm";
  for (std::string name : base::matching_files(g_project_dir + "\\*" + std::string(kEnd))) {
    name.resize(name.size() - kEnd.size());
    if (base::to_lower(name).starts_with("rt_")) name.erase(0, 3);
    if (!name.empty()) reefs.insert(name);
  }
  return {reefs.begin(), reefs.end()};
}

// The window's steps, by their number, as its boxes name them.
const char* step_name(int step) {
  switch (step) {
    case 2:
      return "2) Create Start Models";
    case 3:
      return "3) Create Grade Start Model";
    case 4:
      return "4) Update variograms";
    case 5:
      return "5) Krig Model";
    case 6:
      return "6) Create geological Model";
    case 7:
      return "7) Combine Geo and Grade Models";
    case 8:
      return "8) Rotate Back data";
    default:
      return "9) Combine Reefs";
  }
}

// Whether the project holds a variogram model of `reef` for the chain's composite type, of any
// variable (vparA1_AU_ALL1): 4) Update variograms and 5) Krig Model read it, and no step of the window
// makes it.
bool holds_variogram_model(const std::string& reef) {
  return !base::matching_files(g_project_dir + "\\vpar" + reef + "_*_" + kChainType + ".dm").empty();
}

// The steps of the unrotated road that make what `reef` lacks, from its start model to its final model.
void unrotated_steps_of(const std::string& reef, std::set<int>& steps) {
  if (!holds(reef + "stm")) {
    steps.insert({2, 3, 4, 5, 6, 7});
    return;
  }
  if (!holds(reef + "_krig_" + kChainType)) {
    if (!holds(reef + "_pgrm_" + kChainType)) steps.insert(3);
    steps.insert({4, 5, 7});
  }
  if (!holds(reef + "_pgeom")) steps.insert({6, 7});
  if (!holds(reef + "_finmod_p")) steps.insert(7);
}

std::vector<std::string> names_of(const std::set<int>& steps) {
  std::vector<std::string> names;
  for (const int step : steps) names.push_back(step_name(step));
  return names;
}

// Whether `table` has the field `field`; false for a table that cannot be read.
bool has_field(const std::string& table, const char* field) {
  try {
    const platform::dm::TableFileReader in(base::resolve(g_project_dir + "\\" + table + ".dm"));
    return in.find(field) >= 0;
  } catch (const std::exception&) {
    return false;
  }
}

// Whether a geological model the road's 7) reads will lack the planners' codes: one 6) makes anew, or
// one of `reefs` without PCODE.
bool codes_missing(const std::vector<std::string>& reefs, const std::set<int>& steps) {
  if (steps.contains(6)) return true;
  for (const std::string& reef : reefs)
    if (!has_field(reef + "_pgeom", "PCODE")) return true;
  return false;
}

// True when `model` was combined from final models brought back from rotated space.
bool combined_from_rotated_space(const std::string& model) {
  return has_field(model, kBroughtBackMark);
}

// Steps told in order after the words they follow: "... Run in order: 1. ...; 2. ...".
class InOrder {
 public:
  explicit InOrder(std::string words) : text_(std::move(words)) {}
  void step(const std::string& what) { text_ += " " + std::to_string(++count_) + ". " + what; }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
  int count_ = 0;
};

// The reefs a person may tick where the project holds nothing of the road yet: " (of A1, B and C)",
// the project's reef list; nothing without a usable list.
std::string offered(const std::vector<std::string>& reefs) {
  return reefs.empty() ? std::string() : " (of " + listed_steps(reefs) + ")";
}

// The grade-control window in one space, as a step of the advice begins: its frame named where the
// reefs are ticked for the first time. "On the Grade Control window's Geostatistical Options, with
// \"Rotated space\" off, ".
std::string window_with_space(bool first_time, bool rotated) {
  return std::string("On the Grade Control window") + (first_time ? "'s Geostatistical Options" : "") +
         ", with \"Rotated space\" " + (rotated ? "ticked" : "off") + ", ";
}

std::string lower_first(std::string text) {
  if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  return text;
}

// The window does not keep its ticks once the person leaves it for "Add Pcode/SG/Dissol": a step of the
// window after that one ticks them again.
constexpr const char* kTickedAgain =
    "the same reefs and the estimation variable again (the window does not keep them)";

// "Add Pcode/SG/Dissol" on `reefs` ("the reefs (A1)", "the same reefs").
std::string coding_step(const std::string& reefs) {
  return "\"Add Pcode/SG/Dissol\" with " + reefs +
         " ticked, which adds the codes the export needs to their geological models;";
}

// Reefs estimated in rotated space alone: 8) brings each rotated final model back onto the cells of the
// reef's geological model in real coordinates (<reef>_pgeom, made by 2) and 6) with "Rotated space" off
// from <reef>stm), and 9) combines what it brought back. The road leads from the first of those models
// the project lacks; the codes the export reads go onto the geological models before 8) brings the
// estimate back onto them.
std::string rotated_road_to_combined_model(const std::string& model, const std::vector<std::string>& reefs) {
  std::set<int> before;
  std::vector<std::string> made, without_codes;
  for (const std::string& reef : reefs) {
    if (!holds(reef + "_pgeom")) {
      before.insert(6);
      if (!holds(reef + "stm")) {
        before.insert(2);
        made.push_back(reef + "stm");
      }
      made.push_back(reef + "_pgeom");
    } else if (!has_field(reef + "_pgeom", "PCODE")) {
      without_codes.push_back(reef);
    }
  }
  const std::string named = "the reefs (" + listed(reefs) + ")";
  const std::string back = listed_steps({step_name(8), step_name(9)}) +
                           ", which bring their rotated estimates back to real coordinates and combine them, "
                           "and Apply";
  if (before.empty() && without_codes.empty())
    return model + ".dm is missing. " + window_with_space(true, true) + "tick " + named +
           " and the estimation variable, then " + back + "; then Grade Control Output to Minesight again.";
  InOrder road(model + ".dm is missing. Run in order:");
  if (!before.empty())
    road.step(lower_first(window_with_space(true, false)) + "tick " + named +
              " and the estimation variable, then " + listed_steps(names_of(before)) + ", which make " +
              listed_steps(made) +
              " in real coordinates for 8) to bring the rotated estimates back onto, and Apply;");
  road.step(coding_step(before.empty() ? named : "the same reefs"));
  road.step(lower_first(window_with_space(before.empty(), true)) + "tick " +
            (before.empty() ? named + " and the estimation variable" : std::string(kTickedAgain)) +
            ", then " + back + ";");
  road.step("Grade Control Output to Minesight again.");
  return road.text();
}

// The reefs of `reefs` the road would krige without a variogram model, told as left out of the advice:
// " B and C are left out: the project holds no variogram model of theirs (vparB_<variable>_ALL1 and
// vparC_<variable>_ALL1), which 4) ... read and Variography makes ...". Empty when none is.
std::string left_out(const std::vector<std::string>& reefs) {
  if (reefs.empty()) return {};
  std::vector<std::string> models;
  for (const std::string& reef : reefs) models.push_back("vpar" + reef + "_<variable>_" + kChainType);
  return " " + listed_steps(reefs) + (reefs.size() == 1 ? " is" : " are") +
         " left out: the project holds no variogram model of " + (reefs.size() == 1 ? "its" : "theirs") +
         " (" + listed_steps(models) +
         "), which 4) Update variograms and 5) Krig Model read and Variography makes with \"Model "
         "Variograms\".";
}

}  // namespace

std::string chain_road_to_combined_model(const std::string& model) {
  // Reefs estimated in rotated space alone: their estimate is brought back and combined in rotated space.
  const std::vector<std::string> reefs = project_reefs();
  std::vector<std::string> rotated, started, fresh;
  for (const std::string& reef : reefs) {
    if (holds("rt_" + reef + "_finmod_p") && !holds(reef + "_finmod_p"))
      rotated.push_back(reef);
    else if (holds(reef + "stm") || holds(reef + "_krig_" + kChainType) || holds(reef + "_pgeom") ||
             holds(reef + "_finmod_p"))
      started.push_back(reef);
    else
      fresh.push_back(reef);
  }
  if (!rotated.empty() && started.empty()) return rotated_road_to_combined_model(model, rotated);
  // The road krigs a reef that has no kriged model yet, which needs its variogram model: a reef without
  // one is not offered, so that no advice leads into a step that stops on it.
  std::vector<std::string> without_variograms;
  auto krigable = [&](std::vector<std::string>& candidates, bool kriged_by_road) {
    std::erase_if(candidates, [&](const std::string& reef) {
      if (!kriged_by_road && holds(reef + "_krig_" + kChainType)) return false;
      if (holds_variogram_model(reef)) return false;
      without_variograms.push_back(reef);
      return true;
    });
  };
  krigable(started, false);
  if (started.empty()) krigable(fresh, true);
  if (started.empty() && fresh.empty())
    return model + ".dm is missing, and no reef of the project can be kriged on the Grade Control window:" +
           left_out(without_variograms) + " Then Grade Control Output to Minesight again.";
  std::set<int> steps;
  for (const std::string& reef : started) unrotated_steps_of(reef, steps);
  if (started.empty()) steps.insert({2, 3, 4, 5, 6, 7});
  steps.insert(9);
  // A project that holds nothing of the road yet: the reefs offered are those of its reef list that the
  // road can krig.
  const std::string to_tick = started.empty() && without_variograms.empty()
                                  ? "the reefs to export" + offered(fresh)
                                  : "the reefs (" + listed(started.empty() ? fresh : started) + ")";
  const std::string ticked = "tick " + to_tick + " and the estimation variable, then ";
  const std::string leaving = left_out(without_variograms);
  if (!steps.contains(7) || !codes_missing(started, steps))
    return model + ".dm is missing." + leaving + " " + window_with_space(true, false) + ticked +
           listed_steps(names_of(steps)) + ", and Apply; then Grade Control Output to Minesight again.";
  // The export reads the planners' codes, which "Add Pcode/SG/Dissol" adds to the geological models
  // and 7) carries into the final models: the codes go in between, or 7) and 9) are run twice.
  std::set<int> before_codes, after_codes;
  for (const int step : steps) (step < 7 ? before_codes : after_codes).insert(step);
  InOrder road(model + ".dm is missing." + leaving + " Run in order:");
  if (!before_codes.empty())
    road.step(lower_first(window_with_space(true, false)) + ticked + listed_steps(names_of(before_codes)) +
              ", and Apply;");
  road.step(coding_step(before_codes.empty() ? to_tick : "the same reefs"));
  road.step(lower_first(window_with_space(before_codes.empty(), false)) + "tick " +
            (before_codes.empty() ? to_tick + " and the estimation variable" : kTickedAgain) + ", then " +
            listed_steps(names_of(after_codes)) + ", and Apply;");
  road.step("Grade Control Output to Minesight again.");
  return road.text();
}

std::string chain_road_to_planners_fields(const std::string& model, const std::string& field) {
  const bool rotated = combined_from_rotated_space(model);
  std::vector<std::string> reefs = reefs_of_final_models(), without_geological_model, without;
  for (const std::string& reef : reefs)
    if (!holds(reef + "_pgeom")) {
      without_geological_model.push_back(reef + "_pgeom");
      without.push_back(reef);
    }
  const std::string named = reefs.empty() ? "the reefs" : "the reefs (" + listed(reefs) + ")";
  InOrder road(model + " has no " + field +
               " field, which \"Add Pcode/SG/Dissol\" adds to the reefs' geological models." +
               (rotated ? " It was combined from the final models 8) Rotate Back data brought back from "
                          "rotated space; to keep their estimate run in order:"
                        : " Run in order:"));
  if (!without_geological_model.empty())
    road.step(
        lower_first(window_with_space(true, false)) + "tick the reefs (" + listed(without) +
        ") and the estimation variable, then 2) Create Start Models and 6) Create geological Model, which "
        "make " +
        listed(without_geological_model) + ", and Apply;");
  road.step("\"Add Pcode/SG/Dissol\" with " + named + " ticked;");
  // The window does not keep its ticks while the person adds the codes: they are ticked again.
  const std::string tick =
      "tick " + named + " and the estimation variable again (the window does not keep them), then ";
  if (rotated)
    road.step(
        lower_first(window_with_space(false, true)) + tick +
        "8) Rotate Back data and 9) Combine Reefs, which bring the rotated estimates back with the codes "
        "into " +
        model + ", and Apply;");
  else
    road.step(lower_first(window_with_space(false, false)) + tick +
              "7) Combine Geo and Grade Models and 9) Combine Reefs, which carry the codes into " + model +
              ", and Apply;");
  road.step("Grade Control Output to Minesight again.");
  return road.text();
}

bool combined_in_rotated_space(const std::string& model) {
  return combined_from_rotated_space(model);
}
