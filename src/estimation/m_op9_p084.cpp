#include "estimation/m_op9_p084.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "base/channels.h"
#include "base/drives.h"
#include "base/errors.h"
#include "base/text_rules.h"
#include "blockmodels/frm_prop.h"
#include "estimation/frm_elpar.h"
#include "platform/database.h"
#include "platform/datamine.h"
#include "platform/datamine/table.h"
#include "platform/dialogs.h"
#include "platform/forms/asked_answer.h"
#include "platform/forms/keyed_rows.h"
#include "shared/code_tables.h"
#include "shared/counting.h"
#include "shared/datamine_steps.h"
#include "shared/file_test.h"
#include "shared/frm_message.h"
#include "shared/frm_reefs.h"
#include "shared/frm_sel_var.h"
#include "shared/missing_input.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shared/step_windows.h"

namespace {

constexpr int kReefBoxes = 39;
constexpr const char* kStep = "View Search Ellipse";
constexpr int kInvalidUseOfNull = 94;
constexpr int kTypeMismatch = 13;
constexpr std::size_t kFirstValue = 4;  // SREFNUM; fields 0..3 are the key
constexpr std::size_t kFields = 24;
const char* const kSparFields[kFields] = {
    "REEF",    "DOMAIN",   "DIPDOMAIN", "VARIABLE", "SREFNUM",  "SMETHOD", "SDIST1",  "SDIST2",
    "SDIST3",  "SANGLE1",  "SANGLE2",   "SANGLE3",  "SAXIS1",   "SAXIS2",  "SAXIS3",  "MINNUM1",
    "MAXNUM1", "SVOLFAC2", "MINNUM2",   "MAXNUM2",  "SVOLFAC3", "MINNUM3", "MAXNUM3", "MAXKEY"};
enum Field { SDIST1 = 6, SANGLE1 = 9, SAXIS1 = 12 };

std::string plain(double value) {
  return base::number_text(value);
}
std::string spaced(double value) {
  return base::label_text(value);
}

using Row = std::array<std::optional<std::string>, kFields>;

std::optional<double> number_of(const std::optional<std::string>& field) {
  return field ? base::parse_number(*field) : std::nullopt;
}

// The six boxes of "Elpar" as numbers. A box that holds no number stops the run through its error
// handler, the error naming the box.
std::array<double, 6> adjustments() {
  auto& dialog = forms::instance<frm_elpar>();
  forms::TextBox* boxes[] = {&dialog.Text1, &dialog.Text2, &dialog.Text3,
                             &dialog.Text4, &dialog.Text5, &dialog.Text6};
  const char* captions[] = {"X centre", "Y centre", "Z centre", "X axis", "Y axis", "Z axis"};
  dialog.show(forms::Modality::Modal);
  std::array<double, 6> values{};
  for (std::size_t i = 0; i < 6; ++i) {
    const auto value = base::parse_number(boxes[i]->text());
    if (!value)
      base::raise_error(kTypeMismatch, std::string("The box ") + captions[i] + " of Elpar holds \"" +
                                           boxes[i]->text() + "\", not a number");
    values[i] = *value;
  }
  return values;
}

class EllipseView {
 public:
  explicit EllipseView(Procedure& p) : p_(p) {}

  void run() {
    if (!m_checkdatamine1()) return;
    dm_ = &p_.create_datamine();
    p_.hold_window(forms::instance<frm_message>());
    send("unload-all-data");
    wait();
    base::ch_dir(g_project_dir);
    if (!start_model_dips_present()) return p_.release_datamine();
    hide_background_window();

    auto& reefs = forms::instance<frm_reefs>();
    auto& variables = forms::instance<frm_sel_var>().List2;
    // An ellipse is shown per variable: with none chosen the view would end having shown nothing.
    if (variables.list_count() == 0)
      dialogs::msg_box(
          "No estimation variable was chosen, so no search ellipse can be shown. Choose one (AU, "
          "say) in Estimation Variables and press Apply again.",
          dialogs::vbExclamation);
    for (int i = 1; i <= kReefBoxes && !stopped_; ++i) {
      if (reefs.rcb[i].value() == forms::vbUnchecked) continue;
      reef_ = m_get_reef_f024(static_cast<std::int16_t>(i));
      wireframe_value_ = m_get_WFN_f025(static_cast<std::int16_t>(i));
      g_current_reef = reef_;
      std::vector<std::string> domains;
      const int domain_count = m_get_NumOfDomains_f017(reef_, domains);
      std::vector<std::int16_t> dips;
      // Only this reef's dip domains: codes another reef listed earlier are never taken for its own.
      const int dip_count = m_Get_NumDipDomains_f015(reef_, dips);
      for (int v = 0; v < variables.list_count() && !stopped_; ++v) {
        par_ = variables.list(v);
        for (int d = 1; d <= domain_count && !stopped_; ++d) {
          dom_ = static_cast<int>(base::numeric_prefix(domains[static_cast<std::size_t>(d)]));
          for (int k = 1; k <= dip_count && !stopped_; ++k) {
            dip_ = dips[static_cast<std::size_t>(k)];
            if (dip_ > 0) ellipse();
          }
        }
      }
    }

    p_.release_datamine();
    if (forms::Form* dialog = forms::find_form(frm_elpar::form_name); dialog && dialog->loaded())
      dialog->unload();
    // The message window stays up with the last ellipse's text; the user closes it.
    unload_background_window();
    show_main_window();
  }

