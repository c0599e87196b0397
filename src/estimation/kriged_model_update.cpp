#include "estimation/kriged_model_update.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "base/channels.h"
#include "base/errors.h"
#include "base/text_rules.h"
#include "shared/datamine_steps.h"
#include "shared/frm_message.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"

namespace {

enum Line { SK, OK, GM, VOL, WTS, WTO };
// The package's absent value, as the statistics of a field without values report it.
constexpr double kAbsentValue = -1e30;
enum Column { NRECORDS, NSAMPLES, MINIMUM, MAXIMUM, MEAN, VARIANCE, TOTAL };

std::string places(double value, int decimals) {
  return log_number(base::round_decimals(value, decimals));
}

// The relative variances and confidence limits divide by the squared average grade, the
// efficiencies by the block variance: each is built only when its divisor is above 0, and left
// absent otherwise.
std::string derived_fields(const KrigingVariances& k) {
  std::string c =
      "extra  &IN=_tmod2 &OUT=_tmpm1 @ECHO=0 'IF (SK<0.01)' 'SK=0.01' 'END' 'IF (OK<0.01)' 'OK=0.01' 'END'";
  const double grade_squared = k.average_grade * k.average_grade;
  if (grade_squared > 0) {
    const std::string g2 = command_number(grade_squared);
    c += " 'VOK1SK=KVARSK/" + g2 + "' 'VOK1OK=KVAROK/" + g2 +
         "' 'LVARSK=LOGE(VOK1SK+1)' 'LVAROK=LOGE(VOK1OK+1)' "
         "'LCSK=EXP(LOGE(SK)-(LVARSK/2)-(1.28*SQRT(LVARSK)))' "
         "'LCOK=EXP(LOGE(OK)-(LVAROK/2)-(1.28*SQRT(LVAROK)))' 'LOWCSK=(1-(LCSK/SK))*100' "
         "'LOWCOK=(1-(LCOK/OK))*100'";
  } else {
    for (const char* f : {"VOK1SK", "VOK1OK", "LVARSK", "LVAROK", "LCSK", "LCOK", "LOWCSK", "LOWCOK"})
      c += std::string(" '") + f + "=absent()'";
  }
  if (k.block_variance > 0) {
    const std::string bv = command_number(k.block_variance);
    c += " 'KEFSK=100*(" + bv + "-KVARSK)/" + bv + "' 'KEFOK=100*(" + bv + "-KVAROK)/" + bv + "'";
  } else {
    c += " 'KEFSK=absent()' 'KEFOK=absent()'";
  }
  return c + " '' 'GO'";
}

std::string slope(const KrigingVariances& k) {
  if (k.block_variance <= 0) return "extra  &IN=_tmpm1 &OUT=_tmod3 @ECHO=0 'RSOK=absent()' '' 'GO'";
  const std::string bv = command_number(k.block_variance);
  return "extra  &IN=_tmpm1 &OUT=_tmod3 @ECHO=0 'RSOK=(" + bv + "-KVAROK+ABS(LG))/(" + bv +
         "-KVAROK+2*(ABS(LG)))' '' 'GO'";
}

void divisor_warnings(KrigSession& s, const KrigingVariances& k) {
  const std::string where = " of dip domain " + std::to_string(s.dip) + " of domain " +
                            std::to_string(s.domain) + ", " + s.variable;
  auto warn = [&](const std::string& text) {
    s.log.paragraph();
    s.log.line(kStars);
    s.log.line(text);
    s.log.line(kStars);
  };
  if (k.average_grade == 0)
    warn("*****Critical error! - average grade 0" + where +
         ": relative variances and lower confidence limits are left absent");
  if (k.block_variance <= 0)
    warn("*****Critical error! - block variance " + log_number(k.block_variance) + where +
         " is not above 0: efficiencies and slope of regression are left absent");
}

EstimateStatistics read_estimate_statistics(KrigSession& s) {
  read_back_output(
      s.dm,
      "output  &IN=_tstats2 *F1=NRECORDS *F2=NSAMPLES *F3=MINIMUM *F4=MAXIMUM *F5=MEAN *F6=VARIANCE "
      "*F7=TOTAL @CSV=1 @NODD=1 @ECHO=0 '_tstats2.csv'",
      "_tstats2.csv", g_time_delay, "statistics of the estimated cells");
  m_SlowDown_f029(g_time_delay);
  std::vector<FieldStatistics> lines;
  const int channel = s.procedure.open_channel("_tstats2.csv", base::OpenMode::Input);
  while (lines.size() < std::tuple_size_v<EstimateStatistics> && !base::eof(channel)) {
    const auto items = base::read_items(base::line_input(channel));
    FieldStatistics& line = lines.emplace_back();
    for (std::size_t c = 0; c < line.size() && c < items.size(); ++c)
      line[c] = base::numeric_prefix(items[c]);
  }
  s.procedure.close_channel(channel);
  EstimateStatistics stats{};
  if (lines.size() == stats.size()) {
    std::copy(lines.begin(), lines.end(), stats.begin());
  } else if (lines.size() == stats.size() - 1) {
    // A start model without local means (the site's chains make none) has no GM_<par>, the one
    // field of the six that the commands before did not write: the package leaves its line out.
    std::copy(lines.begin(), lines.begin() + GM, stats.begin());
    std::copy(lines.begin() + GM, lines.end(), stats.begin() + GM + 1);
    stats[GM].fill(kAbsentValue);
    stats[GM][NRECORDS] = stats[SK][NRECORDS];
    stats[GM][NSAMPLES] = 0;
  } else {
    base::raise_error(base::err::kInputPastEndOfFile,
                      "statistics of the estimated cells: _tstats2.csv holds " +
                          std::to_string(lines.size()) + " lines, not 6");
  }
  return stats;
}

}  // namespace

