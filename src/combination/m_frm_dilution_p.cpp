#include "combination/m_frm_dilution_p.h"

#include <functional>
#include <optional>
#include <vector>

#include "base/channels.h"
#include "base/clock.h"
#include "base/drives.h"
#include "base/text_rules.h"
#include "combination/frm_dilution.h"
#include "combination/skin_columns.h"
#include "platform/dialogs.h"
#include "platform/forms/asked_answer.h"
#include "shared/Frm_lm_ft.h"
#include "shared/box_rules.h"
#include "shared/code_tables.h"
#include "shared/datamine_steps.h"
#include "shared/file_test.h"
#include "shared/final_model.h"
#include "shared/frm_reefs.h"
#include "shared/named_controls.h"
#include "shared/procedure_failure.h"
#include "shared/replaced_models.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"
#include "shared/step_outputs.h"
#include "shared/step_windows.h"
#include "shell/step_registry.h"

namespace {

constexpr int kLog = 5;
constexpr const char* kLogFile = "Log_dilution.txt";
constexpr int kClasses = 7;
const std::string kTotal = " 'TOT=TP1+TP2+TP3+TP4+TP5+TP6+TP7'";

std::string tp(int n) {
  return "TP" + std::to_string(n);
}
std::string gp(int n) {
  return "GP" + std::to_string(n);
}

// " 'TP1=TP1*F' ... 'TP7=TP7*F'"
std::string scaled_proportions(const std::string& factor) {
  std::string text;
  for (int n = 1; n <= kClasses; ++n) text += " '" + tp(n) + "=" + tp(n) + "*" + factor + "'";
  return text;
}

// Step A: absent proportions and grades become 0; a cell holding more than 1.001 is scaled to 1.
void preparation(std::vector<DilutionCommand>& chain, const std::string& model) {
  std::string zeros = "extra  &IN=" + model + " &OUT=_tmp @ECHO=0";
  for (const auto& field : {tp, gp})
    for (int n = 1; n <= kClasses; ++n)
      zeros += " 'IF (" + field(n) + "==absent())' '" + field(n) + "=0' 'END'";
  chain.push_back({"_tmp", zeros + " 'GO'"});
  std::string whole = "extra  &IN=_tmp &OUT=_tmpm @ECHO=0" + kTotal + " 'IF (TOT>1.001)'";
  for (int n = 1; n <= kClasses; ++n) whole += " '" + tp(n) + "=" + tp(n) + "/TOT'";
  chain.push_back({"_tmpm", whole + " 'END'" + kTotal + " '' '' 'GO'"});
}

// Steps B and C: cells overlapping the mined reef's model get FLAG 1. The merge also brings in the
// mined reef's cells outside this reef; the copy keeps this reef's cells only, which all hold TP1
// (made 0 where absent by the preparation) while the mined reef's copy has no TP1 left.
// The mined reef's block grade is erased on either side: left in, it would become the block grade of
// this reef's cells next to it wherever this reef's model has none of its own.
void exclusion(std::vector<DilutionCommand>& chain, const std::string& mined_model) {
  chain.push_back({"_tmp",
                   "extra  &IN=" + mined_model +
                       " &OUT=_tmp @ECHO=0 'FLAG=1' 'ERASE (CW)' 'ERASE (TP1,TP2,TP3,TP4,TP5,TP6,TP7)' "
                       "'ERASE (GP1,GP2,GP3,GP4,GP5,GP6,GP7,AUBLK)' '' '' 'GO'",
                   true});
  chain.push_back({"_tmp2", "addmod  &IN1=_tmp &IN2=_tmpm &OUT=_tmp2 @TOLERNCE=0.0001"});
  chain.push_back({"_tmpm", "copy  &IN=_tmp2 &OUT=_tmpm {TP1>=0}", true});
}

// The class grades, one command per class: _tmp5 to _tmp6, then alternating between _tmp6 and _tmp7,
// ending in _tmp6. `added(n)` is the grade the dilution adds to class n, `factor` the tonnage factor;
// where `in_flagged` is given, the cells flagged next to an already mined reef take it in place of
// `added`.
using AddedGrade = std::function<std::string(int)>;
void class_grades(std::vector<DilutionCommand>& chain, const AddedGrade& added, const std::string& factor,
                  const AddedGrade& in_flagged = nullptr) {
  for (int n = 1; n <= kClasses; ++n) {
    const std::string in = n == 1 ? "_tmp5" : (n % 2 == 0 ? "_tmp6" : "_tmp7");
    const std::string out = n % 2 == 1 ? "_tmp6" : "_tmp7";
    const auto grade = [&](const AddedGrade& with) {
      return "'" + gp(n) + "=((" + gp(n) + "*" + tp(n) + ")" + with(n) + ")/(" + tp(n) + "*" + factor + ")'";
    };
    const std::string answers =
        in_flagged ? "'IF (FLAG==1)' " + grade(in_flagged) + " 'ELSE' " + grade(added) + " 'END'"
                   : grade(added);
    chain.push_back({"", "extra &IN=" + in + " &OUT=" + out + " @ECHO=0 " + answers + " '' '' 'GO'"});
  }
  chain.back().wait = true;
}

using Side = DilutionSettings::Side;

// Step D: skins. A reef's skins lie above and below its intercept in each column of cells, so they
// are added once per column, not once per cell: each cell of a column takes a share of the column's
// skins in proportion to the room (the part of the cell the reef leaves) that it holds of the
// column's room, so that no cell passes its whole while the column has room, and the column gains
// exactly the skins' height (all of its room when the reef leaves less). A skin taken off next to an
// already mined reef is this reef's own ore, taken from the column's reef height in proportion to
// each cell's reef. Both heights are what the model's cells hold (TOT x ZINC), and the skins are taken
// as heights along the column. CW is not used: no step may have measured it (the geological model
// writes 1 where the start model has none). A column the reef covers only in part counts as a thinner
// reef over the whole of it, which its cells cannot tell apart.
void column_heights(std::vector<DilutionCommand>& chain) {
  chain.push_back({"_tmp2",
                   "extra &IN=_tmpm &OUT=_tmp2 @ECHO=0 'REEFH=TOT*ZINC' 'ROOMH=0' 'IF (TOT>0 AND TOT<1)' "
                   "'ROOMH=ZINC-REEFH' 'END' '' '' 'GO'"});
  chain.push_back({"_tmp3", "sortx  &IN=_tmp2 &OUT=_tmp3 *KEY1=XC *KEY2=YC @BINS=5 @ORDER=1"});
  chain.push_back({"_tmpcs", "selcop  &IN=_tmp3 &OUT=_tmpcs *F1=XC *F2=YC *F3=REEFH *F4=ROOMH @KEEPALL=1"});
  chain.push_back({"_tmpca", "accmlt  &IN=_tmpcs &OUT=_tmpca *KEY1=XC *KEY2=YC"});
  chain.push_back({std::string(kSkinColumns),
                   "extra &IN=_tmpca &OUT=" + std::string(kSkinColumns) +
                       " @ECHO=0 'COLREEF=REEFH' 'COLROOM=ROOMH' 'ERASE (REEFH,ROOMH)' '' '' 'GO'"});
  chain.push_back({"_tmpm",
                   "join  &IN1=_tmp3 &IN2=" + std::string(kSkinColumns) + " &OUT=_tmpm *KEY1=XC *KEY2=YC",
                   true});
}

// The answers that set one side's factor `factor` (TFT or TFB): 1, or the share of the column's skins
// that side adds to the cell, or the share of the mined skin it takes off in a flagged cell.
std::string side_factor(const std::string& factor, Side side, const std::string& thickness,
                        const std::string& all_skins, const std::string& exclusion) {
  std::string answers = "'" + factor + "=1'";
  if (side == Side::Dilute && base::numeric_prefix(thickness) > 0)
    answers += " 'IF (REEFH>0)' '" + factor + "=1+ROOMH*" + thickness + "/(REEFH*MAX(COLROOM," + all_skins +
               "))' 'END'";
  if (side == Side::Exclude)
    answers +=
        " 'IF (FLAG==1 AND COLREEF>0)' '" + factor + "=1-MIN(" + exclusion + ",COLREEF)/COLREEF' 'END'";
  return answers;
}

void skins(std::vector<DilutionCommand>& chain, const DilutionSettings& s, const std::string& output) {
  column_heights(chain);
  const std::string all_skins = base::number_text(s.added_skins());
  const std::string factor_head = "extra &IN=_tmpm &OUT=_tmp2 @ECHO=0 ";
  chain.push_back(
      {"_tmp2",
       factor_head + side_factor("TFT", s.top, s.top_thickness, all_skins, s.top_exclusion) + " '' '' 'GO'"});
  chain.push_back({"_tmpm", "copy  &IN=_tmp2 &OUT=_tmpm", true});
  chain.push_back(
      {"_tmp2", factor_head +
                    side_factor("TFB", s.bottom, s.bottom_thickness, all_skins, s.bottom_exclusion) +
                    " '' '' 'GO'"});
  chain.push_back({"_tmpm", "copy  &IN=_tmp2 &OUT=_tmpm", true});
  chain.push_back({"", "extra &IN=_tmpm &OUT=_tmp4 @ECHO=0 'TF=1+(TFT-1)+(TFB-1)' '' '' 'GO'", true});
  chain.push_back({"",
                   "extra &IN=_tmp4 &OUT=_tmpx5 @ECHO=0 'NTF=TF' 'C=TOT*TF' 'IF (C>1.001)' 'NTF=1/TOT' 'END' "
                   "'DIFF=TF-NTF' 'TF=NTF' 'TFT=TFT-(0.5*DIFF)' 'TFB=TFB-(0.5*DIFF)' '' '' 'GO'"});
  chain.push_back(
      {"", "extra &IN=_tmpx5 &OUT=_tmp5 @ECHO=0" + scaled_proportions("TF") + kTotal + " '' '' 'GO'"});
  const auto skins_at = [](const std::string& top_grade, const std::string& bottom_grade) {
    return [top_grade, bottom_grade](int n) {
      return "+((TFT-1)*" + tp(n) + "*" + top_grade + ")+((TFB-1)*" + tp(n) + "*" + bottom_grade + ")";
    };
  };
  // In a cell next to an already mined reef the skin taken off on that side is this reef's own ore,
  // gone with the other reef: it leaves at the class's grade. Taken off at the skin grade it would
  // leave its metal behind and raise the grade of what is left (a 5 g/t cell losing .3 m of its
  // 1.5 m would report 6.225 g/t instead of 5).
  AddedGrade in_flagged;
  if (s.top == Side::Exclude || s.bottom == Side::Exclude) {
    in_flagged = [&](int n) {
      return skins_at(s.top == Side::Exclude ? gp(n) : s.top_grade,
                      s.bottom == Side::Exclude ? gp(n) : s.bottom_grade)(n);
    };
  }
  class_grades(chain, skins_at(s.top_grade, s.bottom_grade), "TF", in_flagged);
  // The cells back in the model's order (the columns were summed in X and Y order).
  chain.push_back({"", "sortx  &IN=_tmp6 &OUT=" + output + " *KEY1=IJK @BINS=5 @ORDER=1", true});
}

// Step E: percentages of dilution and ore loss.
void percentages(std::vector<DilutionCommand>& chain, const DilutionSettings& s, const std::string& output,
                 bool batch) {
  chain.push_back({"_tmp2", "extra &IN=_tmpm &OUT=_tmp2 @ECHO=0 'TFL=1-" + s.loss + "' '' '' 'GO'"});
  chain.push_back({"_tmpm", "copy  &IN=_tmp2 &OUT=_tmpm"});
  chain.push_back({"_tmp2", "extra &IN=_tmpm &OUT=_tmp2 @ECHO=0 'TFD=1+" + s.dilution + "' '' '' 'GO'"});
  chain.push_back({"_tmpm", "copy  &IN=_tmp2 &OUT=_tmpm"});
  chain.push_back({"_tmp", "extra &IN=_tmpm &OUT=_tmp @ECHO=0" + scaled_proportions("TFL") + " '' '' 'GO'"});
  chain.push_back({"_tmpm", "extra  &IN=_tmp &OUT=_tmpm @ECHO=0" + kTotal + " '' '' 'GO'"});
  chain.push_back(
      {"_tmp5",
       "extra &IN=_tmpm &OUT=_tmp5 @ECHO=0 'C=TOT*TFD' 'IF (C>1.001)' 'TFD=1/TOT' 'END' '' '' 'GO'"});
  // _tmp6 and _tmp7 are deleted once, before the first grade.
  chain.push_back({"_tmp6", ""});
  chain.push_back({"_tmp7", ""});
  class_grades(
      chain, [&](int n) { return "+((TFD-1)*" + tp(n) + "*" + s.dilution_grade + ")"; }, "TFD");
  chain.back().wait = false;
  chain.push_back(
      {"", "extra &IN=_tmp6 &OUT=_tmp7 @ECHO=0" + scaled_proportions("TFD") + " '' '' 'GO'", true});
  if (batch) {
    chain.push_back({"", "extra &IN=_tmp7 &OUT=" + output + " @ECHO=0 'DAU=GP1' 'PROPG=TP1' '' 'GO'", true});
  } else {
    chain.push_back({"", "copy  &IN=_tmp7 &OUT=" + output, true});
  }
}

}  // namespace

