#include "postprocessing/information_effect_run.h"

#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/channels.h"
#include "base/clock.h"
#include "base/drives.h"
#include "base/errors.h"
#include "base/text_rules.h"
#include "base/typed_number.h"
#include "platform/datamine.h"
#include "platform/datamine/table.h"
#include "platform/dialogs.h"
#include "platform/forms/asked_answer.h"
#include "postprocessing/drill_spacing_row.h"
#include "postprocessing/frm_post.h"
#include "postprocessing/information_effect_choices.h"
#include "postprocessing/information_effect_file.h"
#include "postprocessing/information_effect_grids.h"
#include "postprocessing/information_effect_log.h"
#include "postprocessing/information_effect_numbers.h"
#include "postprocessing/post_run.h"
#include "postprocessing/post_step_inputs.h"
#include "shared/code_tables.h"
#include "shared/datamine_steps.h"
#include "shared/existence_tests.h"
#include "shared/file_test.h"
#include "shared/frm_reefs.h"
#include "shared/person_words.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"
#include "shared/step_windows.h"

namespace {

constexpr int kErrorNumber = 423;
constexpr const char* kUnit = "frm_post";
constexpr const char* kNoReefSelected = "You have not selected any reefs";
constexpr const char* kIeLog = "ie_log.txt";
constexpr const char* kDrillLog = "log_opt_drill.txt";
constexpr const char* kOptDrill = "opt_drill.csv";
constexpr const char* kIeData = "ie_data.txt";
constexpr int kCancelled = 18;
// The dummy data grid: 1500 x 1500 holes, each one cell 1500 m long.
constexpr double kDummyHoles = 1500;
constexpr double kDummyHoleLength = 1500;

// What the run takes from the panel when it starts.
struct RunSettings {
  PostStepInputs in;
  std::string krig_type;  // "SK" or "OK"
  DataOption option = DataOption::DummyGrid;
  bool two_d = false, prompts_off = false;
  std::array<std::string, 19> text;  // Text1 .. Text18 as typed (index 0 unused)
  double number(int box) const { return base::numeric_prefix(text[static_cast<std::size_t>(box)]); }
  const std::string& box(int i) const { return text[static_cast<std::size_t>(i)]; }
  // Text16 .. Text18 (and Text13, Text14) go into commands as numbers.
  std::string number_box(int i) const { return base::number_text(number(i)); }
};

RunSettings read_panel(bool drill_spacing) {
  auto& post = forms::instance<frm_post>();
  RunSettings s;
  s.in = post_step_inputs();
  if (drill_spacing) s.in.prefix = "";  // the study reads the unrotated files only
  s.krig_type = post.Option5.value() ? "OK" : "SK";
  s.option = post.Option1.value()   ? DataOption::CurrentHoles
             : post.Option3.value() ? DataOption::DesignedGrid
                                    : DataOption::DummyGrid;
  s.two_d = post.Check4.value() == forms::vbChecked;
  s.prompts_off = post.Check3.value() == forms::vbChecked;
  forms::TextBox* boxes[] = {&post.Text1,  &post.Text2,  &post.Text3,  &post.Text4,  &post.Text5,
                             &post.Text6,  &post.Text7,  &post.Text8,  &post.Text9,  &post.Text10,
                             &post.Text11, &post.Text12, &post.Text13, &post.Text14, &post.Text15,
                             &post.Text16, &post.Text17, &post.Text18};
  for (std::size_t i = 0; i < std::size(boxes); ++i) s.text[i + 1] = boxes[i]->text();
  return s;
}

std::string field_text(const SparFields& row, std::size_t f) {
  return row[f] ? base::trim(*row[f]) : "";
}

class InformationEffectRun {
 public:
  InformationEffectRun(Procedure& p, platform::DatamineObject& dm, const RunSettings& s, int log,
                       bool drill_spacing, StepOutcome& outcome)
      : p_(p), dm_(dm), s_(s), log_(log), drill_(drill_spacing), outcome_(outcome) {}

  // The rows the study appended to opt_drill.csv.
  int study_rows() const { return study_rows_; }

  void print(const LogLines& lines) {
    for (const auto& line : lines) base::print(log_, {line});
  }
  void set_opt_drill(int channel) { opt_drill_ = channel; }
  const std::vector<std::string>& relative_models() const { return relative_models_; }

