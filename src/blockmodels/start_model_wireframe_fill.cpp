#include "blockmodels/start_model_wireframe_fill.h"

#include "base/channels.h"
#include "base/drives.h"
#include "base/text_rules.h"
#include "blockmodels/chain_form_values.h"
#include "blockmodels/frm_prop.h"
#include "blockmodels/prototype_block.h"
#include "platform/datamine.h"
#include "platform/dialogs.h"
#include "shared/code_tables.h"
#include "shared/file_test.h"
#include "shared/reef_solid_columns.h"
#include "shared/shared_state.h"

namespace {

constexpr int kLog = 5;

void log_line(const std::string& text) {
  base::print(kLog, {text});
  base::print(kLog);
}

std::string trifil(const StartModelRun& run, const std::string& model, const std::string& wire_tr,
                   const std::string& wire_pt, int model_type) {
  return "trifil  &PROTO=" + run.prefix + "spros &MODEL=" + model + " &WIRETR=" + wire_tr +
         " &WIREPT=" + wire_pt + " @MODLTYPE=" + std::to_string(model_type) +
         " @MAXDIP=0 @SPLITS=" + run.splits + " @PLANE='XY' @XSUBCELL=" + run.sub_x +
         " @YSUBCELL=" + run.sub_y + " @ZSUBCELL=1 @RESOL=0";
}

std::string seltri_below_topography(const StartModelRun& run, const std::string& in, const std::string& out) {
  return "seltri  &IN=" + in + " &OUT=" + out + " &WIRETR=" + run.prefix + "dtopo_tr &WIREPT=" + run.prefix +
         "dtopo_pt *X=XC *Y=YC *Z=ZC @SELECT=2 @TOLERANC=0.001";
}

bool exists(const std::string& datamine_file) {
  return m_check_if_file_exist_f003(datamine_file + ".dm") != 0;
}

}  // namespace

bool fill_reef_from_wireframe(StartModelRun& run) {
  auto& dm = *run.dm;
  const std::string& pfx = run.prefix;
  if (g_domain_type == 3) {
    if (exists("_tmpt")) base::kill("_tmpt.dm");
    dm.ParseCommand(trifil(run, "_tmpt", pfx + "dtopo_tr", pfx + "dtopo_pt", 3));
    dm.ParseCommand("selexy  &IN=_tmpt &PERIM=" + pfx +
                    "project_per &OUT=_tmpt2 *X=XC *Y=YC @OUTSIDE=0 @PRINT=0");
    dm.ParseCommand(
        "selper  &IN=_tmpt2 &PERIMIN=" + pfx +
        "reef_per &OUT=_tmp *X=XC *Y=YC *Z=ZC @OUTSIDE=0 @CLIP=0 @DPLUS=10 @DMINUS=0 @PRINT=0 {REEF='" +
        run.reef + "'}");
    return true;
  }
  if (!exists(pfx + "reef_tr")) {
    dialogs::msg_box(pfx + "reef_tr.dm does not exists. Make sure the file is in " + g_project_dir,
                     dialogs::vbCritical);
    return false;
  }
  dm.ParseCommand("copy  &IN=" + pfx +
                  "reef_tr &OUT=_tmptr {WFVALUE=" + base::label_text(m_get_WFN_f025(run.box)) + "}");
  dm.ParseCommand(trifil(run, "_tmp", "_tmptr", pfx + "REEF_pt", 1));
  return true;
}

void cut_reef_at_surface(StartModelRun& run) {
  auto& dm = *run.dm;
  const bool short_term = run.op_code == 62;
  const bool site_waste = g_site_profile == 6;
  if (forms::instance<FRM_PROP>().Option1.value() || !short_term) {
    log_line("Option selected to only use blocks below surface");
    dm.ParseCommand(seltri_below_topography(run, "_tmp", "_tmp1"));
    // Waste cells exist only where the fill made them; a run never cuts another reef's.
    const bool waste = site_waste && exists("_tmpw");
    if (waste) dm.ParseCommand(seltri_below_topography(run, "_tmpw", "_tmp1w"));
    if (run.batch_flag == kTrue) {
      const std::string base_level = chain_base_level();
      dm.ParseCommand("copy  &IN=_tmp1 &OUT=_tmpa {ZC>" + base_level + "}");
      dm.ParseCommand("copy  &IN=_tmpa &OUT=_tmp1");
      if (waste) {
        dm.ParseCommand("copy  &IN=_tmp1w &OUT=_tmpaw {ZC>" + base_level + "}");
        dm.ParseCommand("copy  &IN=_tmpaw &OUT=_tmp1w");
      }
    }
  }
  // Cells above the surface are kept only by the short-term chain's level band; elsewhere the cut above
  // stands whatever the option says, and the log does not claim otherwise.
  if (short_term) {
    log_line("Option selected to keep all reef blocks above surface");
    const auto level = [](const std::string& text) { return base::label_text(start_model_number(text)); };
    dm.ParseCommand("copy  &IN=_tmp &OUT=_tmp1 {ZC>" + level(short_term_base_level()) + ", ZC<" +
                    level(short_term_top_level()) + "}");
  }
}

std::optional<std::string> solid_left_out_of_start_model(const StartModelRun& run) {
  const std::string& pfx = run.prefix;
  ReefSolid solid;
  solid.triangles = pfx + "reef_tr.dm";
  solid.points = pfx + "reef_pt.dm";
  solid.wfvalue = m_get_WFN_f025(run.box);
  solid.perimeter = pfx + "project_per.dm";
  if (exists(pfx + "dtopo_tr") && exists(pfx + "dtopo_pt")) {
    solid.surface_triangles = pfx + "dtopo_tr.dm";
    solid.surface_points = pfx + "dtopo_pt.dm";
  }
  const PrototypeBox box = prototype_box_of_block(run.block_offset);
  return reef_check_text(
      {run.reef, pfx + run.reef + "stm", "its solid in " + pfx + "reef_tr inside " + pfx + "project_per"},
      solid_outside(solid, box), box, prototype_boxes(run.block_offset));
}
