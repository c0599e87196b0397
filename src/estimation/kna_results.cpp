#include "estimation/kna_results.h"

#include "base/channels.h"
#include "base/text_rules.h"
#include "estimation/kna.h"
#include "platform/datamine/table.h"
#include "shared/procedure_failure.h"

namespace {

// A statistic over no values is the package's absent value (-1E+30): shown as `none`, never as a number.
std::string rounded(double value, int places, const char* none = "n/a") {
  if (platform::dm::is_absent(value)) return none;
  return base::plain_number_text(base::round_decimals(value, places), base::Precision::Double);
}

void show_row(const std::array<forms::Label*, 3>& labels, const StatsLine& line, int places) {
  labels[0]->set_caption(rounded(line.minimum, places));
  labels[1]->set_caption(rounded(line.maximum, places));
  labels[2]->set_caption(rounded(line.mean, places));
}

// A weight as the package wrote it (not rounded); "none" where no weight was negative.
std::string weight(double value) {
  if (platform::dm::is_absent(value)) return "none";
  return base::plain_number_text(value, base::Precision::Double);
}

// 100 times the share rounded to two places; no cells to share: 0.
std::string percent(double part, double whole) {
  if (whole == 0) return "0";
  return rounded(100 * base::round_decimals(part / whole, 2), 2);
}

enum Line { EO, ES, LO, LS, RS, OVAR, SVAR, OK, SK };

}  // namespace

std::vector<StatsLine> read_stats_lines(Procedure& p, const std::string& extract, std::size_t count) {
  std::vector<StatsLine> lines(count);
  const int channel = p.open_channel(extract, base::OpenMode::Input);
  for (auto& line : lines) {
    if (base::eof(channel)) break;
    const auto items = base::read_items(base::line_input(channel));
    double v[6];
    bool read = items.size() >= 6;
    for (std::size_t i = 0; read && i < 6; ++i) {
      const auto n = base::parse_number(items[i]);
      read = n.has_value();
      if (read) v[i] = *n;
    }
    if (read) line = {v[0], v[1], v[2], v[3], v[4], v[5]};
  }
  p.close_channel(channel);
  return lines;
}

void show_estimate_results(kna& f, const std::vector<StatsLine>& l) {
  const bool ordinary = f.Option5.value();
  show_row({&f.Label113, &f.Label114, &f.Label115}, l[ordinary ? EO : ES], 2);
  show_row({&f.Label116, &f.Label117, &f.Label118}, l[ordinary ? LO : LS], 2);
  show_row({&f.Label119, &f.Label120, &f.Label121}, l[RS], 2);  // the slope of ordinary kriging either way
  show_row({&f.Label128, &f.Label129, &f.Label130}, l[ordinary ? OK : SK], 3);
  f.Label134.set_caption(rounded(l[ordinary ? OVAR : SVAR].mean, 4));
}

void show_sample_results(kna& f, const std::vector<StatsLine>& l) {
  show_row({&f.Label106, &f.Label107, &f.Label108}, l[0], 2);
  show_row({&f.Label109, &f.Label110, &f.Label111}, l[1], 2);
}

// Volumes 2 and 3 are counted against the cells of volume 1 too, as the form has always shown them.
void show_search_volumes(kna& f, const std::array<StatsLine, 3>& v) {
  f.Label122.set_caption(percent(v[0].samples, v[0].records));
  f.Label123.set_caption(percent(v[1].samples, v[0].records));
  f.Label105.set_caption(percent(v[2].samples, v[0].records));
}

void show_negative_weights(kna& f, const StatsLine& w) {
  f.Label112.set_caption(percent(w.samples, w.records));
  f.Label131.set_caption(weight(w.minimum));
  f.Label132.set_caption(weight(w.maximum));
  f.Label133.set_caption(weight(w.mean));
}

void show_not_computed(kna& f, const std::string& why) {
  for (forms::Label* label : {&f.Label113, &f.Label114, &f.Label115, &f.Label116, &f.Label117, &f.Label118,
                              &f.Label119, &f.Label120, &f.Label121, &f.Label128, &f.Label129, &f.Label130})
    label->set_caption("n/a");
  f.Label134.set_caption(why);
}
