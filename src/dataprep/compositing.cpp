#include "dataprep/compositing.h"

#include <initializer_list>
#include <string_view>
#include <vector>

#include "base/channels.h"
#include "base/clock.h"
#include "base/drives.h"
#include "base/errors.h"
#include "base/text_rules.h"
#include "dataprep/deflection_composites.h"
#include "dataprep/frm_comp.h"
#include "dataprep/frm_compspec.h"
#include "dataprep/step_log.h"
#include "platform/dialogs.h"
#include "platform/forms/box_check.h"
#include "shared/code_tables.h"
#include "shared/datamine_steps.h"
#include "shared/file_test.h"
#include "shared/frm_message.h"
#include "shared/frm_reefs.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"
#include "shared/step_results.h"

namespace {

constexpr int kLogChannel = kStepLogChannel;
constexpr const char* kLogFile = "log_comp.txt";

// A number as the log writes it: a leading blank in place of a plus sign, " 1", " .5".
std::string log_number(float value) {
  return base::label_text(value);
}

// A box's number, single precision; the run checked the box by its rule first (read_boxes_hold()).
float single_of(const forms::TextBox& box) {
  return static_cast<float>(base::numeric_prefix(box.text()));
}

// The boxes the run reads: the base elevation of a 2D run and, with the interval block ticked, the
// interval parameters. A chain runs the step without the form's button, so the run checks them by
// their rules before anything is written or sent.
bool read_boxes_hold() {
  auto& form = forms::instance<frm_comp>();
  std::vector<forms::Control*> boxes;
  if (form.Option2.value()) boxes.push_back(&form.Text1);
  if (ticked(form.Check3)) {
    auto& spec = forms::instance<frm_compspec>();
    boxes.insert(boxes.end(), {&spec.Text1, &spec.Text2, &spec.Text3});
  }
  return forms::boxes_hold(boxes, "The compositing did not run.");
}

// One sample file of a compositing block: its box, the progress value at the box, the log line of
// the box, the copy that keeps its composites, and the log line just before the copy.
struct SampleFile {
  forms::CheckBox frm_comp::*box;
  const char* input;
  int progress;
  const char* chosen_line;
  const char* output;
  const char* written_line;
};

constexpr SampleFile kFullReefFiles[] = {
    {&frm_comp::Check5, "BHADD", 20, "Selected option to composite DD (BHADD will be used) ", "compdd",
     "DD composites written to file compdd.dm"},
    {&frm_comp::Check6, "BHARC", 25, "Selected option to composite RC (BHARC will be used) ", "comprc",
     "RC composites written to file comprc.dm"},
    {&frm_comp::Check18, "BHABL", 30, "Selected option to composite BL (Blast Holes) (BHABL will be used) ",
     "compbl", "Blast hole composites written to file compbl.dm"},
    {&frm_comp::Check9, "BHA", 35, "Selected option to composite All (BHA will be used) ", "compall",
     "Composites for all borehole types written to file compall.dm"},
};

constexpr SampleFile kIntervalFiles[] = {
    {&frm_comp::Check7, "BHADD", 60, "Selected to composite DD over ", "compdd1",
     "DD composites over specific interval written to file compdd1.dm"},
    {&frm_comp::Check8, "BHARC", 65, "Selected to composite RC over ", "comprc1",
     "RC composites over specific interval written to file comprc1.dm"},
    {&frm_comp::Check17, "BHABL", 70, "Selected to composite Blast Holes over ", "compbl1", ""},
    {&frm_comp::Check10, "BHA", 75, "Selected to composite all borehole types over ", "compall1",
     "composites for all borehole types over specific interval written to file compall1.dm"},
};

// The form of another chain, read only while it is loaded: its load has effects of its own, and
// unloaded it stands at its design values.
forms::Form* loaded_form(std::string_view name) {
  forms::Form* form = forms::find_form(name);
  return form && form->loaded() ? form : nullptr;
}

// frm_gc's "Update Composite file" (unticked at design).
bool update_composite_file_ticked() {
  forms::Form* gc = loaded_form("frm_gc");
  if (!gc) return false;
  auto* box = dynamic_cast<forms::CheckBox*>(gc->control("Check14"));
  return box && ticked(*box);
}

class CompositingRun {
 public:
  CompositingRun(Procedure& p, platform::DatamineObject& dm)
      : p_(p), dm_(dm), form_(forms::instance<frm_comp>()), status_(forms::instance<frm_message>()) {}

