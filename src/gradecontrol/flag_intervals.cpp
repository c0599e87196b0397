#include "gradecontrol/flag_intervals.h"

#include "base/text_rules.h"

FlagSample flag_sample_of(std::string_view line) {
  const auto items = base::read_items(line);
  auto number = [&](std::size_t i) { return i < items.size() ? base::numeric_prefix(items[i]) : 0.0; };
  return {items.empty() ? std::string() : items[0], number(1), number(2), number(3), number(4)};
}

std::vector<FlagInterval> flag_intervals(const std::vector<FlagSample>& samples, double cutoff,
                                         double distance) {
  std::vector<FlagInterval> intervals;
  // The interval being grown; a plain flag rather than an optional keeps the optimiser quiet.
  FlagInterval current;
  bool open = false;
  double low_length = 0;
  auto start = [&](const FlagSample& s) {
    current = FlagInterval{s.bhid, s.from, s.to};
    open = true;
  };
  auto close = [&] {
    if (open) intervals.push_back(current);
    open = false;
  };
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const FlagSample& s = samples[i];
    const bool high = s.au >= cutoff;
    if (i == 0 || s.bhid != samples[i - 1].bhid) {
      close();
      low_length = 0;
      if (high) start(s);
      continue;
    }
    if (high) {
      if (!open) start(s);
      current.to = s.to;
      low_length = 0;
    } else {
      low_length += s.length;
      if (open && low_length > distance) {
        close();
        low_length = 0;
      }
    }
  }
  close();
  return intervals;
}

std::string flag_interval_row(const FlagInterval& interval) {
  int column = 0;
  std::string line = base::print_text({interval.bhid, base::join, ",", base::join, interval.from, base::join,
                                       ",", base::join, interval.to, base::join, ",1"},
                                      column);
  return line.substr(0, line.size() - 2);
}
