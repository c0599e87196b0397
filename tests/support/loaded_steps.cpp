// Every test of a program that uses the registry of steps starts from the steps its subsystems
// registered as the program loaded, as it would in a program of its own: a test that clears the
// registry or registers stand-in steps leaves nothing behind for the tests after it in one process.
#include <gtest/gtest.h>

#include "shell/step_registry.h"

namespace {

class LoadedStepsForEachTest : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override { shell::restore_registrations_as_loaded(); }
};

class LoadedSteps : public ::testing::Environment {
 public:
  void SetUp() override {
    shell::keep_registrations_as_loaded();
    ::testing::UnitTest::GetInstance()->listeners().Append(new LoadedStepsForEachTest);
  }
};

[[maybe_unused]] ::testing::Environment* const kLoadedSteps =
    ::testing::AddGlobalTestEnvironment(new LoadedSteps);

}  // namespace
