#pragma once
// dmcmd run as a person runs it from a shell: `dmcmd -C DIR ARGS` with the arguments quoted as a shell
// reads them, fed a text on standard input, optionally in a drive map of its own; what it printed and
// its exit code. For the test programs built with DMCMD_PATH, the dmcmd of the build.
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#ifndef DMCMD_PATH
#error "dmcmd_run.h needs DMCMD_PATH, the dmcmd of the build"
#endif

namespace testing_support {

// What of dmcmd's printing a run keeps.
enum class DmcmdKeeps { Output, Errors, Both, Nothing };

struct DmcmdRun {
  std::string printed;
  int code = 0;
};

struct DmcmdCall {
  std::string dir;    // -C: a Windows path of the drive map or a host folder
  std::string args;   // as a shell reads them: "'copy &IN=a &OUT=b' 'del &IN=b'"
  std::string input;  // standard input
  DmcmdKeeps keeps = DmcmdKeeps::Output;
  std::string drives;                // OXV_DRIVES for the run; the test's own when empty
  std::string program = DMCMD_PATH;  // a copy of it elsewhere, if need be
};

inline DmcmdRun run_dmcmd(const DmcmdCall& call) {
  // Standard input comes from a file of its own, outside the folder the run works in.
  std::string input_file = (std::filesystem::temp_directory_path() / "dmcmd-input-XXXXXX").string();
  const int fd = ::mkstemp(input_file.data());
  if (fd < 0) return {"cannot make the input file", -1};
  ::close(fd);
  std::ofstream(input_file, std::ios::binary) << call.input;
  const char* redirect = call.keeps == DmcmdKeeps::Output   ? " 2>/dev/null"
                         : call.keeps == DmcmdKeeps::Errors ? " 2>&1 >/dev/null"
                         : call.keeps == DmcmdKeeps::Both   ? " 2>&1"
                                                            : " >/dev/null 2>&1";
  const std::string line = (call.drives.empty() ? "" : "OXV_DRIVES='" + call.drives + "' ") + "'" +
                           call.program + "' -C '" + call.dir + "' " + call.args + " <'" + input_file + "'" +
                           redirect;
  DmcmdRun run;
  FILE* pipe = ::popen(line.c_str(), "r");
  char buffer[256];
  while (pipe && fgets(buffer, sizeof buffer, pipe)) run.printed += buffer;
  const int status = pipe ? ::pclose(pipe) : -1;
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::filesystem::remove(input_file);
  return run;
}

}  // namespace testing_support
