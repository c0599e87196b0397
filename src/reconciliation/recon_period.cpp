#include "reconciliation/recon_period.h"

#include <cmath>

#include "base/text_rules.h"
#include "reconciliation/qy_recon.h"
#include "shared/code_tables.h"

namespace {

std::string month_name(double number) {
  const double whole = std::nearbyint(number);  // halves to even
  if (whole < 1 || whole > 12) return "";
  return m_get_month_f011(static_cast<std::int16_t>(whole));
}

}  // namespace

ReconDate recon_date(const std::string& year, const std::string& month, const std::string& day) {
  return {base::numeric_prefix(day), month_name(base::numeric_prefix(month)),
          base::numeric_prefix(year) + 2000};
}

std::string reconciliation_period_line(const ReconDate& start, const ReconDate& end) {
  int column = 0;
  std::string line = base::print_text({"Reconciliation for ", start.day, " ", start.month, " ", start.year,
                                       " to ", end.day, " ", end.month, " ", end.year, base::join},
                                      column);
  return line;
}

ReconDate recon_start_date(qy_recon& form) {
  return recon_date(form.Text1.text(), form.Text2.text(), form.Text3.text());
}

ReconDate recon_end_date(qy_recon& form) {
  return recon_date(form.Text4.text(), form.Text5.text(), form.Text6.text());
}
