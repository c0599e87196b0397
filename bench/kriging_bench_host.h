#pragma once
// The host of the kriging benchmarks: the package runs, the word processor does not (the kriging
// log is kept in the stand-in's document model).
#include <string>
#include <string_view>

#include "platform/companions.h"

namespace bench_support {

class KrigingBenchHost : public platform::HostUtility {
 public:
  std::string Encode(std::string_view text) override { return std::string(text); }
  std::string Common_GetComputerName() override { return "BENCH"; }
  std::string Common_GetDatabasePath() override { return ""; }
  bool ProcessRunning(std::string_view executable, int) override { return executable != "WINWORD.exe"; }
};

}  // namespace bench_support
