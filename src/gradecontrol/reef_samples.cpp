#include "gradecontrol/reef_samples.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "base/channels.h"
#include "base/drives.h"
#include "base/text_rules.h"
#include "gradecontrol/export_lines.h"
#include "platform/datamine.h"
#include "platform/dialogs.h"
#include "shared/code_tables.h"
#include "shared/datamine_steps.h"
#include "shared/existence_tests.h"
#include "shared/file_test.h"
#include "shared/frm_reefs.h"
#include "shared/listed_words.h"
#include "shared/named_controls.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shared/step_outputs.h"
#include "shared/step_refusal.h"
#include "shell/step_registry.h"

namespace {
constexpr const char* kKeysExport = "_reef_keys.csv";
}  // namespace

const char* flag_samples_file() {
  return g_site_profile == 6 ? "bhabl" : "bha";
}

void keep_used_samples(platform::DatamineObject& dm, const std::string& from, const std::string& samples) {
  const bool has_use = m_check_if_dmfieldexist_f001(from, "ASS_USE");
  dm.ParseCommand("copy  &IN=" + from + " &OUT=" + samples + (has_use ? " {ASS_USE='Y'}" : ""));
}

std::vector<std::int16_t> ticked_reef_indexes() {
  auto& reefs = forms::instance<frm_reefs>();
  std::vector<std::int16_t> indexes;
  for (std::int16_t i = 1; i <= kReefCount; ++i)
    if (reefs.rcb[i].value() == forms::vbChecked) indexes.push_back(i);
  return indexes;
}

std::string reef_perimeter_selection(const std::string& input, const std::string& reef) {
  return "selper  &IN=" + input +
         " &PERIMIN=reef_per &OUT=_tmp *X=X *Y=Y *Z=Z @OUTSIDE=0 @CLIP=0 @DPLUS=10 @DMINUS=0 @PRINT=0 "
         "{REEF='" +
         reef + "'}";
}

void select_reef_samples(platform::DatamineObject& dm, const std::string& samples, std::int16_t index,
                         const std::string& reef) {
  if (g_domain_type == 3) {
    dm.ParseCommand(reef_perimeter_selection(samples, reef));
  } else {
    dm.ParseCommand("copy  &IN=reef_tr &OUT=_tmp_tr {WFVALUE=" + base::number_text(m_get_WFN_f025(index)) +
                    "}");
    dm.ParseCommand("seltri  &IN=" + samples +
                    " &OUT=_tmp &WIRETR=_tmp_tr &WIREPT=reef_pt *X=X *Y=Y *Z=Z @SELECT=3 @TOLERANC=0.0001");
  }
  m_SlowDown_f029(g_time_delay);
}

void join_reef_files(platform::DatamineObject& dm, int count) {
  dm.ParseCommand("copy  &IN=_tmpf1 &OUT=_tmpf");
  m_SlowDown_f029(g_time_delay);
  for (int j = 2; j <= count; ++j) {
    dm.ParseCommand("append  &IN1=_tmpf &IN2=_tmpf" + std::to_string(j) +
                    " &OUT=_tmp @SEQUENCE=0 @PROTODD=0 @PRINT=0");
    dm.ParseCommand("copy  &IN=_tmp &OUT=_tmpf");
    m_SlowDown_f029(g_time_delay);
  }
}

