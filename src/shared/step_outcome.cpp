#include "shared/step_outcome.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <exception>
#include <system_error>

#include "base/channels.h"
#include "base/drives.h"
#include "base/errors.h"
#include "base/file_times.h"
#include "base/input_file.h"
#include "base/removal.h"
#include "base/text_rules.h"
#include "base/walked_names.h"
#include "platform/datamine/table_file.h"
#include "platform/dialogs.h"
#include "shared/failure_reason.h"
#include "shared/model_cells.h"
#include "shared/output_fate.h"
#include "shared/person_words.h"
#include "shared/procedure_failure.h"
#include "shared/project_clock.h"
#include "shared/running_outputs.h"
#include "shared/shared_state.h"
#include "shared/work_files.h"

namespace {

constexpr const char* kNothingChosen = "nothing was chosen to work on: ";
constexpr const char* kNothingMadeAnsweredNo = "nothing was made (answered No: ";
constexpr const char* kAnsweredNo = "Answered No: ";
// The earlier file of a replaced output waits beside it under this working name.
constexpr const char* kKeptPrefix = "_kept_";

std::filesystem::path project_path(const std::string& file) {
  return base::resolve(g_project_dir + "\\" + file);
}

// Whether the walk of every name reaches a plain file at `path` (base/walked_names.h).
bool is_file(const std::filesystem::path& path) {
  const auto reached = base::status_at(path);
  return reached.reached() && S_ISREG(reached.status.st_mode);
}

// Whether anything stands at `path`'s name, a link too, or a link that is not followed on the way.
bool stands_at(const std::filesystem::path& path) {
  return base::status_at(path).error != ENOENT;
}

bool is_datamine_file(const std::string& file) {
  return base::to_lower(file).ends_with(".dm");
}

// The file's name as the person knows it: a Datamine file without ".dm".
std::string shown_name(const std::string& file) {
  return is_datamine_file(file) ? file.substr(0, file.size() - 3) : file;
}

// A text file's records: its lines that are not blank.
bool has_text_lines(const std::filesystem::path& path) {
  base::InputStream in(path);
  for (std::string line; std::getline(in, line);)
    if (!base::trim(line).empty() && base::trim(line) != "\r") return true;
  return false;
}

// What is wrong with a Datamine output's records and fields, empty when nothing is.
std::string datamine_fault(const std::filesystem::path& path, const StepOutput& output) {
  const std::string name = shown_name(output.file);
  try {
    const platform::dm::TableFileReader in(path);
    if (in.rows() == 0) return name + " holds no records";
    for (const std::string& field : output.fields) {
      const int f = in.find(field);
      if (f < 0) return name + " has no field " + base::to_upper(field);
      const auto& type = in.fields()[static_cast<std::size_t>(f)];
      platform::dm::Table chunk;
      bool carried = false;
      for (std::size_t first = 0; first < in.rows() && !carried; first += in.chunk_rows()) {
        in.read(first, in.chunk_rows(), {static_cast<std::size_t>(f)}, chunk);
        for (std::size_t r = 0; r < chunk.rows() && !carried; ++r)
          carried = type.type == platform::dm::FieldType::Numeric
                        ? !platform::dm::is_absent(chunk.number(0, r))
                        : !chunk.text(0, r).empty();
      }
      if (!carried) return name + " carries no " + base::to_upper(field) + " value: every one is absent";
    }
    if (!output.reef_proportion.empty())
      for (const std::string& field : output.fields)
        if (std::string ungraded = ungraded_cells_text(
                output.file, ungraded_cells(output.file, output.reef_proportion, base::to_upper(field)),
                base::to_upper(field));
            !ungraded.empty())
          return ungraded;
  } catch (const std::exception& e) {
    return name + " cannot be read: " + e.what();
  }
  return {};
}

// What is wrong with a text output that names its fields on its first line (a CSV the package wrote
// with its field names): records after that line, each required field named there and carrying a value
// in one of them. Empty when nothing is.
std::string csv_fault(const std::filesystem::path& path, const StepOutput& output) {
  const std::string name = shown_name(output.file);
  base::InputStream in(path);
  std::string line;
  std::vector<std::string> names;
  while (names.empty() && std::getline(in, line))
    if (!base::trim(line).empty() && base::trim(line) != "\r") names = base::read_items(line);
  std::vector<std::size_t> columns;
  for (const std::string& field : output.fields) {
    std::size_t column = 0;
    while (column < names.size() && !base::iequals(base::trim(names[column]), field)) ++column;
    if (column == names.size()) return name + " has no field " + base::to_upper(field);
    columns.push_back(column);
  }
  std::vector<bool> carried(columns.size(), false);
  bool records = false;
  while (std::getline(in, line)) {
    if (base::trim(line).empty() || base::trim(line) == "\r") continue;
    records = true;
    const auto items = base::read_items(line);
    for (std::size_t i = 0; i < columns.size(); ++i)
      if (columns[i] < items.size() && !base::trim(items[columns[i]]).empty()) carried[i] = true;
  }
  if (!records) return name + " holds no records";
  for (std::size_t i = 0; i < columns.size(); ++i)
    if (!carried[i])
      return name + " carries no " + base::to_upper(output.fields[i]) + " value: every one is empty";
  return {};
}

}  // namespace

