// The per-block work of the post-processing steps on a million blocks: the confidence limits and
// their rows, the SMU grade-tonnage above six cut-offs and its rows, the parcels classes and rows, and
// the fixed-column part lines of the proportion import.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "base/text_rules.h"
#include "combination/split_class_import.h"
#include "postprocessing/change_of_support.h"
#include "postprocessing/confidence_limits.h"
#include "postprocessing/ldc_post_processing.h"
#include "postprocessing/parcels.h"

namespace {

constexpr int kBlocks = 1'000'000;
const std::vector<double> kCutoffs = {.5, .7, .9, 1.1, 1.5, 2};
const std::vector<float> kCutoffsSingle = {.5f, .7f, .9f, 1.1f, 1.5f, 2.f};

// A spread of estimates and variances that stays away from the special cases.
double estimate(int i) {
  return .2 + (i % 997) * .005;
}
double variance(int i) {
  return .05 + (i % 313) * .002;
}

void ConfidenceLimitRows(benchmark::State& state) {
  const InformationEffect ie{1.2f, .2, 1.1f, "AU", "SK", 0};
  for (auto _ : state) {
    std::size_t bytes = 0;
    for (int i = 0; i < kBlocks; ++i) {
      const KrigedBlock block{1000.0 + i % 1000, 2000.0 + i / 1000, 300, estimate(i), variance(i), 1};
      const auto limit =
          confidence_block(block.estimate, block.variance, ie.average_grade, ie.block_variance, 0);
      bytes += confidence_limit_row(block, ie, limit).size();
    }
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["blocks"] = kBlocks;
}

void SmuGradeTonnageRows(benchmark::State& state) {
  for (auto _ : state) {
    std::size_t bytes = 0;
    for (int i = 0; i < kBlocks; ++i) {
      const LimitLine line{1000.0 + i % 1000,
                           2000.0 + i / 1000,
                           300,
                           estimate(i),
                           variance(i),
                           1,
                           .2,
                           1.1,
                           40,
                           60,
                           "AU",
                           "SK",
                           0};
      const auto smu = smu_above_cutoffs(line.z, line.vk, line.vd, line.m, line.flag, kCutoffs);
      bytes += smu_gtc_row(line, smu).size();
    }
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["blocks"] = kBlocks;
}

void ParcelRowsAndPartLines(benchmark::State& state) {
  const auto smu = smu_above_cutoffs(1, .3, .2, 1, 0, kCutoffs);
  std::vector<float> p(smu.p.begin(), smu.p.end()), g(smu.g.begin(), smu.g.end());
  for (auto _ : state) {
    std::size_t bytes = 0;
    for (int i = 0; i < kBlocks; ++i) {
      SmuLine line{1000.0 + i % 1000, 2000.0 + i / 1000, 300, estimate(i), 1, 40.94, 75, "AU", "SK", p, g};
      const auto classes = parcel_classes(line.estimate, line.propgr, line.p, line.g, kCutoffsSingle);
      bytes += parcel_row(line, classes).size();
      std::vector<double> first = {classes.gp[0]}, second;
      for (std::size_t k = 1; k < 5; ++k) first.insert(first.end(), {classes.tp[k], classes.gp[k]});
      for (std::size_t k = 5; k < 7; ++k) second.insert(second.end(), {classes.tp[k], classes.gp[k]});
      bytes +=
          class_part_line({line.x, line.y, line.z_coord, classes.t, classes.z, classes.tp[0]}, first).size();
      bytes += class_part_line({line.x, line.y, line.z_coord, classes.t}, second).size();
    }
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["blocks"] = kBlocks;
}

// The LM block loop: 10,000 panels of 100 SMU blocks each, pooled, handed out and written.
void LdcLmBlockLoop(benchmark::State& state) {
  constexpr int kPanels = 10'000, kPerPanel = kBlocks / kPanels;
  std::vector<LdcBlock> panel;
  for (int i = 0; i < kPerPanel; ++i) {
    LdcBlock b;
    b.index = "1,1,1";
    b.propgr = 1;
    b.classes.au = estimate(i);
    for (int k = 0; k < kLdcClasses; ++k) {
      b.classes.tp.push_back(1.0 / kLdcClasses);
      b.classes.gp.push_back(.3 + k * .4 + (i % 7) * .01);
    }
    b.xc = i;
    panel.push_back(b);
  }
  std::vector<SmuClasses> classes;
  for (const auto& b : panel) classes.push_back(b.classes);
  for (auto _ : state) {
    std::size_t bytes = 0;
    for (long lm = 1; lm <= kPanels; ++lm) {
      const auto pooled = pool_lm_block(classes);
      const auto allocation = allocate_ldc(pooled, classes);
      for (std::size_t i = 0; i < panel.size(); ++i) {
        bytes += ldc_row(panel[i], allocation.au_ldc[i]).size();
        bytes += naublk_row(panel[i], allocation.au_ldc[i], pooled, "A1", "1", lm).size();
      }
    }
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["blocks"] = kBlocks;
}

}  // namespace

BENCHMARK(LdcLmBlockLoop)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ConfidenceLimitRows)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(SmuGradeTonnageRows)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ParcelRowsAndPartLines)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
