#include "sitesuite/menu_import/m_nsr_p075.h"

#include <array>
#include <map>

#include "base/channels.h"
#include "base/clock.h"
#include "base/drives.h"
#include "base/errors.h"
#include "base/text_rules.h"
#include "platform/dialogs.h"
#include "shared/datamine_steps.h"
#include "shared/file_dialogs.h"
#include "shared/file_test.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"
#include "shared/step_outputs.h"
#include "shell/installation.h"
#include "shell/step_registry.h"
#include "sitesuite/menu_import/vantor.h"

namespace {

const bool registered = [] {
  shell::register_step_routine("m_nsr_p075", m_nsr_p075);
  return true;
}();

constexpr int kLog = 5;

std::string price_text(float price) {
  return base::number_text(price);
}

// The replaced lines by their number in the template.
std::map<int, std::string> replacements(const std::string& work_file, float cu_price, float au_price) {
  return {{2, "# Macro Name: NSR"},
          {16, "!let  $infile# = '" + work_file + "'"},
          {17, "!let  $outfile# = '" + work_file + "'"},
          {19, "!let  $cudollar# =" + price_text(cu_price)},
          {20, "!let  $audollar# =" + price_text(au_price)},
          {22, "!let $supcod# = SS"},
          {23, "!let $hypcod# = HY"},
          {24, "!let $mixcod# = MX"},
          {25, "!let $ccbcod# = CB"},
          {26, "!let $oxcod#  = OX"}};
}

void log_line(const std::string& text) {
  base::print(kLog, {text});
}

struct FieldStats {
  std::array<double, 6> values{};  // records, samples, minimum, maximum, mean, variance
};

// Why the worked file gave no NSR value, told in place of the result it would have replaced.
std::string no_nsr_values(const std::string& file) {
  std::string why = file +
                    " was left as it was: none of its records carries the CUTOT and AUTOT grades of a "
                    "known zone (LITH) that an NSR value is worked out from";
  if (const auto maker = maker_of(file)) why += ". " + made_by_sentence(file);
  return why;
}

void log_error_summary(const std::array<FieldStats, 3>& stats) {
  log_line("");
  m_print_line_f028();
  if (stats[0].values[4] > 0) {
    for (const char* line :
         {"The following is statistics for a field ERRFLAG, ERRCU and ERRAU.",
          "ERRFLAG=10 CUREC<0;  ERRFLAG=20 AUREC<0; ERRFLAG=100 CUREC>100; ERRFLAG=200 AUREC>100",
          "If the mean is greater than zero then there were CUREC or AUREC values greater than 100%",
          "Check fields CUERR and AUERR for specific values.", "Values greater than 100 were set to 99",
          "Recovery and NSR values less than zero were set to zero", ""})
      log_line(line);
    const std::array<const char*, 3> titles{"ERRFLAG Stats", "ERRCU Stats", "ERRAU Stats"};
    const std::array<const char*, 5> labels{
        "Number of records: ", "Number of samples: ", "Minimum: ", "Maximum: ", "Average: "};
    for (std::size_t field = 0; field < 3; ++field) {
      log_line(titles[field]);
      for (std::size_t i = 0; i < labels.size(); ++i)
        base::print(kLog, {std::string(labels[i]), base::join, stats[field].values[i]});
      log_line("");
    }
  } else {
    log_line("There were no errors flaged for Cu and Au recovery values greater than 100.");
    log_line("Recovery and NSR values less than 0 were set to zero.");
    m_print_line_f028();
  }
}

}  // namespace

std::vector<std::string> nsr_macro_lines(const std::vector<std::string>& template_lines,
                                         const std::string& work_file, float cu_price, float au_price) {
  const auto replaced = replacements(work_file, cu_price, au_price);
  std::vector<std::string> lines = template_lines;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (auto it = replaced.find(static_cast<int>(i + 1)); it != replaced.end()) lines[i] = it->second;
  return lines;
}

