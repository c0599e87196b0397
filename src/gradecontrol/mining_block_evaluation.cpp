#include "gradecontrol/mining_block_evaluation.h"

#include <memory>

#include "base/drives.h"
#include "base/errors.h"
#include "base/file_writer.h"
#include "base/input_file.h"
#include "gradecontrol/frm_zbl_evalmb.h"
#include "gradecontrol/mining_block_results.h"
#include "platform/datamine.h"
#include "platform/dialogs.h"
#include "shared/block_model_fields.h"
#include "shared/counting.h"
#include "shared/datamine_steps.h"
#include "shared/file_test.h"
#include "shared/frm_sel_var.h"
#include "shared/frm_zbl_data.h"
#include "shared/person_words.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shared/step_windows.h"
#include "shell/installation.h"
#include "shell/step_registry.h"

namespace {

const bool registered =
    (shell::register_step_routine("m_frm_zbl_evalmb_p", m_frm_zbl_evalmb_p),
     shell::register_step_routine("m_zbl_eval_p058", m_zbl_eval_p058),
     shell::register_step_routine("m_zbl_get_sampdata_p059", m_zbl_get_sampdata_p059), true);

void wait() {
  m_SlowDown_f029(g_time_delay);
}

// Tells the user, once the procedure has released what it held, which step stopped and why.
template <class Body>
void telling_stops(Procedure& p, const std::string& step, Body&& body) {
  auto reason = std::make_shared<std::string>();
  p.on_failure([step, reason] {
    dialogs::msg_box(step + " stopped: " + as_sentence(in_person_words(*reason)), dialogs::vbCritical);
  });
  try {
    body();
  } catch (const base::RuntimeError& e) {
    *reason = e.description();
    throw;
  }
}

// The names the form's boxes make, taken as they stand.
struct MonthNames {
  std::string reef, planned, actual;
  explicit MonthNames(frm_zbl_evalmb& form)
      : reef(form.Combo1.text()),
        planned("P_" + reef + "_" + form.Combo2.text() + "_" + form.Text1.text()),
        actual("A_" + reef + "_" + form.Combo2.text() + "_" + form.Text1.text()) {}
};

bool ticked(const forms::CheckBox& box) {
  return box.value() == forms::vbChecked;
}

void check_in_place(platform::DatamineObject& dm, const std::string& perimeters) {
  dm.ParseCommand("checkit   &IN=" + perimeters + " &OUT=_tmp");
  dm.ParseCommand("copy  &IN=_tmp &OUT=" + perimeters);
  wait();
}

// One kind of the plots: the result file, the user's import, the rename and the join.
void plot_kind(platform::DatamineObject& dm, const std::string& reef, const std::string& perimeters,
               const std::string& kind, const std::string& suffix, const std::string& joined) {
  g_current_file = perimeters;
  std::vector<std::string> values;
  const int count = m_get_num_perimeters_f013(values);
  base::ch_dir(g_project_dir);
  if (!m_check_if_file_exist_f003("res_log.csv"))
    base::raise_error(base::err::kFileNotFound, "res_log.csv is not in the project directory");
  values.resize(static_cast<std::size_t>(count) + 1);
  base::InputStream log(base::resolve("res_log.csv"));
  const std::string text =
      mining_block_result_file(log, reef, kind, std::vector<std::string>(values.begin() + 1, values.end()));
  const std::string result = reef + suffix + ".csv";
  base::write_file(base::resolve(result), text);

  dialogs::msg_box("STOP.  First import file" + reef + suffix + ".csv into datamine and then click OK",
                   dialogs::vbCritical | dialogs::vbOKOnly);
  dm.ParseCommand("dmedit  &IN=" + reef + suffix + " @ECHO=0 @PRINT=0 'C' 'BLK_ID' 'PVALUE' 'E'");
  dm.ParseCommand("join  &IN1=" + perimeters + " &IN2=" + reef + suffix + " &OUT=" + joined +
                  " *KEY1=PVALUE @SUBSETR=0 @SUBSETF=0 @CARTJOIN=0 @PRINT=0");
  wait();
}

void copy_to_installation(const std::string& file) {
  base::file_copy(file, std::string(shell::kInstallDir) + "\\" + file);
}

void copy_for_the_plots(const std::string& reef, bool planned, bool actual) {
  base::ch_dir(g_project_dir);
  for (const char* known : {"BLR", "BUR"}) {
    if (reef != known) continue;
    const std::string code = base::to_lower(reef);
    if (planned) copy_to_installation("p_" + code + "_per.dm");
    if (actual) copy_to_installation("a_" + code + "_per.dm");
    copy_to_installation("gc_" + code + "_mod.dm");
  }
  if (m_check_if_file_exist_f003("mine_bnd.dm"))
    copy_to_installation("mine_bnd.dm");
  else
    dialogs::msg_box("The file mine_bnd.dm is missing. The mine boundary will not show or be updated!",
                     dialogs::vbCritical | dialogs::vbOKOnly);
  if (m_check_if_file_exist_f003("compall.dm"))
    copy_to_installation("compall.dm");
  else
    dialogs::msg_box("The file compall.dm does not exist. The data points will not show or be updated!",
                     dialogs::vbCritical | dialogs::vbOKOnly);
}

// The evaluation form as the runs found it, back on the screen.
void show_form_again() {
  forms::instance<frm_zbl_evalmb>().show();
}

}  // namespace

