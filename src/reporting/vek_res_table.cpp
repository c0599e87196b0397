#include "reporting/vek_res_table.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/clock.h"
#include "platform/datamine.h"
#include "platform/dialogs.h"
#include "platform/forms/asked_answer.h"
#include "reporting/mining_block_models.h"
#include "reporting/whittle_log.h"
#include "shared/datamine_steps.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shared/told_stop.h"

namespace {

constexpr int kVekBlocks = 108;
constexpr const char* kReefs[] = {"_blr", "_bir", "_bur"};

// The items of _tmpres.csv averaged over the cells, in the order of the table's last columns.
constexpr std::size_t kUcmkgt = 0, kDip = 3, kCw = 4;

void wait() {
  m_SlowDown_f029(g_time_delay);
}

void table_model(platform::DatamineObject& dm, const std::string& model,
                 const std::vector<std::string>& labels, MiningBlockModelRun& run) {
  extract_model_geometry(dm, model, 0);
  dm.ParseCommand("unload-all-data");
  dm.ParseCommand("unload-all-data");
  wait();
  send_extract(
      dm,
      "output  &IN=_tmpw *F1=UCMKGT *F2=DISSOL *F3=SG *F4=DIP *F5=CW *F6=TP1 *F7=TP2 *F8=TP3 *F9=TP4 "
      "*F10=TP5 *F11=TP6 *F12=TP7 *F13=GP1 *F14=GP2 *F15=GP3 *F16=GP4 *F17=GP5 *F18=GP6 *F19=GP7 "
      "@CSV=1 @NODD=0 @ECHO=0 '_tmpres.csv'",
      "_tmpres.csv", 0, model);
  dm.ParseCommand("copy  &IN=_tmpw &OUT=_tmpo");
  wait();
  const ModelExtract extract = read_model_extracts({kCw, kDip, kUcmkgt}, run.diluted, run.undiluted_cells);
  run.note_absent(model, extract.absent);
  std::string means;
  for (std::size_t k = 0; k < extract.means.size(); ++k)
    means += (k > 0 ? "," : "") + whittle_number(extract.means[k]);
  // The three means close every row; the last of them carries its own column name.
  append_whittle_block(mining_block_table_text(model, base::date_mdy(base::now()), labels, extract.table,
                                               "cw,dip,ucmkgt",
                                               std::vector<std::string>(kMiningBlockClasses, means)));
}

}  // namespace

void m_vek_res_p062() {
  run_procedure({335, " ", "m_vek_res_p062.bas"}, [](Procedure& p) {
    if (!m_checkdatamine1()) return;
    auto& dm = p.create_datamine();
    MiningBlockModelRun run(p, "The Vek mining-block table");
    const auto diluted = forms::ask_yes_no({"diluted Y  ", {}, "N"});
    const auto answered_blocks = diluted ? ask_block_count("Number of blocks") : std::nullopt;
    if (!answered_blocks) return MiningBlockModelRun::restore_windows();
    // The project has 108 blocks; the answer chooses how many of them, from block 1, are tabled.
    const int blocks = std::min(*answered_blocks, kVekBlocks);
    run.diluted = *diluted;
    const auto note = std::make_shared<StopNote>(StopNote{"The Vek mining-block table", "", ""});
    run_telling_stops(p, note, [&] {
      const std::vector<std::string> labels =
          blocks > 0 ? mining_block_row_labels() : std::vector<std::string>{};
      for (int b = 1; b <= blocks; ++b)
        for (int r = 0; r < 3; ++r) {
          const std::string model = "mb" + std::to_string(b) + kReefs[r];
          run.table(model, (b - 1) * 3 + r + 1, blocks * 3, [&] { table_model(dm, model, labels, run); });
        }
    });
    run.finish(p);
  });
}
