#pragma once
// A project folder in a temporary drive map, made current for a benchmark's Datamine commands.
#include <filesystem>
#include <random>
#include <string>

#include "base/drives.h"
#include "platform/datamine.h"
#include "platform/datamine/table.h"

namespace bench_support {

// A numeric field kept once for the file (a model's frame fields).
inline platform::dm::Field implicit_number(const char* name, double value) {
  platform::dm::Field field(name);
  field.implicit = true;
  field.default_number = value;
  return field;
}

// Strings of 100 points each (PVALUE, PTN, XP, YP, ZP), XP and YP spread evenly over 0 .. xy_size and
// ZP over z_low .. z_high, the same for the same seed.
inline platform::dm::Table point_strings(std::size_t points, unsigned seed, double xy_size, double z_low,
                                         double z_high) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> z(z_low, z_high), xy(0, xy_size);
  platform::dm::Table table;
  for (const char* f : {"PVALUE", "PTN", "XP", "YP", "ZP"}) table.add_field({f});
  table.resize(points);
  for (std::size_t r = 0; r < points; ++r) {
    const double values[] = {static_cast<double>(r / 100 + 1), static_cast<double>(r % 100 + 1), xy(random),
                             xy(random), z(random)};
    for (std::size_t f = 0; f < 5; ++f) table.set_number(f, r, values[f]);
  }
  return table;
}

class BenchProject {
 public:
  BenchProject() {
    root_ = std::filesystem::temp_directory_path() / ("oxv-bench-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(root_ / "c" / "proj");
    base::set_drives_root(root_);
    base::ch_dir("C:\\proj");
  }
  ~BenchProject() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  // The drive map the project lies in (C:\proj is its folder c/proj).
  const std::filesystem::path& drives_root() const { return root_; }
  void write(const std::string& name, const platform::dm::Table& table) const {
    platform::dm::write_table_file(base::resolve(name + ".dm"), table);
  }
  void run(const std::string& command) const {
    auto dm = platform::create_datamine(platform::kDatamineApplication);
    dm->ParseCommand(command);
  }

 private:
  std::filesystem::path root_;
};

}  // namespace bench_support
