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
#include "shell/step_registry.h"

namespace {

constexpr const char* kMerged = "_tmpkm.txt";
constexpr const char* kEfficiency = "_tmp_kce.txt";
constexpr int kLeadingFields = 5;  // XC, YC, ZC, PROPGR and the estimate

const bool registered = (shell::register_step_routine("m_dm_imp_tpgp_p070", m_dm_imp_tpgp_p070), true);

struct Import {
  Procedure& p;
  platform::DatamineObject& dm;
  std::string ft, prefix;

  void send(const std::string& command) { dm.ParseCommand(command); }
  void wait() { m_SlowDown_f029(g_time_delay); }

  // The reef's parcels lines, domain after domain, copied unchanged into _tmpkm.txt; how many.
  int merge_parcels(const std::string& reef, const std::vector<std::string>& domains) {
    const int out = p.open_channel(kMerged, base::OpenMode::Output);
    int lines = 0;
    for (const auto& dom : domains) {
      const std::string file = "w" + reef + "d" + dom + "_" + ft + ".csv";
      p.set_context("reef " + reef + ": parcels file " + file);
      const int in = p.open_channel(file, base::OpenMode::Input);
      while (!base::eof(in)) {
        const std::string line = base::line_input(in);
        if (base::trim(line).empty()) continue;
        base::print(out, {line});
        ++lines;
      }
      p.close_channel(in);
    }
    p.close_channel(out);
    return lines;
  }

  // The part files and the efficiency file from _tmpkm.txt; the estimate's field name.
  std::string write_part_files(const std::string& reef, int classes) {
    const auto sizes = class_part_sizes(classes);
    const int in = p.open_channel(kMerged, base::OpenMode::Input);
    std::vector<int> parts;
    for (std::size_t i = 0; i < sizes.size(); ++i)
      parts.push_back(p.open_channel("_tmp" + std::to_string(i + 1) + ".txt", base::OpenMode::Output));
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
        base::raise_error(13, std::string(kMerged) + " line " + std::to_string(line_number) +
                                  " does not hold " + std::to_string(9 + 2 * classes) + " values");
      par = row->variable;
      const double estimate = base::cut_decimals(row->estimate, 3);
      p.set_context("reef " + reef + ", block " + base::number_text(row->x, base::Precision::Double) + " " +
                    base::number_text(row->y, base::Precision::Double) + " " +
                    base::number_text(row->z, base::Precision::Double));
      int first = 0;
      for (std::size_t i = 0; i < sizes.size(); ++i) {
        std::vector<double> values;
        for (int k = 0; k < 2 * sizes[i]; ++k)
          values.push_back(base::round_decimals(row->classes[static_cast<std::size_t>(first + k)], 4));
        first += 2 * sizes[i];
        std::vector<double> wide = {row->x, row->y, row->z, row->propgr};
        if (i == 0) {
          wide.push_back(estimate);
          wide.push_back(values.front());
          values.erase(values.begin());
        }
        try {
          base::print(parts[i], {class_part_line(wide, values)});
        } catch (const base::RuntimeError& e) {
          // The fixed columns would shift: the user is told which block and value.
          p.set_context(p.id().context + ": " + e.description());
          throw;
        }
      }
      base::print(efficiency, {item(row->x) + "," + item(row->y) + "," + item(row->z) + "," + item(estimate) +
                               "," + item(row->lowc) + "," + item(row->bef)});
    }
    p.close_channel(efficiency);
    for (int part : parts) p.close_channel(part);
    p.close_channel(in);
    return par;
  }

  static std::string item(double value) { return base::label_text(value, base::Precision::Double) + " "; }

  void efficiency_model(const std::string& reef, const std::string& par) {
    const std::string model = prefix + reef + "_kce" + ft;
    send("unload-all-data");
    send("inpfil  &OUT=_tmp_kce @PRINT=0 '' 'XC' '' '' '' 'YC' '' '' '' 'ZC' '' '' '' '" + par +
         "' '' '' '' 'LOWC' '' '' '' 'BEF' '' '' '' '!' 'Y' '_tmp_kce.txt'");
    send("ijkgen  &PROTO=" + prefix + "sprogr &IN=_tmp_kce &OUT=_tmps *X=XC *Y=YC *Z=ZC @PSMODEL=1");
    send("sortx  &IN=_tmps &OUT=" + model + " *KEY1=IJK @BINS=5 @ORDER=1");
    wait();
    if (forms::instance<FRM_PROP>().Option3.value()) {
      // The model has no AUBLK: the proportional form is keyed on the estimate's field.
      send("promod  &IN=" + model + " &OUT=_TMPM *KEY1=" + par +
           " @DENSITY=1.0 @OVERLAP=2 @OPTIMISE=2 @TOL=0.001 @PRINT=0 @ECHO=0");
      send("copy  &IN=_tmpm &OUT=" + prefix + reef + "_kce_" + ft);
      wait();
    }
    wait();
  }

