#include "combination/final_model_statistics.h"

#include <algorithm>

#include "base/channels.h"
#include "base/drives.h"
#include "base/text_rules.h"
#include "combination/tab_text.h"
#include "platform/dialogs.h"
#include "shared/datamine_steps.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"

namespace {

constexpr int kLog = 5;
enum Item { kRecords, kSamples, kMissing, kTrace, kMinimum, kMaximum, kMean, kField, kItemCount };
constexpr int kColumns[] = {10, 23, 36, 49, 62, 77, 92};

// An item as the print statement writes what was read: a number with a blank in place of a plus
// sign and one after it, anything else (an absent value) as it stands.
std::string printed(const std::string& item) {
  const auto value = base::parse_number(item);
  return value ? base::label_text(*value, base::Precision::Double) + " " : item;
}

double value_of(const StatisticsLine& line, Item item) {
  return base::numeric_prefix(line[item]);
}

void field_row(TabText& t, const StatisticsLine& line) {
  const std::string trace = base::label_text(value_of(line, kRecords) - value_of(line, kTrace)) + " ";
  const std::string cells[] = {
      printed(line[kRecords]), printed(line[kSamples]), printed(line[kMissing]), trace,
      printed(line[kMinimum]), printed(line[kMaximum]), printed(line[kMean])};
  t.add(line[kField]);
  for (std::size_t c = 0; c < std::size(kColumns); ++c) t.at(kColumns[c]).add(cells[c]);
  t.end_line();
}

// The flagged blocks: the flag's records less those at or below the trace value 0 (NUMTRACE counts
// the values not above the trace value), that is the blocks whose flag is 1.
double flagged_count(const StatisticsLine& line) {
  return value_of(line, kRecords) - value_of(line, kTrace);
}

std::string flagged(const StatisticsLine& line) {
  return base::label_text(flagged_count(line)) + " ";
}

}  // namespace

std::vector<StatisticsLine> read_statistics_extract(const std::string& path) {
  std::vector<StatisticsLine> lines;
  const int channel = base::free_file();
  base::open_channel(channel, path, base::OpenMode::Input);
  try {
    while (!base::eof(channel)) {
      StatisticsLine line;
      for (int i = 0; i < kItemCount; ++i) line.push_back(base::input_item(channel));
      lines.push_back(std::move(line));
    }
  } catch (...) {
    base::close_channel(channel);
    throw;
  }
  base::close_channel(channel);
  return lines;
}

std::string final_model_statistics_block(const std::vector<StatisticsLine>& classes,
                                         const std::vector<StatisticsLine>& checks) {
  TabText t;
  t.line("----------------------------------------------------- ");
  t.add("Parameter");
  const char* headings[] = {"Records", "Samples", "Missing", "Trace", "Minimum", "Maximum", "Average"};
  for (std::size_t c = 0; c < std::size(kColumns); ++c) t.at(kColumns[c]).add(headings[c]);
  t.end_line();
  for (const auto& line : classes) {
    const std::string& field = line[kField];
    if (field == "PROPG" || field == "TP1" || field == "GP1") t.end_line();
    field_row(t, line);
  }
  for (const auto& line : checks) {
    const std::string& field = line[kField];
    if (field == "FLAG1") {
      t.end_line().line("Number of blocks with incorrect Tp's : " + flagged(line));
    } else if (field == "FLAG2") {
      t.line("Number of blocks with incorrect Gp's : " + flagged(line));
    } else if (field == "FLAG3") {
      t.line("Number of blocks with Tp's but no grade : " + flagged(line));
    } else {
      field_row(t, line);
    }
  }
  t.line("#-----------------------------------------------------").end_line();
  return t.text();
}

FlaggedBlocks flagged_blocks(const std::vector<StatisticsLine>& checks) {
  FlaggedBlocks counts;
  for (const auto& line : checks) {
    const auto n = static_cast<long>(flagged_count(line));
    if (line[kField] == "FLAG1") counts.tps = n;
    if (line[kField] == "FLAG2") counts.gps = n;
    if (line[kField] == "FLAG3") counts.no_grade = n;
    counts.blocks = std::max(counts.blocks, static_cast<long>(value_of(line, kRecords)));
  }
  return counts;
}

std::optional<FlaggedBlocks> m_check_whittle_p056(const std::string& model) {
  std::optional<FlaggedBlocks> counted;
  run_procedure({254, " ", "m_check_whittle_p056.bas"}, [&](Procedure& p) {
    if (!m_checkdatamine1()) return;
    auto& dm = p.create_datamine("Dataminestudio.Application");
    dm.ParseCommand("del  &IN=_tstats");
    // Both extracts go before they are written again, so a failed command never shows the figures
    // of the model before.
    remove_scratch_file("_tmpstats1.csv");
    remove_scratch_file("_tmpstats2.csv");
    dm.ParseCommand("stats  &IN=" + model +
                    " &OUT=_tstats *F1=PCODE *F2=SG *F3=DISSOL *F4=CW"
                    " *F5=PROPG *F6=TOTTP *F7=TP1 *F8=TP2 *F9=TP3 *F10=TP4 *F11=TP5 *F12=TP6 *F13=TP7"
                    " *F14=GP1 *F15=GP2 *F16=GP3 *F17=GP4 *F18=GP5 *F19=GP6 *F20=GP7");
    dm.ParseCommand(
        "output  &IN=_tstats *F1=NRECORDS *F2=NSAMPLES *F3=NMISVALS *F4=NUMTRACE *F5=MINIMUM *F6=MAXIMUM "
        "*F7=MEAN *F8=FIELD @CSV=1 @NODD=1 @ECHO=0 '_tmpstats1.csv'");
    m_SlowDown_f029(g_time_delay);
    dm.ParseCommand("stats  &IN=" + model +
                    " &OUT=_tstats2 *F1=AUBLK *F2=AUCHK *F3=FLAG1 *F4=FLAG2 *F5=FLAG3 *F6=TT");
    dm.ParseCommand(
        "output  &IN=_tstats2 *F1=NRECORDS *F2=NSAMPLES *F3=NMISVALS *F4=NUMTRACE *F5=MINIMUM *F6=MAXIMUM "
        "*F7=MEAN *F8=FIELD @CSV=1 @NODD=1 @ECHO=0 '_tmpstats2.csv'");
    m_SlowDown_f029(g_time_delay);

    // The package has written both extracts when its commands return: one look for each.
    base::ch_dir(g_project_dir);
    if (!base::file_exists("_tmpstats1.csv")) {
      dialogs::msg_box("Error: Wrong Directory");
      return;
    }
    if (!base::file_exists("_tmpstats2.csv")) {
      dialogs::msg_box("Error: Wrong directory");
      return;
    }
    const auto classes = read_statistics_extract("_tmpstats1.csv");
    const auto checks = read_statistics_extract("_tmpstats2.csv");
    base::print(kLog, {final_model_statistics_block(classes, checks), base::join});
    if (!checks.empty()) counted = flagged_blocks(checks);

    dm.ParseCommand("clear-design-window");
    m_SlowDown_f029(g_time_delay);
    p.release_datamine();
  });
  return counted;
}
