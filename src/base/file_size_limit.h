#pragma once
// A file-size limit (ulimit -f) ends a process that writes past it with SIGXFSZ, between a write cut
// short and its mend: a journal line stays cut and a finished file's temporary copy stays behind.
// Ignored, the signal leaves the write failing with EFBIG, which every writer takes back and tells
// as a full disk (atomic_file.h). Each program and tool calls this first thing in main().
namespace base {

void ignore_file_size_signal();

}  // namespace base
