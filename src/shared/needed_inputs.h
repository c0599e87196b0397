#pragma once
// A command refused by the package for want of a project file the step needs: the step stops with an
// error that says so in the program's words - which file, and which step makes it - rather than with
// the package's refusal. The step's handler logs that error and the person is told which step stopped
// and why. Nothing is tested beforehand: a run whose files are all there sends exactly its commands.
#include <string>
#include <vector>

#include "platform/datamine.h"

// A project file a command reads (a Datamine file, named without ".dm") and what to tell the person
// when it is not there: "Reef A1 has no dip points (A1dippnt): run Dip Perimeters for reef A1 first."
struct NeededInput {
  std::string file;
  std::string when_missing;
};

// Sends `command`; when the package refuses it and one of `inputs` is not in the current directory,
// raises "File not found" with that input's text instead. Other refusals pass on as they are.
void parse_needing(platform::DatamineObject& dm, const std::string& command,
                   const std::vector<NeededInput>& inputs);

// The text of the first of `inputs` that is not in the current directory; empty when all are there.
std::string missing_input(const std::vector<NeededInput>& inputs);
