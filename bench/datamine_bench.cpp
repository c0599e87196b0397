// How long the stand-in takes for the borehole import's heavy commands: the desurvey and merge of
// 10,000 holes of 50 samples, and sortx, join and output of a million records. And what checking the
// files' checksums costs holes3d: the same 500,000 samples read from files with checksums and from
// files of the format before checksums, side by side. And what a small command costs beyond its work
// (BM_SmallCommands), paid hundreds of times on the main road.
//
// BM_Holes3dBesideNumpy runs holes3d as a process of its own and, beside it, the same work written
// with numpy (holes3d_numpy.py beside this file, run by /usr/bin/python3 with Debian's python3-numpy),
// on the same files, five pairs in turn; the counters give the medians of both processor times, of
// their ratio and of both peaks, and the least and greatest ratio of the pairs.
//
//   cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DOXV_BUILD_TESTS=OFF -DOXV_BUILD_VIEW=OFF
//   cmake --build build/bench --target oxv_bench_datamine && build/bench/bench/oxv_bench_datamine
//
// "--write-drillholes HOLES FOLDER" writes col, sur, ass and zone into FOLDER, where
// "dmcmd -C FOLDER '<the holes3d command of this file>'" and "python3 holes3d_numpy.py FOLDER" do
// the same work, for timing both from outside.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>

#include "base/drives.h"
#include "bench_project.h"
#include "child_process.h"
#include "platform/datamine.h"
#include "platform/datamine/table.h"
#include "platform/datamine/table_file.h"

namespace {

using platform::dm::FieldType;
using platform::dm::Table;

using bench_support::BenchProject;

std::string hole_name(std::size_t h) {
  return "H" + std::to_string(100000 + h);
}

template <typename T>
void put(std::string& out, T value) {
  char bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  out.append(bytes, sizeof(T));
}

// A table in the format before checksums ("OXVDM003", docs/datamine-standin.md), which the reader
// still takes: the same header and blocks as the current format, without the header's checksum and
// the checksums after each field's values in each block. No field is implicit.
void write_without_checksums(const BenchProject&, const std::string& name, const Table& table) {
  const auto block_rows = platform::dm::chunk_rows_for(table.fields());
  std::string bytes = "OXVDM003";
  put<std::uint32_t>(bytes, static_cast<std::uint32_t>(table.field_count()));
  put<std::uint64_t>(bytes, table.rows());
  put<std::uint32_t>(bytes, static_cast<std::uint32_t>(block_rows));
  for (const auto& field : table.fields()) {
    const bool alpha = field.type == FieldType::Alpha;
    bytes += alpha ? 'A' : 'N';
    bytes += '\0';
    put<std::uint16_t>(bytes, static_cast<std::uint16_t>(alpha ? field.width : 0));
    put<std::uint16_t>(bytes, static_cast<std::uint16_t>(field.name.size()));
    bytes += field.name;
    if (alpha)
      bytes += std::string(static_cast<std::size_t>(field.width), ' ');
    else
      put<double>(bytes, platform::dm::kAbsent);
  }
  for (std::size_t first = 0; first < table.rows(); first += block_rows) {
    const auto n = std::min(block_rows, table.rows() - first);
    for (std::size_t f = 0; f < table.field_count(); ++f) {
      if (table.is_numeric(f)) {
        bytes.append(reinterpret_cast<const char*>(table.numbers(f).data() + first), n * sizeof(double));
      } else {
        const auto width = static_cast<std::size_t>(table.field(f).width);
        bytes.append(table.text_bytes(f).data() + first * width, n * width);
      }
    }
  }
  std::ofstream(base::resolve(name + ".dm"), std::ios::binary) << bytes;
}

void write_with_checksums(const BenchProject& project, const std::string& name, const Table& table) {
  project.write(name, table);
}

using TableWriter = std::function<void(const BenchProject&, const std::string&, const Table&)>;

// Collars, three survey stations and 50 one-metre assays per hole, and three zones per hole whose
// boundaries fall between the assay boundaries.
void write_drillholes(const BenchProject& project, std::size_t holes,
                      const TableWriter& write = write_with_checksums) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> unit(0, 1);
  Table collar, survey, assay, zone;
  for (auto* t : {&collar, &survey, &assay, &zone}) t->add_field({"BHID", FieldType::Alpha, 8});
  for (const char* f : {"XCOLLAR", "YCOLLAR", "ZCOLLAR"}) collar.add_field({f, FieldType::Numeric, 0});
  for (const char* f : {"AT", "BRG", "DIP"}) survey.add_field({f, FieldType::Numeric, 0});
  for (const char* f : {"FROM", "TO", "AU"}) assay.add_field({f, FieldType::Numeric, 0});
  for (const char* f : {"FROM", "TO"}) zone.add_field({f, FieldType::Numeric, 0});
  zone.add_field({"REEF", FieldType::Alpha, 8});
  for (std::size_t h = 0; h < holes; ++h) {
    const auto id = hole_name(h);
    auto r = collar.add_row();
    collar.set_text(0, r, id);
    collar.set_number(1, r, 1000 + unit(random) * 5000);
    collar.set_number(2, r, 2000 + unit(random) * 5000);
    collar.set_number(3, r, 1200);
    for (int s = 0; s < 3; ++s) {
      r = survey.add_row();
      survey.set_text(0, r, id);
      survey.set_number(1, r, s * 25.0);
      survey.set_number(2, r, 90 + 5 * s);
      survey.set_number(3, r, 60 + 3 * s);
    }
    for (int s = 0; s < 50; ++s) {
      r = assay.add_row();
      assay.set_text(0, r, id);
      assay.set_number(1, r, s);
      assay.set_number(2, r, s + 1);
      assay.set_number(3, r, unit(random) * 10);
    }
    for (int z = 0; z < 3; ++z) {
      r = zone.add_row();
      zone.set_text(0, r, id);
      zone.set_number(1, r, 10.5 + 15 * z);
      zone.set_number(2, r, 13.5 + 15 * z);
      zone.set_text(3, r, z == 0 ? "A1" : "B");
    }
  }
  write(project, "col", collar);
  write(project, "sur", survey);
  write(project, "ass", assay);
  write(project, "zone", zone);
}