  // The ticked reef of box `box`.
  void reef(std::int16_t box) {
    const std::string reef = m_get_reef_f024(box);
    if (!drill_) {
      hide_background_window();
      g_current_reef = reef;
    }
    print(log_reef_header(reef));
    const auto domains = reef_domain_codes(reef);
    if (domains.empty()) {
      // A reef without domains is left out; the reefs after it are still processed.
      print({"No domains for reef " + reef + ": the reef is skipped", ""});
      tell_reef_skipped(reef);
      return;
    }
    for (const auto& code : domains) domain(box, reef, domain_file_number(code));
  }

 private:
  void send(const std::string& command) { dm_.ParseCommand(command); }
  void wait() { m_SlowDown_f029(g_time_delay); }

  // Why the run stops: the context text, also the error's description.
  [[noreturn]] void stop(const std::string& why) {
    p_.set_context(why);
    base::raise_error(kErrorNumber, why);
  }

  // The lines of an extract the package has just written; a missing one, or one with fewer lines or
  // items than the step reads, stops the run naming the file, reef and domain.
  std::vector<std::vector<std::string>> extract(const std::string& file, std::size_t lines,
                                                std::size_t items) {
    return read_extract(p_, file, lines, items, " for reef " + reef_ + " domain " + dom_);
  }
  double number(const std::string& item, const std::string& file) {
    const auto value = base::parse_number(item);
    if (!value)
      base::raise_error(13, file + " holds \"" + item + "\" where a number belongs (reef " + reef_ +
                                " domain " + dom_ + ")");
    return *value;
  }

  // Whether the grid `box` (the information-effect model's, or the dummy data grid's) holds any of the
  // reef inside the domain's perimeter. What it leaves out is told, and the run is not complete.
  bool grid_holds_reef(double dom_number, std::int16_t reef_value, const PrototypeBox& box, bool dummy) {
    const std::string pfx = drill_ ? "" : s_.in.prefix;
    const GridCover cover = information_effect_grid_cover(reef_, dom_number, reef_value, pfx + "reef_tr.dm",
                                                          pfx + "reef_pt.dm", box, dummy);
    if (!cover.left_out) return true;
    print({*cover.left_out, ""});
    outcome_.cause(*cover.left_out);
    return !cover.holds_none;
  }

  // An answer typed into a prompt: asked again until it is a number, for it goes as typed into
  // comma-separated files (a value below 0 is a value too: the variances then use 0). Cancel ends the
  // run.
  std::string ask_number(const std::string& prompt, const std::string& default_answer) {
    static const forms::BoxRule number_rule = forms::BoxRule::name(
        [](std::string_view typed) {
          const auto value = base::typed_number(typed);
          return value && std::isfinite(*value);
        },
        "a number, with a point for decimals");
    const auto answer = forms::ask({prompt, {}, default_answer}, number_rule);
    if (!answer) stop("The run was cancelled at reef " + reef_ + " domain " + dom_);
    return *answer;
  }

