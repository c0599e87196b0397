// The minimum mining cut: the optional dilution skin per ticked reef, then each ticked reef's
// samples exported to bha_insitu.csv and its holes' cuts written to the run's FLAG.csv.
#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "base/channels.h"
#include "base/drives.h"
#include "base/text_rules.h"
#include "gradecontrol/FRM_FLAGMIN.h"
#include "gradecontrol/dilution_skin.h"
#include "gradecontrol/export_lines.h"
#include "gradecontrol/mining_cut.h"
#include "platform/dialogs.h"
#include "platform/forms/asked_answer.h"
#include "shared/code_tables.h"
#include "shared/datamine_steps.h"
#include "shared/frm_reefs.h"
#include "shared/missing_input.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"

namespace {

constexpr const char* kInsituExport = "bha_insitu.csv";
constexpr const char* kCutFile = "FLAG.csv";
constexpr const char* kStep = "Flag min cw";
// The samples with the skin's (or the file's own) in-situ codes, which the cuts are read from.
constexpr const char* kSkinFile = "_tbha2";
// What the person chooses for the step to make its cuts or its skin.
constexpr const char* kToChoose =
    "tick the reefs, and \"Add Dilution to lithological reef unit\" or \"Minimum Mining Width\"";
constexpr const char* kBoreholeFileMaker =
    "Choose the borehole file with \"...\": a Datamine sample file with BHID, FROM, TO, REEF and SAMPID.";

std::vector<std::string> ticked_reefs() {
  auto& reefs = forms::instance<frm_reefs>();
  std::vector<std::string> codes;
  for (std::int16_t i = 1; i <= 39; ++i)
    if (reefs.rcb[i].value() == forms::vbChecked) codes.push_back(m_get_reef_f024(i));
  return codes;
}

// A grade field name goes into the export command as it is: one word of letters, digits and "_".
bool is_field_name(const std::string& name) {
  if (name.empty()) return false;
  for (unsigned char c : name)
    if (!std::isalnum(c) && c != '_') return false;
  return true;
}

std::vector<InsituRow> read_insitu_rows(Procedure& p) {
  std::vector<InsituRow> rows;
  for (const std::string& line : export_lines(p, kInsituExport)) rows.push_back(insitu_row_of(line));
  return rows;
}

}  // namespace

bool m_flagmin_p073() {
  bool complete = false;
  run_procedure({237, " ", "m_flagmin_p073.bas"}, [&complete](Procedure& p) {
    auto& form = forms::instance<FRM_FLAGMIN>();
    if (!m_checkdatamine1()) return;
    if (base::trim(form.Text4.text()).empty()) {
      dialogs::msg_box(kBoreholeFileMaker, dialogs::vbExclamation, kStep);
      return;
    }
    // The grade field of a gold project's samples.
    // It goes into the commands: a field name, asked again until it is one.
    static const forms::BoxRule field_rule = forms::BoxRule::name(
        [](std::string_view typed) { return is_field_name(base::trim(std::string(typed))); },
        "the grade field, one word of letters, digits and underscores, for example AU");
    const std::optional<std::string> answer =
        forms::ask({"estimation parameter", "Est par", "AU"}, field_rule);
    if (!answer) return;
    const std::string grade_field = base::trim(*answer);
    const double width = base::numeric_prefix(form.Text2.text()) / 100;
    const std::string borehole_file = form.Text4.text();
    const bool dilute = form.Check1.value() == forms::vbChecked;
    // Apply has checked the boxes: the skin is a number.
    const double dilution_cm = base::numeric_prefix(form.Text1.text());
    const auto reefs = ticked_reefs();
    base::ch_dir(g_project_dir);
    if (!needed_files_present(kStep, {{borehole_file + ".dm", kBoreholeFileMaker}})) return;
    const bool cut = form.Check2.value() == forms::vbChecked;
    // The run is read from the cuts it wrote to FLAG.csv (or, without the cut, from the skin it added).
    StepOutcome outcome(kStep, kToChoose);
    // Without a ticked reef, or with neither the skin nor the cut ticked, there is nothing to make.
    if (reefs.empty() || (!dilute && !cut)) {
      outcome.tell("", 0);
      return;
    }
    auto& dm = p.create_datamine();

    if (dilute) {
      const std::string dilution = base::number_text(dilution_cm / 100);
      const SkinSide side = form.Option2.value() ? SkinSide::Top : SkinSide::Bottom;
      for (const std::string& reef : reefs) {
        p.set_context("Dilution skin of reef " + reef);
        for (const std::string& command : dilution_skin_commands(borehole_file, reef, dilution, side))
          dm.ParseCommand(command);
        m_SlowDown_f029(g_time_delay);
      }
    } else {
      dm.ParseCommand("extra  &IN=" + borehole_file + " &OUT=_tbha2 @ECHO=0 'REEF_D;A8=REEF_I' '' 'GO'");
      m_SlowDown_f029(g_time_delay);
    }

    if (cut) {
      const WidenFrom from = form.Option4.value() ? WidenFrom::TopDown : WidenFrom::BottomUp;
      base::ch_dir(g_project_dir);
      // One FLAG.csv for the run: every ticked reef's holes, told apart by the code column. A run
      // that cuts nothing leaves the earlier FLAG.csv as it was.
      outcome.replace(StepOutput{kCutFile, {}});
      const int cuts = p.open_channel(kCutFile, base::OpenMode::Output);
      std::size_t written = 0;
      for (const std::string& reef : reefs) {
        p.set_context("Mining cut of reef " + reef);
        const std::string q = "\"";
        dm.ParseCommand("extra  &IN=_tbha2 &OUT=_tbha3 @ECHO=0 'REEF;A8=" + q + "x" + q +
                        "' 'IF (REEF_D==" + q + reef + q + " or REEF_I==" + q + reef + q + ")' 'REEF=" + q +
                        reef + q + "' 'END' '' 'GO'");
        read_back_output(dm,
                         "output  &IN=_tbha3 *F1=BHID *F2=FROM *F3=TO *F4=" + grade_field +
                             " *F5=REEF @CSV=1 @NODD=0 @ECHO=0 'bha_insitu.csv' ''",
                         kInsituExport, g_time_delay, "reef " + reef);
        base::ch_dir(g_project_dir);
        for (const std::string& line : mining_cut_lines(read_insitu_rows(p), reef, width, from)) {
          base::print(cuts, {line});
          ++written;
        }
      }
      p.close_channel(cuts);
      // A FLAG.csv without a cut is no result: the person is told why rather than "Complete".
      if (written == 0) {
        // Without the dilution part the code comes from the file's own REEF_I, which the dilution
        // part makes from REEF.
        outcome.cause("No hole of " + borehole_file + " holds a ticked reef in REEF_I or REEF_D: " +
                      std::string(kCutFile) + " holds no mining cut." +
                      (dilute ? ""
                              : " Without \"Add Dilution to lithological reef unit\" the borehole "
                                "file must carry the in-situ reef code REEF_I."));
      }
    } else if (const std::string skin = std::string(kSkinFile) + ".dm"; carries_values(skin, {"REEF_D"})) {
      // The skin alone: its coded samples are the run's result.
      outcome.expect(StepOutput{skin, {"REEF_D"}});
    } else {
      outcome.cause("No hole of " + borehole_file +
                    " holds a ticked reef in REEF: no dilution skin was added.");
    }
    p.release_datamine();
    complete = outcome.tell("Complete", dialogs::vbOKOnly);
  });
  return complete;
}