 private:
  void send(const std::string& command) { dm_->ParseCommand(command); }
  void wait() { m_SlowDown_f029(g_time_delay); }

  void ellipse() {
    // N or Cancel passes the ellipse over; a small y is a Yes here, any other answer is asked again.
    const auto answer = forms::ask_yes_no({"Process Reef [" + reef_ + "] Domain [" + spaced(dom_) +
                                               "] dipdomain [" + spaced(dip_) + " par " + par_,
                                           "", "Y"},
                                          forms::Letters::AnyCase);
    if (!answer.value_or(false)) return;
    const std::array<double, 6> adjust = adjustments();
    base::ch_dir(g_project_dir);
    auto& message = forms::instance<frm_message>();
    message.Label1.set_caption(reef_ + " Domain " + plain(dom_) + " dipzone " + plain(dip_));
    message.show();

    const auto row = matching_row();
    if (!row) {
      dialogs::msg_box("Reef " + reef_ + ", domain " + plain(dom_) + ", dip domain " + plain(dip_) + ", " +
                           par_ +
                           " has no search parameters (no row of Spar): no search ellipse to show for it.",
                       dialogs::vbInformation);
      return;
    }
    const std::array<double, kFields> v = values_of(*row);
    copy_into_spar(v);
    select_points();
    double dip = 0, dip_direction = 0;
    if ((g_site_profile == 1 || g_site_profile == 5) && !start_model_dip(dip, dip_direction)) {
      stopped_ = true;
      return;
    }

    // The middle of the points' extent, moved as asked; the search distances stretched as asked.
    const auto extent = point_extent();
    std::array<double, 3> centre{}, distance{};
    for (std::size_t a = 0; a < 3; ++a) {
      centre[a] = extent[a].first + extent[a].second / 2 + adjust[a];
      distance[a] = v[SDIST1 + a] * adjust[3 + a];
    }
    std::string command =
        "ellipse   &WIRETR=ellipse_tr &WIREPT=ellipse_pt @SREFNUM=" + plain(dom_) + plain(dip_);
    for (int a = 0; a < 3; ++a) command += " @SANGLE" + std::to_string(a + 1) + "=" + plain(v[SANGLE1 + a]);
    for (int a = 0; a < 3; ++a) command += " @SAXIS" + std::to_string(a + 1) + "=" + plain(v[SAXIS1 + a]);
    for (int a = 0; a < 3; ++a) command += " @SDIST" + std::to_string(a + 1) + "=" + plain(distance[a]);
    const char* axes[] = {"X", "Y", "Z"};
    for (int a = 0; a < 3; ++a) command += std::string(" @") + axes[a] + "CENTRE=" + plain(centre[a]);
    send(command + " @ECHO=0");
    send("unload-all-data");
    if (g_domain_type == 2) {
      send("copy  &IN=" + reef_ + "dom_tr &OUT=r_tr {WFVALUE=" + plain(dom_) + "}");
      send("copy  &IN=" + reef_ + "dom_pt &OUT=r_pt");
      send("get-wf-data &r_tr &r_pt");
    }
    dm_->ActiveProject.Data.LoadFromProject("ellipse_tr");
    if (g_site_profile == 6)
      send("get-all-strings &_tmpper2 ''");
    else
      dm_->ActiveProject.Data.LoadFromProject("_tmp2_tr");
    send("zoom-all-graphics");
    send("update-visualiser-objects");
    // The user looks at the ellipse in the design window; the box's OK closes the look.
    platform::hand_design_window_to_user(
        {.kind = platform::UserTaskKind::look,
         .prompt = "Reef :" + reef_ + "  Domain :" + spaced(dom_) + "  dip domain:" + spaced(dip_) +
                   "\rThe first rotation angle around z :" + spaced(dip_direction) +
                   "\rThe second rotation angle (dip):" + spaced(dip) + "\rView and then close this button",
         .box = dialogs::vbOKOnly});
  }

