#pragma once
// Where a chain stops. A chain runs its ticked steps in order, each taking what the steps before it
// wrote. Once a step did not finish, its output is no result, and a later step would take it (or what
// an earlier run left under its name) as its input and report finished on it: the later steps are
// not run, and the chain names each of them with the step that stopped it.
//
// A chain holds its ChainStop while it runs its steps: meanwhile a step that cannot go on tells why
// to the chain (step_refusal.h), whose summary names it with the step, rather than in a box that
// would halt the run half-way.
#include <string>

// What a chain tells when Apply is pressed with no step ticked.
inline constexpr const char* kNoStepTicked =
    "No step is ticked, so nothing was run. Tick the steps to run, then Apply.";

class ChainStop {
 public:
  ChainStop() { ++held(); }
  ~ChainStop() { --held(); }
  ChainStop(const ChainStop&) = delete;
  ChainStop& operator=(const ChainStop&) = delete;

  // True while a chain runs its steps.
  static bool chain_runs_steps() { return held() > 0; }

  // Whether a step has failed: the steps after it are not run.
  bool stopped() const { return !failed_step_.empty(); }
  // The step `caption` did not finish (the first such step is the one that stops the chain).
  void stop_at(const std::string& caption) {
    if (!stopped()) failed_step_ = caption;
  }
  // A later step, named as not run: "6) Combine Geo and Grade Models (not run: 5) Create Krig Model did
  // not finish)".
  std::string not_run(const std::string& caption) const {
    return caption + " (not run: " + failed_step_ + " did not finish)";
  }

 private:
  static int& held() {
    static int count = 0;
    return count;
  }

  std::string failed_step_;
};
