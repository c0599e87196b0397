#include "estimation/m_local_mean_p013.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "base/channels.h"
#include "base/clock.h"
#include "base/drives.h"
#include "base/errors.h"
#include "base/text_rules.h"
#include "blockmodels/frm_prop.h"
#include "blockmodels/prototype_block.h"
#include "estimation/Frm_LM.h"
#include "estimation/declustered_mean.h"
#include "estimation/global_mean_cells.h"
#include "estimation/global_mean_log.h"
#include "estimation/local_mean_grid.h"
#include "platform/datamine.h"
#include "platform/datamine/table.h"
#include "platform/dialogs.h"
#include "platform/forms/asked_answer.h"
#include "platform/forms/box_check.h"
#include "shared/FRM_GM_LM.h"
#include "shared/Frm_lm_ft.h"
#include "shared/code_tables.h"
#include "shared/counting.h"
#include "shared/datamine_steps.h"
#include "shared/file_test.h"
#include "shared/frm_message.h"
#include "shared/frm_reefs.h"
#include "shared/frm_sel_var.h"
#include "shared/model_cells.h"
#include "shared/named_controls.h"
#include "shared/procedure_failure.h"
#include "shared/reef_coverage.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"
#include "shared/step_windows.h"
#include "shared/topcut.h"

namespace {

constexpr int kReefBoxes = 39;
constexpr int kMaxDomains = 29;
constexpr int kChainMinimumSamples = 20;

std::string plain(double value) {
  return base::number_text(value);
}
std::string spaced(double value) {
  return base::label_text(value);
}
std::string spaced(int value) {
  return base::label_text(value);
}
// The global mean, a single-precision value: at most 7 significant digits.
std::string spaced(float value) {
  return base::label_text(value);
}

bool ticked(const forms::CheckBox& box) {
  return box.value() != forms::vbUnchecked;
}

// "Turn prompts off" of the main window; unticked while the main window is not loaded (the step's
// button unloads it).
bool prompts_off() {
  forms::Form* main = forms::find_form("frmMain");
  return main && main->loaded() && ticked(control_of<forms::CheckBox>(*main, "Check2"));
}

// Ends the run through the error handler with `context` and nothing more for the error log.
[[noreturn]] void stop_with_context(Procedure& p, const std::string& context, int number = 0,
                                    const std::string& description = "") {
  p.set_context(context);
  throw base::RuntimeError(number, description);
}

class LocalMeanRun {
 public:
  LocalMeanRun(Procedure& p, LocalMeanMode mode, LocalMeanGrid grid)
      : p_(p), chain_(mode == LocalMeanMode::Chain), grid_(std::move(grid)) {}

  void run() {
    // Set-up.
    if (!m_checkdatamine1()) return;
    dm_ = &p_.create_datamine();
    p_.hold_window(forms::instance<frm_message>());
    send("unload-all-data");
    hide_background_window();
    minimum_ = chain_ ? kChainMinimumSamples : *base::parse_number(forms::instance<Frm_LM>().Text10.text());
    log_.emplace(p_, g_project_dir, base::date_mdy(base::now()), grid_, minimum_);

    p_.set_context(" Make sure the spardec.dm is in the current project directory");
    const char* distances[] = {"SDIST1", "SDIST2", "SDIST3"};
    for (int a = 0; a < 3; ++a)
      send("setval    &IN=spardec &OUT=spardec @MULTIFLD=0 '" + std::string(distances[a]) + "' '" +
           plain(grid_.half_cell(a)) + " '");
    p_.set_context(" Failed to create protom file");
    std::string protom = "protom  &OUT=" + pfx_ + "spro_lm @ROTMOD=0 'N' 'Y'";
    for (const auto& origin : grid_.origin_text) protom += " '" + origin + "'";
    for (double size : grid_.cell) protom += " '" + plain(size) + "'";
    for (double count : grid_.count) protom += " '" + plain(count) + "'";
    send(protom);
    p_.set_context("");

    ft_ = chain_ ? (g_site_profile == 6 ? "bl1" : "all1")
                 : m_get_ftype_f010(forms::instance<Frm_lm_ft>().type_index());
    log_->line();

    auto& reefs = forms::instance<frm_reefs>();
    for (int i = 1; i <= kReefBoxes; ++i)
      if (ticked(reefs.rcb[i])) reef(static_cast<std::int16_t>(i));

    // End of the run: its outcome read from the models it wrote.
    const bool finished = outcome_.tell("Complete", dialogs::vbInformation);
    // A chain reads the outcome from g_step_done.
    if (finished) g_step_done = kTrue;
    p_.release_datamine();
    auto& message = forms::instance<frm_message>();
    if (chain_) {
      message.Label1.set_caption(finished ? "Completed Local Mean Model" : "Local Mean Model did not finish");
      message.refresh();
      show_background_window();
    } else {
      unload_background_window();
      message.unload();
      show_main_window();
    }
    log_->close();
  }

