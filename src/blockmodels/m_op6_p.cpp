// Porosity codes and SG by perimeters: per ticked model and reef the whole model with porosity row 1,
// the blocks inside each of the reef's porosity perimeters 1 to 5 with rows 2 to 6, added together; the
// geological models rewritten with REEF and MODEL, or the centroid blocks written as cen<xsize>_<reef>_mod
// with a CSV copy.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/drives.h"
#include "base/errors.h"
#include "base/text_rules.h"
#include "blockmodels/centroid_models.h"
#include "blockmodels/frm_geo_num.h"
#include "blockmodels/frm_por.h"
#include "blockmodels/frm_prop.h"
#include "blockmodels/porosity_codes.h"
#include "platform/dialogs.h"
#include "platform/forms/box_check.h"
#include "platform/forms/data_controls.h"
#include "shared/code_tables.h"
#include "shared/datamine_steps.h"
#include "shared/file_test.h"
#include "shared/frm_message.h"
#include "shared/frm_reefs.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"
#include "shell/step_registry.h"

namespace {

const bool registered = (shell::register_step_routine("m_op6_p", m_op6_p), true);

const std::string Q = "\"";

std::string value_text(const forms::DataSource& table, int row, int column, const std::string& what) {
  const std::string text = table.value(row, column).value_or("");
  const auto number = base::parse_number(text);
  if (!number)
    base::raise_error(
        13, what + " \"" + text + "\" of porosity row " + std::to_string(row + 1) + " is not a number");
  return base::number_text(*number);
}

// The progress window, written only when the centroid step shows it.
void progress(const std::string& label, int bar) {
  forms::Form* window = forms::find_form(frm_message::form_name);
  if (!window || !window->loaded()) return;
  auto& message = forms::instance<frm_message>();
  message.Label1.set_caption(label);
  message.refresh();
  message.ProgressBar1.set_value(static_cast<float>(bar));
}

// The porosity table bound on frm_por; on the centroid path, where nobody pressed a pit button, the
// table of the project area's pit.
const forms::DataSource* porosity_table(bool centroids) {
  auto& form = forms::instance<frm_por>();
  if (!form.Data1.recordset() && centroids && !form.bind_pit(g_project_area)) {
    dialogs::msg_box("There is no porosity table for the project area \"" + g_project_area +
                         "\": choose a pit on \"Porosity Options\".",
                     dialogs::vbExclamation);
    return nullptr;
  }
  if (!form.Data1.recordset()) base::raise_error(91, "no porosity table is bound on \"Porosity Options\"");
  return form.Data1.recordset();
}

struct Model {
  std::string suffix;  // geological model: "_pgeom" or "_geo_<xyz>"
};

// The ticked geological models (operation code 6); for the centroid models one pass, whatever is ticked:
// each further box would only code the same centroid blocks again.
std::vector<Model> models_to_code(bool centroids) {
  if (centroids) return {Model{}};
  auto& geo = forms::instance<frm_geo_num>();
  std::vector<Model> models;
  for (int k = 1; k <= 4; ++k) {
    if (geo.Check1[k].value() != forms::vbChecked) continue;
    if (k == 1) {
      models.push_back({"_pgeom"});
    } else {
      std::string xyz;
      for (int b = 3 * k - 2; b <= 3 * k; ++b) xyz += base::trim(geo.Text1[b].text());
      models.push_back({"_geo_" + xyz});
    }
  }
  return models;
}

// The whole model with porosity row 1 into _tmp0, the blocks inside perimeter j with row j + 1 into
// _tmp<j>.
void code_reef(platform::DatamineObject& dm, const forms::DataSource& table, const std::string& reef,
               const std::string& model, const std::string& perimeters) {
  const PorosityRows rows = porosity_rows(table, reef);
  dm.ParseCommand("extra  &IN=" + model + " &OUT=_tmp0 @ECHO=0 'PCODE=0' 'SG=" + rows[0].first +
                  "' 'DISSOL=" + rows[0].second + "' 'GO'");
  for (int j = 1; j <= 5; ++j) {
    // Each perimeter selects into its own work file, so that one that selects nothing never passes on
    // the blocks of the one before (the work files of earlier runs are gone when a run begins).
    const auto& [sg, dissol] = rows[static_cast<std::size_t>(j)];
    const std::string selected = "_tmpsel" + std::to_string(j);
    dm.ParseCommand("selexy  &IN=" + model + " &PERIM=" + perimeters + " &OUT=" + selected +
                    " *X=XC *Y=YC @OUTSIDE=0 @PERIM=" + base::label_text(j) + " @PRINT=0");
    dm.ParseCommand("extra  &IN=" + selected + " &OUT=_tmp" + std::to_string(j) + " @ECHO=0 'PCODE=" +
                    base::label_text(j) + "' 'SG=" + base::label_text(*base::parse_number(sg)) +
                    "' 'DISSOL=" + base::label_text(*base::parse_number(dissol)) + "' '' 'GO'");
  }
}

// The perimeters' parts added together into _t1.
void add_parts(platform::DatamineObject& dm) {
  dm.ParseCommand("addmod  &IN1=_tmp4 &IN2=_tmp5 &OUT=_t @TOLERNCE=0.0001");
  dm.ParseCommand("addmod  &IN1=_tmp3 &IN2=_t &OUT=_t1 @TOLERNCE=0.0001");
  dm.ParseCommand("addmod  &IN1=_tmp2 &IN2=_t1 &OUT=_t @TOLERNCE=0.0001");
  dm.ParseCommand("addmod  &IN1=_tmp1 &IN2=_t &OUT=_t1 @TOLERNCE=0.0001");
}

// The whole model and the parts added together and written to `out` with the reef and the model's
// origin.
void write_coded_model(platform::DatamineObject& dm, const std::string& reef, const std::string& out) {
  dm.ParseCommand("addmod  &IN1=_tmp0 &IN2=_t1 &OUT=_tmp2 @TOLERNCE=0.0001");
  dm.ParseCommand("extra  &IN=_tmp2 &OUT=" + out + " @ECHO=0 'REEF;A8=" + Q + reef + Q + "' 'MODEL;A8=" + Q +
                  "OXV" + Q + "' '' 'GO'");
}

// The centroid model `out` and its CSV copy. The CSV carries REEF and MODEL, which nothing on the
// centroid path writes but the coding itself, as for the geological models. A model the package did
// not write is an error of the step, never "complete" (one of an earlier run is no result of this
// one: the outcome reads when each was written).
void write_centroid_model(platform::DatamineObject& dm, const std::string& reef, const std::string& out) {
  write_coded_model(dm, reef, out);
  if (!m_check_if_file_exist_f003(out + ".dm")) base::raise_error(53, "the package wrote no " + out);
  dm.ParseCommand("output  &IN=" + out +
                  " *F1=YC *F2=XC *F3=ZC *F4=VT *F5=PCODE *F6=SG *F7=DISSOL *F8=AUBLK *F9=REEF *F10=MODEL "
                  "@CSV=1 @NODD=0 @ECHO=0 '" +
                  out + ".csv'");
}

}  // namespace