double DilutionSettings::added_skins() const {
  double height = 0;
  if (top == Side::Dilute) height += base::numeric_prefix(top_thickness);
  if (bottom == Side::Dilute) height += base::numeric_prefix(bottom_thickness);
  return height;
}

std::vector<DilutionCommand> dilution_chain(const DilutionSettings& settings, const std::string& model,
                                            const std::string& top_mined, const std::string& bottom_mined,
                                            const std::string& output, bool batch) {
  std::vector<DilutionCommand> chain;
  preparation(chain, model);
  if (settings.top == Side::Exclude) exclusion(chain, top_mined);
  if (settings.bottom == Side::Exclude) exclusion(chain, bottom_mined);
  if (settings.method == 1) skins(chain, settings, output);
  if (settings.method == 2) percentages(chain, settings, output, batch);
  return chain;
}

namespace {

// A box the chosen options use, by the words the form shows beside it.
struct UsedBox {
  const forms::TextBox* box;
  const char* name;
  const forms::BoxRule* rule;
};

// A skin in metres: 0 to 100 (a skin thicker than any bench is a typing error).
const forms::BoxRule& skin_rule() {
  static const forms::BoxRule rule = forms::BoxRule::number_from(0, 100);
  return rule;
}

// The number a box pastes: the number at the start of its text, divided as asked, in the short form.
std::string pasted(const forms::TextBox& box, double divisor = 1) {
  return base::number_text(base::numeric_prefix(box.text()) / divisor);
}

bool known_reef_code(const std::string& code) {
  if (code.empty()) return false;
  for (int i = 1; i <= kReefCount; ++i)
    if (m_get_reef_f024(static_cast<std::int16_t>(i)) == code) return true;
  return false;
}

// The settings of the boxes; nothing, after a message naming the box, when a box the chosen options
// use does not hold a number or a mined reef is not a reef code of the project.
std::optional<DilutionSettings> read_settings(frm_dilution& f) {
  DilutionSettings s;
  s.method = f.Option1.value() ? 1 : (f.Option2.value() ? 2 : 0);
  // Without a method nothing would be diluted.
  if (s.method == 0) {
    dialogs::msg_box(
        "Choose a dilution method first: \"Top and Bottom Skin (m)\" or \"Percentage to all blocks\".",
        dialogs::vbExclamation);
    return std::nullopt;
  }
  s.top = f.Option3.value() ? Side::Dilute : (f.Option4.value() ? Side::Exclude : Side::None);
  s.bottom = f.Option5.value() ? Side::Dilute : (f.Option6.value() ? Side::Exclude : Side::None);
  std::vector<UsedBox> numbers;
  if (s.method == 1 && s.top == Side::Dilute)
    numbers.insert(numbers.end(), {{&f.Text2, "Top skin (m)", &skin_rule()},
                                   {&f.Text1, "Top skin grade (g/t)", &grade_rule()}});
  if (s.method == 1 && s.bottom == Side::Dilute)
    numbers.insert(numbers.end(), {{&f.Text3, "Bottom skin (m)", &skin_rule()},
                                   {&f.Text5, "Bottom skin grade (g/t)", &grade_rule()}});
  if (s.method == 1 && s.top == Side::Exclude)
    numbers.push_back({&f.Text6, "Top skin to exclude (m)", &skin_rule()});
  if (s.method == 1 && s.bottom == Side::Exclude)
    numbers.push_back({&f.Text8, "Bottom skin to exclude (m)", &skin_rule()});
  if (s.method == 2)
    numbers.insert(numbers.end(), {{&f.Text4, "Percentage dilution (%)", &percentage_rule()},
                                   {&f.Text10, "Percentage ore loss (%)", &percentage_rule()},
                                   {&f.Text11, "Dilution Grade (g/t)", &grade_rule()}});
  for (const UsedBox& used : numbers) {
    if (!used.rule->holds(used.box->text())) {
      dialogs::msg_box("The box \"" + std::string(used.name) + "\" must hold " + used.rule->wanted() +
                           " (it holds \"" + used.box->text() + "\").",
                       dialogs::vbExclamation);
      return std::nullopt;
    }
  }
  for (const auto& [side, box, name] : {std::tuple{s.top, &f.Text7, "Top reef already mined"},
                                        std::tuple{s.bottom, &f.Text9, "Bottom reef already mined"}}) {
    if (side == Side::Exclude && !known_reef_code(base::trim(box->text()))) {
      dialogs::msg_box("The box \"" + std::string(name) +
                           "\" must hold a reef code of this project (it holds \"" + box->text() + "\").",
                       dialogs::vbExclamation);
      return std::nullopt;
    }
  }
  s.top_thickness = pasted(f.Text2);
  s.top_grade = pasted(f.Text1);
  s.bottom_thickness = pasted(f.Text3);
  s.bottom_grade = pasted(f.Text5);
  s.top_exclusion = pasted(f.Text6);
  s.bottom_exclusion = pasted(f.Text8);
  s.loss = pasted(f.Text10, 100);
  s.dilution = pasted(f.Text4, 100);
  s.dilution_grade = pasted(f.Text11);
  return s;
}

// A box's figure as a person writes it ("0.3", not ".3").
std::string figure(const forms::TextBox& box) {
  return base::plain_number_text(base::numeric_prefix(box.text()), base::Precision::Double);
}

// What one side of "Apply Dilution Skin" does, as the log tells it.
std::string side_line(const char* side, Side what, const forms::TextBox& thickness,
                      const forms::TextBox& grade, const forms::TextBox& exclusion,
                      const forms::TextBox& mined) {
  const std::string head = std::string(side) + " : ";
  if (what == Side::Dilute) return head + "dilute " + figure(thickness) + " m @ " + figure(grade) + " g/t";
  if (what == Side::Exclude)
    return head + "exclude " + figure(exclusion) + " m next to reef " + base::trim(mined.text()) +
           ", already mined";
  return head + "no skin";
}

// The run's date and settings, as Log_dilution.txt keeps them under "Dilution Options".
std::vector<std::string> settings_lines(const frm_dilution& f, const DilutionSettings& s) {
  const base::DateTime now = base::now();
  std::vector<std::string> lines{"Date : " + base::date_mdy(now) + "    Time : " + base::time_hms(now)};
  if (s.method == 1) {
    lines.push_back("Method : Top and Bottom Skin (m)");
    lines.push_back(side_line("Top", s.top, f.Text2, f.Text1, f.Text6, f.Text7));
    lines.push_back(side_line("Bottom", s.bottom, f.Text3, f.Text5, f.Text8, f.Text9));
  } else {
    lines.push_back("Method : Percentage to all blocks");
    lines.push_back("Percentage dilution (%) : " + figure(f.Text4));
    lines.push_back("Percentage ore loss (%) : " + figure(f.Text10));
    lines.push_back("Dilution Grade (g/t) : " + figure(f.Text11));
  }
  return lines;
}

class Dilution {
 public:
  Dilution(Procedure& p, CombinationRun run) : p_(p), batch_(g_batch_flag == kTrue), run_(run) {}