  // Whether every block did its work, read from the composite files it wrote.
  bool finished() const { return finished_; }

  void open_status() {
    p_.hold_window(status_);
    status_.show();
    status_.set_caption("Composite Boreholes");
    status_.Label1.set_caption("Composite Boreholes");
    status_.refresh();
    progress(5);
    m_swot_f030(status_.caption());
  }

  void open_log() {
    base::ch_dir(g_project_dir);
    p_.open_channel(kLogFile, base::OpenMode::Append, kLogChannel);
    progress(10);
    m_print_line_f028();
    const base::DateTime now = base::now();
    log_line("Date " + base::short_date(now) + " " + base::long_time(now));
    log_line("The field [REEF] will be used to composite all numeric fields.");
    log_line("Datamine process - COMPDH");
    log_line();
  }

  void full_reef_block() {
    if (ticked(form_.Check2)) {
      progress(15);
      log_line("Full reef composite. ");
      label("Full Reef Composite");
      if (ticked(form_.Check16)) {
        log_line("All samples will be used.");
        log_line();
        if (!m_orig_defl_p003("dd")) finished_ = false;
        made_.push_back("compdd");
      } else {
        log_line("Only samples with valid codes (ASS_USE=Y) will be used.");
        log_line();
        const auto inputs =
            chosen(kFullReefFiles, [](const SampleFile& file) { log_line(file.chosen_line); });
        log_line();
        if (form_.Option6.value()) transfer_dip();
        for (const SampleFile* file : inputs) composite_full_reef(*file);
        for (forms::CheckBox* box : {&form_.Check5, &form_.Check6, &form_.Check9, &form_.Check18})
          box->set_value(forms::vbUnchecked);
        log_line();
      }
      progress(50);
    }
    form_.Check2.set_value(forms::vbUnchecked);
  }

  void interval_block() {
    if (ticked(form_.Check3)) {
      progress(55);
      label("Specific Interval Composite");
      auto& spec = forms::instance<frm_compspec>();
      const float interval = single_of(spec.Text1);
      const float max_gap = single_of(spec.Text2);
      const float min_length = single_of(spec.Text3);
      log_line("Composite over a specific interval.");
      log_line("All samples will be used.");
      log_line(
          "Samples will be equally diveded as close as possible to the composite length to include the full "
          "reef "
          "width");
      log_line("Composite length " + log_number(interval));
      log_line("Maximum gap length that will still be used to composite: " + log_number(max_gap));
      log_line(
          "Minimum composite length (if one sample and less than the minimum then the sample will be "
          "ignored): " +
          log_number(min_length));
      const auto inputs = chosen(kIntervalFiles, [&](const SampleFile& file) {
        log_line(std::string(file.chosen_line) + log_number(interval) + "m interval");
      });
      for (const SampleFile* file : inputs) {
        progress(80);
        dm_.ParseCommand(interval_composite_command(file->input, interval, max_gap, min_length));
        if (file->box == &frm_comp::Check10) {
          keep_all_interval_composites();
        } else {
          if (*file->written_line) log_line(file->written_line);
          dm_.ParseCommand(std::string("COPY  &IN=comp &OUT=") + file->output);
          wait();
        }
        made_.push_back(file->output);
      }
      progress(85);
    }
    form_.Check3.set_value(forms::vbUnchecked);
  }

