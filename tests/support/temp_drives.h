#pragma once
// A drive map in a fresh temporary folder for one test: drive C and its current directory start
// at the root, and everything is removed when the test ends.
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "base/channels.h"
#include "base/drives.h"

namespace testing_support {

class TempDrives {
 public:
  TempDrives() {
    std::random_device rd;
    root_ =
        std::filesystem::temp_directory_path() / ("oxv-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(root_);
    base::set_drives_root(root_);
  }
  ~TempDrives() {
    base::close_all();
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  TempDrives(const TempDrives&) = delete;
  TempDrives& operator=(const TempDrives&) = delete;

  const std::filesystem::path& root() const { return root_; }

  // Writes a file at a Windows path, creating its folders (and mapping its drive); the content is
  // written as given.
  void write(const std::string& windows_path, const std::string& content) const {
    const auto host = mapped(windows_path);
    std::filesystem::create_directories(host.parent_path());
    std::ofstream(host, std::ios::binary) << content;
  }
  // Reads a whole file at a Windows path ("" when absent).
  std::string read(const std::string& windows_path) const {
    std::ifstream in(base::resolve(windows_path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Creates a folder at a Windows path, mapping its drive.
  void make_dir(const std::string& windows_path) const {
    std::filesystem::create_directories(mapped(windows_path));
  }

 private:
  static std::filesystem::path mapped(const std::string& windows_path) {
    if (windows_path.size() >= 2 && windows_path[1] == ':') base::drive_folder(windows_path[0]);
    return base::resolve(windows_path);
  }

  std::filesystem::path root_;
};

}  // namespace testing_support