 private:
  void send(const std::string& command) { dm_->ParseCommand(command); }
  void wait(int times = 1) { m_SlowDown_f029(g_time_delay * times); }

  void reef(std::int16_t box) {
    reef_ = m_get_reef_f024(box);
    g_current_reef = reef_;
    const std::string output = pfx_ + reef_ + "_pgrm_" + ft_;
    const bool add_to_existing = ticked(forms::instance<FRM_GM_LM>().Check2);
    // The file the run starts from is the one checked, also in rotated work.
    if (add_to_existing && !m_check_if_file_exist_f003(output + ".dm")) {
      dialogs::msg_box("Reef " + output + " does not exists", dialogs::vbInformation);
      stop_with_context(p_, "", 53, output + ".dm does not exist");
    }
    auto& variables = forms::instance<frm_sel_var>().List2;
    log_->line("Reef = ;" + reef_);
    log_->number("Number of parameters selected :", variables.list_count());
    // The chains name the description as why the step did not finish: it says what to choose.
    if (variables.list_count() == 0)
      stop_with_context(p_, "No estimation parameters", 0,
                        "no estimation variable is chosen: choose the variables to estimate under Selected "
                        "Parameters (Estimation Variables)");

    fallbacks_ = GlobalMeanCells{};
    send("copy  &IN=" + (add_to_existing ? output : pfx_ + reef_ + "_pgrm") + " &OUT=_tmpdom");
    wait();
    for (int v = 0; v < variables.list_count(); ++v) {
      par_ = variables.list(v);
      std::vector<std::string> domains;
      const int count = m_get_NumOfDomains_f017(reef_, domains);
      log_->rule(45);
      log_->line("parameter :" + par_);
      log_->number("Number of geozones :", count);
      if (count < 1 || count > kMaxDomains) stop_with_context(p_, "Number of domains is less than 1");
      for (int j = 1; j <= count; ++j) domain(j, domains[static_cast<std::size_t>(j)], add_to_existing);
    }
    send("copy  &IN=_tmpdom &OUT=" + output);
    wait();
    // The cells whose local mean is their domain's global mean are told however the run ends: the
    // kriging estimates from the local means.
    for (const std::string& text : fallbacks_.texts(reef_, "cells given means", [this](const std::string& v) {
           return "had fewer than " + plain(minimum_) +
                  " samples in their local-mean block or no local mean, and carry their domain's global mean "
                  "as LM_" +
                  v;
         })) {
      log_->line(text);
      outcome_.note(text);
    }
    // Each variable's global and local means must carry values in the reef's model, in every cell that
    // holds reef: the kriging estimates from them and fills with them.
    std::vector<std::string> means;
    for (int v = 0; v < variables.list_count(); ++v)
      for (const char* kind : {"GM_", "LM_"}) means.push_back(kind + variables.list(v));
    outcome_.expect(StepOutput{output + ".dm", means});
    // The means reach the cells inside the grid alone: what of the reef lies outside it is told, and
    // the run is not complete.
    PrototypeBox grid;
    grid.origin = grid_.origin;
    grid.cell = grid_.cell;
    grid.count = grid_.count;
    if (auto left_out =
            start_model_left_out(reef_, "The global-mean grid " + pfx_ + "spro_lm", pfx_ + reef_ + "stm.dm",
                                 grid, prototype_boxes(g_rotated != 0 ? 70 : 60)))
      outcome_.cause(std::move(*left_out));
    // (A model the copy did not write is told as missing by the outcome.)
    if (!m_check_if_file_exist_f003(output + ".dm")) return;
    for (const std::string& mean : means)
      if (const std::string without =
              ungraded_cells_text(output + ".dm", ungraded_cells(output + ".dm", "PROPGR", mean), mean);
          !without.empty()) {
        outcome_.cause(without + ": their centres lie in no domain of " + domain_count_file(reef_) +
                       " or in no level of the \"Global Mean\" block. A domain takes the cells whose centres "
                       "its perimeter holds: draw the domain perimeters beyond the reef's edge" +
                       (pfx_ == "rt_" ? " and rotate them again (Rotate/Unrotate Data)." : "."));
        break;
      }
  }