std::string stope_excluded_model(const std::string& model) {
  return model + "_xstope";
}

void m_frm_zbl_evalmb_p() {
  run_procedure({328, " ", "m_frm_zbl_evalmb_p.bas"}, [](Procedure& p) {
    if (!m_checkdatamine1()) return;
    auto& form = forms::instance<frm_zbl_evalmb>();
    const MonthNames names(form);
    const bool planned = ticked(form.Check1), actual = ticked(form.Check2);
    auto& dm = p.create_datamine();
    form.hide();
    p.on_failure(show_form_again);
    telling_stops(p, "The mining-block evaluation", [&] {
      if (planned) check_in_place(dm, names.planned);
      if (actual) check_in_place(dm, names.actual);
      if (g_op_code == 2) {
        base::ch_dir(g_project_dir);
        // A kind whose box is not ticked has no result file to import and nothing to join.
        if (planned)
          plot_kind(dm, names.reef, names.planned, "Planned", "_planres", "P_" + names.reef + "_PER");
        if (actual)
          plot_kind(dm, names.reef, names.actual, "Actual", "_actualres", "A_" + names.reef + "_PER");
      }
      p.release_datamine();
      if (g_op_code == 1) {
        m_zbl_eval_p058();
        // The evaluation is done: the form goes, and the main window comes back.
        form.unload();
        show_main_window();
        return;
      }
      if (g_op_code == 2) {
        copy_for_the_plots(names.reef, planned, actual);
        g_op_code = 1;
      }
      show_form_again();
    });
  });
}