  // Site profiles 1 and 5 take the ellipse's rotation from the dip of each ticked reef's start model:
  // a missing one is told before anything is asked.
  static bool start_model_dips_present() {
    if (g_site_profile != 1 && g_site_profile != 5) return true;
    auto& reefs = forms::instance<frm_reefs>();
    std::vector<NeededFile> needed;
    for (int i = 1; i <= kReefBoxes; ++i)
      if (reefs.rcb[i].value() != forms::vbUnchecked)
        needed.push_back(
            {m_get_reef_f024(static_cast<std::int16_t>(i)) + "stm.dm", "Start Models makes it."});
    return needed_files_present(kStep, needed);
  }

  // The last Spar row of the reef, domain, dip domain and variable.
  std::optional<Row> matching_row() {
    const forms::DataSource* rows = forms::instance<FRM_PROP>().Data1.recordset();
    if (!rows || rows->row_count() == 0)
      base::raise_error(platform::dberr::kNoCurrentRecord, "No current record.");
    std::optional<Row> found;
    for (int r = 0; r < rows->row_count(); ++r) {
      Row row;
      for (std::size_t f = 0; f < kFields; ++f) row[f] = rows->value(r, static_cast<int>(f));
      const auto domain = number_of(row[1]);
      // Reef and variable as the grid that edits Spar compares them (keyed_rows.h).
      if (row[0] && forms::same_key(*row[0], reef_) && domain && static_cast<int>(*domain) == dom_ &&
          number_of(row[2]) == std::optional<double>(dip_) && row[3] && forms::same_key(*row[3], par_))
        found = row;
    }
    return found;
  }

  // The numbers of the row's search parameters; an empty field stops the view, named to the user.
  std::array<double, kFields> values_of(const Row& row) {
    std::array<double, kFields> v{};
    for (std::size_t f = kFirstValue; f < kFields; ++f) {
      const auto value = number_of(row[f]);
      if (!value) {
        const std::string what = std::string("The field ") + kSparFields[f] + " of the Spar row of reef " +
                                 reef_ + ", domain " + plain(dom_) + ", dip domain " + plain(dip_) + ", " +
                                 par_ + " is empty or not a number.";
        dialogs::msg_box(what + " The search ellipses were not all shown.", dialogs::vbExclamation);
        p_.set_context("Possible error might be null values in database spar");
        base::raise_error(kInvalidUseOfNull, what);
      }
      v[f] = *value;
    }
    return v;
  }

  void copy_into_spar(const std::array<double, kFields>& v) {
    for (int i = 0; i < 5; ++i) send("unload-all-data");
    p_.set_context("Possible error might be null values in database spar");
    std::string command = "dmedit  &IN=spar @ECHO=0 @PRINT=0";
    for (std::size_t f = kFirstValue; f < kFields; ++f)
      command += std::string(" 'R' '") + kSparFields[f] + "' '" + plain(v[f]) + "' '1' '1'";
    send(command + " 'E'");
    p_.set_context("");
    send("unload-all-data");
  }

  // The reef's points in the domain and dip domain: _tmpper2 (site profile 6) or _tmp2_pt.
  void select_points() {
    const std::string d = plain(dom_);
    send("del  &IN=_tmp2_pt");
    if (g_site_profile == 6) {
      send("copy  &IN=reef_per &OUT=_tmpper {REEF='" + reef_ + "'}");
      send("selexy  &IN=_tmpper &PERIM=" + reef_ +
           "dom_per &OUT=_tmpper2 *X=XP *Y=YP @OUTSIDE=0 @PRINT=0 {DOM=" + d + "}");
    } else {
      send("copy  &IN=reef_tr &OUT=_tmp2_tr {WFVALUE=" + base::label_text(int{wireframe_value_}) + "}");
      if (g_domain_type == 1)
        send("selexy  &IN=reef_pt &PERIM=" + reef_ +
             "dom_per &OUT=_tmppt *X=XP *Y=YP @OUTSIDE=0 @PRINT=0 {DOM=" + d + "}");
      else
        send("selexy  &IN=reef_pt &PERIM=project_per &OUT=_tmppt *X=XP *Y=YP @OUTSIDE=0 @PRINT=0");
    }
    // Stacked domains (type 3) select no points here: there is no _tmppt to carry on.
    if (g_domain_type == 1)
      send("selexy  &IN=_tmppt &PERIM=" + reef_ +
           "dipdom_per &OUT=_tmp2_pt *X=XP *Y=YP @OUTSIDE=0 @PERIM=" + plain(dip_) + " @PRINT=0");
    else if (g_domain_type == 2)
      send("copy  &IN=_tmppt &OUT=_tmp2_pt");
  }

