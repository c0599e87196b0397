#pragma once
// The package's refusals told in the person's words. A refusal speaks of commands, working files and
// parameters; the person knows steps, project files and the boxes of the forms:
//   "Datamine command compdh failed: file BHADD does not exist"
//       -> "BHADD is missing. Data Compilation makes it."
//   "Datamine command extra failed: file _tmpcheck does not exist: field TP1 is not in the file"
//       -> "field TP1 is not in the file"            (a missing working file's cause, when known)
//   "Datamine command extra wrote no _tmpw from A1_finmod: field TP3 is not in the file"
//       -> "A1_finmod: field TP3 is not in the file"   (a working file read: the reason alone)
//   "Datamine command copy failed: file _tmpstr does not exist"
//       -> "the working file _tmpstr was not written before"
//   "Datamine command compdh failed: @INTERVAL must be above zero"
//       -> "Composite Interval must be above 0"
// Any other text passes unchanged, but that a working file is told as one, by its name.
#include <string>
#include <string_view>

std::string in_person_words(std::string_view reason);

// The text ended by a full stop, which a missing file's sentence ("... Data Compilation makes it.")
// already has: "<step> stopped: " + as_sentence(reason).
std::string as_sentence(std::string_view text);

// True for the name of a step's working file ("_tmpcheck", "_tvpar2.csv", "_tmpstr.dm").
bool is_working_file(std::string_view name);
