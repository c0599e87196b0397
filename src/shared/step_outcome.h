#pragma once
// A step's outcome read from what it wrote. A run of a step holds a StepOutcome from its start; it
// expects the files it makes (as the table of step_outputs.h declares them for the run's names, or
// given), notes the causes it meets on its way (a dip domain it could not estimate) and, at its end,
// tells the outcome through tell(): only when every output
//   - exists in the project directory,
//   - was written by this run (after its start),
//   - has records, and
//   - carries a value in some record of each of its required fields (a text output with required
//     fields names its fields on its first line, as the package writes a CSV)
// and no cause was noted does the person get the step's own closing words ("Complete"). Otherwise
// the step did not finish (as does a run that set out to make no file: nothing was chosen to work
// on, and the step says what was to be chosen): the person is told what is missing and why, the first cause
// first, in their words (person_words.h: a missing project file with the step that makes it).
//
//   StepOutcome outcome("Grade Estimation");
//   ...
//   outcome.expect({.reefs = {"A1"}, .variables = {"AU"}, .type = "ALL1"});
//   if (outcome.tell("Complete", dialogs::vbInformation)) g_step_done = kTrue;
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/kept_aside.h"
#include "shared/output_fate.h"
#include "shared/step_outputs.h"

// What a step tells when it set out to make nothing, unless it names what was to be chosen itself.
inline constexpr const char* kReefsToChoose =
    "tick the reefs (and choose the variables) the step is to make its files for";

class StepOutcome {
 public:
  // The run of `step` (as the person knows it) starts now. `to_choose` says what the person chooses
  // for the step to work on, as told when nothing was: "tick the groups of files ...".
  explicit StepOutcome(std::string step, std::string to_choose = kReefsToChoose);
  // A result the run did not make is put back as it was (see replace()). Untold (the run stopped on
  // an error), the channels still writing its outputs are dropped first, so that no half-written
  // output is put in place after it: a run holds its StepOutcome inside its procedure's body.
  ~StepOutcome();
  StepOutcome(const StepOutcome&) = delete;
  StepOutcome& operator=(const StepOutcome&) = delete;

  const std::string& step() const { return step_; }

  // The files the table declares for the step under these names.
  void expect(const RunNames& names);
  // A file the run makes, with the fields that must carry values.
  void expect(StepOutput output);
  // The same for a file the run writes over that an empty or failed run must not leave under the
  // result's name: called before the run first writes it, it keeps the earlier file aside
  // (kept_aside.h). When the earlier file cannot be kept aside (a link in its place or at the kept
  // name, a full disk), the run must not go on to write over it: the earlier file is left as it was
  // and error 75 is raised with why, which stops the run, and its procedure's handler tells it.
  // When the output is no result once the run is told (or the run ends on an error, untold), the
  // earlier file is put back as it was, or the run's file is removed where there was none; an output
  // that is a result stays.
  void replace(StepOutput output);
  // The same for a file others read under its name (the slice the mine planners' package reads),
  // whose earlier file must never stand under that name once the run has begun, not even put back
  // when the run makes no result: an earlier one would pass for this run's. Called before the run
  // first writes it, it moves the earlier file to `aside`, a name of the project directory that no
  // reader takes for the output, or removes it when `aside` is empty. When the output is a result the
  // file this run kept aside goes. Otherwise the run says where the earlier file is (one an earlier run
  // kept aside too), with its faults or, stopped on an error, with the reason its handler tells: "The
  // earlier gc_model.csv is kept as gc_model_earlier.csv, so that it is not taken for this run's." An
  // earlier file that cannot be moved or removed (a link, a read-only file) stops the run with error 75
  // before anything is written, and is left as it was. A file already at `aside` is not this run's: it
  // stays, and the earlier file waits under the first free name "<stem>_2<ext>", "<stem>_3<ext>", ...;
  // a result removes only the file this run put aside, and says so after its closing words.
  void set_aside(StepOutput output, std::string aside = {});
  // What became of the earlier files set aside, for words the run gives itself when it ends before
  // its outcome is told (a box it refuses): one sentence each, none when there was no earlier file.
  std::vector<std::string> told_of_earlier() const;
  // Something the run met that keeps it from finishing, told before what is missing from its outputs.
  void cause(std::string why);
  // Something the run did that the person must learn however it ends ("bha held 2022 samples and now
  // holds the 184 ..."): told after the closing words, or after what kept the run from finishing.
  void note(std::string what);