  // The mean dip and dip direction of the start model's cells in the domain and dip domain. False,
  // after telling the person, when the start model carries no dip (the package's statistics then
  // leave the fields out, or give an absent mean when no cell has one): Add Dip/VT/CW adds them.
  bool start_model_dip(double& dip, double& dip_direction) {
    send("selexy  &IN=" + reef_ + "stm &PERIM=" + reef_ +
         "dom_per &OUT=_tmpblk *X=XC *Y=YC @OUTSIDE=0 @PRINT=0 {DOM=" + plain(dom_) + "}");
    send("selexy  &IN=_tmpblk &PERIM=" + reef_ +
         "dipdom_per &OUT=_tmpblk2 *X=XC *Y=YC @OUTSIDE=0 @PERIM=" + plain(dip_) + " @PRINT=0");
    send("stats  &IN=_tmpblk2 &OUT=_tdipstats *F1=DIP *F2=DIPDIRN '' '' ''");
    read_back_output(*dm_, "output  &IN=_tdipstats *F1=MEAN @CSV=1 @NODD=1 @ECHO=0 '_tdipstats.csv'",
                     "_tdipstats.csv", g_time_delay, "the dip of the start model " + reef_ + "stm");
    const int ch = p_.open_channel("_tdipstats.csv", base::OpenMode::Input);
    std::vector<double> means;
    while (means.size() < 2 && !base::eof(ch)) means.push_back(base::input_number(ch));
    p_.close_channel(ch);
    // Cells all without a dip give an absent mean: no rotation to show either (never "-1E+30").
    if (means.size() < 2 || platform::dm::is_absent(means[0]) || platform::dm::is_absent(means[1])) {
      tell_missing_input(kStep, {"the dip (DIP and DIPDIRN) of the start model " + reef_ + "stm",
                                 "Add Dip/VT/CW adds the dip and dip direction to the start model."});
      return false;
    }
    dip = means[0];
    dip_direction = means[1];
    return true;
  }

  // Minimum and range of XP, YP and ZP of the selected points.
  std::array<std::pair<double, double>, 3> point_extent() {
    const std::string source = g_site_profile == 6 ? "_tmpper2" : "_tmp2_pt";
    remove_scratch_file("wfstats.csv");
    send("stats  &IN=" + source + " &OUT=wfstats *F1=XP *F2=YP *F3=ZP '' '' ''");
    send("output  &IN=wfstats *F1=MINIMUM *F2=RANGE @CSV=1 @NODD=1 @ECHO=0 'wfstats.csv'");
    send("unload-all-data");
    wait();
    base::ch_dir(g_project_dir);
    if (!m_check_if_file_exist_f003("wfstats.csv"))
      base::raise_error(53, "the extent of the points of reef " + reef_ + ", domain " + plain(dom_) +
                                ", dip domain " + plain(dip_) + ": no wfstats.csv was written");
    const int ch = p_.open_channel("wfstats.csv", base::OpenMode::Input);
    std::array<std::pair<double, double>, 3> extent{};
    for (auto& axis : extent) {
      axis.first = base::input_number(ch);
      axis.second = base::input_number(ch);
    }
    p_.close_channel(ch);
    return extent;
  }

  Procedure& p_;
  platform::DatamineObject* dm_ = nullptr;
  std::string reef_;
  std::int16_t wireframe_value_ = 0;
  std::string par_;
  int dom_ = 0;
  int dip_ = 0;
  bool stopped_ = false;  // a missing input was told: no further ellipse
};

}  // namespace

void m_op9_p084() {
  // Stacked perimeters outside site profile 6 give the view no way to select the reef's points.
  if (g_domain_type == 3 && g_site_profile != 6) {
    dialogs::msg_box(
        "Search ellipses cannot be shown for stacked domain perimeters (domain type 3): the reef's points of "
        "a "
        "domain cannot be selected. Nothing was done.",
        dialogs::vbExclamation);
    return;
  }
  run_procedure({325, "", "m_op9_p084"}, [](Procedure& p) {
    p.on_failure([] { show_main_window(); });
    EllipseView view(p);
    view.run();
  });
}