void log_estimate_statistics(KrigLog& log, const std::string& variable, const EstimateStatistics& st) {
  double weighted_sk = 0;
  double weighted_ok = 0;
  if (st[VOL][TOTAL] > 0) {
    weighted_sk = base::round_decimals(st[WTS][TOTAL] / st[VOL][TOTAL], 4);
    weighted_ok = base::round_decimals(st[WTO][TOTAL] / st[VOL][TOTAL], 4);
  }
  log.line(std::string(113, '-'));
  log.line("Statistics for estimated cells");
  log.line("GM_" + variable + " :" + tabs(1) + log_number(st[GM][MAXIMUM]));
  log.line("Parameter" + tabs(4) + variable + "SK" + tabs(2) + variable + "OK");
  if (st[SK][NSAMPLES] < 1) {
    log.line("Critical error!! Check spar, epar, dom_per and dipdom_per files");
    log.paragraph();
    return;
  }
  auto row = [&](const char* label, int after, const std::string& sk, int between, const std::string& ok) {
    log.line(label + tabs(after) + sk + tabs(between) + ok);
  };
  row("Total number of blocks", 3, log_number(st[SK][NRECORDS]), 3, log_number(st[OK][NRECORDS]));
  row("Total number of estimated blocks", 1, log_number(st[SK][NSAMPLES]), 3, log_number(st[OK][NSAMPLES]));
  row("Minimum value", 4, places(st[SK][MINIMUM], 4), 3, places(st[OK][MINIMUM], 4));
  row("Maximum value", 4, places(st[SK][MAXIMUM], 4), 3, places(st[OK][MAXIMUM], 4));
  row("Mean", 5, places(st[SK][MEAN], 4), 3, places(st[OK][MEAN], 4));
  row("Variance", 4, places(st[SK][VARIANCE], 6), 2, places(st[OK][VARIANCE], 6));
  row("Weighted Mean", 3, log_number(weighted_sk), 3, log_number(weighted_ok));
  log.line("#" + std::string(108, '-'));
}

void update_kriged_model(KrigSession& s, const KrigingVariances& k) {
  const std::string& v = s.variable;
  s.send("del  &IN=_tmpm1");
  divisor_warnings(s, k);
  s.send(derived_fields(k));
  s.send(slope(k));
  s.send("del  &IN=_tmod");
  s.send(
      "extra  &IN=_tmod3 &OUT=_tmod @ECHO=0 'VOL=XINC*YINC*ZINC*PROPGR' 'WTS=SK*VOL' 'WTO=OK*VOL' '' 'GO'");
  s.send("del  &IN=_tstats2");
  s.send("stats  &IN=_tmod &OUT=_tstats2 *F1=SK *F2=OK *F3=GM_" + v + " *F4=VOL *F5=WTS *F6=WTO");
  log_estimate_statistics(s.log, v, read_estimate_statistics(s));

  s.log.line("Update " + s.reef + "d" + std::to_string(s.domain) + "m_" + s.settings.ft +
             " model with model tmod");
  s.send("extra  &IN=_tmod &OUT=_tmpmm @ECHO=0 '" + v + "I=I' '" + v + "OK=OK' '" + v + "SK=SK' 'O" + v +
         "=KVAROK' 'S" + v + "=KVARSK' '" + v + "LG=LG' '" + v + "ES=KEFSK' '" + v + "EO=KEFOK' '" + v +
         "LS=LOWCSK' '" + v + "LO=LOWCOK' '" + v +
         "RS=RSOK' 'ERASE (I,OK,SK,KVARSK,KVAROK,LG,RSOK,VOK1SK,VOK1OK,LVARSK,LVAROK)' 'ERASE "
         "(LCSK,LCOK,LOWCSK,LOWCOK,KEFSK,KEFOK)' '' 'GO'");
  s.send("extra  &IN=_tmpmm &OUT=_tmpm @ECHO=0 '" + v + "_SILL=" + command_number(k.sill) + "' '" + v +
         "_FF=" + command_number(k.f) + "' '" + v + "_BV=" + command_number(k.block_variance) +
         "'      '' 'GO'");
  s.send("extra  &IN=_tmpm &OUT=_tmpm1 @ECHO=0 'GEOZONE=" + std::to_string(s.domain) + "' '' 'GO'");
  s.send("addmod  &IN1=_tkrig &IN2=_tmpm1 &OUT=_tout @TOLERNCE=0.0001");
  forms::instance<frm_message>().refresh();
  s.send("copy  &IN=_tout &OUT=_tkrig");
}
