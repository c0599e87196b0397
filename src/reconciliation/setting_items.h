#pragma once
// How the reconciliation's settings files are read back: item by item, each up to the next comma or
// line end with the blanks around it dropped, as many as asked for.
#include <string>
#include <vector>

// The first `count` items of the file (relative to the current directory). Items the file does not
// hold, and all of them when it cannot be read, are empty.
std::vector<std::string> read_setting_items(const std::string& file, std::size_t count);

// Writes the file afresh on file channel `channel`, one line (CR LF) per text. Raises on a failed
// write, with the channel closed.
void write_setting_lines(const std::string& file, int channel, const std::vector<std::string>& lines);
