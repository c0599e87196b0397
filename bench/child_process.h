#pragma once
// A benchmark's run as a process of its own: the program starts itself with arguments, waits for it,
// and takes from the system what the run cost (its wall time from start to exit, its processor time
// and its peak resident memory, from wait4()).
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace bench_support {

struct ChildRun {
  double seconds = 0;      // wall time from start to exit
  double cpu_seconds = 0;  // user and system time of the process
  double peak_mib = 0;
};

inline double seconds_of(const timeval& t) {
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

// Runs `program` with `args`; throws, naming `what`, when it does not end normally with status 0.
inline ChildRun run_child_process(const std::filesystem::path& program, std::vector<std::string> args,
                                  const std::string& what) {
  args.insert(args.begin(), program.string());
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
    throw std::runtime_error("cannot start " + program.string());
  int status = 0;
  struct rusage usage {};
  ::wait4(pid, &status, 0, &usage);
  const auto end = std::chrono::steady_clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error(what + " failed");
  return {std::chrono::duration<double>(end - start).count(),
          seconds_of(usage.ru_utime) + seconds_of(usage.ru_stime),
          static_cast<double>(usage.ru_maxrss) / 1024};
}

// Runs `ours` and then `yardstick` (each giving a ChildRun) once per iteration, each iteration timed
// by ours, and sets the counters of the last pair: both processor times and their ratio, the ratio
// of the wall times, and both peaks; `name` names the yardstick's counters.
template <typename State, typename Ours, typename Yardstick>
void run_beside(State& state, const std::string& name, Ours ours, Yardstick yardstick) {
  ChildRun our_run, their_run;
  for (auto _ : state) {
    our_run = ours();
    their_run = yardstick();
    state.SetIterationTime(our_run.seconds);
  }
  state.counters["cpu_s"] = our_run.cpu_seconds;
  state.counters[name + "_cpu_s"] = their_run.cpu_seconds;
  state.counters["cpu_ratio"] = our_run.cpu_seconds / their_run.cpu_seconds;
  state.counters["ratio"] = our_run.seconds / their_run.seconds;
  state.counters["peak_MiB"] = our_run.peak_mib;
  state.counters[name + "_peak_MiB"] = their_run.peak_mib;
}

}  // namespace bench_support
