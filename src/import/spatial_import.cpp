#include "import/spatial_import.h"

#include <optional>
#include <string>

#include "base/drives.h"
#include "import/frm_import.h"
#include "import/import_run.h"
#include "shared/code_tables.h"
#include "shared/file_dialogs.h"
#include "shared/file_test.h"
#include "shared/frm_reefs.h"
#include "shared/shared_state.h"

namespace {

bool ticked(const forms::CheckBox& box) {
  return box.value() != forms::vbUnchecked;
}

bool reef_ticked(int index) {
  return ticked(forms::instance<frm_reefs>().rcb[index]);
}

// The open-file dialog of the import: the chosen path (also left in g_current_file), or nothing when
// the user cancelled.
std::optional<std::string> choose_file(const std::string& title, const std::string& description,
                                       const std::string& pattern) {
  if (!m_get_file_p052(title, description, pattern)) return std::nullopt;
  return g_current_file;
}

// A cancelled dialog skips its file; the log says which Datamine file was not made, and so do the
// import's closing words.
void log_nothing_chosen(ImportRun& run, const std::string& target) {
  run.log_warning("No file was selected; " + target + ".dm was not imported");
}

std::string inpddf(const std::string& out, const std::string& path) {
  return "inpddf  &OUT=" + out + " @PRINT=0 " + quoted_path(path);
}

// The file the user chose for `target`, ready for a command: nothing when the dialog was cancelled or
// the path cannot be quoted.
std::optional<std::string> chosen_path(ImportRun& run, const std::string& target, const std::string& title,
                                       const std::string& description) {
  const auto path = choose_file(title, description, "*.asc");
  if (!path) {
    log_nothing_chosen(run, target);
    return std::nullopt;
  }
  if (!run.accept_path(*path)) return std::nullopt;
  return path;
}

void import_project_perimeter(ImportRun& run) {
  run.open_part("Import project perimeter");
  const auto path = chosen_path(run, "project_per", "Select project perimeter file (default - resbdyst.asc",
                                "resbdyst.asc");
  if (!path) return;
  run.send(inpddf("_tmp", *path));
  run.send("extra  &IN=_tmp &OUT=project_per @ECHO=0 'COLOUR=1' '' 'GO'");
  run.wait();
  run.log();
  run.log("Imported file " + *path + " as project_per.dm");
  run.log();
  if (ticked(run.form().Check16)) run.send("unload-all-data");
}

// The reef codes of the ticked reef boxes first..last, in index order; g_current_reef follows the loop.
template <class PerReef>
bool for_each_ticked_reef(int last, PerReef&& per_reef) {
  bool any = false;
  for (int index = 1; index <= last; ++index) {
    if (!reef_ticked(index)) continue;
    any = true;
    g_current_reef = m_get_reef_f024(static_cast<std::int16_t>(index));
    per_reef(g_current_reef);
  }
  return any;
}

void import_porosity_strings(ImportRun& run) {
  run.open_part("Import porosity strings");
  const bool any = for_each_ticked_reef(kReefCount, [&](const std::string& reef) {
    run.send("unload-all-data");
    run.wait();
    const std::string target = reef + "por_per";
    const auto path = choose_file("Select porosity file for " + reef + "(default - " + reef + "porost.asc",
                                  reef + "porosity.asc", "*.asc");
    if (!path) return log_nothing_chosen(run, target);
    if (!m_check_if_file_exist_f003(*path)) {
      const std::string missing = "Warning - The file " + reef + "porost.asc is missing";
      return run.problem(missing, missing);
    }
    if (!run.accept_path(*path)) return;
    base::ch_dir(g_project_dir);
    run.send(inpddf("_tmppor", *path));
    run.send("extra  &IN=_tmppor &OUT=" + target + " @ECHO=0 'PVALUE=INT(PVALUE)' 'COLOUR=PVALUE' '' 'GO'");
    run.wait();
    run.log(reef + "porost.asc imported as " + target + ".dm");
    run.log();
  });
  run.log("Colour field set equal to PVALUE field");
  run.log();
  if (!any) {
    run.critical("No Reefs were selected for Porosity string Import.");
    run.log("Warning - No reef porosity strings were imported - no reefs were selected.");
  }
}

void import_domain_perimeters(ImportRun& run) {
  run.open_part("Import Domain strings from SURPAC");
  const bool any = for_each_ticked_reef(kReefCount, [&](const std::string& reef) {
    run.send("unload-all-data");
    const std::string target = reef + "dom_per";
    const auto path =
        choose_file("Select domain perimeter file for " + reef + "(default - " + reef + "dom_per.asc",
                    reef + "dom_per.asc", "*.asc");
    if (!path) return log_nothing_chosen(run, target);
    if (!m_check_if_file_exist_f003(*path)) {
      return run.problem("The file " + reef + "dom_per.asc is missing",
                         "Warning - The file " + reef + "dom_per.asc is missing");
    }
    if (!run.accept_path(*path)) return;
    run.send(inpddf("_tmp", *path));
    run.send(
        "extra  &IN=_tmp &OUT=" + target +
        " @ECHO=0 'PVALUE=INT(PVALUE)' 'COLOUR=PVALUE' 'IF (COLOUR>100)' 'COLOUR=COLOUR-70' 'END' '' 'GO'");
    run.wait();
    run.log("Imported " + *path + " as " + target + ".dm");
  });
  if (any) {
    run.separator();
    return;
  }
  run.critical("No Reefs were selected for Domain string Import");
  run.log("Warning - No reef domain perimeters were imported. No reefs were selected.");
  run.log();
}

// Reef boxes 38 and 39 have no DD/RC overlap perimeter.
constexpr int kLastOverlapReef = 37;

void import_rc_area_perimeters(ImportRun& run) {
  for_each_ticked_reef(kLastOverlapReef, [&](const std::string& reef) {
    const std::string target = reef + "_ddrc_per";
    const auto path = chosen_path(
        run, target, "Select DD/RC overlap perimeter file for reef " + reef + "(default - ddrcst.asc",
        "ddrcst.asc");
    if (path) run.send(inpddf(target, *path));
  });
}

void import_reef_wireframes(ImportRun& run) {
  run.open_part("Import reef wireframe");
  if (!m_check_if_file_exist_f003("reef_pt.asc")) {
    run.log("Warning - File reef_pt.asc is missing");
    run.critical("Warning - File reef_pt.asc is missing");
    run.mark_error();
    return;
  }
  if (!m_check_if_file_exist_f003("reef_tr.asc")) {
    return run.problem("Warning - File reef_tr.asc is missing", "Warning - File reef_tr.asc is missing");
  }
  run.send("unload-all-data");
  run.send("inpddf  &OUT=REEF_PT @PRINT=0 'reef_pt.asc'");
  run.send("inpddf  &OUT=REEF_TR @PRINT=0 'reef_tr.asc'");
  run.send("extra  &IN=reef_tr &OUT=_TMP @ECHO=0 'WFVALUE=INT(WFVALUE)' 'COLOUR=WFVALUE' '' 'GO'");
  run.send("copy  &IN=_tmp &OUT=REEF_TR");
  run.wait();
  run.log("Reef wireframes imported from files reef_pt.asc and reef_tr.asc as reef_pt.dm and reef_tr.dm");
  run.log("WFVALUE=Integer(WFVALUE) and COLOUR = WFVALUE");
  run.log();
}

void import_fault_wireframes(ImportRun& run) {
  run.open_part("Import fault wireframes");
  run.send("unload-all-data");
  run.wait();
  if (!m_check_if_file_exist_f003("flts_pt.asc") || !m_check_if_file_exist_f003("flts_tr.asc")) {
    run.log("Warning - The files flts_pt.asc and flts_tr.asc are missing");
    run.log();
    run.critical("The files flts_pt.asc and flts_tr.asc are missing");
    run.mark_error();
    return;
  }
  run.send("inpddf  &OUT=FLTBLK_TR @PRINT=0 'flts_tr.asc'");
  run.send("inpddf  &OUT=FLTBLK_PT @PRINT=0 'flts_pt.asc'");
  run.send("extra  &IN=fltblk_tr &OUT=_TMP @ECHO=0 'WFVALUE=INT(WFVALUE)' 'COLOUR=WFVALUE' '' 'GO'");
  run.send("copy  &IN=_tmp &OUT=fltblk_TR");
  run.wait();
  run.log("Fault wireframes imported from files flts_pt.asc and flts_tr.asc as fltblk_pt and fltblk_tr");
  run.log();
}

// Missing topography is reported but is no error of the import.
void import_topography(ImportRun& run) {
  run.open_part("Import topographic wireframe");
  if (!m_check_if_file_exist_f003("topo_pt.asc") || !m_check_if_file_exist_f003("topo_tr.asc")) {
    run.critical("Warning - Files topo_pt.asc and topo_tr.asc are missing");
    run.log("Warning - Files topo_pt.asc and topo_tr.asc are missing");
    return;
  }
  run.send("unload-all-data");
  run.send("inpddf  &OUT=dtopo_tr @PRINT=0 'topo_tr.asc'");
  run.send("inpddf  &OUT=dtopo_pt @PRINT=0 'topo_pt.asc'");
  run.wait();
  run.log("Imported files topo_pt.asc and topo_tr.asc as DTOPO_PT.DM and DTOPO_TR.DM");
  run.log();
}

// Every reef index is visited, ticked or not; a missing file of a ticked reef is logged and told with
// the closing words, not in a box of its own.
void import_information_effect_perimeters(ImportRun& run) {
  run.open_part("Import information effect perimeters");
  for (int index = 1; index <= kReefCount; ++index) {
    g_current_reef = m_get_reef_f024(static_cast<std::int16_t>(index));
    const std::string reef = g_current_reef;
    run.send("unload-all-data");
    run.wait();
    if (!reef_ticked(index)) continue;
    const std::string file = reef + "infost.asc";
    if (!m_check_if_file_exist_f003(file)) {
      run.log_warning("Warning - " + file + " is missing");
      continue;
    }
    run.send(inpddf(reef + "info_per", file));
    run.wait();
    run.log(file + " imported as " + reef + "info_per.dm");
  }
}

}  // namespace

void import_spatial_sections(ImportRun& run) {
  Frm_import& form = run.form();
  if (ticked(form.Check8)) import_project_perimeter(run);
  if (ticked(form.Check9)) import_porosity_strings(run);
  if (ticked(form.Check10)) import_domain_perimeters(run);
  if (ticked(form.Check11)) import_rc_area_perimeters(run);
  if (ticked(form.Check12)) import_reef_wireframes(run);
  if (ticked(form.Check13)) import_fault_wireframes(run);
  if (ticked(form.Check14)) import_topography(run);
  if (ticked(form.Check17)) import_information_effect_perimeters(run);
}