  void domain(std::int16_t box, const std::string& reef, const std::string& dom) {
    reef_ = reef;
    dom_ = dom;
    const double dom_number = base::numeric_prefix(dom);
    const std::string& par = s_.in.par;
    const std::string& ft = s_.in.ft;
    const std::string& pfx = s_.in.prefix;
    // The calculation's outcome is read from each domain's file.
    if (!drill_) outcome_.expect(StepOutput{information_effect_file(reef, dom, ft)});

    // 1. The perimeter file.
    if (!m_check_if_file_exist_f003(reef + "info_per.dm")) {
      print({"Critical error!!  " + reef + "info_per perimeter is missing", ""});
      stop(
          "Make sure the Information Effect area perimeter file exists in the project directory or that the "
          "perimeter is created");
    }

    // 2. The domain's perimeter record.
    remove_scratch_file("_tinfo.csv");
    send("output  &IN=" + reef +
         "info_per *F1=DOM *F2=REFNUM *F3=USEREEF @CSV=1 @NODD=1 @ECHO=0 {DOM=" + dom + "} '_tinfo.csv'");
    wait();
    p_.set_context(drill_ ? "Error in opening _tinfo.csv file. Created by Datamine OUTPUT option."
                          : "Error in opening tinfo.csv file. Created by Datamine OUTPUT option.");
    const auto record = extract("_tinfo.csv", 1, 3)[0];
    const std::string& refnum = record[1];
    const std::string& usereef = record[2];
    print(log_perimeter_record(reef, par, record[0], refnum, usereef));
    const std::int16_t dip = dip_digit(refnum);
    const std::string vrefnum = dom + std::to_string(dip);

    // 3. The search-parameter row: the last that fits.
    p_.set_context(drill_ ? "Error in reading the spar file" : "Error in reading the OXV.mdb file");
    const auto rows = panel_spar_rows();
    const auto fitting = matching_spar_rows(rows, reef, number(refnum, "_tinfo.csv"), par);
    for (std::size_t r : fitting) print(log_spar_row(rows[r], drill_));
    p_.set_context("");
    if (fitting.empty()) {
      print(log_missing_spar_row(reef, dom_number));
      dialogs::msg_box(missing_spar_row_message(reef, dom_number), dialogs::vbCritical);
      outcome_.cause(missing_spar_row_message(reef, dom_number));
      return;
    }
    const SparFields& spar = rows[fitting.back()];

    // 4. The perimeter's extent.
    send("copy  &IN=" + reef + "info_per &OUT=_tinfo_per {DOM=" + dom + "}");
    send("stats  &IN=_tinfo_per &OUT=_TMPSTATS *F1=XP *F2=YP '' '' ''");
    remove_scratch_file("_tmpstats.csv");
    send("output  &IN=_tmpstats *F1=MINIMUM *F2=MAXIMUM @CSV=1 @NODD=1 @ECHO=0 '_tmpstats.csv'");
    send("unload-all-data");
    wait();
    const auto extent = extract("_tmpstats.csv", 2, 1);
    const double min_x = number(extent[0][0], "_tmpstats.csv");
    const double min_y = number(extent[1][0], "_tmpstats.csv");
    print(log_perimeter_extent(min_x, min_y));

    // 5. The information-effect prototype, the parent X size as margin on both sides.
    const std::string x_origin = base::number_text(min_x - s_.number(10));
    const std::string y_origin = base::number_text(min_y - s_.number(10));
    if (drill_) {
      // One level as high as the whole model, for the filled proportions.
      send("protom  &OUT=sproinfos @ROTMOD=0 'N' 'Y' '" + x_origin + "' '" + y_origin + "' '" + s_.box(3) +
           "' '" + s_.box(4) + "' '" + s_.box(5) + "' '" + base::number_text(s_.number(6) * s_.number(9)) +
           "' '" + s_.box(7) + "' '" + s_.box(8) + "' '1'");
      wait();
    }
    send("protom  &OUT=sproinfo @ROTMOD=0 'N' 'Y' '" + x_origin + "' '" + y_origin + "' '" + s_.box(3) +
         "' '" + s_.box(4) + "' '" + s_.box(5) + "' '" + s_.box(6) + "' '" + s_.box(7) + "' '" + s_.box(8) +
         "' '" + s_.box(9) + "'");
    wait();
    print(log_prototype(min_x - s_.number(10), min_y - s_.number(10),
                        {s_.box(3), s_.box(4), s_.box(5), s_.box(6), s_.box(7), s_.box(8), s_.box(9)}));
    // The model holds the reef inside the perimeter only where its grid lies.
    const std::int16_t reef_value = m_get_WFN_f025(box);
    if (!s_.two_d &&
        !grid_holds_reef(dom_number, reef_value,
                         prototype_box_from_values({min_x - s_.number(10), min_y - s_.number(10),
                                                    s_.number(3), s_.number(4), s_.number(5), s_.number(6),
                                                    s_.number(7), s_.number(8), s_.number(9)}),
                         false))
      return;

    // 6. The reef's solid.
    const std::string wfvalue = base::label_text(reef_value);
    const std::string points = drill_ ? "reef_pt" : "_tmppt";
    if (drill_) {
      send("copy  &IN=reef_tr &OUT=_TMPTR {WFVALUE=" + wfvalue + "}");
      send("unload-all-data");
      wait();
    } else {
      send("copy  &IN=" + pfx + "reef_tr &OUT=_tmptr {WFVALUE=" + wfvalue + "}");
      send("copy  &IN=" + pfx + "reef_pt &OUT=_tmppt");
      send("unload-all-data");
    }

    // 7. The model estimated: infostm, for the study the well-filled blocks info_pgrm.
    if (s_.two_d) {
      send(
          "perfil  &PROTO=sproinfo &MODEL=_tinfostm &PERIMIN=_tinfo_per @MODE=0 @DPLUS=10 @DMINUS=10 "
          "@PLANE='XY' @ZONE=0 @OPTIMISE=2 @FULLCELL=0 @XSUBCELL=1 @YSUBCELL=1 @ZSUBCELL=1 @RESOL=0 "
          "@OVCHECK=1");
      send("sortx  &IN=_tinfostm &OUT=infostm *KEY1=IJK @BINS=5 @ORDER=1");
      // The study estimates on info_pgrm: made here from the perimeter's model, so that a 2D run
      // never estimates on what an earlier run left.
      if (drill_) send("copy  &IN=infostm &OUT=info_pgrm");
      wait();
    } else if (drill_) {
      send(
          "trifil  &PROTO=sproinfos &MODEL=infostm &WIRETR=_tmptr &WIREPT=reef_pt &PERIMIN=_tinfo_per "
          "@MODLTYPE=1 @MAXDIP=0 @SPLITS=0 @PLANE='XY' @XSUBCELL=1 @YSUBCELL=5 @ZSUBCELL=5 @PVALUE=" +
          dom + " @RESOL=0");
      send("unload-all-data");
      send("regmod  &IN1=sproinfo &IN2=infostm &OUT=_tmp1 *F1=ZONE @PRINT=0");
      send("extra  &IN=_tmp1 &OUT=_tmp2 @ECHO=0 'PROP=FILLVOL/(FILLVOL+VOIDVOL)' '' 'GO'");
      send("copy  &IN=_tmp2 &OUT=info_pgrm {PROP>0.3}");
      wait();
    } else {
      send(
          "trifil  &PROTO=sproinfo &MODEL=infostm &WIRETR=_tmptr &WIREPT=_tmppt &PERIMIN=_tinfo_per "
          "@MODLTYPE=1 "
          "@MAXDIP=0 @SPLITS=0 @PLANE='XY' @XSUBCELL=1 @YSUBCELL=1 @ZSUBCELL=1 @DOM=" +
          dom + " @RESOL=0");
      send("unload-all-data");
      send("regmod  &IN1=sproinfo &IN2=infostm &OUT=_TMPM *F1=ZONE @PRINT=0");
      send(
          "seltri  &IN=_tmpm &OUT=infostm &WIRETR=_tmptr &WIREPT=_tmppt *X=XC *Y=YC *Z=ZC @SELECT=3 "
          "@TOLERANC=0.0001");
    }

    // 8. The data kriged, within the domain's perimeter.
    switch (s_.option) {
      case DataOption::CurrentHoles:
        send("copy  &IN=" + pfx + "comp" + ft + " &OUT=_TMP {REEF='" + usereef + "'}");
        if (drill_) wait();
        break;
      case DataOption::DummyGrid:
        // Vertical holes on a regular grid; every dummy sample has the value 1.
        send("protom  &OUT=sprodum @ROTMOD=0 'N' 'N' '" + s_.box(1) + "' '" + s_.box(2) + "' '" + s_.box(3) +
             "' '" + s_.number_box(13) + "' '" + s_.number_box(14) + "' '1500' '1500' '1500' '1'");
        if (drill_) wait();
        send("trifil  &PROTO=sprodum &MODEL=_tmpmstm &WIRETR=_tmptr &WIREPT=" + points +
             " &PERIMIN=_tinfo_per @MODLTYPE=1 @MAXDIP=0 @SPLITS=0 @PLANE='XY' @XSUBCELL=1 @YSUBCELL=1 "
             "@ZSUBCELL=1 @PVALUE=" +
             dom + " @RESOL=0");
        send("modtra  &MODEL=_tmpmstm &OUT=_tmpdata *F1=ZONE @PLANE=1 @MISS=0 @PRINT=0 @ECHO=0");
        send(
            "compdh  &IN=_tmpdata &OUT=DUMDATA *BHID=BHID *FROM=FROM *TO=TO @INTERVAL=1 @MAXGAP=0 @START=0 "
            "@MODE=0 @PRINT=0 @ECHO=0");
        send("extra  &IN=dumdata &OUT=_tmp @ECHO=0 '" + par + "=1' '' '' '' '' 'GO'");
        if (drill_) wait();
        // The dummy holes drill the reef only under the grid's columns.
        if (!grid_holds_reef(
                dom_number, reef_value,
                prototype_box_from_values({s_.number(1), s_.number(2), s_.number(3), s_.number(13),
                                           s_.number(14), kDummyHoleLength, kDummyHoles, kDummyHoles, 1}),
                true))
          return;
        break;
      case DataOption::DesignedGrid:
        send("COPY  &IN=info_data &OUT=_tmp");
        break;
    }
    send("selexy  &IN=_tmp &PERIM=_tinfo_per &OUT=_tmpest *X=X *Y=Y @OUTSIDE=0 @PERIM=" + dom + " @PRINT=0");
    if (drill_) wait();
    print(log_data_choice(s_.option, ft));
    if (drill_)
      for (int i = 0; i < 3; ++i) send("unload-all-data");

    // 9. The chosen row's search parameters into spar.
    const auto f = [&](std::size_t i) { return field_text(spar, i); };
    send("extra  &IN=spar &OUT=_tmpspar @ECHO=0 'SREFNUM=" + f(4) + "' 'SMETHOD=' '" + f(5) +
         "' 'SDIST1=' '" + f(6) + "' 'SDIST2=' '" + f(7) + "' 'SDIST3=' '" + f(8) + "' 'SANGLE1=' '" + f(9) +
         "' 'SANGLE2=' '" + f(10) + "' 'SANGLE3=' '" + f(11) + "' 'SAXIS1=' '" + f(12) + "' 'SAXIS2=' '" +
         f(13) + "' 'SAXIS3=' '" + f(14) + "' 'MINNUM1=' '" + f(15) + "' 'MAXNUM1=' '" + f(16) +
         "' 'MINNUM2=' '" + f(18) + "' 'MAXNUM2=' '" + f(19) + "' 'MINNUM3=' '" + f(21) + "' 'MAXNUM3=' '" +
         f(22) + "' '' 'GO'");
    send("extra  &IN=_tmpspar &OUT=spar @ECHO=0 'SVOLFAC2=" + f(17) + "' 'SVOLFAC3=' '" + f(20) +
         "' 'MAXKEY=' '" + f(23) + "' '' 'GO'");
    send("unload-all-data");

    // 10. The estimation parameters eparinfo: the domain's search and model, the global mean.
    const std::string setval = "setval  &IN=eparinfo &OUT=eparinfo @MULTIFLD=0 ";
    send("copy  &IN=epar &OUT=eparinfo");
    if (drill_) wait();
    print(log_estimation_parameters());
    send(setval + "'SREFNUM' '" + refnum + "'");
    send(setval + "'VALUE_IN' '" + par + "'");
    send("unload-all-data");
    if (drill_) wait();
    print(log_variogram_model(reef, dom_number, dip));
    send(setval + "'VREFNUM' '" + vrefnum + "'");
    send("unload-all-data");
    send(setval + "'LOCALMNP' '2'");
    send(setval + "'LOCALM_F' ''");
    send("unload-all-data");
    send("del  &IN=_tmod");
    if (drill_) {
      send("unload-all-data");
      wait();
    }

    // 11. The estimate and the means of its kriging variances (and Lagrange multiplier).
    const std::string vpar = "vpar" + reef + "_" + par + "_" + ft;
    send("estima  &PROTO=" + std::string(drill_ ? "info_pgrm" : "infostm") +
         " &IN=_tmpest &SRCPARM=spar &ESTPARM=eparinfo &MODEL=_tmod &VMODPARM=" + vpar +
         " *X=X *Y=Y *Z=Z @DISCMETH=1 @XPOINTS=" + s_.number_box(16) + " @YPOINTS=" + s_.number_box(17) +
         " @ZPOINTS=" + s_.number_box(18) +
         " @PARENT=1 @MINDISC=1 @COPYVAL=1 @FVALTYPE=1 @XSUBCELL=1 @YSUBCELL=1 @ZSUBCELL=1 @LINKMODE=3 "
         "@UCSAMODE=2 @UCSBMODE=3 @UCSCMODE=2 @PLANE=1 @TOLRNC=0 @PRINT=0 @ECHO=0");
    const std::string stats_output =
        "output  &IN=_tstats *F1=NRECORDS *F2=NSAMPLES *F3=MINIMUM *F4=MAXIMUM *F5=MEAN *F6=VARIANCE @CSV=1 "
        "@NODD=1 @ECHO=0 '_tstats.csv'";
    if (drill_) {
      send("stats  &IN=_tmod &OUT=_tstats *F1=KVARSK *F2=KVAROK *F3=LG");
      send("unload-all-data");
      remove_scratch_file("_tstats.csv");
      send(stats_output);
      send("unload-all-data");
      wait();
    } else {
      send("stats  &IN=_tmod &OUT=_tstats *F1=KVARSK *F2=KVAROK");
      wait();
      remove_scratch_file("_tstats.csv");
      send(stats_output);
      wait();
    }
    const auto means = extract("_tstats.csv", drill_ ? 3 : 2, 5);
    const double sk_mean = number(means[0][4], "_tstats.csv");
    const double ok_mean = number(means[1][4], "_tstats.csv");
    const double lg_mean = drill_ ? number(means[2][4], "_tstats.csv") : 0;
    // A mean of no estimate is the package's absent value, not a variance: the domain has no
    // information effect, and nothing is made from one.
    if (platform::dm::is_absent(sk_mean) || platform::dm::is_absent(ok_mean) ||
        platform::dm::is_absent(lg_mean)) {
      const std::string why = missing_information_effect(reef, dom, number(means[0][0], "_tstats.csv"),
                                                         drill_ ? "info_pgrm" : "infostm");
      print({as_sentence(why), ""});
      outcome_.cause(why);
      return;
    }

    // 12. The information effect: the chosen mean, or what the user types.
    const double chosen_mean = s_.krig_type == "OK" ? ok_mean : sk_mean;
    std::optional<std::string> typed_effect;
    if (!s_.prompts_off)
      typed_effect = ask_number(
          "Information Effect Value for Reef " + reef + " Domain " + base::number_text(dom_number) +
              "\rvarsk : " + base::number_text(sk_mean) + "\rvarok : " + base::number_text(ok_mean),
          base::number_text(chosen_mean));
    const double effect = typed_effect ? *base::parse_number(*typed_effect) : chosen_mean;
    {
      const int data = p_.open_channel(kIeData, base::OpenMode::Output);
      base::print(data, {ie_data_line(reef, dom_number, effect, typed_effect)});
      p_.close_channel(data);
    }
    print(log_information_effect(typed_effect ? *typed_effect : ie_log_number(effect)));

    // 13. The F function of the SMU block and of the parent block.
    const std::string ffunc = "ffunc_" + reef + "d" + dom + "_" + ft;
    send("ffunc  &VMODPARM=" + vpar + " &OUT=" + ffunc + " @VMODNUM=" + vrefnum +
         " @LOG=0 @IPOINTS=" + s_.number_box(16) + " @JPOINTS=" + s_.number_box(17) +
         " @KPOINTS=" + s_.number_box(18) + " '" + s_.box(4) + "' '" + s_.box(5) + "' '" + s_.box(6) + "' '" +
         s_.box(10) + "' '" + s_.box(11) + "' '" + s_.box(12) + "' '!'");
    send("unload-all-data");
    remove_scratch_file("_tffunc.csv");
    send("output  &IN=" + ffunc + " *F1=FVALUE @CSV=1 @NODD=1 @ECHO=0 '_tffunc.csv'");
    send("unload-all-data");
    send("unload-all-data");
    wait();
    p_.set_context("Error in reef " + reef + " domain " + base::number_text(dom_number) +
                   " with calculation of the FFUNC process. Check domain perimeters, data etc");
    const auto f_values = extract("_tffunc.csv", 2, 1);
    const double fbvs = number(f_values[0][0], "_tffunc.csv");
    const double fbvl = number(f_values[1][0], "_tffunc.csv");
    p_.set_context("");

    // 14. The variogram model of the domain.
    const std::string model_output =
        "output  &IN=" + vpar +
        " *F1=NUGGET *F2=ST1PAR4 *F3=ST2PAR4 @CSV=1 @NODD=1 @ECHO=0 {VREFNUM=" + vrefnum + "} '_tvpar.csv'";
    bool relative = false;
    if (drill_) {
      remove_scratch_file("_tvpar.csv");
      send(model_output);
      send("unload-all-data");
      wait();
    } else {
      relative = m_check_if_dmfieldexist_f001(vpar, "RELATIVE") != 0;
      remove_scratch_file("_tvpar.csv");
      if (relative)
        send("output  &IN=" + vpar +
             " *F1=NUGGET *F2=ST1PAR4 *F3=ST2PAR4 *F4=RELATIVE @CSV=1 @NODD=1 @ECHO=0 {VREFNUM=" + vrefnum +
             "} '_tvpar.csv'");
      else
        send(model_output);
      wait();
    }
    const auto model = extract("_tvpar.csv", 1, relative ? 4 : 3)[0];
    const double nugget = number(model[0], "_tvpar.csv");
    const double st1 = number(model[1], "_tvpar.csv");
    const double st2 = number(model[2], "_tvpar.csv");
    // The result keeps its relative flag 0: a relative model's variances are used as absolute ones,
    // which the log and the end of the run point out.
    if (relative) {
      const auto flag = base::parse_number(model[3]);
      if (flag && *flag != 0) {
        print({relative_model_warning(reef, dom_number), ""});
        relative_models_.push_back(relative_model_warning(reef, dom_number));
      }
    }

    // 15. The variances (and for the study the slope of regression), the dispersion variance offered.
    InformationEffectVariances v = information_effect_variances(nugget, st1, st2, fbvs, fbvl, effect);
    double rsok = 0;
    if (drill_) {
      p_.set_context("Reef " + reef + " domain " + base::number_text(dom_number) +
                     ": the slope of regression divides by BVS - OK mean + 2 |LG mean| = 0");
      rsok = slope_of_regression(v.bvs, ok_mean, lg_mean);
      p_.set_context("");
    }
    std::optional<std::string> typed_dispersion;
    if (!s_.prompts_off) {
      typed_dispersion = ask_number(dispersion_prompt(v.dispersion), base::number_text(v.dispersion));
      v.dispersion = *base::parse_number(*typed_dispersion);
    }

    // 16. The data statistics of the domain's experimental variogram.
    remove_scratch_file("_tvpar.csv");
    send("output  &IN=v" + reef + "d" + vrefnum + "_" + par + "_" + ft +
         " *F1=AVGRADE *F2=VRGRADE @CSV=1 @NODD=1 @ECHO=0 '_tvpar.csv'");
    wait();
    const auto grades = extract("_tvpar.csv", 1, 2)[0];
    const double avgrade = number(grades[0], "_tvpar.csv");
    const double vrgrade = number(grades[1], "_tvpar.csv");
    DomainResultLog result;
    result.reef = reef;
    result.par = par;
    result.dom = dom_number;
    result.sk_mean = sk_mean;
    result.ok_mean = ok_mean;
    result.smu = {s_.box(4), s_.box(5), s_.box(6)};
    result.parent = {s_.box(10), s_.box(11), s_.box(12)};
    if (s_.option == DataOption::DummyGrid)
      result.data_grid = {{s_.number(13), s_.number(14), s_.number(15)}};
    result.nugget = nugget;
    result.sill = v.sill;
    result.fbvs = fbvs;
    result.fbvl = fbvl;
    result.bvs = v.bvs;
    result.bvl = v.bvl;
    result.effect_item = typed_effect && v.effect != 0 ? *typed_effect : ie_log_number(v.effect);
    result.dispersion_item = typed_dispersion ? *typed_dispersion : ie_log_number(v.dispersion);
    result.negative_dispersion = v.dispersion < 0;
    result.avgrade = avgrade;
    result.vrgrade = vrgrade;
    print(log_domain_results(result));

    // 17. The result: the information-effect file, or the study's row.
    if (drill_) {
      DrillSpacingRow row;
      row.date = base::now();
      row.domain = dom_number;
      row.reef = reef;
      row.nugget = nugget;
      row.fbvs = fbvs;
      row.fbvl = fbvl;
      row.variances = v;
      row.typed_effect = typed_effect;
      row.typed_dispersion = typed_dispersion;
      row.avgrade = avgrade;
      row.vrgrade = vrgrade;
      row.par = par;
      row.krig_type = s_.krig_type;
      if (s_.option == DataOption::DummyGrid) row.data_grid = {s_.box(13), s_.box(14), s_.box(15)};
      row.smu = {s_.box(4), s_.box(5), s_.box(6)};
      row.parent = {s_.box(10), s_.box(11), s_.box(12)};
      row.discretisation = {s_.box(16), s_.box(17), s_.box(18)};
      p_.set_context(
          "Reef " + reef + " domain " + base::number_text(dom_number) +
          ": the lower deviation or the kriging efficiency divides by an average grade or a BVL of 0");
      row.figures = drill_spacing_figures(avgrade, v.effect, v.bvl);
      p_.set_context("");
      row.sk_mean = sk_mean;
      row.ok_mean = ok_mean;
      row.lg_mean = lg_mean;
      row.rsok = rsok;
      base::print(opt_drill_, {opt_drill_row(row)});
      ++study_rows_;
    } else {
      const int out = p_.open_channel(information_effect_file(reef, dom, ft), base::OpenMode::Output);
      base::print(out, {information_effect_line(nugget, v, fbvs, fbvl, typed_effect, typed_dispersion,
                                                avgrade, vrgrade, par, s_.krig_type)});
      p_.close_channel(out);
    }
  }

