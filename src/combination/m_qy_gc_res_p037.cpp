// The merge of the combined grade-control model with the site's resource model lucmod10: the resource
// cells inside the project perimeter and the level band (narrowed by 10 m at each end), re-blocked into
// the grade prototype, kept inside the ticked reefs' perimeters with their reef code, joined with the
// combined model, and every grade the combined model leaves absent taken from the resource model. A cell
// the combined model holds keeps only the combined model's pieces.
#include <string>
#include <vector>

#include "base/drives.h"
#include "base/errors.h"
#include "base/text_rules.h"
#include "combination/site_gc_models.h"
#include "combination/site_suite_boxes.h"
#include "platform/dialogs.h"
#include "shared/code_tables.h"
#include "shared/datamine_steps.h"
#include "shared/earlier_output.h"
#include "shared/file_test.h"
#include "shared/frm_reefs.h"
#include "shared/no_reef_selected.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"
#include "shell/step_registry.h"

namespace {

const bool registered = (shell::register_step_routine("m_qy_gc_res_p037", m_qy_gc_res_p037), true);

const std::string Q = "\"";

// Ticked reef boxes 1..39, in box order.
std::vector<std::int16_t> ticked_reefs() {
  std::vector<std::int16_t> boxes;
  for (std::int16_t i = 1; i <= kReefCount; ++i)
    if (forms::instance<frm_reefs>().rcb[i].value() == forms::vbChecked) boxes.push_back(i);
  return boxes;
}

// Every input is looked for before a command is sent; the user is told which are missing.
bool inputs_present(const std::string& pfx) {
  if (!m_check_if_file_exist_f003("lucmod10.dm")) {
    dialogs::msg_box("The resource model file lucmod10.dm does not exists", dialogs::vbCritical);
    return false;
  }
  if (!m_check_if_file_exist_f003(pfx + "combined_s.dm")) {
    dialogs::msg_box("The model file " + pfx + "combined_s.dm does not exists", dialogs::vbCritical);
    return false;
  }
  std::string missing;
  for (const std::string& name : {pfx + "project_per", pfx + "sprogr", std::string("REEF_per")})
    if (!m_check_if_file_exist_f003(name + ".dm")) missing += (missing.empty() ? "" : ", ") + name + ".dm";
  if (missing.empty()) return true;
  dialogs::msg_box("The combined model was not completed with the resource model: " + missing +
                       (missing.find(',') == std::string::npos ? " is" : " are") +
                       " not in the project directory.",
                   dialogs::vbCritical);
  return false;
}

void delete_model(platform::DatamineObject& dm, const std::string& name) {
  if (m_check_if_file_exist_f003(name + ".dm")) dm.ParseCommand("delete  &IN=" + name + " @CONFIRM=0");
}

// Where the grade-control model holds part of a cell, it is the whole of what that cell holds: the
// rest of the cell is what its model left out, above the topography (air, or ground already mined),
// and carries no density. The resource model, which knows no topography, would fill that rest with
// ore that every tonnage counts without an SG. Its pieces in such cells are dropped; the resource
// cells the grade-control model does not reach stay whole. Each cell learns how many of the
// grade-control model's pieces it holds (GCCELL, absent in none); the output keeps the grade-control
// pieces (GCPART 1) and the cells it does not reach.
void drop_resource_in_controlled_cells(platform::DatamineObject& dm, const std::string& output) {
  dm.ParseCommand("selcop  &IN=" + output + " &OUT=_tgch *F1=IJK *F2=GCPART @KEEPALL=1");
  dm.ParseCommand("accmlt  &IN=_tgch &OUT=_tgcc *KEY1=IJK");
  dm.ParseCommand("extra  &IN=_tgcc &OUT=_tgch @ECHO=0 'GCCELL=GCPART' 'ERASE (GCPART)' '' 'GO'");
  dm.ParseCommand("join  &IN1=" + output + " &IN2=_tgch &OUT=_tmpj *KEY1=IJK");
  dm.ParseCommand("copy  &IN=_tmpj &OUT=_tmpk {GCPART=1}{GCCELL<0}");
  delete_model(dm, output);
  dm.ParseCommand("extra  &IN=_tmpk &OUT=" + output + " @ECHO=0 'ERASE (GCPART, GCCELL)' '' 'GO'");
  for (const char* scratch : {"_tgcs", "_tgch", "_tgcc", "_tmpj", "_tmpk"})
    dm.ParseCommand(std::string("delete  &IN=") + scratch + " @CONFIRM=0");
}

}  // namespace

