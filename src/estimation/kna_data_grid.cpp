#include "estimation/kna_data_grid.h"

#include <optional>
#include <string>
#include <vector>

#include "base/drives.h"
#include "base/errors.h"
#include "base/text_rules.h"
#include "estimation/kna.h"
#include "estimation/krig_session.h"
#include "platform/datamine.h"
#include "platform/datamine/table.h"
#include "platform/dialogs.h"
#include "shared/Frm_lm_ft.h"
#include "shared/code_tables.h"
#include "shared/datamine_steps.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"

namespace {

constexpr const char* kExtract = "_tmp.csv";
constexpr const char* kNone = "none";  // shown where no value was measured
constexpr const char* kStatsOutput =
    "output  &IN=_tstats *F1=FIELD *F2=NSAMPLES *F3=MINIMUM *F4=MAXIMUM *F5=MEAN @CSV=1 @NODD=0 @ECHO=0 "
    "'_tmp.csv'";

std::string number_of_caption(const forms::Label& label) {
  return command_number(base::numeric_prefix(label.caption()));
}

// The axis number of a letter the load wrote ("X", "Y", "Z"), 0 for anything else.
int axis_number(const std::string& letter) {
  if (letter == "X") return 1;
  if (letter == "Y") return 2;
  if (letter == "Z") return 3;
  return 0;
}

// The rotated plane needs the current search parameters: angles that are numbers and axis letters.
bool rotated_plane_refused(const kna& f) {
  const forms::Label* angles[] = {&f.Label23, &f.Label24, &f.Label25};
  const forms::Label* axes[] = {&f.Label29, &f.Label30, &f.Label31};
  for (int i = 0; i < 3; ++i)
    if (!base::parse_number(angles[i]->caption()) || axis_number(axes[i]->caption()) == 0) {
      dialogs::msg_box(
          "\"Use rotated plane\" needs the current search parameters of this dip domain, and no Spar row "
          "gave them. Choose \"Use orthogonal plane\" or add the row. The data grid was not measured.",
          dialogs::vbExclamation);
      return true;
    }
  return false;
}

class DataGrid {
 public:
  DataGrid(kna& form, Procedure& p, platform::DatamineObject& dm) : f_(form), p_(p), dm_(dm) {}

  void measure() {
    const std::string reef = g_current_reef;
    const std::string dom = number_of_caption(f_.Label49);
    const std::string dip = number_of_caption(f_.Label51);
    const std::string comp = "comp" + composite_type();
    select_domain(reef, comp, dom);
    send("selexy  &IN=_tdata &PERIM=" + reef + "dipdom_per &OUT=_tdata2 *X=X *Y=Y @OUTSIDE=0 @PERIM=" + dip +
         " @PRINT=0 {REEF='" + reef + "'}");
    wait();
    if (f_.Option2.value()) rotate_into_search_plane();

    const std::string h = command_number(*base::parse_number(f_.Text20.text()));
    const std::string v = command_number(*base::parse_number(f_.Text19.text()));
    const std::string x_min = base::trim(f_.Text22.text()), y_min = base::trim(f_.Text23.text());
    const auto x_mean =
        row_spacing("*KEY1=Z *KEY2=Y *KEY3=X", "Y", "X", h, v, x_min, f_.Text21.text(), "X spacing");
    show_spacing(f_.Label32, f_.Text1, x_mean, "X", x_min, f_.Text21.text());
    const auto y_mean =
        row_spacing("*KEY1=Z *KEY2=X *KEY3=Y", "X", "Y", h, v, y_min, f_.Text24.text(), "Y spacing");
    show_spacing(f_.Label33, f_.Text2, y_mean, "Y", y_min, f_.Text24.text());
    send("stats  &IN=_tdata2 &OUT=_tstats *F1=LENGTH ''");
    if (const auto length = mean_of("Z length")) {
      const std::string tenths =
          base::plain_number_text(base::round_decimals(*length * 10, 0) / 10, base::Precision::Double);
      f_.Label34.set_caption(tenths);
      f_.Text3.set_text(tenths);
    } else {
      f_.Label34.set_caption(kNone);
      notes_.push_back("no composite of the dip domain has a LENGTH");
    }
  }

  // What could not be measured, for the person; the boxes of "Selected Data Grid" keep their values there.
  const std::vector<std::string>& notes() const { return notes_; }

 private:
  void send(const std::string& command) { dm_.ParseCommand(command); }
  void wait() { m_SlowDown_f029(g_time_delay); }

  // Site profile 6 measures the block-length composites whatever type is chosen.
  static std::string composite_type() {
    if (g_site_profile == 6) return "BL1";
    return m_get_ftype_f010(forms::instance<Frm_lm_ft>().type_index());
  }

  void select_domain(const std::string& reef, const std::string& comp, const std::string& dom) {
    switch (g_domain_type) {
      case 1:
        send("copy  &IN=" + reef + "dom_per &OUT=_tmpdomper {DOM=" + dom + "}");
        wait();
        send("selexy  &IN=" + comp + " &PERIM=_tmpdomper &OUT=_tdata *X=X *Y=Y @OUTSIDE=0 @PRINT=0 {REEF='" +
             reef + "'}");
        wait();
        break;
      case 2:
        send("seltri  &IN=" + comp + " &OUT=_tdata &WIRETR=" + reef + "dom_tr &WIREPT=" + reef +
             "dom_pt *X=X *Y=Y *Z=Z @SELECT=3 @TOLERANC=0.001 {COLOUR=" + dom + ",REEF='" + reef + "'}");
        wait();
        break;
      case 3:
        send("selper  &IN=" + comp + " &PERIMIN=" + reef +
             "dom_per &OUT=_tdata *X=X *Y=Y *Z=Z @OUTSIDE=0 @CLIP=0 @DPLUS=10 @DMINUS=0 @PRINT=0 {REEF='" +
             reef + "',COLOUR=" + dom + "}");
        wait();
        break;
      default:
        break;
    }
  }

