#include "reporting/whittle_exports.h"

#include <functional>
#include <memory>
#include <string>

#include "base/drives.h"
#include "base/errors.h"
#include "base/file_writer.h"
#include "base/input_file.h"
#include "base/text_rules.h"
#include "platform/dialogs.h"
#include "reporting/appended_file.h"
#include "reporting/extract_lines.h"
#include "reporting/model_fields.h"
#include "reporting/whittle_lines.h"
#include "reporting/whittle_log.h"
#include "shared/datamine_steps.h"
#include "shared/file_dialogs.h"
#include "shared/file_test.h"
#include "shared/frm_message.h"
#include "shared/output_name_rule.h"
#include "shared/procedure_failure.h"
#include "shared/replaced_models.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"
#include "shared/step_windows.h"
#include "shared/told_stop.h"

namespace {

constexpr const char* kStep = "Whittle Output";
constexpr const char* kHeaderFile = "header.csv";
constexpr const char* kValuesFile = "_tmpres.csv";
constexpr const char* kValueFields =
    " *F1=PCODE *F2=DISSOL *F3=SG *F4=WSG *F5=CW *F6=TP1 *F7=TP2 *F8=TP3 *F9=TP4 *F10=TP5 *F11=TP6 *F12=TP7 "
    "*F13=GP1 *F14=GP2 *F15=GP3 *F16=GP4 *F17=GP5 *F18=GP6 *F19=GP7";
constexpr const char* kCsvOptions = " @CSV=1 @NODD=0 @ECHO=0";

// The files the export writes for itself, which its output never takes the place of.
std::vector<std::pair<std::string, std::string>> whittle_own_files() {
  return {{kWhittleRunLog, "the run log of the Whittle exports"},
          {kWhittleResourceLog, "the resource log of the grade-tonnage tables"},
          {kHeaderFile, "the header the Whittle export reads back from Datamine"},
          {"whittle_stats.csv", "the model statistics the Whittle export writes"}};
}

enum class Export { AboveProp, IntervalTonnes, IntervalProportion };

// What sets the three exports apart.
struct ExportKind {
  Export which;
  ProcedureId id;
  const char* model_title;
  const char* header_fields;  // after "output  &IN=<model>"
  const char* header_file;    // as named in the command
  const char* last_value;     // field 20 of _tmpres.csv
  const char* copy_to;
  const char* poll_label;  // nullptr: no poll
};

const ExportKind kAboveProp{Export::AboveProp,
                            {303, " ", "m_whittle_above_prop_p099.bas"},
                            "test",
                            " *F1=XC *F2=YC *F3=ZC *F4=IJK *F5=XINC *F6=YINC *F7=ZINC *F8=RCLASS",
                            "header.CSV",
                            "AU",
                            "_tmp",
                            "Wait for Datamine OUTPUT Process. "};
const ExportKind kIntervalTonnes{Export::IntervalTonnes,
                                 {304, " ", "m_whittle_interval_p100.bas"},
                                 "test",
                                 " *F1=XC *F2=YC *F3=ZC *F4=IJK *F5=XINC *F6=YINC *F7=ZINC",
                                 "header.CSV",
                                 "TOTTP",
                                 "_tmpo",
                                 nullptr};
const ExportKind kIntervalProportion{Export::IntervalProportion,
                                     {305, " ", "m_whittle_proportion_p101.bas"},
                                     "Select Final Combined_Waste Block Model",
                                     " *F1=XC *F2=YC *F3=ZC *F4=IJK *F5=XINC *F6=YINC *F7=ZINC *F8=RCLASS",
                                     "header.csv",
                                     "AU",
                                     "_tmp",
                                     "Wait for Datamine OUTPUT to be completed. "};

[[noreturn]] void stop(const std::string& why) {
  base::raise_error(base::err::kFileNotFound, why);
}

class WhittleExport {
 public:
  WhittleExport(Procedure& p, const ExportKind& kind) : p_(p), kind_(kind) {}

