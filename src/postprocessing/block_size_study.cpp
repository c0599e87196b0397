#include "postprocessing/block_size_study.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "base/channels.h"
#include "base/clock.h"
#include "base/drives.h"
#include "base/errors.h"
#include "base/fixed_text.h"
#include "base/text_rules.h"
#include "blockmodels/prop_orig_defaults.h"
#include "platform/datamine.h"
#include "platform/dialogs.h"
#include "platform/forms/box_check.h"
#include "postprocessing/frm_keff.h"
#include "postprocessing/frm_post.h"
#include "postprocessing/information_effect_choices.h"
#include "postprocessing/information_effect_log.h"
#include "postprocessing/lognormal_block.h"
#include "postprocessing/post_run.h"
#include "shared/Frm_lm_ft.h"
#include "shared/code_tables.h"
#include "shared/datamine_steps.h"
#include "shared/frm_reefs.h"
#include "shared/frm_sel_var.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"
#include "shared/told_stop.h"

namespace {

constexpr const char* kLogFile = "keff_log.txt";
constexpr const char* kStep = "Block Size vs Krig Efficiency";
constexpr std::size_t kGradePrototype = 4;  // the fifth block of prop_orig_defaults.txt

// The kriging form's discretisation of the estimate, or its design values while it is not loaded.
std::array<std::string, 3> estimate_points() {
  std::array<std::string, 3> points{"5", "5", "3"};
  if (forms::Form* krig = forms::find_form("frm_krig"); krig && krig->loaded())
    for (int i = 0; i < 3; ++i)
      if (auto* box = dynamic_cast<forms::TextBox*>(krig->control("Text" + std::to_string(i + 1))))
        points[static_cast<std::size_t>(i)] = box->text();
  return points;
}

class BlockSizeStudy {
 public:
  BlockSizeStudy(Procedure& p, platform::DatamineObject& dm, int log, StepOutcome& outcome)
      : p_(p), dm_(dm), log_(log), outcome_(outcome) {}

  // Whether some domain of a ticked reef was studied.
  bool studied() const { return studied_ > 0; }

  void pass(int k, double block_size) {
    block_ = block_size;
    pass_ = k;
    print({"Pass " + std::to_string(k) + "  block size " + base::number_text(block_size)});
    auto& reefs = forms::instance<frm_reefs>();
    for (std::int16_t i = 1; i <= kReefCount; ++i) {
      if (reefs.rcb[i].value() != forms::vbChecked) continue;
      const std::string reef = m_get_reef_f024(i);
      g_current_reef = reef;
      const auto domains = reef_domain_codes(reef);
      if (domains.empty()) {
        p_.set_context("No domains for reef " + reef);
        print({"No domains for reef " + reef + ": the reef is skipped"});
        if (pass_ == 1) outcome_.cause("reef " + reef + " has no domains: it was skipped");
        continue;
      }
      for (const auto& code : domains) domain(reef, code);
    }
  }

  void read_inputs() {
    auto& post = forms::instance<frm_post>();
    ft_ = m_get_ftype_f010(forms::instance<Frm_lm_ft>().type_index());
    if (forms::Form* types = forms::find_form(Frm_lm_ft::form_name); types && types->loaded())
      types->unload();
    const auto& variables = forms::instance<frm_sel_var>().List2;
    if (variables.list_count() > 0) par_ = variables.list(0);
    if (par_.empty()) base::raise_error(5, "No estimation variable is selected");
    if (ft_.empty()) base::raise_error(5, "No composite type is chosen");
    smu_height_ = post.Text6.text();
    parent_ = {post.Text10.text(), post.Text11.text(), post.Text12.text()};
    for (int i = 0; i < 3; ++i) {
      forms::TextBox* boxes[] = {&post.Text16, &post.Text17, &post.Text18};
      f_points_[static_cast<std::size_t>(i)] = base::number_text(base::numeric_prefix(boxes[i]->text()));
    }
    const auto prototypes = read_prototype_settings(kPrototypeSettingsFile);
    if (prototypes.size() <= kGradePrototype)
      base::raise_error(62, "prop_orig_defaults.txt holds no grade prototype");
    grade_prototype_ = prototypes[kGradePrototype];
    estimate_points_ = estimate_points();
  }