  void domain(int ordinal, const std::string& code, bool add_to_existing) {
    dom_ = base::to_int16(base::numeric_prefix(code));
    bool process = true;
    if (!chain_ && ticked(forms::instance<FRM_GM_LM>().Check1)) {
      // N or Cancel passes the domain over, and the closing words name it; a small y is a Yes here.
      process = forms::ask_yes_no({"Process domain:" + code + " parameter :" + par_, "Use domain", "Y"},
                                  forms::Letters::AnyCase)
                    .value_or(false);
      if (!process) outcome_.answered_no("reef " + reef_ + ", " + par_ + ", domain " + code);
    }
    if (g_op_code == 2) {
      const int blocks = block_count();
      base::print(5, {"Domain :", base::join, code, base::join, "  Number of blocks :", base::join, blocks});
      if (blocks < 1) return;
    }
    if (!process) return;

    log_->rule(44);
    log_->number("Geozone :", ordinal);
    auto& message = forms::instance<frm_message>();
    message.Label1.set_caption("Reef  " + reef_ + "  Domain  " + spaced(int{dom_}) + " " + par_);
    message.show();
    wait();
    for (int s = 1; s <= grid_.slabs(); ++s)
      slab(grid_.slab_bottom(s), grid_.slab_bottom(s + 1), add_to_existing);
  }

  // The cells of the reef's start model inside the domain.
  int block_count() {
    send("selexy  &IN=" + pfx_ + reef_ + "stm &PERIM=" + pfx_ + reef_ + "dom_per &OUT=_tmpblk" +
         " *X=XC *Y=YC @OUTSIDE=0 @PRINT=0 {DOM=" + plain(dom_) + "}");
    send("count  &IN=_tmpblk &OUT=_tmp *KEY1=XC");
    read_back_output(*dm_, "output  &IN=_tmp @CSV=1 @NODD=1 @ECHO=0 '_countblk.txt'", "_countblk.txt",
                     10 * g_time_delay, "the blocks of domain " + plain(dom_) + " of reef " + reef_);
    return lines_of("_countblk.txt");
  }

  int lines_of(const std::string& extract) {
    base::ch_dir(g_project_dir);
    const int ch = p_.open_channel(extract, base::OpenMode::Input);
    int lines = 0;
    while (!base::eof(ch)) {
      base::line_input(ch);
      ++lines;
    }
    p_.close_channel(ch);
    return lines;
  }

  std::string slab_name(double low, double high) const {
    return "reef " + reef_ + ", domain " + plain(dom_) + ", " + par_ + ", level " + plain(low) + " to " +
           plain(high);
  }