  void run() {
    p_.on_failure([] { show_main_window(); });
    // The header the package wrote for the run is read into the output and is the run's own: it goes
    // when the run ends, finished or stopped.
    const struct HeaderRemoval {
      const bool& asked;
      ~HeaderRemoval() {
        if (!asked) return;
        try {
          remove_scratch_file(g_project_dir + "\\" + kHeaderFile);
        } catch (const base::RuntimeError&) {
          // One that cannot be removed stays: the next run removes it before it asks for its own.
        }
      }
    } header_removal{header_asked_};
    run_telling_stops(p_, note_, [this] { export_model(); });
  }

 private:
  bool is(Export which) const { return kind_.which == which; }

  void export_model() {
    if (!m_checkdatamine1()) return;
    dm_ = &p_.create_datamine();
    if (is(Export::IntervalProportion)) dm_->ParseCommand("unload-all-data");
    hide_main_window();
    message_ = &forms::instance<frm_message>();
    message_->Label1.set_caption("Creating Whittle Output");
    if (!is(Export::IntervalTonnes)) message_->ProgressBar1.set_value(1);
    message_->show();
    p_.hold_window(*message_);

    // A cancelled dialog stops the export: an earlier dialog's model is never exported in its place.
    if (!m_get_dm_filename_p051(kind_.model_title)) return end_quietly();
    const std::string model = g_current_file;
    note_->model = model;
    if (is(Export::AboveProp)) message_->ProgressBar1.set_value(2);
    // The name is of a text file of the project folder, never the model exported or the hand-over
    // files; a file there already is replaced only when the person says so.
    const auto output =
        ask_output_name(kStep, {"Whittle output filename ", "Final Whittle Output File", "Whittle.csv"},
                        {.reads = [model] { return std::vector<std::string>{model}; },
                         .with_extension = true,
                         .own_files = whittle_own_files()},
                        [](const std::string& name) { return std::vector<std::string>{name}; });
    if (!output) {
      dialogs::msg_box("No name was given for the Whittle output file: nothing is written.",
                       dialogs::vbExclamation);
      return end_quietly();
    }
    if (is(Export::IntervalProportion)) message_->ProgressBar1.set_value(5);
    StepOutcome outcome(kStep);
    outcome.expect(StepOutput{*output});
    if (!is(Export::IntervalProportion)) {
      dm_->ParseCommand("unload-all-data");
      wait();
    }
    append_to(kWhittleRunLog, whittle_run_header());
    base::ch_dir(g_project_dir);
    if (is(Export::IntervalProportion)) model_statistics(model);

    // Neither extract the package writes may be an earlier run's. _tmpres.csv is a work file: an
    // earlier run's went as this run began, a killed session's when the project was taken.
    // header.csv is no work file by its name, which the command gives the package: the step removes
    // an earlier one itself.
    remove_scratch_file(kHeaderFile);
    header_asked_ = true;
    reading_fields(model, model_fields(), [&] {
      dm_->ParseCommand("output  &IN=" + model + kind_.header_fields + kCsvOptions + " '" +
                        kind_.header_file + "'");
      wait();
      if (is(Export::IntervalProportion)) progress(20, "Output Datamine Block File - Data");
      dm_->ParseCommand("output  &IN=" + model + kValueFields + " *F20=" + kind_.last_value + kCsvOptions +
                        " '" + kValuesFile + "'");
      wait();
    });
    dm_->ParseCommand("copy  &IN=" + model + " &OUT=" + kind_.copy_to);
    wait();
    if (is(Export::IntervalProportion)) {
      base::ch_dir(g_project_dir);
      progress(25, "Start ASCII Output");
    }
    if (kind_.poll_label) poll_for_values();
    for (const char* file : {kHeaderFile, kValuesFile})
      if (!m_check_if_file_exist_f003(file)) stop(std::string("no ") + file + " was written for " + model);

    write_whittle_file(*output);
    p_.release_datamine();
    message_->unload();
    outcome.tell("Complete", is(Export::IntervalProportion) ? dialogs::vbInformation + dialogs::vbSystemModal
                                                            : dialogs::vbOKOnly);
    show_main_window();
  }

  // The fields of the export that steps before it add to a model: the codes and densities of "Add
  // Pcode/SG/Dissol" (the interval-tonnes export reads no RCLASS), the channel width, and the classes'
  // total of the interval-tonnes export.
  std::vector<FieldSource> model_fields() const {
    std::vector<FieldSource> fields;
    for (const FieldSource& source : kPcodeFields)
      if (!is(Export::IntervalTonnes) || std::string(source.field) != "RCLASS") fields.push_back(source);
    fields.push_back(kChannelWidth);
    if (is(Export::IntervalTonnes)) fields.push_back(kClassTotal);
    return fields;
  }