constexpr const char* kHoles3d =
    "holes3d   &COLLAR=col &SURVEY=sur &SAMPLE1=ass &SAMPLE2=zone &OUT=bha &HOLESMRY=bhsum &ERRORS=bherror "
    "*BHID=BHID *XCOLLAR=XCOLLAR *YCOLLAR=YCOLLAR *ZCOLLAR=ZCOLLAR *FROM=FROM *TO=TO *AT=AT *BRG=BRG "
    "*DIP=DIP "
    "@ENDPOINT=1 @PRINT=0 @ECHO=0";

void BM_Holes3dDesurveyAndMerge(benchmark::State& state) {
  BenchProject project;
  write_drillholes(project, static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) project.run(kHoles3d);
}
BENCHMARK(BM_Holes3dDesurveyAndMerge)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

std::filesystem::path g_self;

// The drillhole files of `holes` holes written into `folder` (no drive map needed).
void write_drillholes_into(std::size_t holes, const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  const auto into_folder = [&](const BenchProject&, const std::string& name, const Table& table) {
    platform::dm::write_table_file(folder / (name + ".dm"), table);
  };
  write_drillholes(BenchProject(), holes, into_folder);
}

// holes3d beside numpy on 10,000 holes (500,000 assays), each run a process: the stand-in through this
// program's "--holes3d FOLDER" (FOLDER being C:\proj of a drive map), numpy through holes3d_numpy.py,
// in turn.
void BM_Holes3dBesideNumpy(benchmark::State& state) {
  const BenchProject project;
  const auto folder = base::resolve("C:\\proj");
  write_drillholes_into(static_cast<std::size_t>(state.range(0)), folder);
  const std::filesystem::path script = std::filesystem::path(OXV_BENCH_DIR) / "holes3d_numpy.py";
  bench_support::run_beside(
      state, "numpy",
      [&] {
        return bench_support::run_child_process(g_self, {"--holes3d", folder.string()}, "holes3d");
      },
      [&] {
        return bench_support::run_child_process("/usr/bin/python3", {script.string(), folder.string()},
                                                "numpy");
      });
}
BENCHMARK(BM_Holes3dBesideNumpy)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

// holes3d on 10,000 holes of 50 samples (500,000) read from files with checksums, and the same work
// with the checking of the inputs' checksums left out (the same tables in the format before
// checksums, in a folder of their own); the outputs are written with checksums in both. The two run
// in turn, each timed, so that the machine's drift falls on both alike; "ratio" is the time with
// checksums over the time without (the target: at most 1.1).
void BM_Holes3dChecksumCost(benchmark::State& state) {
  BenchProject project;
  const auto holes = static_cast<std::size_t>(state.range(0));
  write_drillholes(project, holes);
  std::filesystem::create_directories(base::resolve("C:\\plain"));
  base::ch_dir("C:\\plain");
  write_drillholes(project, holes, write_without_checksums);
  const auto timed = [&](const char* folder) {
    base::ch_dir(folder);
    const auto start = std::chrono::steady_clock::now();
    project.run(kHoles3d);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  };
  double checked = 0, left_out = 0;
  for (auto _ : state) {
    checked += timed("C:\\proj");
    left_out += timed("C:\\plain");
  }
  const auto runs = static_cast<double>(state.iterations());
  state.counters["checked_ms"] = checked / runs;
  state.counters["left_out_ms"] = left_out / runs;
  state.counters["ratio"] = checked / left_out;
}
BENCHMARK(BM_Holes3dChecksumCost)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);