  void slab(double low, double high, bool add_to_existing) {
    const std::string d = plain(dom_);
    const std::string data = "_tdata" + d;
    const std::string levels = ",Z>" + plain(low) + ",Z<" + plain(high) + "}";
    // The samples of the domain and slab.
    if (g_domain_type == 1) {
      send("copy  &IN=" + pfx_ + reef_ + "dom_per &OUT=_tmpdomper {DOM=" + d + "}");
      send("selexy  &IN=" + pfx_ + "comp" + ft_ + " &PERIM=_tmpdomper &OUT=" + data +
           " *X=X *Y=Y @OUTSIDE=0 @PRINT=0 {REEF='" + reef_ + "'" + levels);
    } else {
      send("seltri  &IN=" + pfx_ + "comp" + ft_ + " &OUT=" + data + " &WIRETR=" + reef_ +
           "dom_tr &WIREPT=" + reef_ + "dom_pt *X=X *Y=Y *Z=Z @SELECT=3 @TOLERANC=0.001 {COLOUR=" + d +
           ",REEF='" + reef_ + "'" + levels);
    }
    wait();
    log_->line("used krig top cut values for global/local mean calculation");
    if (!m_get_krig_topcut_value_p053(data, reef_, dom_, par_))
      stop_with_context(p_, "", 0, "the top cut of " + slab_name(low, high) + " was not applied");

    send("count  &IN=" + data + " &OUT=_tmp *KEY1=" + par_ + " {" + par_ + ">0.000001}");
    read_back_output(*dm_, "output  &IN=_tmp @CSV=1 @NODD=1 @ECHO=0 '_Tcount.TXT'", "_Tcount.TXT",
                     10 * g_time_delay, "the sample count of " + slab_name(low, high));
    const int samples = lines_of("_Tcount.TXT");
    log_->number("Number of sample points :", samples);

    std::optional<float> mean;
    if (samples > 1) {
      wait();
      log_->line("Decluster using datamine decluster command with option 4 (average within a block)");
      mean = declustered_mean_of(data, low, high);
    }
    if (!mean) {
      no_data(samples == 1, low, high);
    } else {
      local_mean(data, low, high, add_to_existing);
      const float gm = chosen_global_mean(*mean, low, high);
      wait();
      send("extra  &IN=_tmp &OUT=_tmpout @ECHO=0 'GM_" + par_ + "=" + spaced(gm) + "' 'IF (NUMSAMP<" +
           plain(minimum_) + ")' 'LM_" + par_ + "=" + spaced(gm) + "' 'END' 'IF (LM_" + par_ +
           "==absent())' 'LM_" + par_ + "=" + spaced(gm) + "' 'END' '' 'GO'");
      hide_background_window();
      wait();
      count_fallbacks(false, "_tmp.dm");
      fold_into_model();
    }
    wait();
  }

  // Declusters the slab's samples and answers their mean, nothing when no value counts.
  std::optional<float> declustered_mean_of(const std::string& data, double low, double high) {
    const std::string d = plain(dom_);
    send("declust   &IN=" + data + " &OUT=_tc" + d +
         " *X=X *Y=Y *Z=Z @METHOD=4 @XGRID=" + plain(grid_.cell[0]) + " @YGRID=" + plain(grid_.cell[1]) +
         " @ZGRID=" + plain(grid_.cell[2]) + " @XORIG=" + grid_.origin_text[0] +
         " @YORIG=" + grid_.origin_text[1] + " @ZORIG=" + grid_.origin_text[2] + " @CENTRE=1");
    wait();
    read_back_output(*dm_, "output  &IN=_tc" + d + " *F1=" + par_ + " @CSV=1 @NODD=1 @ECHO=0 '_TMP.TXT' ''",
                     "_TMP.TXT", g_time_delay, "the declustered values of " + slab_name(low, high));
    base::ch_dir(g_project_dir);
    const int ch = p_.open_channel("_TMP.TXT", base::OpenMode::Input);
    std::vector<double> values;
    while (!base::eof(ch)) values.push_back(base::input_number(ch));
    wait();
    p_.close_channel(ch);
    return declustered_mean(values);
  }