  void model_statistics(const std::string& model) {
    progress(8, "Output Block Model Stats");
    dm_->ParseCommand("stats  &IN=" + model + " &OUT=whittle_stats ''");
    dm_->ParseCommand("output  &IN=whittle_stats @CSV=1 @NODD=0 @ECHO=0 'whittle_stats.csv'");
    wait();
    progress(15, "Output Datamine Block File - Header Info");
  }

  // The package has finished a command when it returns; the look is bounded all the same, so that a
  // file that never comes cannot hold the program.
  void poll_for_values() {
    for (std::int32_t pass = 1; pass <= kWhittlePollPasses; ++pass) {
      if (is(Export::AboveProp)) base::ch_dir(g_project_dir);
      message_->Label1.set_caption(kind_.poll_label + std::to_string(pass));
      if (is(Export::AboveProp)) message_->refresh();
      if (m_check_if_file_exist_f003(kValuesFile)) return;
    }
    stop(std::string(kValuesFile) + " did not appear after " + std::to_string(kWhittlePollPasses) + " looks");
  }

  void write_whittle_file(const std::string& output) {
    base::InputStream header(base::resolve(kHeaderFile));
    base::InputStream values(base::resolve(kValuesFile));
    std::string header_names, value_names;
    next_extract_line(header, header_names);
    next_extract_line(values, value_names);
    const std::string path = g_project_dir + "\\" + output;
    base::FileWriter out(base::resolve(path), base::WriteMode::Replace);
    out.write(header_line(header_names) + "\r\n");
    if (!is(Export::IntervalTonnes)) message_->Label1.set_caption("Output ASCII file");
    std::string header_cell, value_cell;
    while (next_extract_line(header, header_cell)) {
      if (header_cell.empty()) continue;
      if (!next_extract_line(values, value_cell))
        base::raise_error(base::err::kInputPastEndOfFile,
                          std::string(kValuesFile) + " holds fewer cells than " + kHeaderFile);
      const WhittleCell cell{extract_items(header_cell), extract_items(value_cell)};
      out.write(cell_line(cell) + "\r\n");
    }
    out.commit();
  }

  std::string header_line(const std::string& header_names) const {
    switch (kind_.which) {
      case Export::AboveProp:
        return above_prop_header(g_site_profile);
      case Export::IntervalTonnes:
        return interval_tonnes_header(header_names);
      case Export::IntervalProportion:
        return interval_proportion_header(g_site_profile, header_names);
    }
    return {};
  }

  std::string cell_line(const WhittleCell& cell) const {
    switch (kind_.which) {
      case Export::AboveProp:
        return above_prop_line(cell, g_site_profile);
      case Export::IntervalTonnes:
        return interval_tonnes_line(cell);
      case Export::IntervalProportion:
        return interval_proportion_line(cell, g_site_profile);
    }
    return {};
  }

  void progress(int percent, const char* label) {
    message_->ProgressBar1.set_value(static_cast<float>(percent));
    message_->Label1.set_caption(label);
  }

  void wait() { m_SlowDown_f029(g_time_delay); }

  void end_quietly() {
    p_.release_datamine();
    message_->unload();
    show_main_window();
  }

  Procedure& p_;
  const ExportKind& kind_;
  bool header_asked_ = false;  // the package was asked for header.csv
  platform::DatamineObject* dm_ = nullptr;
  frm_message* message_ = nullptr;
  std::shared_ptr<StopNote> note_ = std::make_shared<StopNote>(StopNote{"The Whittle output", {}, {}});
};

void run_export(const ExportKind& kind) {
  run_procedure(kind.id, [&kind](Procedure& p) { WhittleExport(p, kind).run(); });
}

}  // namespace

void m_whittle_above_prop_p099() {
  run_export(kAboveProp);
}

void m_whittle_interval_p100() {
  run_export(kIntervalTonnes);
}

void m_whittle_proportion_p101() {
  run_export(kIntervalProportion);
}
