// Calls that reach a file by its name, each spelt as a text search would miss it: the source check
// (scripts/check-calls) must name every one from the object file this compiles to. Never linked into
// anything; tests/sources/check_calls_test compiles it alone.
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace disk = std::filesystem;
using std::filesystem::remove_all;
#define OPEN_FOR_WRITING(path) open(path, O_WRONLY | O_CREAT, 0644)

int spelled(const char* name) {
  disk::remove(name);                               // an alias of std::filesystem
  remove_all(disk::path(name));                     // a using-declaration
  std::rename(name, "other");                       // <cstdio>'s, qualified
  const int fd = OPEN_FOR_WRITING(name);            // a macro, for writing
  const int at = openat(AT_FDCWD, name, O_RDONLY);  // relative to a folder
  std::wifstream wide(name);                        // the wide stream
  const int gone = std::system((std::string("rm ") + name).c_str());
  const long raw = syscall(SYS_unlinkat, AT_FDCWD, name, 0);
  return fd + at + gone + static_cast<int>(raw) + (wide ? 1 : 0);
}