  void read_parts(const std::string& reef, const std::string& par, int classes) {
    const auto sizes = class_part_sizes(classes);
    int first = 1;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
      send(class_part_definition(i, {"XC", "YC", "ZC", "PROPGR", par}, first, sizes[i]));
      wait();
      send("unload-all-data");
      wait();
      send(class_part_read(i, reef, ft, sizes[i], kLeadingFields));
      wait();
      first += sizes[i];
    }
  }

  void delete_if_present(const std::string& file) {
    if (m_check_if_file_exist_f003(file + ".dm")) send("delete  &IN=" + file + " @CONFIRM=0");
  }

  // Each part model indexed on the grade prototype and sorted (_tmp2, _tmp4, _tmp6), then merged.
  void merge_parts(const std::string& reef, int classes) {
    const auto sizes = class_part_sizes(classes);
    send("unload-all-data");
    wait();
    for (std::size_t i = 0; i < sizes.size(); ++i) {
      const std::string indexed = "_tmp" + std::to_string(2 * i + 1),
                        sorted = "_tmp" + std::to_string(2 * i + 2);
      if (i == 0) delete_if_present(indexed);
      send("ijkgen  &PROTO=" + prefix + "sprogr &IN=" + reef + "km" + std::to_string(i + 1) + "_" + ft +
           " &OUT=" + indexed + " *X=XC *Y=YC *Z=ZC @PSMODEL=1");
      wait();
      delete_if_present(sorted);
      send("sortx  &IN=" + indexed + " &OUT=" + sorted + " *KEY1=IJK @BINS=5 @ORDER=1");
      wait();
    }
    const std::string output = prefix + reef + "_tpgp_" + ft;
    // One part has nothing to merge with: it is the model.
    if (sizes.size() == 1) {
      send("sortx  &IN=_tmp2 &OUT=" + output + " *KEY1=IJK @BINS=5 @ORDER=1");
      wait();
      return;
    }
    send("addmod  &IN1=_tmp2 &IN2=_tmp4 &OUT=_tmpm5 @TOLERNCE=0.0001");
    wait();
    if (sizes.size() == 3) {
      send("addmod  &IN1=_tmpm5 &IN2=_tmp6 &OUT=_tmpm6 @TOLERNCE=0.0001");
      send("copy  &IN=_tmpm6 &OUT=_tmpm5");
      wait();
    }
    send("sortx  &IN=_tmpm5 &OUT=" + output + " *KEY1=IJK @BINS=5 @ORDER=1");
    wait();
  }
};

}  // namespace

std::optional<ParcelLine> read_parcel_line(const std::string& line, int classes) {
  const auto items = base::read_items(line);
  if (items.size() != static_cast<std::size_t>(9 + 2 * classes)) return std::nullopt;
  std::vector<double> values;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i == 7 || i == 8) continue;
    const auto value = base::parse_number(items[i]);
    if (!value) return std::nullopt;
    values.push_back(*value);
  }
  ParcelLine row{values[0], values[1], values[2], values[3], values[4], values[5], values[6], items[7], {}};
  row.classes.assign(values.begin() + 7, values.end());
  return row;
}

void m_dm_imp_tpgp_p070() {
  std::string reef_in_work;
  run_procedure({264, "Open Datamine program", "m_dm_imp_tpgp_p070"}, [&](Procedure& p) {
    if (!m_checkdatamine1()) return;
    p.on_failure([&reef_in_work, &p] {
      dialogs::msg_box(
          "The proportion model of reef " + reef_in_work + " was not imported: " + p.id().context + ".",
          dialogs::vbExclamation);
    });
    Import import{p, p.create_datamine(), m_get_ftype_f010(forms::instance<Frm_lm_ft>().type_index()),
                  g_rotated == kTrue ? "rt_" : ""};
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
      std::vector<std::string> domains;
      for (std::int16_t j = 1; j <= count; ++j)
        domains.push_back(
            std::to_string(base::to_int32(base::numeric_prefix(listed[static_cast<std::size_t>(j)]))));
      if (import.merge_parcels(reef, domains) == 0) {
        // Without rows there is nothing to define fields from.
        dialogs::msg_box("Reef " + reef + " has no parcels to import: it is skipped.",
                         dialogs::vbExclamation);
        continue;
      }
      p.set_context("No cut-off file (cur_cutff.txt)");
      const int classes = read_cutoff_grades(kMaxImportClasses - 1).count() + 1;
      forms::instance<frm_message>().Label1.set_caption(
          "Create Kriging Efficiency and Confidence Model for " + reef + " Domain " +
          base::label_text(static_cast<long>(count) + 1));
      const std::string par = import.write_part_files(reef, classes);
      import.wait();
      p.set_context("Error in importing ascii file to dm format");
      import.efficiency_model(reef, par);
      import.read_parts(reef, par, classes);
      import.merge_parts(reef, classes);
    }
    p.release_datamine();
    dialogs::msg_box("Complete", dialogs::vbInformation);
  });
}