bool carries_values(const std::string& file, const std::vector<std::string>& fields) {
  const auto path = project_path(file);
  return is_file(path) && datamine_fault(path, {file, fields}).empty();
}

std::optional<std::size_t> records_of(const std::string& file) {
  const auto path = project_path(file);
  if (!is_file(path)) return std::nullopt;
  try {
    return platform::dm::TableFileReader(path).rows();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

namespace {

std::string joined(const std::vector<std::string>& lines, std::string_view separator) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : std::string(separator)) + line;
  return text;
}

// The reasons as one line for a chain's summary: "; " between them, a blank after one that ends its
// sentence ("... Variography makes it. A1_krig_ALL1 was not written").
std::string in_one_line(const std::vector<std::string>& reasons) {
  std::string line;
  for (const std::string& reason : reasons) {
    if (!line.empty()) line += line.ends_with('.') ? " " : "; ";
    line += reason;
  }
  return line;
}

}  // namespace

bool in_chain_run() {
  return g_batch_flag == kTrue || g_op_code == 62;
}

StepOutcome::StepOutcome(std::string step, std::string to_choose)
    : step_(std::move(step)),
      to_choose_(std::move(to_choose)),
      // By the project's disk's clock, which stamps the outputs (project_clock.h).
      start_(project_time_now(project_folder())) {
  // A step's run begins (not a run within another's): nothing it reads under a work name may be what
  // an earlier run left there.
  if (!step_runs()) remove_work_files_of_earlier_runs();
  hold_running_outputs(outputs_);
}

StepOutcome::~StepOutcome() {
  release_running_outputs(outputs_);
  if (!step_runs() && !g_project_dir.empty()) try {
      end_step_run(base::resolve(g_project_dir), start_);
    } catch (const std::exception&) {
      // The run's work files stay: the next run removes them before it starts.
    }
  if (settled_) return;
  // A run that ends without being told stopped on an error: what it was still writing of its outputs
  // is not put in place, and it leaves no output that is no result.
  for (const StepOutput& output : outputs_) base::drop_channels_writing(project_path(output.file));
  // A run that stops on an error says with its reason what became of its earlier files.
  const Settled settled = settle_replaced();
  if (std::uncaught_exceptions() > 0)
    for (const auto& told : {settled.faults, settled.notes, told_of_rewritten(false)})
      for (const std::string& what : told) tell_with_stop(what);
}

void StepOutcome::replace(StepOutput output) {
  // Kept aside once: the file is this run's after that.
  for (const Replaced& earlier : replaced_)
    if (base::to_lower(earlier.file) == base::to_lower(output.file)) return;
  const auto path = project_path(output.file);
  const auto kept = project_path(kKeptPrefix + output.file);
  Replaced replaced{output.file, false, {}};
  // Whatever is under the output's name (a file, a link) is kept aside or refused: nothing there may
  // be written over unless it can be put back.
  if (stands_at(path)) {
    replaced.kept = base::keep_aside(path, kept);
    if (!replaced.kept.why_not.empty()) {
      const std::string name = shown_name(output.file);
      base::raise_error(base::err::kPathFileAccessError,
                        step_ + " did not run: the earlier " + name +
                            " cannot be kept aside while the step writes a new one (" +
                            replaced.kept.why_not + "). " + name + " is as it was.");
    }
    replaced.had_earlier = true;
  }
  replaced_.push_back(std::move(replaced));
  expect(std::move(output));
}