  // The local means of the slab's cells (LM_<par>, NUMSAMP) left in _tmp, and the cells in _tmpm2.
  void local_mean(const std::string& data, double low, double high, bool add_to_existing) {
    send("setval    &IN=epardec &OUT=epardec @MULTIFLD=0 'VALUE_IN' '" + par_ + " '");
    send("setval    &IN=epardec &OUT=epardec @MULTIFLD=0 'VALUE_OU' 'LM_" + par_ + " '");
    send("estima  &PROTO=" + pfx_ + "spro_lm &IN=" + base::to_upper(data) +
         " &SRCPARM=spardec &ESTPARM=epardec &MODEL=_tmpm *X=X *Y=Y *Z=Z @DISCMETH=1"
         " @XPOINTS=1 @YPOINTS=1 @ZPOINTS=1 @PARENT=1 @MINDISC=1 @COPYVAL=1"
         " @FVALTYPE=1 @XSUBCELL=1 @YSUBCELL=1 @ZSUBCELL=1 @LINKMODE=3"
         " @UCSAMODE=2 @UCSBMODE=3 @UCSCMODE=2 @PLANE=1 @TOLRNC=0 @PRINT=0 @ECHO=0");
    wait(10);
    select_cells(low, high, true);
    send("regmod  &IN1=" + pfx_ + "sprogr &IN2=_tmpm &OUT=_tmp *F1=LM_" + par_ + " *F2=NUMSAMP @PRINT=0");
    wait(100);
    if (forms::instance<FRM_PROP>().Option3.value()) {
      // 2D: only the cells inside the domain's perimeter and the project perimeter. Domain solids have
      // no perimeter of the domain: the project perimeter alone restricts them.
      if (g_domain_type == 1)
        send("selexy  &IN=_tmp &PERIM=_tmpdomper &OUT=_tmpd *X=XC *Y=YC @OUTSIDE=0 @PRINT=0 ");
      else
        send("copy  &IN=_tmp &OUT=_tmpd");
      wait();
      send("selexy  &IN=_tmpd &PERIM=" + pfx_ + "PROJECT_per &OUT=_tmp *X=XC *Y=YC @OUTSIDE=0 @PRINT=0 {ZC>" +
           plain(low) + ", ZC<" + plain(high) + "}");
      wait();
    }
    if (add_to_existing) {
      send("extra  &IN=_tmpm2 &OUT=_tmplm @ECHO=0 'GM_" + par_ + "=absent()' 'LM_" + par_ +
           "=absent()' '' 'GO'");
      send("COPY  &IN=_tmplm &OUT=_tmpm2");
    }
    send("addmod  &IN1=_tmpm2 &IN2=_tmp &OUT=_TMP1 @TOLERNCE=0.0001");
    send("copy  &IN=_tmp1 &OUT=_tmp {PROPGR>0}");
    wait();
  }

  // The cells of the working model in the domain and slab, into _tmpm2.
  void select_cells(double low, double high, bool with_wait) {
    if (g_domain_type == 1) {
      send("selexy  &IN=_tmpdom &PERIM=_tmpdomper &OUT=_tmpm2 *X=XC *Y=YC @OUTSIDE=0 @PRINT=0 {ZC>" +
           plain(low) + ", ZC<" + plain(high) + "}");
      if (with_wait) wait();
    } else {
      send("seltri  &IN=_tmpdom &OUT=_tmpm2 &WIRETR=" + reef_ + "dom_tr &WIREPT=" + reef_ +
           "dom_pt *X=XC *Y=YC *Z=ZC @SELECT=3 @TOLERANC=0.001 {WFVALUE=" + plain(dom_) + ",Z>" + plain(low) +
           ",Z<" + plain(high) + "}");
    }
  }

  // The question on a slab's global mean, `tail` saying what is offered.
  std::string mean_question(double low, double high, const std::string& tail) const {
    return "Global Mean for Reef " + reef_ + " parameter " + par_ + " Domain" + spaced(int{dom_}) +
           " between level " + spaced(low) + " - " + spaced(high) + tail;
  }

  // The user's global mean, a mean of the variable's values: 0 or more. Cancel keeps the value
  // offered, another answer is asked again. `typed` is left with the answer as typed.
  float asked_mean(const std::string& question, const std::string& offered, std::string& typed) {
    static const forms::BoxRule mean_rule = forms::BoxRule::number_from(0, 1e12);
    typed = forms::ask({question, "Global Mean", offered}, mean_rule).value_or(offered);
    return static_cast<float>(base::parse_number(base::trim(typed)).value_or(0));
  }

  // The global mean of a declustered slab: logged and, outside chains, offered to the user.
  float chosen_global_mean(float mean, double low, double high) {
    if (chain_) return mean;
    log_->single("calculated Global mean value :", mean);
    log_->csv_computed(reef_, par_, dom_, grid_, mean);
    float gm = mean;
    if (prompts_off()) {
      log_->single("final selected global mean value", mean);
    } else {
      std::string typed;
      gm = asked_mean(mean_question(low, high, " is " + spaced(mean) + " . Change value if required."),
                      spaced(mean), typed);
      log_->line("final selected global mean value" + typed);
    }
    log_->csv_used(gm);
    return gm;
  }