  void overlap_selection() {
    if (!ticked(form_.Check4) && !ticked(form_.Check15)) return;
    struct Pass {
      bool active;
      int outside;
      char letter;
    };
    struct Kind {
      bool active;
      const char* suffix;
    };
    const Pass passes[] = {{ticked(form_.Check4), 0, 'c'}, {ticked(form_.Check15), 1, 'l'}};
    const Kind kinds[] = {{ticked(form_.Check11) || ticked(form_.Check13), ""},
                          {ticked(form_.Check12) || ticked(form_.Check14), "1"}};
    for (const Pass& pass : passes) {
      for (const Kind& kind : kinds) {
        label("Select DD composites inside/outside RC perimeter");
        if (!pass.active || !kind.active) continue;
        progress(90);
        select_by_overlap(pass.outside, pass.letter, kind.suffix);
      }
    }
  }

  void end() {
    progress(100);
    p_.close_channel(kLogChannel);
    if (finished_ && ticked(form_.Check1)) show_step_results(dm_, made_);
    p_.release_datamine();
    status_.unload();
    // A block that stopped (the deflections) told the person itself; otherwise the files it made decide.
    if (!finished_) return;
    for (const std::string& file : made_) outcome_.expect(StepOutput{file + ".dm"});
    finished_ = outcome_.tell("Complete", dialogs::vbInformation);
  }

 private:
  void progress(int value) { status_.ProgressBar1.set_value(static_cast<float>(value)); }
  void label(const char* text) {
    status_.Label1.set_caption(text);
    status_.refresh();
  }
  void wait() { m_SlowDown_f029(g_time_delay); }

  // The files of a block whose boxes are ticked, in the block's order; each box's progress value
  // and log line as it is taken.
  template <std::size_t N, class Note>
  std::vector<const SampleFile*> chosen(const SampleFile (&files)[N], Note note) {
    std::vector<const SampleFile*> inputs;
    for (const SampleFile& file : files) {
      if (!ticked(form_.*file.box)) continue;
      progress(file.progress);
      note(file);
      inputs.push_back(&file);
    }
    return inputs;
  }

  // Every sample of bha takes DIP and DIPDIRN from the start model of its reef where one exists,
  // or from a neighbouring sample; the previous bha is kept as bha_old.
  void transfer_dip() {
    dm_.ParseCommand("copy  &IN=bha &OUT=bha_old");
    dm_.ParseCommand("copy  &IN=bha &OUT=_tbha");
    for (int i = 1; i <= kReefCount; ++i) {
      g_current_reef = m_get_reef_f024(static_cast<std::int16_t>(i));
      if (g_current_reef.empty() || !m_check_if_file_exist_f003(g_current_reef + "stm.dm")) continue;
      dm_.ParseCommand(
          "modtra  &MODEL=" + g_current_reef +
          "stm &OUT=_tmpbh &GRID=_tbha *F1=DIP *XG=X *YG=Y *ZG=Z @PLANE=1 @MISS=0 @PRINT=0 @ECHO=0");
      dm_.ParseCommand(
          "extra  &IN=_tmpbh &OUT=_TMPBH1 @ECHO=0 'ZONE=2' 'OLDBHID=BHID' 'ERASE(BHID)' '' '' 'GO'");
      dm_.ParseCommand("extra  &IN=_tmpbh1 &OUT=_TMPBH2 @ECHO=0 'BHID;A8=string(OLDBHID)' '' 'GO'");
      dm_.ParseCommand("append  &IN1=bha &IN2=_tmpbh2 &OUT=_TMP @SEQUENCE=0 @PROTODD=0 @PRINT=0");
      dm_.ParseCommand("sortx  &IN=_tmp &OUT=_TMPS *KEY1=X *KEY2=Y *KEY3=Z @BINS=5 @ORDER=1");
      dm_.ParseCommand(
          "extra  &IN=_tmps &OUT=_TMP2 @ECHO=0 'IF (ABS(NEXT(X)-X)<=25)' 'IF (ABS(NEXT(Y)-Y)<=25)' "
          "'IF (ABS(NEXT(Z)-Z)<=5)' 'IF (DIP==ABSENT())' 'DIP=NEXT(DIP)' 'DIPDIRN=NEXT(DIPDIRN)' 'END' 'END "
          "' "
          "'END ' 'END' 'IF (ABS(PREV(X)-X)<=25)' 'IF (ABS(PREV(Y)-Y)<=25)' 'IF (ABS(PREV(Z)-Z)<=5)' "
          "'IF (DIP==ABSENT())' 'DIP=PREV(DIP)' 'DIPDIRN=PREV(DIPDIRN)' 'END' 'END ' 'END ' 'END' '' 'GO'");
      dm_.ParseCommand("copy  &IN=_tmp2 &OUT=_TMP3 {ZONE<1.5}");
      dm_.ParseCommand("sortx  &IN=_tmp3 &OUT=_tbha *KEY1=BHID *KEY2=FROM @BINS=5 @ORDER=1");
      wait();
    }
    dm_.ParseCommand("copy  &IN=_tbha &OUT=bha {ZONE<1.5}");
    wait();
  }

