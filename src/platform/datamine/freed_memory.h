#pragma once
// Memory a command frees, kept for the next: the stand-in's commands take their chunks and blocks
// (a few megabytes of records each, table_file.h) and free them again hundreds of times in a run of
// commands. Given back to the system after each command, every next command's buffers are fresh
// pages the kernel has to find and clear again, which cost a step of small commands more than its
// records do.
namespace platform::dm {

// Has the C library keep up to 64 MiB of freed memory at the top of its heap rather than give it
// back, and serve requests of up to 32 MiB from the heap (larger ones are mapped apart and given
// back when freed, as before). Once per process; nothing where the C library is not glibc.
void keep_freed_memory();

}  // namespace platform::dm