PorosityRows porosity_rows(const forms::DataSource& table, const std::string& reef) {
  const int sg = table.column_index(reef);
  if (sg < 0) base::raise_error(3265, "the porosity table has no column " + reef);
  const int dissol = table.column_index("DISSOL");
  if (dissol < 0) base::raise_error(3265, "the porosity table has no column DISSOL");
  if (table.row_count() < 6)
    base::raise_error(3021, "the porosity table has " + std::to_string(table.row_count()) + " rows, not six");
  PorosityRows rows;
  for (int r = 0; r < 6; ++r)
    rows[static_cast<std::size_t>(r)] = {value_text(table, r, sg, "SG"),
                                         value_text(table, r, dissol, "DISSOL")};
  return rows;
}

namespace {

// Codes the models of the reefs of `boxes` inside the caller's procedure: each model coded is
// expected of `outcome`, and each reef passed over (no perimeters, no model) is its cause. False when
// nothing could be sent: the package is not running, or no porosity table (told).
bool code_models(Procedure& p, const std::vector<std::int16_t>& boxes, StepOutcome& outcome) {
  if (!m_checkdatamine1()) return false;
  auto& dm = p.create_datamine();
  const bool centroids = g_op_code != 6;
  // The X size box holds a number: its rule was checked before the run.
  const std::string xsize = centroids ? centroid_x_size().value_or("") : "";
  const forms::DataSource* table = porosity_table(centroids);
  if (!table) {
    p.release_datamine();
    return false;
  }
  base::ch_dir(g_project_dir);
  std::set<std::string> missing;  // each told once, whatever number of models lacks it
  const auto passed_over = [&](const std::string& file) {
    if (missing.insert(file).second) outcome.cause("File " + file + ".dm does not exists");
  };
  for (const Model& m : models_to_code(centroids)) {
    for (const std::int16_t i : boxes) {
      const std::string reef = g_current_reef = m_get_reef_f024(i);
      const std::string model = centroids ? "_tcen" + std::to_string(i) : reef + m.suffix;
      const std::string perimeters = reef + "por_per";
      progress("Add PCODE etc. to _" + reef + "mod", i + 39);
      if (!m_check_if_file_exist_f003(perimeters + ".dm")) {
        passed_over(perimeters);
        continue;
      }
      if (!m_check_if_file_exist_f003(model + ".dm")) {
        passed_over(model);
        continue;
      }
      code_reef(dm, *table, reef, model, perimeters);
      progress("Add models for cen_" + reef + "_mod", i + 40);
      add_parts(dm);
      if (!centroids) {
        write_coded_model(dm, reef, model);
        outcome.expect(StepOutput{model + ".dm"});
      } else {
        const std::string out = "cen" + xsize + "_" + reef + "_mod";
        write_centroid_model(dm, reef, out);
        outcome.expect(StepOutput{out + ".dm"});
        outcome.expect(StepOutput{out + ".csv"});
      }
      if (forms::instance<FRM_PROP>().Check1.value() == forms::vbChecked) dm.ParseCommand("unload-all-data");
    }
  }
  p.release_datamine();
  return true;
}

void unload_progress() {
  if (auto* window = forms::find_form(frm_message::form_name); window && window->loaded()) window->unload();
}

}  // namespace

bool add_porosity_codes(const std::vector<std::int16_t>& boxes, StepOutcome& outcome) {
  return run_procedure(
      {378, " ", "m_op6_p"},
      [&](Procedure& p) {
        p.on_failure(unload_progress);
        return code_models(p, boxes, outcome);
      },
      false);
}

void m_op6_p() {
  std::vector<std::int16_t> ticked;
  for (std::int16_t i = 1; i <= kReefCount; ++i)
    if (forms::instance<frm_reefs>().rcb[i].value() == forms::vbChecked) ticked.push_back(i);
  const bool centroids = g_op_code != 6;
  // The centroid models are named by the start block's X size.
  if (centroids &&
      !forms::boxes_hold({&forms::instance<FRM_PROP>().Text1[4]}, "The porosity codes were not added."))
    return;
  run_procedure({378, " ", "m_op6_p"}, [&](Procedure& p) {
    p.on_failure(unload_progress);
    // Read from the models coded: a ticked reef passed over keeps the run from finishing.
    StepOutcome outcome(centroids ? "Centroid model" : "Porosity codes");
    if (code_models(p, ticked, outcome)) outcome.tell("complete", dialogs::vbOKOnly);
  });
}