  void composite_full_reef(const SampleFile& file) {
    progress(40);
    dm_.ParseCommand(
        std::string("compdh  &IN=") + file.input +
        " &OUT=comp *BHID=BHID *FROM=FROM *TO=TO *ZONE=REEF @INTERVAL=100 @MAXGAP=1 @MINCOMP=0.01 "
        "@START=0 @MODE=0 @PRINT=0 @ECHO=0 {ASS_USE='Y'}");
    wait();
    if (form_.Option2.value()) {
      // The base elevation goes into the expression as typed: its rule lets only a number through.
      const std::string base_elevation = form_.Text1.text();
      dm_.ParseCommand("extra  &IN=comp &OUT=_tmp @ECHO=0 'Z=" + base_elevation + "+0.5' 'GO'");
      dm_.ParseCommand("copy  &IN=_tmp &OUT=comp");
      wait();
    }
    dm_.ParseCommand("extra  &IN=comp &OUT=_tcomp @ECHO=0 'SLEN=LENGTH' 'GO'");
    const int option = chosen_thickness_option();
    dm_.ParseCommand(thickness_command(option));
    if (option == 5 || option == 6) wait();
    progress(45);
    log_line(file.written_line);
    dm_.ParseCommand(std::string("copy  &IN=comp &OUT=") + file.output);
    made_.push_back(file.output);
    wait();
  }

  int chosen_thickness_option() const {
    if (form_.Option3.value()) return 3;
    if (form_.Option4.value()) return 4;
    if (form_.Option5.value()) return 5;
    if (form_.Option6.value()) return 6;
    return 7;
  }

  // compall1: merged into the previous one in a grade-control run that asks for it, otherwise
  // replaced; a run under operation code 1 adds the channel width and the metal accumulation.
  void keep_all_interval_composites() {
    log_line(kIntervalFiles[3].written_line);
    if (g_op_code == 1 && update_composite_file_ticked()) {
      dm_.ParseCommand("copy  &IN=compall1 &OUT=compall1_orig");
      dm_.ParseCommand("append  &IN1=compall1 &IN2=comp &OUT=_tmp @SEQUENCE=0 @PROTODD=0 @PRINT=0");
      dm_.ParseCommand("sortx &IN=_tmp &OUT=_tmp1 *KEY1=X @BINS=5 @ORDER=1");
      dm_.ParseCommand("filtpo &IN1=_tmp1 &OUT=compall1 *X=X *Y=Y *Z=Z @RADIUS=0.01");
    } else {
      dm_.ParseCommand("copy  &IN=comp &OUT=compall1");
      wait();
    }
    if (forms::Form* gc = loaded_form("frm_gc")) gc->hide();
    if (g_op_code == 1) {
      dm_.ParseCommand("extra  &IN=compall1 &OUT=_tmp @ECHO=0 'CW=LENGTH/100' 'AUCM=CW*AU' '' 'GO'");
      dm_.ParseCommand("copy  &IN=_tmp &OUT=compall1");
      wait();
    }
  }

