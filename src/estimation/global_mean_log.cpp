#include "estimation/global_mean_log.h"

#include "base/channels.h"
#include "base/text_rules.h"
#include "shared/procedure_failure.h"

namespace {
const char* const kGridLabels[9] = {
    "X origin :",    "Y origin :", "Z origin :", "X cell size :", "Y cell size :",
    "Z cell size :", "Num X :",    "Num Y :",    "Num Z :"};
}

GlobalMeanLog::GlobalMeanLog(Procedure& p, const std::string& project_dir, const std::string& date,
                             const LocalMeanGrid& grid, double minimum_samples)
    : p_(p), date_(date) {
  p_.open_channel(project_dir + "\\log_gm.txt", base::OpenMode::Append, log_);
  p_.open_channel(project_dir + "\\log2_gm.csv", base::OpenMode::Append, csv_);
  rule(48);
  line(date_);
  base::print(csv_, {"DATE,REEF, PARAMETER, DOMAIN, XCELL, YCELL, ZCELL, DECLUSTER, GM_USED"});
  rule(49);
  for (std::size_t a = 0; a < 3; ++a) number(kGridLabels[a], grid.origin[a]);
  for (std::size_t a = 0; a < 3; ++a) number(kGridLabels[3 + a], grid.cell[a]);
  for (std::size_t a = 0; a < 3; ++a) number(kGridLabels[6 + a], grid.count[a]);
  rule(44);
  number("Minimum number of samples for Local mean :", minimum_samples);
  rule(44);
}

void GlobalMeanLog::line(const std::string& text) {
  base::print(log_, {text});
}

void GlobalMeanLog::rule(int dashes) {
  line(std::string(static_cast<std::size_t>(dashes), '-'));
}

void GlobalMeanLog::number(const std::string& label, double value) {
  base::print(log_, {label, base::join, value});
}

void GlobalMeanLog::single(const std::string& label, float value) {
  base::print(log_, {label, base::join, value});
}

void GlobalMeanLog::csv_computed(const std::string& reef, const std::string& variable, int domain,
                                 const LocalMeanGrid& grid, float mean) {
  std::string text = date_ + "," + reef + "," + variable + "," + base::label_text(domain);
  for (double size : grid.cell) text += "," + base::label_text(size);
  text += "," + base::label_text(mean) + ",";
  base::print(csv_, {text, base::join});
}

void GlobalMeanLog::csv_used(float mean) {
  base::print(csv_, {base::label_text(mean)});
}

void GlobalMeanLog::close() {
  if (!open_) return;
  open_ = false;
  p_.close_channel(log_);
  p_.close_channel(csv_);
}
