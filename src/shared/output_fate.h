#pragma once
// The words that tell what became of a step's earlier output, below both a step's outcome
// (step_outcome.h) and the failure handler (procedure_failure.h), which each tell them: neither needs
// the other to say it.
#include <string>
#include <vector>

// What became of the earlier `name` (as the person knows it): removed when `aside` is empty, else kept
// under the name `aside`. "The earlier gc_model.csv is kept as gc_model_earlier.csv, so that it is not
// taken for this run's."
std::string earlier_output_fate(const std::string& name, const std::string& aside = {});

// The same once a run that wrote its own removed the earlier file it had kept under `aside`: "The
// earlier gc_model.csv, kept as gc_model_earlier.csv while the run wrote its own, was removed."
std::string earlier_output_gone(const std::string& name, const std::string& aside);

// The results a finished run wrote, named after its closing words: "Written: A1_pgeom, B_pgeom.".
// Empty when there are none.
std::string written_files_text(const std::vector<std::string>& names);

// A file a run wrote over in its place that is not one of its results (a start model it gave the
// fields it reads), with how it changed it.
struct RewrittenFile {
  std::string name;      // as the person knows it: "A1stm"
  std::string how = {};  // "given CW, VT and DIP of 1 for want of CW"
};

// The files a run wrote over, one sentence for the files changed alike, in the order the run first
// changed one of them: "Rewritten: A1stm, Bstm (given CW, VT and DIP of 1 for want of CW)."
std::vector<std::string> rewritten_files_text(const std::vector<RewrittenFile>& files);

// What became of an earlier file the run copied before writing over it: "The earlier vparA1_AU_ALL1 is
// kept as _vparA1_AU_ALL1_old."
std::string earlier_output_copied(const std::string& name, const std::string& copy);