  void run() {
    g_step_done = kFalse;
    p_.on_failure([batch = batch_] { show_window(batch); });
    auto& form = forms::instance<frm_dilution>();
    const auto settings = read_settings(form);
    if (!settings) return;
    if (!m_checkdatamine1()) return;
    // Asked before anything is sent: Cancel ends the step with nothing written.
    std::string suffix = "mod";
    if (!batch_) {
      // The text becomes part of each diluted model's name, <reef>_dil_<text>: a plain name (or none)
      // that keeps the longest of those names within the longest file name, or Cancel.
      // A diluted model there already that the step did not make is replaced only when the person says so.
      const auto answer = ask_output_name("Diluted Models", {"String to add to filename", {}, "1510"},
                                          {.before = longest_ticked_reef() + "_dil_", .may_be_empty = true},
                                          [](const std::string& typed) { return diluted_models(typed); });
      if (!answer) return;
      suffix = *answer;
    }
    StepOutcome outcome("Diluted Models");
    outcome.name_results();
    dm_ = &p_.create_datamine();
    dm_->ParseCommand("unload-all-data");
    base::ch_dir(g_project_dir);
    hide_background_window();
    p_.open_channel(kLogFile, base::OpenMode::Append, kLog);
    base::print(kLog, {"Dilution Options"});
    for (const std::string& line : settings_lines(form, *settings)) base::print(kLog, {line});
    m_SlowDown_f029(g_time_delay);

    const std::string prefix = g_rotated == kTrue ? "rt_" : "";
    int processed = 0;
    bool left_out = false;
    for (int box = 1; box <= kReefCount; ++box) {
      if (forms::instance<frm_reefs>().rcb[box].value() != 1) continue;
      const std::string reef = m_get_reef_f024(static_cast<std::int16_t>(box));
      g_current_reef = reef;
      base::print(kLog, {"Reef :" + reef});
      base::print(kLog, {"_____________________________"});
      const auto model = final_model_to_read(reef, prefix);
      if (!model) {
        // The whole step stops here; the reefs before keep their diluted models.
        // Said as the step always said it, then which step to run first.
        const std::string combined = combined_final_model(reef, prefix) + ".dm";
        base::print(kLog, {"Not diluted : " + missing_final_model_message(reef, prefix)});
        dialogs::msg_box(
            missing_final_model_message(reef, prefix) + ". " + made_by_sentence(combined, combined),
            dialogs::vbCritical);
        p_.close_channel(kLog);
        p_.release_datamine();
        // The windows as at the step's end: the step's forms go with the background window, or they
        // would come back beside the next step's forms.
        finish();
        return;
      }
      const auto top_mined = mined_model(settings->top, form.Text7.text(), reef, prefix);
      const auto bottom_mined = mined_model(settings->bottom, form.Text9.text(), reef, prefix);
      if (!top_mined || !bottom_mined) {
        base::print(kLog, {"Not diluted : the already mined reef " +
                           base::trim((top_mined ? form.Text9 : form.Text7).text()) + " has no final model"});
        left_out = true;
        continue;
      }
      for (const DilutionCommand& command :
           dilution_chain(*settings, *model, *top_mined, *bottom_mined, reef + "_dil_" + suffix, batch_))
        send(command);
      base::print(kLog, {"Final model : " + *model});
      base::print(kLog, {"Diluted model : " + reef + "_dil_" + suffix});
      if (settings->method == 1 && settings->added_skins() > 0)
        if (auto note = skin_columns_note(reef, *model, settings->added_skins()))
          outcome.note(std::move(*note));
      outcome.expect(StepOutput{reef + "_dil_" + suffix + ".dm"});
      ++processed;
    }
    p_.close_channel(kLog);
    p_.release_datamine();
    // With no reef ticked nothing was diluted: that is said, not "Complete". A reef left out was told
    // on its way; otherwise the diluted models written decide.
    bool finished = false;
    if (processed == 0 && !left_out)
      dialogs::msg_box("Please select a reef", dialogs::vbCritical);
    else if (!left_out)
      finished = outcome.tell("Complete", dialogs::vbOKOnly);
    finish();
    if (finished) g_step_done = kTrue;
  }