// A million samples: hole identifier, depth, grade, in an order that is not the sorted one.
void write_samples(const BenchProject& project, std::size_t records) {
  std::mt19937 random(11);
  Table samples;
  samples.add_field({"BHID", FieldType::Alpha, 8});
  samples.add_field({"FROM", FieldType::Numeric, 0});
  samples.add_field({"AU", FieldType::Numeric, 0});
  samples.resize(records);
  for (std::size_t r = 0; r < records; ++r) {
    samples.set_text(0, r, hole_name(random() % 20000));
    samples.set_number(1, r, static_cast<double>(random() % 500));
    samples.set_number(2, r, (random() % 10000) / 100.0);
  }
  project.write("samples", samples);
  Table holes;
  holes.add_field({"BHID", FieldType::Alpha, 8});
  holes.add_field({"AREA", FieldType::Alpha, 4});
  for (std::size_t h = 0; h < 20000; ++h) {
    const auto r = holes.add_row();
    holes.set_text(0, r, hole_name(h));
    holes.set_text(1, r, h % 2 ? "N1" : "N2");
  }
  project.write("holes", holes);
}

void BM_SortxJoinOutputOfAMillionRecords(benchmark::State& state) {
  BenchProject project;
  write_samples(project, static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    project.run("sortx  &IN=samples &OUT=sorted *KEY1=BHID *KEY2=FROM @BINS=5 @ORDER=1");
    project.run(
        "join  &IN1=holes &IN2=sorted &OUT=joined *KEY1=BHID @SUBSETR=0 @SUBSETF=0 @CARTJOIN=0 @PRINT=0");
    project.run("output  &IN=joined @CSV=1 @NODD=0 @ECHO=0 'joined.csv' ''");
  }
}
BENCHMARK(BM_SortxJoinOutputOfAMillionRecords)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Sortx(benchmark::State& state) {
  BenchProject project;
  write_samples(project, static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) project.run("sortx  &IN=samples &OUT=sorted *KEY1=BHID *KEY2=FROM @BINS=5 @ORDER=1");
}
BENCHMARK(BM_Sortx)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The fixed cost of a small command, apart from its work: the journal's lines, the names looked up
// in a project folder of a few hundred files, the writers' locks and the written file's scratch
// name. Each iteration copies a table of ten records, counts it, writes it out as text and deletes
// the copy, as the road's steps do hundreds of times.
void BM_SmallCommands(benchmark::State& state) {
  BenchProject project;
  Table small;
  small.add_field({"DOM", FieldType::Numeric, 0});
  small.resize(10);
  for (std::size_t r = 0; r < small.rows(); ++r) small.set_number(0, r, static_cast<double>(r % 3));
  for (int t = 0; t < 300; ++t) project.write("tab" + std::to_string(t), small);
  const auto dm = platform::create_datamine(platform::kDatamineApplication);
  for (auto _ : state) {
    dm->ParseCommand("copy  &IN=tab7 &OUT=_tmp");
    dm->ParseCommand("count  &IN=_tmp &OUT=_tmp2 *KEY1=DOM {DOM<99}");
    dm->ParseCommand("output  &IN=_tmp2 *F1=DOM @CSV=1 @NODD=1 @ECHO=0 '_TMP.TXT'");
    dm->ParseCommand("del  &IN=_tmp");
  }
}
BENCHMARK(BM_SmallCommands)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  g_self = std::filesystem::canonical("/proc/self/exe");
  if (argc == 4 && std::string(argv[1]) == "--write-drillholes") {
    write_drillholes_into(std::stoul(argv[2]), argv[3]);
    return 0;
  }
  if (argc == 3 && std::string(argv[1]) == "--holes3d") {
    // FOLDER is C:\proj of a drive map.
    base::set_drives_root(std::filesystem::path(argv[2]).parent_path().parent_path());
    base::ch_dir("C:\\proj");
    platform::create_datamine(platform::kDatamineApplication)->ParseCommand(kHoles3d);
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
