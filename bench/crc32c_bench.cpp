// The table files' checksum (CRC-32C) beside memcpy of the same buffer: what checking a block costs
// against what merely moving it costs. Each round checksums a buffer and copies it into a second
// one, in turn, so that a shared machine whose speed drifts weighs on both alike, each timed by the
// processor time it took. The counters give both rates in GB/s (medians over the rounds) and the
// median, least and greatest ratio of the checksum's time to the copy's (the target on 64 MiB: at
// most 1.5). The sizes run from what stays in the processor's caches to 64 MiB, which does not.
// BM_Crc32cByInstructionBesideMemcpy gives the same for the processor's CRC instruction alone, where
// no carry-less multiplication folds the bytes.
//
//   cmake -S . -B build/rel -G Ninja -DCMAKE_BUILD_TYPE=Release -DOXV_BUILD_TESTS=OFF -DOXV_BUILD_VIEW=OFF
//   cmake --build build/rel --target oxv_bench_crc32c && build/rel/bench/oxv_bench_crc32c
#include <benchmark/benchmark.h>
#include <time.h>

#include <cstring>
#include <random>
#include <vector>

#include "child_process.h"
#include "platform/datamine/crc32c.h"

namespace {

using Checksum = std::uint32_t (*)(const void*, std::size_t, std::uint32_t);

double thread_seconds() {
  timespec now{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The processor time of `work`: a machine shared with other work takes the processor away now and
// then, which the time on the clock would count.
template <typename Work>
double seconds_of(Work&& work) {
  const double start = thread_seconds();
  work();
  return thread_seconds() - start;
}

void checksum_beside_memcpy(benchmark::State& state, Checksum checksum) {
  const auto size = static_cast<std::size_t>(state.range(0));
  std::vector<unsigned char> from(size), to(size);
  std::mt19937_64 random(3720);
  for (auto& byte : from) byte = static_cast<unsigned char>(random());
  std::memcpy(to.data(), from.data(), size);  // both buffers' pages made before any is timed
  // Enough repeats of a small buffer that a round is long beside the clock's resolution.
  const std::size_t repeats = std::max<std::size_t>(1, (std::size_t{64} << 20) / size);
  std::vector<double> checksum_s, copy_s, ratios;
  std::uint32_t crc = 0;
  for (auto _ : state) {
    const double summed = seconds_of([&] {
      for (std::size_t r = 0; r < repeats; ++r) crc = checksum(from.data(), size, crc);
    });
    benchmark::DoNotOptimize(crc);
    const double copied = seconds_of([&] {
      for (std::size_t r = 0; r < repeats; ++r) {
        std::memcpy(to.data(), from.data(), size);
        benchmark::ClobberMemory();
      }
    });
    state.SetIterationTime(summed);
    checksum_s.push_back(summed);
    copy_s.push_back(copied);
    ratios.push_back(summed / copied);
  }
  const double bytes = static_cast<double>(size) * static_cast<double>(repeats);
  const auto ratio = bench_support::spread_of(ratios);
  state.counters["checksum_GBps"] = bytes / bench_support::spread_of(checksum_s).median / 1e9;
  state.counters["memcpy_GBps"] = bytes / bench_support::spread_of(copy_s).median / 1e9;
  state.counters["time_ratio"] = ratio.median;
  state.counters["time_ratio_least"] = ratio.least;
  state.counters["time_ratio_greatest"] = ratio.greatest;
}

void BM_Crc32cBesideMemcpy(benchmark::State& state) {
  checksum_beside_memcpy(state, platform::dm::crc32c);
}
void BM_Crc32cByInstructionBesideMemcpy(benchmark::State& state) {
  checksum_beside_memcpy(state, platform::dm::detail::crc32c_by_instruction);
}

// From what stays in the processor's caches to 64 MiB, which does not.
void sizes(benchmark::internal::Benchmark* run) {
  run->Arg(4 << 10)->Arg(1 << 20)->Arg(64 << 20)->Iterations(15)->UseManualTime()->Unit(
      benchmark::kMillisecond);
}
BENCHMARK(BM_Crc32cBesideMemcpy)->Apply(sizes);
BENCHMARK(BM_Crc32cByInstructionBesideMemcpy)->Apply(sizes);

}  // namespace

BENCHMARK_MAIN();
