#include "combination/log_gg_report.h"

#include "base/text_rules.h"
#include "combination/tab_text.h"
#include "platform/dialogs.h"

namespace {

const std::string kDashRule = "--------------|--------------|--------------|--------------|----------------";
const std::string kLongDashRule =
    "--------------|--------------|--------------|--------------|-----------------";

// A number item: the sign position, the digits, one blank.
std::string item(double value, base::Precision precision) {
  return base::label_text(value, precision) + " ";
}
std::string item(const std::optional<double>& value) {
  return value ? item(*value, base::Precision::Double) : std::string();
}
std::string item(const std::optional<float>& value) {
  return value ? item(*value, base::Precision::Single) : std::string();
}
std::string rounded(const std::optional<double>& value) {
  return value ? item(base::round_decimals(*value, 6), base::Precision::Double) : std::string();
}
std::string rounded(const std::optional<float>& value) {
  return value ? item(base::round_decimals(*value, 6, base::Precision::Single), base::Precision::Double)
               : std::string();
}

// The cells of one statistics row: count or text, minimum, maximum, mean.
struct Cells {
  std::string count, minimum, maximum, mean;
};

enum class Count { None, Records, Samples };

Cells cells(const StatsTable& table, const std::string& field, Count count, bool round,
            bool with_mean = true) {
  const StatsRecord* r = field.empty() ? nullptr : table.find(field);
  if (!r) return {};
  Cells c;
  if (count == Count::Records) c.count = item(r->nrecords, base::Precision::Integer);
  if (count == Count::Samples) c.count = item(r->nsamples, base::Precision::Integer);
  c.minimum = round ? rounded(r->minimum) : item(r->minimum);
  c.maximum = round ? rounded(r->maximum) : item(r->maximum);
  if (with_mean) c.mean = round ? rounded(r->mean) : item(r->mean);
  return c;
}

void row(TabText& t, const std::string& label, const Cells& c) {
  t.add(label).at(16).add(c.count).at(30).add("|" + c.minimum).at(45).add("|" + c.maximum).at(60);
  t.add("|" + c.mean).end_line();
}

std::optional<double> total_of(const StatsTable& table, const std::string& field) {
  const StatsRecord* r = table.find(field);
  return r ? r->total : std::nullopt;
}

void min_max_line(TabText& t, const std::string& label, const StatsTable& table, const std::string& field) {
  const StatsRecord* r = table.find(field);
  t.add(label).at(30).add(r ? item(r->minimum) : "").at(50).add(r ? item(r->maximum) : "").end_line();
}

// The GP lines, labelled with the cut-offs: class 1 below c1, class k between c(k-1) and ck, the last
// class at or above its lower cut-off.
void gp_lines(TabText& t, const StatsTable& combined,
              const std::optional<std::vector<std::string>>& cutoffs) {
  constexpr int kReportedCutoffs = 6;
  const auto label = [&](int i) {  // c_i, 1-based; empty when not there
    return cutoffs && i <= static_cast<int>(cutoffs->size()) ? (*cutoffs)[static_cast<std::size_t>(i - 1)]
                                                             : std::string();
  };
  // Without the file the seven lines keep empty labels; a shorter list writes its classes only.
  int cuts = kReportedCutoffs;
  if (cutoffs && static_cast<int>(cutoffs->size()) < kReportedCutoffs)
    cuts = static_cast<int>(cutoffs->size());
  for (int k = 1; k <= cuts + 1; ++k) {
    const std::string name = "GP" + std::to_string(k);
    if (k == 1) {
      t.add("GP1    < ").at(10).add(label(1) + ":");
    } else if (k == cuts + 1) {
      t.add(name + " ").at(10).add(label(cuts) + " >   :");
    } else {
      t.add(name + " ").at(10).add(label(k - 1) + " ").at(20).add(label(k) + ":");
    }
    const StatsRecord* r = combined.find(name);
    t.at(30).add(r ? item(r->minimum) : "").at(50).add(r ? item(r->maximum) : "").end_line();
  }
}

}  // namespace

std::optional<double> length_weighted_au(const StatsTable& composites) {
  std::optional<double> length_total;
  for (const auto& r : composites.records()) {
    if (r.field == "LENGTH") length_total = r.total;
    if (r.field == "MGT") {
      if (length_total && *length_total > 0 && r.total)
        return base::round_decimals(*r.total / *length_total, 4);
      return 0.0;
    }
  }
  return std::nullopt;
}