  Procedure& p_;
  platform::DatamineObject& dm_;
  const RunSettings& s_;
  int log_;
  bool drill_;
  StepOutcome& outcome_;
  int opt_drill_ = 0;
  int study_rows_ = 0;
  std::string reef_, dom_;
  std::vector<std::string> relative_models_;
};

// Tells the user why the run stopped, once the error log has its entry: the reason, then the step
// the run was at when there is one.
void tell_stop(Procedure& p, const char* step, const std::shared_ptr<std::string>& reason) {
  p.on_failure([&p, step, reason] {
    show_background_window();
    const std::string& at = p.id().context;
    dialogs::msg_box(std::string("The ") + step + " stopped: " + as_sentence(in_person_words(*reason)) +
                         (at.empty() || at == *reason ? "" : "\r" + at),
                     dialogs::vbExclamation);
  });
}

void run_reefs(Procedure& p, platform::DatamineObject& dm, bool drill_spacing);

void run(bool drill_spacing) {
  const char* step = drill_spacing ? "drill-spacing study" : "information effect calculation";
  run_procedure({kErrorNumber, "Open Datamine first", kUnit}, [&](Procedure& p) {
    // Start of a run.
    if (!drill_spacing && !m_main_p074_any_reef_selected()) {
      dialogs::msg_box(kNoReefSelected, dialogs::vbOKOnly);
      return;
    }
    if (!m_checkdatamine1()) return;
    auto& dm = p.create_datamine();
    auto reason = std::make_shared<std::string>();
    tell_stop(p, step, reason);
    try {
      run_reefs(p, dm, drill_spacing);
    } catch (const base::RuntimeError& e) {
      *reason = e.description();
      throw;
    }
  });
}

void run_reefs(Procedure& p, platform::DatamineObject& dm, bool drill_spacing) {
  auto& post = forms::instance<frm_post>();
  dm.ParseCommand("unload-all-data");
  if (drill_spacing) m_SlowDown_f029(g_time_delay);
  p.set_context("");
  // The panel keeps its "Type of data distribution" drawn and open: each run reads the option it
  // shows, so a later run on another distribution is chosen there, where the person sees it.
  hide_background_window();
  base::ch_dir(g_project_dir);
  const char* log_file = drill_spacing ? kDrillLog : kIeLog;
  if (post.Check2.value() == forms::vbChecked && m_check_if_file_exist_f003(log_file)) base::kill(log_file);
  const RunSettings settings = read_panel(drill_spacing);
  if (settings.in.par.empty()) {
    p.set_context("No estimation parameters were selected");
    base::raise_error(kErrorNumber, "No estimation parameters were selected");
  }
  const int log = p.open_channel(log_file, base::OpenMode::Append);
  int opt_drill = 0;
  StepOutcome outcome(drill_spacing ? "The drill-spacing study"
                                    : "Post Processing > Information Effect Calculation");
  InformationEffectRun ie(p, dm, settings, log, drill_spacing, outcome);
  ie.print(log_run_header(base::now(), settings.option, settings.in.ft));
  if (drill_spacing) {
    // The study's footer is written on its error path only.
    p.on_failure([log_file] {
      ignoring_errors([&] {
        const int channel = base::free_file();
        base::open_channel(channel, log_file, base::OpenMode::Append);
        for (const auto& line : log_run_footer(base::now())) base::print(channel, {line});
        base::close_channel(channel);
      });
    });
    const bool created = !m_check_if_file_exist_f003(kOptDrill);
    const int rows = p.open_channel(kOptDrill, base::OpenMode::Append);
    if (created) base::print(rows, {kOptDrillHeader});
    ie.set_opt_drill(rows);
    opt_drill = rows;
  }

  // The ticked reefs in box order, each with its hard domains.
  auto& reefs = forms::instance<frm_reefs>();
  for (std::int16_t i = 1; i <= kReefCount; ++i)
    if (reefs.rcb[i].value() == forms::vbChecked) ie.reef(i);

  // End of a run.
  p.release_datamine();
  if (!drill_spacing) ie.print(log_run_footer(base::now()));
  p.close_channel(log);
  if (opt_drill) p.close_channel(opt_drill);
  if (!ie.relative_models().empty()) {
    std::string text;
    for (const auto& warning : ie.relative_models()) text += warning + "\r";
    dialogs::msg_box(text, dialogs::vbExclamation);
  }
  // The calculation says "Complete" when every domain's file is there (a run ending without a word
  // leaves the person to guess whether it ran); the study once it compared some domain.
  if (drill_spacing && ie.study_rows() > 0) outcome.expect(StepOutput{kOptDrill});
  outcome.tell("Complete", dialogs::vbInformation);
  show_background_window();
}

}  // namespace

void information_effect_calculation() {
  run(false);
}

void information_effect_by_drill_spacing() {
  run(true);
}
