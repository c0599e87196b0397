#include "estimation/m_kna_p009.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/drives.h"
#include "base/errors.h"
#include "base/file_writer.h"
#include "base/input_file.h"
#include "base/removal.h"
#include "base/text_rules.h"
#include "blockmodels/frm_prop.h"
#include "estimation/estimate_cells.h"
#include "estimation/kna.h"
#include "estimation/kna_results.h"
#include "estimation/krig_session.h"
#include "estimation/search_parameters.h"
#include "platform/datamine.h"
#include "platform/dialogs.h"
#include "platform/forms/box_check.h"
#include "platform/forms/keyed_rows.h"
#include "shared/Frm_lm_ft.h"
#include "shared/code_tables.h"
#include "shared/counting.h"
#include "shared/datamine_steps.h"
#include "shared/person_words.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shell/step_registry.h"

namespace {

constexpr const char* kInstallationEpar = "c:\\program files\\oxv\\epar.dm";
constexpr std::int32_t kStatsWait = 100000;
const std::string kNotRun = kKnaNotRun;

// The project's estimation parameters, kept while the run works with the installation's copy and put
// back when it ends, so that the user's edits and the kriging run's settings survive the analysis.
class ProjectEparAside {
 public:
  ProjectEparAside() : path_(base::resolve(g_project_dir + "\\epar.dm")) {
    if (base::file_exists(g_project_dir + "\\epar.dm")) {
      base::InputStream in(path_);
      kept_ = std::string(std::istreambuf_iterator<char>(in), {});
    }
  }
  ~ProjectEparAside() {
    if (kept_) {
      // Put back on every way out; a file that cannot be written back is left as the run left it.
      try {
        base::write_file(path_, *kept_);
      } catch (const base::RuntimeError&) {
      }
    } else {
      // Through the project's gate, as the write above: a project this program may not change keeps it.
      base::remove_file(path_);
    }
  }
  ProjectEparAside(const ProjectEparAside&) = delete;
  ProjectEparAside& operator=(const ProjectEparAside&) = delete;