 private:
  void send(const std::string& command) { dm_.ParseCommand(command); }
  void wait() { m_SlowDown_f029(g_time_delay); }
  void print(const LogLines& lines) {
    for (const auto& line : lines) base::print(log_, {line});
  }
  double number(const std::string& item, const std::string& file) {
    const auto value = base::parse_number(item);
    if (!value) base::raise_error(13, file + " holds \"" + item + "\" where a number belongs");
    return *value;
  }
  std::vector<std::vector<std::string>> extract(const std::string& file, std::size_t lines,
                                                std::size_t items) {
    return read_extract(p_, file, lines, items, " for reef " + reef_ + " domain " + dom_);
  }

  // The grade prototype's frame with blocks of the pass's size in plan.
  std::string prototype_command() const {
    const auto& g = grade_prototype_;
    const auto count = [this](double cells, double size) { return std::ceil(cells * size / block_ - 1e-9); };
    const double values[] = {g[0], g[1], g[2], block_, block_, g[5], count(g[6], g[3]), count(g[7], g[4]),
                             g[8]};
    std::string command = "protom  &OUT=_tproto @ROTMOD=0 'N' 'N'";
    for (double v : values) command += " '" + base::number_text(v) + "'";
    return command;
  }

  void domain(const std::string& reef, const std::string& code) {
    reef_ = reef;
    dom_ = domain_file_number(code);
    const int d = std::stoi(dom_);
    const std::string softdom = std::to_string(100 + d);
    const std::string& ft = ft_;
    const std::string& par = par_;

    // 1 and 2. The composites of the reef in the domain's soft domain.
    send("del  &IN=_tmpest");
    wait();
    if (g_domain_type == 1)
      send("selexy  &IN=comp" + ft + " &PERIM=" + reef +
           "dom_per &OUT=_tmpest *X=X *Y=Y @OUTSIDE=0 @PERIM=" + softdom + " @PRINT=0{REEF='" + reef + "'}");
    else
      send("seltri  &IN=comp" + ft + " &OUT=_tmpest &WIRETR=" + reef + "dom_tr &WIREPT=" + reef +
           "dom_pt *X=X *Y=Y *Z=Z @SELECT=3 @TOLERANC=0.001 {WFVALUE=" + softdom + ",REEF='" + reef + "'}");
    wait();
    // 3 and 4. The domain's cells of the grade proportional model.
    send("del  &IN=" + reef + "d" + dom_ + "m");
    wait();
    if (g_domain_type == 1)
      send("selexy  &IN=" + reef + "_pgrm_" + ft + " &PERIM=" + reef +
           "dom_per &OUT=_tdomm *X=XC *Y=YC @OUTSIDE=0 @PERIM=" + dom_ + " @PRINT=0");
    else
      send("seltri  &IN=" + reef + "_pgrm_" + ft + " &OUT=_tdomm &WIRETR=" + reef + "dom_tr &WIREPT=" + reef +
           "dom_pt *X=XC *Y=YC *Z=ZC @SELECT=3 @TOLERANC=0.001 {WFVALUE=" + dom_ + "}");
    wait();

    // The search reference and the dip digit: the REFNUM of the domain's information-effect perimeter.
    remove_scratch_file("_tinfo.csv");
    send("output  &IN=" + reef +
         "info_per *F1=DOM *F2=REFNUM *F3=USEREEF @CSV=1 @NODD=1 @ECHO=0 {DOM=" + dom_ + "} '_tinfo.csv'");
    wait();
    const std::string refnum = extract("_tinfo.csv", 1, 2)[0][1];
    const std::string vrefnum = dom_ + std::to_string(dip_digit(refnum));

    // 5. The last fitting Spar row.
    const auto rows = panel_spar_rows();
    const auto fitting = matching_spar_rows(rows, reef, number(refnum, "_tinfo.csv"), par);
    for (std::size_t r : fitting) print(log_spar_search_row(rows[r]));
    if (fitting.empty()) {
      print(log_missing_spar_row(reef, d));
      dialogs::msg_box(missing_spar_row_message(reef, d), dialogs::vbCritical);
      if (pass_ == 1) outcome_.cause(missing_spar_row_message(reef, d));
      return;
    }
    const SparFields& row = rows[fitting.back()];
    const auto f = [&](std::size_t i) {
      std::string text = row[i] ? *row[i] : "";
      std::erase(text, ' ');
      return text;
    };

    // 6. Its search parameters into spar.
    send("extra  &IN=spar &OUT=_tspar1 @ECHO=0 'SREFNUM=" + f(4) + "' 'SMETHOD=" + f(5) +
         "' 'SDIST1=" + f(6) + "' 'SDIST2=" + f(7) + "' 'SDIST3=" + f(8) + "' 'SANGLE1=" + f(9) +
         "' 'SANGLE2=" + f(10) + "' 'SANGLE3=" + f(11) + "' 'SAXIS1=" + f(12) + "' 'SAXIS2=" + f(13) +
         "' 'SAXIS3=" + f(14) + "' 'MINNUM1=" + f(15) + "' 'MAXNUM1=" + f(16) + "' 'MINNUM2=" + f(18) +
         "' 'MAXNUM2=" + f(19) + "' 'MINNUM3=" + f(21) + "' 'MAXNUM3=" + f(22) + "' '' 'GO'");
    wait();
    send("copy  &IN=_tspar1 &OUT=spar");
    wait();
    // 7. The estimate's references in epar.
    const std::string setval = "setval  &IN=epar &OUT=epar @MULTIFLD=0 ";
    send(setval + "'SREFNUM' '" + refnum + "'");
    send("unload-all-data");
    send(setval + "'VREFNUM' '" + vrefnum + "'");
    send(setval + "'VALUE_IN' '" + par + "'");
    send(setval + "'LOCALM_F' 'LM_" + par + "'");
    wait();
    // The domain's cells regularised to blocks of the pass's size, with their proportion and local mean.
    send(prototype_command());
    send("regmod  &IN1=_tproto &IN2=_tdomm &OUT=_tmpm *F1=PROPGR *F2=LM_" + par + " @PRINT=0");
    wait();

    // 8. The estimate.
    const std::string vpar = "vpar" + reef + "_" + par + "_" + ft;
    send("estima  &PROTO=_tmpm &IN=_tmpest &SRCPARM=spar &ESTPARM=epar &MODEL=_tmod1 &VMODPARM=" + vpar +
         " *X=X *Y=Y *Z=Z *KEY=BHID @DISCMETH=1 @XPOINTS=" + estimate_points_[0] +
         " @YPOINTS=" + estimate_points_[1] + " @ZPOINTS=" + estimate_points_[2] +
         " @PARENT=1 @MINDISC=1 @COPYVAL=1 @FVALTYPE=1 @XSUBCELL=1 @YSUBCELL=1 @ZSUBCELL=1 @LINKMODE=3 "
         "@UCSAMODE=2 @UCSBMODE=3 @UCSCMODE=2 @PLANE=1 @TOLRNC=0 @PRINT=0 @ECHO=0");
    wait();
    send("copy  &IN=_tmod1 &OUT=_tmod");
    wait();

    // 9. The F function of the pass's block and of the parent block.
    const std::string ffunc = "ffunc_" + reef + "d" + dom_ + "_" + ft;
    const std::string block = base::number_text(block_);
    send("ffunc  &VMODPARM=" + vpar + " &OUT=" + ffunc + " @VMODNUM=" + vrefnum +
         " @LOG=0 @IPOINTS=" + f_points_[0] + " @JPOINTS=" + f_points_[1] + " @KPOINTS=" + f_points_[2] +
         " '" + block + "' '" + block + "' '" + smu_height_ + "' '" + parent_[0] + "' '" + parent_[1] +
         "' '" + parent_[2] + "' '!'");
    send("unload-all-data");
    remove_scratch_file("_tffunc.csv");
    send("output  &IN=" + ffunc + " *F1=FVALUE @CSV=1 @NODD=1 @ECHO=0 '_tffunc.csv'");
    wait();
    send("unload-all-data");
    send("unload-all-data");
    wait();
    const double fvalue = number(extract("_tffunc.csv", 1, 1)[0][0], "_tffunc.csv");
    p_.set_context("");
    // 10. The sill and the block variance.
    remove_scratch_file("_tvpar.csv");
    send("output  &IN=" + vpar +
         " *F1=NUGGET *F2=ST1PAR4 *F3=ST2PAR4 @CSV=1 @NODD=1 @ECHO=0 {VREFNUM=" + vrefnum + "} '_tvpar.csv'");
    wait();
    send("unload-all-data");
    wait();
    const auto model = extract("_tvpar.csv", 1, 3)[0];
    const double sill =
        number(model[0], "_tvpar.csv") + number(model[1], "_tvpar.csv") + number(model[2], "_tvpar.csv");
    const double bv = sill - fvalue;
    // 11. The mean grade.
    remove_scratch_file("_tvpar.csv");
    send("output  &IN=v" + reef + "d" + vrefnum + "_" + par + "_" + ft +
         " *F1=AVGRADE *F2=VRGRADE @CSV=1 @NODD=1 @ECHO=0 '_tvpar.csv'");
    wait();
    wait();
    const double m = number(extract("_tvpar.csv", 1, 2)[0][0], "_tvpar.csv");

    // 12. Each estimated block: the ordinary-kriging estimate and variance replace the simple ones.
    // The estimate writes the fields epar names (SK, KVARSK, OK, KVAROK); the blocks _tmpblk carry
    // them under the variable's names of a kriged model, which the extracts read.
    send("extra  &IN=_tmod &OUT=_tmpblk @ECHO=0 '" + par + "SK=SK' 'S" + par + "=KVARSK' '" + par +
         "OK=OK' 'O" + par + "=KVAROK' '' 'GO'");
    remove_scratch_file("_tkrigmod.csv");
    send("output  &IN=_tmpblk *F1=XC *F2=YC *F3=ZC *F4=" + par + "SK *F5=S" + par +
         " *F6=PROPGR @CSV=1 @NODD=1 @ECHO=0 '_tkrigmod.csv'");
    wait();
    send("output  &IN=_tmpblk *F1=XC *F2=YC *F3=ZC *F4=" + par + "OK *F5=O" + par +
         " *F6=PROPGR @CSV=1 @NODD=1 @ECHO=0 '_tkrigmod.csv'");
    wait();
    const auto blocks = read_extract(p_, "_tkrigmod.csv", 0, 6, " for reef " + reef_ + " domain " + dom_);
    print({"Reef " + reef + " Domain " + dom_ + "  BV " + ie_log_number(bv) + " m " + ie_log_number(m),
           "XC, YC, ZC, estimate, KV, P, E, lower limit"});
    for (const auto& items : blocks) {
      const double z = number(items[3], "_tkrigmod.csv");
      const double kv = number(items[4], "_tkrigmod.csv");
      const ConfidenceBlock c = confidence_block(z, kv, m, bv, 0);
      if (c.negative_variance) print({"Error! negative kriging variance"});
      ItemRow line;
      line.text(items[0]).text(items[1]).text(items[2]).number(c.z, base::Precision::Single).number(kv);
      line.text(base::fixed_text(c.p, 6))
          .text(base::fixed_text(c.e, 6))
          .text(base::fixed_text(c.z * (1 - c.p / 100), 6));
      print({line.str()});
    }
    ++studied_;
  }

