#include "reporting/tavrin_blocks.h"

#include <memory>
#include <string>
#include <vector>

#include "base/clock.h"
#include "platform/datamine.h"
#include "platform/dialogs.h"
#include "platform/forms/asked_answer.h"
#include "reporting/mining_block_models.h"
#include "shared/datamine_steps.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"
#include "shared/told_stop.h"

namespace {

constexpr const char* kMetals[] = {"_pge", "_cu", "_ni"};
constexpr const char* kModelSuffixes[] = {"mod_dd", "mod_ddc", "mod_dd1"};

void wait() {
  m_SlowDown_f029(g_time_delay);
}

std::string model_name(int block, const std::string& reef, int metal) {
  return "mb" + std::to_string(block) + "_" + reef + kMetals[metal];
}

void table_model(platform::DatamineObject& dm, const std::string& model,
                 const std::vector<std::string>& labels, MiningBlockModelRun& run) {
  extract_model_geometry(dm, model, 2);
  send_extract(dm,
               "output  &IN=_tmpw *F1=PCODE *F2=DISSOL *F3=SG *F4=WSG *F5=CW *F6=TP1 *F7=TP2 *F8=TP3 *F9=TP4 "
               "*F10=TP5 *F11=TP6 *F12=TP7 *F13=GP1 *F14=GP2 *F15=GP3 *F16=GP4 *F17=GP5 *F18=GP6 *F19=GP7 "
               "@CSV=1 @NODD=0 @ECHO=0 '_tmpres.csv'",
               "_tmpres.csv", 4, model);
  const ModelExtract extract = read_model_extracts({}, run.diluted, run.undiluted_cells);
  run.note_absent(model, extract.absent);
  append_whittle_block(mining_block_table_text(model, base::date_mdy(base::now()), labels, extract.table));
}

}  // namespace

void m_tavrin_p076() {
  run_procedure({243, " ", "m_tavrin_p076.bas"}, [](Procedure& p) {
    if (!m_checkdatamine1()) return;
    auto& dm = p.create_datamine();
    const auto blocks = ask_block_count("Number of mining blocks");
    if (!blocks) return;
    const auto reef = ask_mining_block_name("Reef", "B");
    if (!reef) return;
    g_current_reef = *reef;
    const auto perimeter = ask_mining_block_name("Mining block perimeter file", "b_block");
    if (!perimeter) return;
    // Each block's models must hold cells: a colour the perimeter file lacks leaves an empty model.
    StepOutcome outcome("The mining-block models");
    if (*blocks == 0) outcome.cause("no block was asked for: the number of mining blocks is 0");
    for (int i = 1; i <= *blocks; ++i) {
      for (int metal = 0; metal < 3; ++metal) outcome.expect(StepOutput{model_name(i, *reef, metal) + ".dm"});
      for (int metal = 0; metal < 3; ++metal)
        dm.ParseCommand("selexy  &IN=rr1_" + *reef + kModelSuffixes[metal] + " &PERIM=" + *perimeter +
                        " &OUT=" + model_name(i, *reef, metal) +
                        " *X=XC *Y=YC @OUTSIDE=0 @PRINT=0 {COLOUR=" + std::to_string(i) + "}");
      wait();
    }
    p.release_datamine();
    outcome.tell("Complete", dialogs::vbInformation);
  });
}

void m_tavrinres_p077() {
  run_procedure({296, " ", "m_tavrinres_p077.bas"}, [](Procedure& p) {
    if (!m_checkdatamine1()) return;
    auto& dm = p.create_datamine();
    MiningBlockModelRun run(p, "The mining-block tables");
    const auto diluted = forms::ask_yes_no({"diluted Y  ", {}, "N"});
    const auto blocks = diluted ? ask_block_count("Number of blocks") : std::nullopt;
    const auto reef = blocks ? ask_mining_block_name("Reef", "B") : std::nullopt;
    if (!reef) return MiningBlockModelRun::restore_windows();
    g_current_reef = *reef;
    run.diluted = *diluted;
    const auto note = std::make_shared<StopNote>(StopNote{"The mining-block tables", "", ""});
    run_telling_stops(p, note, [&] {
      // The labels are read once: a cut-off list that cannot serve stops the run before any model.
      const std::vector<std::string> labels =
          *blocks > 0 ? mining_block_row_labels() : std::vector<std::string>{};
      for (int i = 1; i <= *blocks; ++i)
        for (int metal = 0; metal < 3; ++metal) {
          const std::string model = model_name(i, *reef, metal);
          run.table(model, (i - 1) * 3 + metal + 1, *blocks * 3,
                    [&] { table_model(dm, model, labels, run); });
        }
    });
    run.finish(p);
  });
}
