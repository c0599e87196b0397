#pragma once
// What the tools that table mining-block models one after another into whittle_log.csv share (the
// PGE, copper and nickel blocks, and the Vek project's reef blocks):
//  - the windows hidden while they run and put back at every ending;
//  - the progress line, "Create Resource Table <model> (model i of n)";
//  - a model that cannot be tabled (no model file, an extract not written or cut short) is noted and
//    the run goes on; at the end those models are named as what kept the run from finishing, and
//    only a run that tabled every model says "Complete" (with the cells left undiluted counted);
//  - the reading of a model's two cell extracts, header.csv (XC, YC, ZC, IJK, XINC, YINC, ZINC) and
//    _tmpres.csv (nineteen items: two of the tool's own, SG, one more of its own, CW, TP1..TP7,
//    GP1..GP7), each after a line of field names, optionally diluted to a channel width of 1.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "reporting/cell_counting.h"
#include "reporting/mining_block_classes.h"
#include "shared/step_outcome.h"

class Procedure;
namespace platform {
class DatamineObject;
}

// A name asked in an input box with an empty title (a reef code, a perimeter file), which goes into
// the commands: a plain name, asked again until it is one; nothing when the user cancelled.
std::optional<std::string> ask_mining_block_name(const char* prompt, const char* preset);

// The number of blocks asked in an input box with an empty title: a whole number from 0 to 1000,
// asked again until it is one; nothing when the user cancelled.
std::optional<int> ask_block_count(const char* prompt);

// The extra answers that set every absent TP1..TP7 to 0, each followed by a blank: an absent class holds
// nothing of its cell. An absent grade stays absent: it is never taken for 0 g/t.
std::string absent_classes_to_zero();

// Removes `csv`, sends the output command that writes it, `unloads` x "unload-all-data", the wait,
// and requires the file: "<model>: no <csv> was written" otherwise.
void send_extract(platform::DatamineObject& dm, const std::string& command, const std::string& csv,
                  int unloads, const std::string& model);

// Removes _tmpw, sends the extra command that copies `model` into it with its absent class values
// set to 0, two unloads and the wait; "no model file <model>" when no _tmpw was written.
void copy_model_to_tmpw(platform::DatamineObject& dm, const std::string& model);

// The start of a model's reading: "unload-all-data", the wait, the model copied to _tmpw
// (copy_model_to_tmpw) and its cell geometry written to header.csv, followed by `unloads` unloads.
void extract_model_geometry(platform::DatamineObject& dm, const std::string& model, int unloads);

// The labels of the seven rows: "0", then the grades of cur_cutoff.txt as written there (at most six).
std::vector<std::string> mining_block_row_labels();

struct ModelExtract {
  MiningBlockTable table;
  long cells = 0;            // the cells counted
  std::vector<float> means;  // of the averaged items, in the order asked; 0 without cells
  AbsentCells absent;        // the cells left out, or left out of a mean, for a value they lack
};

// Reads header.csv and _tmpres.csv in lockstep, one cell per line. `averaged` are positions (from 0)
// of _tmpres.csv items whose mean over the cells is wanted (taken before any dilution; a cell whose
// item is absent is left out of its mean). A cell counts by the rule of cell_counting.h: one without
// an SG above 0, or with a class whose TP is above 0 and whose GP is absent, is left out.
ModelExtract read_model_extracts(const std::vector<std::size_t>& averaged, bool diluted,
                                 long& undiluted_cells);

// Appends `text` to whittle_log.csv in the current directory.
void append_whittle_block(const std::string& text);

class MiningBlockModelRun {
 public:
  // Hides the main window, the cut-off form and the background window and shows the progress window;
  // a failure of the procedure puts them back. `step` names the run to the person ("The mining-block
  // tables").
  MiningBlockModelRun(Procedure& p, std::string step);
  bool diluted = false;
  long undiluted_cells = 0;
  // Tables the `index`-th model of `count` through `table`: stores its name in g_current_file and
  // shows the progress line. A runtime error of `table` makes the model one that was not tabled.
  void table(const std::string& model, int index, int count, const std::function<void()>& table);
  // The cells of `model` left out for a value they lack, told after the closing words.
  void note_absent(const std::string& model, const AbsentCells& absent);
  // Releases the package and the files, tells the outcome ("Complete" with what the user must know, or
  // the models not tabled), and puts the windows back.
  void finish(Procedure& p);
  // Puts the windows back (also when the run ends before its first model).
  static void restore_windows();

 private:
  std::vector<std::string> not_tabled_;
  int tabled_ = 0;
  StepOutcome outcome_;
};
