#pragma once
// def_post.txt, the post-processing panel's saved settings: one line of twelve box texts separated by
// commas, CR LF at its end, in the order SMU block size X, Y, Z; SMU cells X, Y, Z; dummy data grid
// X, Y, Z; discretisation points X, Y, Z. Each value is the box's text as typed.
//
// The panel couples the SMU block size with the number of cells: 6400 divided by the size.
#include <array>
#include <optional>
#include <string>
#include <string_view>

inline constexpr const char* kPostSettingsFile = "def_post.txt";
inline constexpr int kPostSettingCount = 12;

using PostSettings = std::array<std::string, kPostSettingCount>;

// The design values of the twelve boxes.
const PostSettings& post_settings_defaults();

// The line written: the twelve texts joined by commas, then CR LF.
std::string post_settings_line(const PostSettings& settings);

// Writes the line to `path`, replacing the file; raises the error of the write that failed.
void write_post_settings(const std::string& path, const PostSettings& settings);

// The number of cells that goes with an SMU block size box: 6400 over the box's leading number in
// its shortest form ("30" gives "213.333333333333"), or nothing when that number is 0 or less (a
// text that does not start with a number counts as 0). A quotient beyond double precision raises
// "Overflow" (6).
std::optional<std::string> cell_count_text(std::string_view size_text);
