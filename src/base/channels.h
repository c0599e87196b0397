#pragma once
// The process-wide table of numbered file channels: Open ... For Input/Output/Append As #n,
// Print #, Write #, Input #, Line Input #, EOF, LOF, Loc, Close #n, Close and FreeFile.
// Channels hold Windows paths resolved through the drive map. Files are written with CRLF line
// ends (file_writer.h) and read with CRLF or LF. Channel 5 is, by custom, the running step's log.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/text_rules.h"

namespace base {

enum class OpenMode { Input, Output, Append };

// Opens `path` on channel `n` (1..511). Errors: 52 for a bad number, 55 when the channel is open,
// 53 when a file opened for input does not exist, 76 when the folder does not exist.
void open_channel(int n, std::string_view path, OpenMode mode);
bool channel_open(int n);
// The Windows path a channel was opened with (empty when closed).
std::string channel_path(int n);

// Print #n, items: see print_text(); the channel remembers its column between statements.
void print(int n, const std::vector<PrintItem>& items = {});
// Write #n, items: see write_text().
void write(int n, const std::vector<PrintItem>& items);

// Input #n: the next item (see read_items()); error 62 past the end.
std::string input_item(int n);
double input_number(int n);  // the item's numeric prefix
// Input #n into a numeric variable where items stand in blank-separated columns: blanks before the
// number skipped, the number ending at a blank, a comma or the line end; blanks after it and one
// comma (or the line end) consumed. "  1.5   2.5\r\n" gives 1.5, then 2.5. Error 62 past the end.
double input_number_to_blank(int n);
// Line Input #n: the next line without its line end; error 62 past the end.
std::string line_input(int n);
bool eof(int n);
std::uintmax_t lof(int n);  // the file's length in bytes
std::uintmax_t loc(int n);  // bytes read or written so far, in 128-byte records

void close_channel(int n);  // a closed channel is no error; 75 when its file cannot be completed
void close_all();           // Close without a number: every channel, the first error 75 told
int free_file();            // the lowest closed channel number

// For a run that failed while writing a result: closes channel n without putting what it wrote over
// its file (Output) in place, so that the file stays as it was before the channel was opened. Any
// other channel is closed as close_channel() closes it.
void drop_channel(int n);
// drop_channel() for every channel writing `file` over.
void drop_channels_writing(const std::filesystem::path& file);
// The host file a channel was opened on (empty when closed).
std::filesystem::path channel_file(int n);

}  // namespace base