  Procedure& p_;
  platform::DatamineObject& dm_;
  int log_;
  StepOutcome& outcome_;
  int pass_ = 0;  // the causes of a skip are told once, from the first pass
  int studied_ = 0;
  double block_ = 0;
  std::string ft_, par_, smu_height_, reef_, dom_;
  std::array<std::string, 3> parent_, f_points_, estimate_points_;
  PrototypeValues grade_prototype_{};
};

}  // namespace

void m_block_vs_keff_p026() {
  run_procedure({227, "", "m_block_vs_keff_p026"}, [](Procedure& p) {
    auto& form = forms::instance<frm_keff>();
    // The range, and the boxes of the post-processing and kriging forms the study reads.
    if (!forms::boxes_hold(form, kBlockSizeStudyNotRun) ||
        !forms::boxes_hold(forms::instance<frm_post>(), kBlockSizeStudyNotRun))
      return;
    if (forms::Form* krig = forms::find_form("frm_krig");
        krig && krig->loaded() && !forms::boxes_hold(*krig, kBlockSizeStudyNotRun))
      return;
    if (!m_checkdatamine1()) return;
    // A refusal of the package is told with the step to run first; a domain or reef skipped, or a
    // run that studied no domain, keeps the study from finishing.
    StepOutcome outcome(kStep);
    run_telling_stops(p, std::make_shared<StopNote>(StopNote{kStep, {}, {}}), [&] {
      auto& dm = p.create_datamine();
      base::ch_dir(g_project_dir);
      const int log = p.open_channel(kLogFile, base::OpenMode::Append);
      BlockSizeStudy study(p, dm, log, outcome);
      study.read_inputs();
      const base::DateTime t = base::now();
      base::print(log,
                  {"Block size vs kriging efficiency  " + base::short_date(t) + "  " + base::long_time(t)});
      const BlockSizeRange range = block_size_range(form);
      for (int k = 1; k <= range.passes(); ++k) study.pass(k, range.block_size(k));
      if (!study.studied())
        outcome.cause("no domain was studied: tick the reefs whose domains are to be studied");
      outcome.expect(StepOutput{kLogFile});
      base::print(log, {outcome.faults().empty() ? "Complete" : "Did not finish"});
      p.close_channel(log);
      p.release_datamine();
      outcome.tell("Complete", dialogs::vbInformation);
    });
  });
}