 private:
  std::filesystem::path path_;
  std::optional<std::string> kept_;
};

// What the run takes from the forms when it starts.
struct KnaInputs {
  std::string reef, par, ft, pfx;
  double dom = 0, dip = 0;
  std::array<double, 3> block{}, distance{};
  double min_samples = 0, max_samples = 0;
  std::array<std::string, 3> points, origin;
  std::array<double, 3> extent{};
  std::array<std::optional<std::string>, 24> row;  // the matching Spar row
};

// The last Spar row of the reef, domain, dip domain and variable; nothing when none matches.
std::optional<std::array<std::optional<std::string>, 24>> matching_row(const KnaInputs& in) {
  const forms::DataSource* rows = forms::instance<FRM_PROP>().Data1.recordset();
  if (!rows) return std::nullopt;
  std::optional<std::array<std::optional<std::string>, 24>> found;
  for (int r = 0; r < rows->row_count(); ++r) {
    auto number = [&](int field) { return base::parse_number(rows->value(r, field).value_or("")); };
    // Reef and variable as the grid that edits Spar compares them (keyed_rows.h).
    if (!forms::same_key(rows->value(r, 0).value_or(""), in.reef) || number(1) != in.dom ||
        number(2) != in.dip || !forms::same_key(rows->value(r, 3).value_or(""), in.par))
      continue;
    std::array<std::optional<std::string>, 24> row;
    for (int f = 0; f < 24; ++f) row[static_cast<std::size_t>(f)] = rows->value(r, f);
    found = row;
  }
  return found;
}

// How many passes the run makes and which block size it takes, by the operation code stored before
// it: codes 1 to 4 repeat the pass as many times as analysis 2's X "Number of increments" says, every
// pass alike; code 1 takes analysis 2's start sizes as the block size. Any other code makes one pass
// with the selected block size.
struct KnaMode {
  bool repeated = false;
  bool start_sizes = false;
};

KnaMode run_mode() {
  return {.repeated = g_op_code >= 1 && g_op_code <= 4, .start_sizes = g_op_code == 1};
}

// Reads and checks everything the commands carry; nothing when the user was told what is wrong. The
// analysis form's boxes are checked by its buttons and again here, for a run not started by a click;
// the start model's origins, cell sizes and counts come from the origins form.
std::optional<KnaInputs> read_inputs(kna& f, const KnaMode& mode) {
  auto& prop = forms::instance<FRM_PROP>();
  if (!forms::boxes_hold(f, kNotRun) || !forms::boxes_hold(prop, kNotRun)) return std::nullopt;
  auto number = [](const forms::TextBox& box) { return *base::parse_number(base::trim(box.text())); };
  if (number(f.Text61) < number(f.Text49)) {
    dialogs::msg_box("\"Selected Max Number\" must not be below \"Selected Min number\". " + kNotRun,
                     dialogs::vbExclamation);
    return std::nullopt;
  }

  KnaInputs in;
  in.reef = f.Label47.caption();
  in.dom = base::numeric_prefix(f.Label49.caption());
  in.dip = base::numeric_prefix(f.Label51.caption());
  in.par = f.Label53.caption();
  in.ft = m_get_ftype_f010(forms::instance<Frm_lm_ft>().type_index());
  in.pfx = g_rotated != 0 ? "rt_" : "";
  // Code 1 takes analysis 2's start sizes as the block size, any other code the selected size.
  const std::array<const forms::TextBox*, 3> block =
      mode.start_sizes ? std::array<const forms::TextBox*, 3>{&f.Text4, &f.Text7, &f.Text10}
                       : std::array<const forms::TextBox*, 3>{&f.Text13, &f.Text14, &f.Text15};
  const std::array<const forms::TextBox*, 3> points{&f.Text25, &f.Text26, &f.Text27};
  const std::array<const forms::TextBox*, 3> distance{&f.Text33, &f.Text32, &f.Text31};
  for (std::size_t i = 0; i < 3; ++i) {
    const int k = static_cast<int>(i);
    in.block[i] = number(*block[i]);
    in.points[i] = base::trim(points[i]->text());
    in.distance[i] = number(*distance[i]);
    in.origin[i] = base::trim(prop.Text1[1 + k].text());
    in.extent[i] = number(prop.Text1[7 + k]) * number(prop.Text1[4 + k]);
  }
  in.min_samples = number(f.Text49);
  in.max_samples = number(f.Text61);

  const auto row = matching_row(in);
  if (!row) {
    dialogs::msg_box("No search parameters in Spar for reef " + in.reef + ", domain " +
                         command_number(in.dom) + ", dip domain " + command_number(in.dip) + ", " + in.par +
                         ". " + kNotRun,
                     dialogs::vbExclamation);
    return std::nullopt;
  }
  in.row = *row;
  // The fields the run takes from the row must be numbers.
  for (int field : {4, 5, 9, 10, 11, 12, 13, 14, 17, 18, 19, 20, 21, 22, 23}) {
    const auto& value = in.row[static_cast<std::size_t>(field)];
    if (value && base::parse_number(*value)) continue;
    dialogs::msg_box(std::string("Field ") + kSparFieldNames[static_cast<std::size_t>(field)] +
                         " of the Spar row of reef " + in.reef + ", domain " + command_number(in.dom) +
                         ", dip domain " + command_number(in.dip) + ", " + in.par +
                         " is empty or not a number. " + kNotRun,
                     dialogs::vbExclamation);
    return std::nullopt;
  }
  return in;
}

class KnaRun {
 public:
  KnaRun(kna& form, const KnaInputs& in, Procedure& p, platform::DatamineObject& dm)
      : f_(form), in_(in), p_(p), dm_(dm) {
    dom_ = command_number(in.dom);
    dip_ = command_number(in.dip);
    // The variograms of the frame the run works in (its prefix "rt_" in rotated space).
    model_ = in.pfx + "vpar" + in.reef + "_" + in.par + "_" + in.ft;
  }

