#include "patterndesign/blast_perimeters.h"

#include "base/text_rules.h"
#include "platform/datamine.h"
#include "shared/datamine_steps.h"
#include "shared/file_test.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"

std::string perimeter_id(std::string_view bench_text, std::string_view project_text) {
  std::string id(bench_text);
  if (project_text.size() == 1) id += "00";
  if (project_text.size() == 2) id += "0";
  return id + std::string(project_text);
}

namespace {

std::string field_selection() {
  std::string fields;
  for (std::size_t i = 0; i < kBlastPerimeterFields.size(); ++i) {
    fields += " *F" + std::to_string(i + 1) + "=" + kBlastPerimeterFields[i];
  }
  return fields;
}

}  // namespace

void m_corr_blast_per_p068() {
  run_procedure({261, " ", "m_corr_blast_per_p068.bas"}, [](Procedure& p) {
    if (!m_checkdatamine1()) return;
    auto& dm = p.create_datamine();
    // A cut copy left by an earlier run must not pass for this one.
    if (m_check_if_file_exist_f003("_tmp.dm")) dm.ParseCommand("delete  &IN=_tmp @CONFIRM=0");
    dm.ParseCommand("selcop  &IN=blast_per &OUT=_tmp" + field_selection() + " @KEEPALL=0");
    if (m_check_if_file_exist_f003("_tmp.dm")) dm.ParseCommand("copy  &IN=_tmp &OUT=blast_per");
    m_SlowDown_f029(base::to_int32(g_time_delay / 10.0));
    p.release_datamine();
  });
}