void m_nsr_p075() {
  if (!m_checkdatamine1()) return;
  clear_last_failure_reason();
  // Set once the run reached its end and told its own outcome.
  bool told = false;
  const bool finished = run_procedure(
      {295, "", "m_nsr_p075.bas"},
      [&told](Procedure& p) {
        auto& dm = p.create_datamine();
        const bool on_model = g_op_code == 2;
        const std::string model = g_current_file;
        // The outcome is read from the file the NSR values go to: the model worked on, or BHABL_NSR.
        StepOutcome outcome("The NSR calculation");
        std::string work_file = "bhabl";
        if (on_model) {
          // The work copy is made afresh, so that a copy that failed is never taken for this model's.
          remove_scratch_file("_tdil.dm");
          dm.ParseCommand("copy  &IN=" + model + " &OUT=_tdil");
          m_SlowDown_f029(g_time_delay);
          if (!m_check_if_file_exist_f003("_tdil.dm"))
            base::raise_error(
                53, "The model " + model + " could not be copied to _tdil: no NSR values were added");
          work_file = "_tdil";
        }
        vantor& suite = forms::instance<vantor>();
        const float cu_price = static_cast<float>(base::numeric_prefix(suite.Text14.text()));
        const float au_price = static_cast<float>(base::numeric_prefix(suite.Text15.text()));
        base::file_copy(std::string(shell::kInstallDir) + "\\" + kNsrTemplate, kNsrTemplate);

        p.open_channel("log_nsr.txt", base::OpenMode::Append, kLog);
        m_print_line_f028();
        log_line(base::date_mdy(base::now()));
        m_print_line_f028();
        // The entry names the model the macro changes (st_combined in the short-term chain), so that
        // the log never credits gc_combined with a run it did not have.
        log_line(on_model ? "NSR_MACRO.MAC is used to cal the NSR value for " + model + ".dm file"
                          : "NSR_MACRO.MAC is used to cal the NSR value for BHABL.DM file");
        m_print_line_f028();

        std::vector<std::string> template_lines;
        const int input = p.open_channel(kNsrTemplate, base::OpenMode::Input);
        while (!base::eof(input)) template_lines.push_back(base::line_input(input));
        p.close_channel(input);
        const auto macro = nsr_macro_lines(template_lines, work_file, cu_price, au_price);
        const int output = p.open_channel("nsr.mac", base::OpenMode::Output);
        for (std::size_t i = 0; i < macro.size(); ++i) {
          if (i != 1) log_line(macro[i]);
          base::print(output, {macro[i]});
        }
        m_print_line_f028();
        p.close_channel(output);

        p.set_context("Problem running nsr.mac in Datamine");
        dm.ParseCommand("xrun 'nsr.mac';'NSR'");
        m_SlowDown_f029(g_time_delay);
        // A worked file without a single NSR value is no result: the model (or the earlier BHABL_NSR)
        // is not replaced by it.
        const bool valued = carries_values(work_file + ".dm", {"NSR"});
        const std::string result = on_model ? model : "BHABL_NSR";
        if (valued)
          outcome.expect(StepOutput{result + ".dm", {"NSR"}});
        else
          outcome.cause(no_nsr_values(on_model ? model : work_file));
        if (on_model && valued) dm.ParseCommand("copy  &IN=_tdil &OUT=" + model);
        m_SlowDown_f029(g_time_delay);
        if (!on_model && valued) dm.ParseCommand("copy  &IN=BHABL &OUT=BHABL_NSR");
        dm.ParseCommand("stats  &IN=" + work_file + " &OUT=_tmpnsr *F1=ERRFLAG *F2=ERRCU *F3=ERRAU");
        dm.ParseCommand(
            "output  &IN=_tmpnsr *F1=NRECORDS *F2=NSAMPLES *F3=MINIMUM *F4=MAXIMUM *F5=MEAN *F6=VARIANCE "
            "@CSV=1 "
            "@NODD=1 @ECHO=0 '_tmpstats1.csv'");
        m_SlowDown_f029(g_time_delay);
        std::array<FieldStats, 3> stats;
        const int extract = p.open_channel("_tmpstats1.csv", base::OpenMode::Input);
        for (auto& field : stats)
          for (double& value : field.values) value = base::input_number(extract);
        p.close_channel(extract);
        log_error_summary(stats);
        p.close_channel(kLog);
        p.release_datamine();
        told = true;
        return outcome.tell("Completed NSR Cal", dialogs::vbInformation);
      },
      false);
  g_step_done = finished ? -1 : 0;
  if (finished || told) return;
  if (g_batch_flag != -1)
    dialogs::msg_box("The NSR calculation did not finish: " + last_failure_reason() +
                         ". log_nsr.txt holds the run up to the failure.",
                     dialogs::vbExclamation);
}

void calculate_nsr_of_chosen_model() {
  if (!m_get_dm_filename_p051("Block Model")) return;
  g_op_code = 2;
  m_nsr_p075();
}
