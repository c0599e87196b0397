#include "combination/m_dm_imp_tpgp_p070.h"

#include <algorithm>
#include <cmath>

#include "base/channels.h"
#include "base/cut_decimals.h"
#include "base/drives.h"
#include "base/errors.h"
#include "base/text_rules.h"
#include "blockmodels/frm_prop.h"
#include "combination/split_class_import.h"
#include "combination/split_class_session.h"
#include "platform/datamine.h"
#include "platform/dialogs.h"
#include "shared/Frm_lm_ft.h"
#include "shared/code_tables.h"
#include "shared/counting.h"
#include "shared/cutoff_list.h"
#include "shared/datamine_steps.h"
#include "shared/file_test.h"
#include "shared/frm_message.h"
#include "shared/frm_reefs.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"
#include "shell/step_registry.h"

namespace {

constexpr const char* kEfficiency = "_tmp_kce.txt";

const bool registered = (shell::register_step_routine("m_dm_imp_tpgp_p070", m_dm_imp_tpgp_p070), true);

std::string item(double value) {
  return base::label_text(value, base::Precision::Double) + " ";
}

// The part files and the efficiency file from _tmpkm.txt; the estimate's field name (of the last row).
std::string write_part_files(Procedure& p, SplitClassSession& import, const std::string& reef, int classes) {
  const int in = p.open_channel(kMergedRows, base::OpenMode::Input);
  import.open_parts(classes);
  const int efficiency = p.open_channel(kEfficiency, base::OpenMode::Output);
  const double length = static_cast<double>(base::lof(in));
  auto& bar = forms::instance<frm_message>().ProgressBar1;
  std::string par;
  int line_number = 0;
  while (!base::eof(in)) {
    const std::string text = base::line_input(in);
    ++line_number;
    bar.set_value(static_cast<float>(
        std::min(100.0, std::floor(static_cast<double>(base::loc(in)) * 128 / length * 100))));
    const auto row = read_parcel_line(text, classes);
    if (!row)
      base::raise_error(13, std::string(kMergedRows) + " line " + std::to_string(line_number) +
                                " does not hold " + std::to_string(9 + 2 * classes) + " values");
    par = row->variable;
    const double estimate = base::cut_decimals(row->estimate, 3);
    import.write_parts(reef, {row->x, row->y, row->z, row->propgr, estimate}, row->classes);
    base::print(efficiency, {item(row->x) + "," + item(row->y) + "," + item(row->z) + "," + item(estimate) +
                             "," + item(row->lowc) + "," + item(row->bef)});
  }
  p.close_channel(efficiency);
  import.close_parts();
  p.close_channel(in);
  return par;
}

void efficiency_model(SplitClassSession& import, const std::string& reef, const std::string& par) {
  const std::string model = import.prefix() + reef + "_kce" + import.ft();
  import.send("unload-all-data");
  import.send("inpfil  &OUT=_tmp_kce @PRINT=0 '' 'XC' '' '' '' 'YC' '' '' '' 'ZC' '' '' '' '" + par +
              "' '' '' '' 'LOWC' '' '' '' 'BEF' '' '' '' '!' 'Y' '_tmp_kce.txt'");
  import.send("ijkgen  &PROTO=" + import.prefix() +
              "sprogr &IN=_tmp_kce &OUT=_tmps *X=XC *Y=YC *Z=ZC @PSMODEL=1");
  import.send("sortx  &IN=_tmps &OUT=" + model + " *KEY1=IJK @BINS=5 @ORDER=1");
  import.wait();
  if (forms::instance<FRM_PROP>().Option3.value()) {
    // The model has no AUBLK: the proportional form is keyed on the estimate's field.
    import.send("promod  &IN=" + model + " &OUT=_TMPM *KEY1=" + par +
                " @DENSITY=1.0 @OVERLAP=2 @OPTIMISE=2 @TOL=0.001 @PRINT=0 @ECHO=0");
    import.send("copy  &IN=_tmpm &OUT=" + import.prefix() + reef + "_kce_" + import.ft());
    import.wait();
  }
  import.wait();
}

}  // namespace

std::optional<ParcelLine> read_parcel_line(const std::string& line, int classes) {
  const auto items = base::read_item_views(line);
  if (items.size() != static_cast<std::size_t>(9 + 2 * classes)) return std::nullopt;
  std::vector<double> values;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i == 7 || i == 8) continue;
    const auto value = base::parse_number(items[i]);
    if (!value) return std::nullopt;
    values.push_back(*value);
  }
  ParcelLine row{
      values[0], values[1], values[2], values[3], values[4], values[5], values[6], std::string(items[7]), {}};
  row.classes.assign(values.begin() + 7, values.end());
  return row;
}

void m_dm_imp_tpgp_p070() {
  // Its caller, the parcels step, reads the outcome from g_step_done: set only when the models are written.
  g_step_done = kFalse;
  std::string reef_in_work;
  // The outcome is read from the proportion models written.
  StepOutcome outcome("The proportion model import");
  run_procedure({264, "Open Datamine program", "m_dm_imp_tpgp_p070"}, [&](Procedure& p) {
    if (!m_checkdatamine1()) return;
    p.on_failure([&reef_in_work, &p] {
      dialogs::msg_box(
          "The proportion model of reef " + reef_in_work + " was not imported: " + p.id().context + ".",
          dialogs::vbExclamation);
    });
    SplitClassSession import(p, p.create_datamine(),
                             m_get_ftype_f010(forms::instance<Frm_lm_ft>().type_index()),
                             g_rotated == kTrue ? "rt_" : "", {});
    import.send("unload-all-data");
    import.wait();
    p.set_context("");
    auto& reefs = forms::instance<frm_reefs>();
    for (std::int16_t i = 1; i <= kReefCount; ++i) {
      if (reefs.rcb[i].value() != forms::vbChecked) continue;
      reef_in_work = m_get_reef_f024(i);
      const std::string& reef = reef_in_work;
      std::vector<std::string> listed;
      const std::int16_t count = m_get_NumOfDomains_f017(reef, listed);
      base::ch_dir(g_project_dir);
      std::vector<std::string> files;
      for (std::int16_t j = 1; j <= count; ++j)
        files.push_back(
            "w" + reef + "d" +
            std::to_string(base::to_int32(base::numeric_prefix(listed[static_cast<std::size_t>(j)]))) + "_" +
            import.ft() + ".csv");
      if (import.merge_files(reef, files) == 0) {
        // Without rows there is nothing to define fields from.
        outcome.cause("reef " + reef + " has no parcels to import: its files w" + reef + "d<domain>_" +
                      import.ft() + ".csv hold none");
        continue;
      }
      const int classes = import.class_count(reef, static_cast<std::size_t>(count));
      const std::string par = write_part_files(p, import, reef, classes);
      import.wait();
      p.set_context("Error in importing ascii file to dm format");
      efficiency_model(import, reef, par);
      import.read_parts(reef, {"XC", "YC", "ZC", "PROPGR", par}, classes);
      import.merge_parts(reef, classes, import.prefix() + reef + "_tpgp_" + import.ft());
      outcome.expect(StepOutput{import.prefix() + reef + "_tpgp_" + import.ft() + ".dm"});
    }
    p.release_datamine();
    // Finished, it says nothing: it runs as the end of the parcels (or the LDC model), which tells the
    // outcome of the run once; a second "Complete" before theirs would tell the person nothing.
    if (outcome.tell("", dialogs::vbInformation)) g_step_done = kTrue;
  });
}