 private:
  // The longest code of the ticked reefs ("" when none is ticked).
  // The diluted model of each ticked reef under the suffix `suffix`.
  static std::vector<std::string> diluted_models(const std::string& suffix) {
    std::vector<std::string> files;
    for (int box = 1; box <= kReefCount; ++box)
      if (forms::instance<frm_reefs>().rcb[box].value() == 1)
        files.push_back(m_get_reef_f024(static_cast<std::int16_t>(box)) + "_dil_" + suffix + ".dm");
    return files;
  }

  static std::string longest_ticked_reef() {
    std::string longest;
    for (int box = 1; box <= kReefCount; ++box)
      if (forms::instance<frm_reefs>().rcb[box].value() == 1) {
        const std::string reef = m_get_reef_f024(static_cast<std::int16_t>(box));
        if (reef.size() > longest.size()) longest = reef;
      }
    return longest;
  }

  static void show_window(bool batch) {
    if (!batch) {
      show_main_window();
    } else if (forms::Form* background = background_window()) {
      background->show();
    }
  }

  // The final model of the reef already mined on one side, when that side excludes it: "" when the
  // side does not. Nothing, after a message, when it does not exist: the reef is then left out.
  std::optional<std::string> mined_model(Side side, const std::string& box_text, const std::string& reef,
                                         const std::string& prefix) {
    if (side != Side::Exclude) return std::string();
    const std::string mined = base::trim(box_text);
    if (auto model = final_model_to_read(mined, prefix)) return model;
    dialogs::msg_box(missing_final_model_message(mined, prefix) + ": the already mined reef " + mined +
                         " cannot be excluded, reef " + reef + " is not diluted.",
                     dialogs::vbExclamation);
    return std::nullopt;
  }