void m_qy_gc_res_p037() {
  run_procedure({335, " ", "m_qy_gc_res_p037"}, [](Procedure& p) {
    g_step_done = kFalse;
    p.set_context("Open Datamine first");
    if (!m_checkdatamine1()) return;
    forms::Form* suite = site_suite_form();
    if (!suite) return;
    const bool short_term = g_op_code == 62;
    const std::string pfx = short_term ? "st_" : "gc_";
    const auto band = level_band(*suite, short_term, pfx + "combined was not made.");
    if (!band) return;
    const auto reefs = ticked_reefs();
    if (reefs.empty()) {
      tell_no_reef_selected("No reef selected: " + pfx + "combined was not made.", dialogs::vbExclamation);
      return;
    }
    base::ch_dir(g_project_dir);
    if (!inputs_present(pfx)) return;

    // The combined model's cells carry the mineral zone (LITH) of the resource cells they were made
    // over; where one carries none (a piece only an earlier month's model covers), it takes that of the
    // resource cell it lies in, as its absent grades do.
    const bool mineral_zones = carries_values("lucmod10.dm", {"LITH"});
    auto& dm = p.create_datamine();
    dm.ParseCommand("unload-all-data");
    p.set_context("Error in extra command. Check LUCMOD10 for field names or errors");
    dm.ParseCommand("selexy  &IN=lucmod10 &PERIM=" + pfx +
                    "project_per &OUT=_tmp *X=XC *Y=YC @OUTSIDE=0 @PRINT=0 ");
    m_SlowDown_f029(g_time_delay);
    dm.ParseCommand("copy  &IN=_tmp &OUT=_tmp1 {ZC<" + base::number_text(band->top - 10) + ", ZC>" +
                    base::number_text(band->base + 10) + "}");
    dm.ParseCommand("extra  &IN=_tmp1 &OUT=_tresm @ECHO=0 'AUTOTR=AUTOT' 'CUTOTR=CUTOT' 'STOTR=STOT'" +
                    std::string(mineral_zones ? " 'LITHR=LITH'" : "") + " '' 'GO'");
    m_SlowDown_f029(g_time_delay);
    p.set_context("Error in slimod process. Check sprogr setup");
    dm.ParseCommand("slimod  &PROTO=" + pfx + "sprogr &IN=_tresm &OUT=_tmpm");
    m_SlowDown_f029(g_time_delay);
    p.set_context("Error in datamine process");
    dm.ParseCommand("sortx  &IN=_tmpm &OUT=_tmpms *KEY1=IJK @BINS=5 @ORDER=1");
    m_SlowDown_f029(g_time_delay);

    // Each reef's part is made afresh, so that no earlier run's part is joined.
    int n = 0;
    for (const std::int16_t box : reefs) {
      ++n;
      g_current_reef = m_get_reef_f024(box);
      const std::string part = "_tmp" + std::to_string(n);
      delete_model(dm, part);
      dm.ParseCommand(
          "selper  &IN=_tmpms &PERIMIN=REEF_per &OUT=_tmp *X=XC *Y=YC *Z=ZC @OUTSIDE=0 @CLIP=0 @DPLUS=10 "
          "@DMINUS=0 @PRINT=0 {REEF='" +
          g_current_reef + "'}");
      dm.ParseCommand("extra  &IN=_tmp &OUT=" + part + " @ECHO=0 'REEF;A8=" + Q + g_current_reef + Q +
                      "' '' 'GO'");
      m_SlowDown_f029(g_time_delay);
    }
    dm.ParseCommand("sortx  &IN=_tmp1 &OUT=_tmp1s *KEY1=IJK @BINS=5 @ORDER=1");
    dm.ParseCommand("copy  &IN=_tmp1s &OUT=_tmpadd");
    m_SlowDown_f029(g_time_delay);
    for (int j = 2; j <= n; ++j) {
      dm.ParseCommand("sortx  &IN=_tmp" + std::to_string(j) + " &OUT=_tmps *KEY1=IJK @BINS=5 @ORDER=1");
      dm.ParseCommand("addmod  &IN1=_tmpadd &IN2=_tmps &OUT=_tmp @TOLERNCE=0.001");
      dm.ParseCommand("copy  &IN=_tmp &OUT=_tmpadd");
      m_SlowDown_f029(g_time_delay);
    }
    dm.ParseCommand("copy  &IN=_tmpadd &OUT=_tmpms");
    m_SlowDown_f029(g_time_delay);
    // The grade-control model's records are marked, so that its pieces are told from the resource's.
    dm.ParseCommand("extra  &IN=" + pfx + "combined_s &OUT=_tgcs @ECHO=0 'GCPART=1' '' 'GO'");
    dm.ParseCommand("addmod  &IN1=_tmpms &IN2=_tgcs &OUT=_tmp @TOLERNCE=0.001");
    m_SlowDown_f029(g_time_delay);
    p.set_context("Error in extra command. Check fields in resource and grade control model");
    const std::string output = pfx + "combined";
    // The earlier combined model goes before the package writes this run's (the mine-planning export
    // must never cut an earlier one as this run's): a run that then stops says so with its reason.
    remove_earlier_output(output + ".dm", output, [&] { delete_model(dm, output); });
    dm.ParseCommand(
        "extra  &IN=_tmp &OUT=" + output +
        " @ECHO=0 'IF (AUTOT==ABSENT())' 'AUTOT=AUTOTR' 'END' 'IF (CUTOT==ABSENT())' 'CUTOT=CUTOTR' "
        "'END' 'IF (STOT==ABSENT())' 'STOT=STOTR' 'END' " +
        std::string(mineral_zones
                        ? "'IF (LITH==\"\")' 'LITH=LITHR' 'END' 'ERASE (AUTOTR, CUTOTR, STOTR, LITHR)'"
                        : "'ERASE (AUTOTR, CUTOTR, STOTR)'") +
        " '' 'GO'");
    m_SlowDown_f029(g_time_delay);
    if (!m_check_if_file_exist_f003(output + ".dm"))
      throw base::RuntimeError(53, "the package wrote no " + output);
    drop_resource_in_controlled_cells(dm, output);
    for (const char* scratch : {"_tresm", "_tmpm", "_tmpms", "_tmp", "_tmp1"})
      dm.ParseCommand(std::string("delete  &IN=") + scratch + " @CONFIRM=0");
    m_SlowDown_f029(g_time_delay);
    if (!short_term)
      dialogs::msg_box("Combined Grade and Resource model is gc_combined.dm", dialogs::vbInformation);
    p.release_datamine();
    g_step_done = kTrue;
  });
}
