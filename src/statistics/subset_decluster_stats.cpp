#include <array>
#include <vector>

#include "base/clock.h"
#include "base/drives.h"
#include "base/errors.h"
#include "base/text_rules.h"
#include "platform/datamine.h"
#include "platform/dialogs.h"
#include "shared/code_tables.h"
#include "shared/counting.h"
#include "shared/datamine_steps.h"
#include "shared/frm_reefs.h"
#include "shared/person_words.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"
#include "shared/step_windows.h"
#include "statistics/decluster_file.h"
#include "statistics/domain_subsets.h"
#include "statistics/frm_db.h"
#include "statistics/frm_declus.h"
#include "statistics/m_frm_db_p.h"

namespace {

constexpr const char* kStatsOutput = "_tmpe.csv";

// The step's end: the main window with the statistics form.
void back_to_statistics_form() {
  show_main_window();
  forms::instance<frm_db>().show();
}

class SubsetStatistics {
 public:
  SubsetStatistics(Procedure& p, StepOutcome& outcome) : p_(p), outcome_(outcome) {}

  // Steps 2 onwards; false when no ticked reef was met.
  bool run(platform::DatamineObject& dm) {
    dm_ = &dm;
    auto& form = forms::instance<frm_db>();
    form.hide();
    hide_main_window();
    std::array<bool, 11> ticked{};
    for (int j = 1; j <= 10; ++j)
      ticked[static_cast<std::size_t>(j)] = form.ch[j].value() != forms::vbUnchecked;
    decluster_ = form.Option5.value();
    by_domain_ = form.Option2.value();
    if (decluster_) {
      forms::instance<frm_declus>().show(forms::Modality::Modal);
      const bool new_header = decluster_header_needed(kDeclusterFile, kCmgtHeader);
      file_ = p_.open_channel(kDeclusterFile, base::OpenMode::Append);
      if (new_header) base::print(file_, {kCmgtHeader});
      // Each declustered subset adds its row: the run is read from the rows it wrote.
      outcome_.expect(StepOutput{kDeclusterFile});
    }
    bool reef_found = false;
    auto& reefs = forms::instance<frm_reefs>();
    for (std::int16_t j = 1; j <= 10; ++j) {
      if (!ticked[static_cast<std::size_t>(j)]) continue;
      type_ = m_get_ftype_f010(j);
      for (std::int16_t k = 1; k <= kReefCount; ++k) {
        if (reefs.rcb[k].value() == forms::vbUnchecked) continue;
        reef_found = true;
        g_current_reef = m_get_reef_f024(k);
        if (!by_domain_) {
          subset("0", "DOM0");
          continue;
        }
        std::vector<std::string> domains;
        const std::int16_t n = m_get_NumOfDomains_f017(g_current_reef, domains);
        // A reef of one domain gives one subset, the whole reef, as without domains.
        if (n == 1) {
          subset("0", "DOM0");
          continue;
        }
        for (std::int16_t l = 1; l <= n; ++l) {
          const std::string domain = domain_number(domains[static_cast<std::size_t>(l)]);
          subset(domain, "DOM" + domain);
        }
      }
    }
    if (file_) p_.close_channel(file_);
    return reef_found;
  }

 private:
  void subset(const std::string& domain, const std::string& label) {
    const std::string& reef = g_current_reef;
    const std::string file = reef + "comp" + type_ + label;
    // A subset without composites is no result: the earlier file of its name stays.
    outcome_.replace(StepOutput{file + ".dm"});
    // The whole reef's subset takes the reef's composites only: the declustering below reads this
    // file, and the composite file holds every reef (all of them would be declustered as this reef's).
    if (domain == "0")
      dm_->ParseCommand("copy  &IN=comp" + type_ + " &OUT=" + file + " {REEF='" + reef + "'}");
    else
      select_domain_subset(*dm_, {"", type_, reef, domain, file});
    m_SlowDown_f029(g_time_delay);
    dm_->ParseCommand("copy  &IN=" + file + " &OUT=_tmp1 {REEF='" + reef + "'}");
    m_SlowDown_f029(g_time_delay);
    if (m_Get_NumOfsamp_f019("_tmp1") <= 0 || !decluster_) return;

    auto& grid = forms::instance<frm_declus>();
    dm_->ParseCommand("declust   &IN=" + file + " &OUT=_TMPd *X=X *Y=Y *Z=Z @METHOD=4" +
                      " @XGRID=" + grid.Text4.text() + " @YGRID=" + grid.Text5.text() +
                      " @ZGRID=" + grid.Text6.text() + " @XORIG=" + grid.Text1.text() +
                      " @YORIG=" + grid.Text2.text() + " @ZORIG=" + grid.Text3.text() + " @CENTRE=1");
    m_SlowDown_f029(g_time_delay);
    dm_->ParseCommand("stats  &IN=_tmpd &OUT=_tmpE *F1=CMGT *F2=LENGTH '' ''");
    m_SlowDown_f029(g_time_delay);
    read_back_output(
        *dm_, "output  &IN=_tmpE *F1=NRECORDS *F2=MEAN *F3=VARIANCE @CSV=1 @NODD=1 @ECHO=0 '_tmpe.csv '",
        kStatsOutput, g_time_delay, "declustered statistics of " + file);
    m_SlowDown_f029(g_time_delay);

    CmgtRow row;
    row.date = base::short_date(base::now());
    row.type = type_;
    row.reef = reef;
    row.domain = label;
    row.x_grid = grid.Text4.text();
    row.y_grid = grid.Text5.text();
    row.z_grid = grid.Text6.text();
    const int in = p_.open_channel(kStatsOutput, base::OpenMode::Input);
    row.records = base::to_int32(base::input_number(in));
    row.cmgt_mean = static_cast<float>(base::input_number(in));
    row.cmgt_variance = base::input_number(in);
    base::input_number(in);  // the thickness's record count is the same
    row.length_mean = static_cast<float>(base::input_number(in));
    row.length_variance = base::input_number(in);
    p_.close_channel(in);
    base::print(file_, {cmgt_row(row)});
  }

  Procedure& p_;
  StepOutcome& outcome_;
  platform::DatamineObject* dm_ = nullptr;
  std::string type_;
  bool decluster_ = false, by_domain_ = false;
  int file_ = 0;
};

}  // namespace

void m_frm_db_p_decluster_stats() {
  if (!m_checkdatamine1()) return;
  std::string reason;
  run_procedure({330, " ", "m_frm_db_p.bas"}, [&](Procedure& p) {
    p.on_failure([&reason] {
      dialogs::msg_box("The declustered statistics stopped: " + as_sentence(in_person_words(reason)),
                       dialogs::vbCritical);
      back_to_statistics_form();
    });
    StepOutcome outcome("Decluster Statistics");
    try {
      base::ch_dir(g_project_dir);
      auto& dm = p.create_datamine();
      dm.ParseCommand("unload-all-data");
      m_SlowDown_f029(g_time_delay);
      if (!SubsetStatistics(p, outcome).run(dm)) {
        dialogs::msg_box("No reefs were selected", dialogs::vbCritical);
        back_to_statistics_form();
        return;
      }
      p.release_datamine();
    } catch (const base::RuntimeError& error) {
      reason = error.description();
      throw;
    }
    if (forms::Form* grid = forms::find_form(frm_declus::form_name)) grid->unload();
    outcome.tell("Complete", dialogs::vbOKOnly);
    back_to_statistics_form();
  });
}
