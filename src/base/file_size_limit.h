#pragma once
// A file-size limit (ulimit -f) ends a process that writes past it with SIGXFSZ, between a write cut
// short and its mend: a journal line stays cut and a finished file's temporary copy stays behind.
// Ignored, the signal leaves the write failing with EFBIG, which every writer takes back and tells
// as the limit it met, not as a full disk (atomic_file.h): freeing space would not help.
#include <string>

namespace base {

void ignore_file_size_signal();

// Why a write failed with EFBIG, naming the limit: "the file-size limit of 1000 bytes set for this
// program (ulimit -f) is reached", or, with no such limit set, the largest file the disk itself takes
// (4 GiB less a byte on FAT32) "the largest file this disk takes is reached (File too large)".
std::string file_size_limit_reason();

}  // namespace base