  void send(const DilutionCommand& command) {
    if (!command.deletes.empty() && m_check_if_file_exist_f003(command.deletes + ".dm"))
      dm_->ParseCommand("delete  &IN=" + command.deletes + " @CONFIRM=0");
    if (!command.text.empty()) dm_->ParseCommand(command.text);
    if (command.wait) m_SlowDown_f029(g_time_delay);
  }

  void finish() {
    if (run_ == CombinationRun::Chain) return;
    if (batch_) {
      if (forms::Form* reefs = forms::find_form(frm_reefs::form_name); reefs && reefs->loaded())
        reefs->unload();
      // Cleared without running the box's own click, which would show this form and the reefs again.
      if (forms::Form* flag = forms::find_form("frm_flag"); flag && flag->loaded())
        control_of<forms::CheckBox>(*flag, "Check14").set_value_silently(forms::vbUnchecked);
      show_window(true);
      forms::instance<frm_dilution>().unload();
    } else {
      unload_background_window();
      if (forms::Form* types = forms::find_form(Frm_lm_ft::form_name); types && types->loaded())
        types->unload();
      show_main_window();
    }
  }

  Procedure& p_;
  bool batch_;
  CombinationRun run_;
  platform::DatamineObject* dm_ = nullptr;
};

}  // namespace

void m_frm_dilution_p(CombinationRun run) {
  run_procedure({331, " ", "m_frm_dilution_p"}, [run](Procedure& p) { Dilution(p, run).run(); });
}

namespace {
const bool registered =
    (shell::register_step_routine("m_frm_dilution_p", [] { m_frm_dilution_p(CombinationRun::Chain); }), true);
}  // namespace