  // A file the run wrote over in its place that is not one of its results (a start model it gave the
  // fields the step reads), with how it changed it; and a copy `copy` the run made of `file` before
  // writing over it. Each is named after the closing words however the run ends, once the run has
  // written it: "Rewritten: A1stm (given CW, VT and DIP of 1 for want of CW)." A result rewritten
  // in place is named so in the step's own closing words alone.
  void rewrote(std::string file, std::string how = {});
  void copied(std::string file, std::string copy);
  // The step's own closing words name its results after them, those its other words do not name
  // already: "complete\n\nWritten: A1_pgeom." (not in a chain run, which lists the steps it ran).
  void name_results() { name_results_ = true; }

  // A part of the run (a reef's domain and dip domain) the person answered No to when asked: told
  // after the closing words, and, when the run made nothing, in place of "nothing was chosen".
  void answered_no(std::string what);

  // What keeps the run from being finished, first cause first; empty when it finished.
  std::vector<std::string> faults() const;

  // Tells the outcome. Finished: `finished_message` with `style` (none when empty: a step that ends
  // silently, as many do in a chain run, unless it has notes, which are told alone), and true. Otherwise
  // "<step> did not finish:" with the faults, as a box (outside a chain run) and as the reason a chain gives
  // for the step (note_failure_reason()), and false. The notes follow in the box, after an empty line.
  bool tell(std::string_view finished_message, int style) const;
  // Tells one part of the run as it ends (a reef of a run over several, shown to the person before the
  // next): "<part> Complete" when `output` is a result of this run, else "<part> did not finish:" with
  // what is wrong with it (or `cause`, something the part met that keeps it from finishing); outside a
  // chain run only (a chain tells the step as a whole). The run's own outcome is still told by tell().
  // True when the part is a result.
  bool tell_part(std::string_view part, const StepOutput& output, int style, std::string cause = {}) const;

 private:
  std::string fault_of(const StepOutput& output) const;
  // True when the project file `file` was written since the run began.
  bool written_by_run(const std::string& file) const;
  // True when `file` is one of the run's results.
  bool is_result(const std::string& file) const;
  // What became of the files the run wrote over or copied, one sentence each kind; results it wrote
  // over only `with_results` (in its own closing words).
  std::vector<std::string> told_of_rewritten(bool with_results) const;
  // "Written: ..." of the results the other words do not name already (`told`).
  std::string told_of_results(const std::vector<std::string>& told) const;
  // What became of the earlier files as the run settles them.
  struct Settled {
    std::vector<std::string> faults;  // of outputs that are no result: "rt_compALL1: the earlier one is kept"
    std::vector<std::string> notes;   // of results: "The earlier gc_model.csv, kept as ..., was removed."
  };
  // Puts back, or takes away, each replaced output that is no result, drops the earlier file this run
  // kept aside for each output set aside that is a result, and answers what became of each.
  Settled settle_replaced() const;
  struct SetAside;
  // Whether an earlier file of `earlier` is kept: set aside by this run, or by an earlier one.
  bool earlier_file_kept(const SetAside& earlier) const;

  struct Replaced {
    std::string file;
    bool had_earlier;
    base::KeptAside kept;
  };

  std::string step_;
  std::string to_choose_;
  std::filesystem::file_time_type start_;
  std::vector<StepOutput> outputs_;
  std::vector<std::string> causes_;
  std::vector<std::string> notes_;
  std::vector<std::string> answered_no_;
  std::vector<RewrittenFile> rewritten_;  // by their project file names
  struct Copied {
    std::string file;
    std::string copy;
  };
  std::vector<Copied> copied_;
  std::vector<Replaced> replaced_;
  struct SetAside {
    std::string file;
    std::string aside;  // empty: the earlier file was removed
    bool had_earlier;
  };
  std::vector<SetAside> set_aside_;
  bool name_results_ = false;
  mutable bool settled_ = false;  // the replaced outputs are put back or kept
};

// True when the Datamine file `file` of the project directory has records and each of `fields`
// carries a value in one of them: whether a run has something to write under a result's name.
bool carries_values(const std::string& file, const std::vector<std::string>& fields);

// The records of the Datamine file `file` of the project directory; none when there is no such file
// or it cannot be read.
std::optional<std::size_t> records_of(const std::string& file);

// True while a chain runs its steps (the batch flag set, or the short-term chain's code 62): boxes
// are not shown; a step's outcome goes to the chain.
bool in_chain_run();
