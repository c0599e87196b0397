#include "blockmodels/krig_neighbourhood_loop.h"

#include <cstdint>
#include <string>
#include <vector>

#include "base/text_rules.h"
#include "platform/forms/asked_answer.h"
#include "shared/code_tables.h"
#include "shared/counting.h"
#include "shared/frm_reefs.h"
#include "shared/named_controls.h"
#include "shared/shared_state.h"
#include "shared/step_windows.h"

namespace {

bool stop_requested = false;

// Y analyses the domain; N or Cancel passes it over. Any other answer is asked again, never taken
// for a No.
bool analyse_domain(std::int16_t domain) {
  return forms::ask_yes_no({"Analyse domain: " + base::label_text(domain) + " (Y/N)", "Analyse Doamin", "Y"})
      .value_or(false);
}

// The reference number of a dip domain under analysis: the domain digits, then the dip-domain digits.
std::int16_t kna_reference(std::int16_t domain, std::int16_t dip_domain) {
  return base::text_to_int16(std::to_string(domain) + std::to_string(dip_domain));
}

void analyse(forms::Form& kna, const std::string& reef, std::int16_t domain, std::int16_t dip_domain) {
  g_kna_domain = kna_reference(domain, dip_domain);
  control_of<forms::Label>(kna, "Label47").set_caption(reef);
  control_of<forms::Label>(kna, "Label49").set_caption(base::label_text(domain));
  control_of<forms::Label>(kna, "Label51").set_caption(base::label_text(dip_domain));
  kna.show(forms::Modality::Modal);
}

}  // namespace

void stop_krig_neighbourhood_loop() {
  stop_requested = true;
}

void run_krig_neighbourhood_loop(forms::Form& kna) {
  stop_requested = false;
  hide_background_window();
  auto& reefs = forms::instance<frm_reefs>();
  for (std::int16_t i = 1; i <= kReefCount; ++i) {
    if (reefs.rcb[i].value() != forms::vbChecked) continue;
    g_current_reef = m_get_reef_f024(i);
    std::vector<std::string> domains;
    std::vector<std::int16_t> dip_domains;
    const std::int16_t domain_count = m_get_NumOfDomains_f017(g_current_reef, domains);
    const std::int16_t dip_domain_count = m_Get_NumDipDomains_f015(g_current_reef, dip_domains);
    // Without dip domains there is nothing to analyse: no question is asked.
    if (dip_domain_count == 0) continue;
    for (std::int16_t d = 1; d <= domain_count; ++d) {
      const std::int16_t domain = base::text_to_int16(domains[static_cast<std::size_t>(d)]);
      if (!analyse_domain(domain)) continue;
      for (std::int16_t k = 1; k <= dip_domain_count; ++k) {
        analyse(kna, g_current_reef, domain, dip_domains[static_cast<std::size_t>(k)]);
        if (stop_requested) return;
      }
    }
  }
}
