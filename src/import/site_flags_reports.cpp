// The site import's grade-control flags, the flag path and the summary and error reports.
#include "import/site_flags_reports.h"

#include <array>
#include <utility>
#include <vector>

#include "base/channels.h"
#include "base/drives.h"
#include "base/text_rules.h"
#include "import/site_csv_kinds.h"
#include "import/site_log.h"
#include "shared/datamine_steps.h"
#include "shared/earlier_output.h"
#include "shared/file_test.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"

namespace site_import {

namespace {

constexpr int kPackageOutput = 3;
constexpr int kErrorReport = 4;
constexpr std::size_t kErrorItems = 7;
constexpr std::size_t kSampleFileItem = 3;  // the fourth item

void log(const std::vector<base::PrintItem>& items = {}) {
  log_line(items);
}

void send_all(platform::DatamineObject& dm, const std::vector<std::string>& commands) {
  for (const auto& command : commands) dm.ParseCommand(command);
}

std::string flag_inpfil(const std::string& table, const std::string& flag, const std::string& file) {
  return inpfil_command(table, {{"BHID", 16}, {"FROM"}, {"TO"}, {flag}}, file);
}

// The package's sample-file codes as the error report spells them out.
std::string spelled_out(const std::string& code) {
  static const std::array<std::pair<const char*, const char*>, 5> names{{{"SAMPLE1", "ASSAY"},
                                                                         {"SAMPLE2", "STRAT"},
                                                                         {"SAMPLE3", "GEO"},
                                                                         {"SAMPLE4", "MAGSUS"},
                                                                         {"SAMPLE5", "STRUCTURE"}}};
  for (const auto& [package, spelled] : names)
    if (code == package) return spelled;
  return code;
}

}  // namespace

void load_grade_flags(platform::DatamineObject& dm) {
  show_status("Importing G Envelope Data");
  log();
  log();
  log({std::string(61, '_')});
  log({"Import Low grade envelope flag file."});
  log();
  dm.ParseCommand("unload-all-data");
  dm.ParseCommand(flag_inpfil("gflag", "GFLAG", "gflag.csv"));
  show_status("Importing High Grade Envelope Data");
  dm.ParseCommand("unload-all-data");
  dm.ParseCommand(flag_inpfil("hflag", "HFLAG", "hflag.csv"));
  dm.ParseCommand("copy  &IN=hflag &OUT=_tmpo");
}

namespace {

// The desurvey of the merged samples. The project's survey (sur, loaded with the site's survey file)
// takes part when there is one, so that the samples of inclined holes lie along their holes: the steps
// after the flags select samples by these positions. Without a survey every hole is vertical.
std::string flag_path_desurvey() {
  const bool survey = m_check_if_file_exist_f003("sur.dm") != 0;
  return std::string("desurv  &IN1=t4") + (survey ? " &IN2=sur" : "") +
         " &OUT=tbha *BHID=BHID *XCOLLAR=XCOLLAR *YCOLLAR=YCOLLAR *ZCOLLAR=ZCOLLAR *FROM=FROM *TO=TO " +
         (survey ? "*AT=AT *BRG=BRG *DIP=DIP " : "") + "@PRINT=0 @ECHO=0";
}

}  // namespace

void run_flag_path(platform::DatamineObject& dm) {
  send_all(dm, {
                   "sortx  &IN=col &OUT=cols *KEY1=BHID @BINS=5 @ORDER=1",
                   "sortx  &IN=strat &OUT=strats *KEY1=BHID *KEY2=FROM @BINS=5 @ORDER=1",
                   "sortx  &IN=hflag &OUT=hflags *KEY1=BHID *KEY2=FROM @BINS=5 @ORDER=1",
                   "sortx  &IN=gflag &OUT=gflags *KEY1=BHID *KEY2=FROM @BINS=5 @ORDER=1",
                   "sortx  &IN=ass &OUT=asss *KEY1=BHID *KEY2=FROM @BINS=5 @ORDER=1",
                   "holmer  &IN1=asss &IN2=strats &OUT=t1 *BHID=BHID *FROM=FROM *TO=TO",
                   "holmer  &IN1=hflags &IN2=gflags &OUT=t2 *BHID=BHID *FROM=FROM *TO=TO",
                   "holmer  &IN1=t1 &IN2=t2 &OUT=t3 *BHID=BHID *FROM=FROM *TO=TO",
                   "subjoi  &IN1=cols &IN2=t3 &OUT=t4 *KEY1=BHID",
                   flag_path_desurvey(),
                   "extra  &IN=tbha &OUT=bha @ECHO=0 'IF (HFLAG<>1)' 'HFLAG=0' 'END' 'IF (GFLAG<>1)' "
                   "'GFLAG=0' 'END' '' 'GO'",
               });
}

BherrorLine convert_bherror_line(const std::string& line) {
  if (base::trim(line).empty()) return {BherrorLine::Kind::LeftOut, ""};
  auto items = base::read_items(line);
  if (items.size() != kErrorItems) return {BherrorLine::Kind::Malformed, ""};
  if (items[kSampleFileItem].empty()) return {BherrorLine::Kind::LeftOut, ""};
  items[kSampleFileItem] = spelled_out(items[kSampleFileItem]);
  std::string text = items[0];
  for (std::size_t i = 1; i < items.size(); ++i) text += "," + items[i];
  return {BherrorLine::Kind::Written, text};
}

std::int32_t convert_bherror(const std::string& from, const std::string& to, Procedure& p) {
  p.open_channel(from, base::OpenMode::Input, kPackageOutput);
  p.open_channel(to, base::OpenMode::Output, kErrorReport);
  base::print(kErrorReport, {base::line_input(kPackageOutput)});
  std::int32_t line_number = 1;
  std::int32_t malformed = 0;
  while (!base::eof(kPackageOutput)) {
    const std::string line = base::line_input(kPackageOutput);
    ++line_number;
    const BherrorLine converted = convert_bherror_line(line);
    if (converted.kind == BherrorLine::Kind::Written) {
      base::print(kErrorReport, {converted.text});
    } else if (converted.kind == BherrorLine::Kind::Malformed) {
      ++malformed;
      log({"Desurvey error record in line ", base::join, line_number, base::join,
           " does not have seven items and is left out of " + to + ": " + line});
    }
  }
  p.close_channel(kPackageOutput);
  p.close_channel(kErrorReport);
  return malformed;
}

void write_site_reports(platform::DatamineObject& dm, Procedure& p) {
  base::ch_dir(g_project_dir);
  remove_earlier_output("bhsum.csv");
  send_all(dm,
           {
               "sortx  &IN=col &OUT=cols *KEY1=BHID @BINS=5 @ORDER=1",
               "sortx  &IN=bhsum &OUT=bhsums *KEY1=BHID @BINS=5 @ORDER=1",
               "join  &IN1=cols &IN2=bhsums &OUT=_tmp *KEY1=BHID @SUBSETR=0 @SUBSETF=0 @CARTJOIN=0 @PRINT=0",
               "seldel  &IN=_tmp &OUT=_tmp1 *F1=XCOLLAR *F2=YCOLLAR *F3=ZCOLLAR @KEEPALL=0",
               "sortx  &IN=_tmp1 &OUT=bhsum *KEY1=PROJECT *KEY2=BHID @BINS=5 @ORDER=1",
               "output  &IN=bhsum @CSV=1 @NODD=0 @ECHO=0 'bhsum.csv' ''",
               "copy  &IN=bhsum &OUT=_tmpo",
           });
  auto& status = status_window();
  status.Label1.set_caption("Create BH Summary and Error Files");
  status.refresh();
  base::ch_dir(g_project_dir);
  remove_scratch_file("_tmp.csv");
  send_all(
      dm, {
              "sortx  &IN=bherror &OUT=_tmpx1 *KEY1=BHID @BINS=5 @ORDER=1",
              "join  &IN1=cols &IN2=_tmpx1 &OUT=_tmpx2 *KEY1=BHID @SUBSETR=0 @SUBSETF=0 @CARTJOIN=0 @PRINT=0",
              "seldel  &IN=_tmpx2 &OUT=_tmpx3 *F1=XCOLLAR *F2=YCOLLAR *F3=ZCOLLAR @KEEPALL=0",
              "sortx  &IN=_tmpx3 &OUT=BHERROR *KEY1=PROJECT *KEY2=BHTYPE *KEY3=BHID *KEY4=FILE *KEY5=PROBLEM "
              "@BINS=5 "
              "@ORDER=1",
              "output  &IN=bherror @CSV=1 @NODD=0 @ECHO=0 '_tmp.csv' ''",
          });
  m_SlowDown_f029(g_time_delay);
  dm.ParseCommand("copy  &IN=bherror &OUT=_tmpout");
  m_SlowDown_f029(g_time_delay);
  base::ch_dir(g_project_dir);
  convert_bherror("_tmp.csv", "bherror.csv", p);
}

}  // namespace site_import