std::string pass_header(const std::string& area_name, const base::DateTime& when) {
  const std::string rule(71, '_');
  TabText t;
  t.line("").line(area_name).line("").line(rule);
  t.line("Date :" + base::short_date(when) + "   time :" + base::long_time(when));
  t.line(rule).line("");
  return t.text();
}

std::string reef_banner(const std::string& reef) {
  const std::string dashes(30, '-');
  return TabText().line(dashes).line("Reef: " + reef).line(dashes).text();
}

std::string reef_table(const ReefStats& s, const std::string& type, const std::string& variable,
                       const std::optional<std::vector<std::string>>& cutoffs) {
  TabText t;
  t.line("").line(std::string(76, '_'));
  t.add("Parameter").at(15).add("|Numrec").at(30).add("|Min").at(45).add("|Max").at(60).add("|Av").end_line();
  t.line("______________|______________|______________|______________|________________");
  t.line("Prop Reef     |              |              |              |");
  row(t, "Geo model     |", cells(s.geological, "PROPG", Count::Samples, true));
  row(t, "Combined      |", cells(s.combined, "PROPG", Count::Samples, true));
  t.line(kDashRule);
  t.line("Prop Reef     |              |              |              |");
  row(t, "Grade  model  |", cells(s.grade_proportional, "PROPGR", Count::Records, true));
  row(t, "Combined      |", cells(s.before_merge, "PROPGR", Count::Records, true));
  t.line(kDashRule);
  t.line("VT            |              |              |              |");
  Cells data = cells(s.composites, "LENGTH", Count::None, false);
  data.count = type;
  row(t, "Data          |", data);
  row(t, "Geo model     |", cells(s.geological, "VT", Count::None, false));
  row(t, "Combined      |", cells(s.combined, "VT", Count::None, false));
  t.line(kDashRule);
  t.line("CW            |              |              |              |");
  row(t, "Geo model     |", cells(s.geological, "CW", Count::None, false));
  row(t, "Combined      |", cells(s.combined, "CW", Count::None, false));
  t.line(kDashRule);
  t.line("DIP           |              |              |              |");
  row(t, "Geo    model  |", cells(s.geological, "DIP", Count::None, false));
  row(t, "Combined      |", cells(s.combined, "DIP", Count::None, false));
  t.line(kDashRule);
  t.line("PCODE         |              |              |              |");
  row(t, "Geo    model  |", cells(s.geological, "PCODE", Count::None, false, false));
  row(t, "Combined      |", cells(s.combined, "PCODE", Count::None, false, false));
  t.line(kDashRule);
  t.line("SG            |              |              |              |");
  row(t, "Geo    model  |", cells(s.geological, "SG", Count::None, false));
  row(t, "Combined      |", cells(s.combined, "SG", Count::None, false));
  t.line(kLongDashRule);
  t.line("DISSOL        |              |              |              |");
  row(t, "Geo    model  |", cells(s.geological, "DISSOL", Count::None, false, false));
  row(t, "Combined      |", cells(s.combined, "DISSOL", Count::None, false, false));
  t.line(kLongDashRule);
  t.line("AU            |              |              |              |");
  Cells au = cells(s.composites, "AU", Count::None, false, false);
  au.mean = item(s.au_mean);
  row(t, "Data          |", au);
  row(t, "Kriged model  |", cells(s.before_merge, variable, Count::None, false));
  row(t, "Combined      |", cells(s.combined, variable, Count::None, false));
  t.line("______________|______________|______________|______________|_________________");
  t.line("Volumes");
  t.line("Start Model (stmod) :" + item(s.start_volume));
  t.line("Geo    model        :" + item(total_of(s.geological, "VOL")));
  t.line("Grade  model        :" + item(total_of(s.grade_proportional, "VOL")));
  t.line("Combined model      :" + item(total_of(s.combined, "VOL")));
  t.line(std::string(73, '_'));
  t.line("");
  t.add("TP  :").at(30).add("Min").at(50).add("Max").end_line();
  for (int k = 1; k <= 7; ++k)
    min_max_line(t, "TP" + std::to_string(k) + " :", s.combined, "TP" + std::to_string(k));
  t.add("GP  :").at(30).add("Min").at(50).add("Max").end_line();
  gp_lines(t, s.combined, cutoffs);
  return t.text();
}

bool tell_combination_end(const StepOutcome& outcome, const std::vector<std::string>& left_out) {
  if (left_out.empty()) return outcome.tell("Complete", 0);
  std::string text = "These reefs were not combined:";
  for (const auto& line : left_out) text += "\r\n" + line;
  dialogs::msg_box(text, dialogs::vbExclamation);
  return false;
}