  // The DD composites of the ticked reefs inside (0) or outside (1) each reef's overlap perimeter,
  // gathered into compdd<letter><suffix>. Every reef box is visited.
  void select_by_overlap(int outside, char letter, const std::string& suffix) {
    auto& reefs = forms::instance<frm_reefs>();
    int count = 0;
    for (int i = 1; i <= kReefCount; ++i) {
      if (!ticked(reefs.rcb[i])) continue;
      g_current_reef = m_get_reef_f024(static_cast<std::int16_t>(i));
      ++count;
      dm_.ParseCommand("selexy  &IN=compdd" + suffix + " &PERIM=" + g_current_reef + "_ddrc_per &OUT=_tmpf" +
                       std::to_string(count) + " *X=X *Y=Y @OUTSIDE=" + std::to_string(outside) +
                       " @PRINT=0 {REEF='" + g_current_reef + "'}");
    }
    if (count == 0) return;
    dm_.ParseCommand("copy  &IN=_tmpf1 &OUT=_tcomp");
    for (int n = 2; n <= count; ++n) {
      dm_.ParseCommand("append  &IN1=_tcomp &IN2=_tmpf" + std::to_string(n) +
                       " &OUT=_tmp @SEQUENCE=0 @PROTODD=0 @PRINT=0");
      dm_.ParseCommand("copy  &IN=_tmp &OUT=_tcomp");
    }
    dm_.ParseCommand("copy  &IN=_tcomp &OUT=compdd" + std::string(1, letter) + suffix);
    made_.push_back("compdd" + std::string(1, letter) + suffix);
  }

  Procedure& p_;
  platform::DatamineObject& dm_;
  frm_comp& form_;
  frm_message& status_;
  StepOutcome outcome_{"Composite Borehole Data"};
  bool finished_ = true;
  // The composite files this run wrote, in order: the results shown when the form asks for them.
  std::vector<std::string> made_;
};

}  // namespace

std::string thickness_command(int option) {
  switch (option) {
    case 3:
      return "extra  &IN=_tcomp &OUT=comp @ECHO=0 'VT=LENGTH*100' 'CMGT=AU*(VT)' 'CW=VT*sin(B0)' 'GO'";
    case 4:
      return "extra  &IN=_tcomp &OUT=comp @ECHO=0 'VT=LENGTH*100' 'CMGT=AU*(VT)' 'CW=VT*cos(B0)' 'GO'";
    case 5:
    case 6:
      return "extra  &IN=_tcomp &OUT=comp @ECHO=0 'THETA=DIPDIRN-A0' 'THETA=abs(THETA)' 'IF (THETA>180)' "
             "'THETA=360-THETA' 'END' 'TRDIP=tan(DIP)' 'CTHETA=cos(THETA)' 'TALPHA=TRDIP*CTHETA' "
             "'ALPHA=atan(TALPHA)' 'CBDIP=cos(B0)' 'SBDIP=sin(B0)' 'TACBDIP=TALPHA*CBDIP' "
             "'FAC=TACBDIP-SBDIP' "
             "'FAC=abs(FAC)' 'VT=LENGTH*FAC' 'CALPHA=cos(ALPHA)' 'CW=(abs(VT*CALPHA))*100' 'SLEN=LENGTH' '' "
             "'GO'";
    default:
      return "extra  &IN=_tcomp &OUT=comp @ECHO=0 'VT=LENGTH' 'CMGT=AU*(VT)' 'CW=VT*100' 'GO'";
  }
}

std::string interval_composite_command(const std::string& input, float interval, float max_gap,
                                       float min_length) {
  return "compdh  &IN=" + input +
         " &OUT=comp *BHID=BHID *FROM=FROM *TO=TO *ZONE=REEF @INTERVAL=" + base::number_text(interval) +
         " @MAXGAP=" + base::number_text(max_gap) + " @MINCOMP=" + base::number_text(min_length) +
         " @START=0 @MODE=1 @PRINT=0";
}

void m_compdh_p001() {
  g_step_done = kFalse;
  if (!m_checkdatamine1() || !read_boxes_hold()) return;
  run_procedure({260, " ", "m_compdh_p001"}, [](Procedure& p) {
    p.on_failure([] { g_step_done = kFalse; });
    CompositingRun run(p, p.create_datamine());
    run.open_status();
    run.open_log();
    run.full_reef_block();
    run.interval_block();
    run.overlap_selection();
    run.end();
    g_step_done = run.finished() ? kTrue : kFalse;
  });
}
