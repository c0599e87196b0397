#include "estimation/krig_settings.h"

#include "shared/code_tables.h"

namespace {
constexpr std::int16_t kShortTermCode = 62;
constexpr std::int16_t kSiteSuiteProfile = 6;
constexpr std::int16_t kTwoPassProfile = 2;
}  // namespace

KrigSettings krig_settings(const KrigRunInputs& in) {
  KrigSettings s;
  s.batch = in.batch_flag != 0;
  s.short_term = in.op_code == kShortTermCode;
  s.site_suite_chain = in.site_profile == kSiteSuiteProfile && s.batch;
  if (in.rotated) {
    s.prefix = "rt_";
    s.cell_size_base = 50;
  }
  if (s.short_term) {  // the short-term model wins over rotation
    s.prefix = "st_";
    s.cell_size_base = 40;
  }
  if (s.prefix == "rt_") s.rotated_prefix = "rt_";
  s.ask_per_domain = in.site_profile == kSiteSuiteProfile ? in.site_suite_prompt : in.krig_form_prompt;
  if (s.chain_run())
    s.ft = in.site_profile == kSiteSuiteProfile ? "bl1" : "all1";
  else
    s.ft = in.type_index > 0 ? m_get_ftype_f010(in.type_index) : "";
  s.passes = s.batch && in.site_profile == kTwoPassProfile ? 2 : 1;
  return s;
}

StartModel start_model(const KrigSettings& s, const std::string& reef, bool site_suite_append,
                       bool krig_form_append) {
  const auto from = [](const std::string& file, const char* log_line) {
    return StartModel{"copy  &IN=" + file + " &OUT=_tkrig", log_line, file};
  };
  if (s.site_or_short_term()) {
    if (site_suite_append)
      return from(reef + "_krig_" + s.ft, "Selected to use the existing krig model to estimate.");
    return from(s.prefix + reef + "_pgrm", "Selected to use the Proportional Model for estimation.");
  }
  if (krig_form_append)
    return from(s.prefix + reef + "_krig_" + s.ft,
                "Selected to use the existing krig model to estimate (Local/Global means already in file)");
  return from(s.prefix + reef + "_pgrm_" + s.ft,
              "Selected to use the Local/Global mean model for estimation.");
}

std::string reference_number(int domain, int dip_domain) {
  return std::to_string(domain) + std::to_string(dip_domain);
}
