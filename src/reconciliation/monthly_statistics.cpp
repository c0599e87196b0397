#include "reconciliation/monthly_statistics.h"

#include "base/channels.h"
#include "base/errors.h"
#include "base/text_rules.h"
#include "shared/csv_fields.h"

namespace {

constexpr double kNegativeWaste = -0.0001;

double mean(double sum, double tonnes) {
  return tonnes > 0 ? sum / tonnes : 0;
}

// A number as the statistics line holds it: a blank (or the minus sign) before it, one blank after.
std::string item(double value) {
  return base::label_text(value) + " ";
}

constexpr int kFirstChannel = 2;
constexpr int kSecondChannel = 3;

// The values of a CSV line without header, `count` of them (a shorter line raises, naming the file).
std::vector<double> values(const std::string& line, std::size_t count, const std::string& file) {
  std::vector<std::string> items(1);
  m_getcsvfields_f026(line, items);
  if (items.size() < count + 1)
    base::raise_error(base::err::kInputPastEndOfFile,
                      file + " holds a line of fewer than " + std::to_string(count) + " values: " + line);
  std::vector<double> numbers;
  numbers.reserve(count);
  for (std::size_t k = 1; k <= count; ++k) numbers.push_back(base::numeric_prefix(items[k]));
  return numbers;
}

}  // namespace

void GradeClass::add(double t, double au_grade, double dau_grade, double rau_grade) {
  tonnes += t;
  au += t * au_grade;
  dau += t * dau_grade;
  rau += t * rau_grade;
}

double GradeClass::mean_au() const {
  return mean(au, tonnes);
}
double GradeClass::mean_dau() const {
  return mean(dau, tonnes);
}
double GradeClass::mean_rau() const {
  return mean(rau, tonnes);
}

void MonthStatistics::add_cell(const std::vector<double>& first, const std::vector<double>& second) {
  const double volm = first[0], fillvol = first[1], sg = first[2];
  const double ratio = volm / fillvol;
  const double cell_tonnes = volm * sg;
  double ore = 0;
  for (std::size_t k = 0; k < 7; ++k) {
    const double t = first[3 + k] * ratio;
    const double au = first[10 + k], dau = second[k], rau = second[7 + k];
    ore += t;
    all.add(t, au, dau, rau);
    const std::size_t grade_class = rau < 0.5 ? 0 : rau < 0.66 ? 1 : 2;
    classes[grade_class].add(t, au, dau, rau);
  }
  const double waste = cell_tonnes - ore;
  if (waste < kNegativeWaste) ++negative_waste_cells;
  mined_volume += volm;
  mined_tonnes += cell_tonnes;
  waste_tonnes += waste;
}

std::string MonthStatistics::line(const std::string& month, const std::string& year) const {
  std::string text =
      month + "," + year + "," + item(mined_volume) + "," + item(mined_tonnes) + "," + item(waste_tonnes);
  for (const GradeClass& group : {classes[0], classes[1], classes[2], all})
    text += "," + item(group.tonnes) + "," + item(group.mean_au()) + "," + item(group.mean_dau()) + "," +
            item(group.mean_rau());
  return text;
}

MonthStatistics read_month_statistics(const std::string& first, const std::string& second) {
  MonthStatistics stats;
  base::open_channel(kFirstChannel, first, base::OpenMode::Input);
  try {
    base::open_channel(kSecondChannel, second, base::OpenMode::Input);
    while (!base::eof(kFirstChannel)) {
      const auto cell = values(base::line_input(kFirstChannel), 17, first);
      if (base::eof(kSecondChannel))
        base::raise_error(base::err::kInputPastEndOfFile, second + " holds fewer lines than " + first);
      stats.add_cell(cell, values(base::line_input(kSecondChannel), 14, second));
    }
  } catch (const base::RuntimeError&) {
    base::close_channel(kFirstChannel);
    base::close_channel(kSecondChannel);
    throw;
  }
  base::close_channel(kFirstChannel);
  base::close_channel(kSecondChannel);
  return stats;
}