  // A slab without data (no samples, one sample, or no declustered value that counts): the user's
  // global mean for its cells, in every mode.
  void no_data(bool one_sample, double low, double high) {
    select_cells(low, high, false);
    std::string typed;
    const float gm = asked_mean(mean_question(low, high, " is 0. Change value if required."), "0", typed);
    log_->line("no data - selected Global mean :" + typed);
    hide_background_window();
    const std::string g = spaced(gm);
    if (one_sample)
      send("extra  &IN=_tmpm2 &OUT=_tmpout @ECHO=0 'GM_" + par_ + "=" + g + "' 'IF (NUMSAMP<" +
           plain(minimum_) + ")' 'LM_" + par_ + "=" + g + "' 'END' 'IF (LM_" + par_ + "==absent())' 'LM_" +
           par_ + "=" + g + "' 'END' '' 'GO'");
    else
      send("extra  &IN=_tmpm2 &OUT=_tmpout @ECHO=0 'GM_" + par_ + "=" + g + "' 'LM_" + par_ + "=" + g +
           "' 'IF (LM_" + par_ + "==absent())' 'LM_" + par_ + "=" + g + "' 'END' '' 'GO'");
    count_fallbacks(!one_sample, "_tmpm2.dm");
    fold_into_model();
  }

  // The cells the slab's means went to (_tmpout), counted by what the fill did to them
  // (count_local_mean_fallbacks), `before` the file it filled. A slab whose cells the package did not
  // write counts none: the outcome tells the means missing from the model.
  void count_fallbacks(bool all, const std::string& before) {
    base::ch_dir(g_project_dir);
    if (!m_check_if_file_exist_f003("_tmpout.dm")) return;
    count_local_mean_fallbacks(fallbacks_, par_, dom_, minimum_, all,
                               m_check_if_file_exist_f003(before) ? before : std::string(), "_tmpout.dm");
  }

  void fold_into_model() {
    send("addmod  &IN1=_tmpdom &IN2=_tmpout &OUT=_tmp1 @TOLERNCE=0.0001");
    send("copy  &IN=_tmp1 &OUT=_tmpdom {PROPGR>0}");
  }

  Procedure& p_;
  const bool chain_;
  const LocalMeanGrid grid_;
  const std::string pfx_ = g_rotated != 0 ? "rt_" : "";
  platform::DatamineObject* dm_ = nullptr;
  std::optional<GlobalMeanLog> log_;
  double minimum_ = kChainMinimumSamples;
  std::string ft_;
  std::string reef_;
  std::string par_;
  std::int16_t dom_ = 0;
  GlobalMeanCells fallbacks_;  // of the reef being worked on
  StepOutcome outcome_{"Global/Local Means"};
};

// The "Global Mean" boxes of the origins form (the rotated ones in rotated work).
GlobalMeanBoxes global_mean_boxes() {
  auto& prop = forms::instance<FRM_PROP>();
  const int base = g_rotated != 0 ? 70 : 60;
  GlobalMeanBoxes boxes;
  for (int k = 1; k <= 9; ++k) boxes[static_cast<std::size_t>(k - 1)] = prop.Text1[base + k].text();
  return boxes;
}

}  // namespace

void m_local_mean_p013(LocalMeanMode mode) {
  // Refusals before anything is sent: stacked perimeters give the step no way to select a domain's
  // samples, and the boxes of the grid and of the minimum go into the commands.
  if (g_domain_type == 3) {
    dialogs::msg_box(
        "Global and local means cannot be calculated for stacked domain perimeters (domain type 3): the "
        "samples and cells of a domain cannot be selected. Nothing was done.",
        dialogs::vbExclamation);
    return;
  }
  // A chain takes its own minimum of samples; the person's run takes the box of the Local Mean form.
  constexpr const char* kNotCalculated = "The global and local means were not calculated.";
  if (!forms::boxes_hold(forms::instance<FRM_PROP>(), kNotCalculated)) return;
  if (mode == LocalMeanMode::Interactive && !forms::boxes_hold(forms::instance<Frm_LM>(), kNotCalculated))
    return;
  g_step_done = kFalse;
  auto grid = local_mean_grid(global_mean_boxes(), mode == LocalMeanMode::Chain);
  if (const auto* refusal = std::get_if<std::string>(&grid)) {
    dialogs::msg_box(*refusal, dialogs::vbExclamation);
    return;
  }
  run_procedure({294, "", "m_local_mean_p013"}, [&](Procedure& p) {
    LocalMeanRun run(p, mode, std::get<LocalMeanGrid>(grid));
    run.run();
  });
}

void m_local_mean_p013() {
  m_local_mean_p013(g_batch_flag != 0 ? LocalMeanMode::Chain : LocalMeanMode::Interactive);
}