  void pass() {
    const std::string& reef = in_.reef;
    const std::string& pfx = in_.pfx;
    // Prototype over the start model's extent, with as many blocks as fit (not rounded).
    send("protom  &OUT=" + pfx + "sprogra @ROTMOD=0 'N' 'Y' '" + in_.origin[0] + "' '" + in_.origin[1] +
         "' '" + in_.origin[2] + "' '" + n(in_.block[0]) + "' '" + n(in_.block[1]) + "' '" + n(in_.block[2]) +
         "' '" + n(in_.extent[0] / in_.block[0]) + "' '" + n(in_.extent[1] / in_.block[1]) + "' '" +
         n(in_.extent[2] / in_.block[2]) + "'");
    send("regmod  &IN1=" + pfx + "sprogra &IN2=" + pfx + reef + "stm &OUT=tkrig *F1=ZONE @PRINT=0");
    send("del  &IN=tmpest");
    select_samples();
    select_cells();
    send("selexy  &IN=tdomm &PERIM=" + dip_domain_file(reef) +
         " &OUT=tmpm1 *X=XC *Y=YC @OUTSIDE=0 @PERIM=" + dip_ + " @PRINT=0");
    send("sortx  &IN=tmpm1 &OUT=tmpm *KEY1=IJK @BINS=5 @ORDER=1");
    send("unload-all-data");
    write_parameters();
    estimate();
  }

 private:
  static std::string n(double v) { return command_number(v); }
  void send(const std::string& command) { dm_.ParseCommand(command); }
  void wait(std::int32_t count = g_time_delay) { m_SlowDown_f029(count); }
  double field(int f) const { return *base::parse_number(*in_.row[static_cast<std::size_t>(f)]); }

  // The samples of the domain within its soft boundary.
  void select_samples() {
    const std::string& reef = in_.reef;
    const std::string& pfx = in_.pfx;
    switch (g_domain_type) {
      case 1:
        send("copy  &IN=" + pfx + reef + "dom_per &OUT=tmpdompers {DOM=" + n(in_.dom + 100) + "}");
        send("copy  &IN=" + pfx + reef + "dom_per &OUT=tmpdomper {DOM=" + dom_ + "}");
        send("selexy  &IN=" + pfx + "comp" + in_.ft +
             " &PERIM=tmpdompers &OUT=tmpest *X=X *Y=Y @OUTSIDE=0 @PRINT=0 {REEF='" + reef + "'}");
        break;
      case 2:
        send("copy  &IN=" + pfx + reef + "dom_tr &OUT=tmp_tr {COLOUR=" + n(in_.dom + 30) + "}");
        send("copy  &IN=" + pfx + reef + "dom_pt &OUT=tmp_pt");
        send("seltri  &IN=" + pfx + "comp" + in_.ft +
             " &OUT=tmpest &WIRETR=tmp_tr &WIREPT=tmp_pt *X=X *Y=Y *Z=Z @SELECT=3 @TOLERANC=0.001 {REEF='" +
             reef + "'}");
        break;
      case 3:
        send("selper  &IN=comp" + in_.ft + " &PERIMIN=" + reef +
             "dom_per &OUT=tmpest *X=X *Y=Y *Z=Z @OUTSIDE=0 @CLIP=0 @DPLUS=10 @DMINUS=0 @PRINT=0 {REEF='" +
             reef + "',COLOUR=" + n(in_.dom + 30) + "}");
        break;
      default:
        break;
    }
  }

  // The cells of the domain within its hard boundary.
  void select_cells() {
    const std::string& reef = in_.reef;
    switch (g_domain_type) {
      case 1:
        send("selexy  &IN=tkrig &PERIM=tmpdomper &OUT=tdomm *X=XC *Y=YC @OUTSIDE=0 @PRINT=0 ");
        break;
      case 2:
        send("copy  &IN=" + reef + "dom_tr &OUT=tmp_tr {COLOUR=" + dom_ + "}");
        send("copy  &IN=" + reef + "dom_pt &OUT=tmp_pt");
        send(
            "seltri  &IN=tkrig &OUT=tdomm &WIRETR=tmp_tr &WIREPT=tmp_pt *X=XC *Y=YC *Z=ZC @SELECT=3 "
            "@TOLERANC=0.001");
        break;
      case 3:
        send("selper  &IN=tkrig &PERIMIN=" + reef +
             "dom_per &OUT=tdomm *X=XC *Y=YC *Z=ZC @OUTSIDE=0 @CLIP=0 @DPLUS=10 @DMINUS=0 @PRINT=0 {COLOUR=" +
             dom_ + "}");
        break;
      default:
        break;
    }
  }

