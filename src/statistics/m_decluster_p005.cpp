#include "statistics/m_decluster_p005.h"

#include <array>
#include <optional>
#include <vector>

#include "base/clock.h"
#include "base/drives.h"
#include "base/errors.h"
#include "base/text_rules.h"
#include "blockmodels/frm_prop.h"
#include "blockmodels/prop_orig_defaults.h"
#include "platform/datamine.h"
#include "platform/dialogs.h"
#include "shared/code_tables.h"
#include "shared/counting.h"
#include "shared/datamine_steps.h"
#include "shared/frm_reefs.h"
#include "shared/frm_sel_var.h"
#include "shared/person_words.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"
#include "shared/topcut.h"
#include "statistics/decluster_file.h"
#include "statistics/domain_subsets.h"
#include "statistics/frm_db.h"

namespace {

constexpr const char* kStatsOutput = "_tmpe.csv";

// The global-mean block of the origins form: origin X, Y, Z and cell size X, Y, Z, trimmed.
struct Grid {
  std::array<std::string, 6> texts;  // base+1 .. base+6
  const std::string& origin(int axis) const { return texts[static_cast<std::size_t>(axis)]; }
  const std::string& size(int axis) const { return texts[static_cast<std::size_t>(axis + 3)]; }
};

constexpr std::array<const char*, 6> kGridBoxes{"X Origin",    "Y Origin",    "Z Origin",
                                                "X Cell Size", "Y Cell Size", "Z Cell Size"};

// The grid of the origins form's "Global Mean" tab, or nullopt after telling the user which box holds
// a value its rule refuses (Datamine would take a text for another parameter, and refuse a cell size
// of 0).
std::optional<Grid> global_mean_grid(bool rotated) {
  auto& prop = forms::instance<FRM_PROP>();
  const int base = rotated ? 70 : 60;
  Grid grid;
  for (int k = 1; k <= 6; ++k) {
    const std::string text = base::trim(prop.Text1[base + k].text());
    const forms::BoxRule& rule = prototype_rule(k - 1);
    if (!rule.holds(text)) {
      dialogs::msg_box(std::string("The declustering cannot run: the box \"") +
                           kGridBoxes[static_cast<std::size_t>(k - 1)] + "\" (" +
                           (rotated ? "Rotated" : "Unrotated") +
                           ") on the \"Global Mean\" tab of the block-model origins holds \"" + text +
                           "\"; it must hold " + rule.wanted() + ".",
                       dialogs::vbExclamation);
      return std::nullopt;
    }
    grid.texts[static_cast<std::size_t>(k - 1)] = text;
  }
  return grid;
}

std::vector<std::string> estimation_variables() {
  auto& list = forms::instance<frm_sel_var>().List2;
  std::vector<std::string> names;
  for (int i = 0; i < list.list_count(); ++i) {
    if (static_cast<int>(names.size()) == kMaxDeclusterVariables)
      base::raise_error(9, "More than " + std::to_string(kMaxDeclusterVariables) +
                               " estimation variables are selected; one row holds at most " +
                               std::to_string(kMaxDeclusterVariables));
    names.push_back(list.list(i));
  }
  return names;
}

class Declustering {
 public:
  Declustering(Procedure& p, const Grid& grid) : p_(p), grid_(grid) {}

  void run() {
    base::ch_dir(g_project_dir);
    dm_ = &p_.create_datamine();
    dm_->ParseCommand("unload-all-data");
    m_SlowDown_f029(g_time_delay);
    prefix_ = g_rotated ? "rt_" : "";
    variables_ = estimation_variables();
    auto& form = forms::instance<frm_db>();
    std::array<bool, 13> ticked{};
    for (int i = 1; i <= 12; ++i)
      ticked[static_cast<std::size_t>(i)] = form.ch[i].value() != forms::vbUnchecked;
    by_domain_ = form.Option2.value();
    krig_top_cut_ = form.Option10.value();

    const std::string header = variable_stats_header(variables_);
    const bool new_header = decluster_header_needed(kDeclusterFile, header);
    file_ = p_.open_channel(kDeclusterFile, base::OpenMode::Append);
    if (new_header) base::print(file_, {header});
    bool reef_found = false;
    auto& reefs = forms::instance<frm_reefs>();
    for (std::int16_t j = 1; j <= 12; ++j) {
      if (!ticked[static_cast<std::size_t>(j)]) continue;
      type_ = m_get_ftype_f010(j);
      for (std::int16_t k = 1; k <= kReefCount; ++k) {
        if (reefs.rcb[k].value() == forms::vbUnchecked) continue;
        g_current_reef = m_get_reef_f024(k);
        if (!reef_subsets()) return;
        reef_found = true;
      }
    }
    p_.release_datamine();
    p_.close_channel(file_);
    if (!reef_found) {
      dialogs::msg_box("No reefs were selected", dialogs::vbCritical);
      return;
    }
    // The run ends by saying how: the rows it added, or why there is none.
    if (rows_ > 0)
      outcome_.expect(StepOutput{kDeclusterFile});
    else
      outcome_.cause("no ticked reef and domain holds more than " + std::to_string(kFewestDeclusterSamples) +
                     " composites of the ticked types: no row was added to " + kDeclusterFile);
    outcome_.tell("Complete", dialogs::vbInformation);
  }

