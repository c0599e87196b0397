#pragma once
// The one table of the project's files and the steps that make them. Each row names a step as the
// person knows it, a file it makes (a pattern over the run's names) and the fields of that file that
// must carry values for the file to be a result. The table answers two questions:
//   - which files, with which fields, a run of a step must have written (declared_outputs), for the
//     outcome check of step_outcome.h;
//   - which step makes a file the person lacks (maker_of), for every message that says a project
//     file is missing: "BHADD is missing. Data Compilation makes it."
//
// Patterns hold the run's names in braces: {reef} (a reef code), {dom} (a domain or dip-domain
// number), {var} (an estimation variable), {ft} (the composite type, "ALL1") and {pfx} (the prefix of
// rotated or short-term work: "", "rt_", "st_"). File names compare without regard to case, with or
// without the ".dm" of a Datamine file.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One file a run makes and the fields in it that must carry a value in some record.
struct StepOutput {
  std::string file;  // as in the project directory: "A1_krig_ALL1.dm"
  std::vector<std::string> fields{};
  // For a block model that must grade all of its reef: the proportion field (PROPG) whose records
  // above 0 must each carry a value of every one of `fields`. A model that leaves part of the reef
  // without a grade is no result.
  std::string reef_proportion{};
};

// The names of one run, which fill the patterns.
struct RunNames {
  std::vector<std::string> reefs{};
  std::vector<std::string> domains{};
  std::vector<std::string> variables{};
  std::string type{};    // {ft}
  std::string prefix{};  // {pfx}
};

// The files `step` makes under these names (a pattern over reefs or domains for each of them), in
// the table's order. A step the table does not know makes nothing it declares.
std::vector<StepOutput> declared_outputs(std::string_view step, const RunNames& names);

// The step that makes `file` ("bhadd", "A1stm.dm", "vA1d11_AU_ALL1"), when the table knows one: a
// step of the site suite only in its site profile (g_site_profile).
std::optional<std::string> maker_of(std::string_view file);

// The sentence that tells who makes `file`: "Data Compilation makes it.", or, for a file no step
// makes, that it comes from the site. `called` names the file in the sentence ("it" when empty):
// "No step of the workbench makes reef_per.dm: put the site's file into the project."
std::string made_by_sentence(std::string_view file, std::string_view called = {});