namespace {

// The project's file `file` removed as the writers remove a file (refused, with why, for a read-only
// file or while the project is held elsewhere). The name is the step's own: never a pattern.
void remove_project_file(const std::string& file) {
  if (file.find_first_of("*?") != std::string::npos)
    base::raise_error(base::err::kBadFileName, file + " is not the name of one file");
  base::kill(g_project_dir + "\\" + file);
}

// `name` when nothing stands at it in the project, else the first of "<stem>_2<ext>", "<stem>_3<ext>",
// ... at which nothing does.
std::string free_name_like(const std::string& name) {
  auto taken = [](const std::string& candidate) { return stands_at(project_path(candidate)); };
  if (!taken(name)) return name;
  const std::size_t dot = name.find_last_of('.');
  const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
  const std::string extension = dot == std::string::npos ? std::string() : name.substr(dot);
  for (int n = 2;; ++n)
    if (std::string candidate = stem + "_" + std::to_string(n) + extension; !taken(candidate))
      return candidate;
}

}  // namespace

void StepOutcome::set_aside(StepOutput output, std::string aside) {
  for (const SetAside& earlier : set_aside_)
    if (base::to_lower(earlier.file) == base::to_lower(output.file)) return;
  const auto path = project_path(output.file);
  const std::string name = shown_name(output.file);
  SetAside earlier{output.file, std::move(aside), false};
  if (stands_at(path)) {
    // A file already at the name is not this run's (a person's own, or one a run kept there before
    // this earlier file was written): it stays as it is, and the earlier file waits under a free name.
    if (!earlier.aside.empty()) earlier.aside = free_name_like(earlier.aside);
    const auto kept = project_path(earlier.aside);
    if (!earlier.aside.empty()) {
      if (const std::string why_not = base::keep_aside(path, kept).why_not; !why_not.empty())
        base::raise_error(base::err::kPathFileAccessError,
                          step_ + " did not run: the earlier " + name + " cannot be kept aside as " +
                              earlier.aside + " (" + why_not + "). " + name + " is as it was.");
    }
    try {
      remove_project_file(output.file);
    } catch (const base::RuntimeError& error) {
      if (!earlier.aside.empty()) base::remove_file(kept);
      base::raise_error(base::err::kPathFileAccessError,
                        step_ + " did not run: " + error.description() + ". " + name + " is as it was.");
    }
    earlier.had_earlier = true;
  }
  set_aside_.push_back(std::move(earlier));
  expect(std::move(output));
}

bool StepOutcome::earlier_file_kept(const SetAside& earlier) const {
  if (earlier.had_earlier) return true;
  // One an earlier run kept aside is the last earlier file there is: a run that makes no result says
  // where it is all the same.
  if (earlier.aside.empty()) return false;
  const auto kept = base::name_status_at(project_path(earlier.aside));
  return kept.reached() && S_ISREG(kept.status.st_mode);
}

std::vector<std::string> StepOutcome::told_of_earlier() const {
  std::vector<std::string> told;
  for (const SetAside& earlier : set_aside_)
    if (earlier_file_kept(earlier))
      told.push_back(earlier_output_fate(shown_name(earlier.file), earlier.aside));
  return told;
}