 private:
  // Every subset of the current reef; false when the run stops.
  bool reef_subsets() {
    if (!by_domain_) return subset("0", "DOM0");
    std::vector<std::string> domains;
    const std::int16_t n = m_get_NumOfDomains_f017(g_current_reef, domains);
    for (std::int16_t l = 1; l <= n; ++l) {
      const std::string domain = domain_number(domains[static_cast<std::size_t>(l)]);
      if (!subset(domain, spaced_domain_label(domain))) return false;
    }
    return true;
  }

  // Steps of one subset; false when the top cut could not be applied and the run stops.
  bool subset(const std::string& domain, const std::string& label) {
    const std::string& reef = g_current_reef;
    if (domain == "0")
      dm_->ParseCommand("copy  &IN=" + prefix_ + "comp" + type_ + " &OUT=_tmpdec {REEF='" + reef + "'}");
    else
      select_domain_subset(*dm_, {prefix_, type_, reef, domain, "_tmpdec"});
    if (krig_top_cut_) {
      for (const auto& v : variables_) {
        if (!m_get_krig_topcut_value_p053("_tmpdec", reef, base::text_to_int16(domain), v)) {
          dialogs::msg_box("The declustering stopped at reef " + reef + ", " + label +
                               ": the krig top cut of " + v +
                               " could not be applied. The rows written so far stay in stats_decluster.csv.",
                           dialogs::vbExclamation);
          return false;
        }
      }
    }
    dm_->ParseCommand("copy  &IN=_tmpdec &OUT=_tmp1 {REEF='" + reef + "'}");
    if (m_Get_NumOfsamp_f019("_tmp1") <= kFewestDeclusterSamples) return true;

    dm_->ParseCommand("declust   &IN=_tmp1" + std::string(" &OUT=_TMPd *X=X *Y=Y *Z=Z @METHOD=4") +
                      " @XGRID=" + grid_.size(0) + " @YGRID=" + grid_.size(1) + " @ZGRID=" + grid_.size(2) +
                      " @XORIG=" + grid_.origin(0) + " @YORIG=" + grid_.origin(1) +
                      " @ZORIG=" + grid_.origin(2) + " @CENTRE=1");
    std::string stats = "stats  &IN=_tmpd &OUT=_tmpE";
    for (std::size_t i = 0; i < variables_.size(); ++i)
      stats += " *F" + std::to_string(i + 1) + "=" + variables_[i];
    dm_->ParseCommand(stats + " ''");
    read_back_output(
        *dm_, "output  &IN=_tmpE *F1=NSAMPLES *F2=MEAN *F3=VARIANCE @CSV=1 @NODD=1 @ECHO=0 '_tmpe.csv '",
        kStatsOutput, g_time_delay, "declustered statistics of " + reef + " " + label);
    m_SlowDown_f029(g_time_delay);
    dm_->ParseCommand("zoom-all-graphics");

    std::vector<VariableStats> stats_read;
    const int in = p_.open_channel(kStatsOutput, base::OpenMode::Input);
    for (std::size_t i = 0; i < variables_.size(); ++i) {
      VariableStats s;
      s.count = base::to_int32(base::input_number(in));
      s.mean = base::input_number(in);
      s.variance = base::input_number(in);
      stats_read.push_back(s);
    }
    p_.close_channel(in);
    const DeclusterRow row{base::short_date(base::now()),
                           type_,
                           reef,
                           label,
                           grid_.size(0),
                           grid_.size(1),
                           grid_.size(2),
                           !prefix_.empty(),
                           krig_top_cut_};
    base::print(file_, {variable_stats_row(row, stats_read)});
    ++rows_;
    return true;
  }

  Procedure& p_;
  const Grid& grid_;
  platform::DatamineObject* dm_ = nullptr;
  std::string prefix_, type_;
  std::vector<std::string> variables_;
  bool by_domain_ = false, krig_top_cut_ = false;
  int file_ = 0;
  int rows_ = 0;  // the rows this run added to the file
  StepOutcome outcome_{"Decluster Statistics"};
};

}  // namespace

void m_decluster_p005() {
  if (!m_checkdatamine1()) return;
  const auto grid = global_mean_grid(g_rotated != 0);
  if (!grid) return;
  std::string reason;
  run_procedure({262, " ", "m_decluster_p005.bas"}, [&](Procedure& p) {
    p.on_failure([&reason] {
      dialogs::msg_box("The declustering stopped: " + in_person_words(reason) +
                           ". The rows written until then stay in stats_decluster.csv.",
                       dialogs::vbCritical);
    });
    try {
      Declustering(p, *grid).run();
    } catch (const base::RuntimeError& error) {
      reason = error.description();
      throw;
    }
  });
}
