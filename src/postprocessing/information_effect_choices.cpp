#include "postprocessing/information_effect_choices.h"

#include "base/errors.h"
#include "base/text_rules.h"
#include "postprocessing/frm_post.h"
#include "postprocessing/post_run.h"

std::int16_t dip_digit(const std::string& refnum) {
  const auto value = base::parse_number(refnum);
  if (!value) base::raise_error(13, "REFNUM " + base::trim(refnum) + " is not a number");
  return static_cast<std::int16_t>(base::number_text(*value, base::Precision::Double).back() - '0');
}

std::vector<SparFields> panel_spar_rows() {
  constexpr int kSparFields = 24;
  const forms::DataSource* rows = forms::instance<frm_post>().Data1.recordset();
  if (!rows || rows->row_count() == 0) base::raise_error(3021, "No current record.");
  std::vector<SparFields> table;
  for (int r = 0; r < rows->row_count(); ++r) {
    SparFields row;
    for (int f = 0; f < kSparFields; ++f) row.push_back(rows->value(r, f));
    table.push_back(std::move(row));
  }
  return table;
}

std::vector<std::size_t> matching_spar_rows(const std::vector<SparFields>& rows, const std::string& reef,
                                            double refnum, const std::string& par) {
  constexpr std::size_t kReef = 0, kVariable = 3, kSrefnum = 4;
  std::vector<std::size_t> matching;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const SparFields& row = rows[r];
    if (row.size() <= kSrefnum || !row[kReef] || !row[kVariable] || !row[kSrefnum]) continue;
    const auto srefnum = base::parse_number(*row[kSrefnum]);
    if (*row[kReef] == reef && *row[kVariable] == par && srefnum && *srefnum == refnum) matching.push_back(r);
  }
  return matching;
}

std::string ie_data_line(const std::string& reef, double dom, double effect,
                         const std::optional<std::string>& typed_effect) {
  ItemRow row;
  row.text(reef).number(dom);
  if (typed_effect)
    row.text(*typed_effect);
  else
    row.number(effect);
  return row.str();
}