std::string keep_first_reef(Procedure& p, platform::DatamineObject& dm, const std::string& sorted,
                            const std::string& unique, int reef_count) {
  if (reef_count < 2) return sorted;
  base::ch_dir(g_project_dir);
  read_back_output(
      dm, "output  &IN=" + sorted + " *F1=BHID *F2=FROM @CSV=1 @NODD=0 @ECHO=0 '" + kKeysExport + "' ''",
      kKeysExport, g_time_delay, sorted);
  base::ch_dir(g_project_dir);
  // The reefs were joined in box order and the sort keeps that order among equal keys, so the first
  // of a run of equal keys belongs to the first of the reefs.
  int repeats = 0;
  std::string previous;
  for (const std::string& line : export_lines(p, kKeysExport)) {
    const auto items = base::read_items(line);
    const std::string key =
        items.size() < 2 ? line : items[0] + "\n" + base::number_text(base::numeric_prefix(items[1]));
    if (key == previous) ++repeats;
    previous = key;
  }
  remove_scratch_file(kKeysExport);
  if (repeats == 0) return sorted;
  dm.ParseCommand("extra  &IN=" + sorted + " &OUT=" + unique +
                  " @ECHO=0 'IF (BHID==PREV(BHID) AND FROM==PREV(FROM))' 'DELETE()' 'END' '' 'GO'");
  m_SlowDown_f029(g_time_delay);
  dialogs::msg_box(
      std::to_string(repeats) + (repeats == 1 ? " sample lies" : " samples lie") +
          " in more than one of the ticked reefs: each is coded for the first of them in the list.",
      dialogs::vbInformation);
  return unique;
}

void order_coded_intervals(Procedure& p, platform::DatamineObject& dm, int count, const std::string& sorted) {
  join_reef_files(dm, count);
  dm.ParseCommand("sortx  &IN=_tmpf &OUT=" + sorted + " *KEY1=BHID *KEY2=FROM @BINS=5 @ORDER=1");
  const std::string ordered = keep_first_reef(p, dm, sorted, "_tmpfu", count);
  dm.ParseCommand("copy  &IN=" + ordered + " &OUT=_tmpfs {FROM>-0.1}");
}

std::string holes3d_command(const std::string& sample_files, const std::string& out) {
  return "holes3d   &COLLAR=col &SURVEY=sur " + sample_files + " &OUT=" + out +
         " &HOLESMRY=bhsum &ERRORS=bherror *BHID=BHID *XCOLLAR=XCOLLAR *YCOLLAR=YCOLLAR *ZCOLLAR=ZCOLLAR "
         "*FROM=FROM *TO=TO @ENDPOINT=1 @PRINT=0 @ECHO=0";
}

std::vector<std::string> missing_dm_files(const std::vector<std::string>& names) {
  std::vector<std::string> missing;
  for (const std::string& name : names)
    if (!m_check_if_file_exist_f003(name + ".dm")) missing.push_back(name + ".dm");
  return missing;
}

bool reef_inputs_present(const std::string& samples, const std::vector<std::string>& others,
                         const std::string& what) {
  std::vector<std::string> inputs{samples};
  if (g_domain_type == 3) {
    inputs.push_back("reef_per");
  } else {
    inputs.insert(inputs.end(), {"reef_tr", "reef_pt"});
  }
  inputs.insert(inputs.end(), others.begin(), others.end());
  const auto missing = missing_dm_files(inputs);
  if (missing.empty()) return true;
  // Where the missing files come from, once for the files of each step (the step to run first) and
  // once for the site's own files, in the order the files are named.
  std::vector<std::pair<std::optional<std::string>, std::vector<std::string>>> by_maker;
  for (const std::string& file : missing) {
    const auto maker = maker_of(file);
    auto same = std::find_if(by_maker.begin(), by_maker.end(),
                             [&](const auto& group) { return group.first == maker; });
    if (same == by_maker.end()) same = by_maker.insert(by_maker.end(), {maker, {}});
    same->second.push_back(file);
  }
  std::string whence;
  for (const auto& [maker, files] : by_maker)
    whence += " " + made_by_sentence(files.front(), listed_words(files));
  tell_step_refusal(what + ": " + listed_words(missing) + (missing.size() == 1 ? " is" : " are") +
                        " not in the project directory." + whence,
                    dialogs::vbExclamation);
  return false;
}

std::string fresh_reef_file(platform::DatamineObject& dm, int k) {
  const std::string file = "_tmpf" + std::to_string(k);
  if (m_check_if_file_exist_f003(file + ".dm")) dm.ParseCommand("delete  &IN=" + file + " @CONFIRM=0");
  return file;
}

forms::Form* suite_form() {
  forms::Form* form = shell::step_form("vantor");
  if (!form) shell::step_not_available();
  return form;
}