  // The search parameters with the form's distances and sample numbers, and the estimation parameters.
  void write_parameters() {
    std::string c = "extra  &IN=spar &OUT=_tspar1 @ECHO=0 'SREFNUM=" + n(field(4)) + "'";
    c += " 'SMETHOD=" + n(field(5)) + "'";
    for (int i = 0; i < 3; ++i)
      c += " 'SDIST" + std::to_string(i + 1) + "=" + n(in_.distance[static_cast<std::size_t>(i)]) + "'";
    for (int f = 9; f <= 14; ++f)
      c += std::string(" '") + kSparFieldNames[static_cast<std::size_t>(f)] + "=" + n(field(f)) + "'";
    c += " 'MINNUM1=" + n(in_.min_samples) + "' 'MAXNUM1=" + n(in_.max_samples) + "'";
    for (int f = 17; f <= 23; ++f)
      c += std::string(" '") + kSparFieldNames[static_cast<std::size_t>(f)] + "=" + n(field(f)) + "'";
    send(c + " '' 'GO'");
    send("copy  &IN=_tspar1 &OUT=spar");
    const std::string setval = "setval  &IN=epar &OUT=epar @MULTIFLD=0 ";
    send(setval + "'SREFNUM' '" + dom_ + dip_ + "'");
    send(setval + "'VREFNUM' '" + dom_ + dip_ + "'");
    send(setval + "'VALUE_IN' '" + in_.par + "'");
    send(setval + "'LOCALMNP' '2'");
    send(setval + "'LOCALM_F' ''");
  }

  std::vector<double> read(const std::string& command, const std::string& extract, std::size_t count,
                           const std::string& item) {
    return read_numbers(dm_, p_, command, extract, count, item);
  }

  void estimate() {
    const std::string& reef = in_.reef;
    const std::string& par = in_.par;
    const std::string points =
        " @XPOINTS=" + in_.points[0] + " @YPOINTS=" + in_.points[1] + " @ZPOINTS=" + in_.points[2];
    send("del  &IN=tmod");
    send("estima  &PROTO=tmpm &IN=tmpest &SRCPARM=spar &ESTPARM=epar &MODEL=tmod &VMODPARM=" + model_ +
         " &SAMPOUT=" + sample_output() + " *X=X *Y=Y *Z=Z *KEY=BHID @DISCMETH=1" + points +
         " @PARENT=1 @MINDISC=1 @COPYVAL=1 @FVALTYPE=1 @XSUBCELL=1 @YSUBCELL=1 @ZSUBCELL=1 @LINKMODE=3 "
         "@UCSAMODE=2"
         " @UCSBMODE=3 @UCSCMODE=2 @PLANE=1 @TOLRNC=0 @PRINT=0 @ECHO=0");

    // The block variance: the sill of the model less F, the average variogram within a block.
    send("ffunc  &VMODPARM=" + model_ + " &OUT=tffunc @VMODNUM=" + dom_ + dip_ +
         " @LOG=0 @IPOINTS=" + in_.points[0] + " @JPOINTS=" + in_.points[1] + " @KPOINTS=" + in_.points[2] +
         " '" + n(in_.block[0]) + "' '" + n(in_.block[1]) + "' '" + n(in_.block[2]) + "' '!'");
    p_.set_context("Error in reef " + reef + " domain " + base::label_text(in_.dom) +
                   " with calculation of the FFUNC process. Check domain perimeters, data etc");
    const double f = read("output  &IN=tffunc *F1=FVALUE @CSV=1 @NODD=1 @ECHO=0 'tffunc.csv'", "tffunc.csv",
                          1, "F of the variogram model " + dom_ + dip_ + " of " + model_)[0];
    p_.set_context("");
    const auto sill = read("output  &IN=" + model_ +
                               " *F1=NUGGET *F2=ST1PAR4 *F3=ST2PAR4 @CSV=1 @NODD=1 @ECHO=0 {VREFNUM=" + dom_ +
                               dip_ + "} 'tvpar.csv'",
                           "tvpar.csv", 3, "sill of the variogram model " + dom_ + dip_ + " of " + model_);
    const double bv = sill[0] + sill[1] + sill[2] - f;
    send("unload-all-data");
    const std::string experimental = in_.pfx + "v" + reef + "d" + dom_ + dip_ + "_" + par + "_" + in_.ft;
    const double mean =
        read("output  &IN=" + experimental + " *F1=AVGRADE *F2=VRGRADE @CSV=1 @NODD=1 @ECHO=0 'tvpar2.csv'",
             "tvpar2.csv", 1, "mean grade of " + experimental)[0];
    const double m2 = mean * mean;

    if (bv <= 0 || m2 == 0) {
      // No efficiency, limit or slope can be worked out: the cells go on as estimated.
      show_not_computed(f_, bv <= 0 ? "block variance " + n(bv) + " (not above 0)" : "mean grade 0");
      send("copy  &IN=tmod &OUT=tmpm1");
    } else {
      derive_fields(bv, m2);
      estimate_statistics();
    }
    sample_statistics();
    search_volumes();
    negative_weights();
  }

