#pragma once
// A benchmark's run as a process of its own: the program starts itself with arguments, waits for it,
// and takes from the system what the run cost (its wall time from start to exit, its processor time
// and its peak resident memory, from wait4()).
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace bench_support {

struct ChildRun {
  double seconds = 0;       // wall time from start to exit
  double cpu_seconds = 0;   // user and system time of the process
  double user_seconds = 0;  // the user time alone: the process's own work, without the kernel's for it
  double peak_mib = 0;
};

inline double seconds_of(const timeval& t) {
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

// Runs `program` with `args`; throws, naming `what`, when it does not end normally with status 0.
// `quiet`: what it prints goes to /dev/null. Its standard input is the file `input`, /dev/null when none
// is given.
inline ChildRun run_child_process(const std::filesystem::path& program, std::vector<std::string> args,
                                  const std::string& what, bool quiet = false,
                                  const std::filesystem::path& input = "/dev/null") {
  args.insert(args.begin(), program.string());
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
  if (quiet) posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error("cannot start " + program.string());
  int status = 0;
  struct rusage usage {};
  ::wait4(pid, &status, 0, &usage);
  const auto end = std::chrono::steady_clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error(what + " failed");
  return {std::chrono::duration<double>(end - start).count(),
          seconds_of(usage.ru_utime) + seconds_of(usage.ru_stime), seconds_of(usage.ru_utime),
          static_cast<double>(usage.ru_maxrss) / 1024};
}

// The median of `values` (not empty), and their least and greatest.
struct Spread {
  double median = 0, least = 0, greatest = 0;
};
inline Spread spread_of(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  const double median = n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  return {median, values.front(), values.back()};
}

// Runs `ours` and then `yardstick` (each giving a ChildRun) once per iteration, in turn, so that a
// machine whose speed drifts weighs on both alike; each iteration is timed by ours. The counters are
// medians over the pairs: both processor times and both user times, the ratio of the processor times,
// of the user times and of the wall times (each taken pair by pair), and both peaks; the ratios' least and
// greatest show how far the pairs spread on a shared machine. `name` names the yardstick's counters.
template <typename State, typename Ours, typename Yardstick>
void run_beside(State& state, const std::string& name, Ours ours, Yardstick yardstick) {
  std::vector<double> cpu, their_cpu, cpu_ratio, user, their_user, user_ratio, ratio, peak, their_peak;
  for (auto _ : state) {
    const ChildRun our_run = ours();
    const ChildRun their_run = yardstick();
    state.SetIterationTime(our_run.seconds);
    cpu.push_back(our_run.cpu_seconds);
    their_cpu.push_back(their_run.cpu_seconds);
    cpu_ratio.push_back(our_run.cpu_seconds / their_run.cpu_seconds);
    user.push_back(our_run.user_seconds);
    their_user.push_back(their_run.user_seconds);
    user_ratio.push_back(our_run.user_seconds / their_run.user_seconds);
    ratio.push_back(our_run.seconds / their_run.seconds);
    peak.push_back(our_run.peak_mib);
    their_peak.push_back(their_run.peak_mib);
  }
  if (ratio.empty()) return;
  const Spread wall = spread_of(ratio), processor = spread_of(cpu_ratio);
  state.counters["cpu_s"] = spread_of(cpu).median;
  state.counters[name + "_cpu_s"] = spread_of(their_cpu).median;
  state.counters["cpu_ratio"] = processor.median;
  state.counters["cpu_ratio_least"] = processor.least;
  state.counters["cpu_ratio_greatest"] = processor.greatest;
  state.counters["user_s"] = spread_of(user).median;
  state.counters[name + "_user_s"] = spread_of(their_user).median;
  state.counters["user_ratio"] = spread_of(user_ratio).median;
  state.counters["ratio"] = wall.median;
  state.counters["ratio_least"] = wall.least;
  state.counters["ratio_greatest"] = wall.greatest;
  state.counters["peak_MiB"] = spread_of(peak).median;
  state.counters[name + "_peak_MiB"] = spread_of(their_peak).median;
}

}  // namespace bench_support