StepOutcome::Settled StepOutcome::settle_replaced() const {
  settled_ = true;
  Settled settled;
  for (const SetAside& earlier : set_aside_) {
    const auto output = std::find_if(outputs_.begin(), outputs_.end(),
                                     [&](const StepOutput& o) { return o.file == earlier.file; });
    if (output != outputs_.end() && fault_of(*output).empty()) {
      // The result stands alone, as when it was written over the earlier file: the earlier file this
      // run kept aside goes, and the run says so. A file it did not put there stays.
      if (!earlier.aside.empty() && earlier.had_earlier) {
        const base::Removal removal = base::remove_file(project_path(earlier.aside));
        settled.notes.push_back(removal.removed
                                    ? earlier_output_gone(shown_name(earlier.file), earlier.aside)
                                    : earlier_output_fate(shown_name(earlier.file), earlier.aside) + " (" +
                                          removal.why_not + ")");
      }
      continue;
    }
    // What the run wrote under the name is no result either: the readers of the name find none.
    if (base::remove_file(project_path(earlier.file)).removed)
      settled.faults.push_back(shown_name(earlier.file) + ": the run's file was removed");
    if (earlier_file_kept(earlier))
      settled.faults.push_back(earlier_output_fate(shown_name(earlier.file), earlier.aside));
  }
  for (const Replaced& replaced : replaced_) {
    const auto path = project_path(replaced.file);
    const auto kept = project_path(kKeptPrefix + replaced.file);
    const auto output = std::find_if(outputs_.begin(), outputs_.end(),
                                     [&](const StepOutput& o) { return o.file == replaced.file; });
    const std::string name = shown_name(replaced.file);
    if (output != outputs_.end() && fault_of(*output).empty()) {
      // The copy of the earlier file has served; one the gate keeps stays under its own name.
      if (replaced.had_earlier) base::remove_file(kept);
      continue;
    }
    // Through the gate (base/removal.h): in a folder put where the project was, or one another
    // program holds now, the file at the output's name is not this run's to take away or replace.
    if (!replaced.had_earlier) {
      const auto removal = base::remove_file(path);
      if (removal.removed)
        settled.faults.push_back(name + ": the run's file was removed");
      else if (!removal.why_not.empty())
        settled.faults.push_back(name + ": nothing was removed (" + removal.why_not + ")");
    } else if (const auto why = base::put_back(replaced.kept, kept, path); why.empty()) {
      settled.faults.push_back(name + ": the earlier one is kept");
    } else {
      settled.faults.push_back(name + ": the earlier one could not be put back (" + why + ")");
    }
  }
  return settled;
}

void StepOutcome::expect(const RunNames& names) {
  for (StepOutput& output : declared_outputs(step_, names)) expect(std::move(output));
}

void StepOutcome::expect(StepOutput output) {
  // A result is never a work file, whatever name the person gave it.
  keep_as_result(output.file.substr(output.file.find_last_of("\\/") + 1));
  outputs_.push_back(std::move(output));
}

void StepOutcome::cause(std::string why) {
  causes_.push_back(in_person_words(why));
}

void StepOutcome::note(std::string what) {
  notes_.push_back(std::move(what));
}

void StepOutcome::rewrote(std::string file, std::string how) {
  for (const RewrittenFile& earlier : rewritten_)
    if (base::iequals(earlier.name, file)) return;
  rewritten_.push_back({std::move(file), std::move(how)});
}

void StepOutcome::copied(std::string file, std::string copy) {
  // A copy of what this run wrote itself keeps no earlier file.
  if (written_by_run(file)) return;
  for (const Copied& earlier : copied_)
    if (base::iequals(earlier.copy, copy)) return;
  copied_.push_back({std::move(file), std::move(copy)});
}

bool StepOutcome::written_by_run(const std::string& file) const {
  const auto path = project_path(file);
  if (!is_file(path)) return false;
  const auto written = base::written_time_at(path);
  return written && *written >= start_;
}

bool StepOutcome::is_result(const std::string& file) const {
  return std::any_of(outputs_.begin(), outputs_.end(),
                     [&](const StepOutput& output) { return base::iequals(output.file, file); });
}

std::vector<std::string> StepOutcome::told_of_rewritten(bool with_results) const {
  std::vector<RewrittenFile> rewritten;
  for (const RewrittenFile& file : rewritten_)
    if (written_by_run(file.name) && (with_results || !is_result(file.name)))
      rewritten.push_back({shown_name(file.name), file.how});
  std::vector<std::string> told = rewritten_files_text(rewritten);
  for (const Copied& copy : copied_)
    if (written_by_run(copy.copy))
      told.push_back(earlier_output_copied(shown_name(copy.file), shown_name(copy.copy)));
  return told;
}

namespace {

// True when `name` stands in one of `texts` as a name of its own (not inside a longer one: "A1" is not
// named by "A1_pgeom").
bool named_in(const std::string& name, const std::vector<std::string>& texts) {
  const auto part_of_name = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  const std::string sought = base::to_lower(name);
  for (const std::string& text : texts) {
    const std::string lower = base::to_lower(text);
    for (std::size_t at = lower.find(sought); at != std::string::npos; at = lower.find(sought, at + 1)) {
      const std::size_t end = at + sought.size();
      if ((at == 0 || !part_of_name(lower[at - 1])) && (end == lower.size() || !part_of_name(lower[end])))
        return true;
    }
  }
  return false;
}

}  // namespace