  // Per cell: the confidence limits, the efficiencies and the slope of regression, under the
  // variable's own field names.
  void derive_fields(double block_variance, double m2) {
    const std::string bv = n(block_variance);
    const std::string& par = in_.par;
    send(
        "extra  &IN=tmod &OUT=tmpm1 @ECHO=0 'IF (SK<0.01)' 'SK=0.01' 'END' 'IF (OK<0.01)' 'OK=0.01' 'END' "
        "'VOK1SK=KVARSK/" +
        n(m2) + "' 'VOK1OK=KVAROK/" + n(m2) +
        "' 'LVARSK=LOGE(VOK1SK+1)' 'LVAROK=LOGE(VOK1OK+1)' "
        "'LCSK=EXP(LOGE(SK)-(LVARSK/2)-(1.28*SQRT(LVARSK)))' "
        "'LCOK=EXP(LOGE(OK)-(LVAROK/2)-(1.28*SQRT(LVAROK)))' "
        "'LOWCSK=(1-(LCSK/SK))*100' 'LOWCOK=(1-(LCOK/OK))*100' 'KEFSK=100*(" +
        bv + "-KVARSK)/" + bv + "' 'KEFOK=100*(" + bv + "-KVAROK)/" + bv + "' '' 'GO'");
    send("extra  &IN=tmpm1 &OUT=tmod @ECHO=0 'RSOK=(" + bv + "-KVAROK+ABS(LG))/(" + bv +
         "-KVAROK+2*(ABS(LG)))' '' 'GO'");
    send("extra  &IN=tmod &OUT=tmpm @ECHO=0 '" + par + "I=I' '" + par + "OK=OK' '" + par + "SK=SK' 'O" + par +
         "=KVAROK' 'S" + par + "=KVARSK' '" + par + "LG=LG' '" + par + "ES=KEFSK' '" + par + "EO=KEFOK' '" +
         par + "LS=LOWCSK' '" + par + "LO=LOWCOK' '" + par +
         "RS=RSOK' 'ERASE (I,OK,SK,KVARSK,KVAROK,LG,RSOK,VOK1SK,VOK1OK,LVARSK,LVAROK)' "
         "'ERASE (LCSK,LCOK,LOWCSK,LOWCOK,KEFSK,KEFOK)' '' 'GO'");
    send("extra  &IN=tmpm &OUT=tmpm1 @ECHO=0 'GEOZONE=" + dom_ + "' '' 'GO'");
  }

  static std::string stats_output(const std::string& stats, const std::string& extract) {
    return "output  &IN=" + stats +
           " *F1=NRECORDS *F2=NSAMPLES *F3=MINIMUM *F4=MAXIMUM *F5=MEAN *F6=VARIANCE @CSV=1 @NODD=1 @ECHO=0 "
           "'" +
           extract + "'";
  }

  void estimate_statistics() {
    const std::string& par = in_.par;
    send("stats  &IN=tmpm1 &OUT=tstats2 *F1=" + par + "EO *F2=" + par + "ES *F3=" + par + "LO *F4=" + par +
         "LS *F5=" + par + "RS *F6=O" + par + " *F7=S" + par + " *F8=" + par + "OK *F9=" + par + "SK");
    send("unload-all-data");
    read_back_output(dm_, stats_output("tstats2", "tstats2.csv"), "tstats2.csv", kStatsWait,
                     "statistics of the estimated cells");
    send("unload-all-data");
    show_estimate_results(f_, read_stats_lines(p_, "tstats2.csv", 9));
  }

