// Soft domains: the hard-domain strings of each ticked reef offset outwards in the design window.
#include <cmath>
#include <string>
#include <vector>

#include "base/text_rules.h"
#include "dataprep/domain_update.h"
#include "dataprep/soft_domains.h"
#include "platform/dialogs.h"
#include "platform/forms/asked_answer.h"
#include "shared/box_rules.h"
#include "shared/code_tables.h"
#include "shared/counting.h"
#include "shared/datamine_steps.h"
#include "shared/frm_reefs.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"
#include "shared/step_windows.h"
#include "shell/step_registry.h"

namespace {

const bool registered =
    (shell::register_step_routine("m_create_soft_domains_p069", m_create_soft_domains_p069), true);

// Every ending hands the screen back to the main window.
void end_with_main_window() {
  unload_background_window();
  show_main_window();
}

void wait(std::int32_t times = 1) {
  m_SlowDown_f029(times * g_time_delay);
}

std::string appended(const std::string& first, const std::string& second, const std::string& out) {
  return "append  &IN1=" + first + " &IN2=" + second + " &OUT=" + out + " @SEQUENCE=0 @PROTODD=0 @PRINT=0";
}

class SoftDomains {
 public:
  SoftDomains(platform::DatamineObject& dm, std::string distance) : dm_(dm), distance_(std::move(distance)) {}

  // The reef's hard domains widened and its perimeter file written again; false (the file untouched)
  // when it has no hard domain.
  bool rebuild(const std::string& reef) {
    std::vector<std::string> listed;
    const std::int16_t count = m_get_NumOfDomains_f017(reef, listed);
    std::vector<int> codes;
    for (std::int16_t i = 1; i <= count; ++i)
      codes.push_back(
          static_cast<int>(std::trunc(base::numeric_prefix(listed[static_cast<std::size_t>(i)]))));
    if (codes.empty()) return false;
    for (int d : codes) widen(reef, d);
    join(codes);
    send("checkit   &IN=_t &OUT=_tmpd");
    send("extra  &IN=_tmpd &OUT=" + reef + "dom_per @ECHO=0 " + kDomainFromColour);
    return true;
  }

 private:
  void send(const std::string& command) { dm_.ParseCommand(command); }

  // Domain d's strings into _h<d>, their offset copy with the soft colour into _s<d>.
  void widen(const std::string& reef, int d) {
    const std::string hard = "_h" + std::to_string(d);
    send("unload-all-data");
    send("copy  &IN=" + reef + "dom_per &OUT=" + hard + " {COLOUR=" + std::to_string(d) + "}");
    send("copy  &IN=" + hard + " &OUT=_t2");
    dm_.ActiveProject.Data.LoadFromProject("_t2");
    send("zoom-all-graphics");
    send("select-all-strings");
    wait();
    send("offset-outside-string '" + distance_ + "'");
    wait(10);
    send("erase-string 'yes'");
    wait();
    send("redraw-display");
    wait();
    send("select-all-strings");
    dm_.ExecuteCommand("write-all-strings");
    send("unload-all-data");
    send("extra  &IN=_t2 &OUT=_s" + std::to_string(d) + " @ECHO=0 'COLOUR=" + std::to_string(30 + d) +
         "' '' 'GO'");
    send("del  &IN=_t2");
    wait();
  }

  // The pairs one after the other into _t; the first pair's files stay.
  void join(const std::vector<int>& codes) {
    const auto hard = [](int d) { return "_h" + std::to_string(d); };
    const auto soft = [](int d) { return "_s" + std::to_string(d); };
    send(appended(hard(codes[0]), soft(codes[0]), "_t"));
    for (std::size_t i = 1; i < codes.size(); ++i) {
      send(appended("_t", hard(codes[i]), "_tmp"));
      send(appended("_tmp", soft(codes[i]), "_tmp2"));
      send("copy  &IN=_tmp2 &OUT=_t");
      send("del  &IN=" + hard(codes[i]));
      send("del  &IN=" + soft(codes[i]));
      wait();
    }
  }

  platform::DatamineObject& dm_;
  std::string distance_;
};

}  // namespace

std::optional<std::string> offset_distance(const std::string& answer) {
  const std::string typed = base::trim(answer);
  if (!base::parse_number(typed)) return std::nullopt;
  return typed.find('.') == std::string::npos ? typed + ".0" : typed;
}

void m_create_soft_domains_p069() {
  if (!m_checkdatamine1()) return end_with_main_window();
  // The distance is asked before anything is sent, again until it is one; Cancel changes nothing.
  const auto answer =
      forms::ask({"Distance to expand soft domains", "Expand hard domains", "7"}, distance_rule());
  if (!answer) return end_with_main_window();
  const auto distance = offset_distance(*answer);
  run_procedure({349, " ", "m_create_soft_domains_p069"}, [&](Procedure& p) {
    p.on_failure(end_with_main_window);
    auto& dm = p.create_datamine();
    dm.ParseCommand("unload-all-data");
    hide_background_window();
    SoftDomains soft(dm, *distance);
    auto& reefs = forms::instance<frm_reefs>();
    // The run is read from the domain perimeters it rebuilt; a reef skipped, or none ticked, keeps it
    // from finishing.
    StepOutcome outcome("Create Soft Domains");
    for (std::int16_t i = 1; i <= kReefCount; ++i) {
      if (reefs.rcb[i].value() != forms::vbChecked) continue;
      g_current_reef = m_get_reef_f024(i);
      // Without a hard domain there is nothing to widen, and the rebuild would destroy the file.
      if (soft.rebuild(g_current_reef))
        outcome.expect(StepOutput{g_current_reef + "dom_per.dm"});
      else
        outcome.cause("Reef " + g_current_reef + " has no hard domain in " + g_current_reef +
                      "dom_per: no soft domains were made for it and the file was left as it was.");
    }
    for (const char* scratch : {"_t", "_tmp", "_tmp2"}) dm.ParseCommand(std::string("del  &IN=") + scratch);
    p.release_datamine();
    outcome.tell("Complete", dialogs::vbOKOnly);
    end_with_main_window();
  });
}
