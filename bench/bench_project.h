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