  void sample_statistics() {
    send("stats  &IN=tmpm1 &OUT=tstats3 *F1=NUMSAMP *F2=MINDIS");
    send("unload-all-data");
    read_back_output(dm_, stats_output("tstats3", "tstats3.csv"), "tstats3.csv", kStatsWait,
                     "samples used by the estimated cells");
    send("unload-all-data");
    show_sample_results(f_, read_stats_lines(p_, "tstats3.csv", 2));
  }

  // Volumes 2 and 3 are counted against the cells of volume 1 too, as the form has always shown them.
  void search_volumes() {
    for (int v = 1; v <= 3; ++v) {
      const std::string k = std::to_string(v);
      send("stats  &IN=tmpm1 &OUT=tsvol" + k + " *F1=SVOL {SVOL=" + k + "}");
    }
    for (int v = 1; v <= 3; ++v) {
      const std::string k = std::to_string(v);
      remove_scratch_file("tsvol" + k + ".csv");
      send("output  &IN=tsvol" + k + " *F1=NRECORDS *F2=NSAMPLES @CSV=1 @NODD=1 @ECHO=0 'tsvol" + k +
           ".csv'");
    }
    wait();
    std::array<StatsLine, 3> volumes;
    for (int v = 1; v <= 3; ++v) {
      const std::string k = std::to_string(v);
      const auto values = read_extract_numbers(p_, "tsvol" + k + ".csv", 2, "cells in search volume " + k);
      volumes[static_cast<std::size_t>(v - 1)].records = values[0];
      volumes[static_cast<std::size_t>(v - 1)].samples = values[1];
    }
    show_search_volumes(f_, volumes);
  }

  void negative_weights() {
    const std::string sampout = sample_output();
    send("copy  &IN=" + sampout + " &OUT=tmpw {FIELD='OK'}");
    send("stats  &IN=tmpw &OUT=tw *F1=ACTDIST *F2=WEIGHT {WEIGHT<0}");
    read_back_output(dm_, stats_output("tw", "tw.csv"), "tw.csv", g_time_delay,
                     "negative weights of " + sampout);
    show_negative_weights(f_, read_stats_lines(p_, "tw.csv", 2)[1]);
    send("unload-all-data");
  }

  kna& f_;
  const KnaInputs& in_;
  Procedure& p_;
  platform::DatamineObject& dm_;
  // The estimation's sample output, of the run's frame.
  std::string sample_output() const { return in_.pfx + in_.reef + "d" + dom_ + "sampout_" + in_.ft; }

  std::string dom_, dip_, model_;
};

}  // namespace

void m_kna_p009() {
  kna& f = forms::instance<kna>();
  const KnaMode mode = run_mode();
  int passes = 1;
  const auto inputs = read_inputs(f, mode);
  if (!inputs) return;
  if (mode.repeated) passes = static_cast<int>(*base::parse_number(base::trim(f.Text6.text())));
  if (!m_checkdatamine1()) return;
  g_current_reef = inputs->reef;

  // The form stays on the screen while the run works (see the data grid's analysis, kna_data_grid).
  std::string failure;
  {
    ProjectEparAside aside;
    run_procedure({292, "", "m_kna_p009.bas"}, [&](Procedure& p) {
      try {
        auto& dm = p.create_datamine();
        dm.ParseCommand("unload-all-data");
        base::ch_dir(g_project_dir);
        base::file_copy(kInstallationEpar, "epar.dm");
        for (int pass = 0; pass < passes; ++pass) KnaRun(f, *inputs, p, dm).pass();
        p.release_datamine();
      } catch (const base::RuntimeError& e) {
        failure = e.description();
        throw;
      }
    });
  }
  if (!failure.empty())
    dialogs::msg_box("The neighbourhood analysis of reef " + inputs->reef + ", domain " +
                         command_number(inputs->dom) + ", dip domain " + command_number(inputs->dip) +
                         " stopped: " + in_person_words(failure) +
                         "\nThe result labels that were not reached keep their values.",
                     dialogs::vbExclamation);
}

void register_kna_steps() {
  shell::register_step_form<kna>();
  shell::register_step_routine("m_kna_p009", [] { m_kna_p009(); });
}

namespace {
const bool registered = (register_kna_steps(), true);
}