void m_zbl_eval_p058() {
  auto& form = forms::instance<frm_zbl_evalmb>();
  const std::string model = form.Text2.text();
  run_procedure({223, " ", "m_zbl_eval_p058.bas"}, [&](Procedure& p) {
    if (!m_checkdatamine1()) return;
    auto& dm = p.create_datamine();
    const MonthNames names(form);
    g_current_reef = names.reef;
    base::ch_dir(g_project_dir);
    const std::string stopes = names.reef + "_stope_per";
    if (!m_check_if_file_exist_f003(stopes + ".dm")) {
      dialogs::msg_box(
          "The file " + stopes + ".dm dpes not exist. Make sure file exists in current project directory",
          dialogs::vbCritical | dialogs::vbOKOnly);
      return;
    }
    // A file picked that is no block model (a string or perimeter file) is told by its name, before the
    // package is asked to cut its cells by their centres.
    if (const std::string lacking = lacking_cell_field(model, {"XC", "YC", "ZC"}); !lacking.empty()) {
      dialogs::msg_box(no_block_model(model, "block model", lacking) +
                           " Pick the reef's grade block model at \"Grade Block Model\". Nothing was run.",
                       dialogs::vbExclamation);
      return;
    }
    telling_stops(p, "The stope evaluation", [&] {
      dm.ParseCommand("selexy  &IN=" + model + " &PERIM=" + stopes +
                      " &OUT=_tmpm *X=XC *Y=YC @OUTSIDE=1 @PRINT=0");
      // The tables read the model named in the form's box: they get the cells outside the stopes,
      // kept under a name of their own, and the box gets the user's model back afterwards.
      const std::string outside = stope_excluded_model(model);
      dm.ParseCommand("copy  &IN=_tmpm &OUT=" + outside);
      wait();

      g_op_code = 1;
      auto& variables = forms::instance<frm_sel_var>();
      if (variables.visible()) variables.hide();
      variables.show(forms::Modality::Modal);
      p.on_failure([] { forms::instance<frm_sel_var>().unload(); });
      if (variables.List2.list_count() == 0) {
        dialogs::msg_box("Choose at least one estimation variable.", dialogs::vbExclamation);
        variables.unload();
        return;
      }

      form.Text2.set_text(outside);
      p.on_failure([&form, model] { form.Text2.set_text(model); });
      if (ticked(form.Check1)) {
        g_current_file = names.planned;
        shell::call_step("m_cal_res_gc_p029");
      }
      g_op_code = 2;
      if (ticked(form.Check2)) {
        g_current_file = names.actual;
        shell::call_step("m_cal_res_gc_p029");
      }
      form.Text2.set_text(model);
      variables.unload();
      p.release_datamine();
    });
  });
}

void m_zbl_get_sampdata_p059() {
  run_procedure({333, " ", "m_zbl_get_sampdata_p059.bas"}, [](Procedure& p) {
    if (!m_checkdatamine1()) return;
    auto& files = forms::instance<frm_zbl_data>().List1;
    // Merging an earlier run's _tf1 as if it were this list's would give a wrong comp_sam.
    if (files.list_count() == 0) {
      dialogs::msg_box("Choose the chip-sample files first.", dialogs::vbExclamation);
      show_main_window();
      return;
    }
    auto& dm = p.create_datamine();
    p.on_failure(show_main_window);
    telling_stops(p, "The chip-sample merge", [&] {
      dm.ParseCommand("unload-all-data");
      wait();
      base::ch_dir(g_project_dir);
      const int n = files.list_count();
      for (int i = 1; i <= n; ++i) base::file_copy(files.list(i - 1), "_tf" + std::to_string(i) + ".dm");
      dm.ParseCommand("copy  &IN=_tf1 &OUT=_tmp");
      wait();
      for (int i = 2; i <= n; ++i) {
        dm.ParseCommand("append  &IN1=_tmp &IN2=_tf" + std::to_string(i) +
                        " &OUT=_tmp2 @SEQUENCE=0 @PROTODD=0 @PRINT=0");
        wait();
        dm.ParseCommand("copy  &IN=_tmp2 &OUT=_tmp");
        wait();
      }
      dm.ParseCommand(
          "extra  &IN=_tmp &OUT=_tmpsam1 @ECHO=0 'ERASE (REEF)' 'IF (UCMKG==0)' 'UCMKG=ABSENT()' 'END' "
          "'IF (SW==0)' 'SW=ABSENT()' 'END' 'IF (ACMG==0)' 'ACMG=ABSENT()' 'END' 'IF (CW==0)' 'CW=ABSENT()' "
          "'END' '' 'GO'");
      dm.ParseCommand(
          "extra  &IN=_tmpsam1 &OUT=_tmpsam @ECHO=0 'X=YP*-1' 'Y=XP*-1' 'Z=0.5' 'LENGTH=CW/100' 'VT=CW/100' "
          "'SLEN=CW/100' 'U3O8=UCMKG/CW' 'AU=ACMG/CW' 'IF (REEFTYPE==1)' 'REEF;A8=\"BLR\"' 'END' "
          "'IF (REEFTYPE==2)' 'REEF;A8=\"BUR\"' 'END' '' 'GO'");
      dm.ParseCommand("copy  &IN=_tmpsam &OUT=comp_sam {X<0}");
      wait();
      p.release_datamine();
      show_main_window();
    });
  });
}
