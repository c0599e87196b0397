#pragma once
// What may stand at the name of a file the workbench is about to write in a shared project folder:
// a file its owner made read-only, or a link another user planted there naming the user's own notes.
// Either is refused with the reason and left as it was (base/file_writer.h).
//
//   for (const auto& planted : kPlantedOutputs) {
//     plant(drives, "C:\\proj\\out.csv", planted);
//     ... write out.csv: refused, "file out.csv cannot be written: " + planted.reason
//     EXPECT_EQ(drives.read("C:\\proj\\out.csv"), planted.kept);
//     clear_planted(drives, "C:\\proj\\out.csv");
//   }
#include <filesystem>
#include <string>

#include "support/temp_drives.h"

namespace testing_support {

enum class Planted { ReadOnly, Link };

struct PlantedOutput {
  Planted kind;
  const char* reason;  // as the writer tells it
  const char* kept;    // what the output's name reads afterwards
};

inline constexpr const char* kOwnFile = "the user's own file";
inline constexpr const char* kOwnNotes = "the user's own notes";

inline constexpr PlantedOutput kPlantedOutputs[] = {
    {Planted::ReadOnly, "it is read-only", kOwnFile},
    {Planted::Link, "it is a link", kOwnNotes},
};

// Puts `planted` at the Windows path `output`; a link names notes.txt beside it.
inline void plant(const TempDrives& drives, const std::string& output, const PlantedOutput& planted) {
  const auto host = base::resolve(output);
  if (planted.kind == Planted::ReadOnly) {
    drives.write(output, kOwnFile);
    std::filesystem::permissions(host, std::filesystem::perms::owner_read);
  } else {
    const auto notes = host.parent_path() / "notes.txt";
    std::ofstream(notes, std::ios::binary) << kOwnNotes;
    std::filesystem::create_symlink(notes, host);
  }
}

inline void clear_planted(const std::string& output) {
  std::filesystem::remove(base::resolve(output));
}

}  // namespace testing_support