std::string StepOutcome::told_of_results(const std::vector<std::string>& told) const {
  std::vector<std::string> names;
  for (const StepOutput& output : outputs_) {
    const std::string name = shown_name(output.file);
    const bool rewritten = std::any_of(rewritten_.begin(), rewritten_.end(), [&](const RewrittenFile& file) {
      return base::iequals(file.name, output.file);
    });
    const bool listed = std::any_of(names.begin(), names.end(),
                                    [&](const std::string& earlier) { return base::iequals(earlier, name); });
    if (!rewritten && !listed && !named_in(name, told)) names.push_back(name);
  }
  return written_files_text(names);
}

void StepOutcome::answered_no(std::string what) {
  answered_no_.push_back(std::move(what));
}

std::string StepOutcome::fault_of(const StepOutput& output) const {
  const auto path = project_path(output.file);
  const std::string name = shown_name(output.file);
  const auto written = base::status_at(path);
  if (!written.reached() || !S_ISREG(written.status.st_mode)) return name + " was not written";
  if (base::written_time(written.status) < start_)
    return name + " was not written by this run (the one in the project is older)";
  if (is_datamine_file(output.file)) return datamine_fault(path, output);
  try {
    if (!output.fields.empty()) return csv_fault(path, output);
    return has_text_lines(path) ? std::string() : name + " holds no records";
  } catch (const base::RuntimeError& e) {  // what stands at its name is refused (base/input_file.h)
    return e.description();
  }
}

std::vector<std::string> StepOutcome::faults() const {
  std::vector<std::string> faults = causes_;
  // A run that set out to make nothing did nothing: no reef, domain or variable was chosen.
  if (outputs_.empty() && causes_.empty())
    faults.push_back(answered_no_.empty() ? kNothingChosen + to_choose_
                                          : kNothingMadeAnsweredNo + joined(answered_no_, "; ") + ")");
  for (const StepOutput& output : outputs_)
    if (std::string fault = fault_of(output); !fault.empty()) faults.push_back(std::move(fault));
  return faults;
}

bool StepOutcome::tell(std::string_view finished_message, int style) const {
  std::vector<std::string> found = faults();
  Settled settled = settle_replaced();
  for (std::string& what : settled.faults) found.push_back(std::move(what));
  const bool chain = in_chain_run();
  // The step's own words name the files it wrote over and, in its closing words, its results, first,
  // unless its other words do (a chain lists the steps it ran, and a step that ends silently names none).
  const bool closing_words = found.empty() && !finished_message.empty() && !chain;
  const bool silent = chain || (found.empty() && finished_message.empty());
  std::vector<std::string> told_after =
      silent ? std::vector<std::string>() : told_of_rewritten(closing_words);
  for (const std::string& what : notes_) told_after.push_back(what);
  for (std::string& what : settled.notes) told_after.push_back(std::move(what));
  if (!answered_no_.empty() && !outputs_.empty())
    told_after.push_back(kAnsweredNo + joined(answered_no_, "; "));
  if (closing_words && name_results_)
    if (std::string results = told_of_results(told_after); !results.empty())
      told_after.insert(told_after.begin(), std::move(results));
  const std::string notes = told_after.empty() ? std::string() : "\n\n" + joined(told_after, "\n");
  if (found.empty()) {
    // The step gives its own closing words where it has them (a chain step often has none); what the
    // person must learn however the run ends is told without them (in a chain, in its summary).
    if (!finished_message.empty())
      dialogs::msg_box(std::string(finished_message) + notes, style);
    else if (!told_after.empty())
      dialogs::msg_box(joined(told_after, "\n"), style);
    return true;
  }
  // A chain names the step in its own list: the reason is what is missing, first cause first.
  note_failure_reason(in_one_line(found));
  if (!chain)
    dialogs::msg_box(step_ + " did not finish:\n" + joined(found, "\n") + notes, dialogs::vbExclamation,
                     step_);
  return false;
}

bool StepOutcome::tell_part(std::string_view part, const StepOutput& output, int style,
                            std::string cause) const {
  const std::string fault = cause.empty() ? fault_of(output) : in_person_words(cause);
  if (in_chain_run()) return fault.empty();
  if (fault.empty())
    dialogs::msg_box(std::string(part) + " Complete", style);
  else
    dialogs::msg_box(std::string(part) + " did not finish:\n" + fault, dialogs::vbExclamation, step_);
  return fault.empty();
}