  void rotate_into_search_plane() {
    std::string angles, axes;
    const forms::Label* angle_labels[] = {&f_.Label23, &f_.Label24, &f_.Label25};
    const forms::Label* axis_labels[] = {&f_.Label29, &f_.Label30, &f_.Label31};
    for (int i = 0; i < 3; ++i) {
      const std::string n = std::to_string(i + 1);
      angles += " @ANGLE" + n + "=" + command_number(*base::parse_number(angle_labels[i]->caption()));
      axes += " @ROTAXIS" + n + "=" + std::to_string(axis_number(axis_labels[i]->caption()));
    }
    send("cdtran  &IN=_tdata2 &OUT=_tmp *X=X *Y=Y *Z=Z *NEWX=X *NEWY=Y *NEWZ=Z" + angles + axes +
         " @X0=0 @Y0=0 @Z0=0 @XR0=0 @YR0=0 @ZR0=0 @FACTOR=1 @INVERSE=0 @PRINT=0 @ECHO=0");
    send("copy  &IN=_tmp &OUT=_tdata2");
    wait();
  }

  // Consecutive composites of a row (sorted by `keys`, closer than H across it and V in Z) give their
  // distance along `along`; the mean of those strictly between the separations.
  std::optional<double> row_spacing(const std::string& keys, const std::string& across,
                                    const std::string& along, const std::string& h, const std::string& v,
                                    const std::string& min_separation, const std::string& max_separation,
                                    const std::string& item) {
    send("sortx  &IN=_tdata2 &OUT=_TMP " + keys + " @BINS=5 @ORDER=1");
    send("extra  &IN=_tmp &OUT=_TMP1 @ECHO=0 'IF (abs(" + across + "-PREV(" + across + "))<" + h +
         " AND abs(Z-PREV(Z))<" + v + ")' 'XDIS=ABS(" + along + "-PREV(" + along + "))' 'END' '' 'GO'");
    send("copy  &IN=_tmp1 &OUT=_tmp2 {XDIS>" + min_separation + "}");
    send("copy  &IN=_tmp2 &OUT=_tmp3 {XDIS<" + command_number(*base::parse_number(max_separation)) + "}");
    send("stats  &IN=_tmp3 &OUT=_tstats *F1=XDIS ''");
    return mean_of(item);
  }

  // MEAN of the statistics extract, its first line being the header; nothing when no value fell into
  // the statistics (the package writes the absent value -1E+30 as their mean).
  std::optional<double> mean_of(const std::string& item) {
    read_back_output(dm_, kStatsOutput, kExtract, g_time_delay, item);
    const int channel = p_.open_channel(kExtract, base::OpenMode::Input);
    std::vector<std::string> items;
    if (!base::eof(channel)) base::line_input(channel);
    if (!base::eof(channel)) items = base::read_items(base::line_input(channel));
    p_.close_channel(channel);
    const auto mean = items.size() >= 5 ? base::parse_number(items[4]) : std::nullopt;
    if (!mean)
      base::raise_error(base::err::kInputPastEndOfFile,
                        item + ": no composites gave a value (" + std::string(kExtract) + " holds no mean)");
    if (platform::dm::is_absent(*mean)) return std::nullopt;
    return *mean;
  }

  // The mean spacing as a whole number in the label and the selected grid's box; without one, "none"
  // in the label, the box as it was, and a note of the separations no pair fell between.
  void show_spacing(forms::Label& label, forms::TextBox& box, const std::optional<double>& mean,
                    const std::string& axis, const std::string& minimum, const std::string& maximum) {
    if (!mean) {
      label.set_caption(kNone);
      notes_.push_back("no two neighbouring composites lie between " + minimum + " and " +
                       base::trim(maximum) + " m apart along " + axis);
      return;
    }
    const std::string whole =
        base::plain_number_text(base::round_decimals(*mean, 0), base::Precision::Double);
    label.set_caption(whole);
    box.set_text(whole);
  }

  kna& f_;
  Procedure& p_;
  platform::DatamineObject& dm_;
  std::vector<std::string> notes_;
};

}  // namespace

// The tolerance and separation boxes are checked by the button's click before this runs.
void kna_data_grid(kna& f) {
  if (f.Option2.value() && rotated_plane_refused(f)) return;
  if (!m_checkdatamine1()) return;

  // The form stays on the screen while the grid is measured. Hidden, it would end the modal show it
  // is in, and showing it modally again from its own click handler would nest a new modal show in the
  // old one's handler at every click: a window ending and restarting its own modal session is what
  // once left the form unmapped, with no window for the person.
  std::string failure;
  std::vector<std::string> notes;
  run_procedure({292, "", "kna.frm"}, [&](Procedure& p) {
    try {
      auto& dm = p.create_datamine();
      base::ch_dir(g_project_dir);
      dm.ParseCommand("unload-all-data");
      m_SlowDown_f029(g_time_delay);
      DataGrid grid(f, p, dm);
      grid.measure();
      notes = grid.notes();
      p.release_datamine();
    } catch (const base::RuntimeError& e) {
      failure = e.description();
      throw;
    }
  });
  if (!failure.empty())
    dialogs::msg_box("The data grid could not be measured: " + failure, dialogs::vbExclamation);
  if (!notes.empty()) {
    std::string text = "Part of the data grid could not be measured:";
    for (const std::string& note : notes) text += "\n- " + note;
    dialogs::msg_box(text + "\n\"Selected Data Grid\" keeps its values there.", dialogs::vbExclamation);
  }
}
