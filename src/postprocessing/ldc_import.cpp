#include "postprocessing/ldc_import.h"

#include <string>
#include <vector>

#include "base/channels.h"
#include "base/cut_decimals.h"
#include "base/errors.h"
#include "base/text_rules.h"
#include "combination/split_class_import.h"
#include "combination/split_class_session.h"
#include "platform/dialogs.h"
#include "postprocessing/post_run.h"
#include "postprocessing/post_step_inputs.h"
#include "shared/cutoff_list.h"
#include "shared/datamine_steps.h"
#include "shared/frm_message.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"

namespace {

constexpr int kLeadingItems = 6;  // XC, YC, ZC, PROPGR, AU, AU_LDC

// The part files from _tmpkm.txt: AU cut to 3 decimals, AU_LDC as read.
void write_part_files(Procedure& p, SplitClassSession& import, const std::string& reef, int classes) {
  const int in = p.open_channel(kMergedRows, base::OpenMode::Input);
  import.open_parts(classes);
  int line_number = 0;
  while (!base::eof(in)) {
    const std::string line = base::line_input(in);
    ++line_number;
    const auto items = base::read_items(line);
    std::vector<double> values;
    for (const auto& item : items) {
      const auto value = base::parse_number(item);
      if (!value) break;
      values.push_back(*value);
    }
    if (items.size() != static_cast<std::size_t>(kLeadingItems + 2 * classes) ||
        values.size() != items.size())
      base::raise_error(13, std::string(kMergedRows) + " line " + std::to_string(line_number) +
                                " does not hold " + std::to_string(kLeadingItems + 2 * classes) + " numbers");
    import.write_parts(
        reef, {values[0], values[1], values[2], values[3], base::cut_decimals(values[4], 3), values[5]},
        std::vector<double>(values.begin() + kLeadingItems, values.end()));
  }
  import.close_parts();
  p.close_channel(in);
}

// The command that reads one domain's CSV into the Datamine file of its name (ldc_<reef>_d<dom>), the
// block file the LDC model combination places on the grade prototype: the CSV's own fields, XC, YC,
// ZC, PROPGR, AU, AU_LDC, then TP and GP of every class.
std::string block_file_read(const std::string& csv, int classes) {
  std::vector<std::string> fields{"XC", "YC", "ZC", "PROPGR", "AU", "AU_LDC"};
  for (int k = 1; k <= classes; ++k) {
    fields.push_back("TP" + std::to_string(k));
    fields.push_back("GP" + std::to_string(k));
  }
  std::string command =
      "inpfil  &OUT=" + csv.substr(0, csv.size() - std::string(".csv").size()) + " @PRINT=0 ''";
  for (const std::string& name : fields) command += " '" + name + "' '' '' ''";
  return command + " '!' 'Y' '" + csv + "'";
}

}  // namespace

void m_import_ldc_p024() {
  const auto in = post_step_inputs();
  std::string reef_in_work;
  // The outcome is read from the LDC models and block files written.
  StepOutcome outcome("The LDC model import");
  run_procedure({290, "Open Datamine program", "m_import_ldc_p023"}, [&](Procedure& p) {
    if (!m_checkdatamine1()) return;
    p.on_failure([&reef_in_work, &p] {
      dialogs::msg_box("The LDC model of reef " + reef_in_work + " was not imported: " + p.id().context + ".",
                       dialogs::vbExclamation);
    });
    // Named by g_rotated, as the blocks it is built from were read.
    SplitClassSession import(
        p, p.create_datamine(), in.ft, in.prefix,
        {.after_unload_before_read = false, .in_merge = false, .blank_after_part1_leading = true});
    import.send("unload-all-data");
    p.set_context("");
    for (const std::string& reef : ticked_reefs()) {
      reef_in_work = reef;
      std::vector<std::string> files;
      for (const auto& dom : reef_domain_codes(reef))
        files.push_back("ldc_" + reef + "_d" + domain_file_number(dom) + ".csv");
      if (import.merge_files(reef, files) == 0) {
        outcome.cause("reef " + reef + " has no LDC blocks to import: its files ldc_" + reef +
                      "_d<domain>.csv hold none");
        continue;
      }
      const int classes = import.class_count(reef, files.size());
      write_part_files(p, import, reef, classes);
      import.send("unload-all-data");
      import.wait();
      p.set_context("Error in importing ascii file to dm format");
      import.read_parts(reef, {"XC", "YC", "ZC", "PROPGR", "AU", "AU_LDC"}, classes);
      import.merge_parts(reef, classes, in.prefix + reef + "_ldc_" + in.ft);
      outcome.expect(StepOutput{in.prefix + reef + "_ldc_" + in.ft + ".dm"});
      p.set_context("reef " + reef + ": the block files ldc_" + reef + "_d<dom> were not written");
      for (const std::string& file : files) {
        import.send(block_file_read(file, classes));
        outcome.expect(StepOutput{file.substr(0, file.size() - std::string(".csv").size()) + ".dm"});
      }
    }
    p.release_datamine();
    // Finished, it says nothing: it runs as the end of the LDC model, which tells the run's outcome once.
    outcome.tell("", dialogs::vbInformation);
  });
}
