#include "combination/split_class_session.h"

#include "base/channels.h"
#include "base/errors.h"
#include "base/text_rules.h"
#include "combination/split_class_import.h"
#include "platform/datamine.h"
#include "shared/cutoff_list.h"
#include "shared/datamine_steps.h"
#include "shared/file_test.h"
#include "shared/frm_message.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"

SplitClassSession::SplitClassSession(Procedure& p, platform::DatamineObject& dm, std::string ft,
                                     std::string prefix, Options waits)
    : p_(p), dm_(dm), ft_(std::move(ft)), prefix_(std::move(prefix)), waits_(waits) {}

void SplitClassSession::send(const std::string& command) {
  dm_.ParseCommand(command);
}

void SplitClassSession::wait() {
  m_SlowDown_f029(g_time_delay);
}

void SplitClassSession::wait_if(bool wanted) {
  if (wanted) wait();
}

int SplitClassSession::merge_files(const std::string& reef, const std::vector<std::string>& files) {
  const int out = p_.open_channel(kMergedRows, base::OpenMode::Output);
  int lines = 0;
  for (const auto& file : files) {
    p_.set_context("reef " + reef + ": " + file + " is missing");
    const int in = p_.open_channel(file, base::OpenMode::Input);
    while (!base::eof(in)) {
      const std::string line = base::line_input(in);
      if (base::trim(line).empty()) continue;
      base::print(out, {line});
      ++lines;
    }
    p_.close_channel(in);
  }
  p_.close_channel(out);
  return lines;
}

int SplitClassSession::class_count(const std::string& reef, std::size_t domains) {
  p_.set_context("No cut-off file (cur_cutff.txt)");
  const int classes = read_cutoff_grades(kMaxImportClasses - 1).count() + 1;
  // The model is made for the reef's domains together: "for A1 (2 domains)".
  forms::instance<frm_message>().Label1.set_caption("Create Kriging Efficiency and Confidence Model for " +
                                                    reef + " (" + std::to_string(domains) +
                                                    (domains == 1 ? " domain)" : " domains)"));
  return classes;
}

void SplitClassSession::open_parts(int classes) {
  sizes_ = class_part_sizes(classes);
  parts_.clear();
  for (std::size_t i = 0; i < sizes_.size(); ++i)
    parts_.push_back(p_.open_channel("_tmp" + std::to_string(i + 1) + ".txt", base::OpenMode::Output));
}

void SplitClassSession::write_parts(const std::string& reef, const std::vector<double>& leading,
                                    const std::vector<double>& classes) {
  p_.set_context("reef " + reef + ", block " + base::number_text(leading[0], base::Precision::Double) + " " +
                 base::number_text(leading[1], base::Precision::Double) + " " +
                 base::number_text(leading[2], base::Precision::Double));
  std::size_t first = 0;
  for (std::size_t i = 0; i < sizes_.size(); ++i) {
    std::vector<double> values;
    for (int k = 0; k < 2 * sizes_[i]; ++k)
      values.push_back(base::round_decimals(classes[first + static_cast<std::size_t>(k)], 4));
    first += static_cast<std::size_t>(2 * sizes_[i]);
    std::vector<double> wide(leading.begin(), leading.begin() + 4);
    if (i == 0) {
      wide = leading;
      wide.push_back(values.front());
      values.erase(values.begin());
    }
    try {
      base::print(parts_[i], {class_part_line(wide, values)});
    } catch (const base::RuntimeError& e) {
      // The fixed columns would shift: the user is told which block and value.
      p_.set_context(p_.id().context + ": " + e.description());
      throw;
    }
  }
}

void SplitClassSession::close_parts() {
  for (int part : parts_) p_.close_channel(part);
  parts_.clear();
}

void SplitClassSession::read_parts(const std::string& reef, const std::vector<std::string>& part1_fields,
                                   int classes) {
  const auto sizes = class_part_sizes(classes);
  int first = 1;
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    send(class_part_definition(i, part1_fields, first, sizes[i], waits_.blank_after_part1_leading));
    wait();
    send("unload-all-data");
    wait_if(waits_.after_unload_before_read);
    send(class_part_read(i, reef, ft_, sizes[i], static_cast<int>(part1_fields.size())));
    wait();
    first += sizes[i];
  }
}

void SplitClassSession::delete_if_present(const std::string& file) {
  if (m_check_if_file_exist_f003(file + ".dm")) send("delete  &IN=" + file + " @CONFIRM=0");
}

void SplitClassSession::merge_parts(const std::string& reef, int classes, const std::string& output) {
  const auto sizes = class_part_sizes(classes);
  send("unload-all-data");
  wait_if(waits_.in_merge);
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    const std::string indexed = "_tmp" + std::to_string(2 * i + 1),
                      sorted = "_tmp" + std::to_string(2 * i + 2);
    if (i == 0) delete_if_present(indexed);
    send("ijkgen  &PROTO=" + prefix_ + "sprogr &IN=" + reef + "km" + std::to_string(i + 1) + "_" + ft_ +
         " &OUT=" + indexed + " *X=XC *Y=YC *Z=ZC @PSMODEL=1");
    wait_if(waits_.in_merge);
    delete_if_present(sorted);
    send("sortx  &IN=" + indexed + " &OUT=" + sorted + " *KEY1=IJK @BINS=5 @ORDER=1");
    wait_if(waits_.in_merge);
  }
  // One part has nothing to merge with: it is the model (no stale _tmp4 is named).
  if (sizes.size() == 1) {
    send("sortx  &IN=_tmp2 &OUT=" + output + " *KEY1=IJK @BINS=5 @ORDER=1");
    wait_if(waits_.in_merge);
    return;
  }
  send("addmod  &IN1=_tmp2 &IN2=_tmp4 &OUT=_tmpm5 @TOLERNCE=0.0001");
  wait_if(waits_.in_merge);
  if (sizes.size() == 3) {
    send("addmod  &IN1=_tmpm5 &IN2=_tmp6 &OUT=_tmpm6 @TOLERNCE=0.0001");
    send("copy  &IN=_tmpm6 &OUT=_tmpm5");
    wait_if(waits_.in_merge);
  }
  send("sortx  &IN=_tmpm5 &OUT=" + output + " *KEY1=IJK @BINS=5 @ORDER=1");
  wait_if(waits_.in_merge);
}
