#include "platform/database/guarded_vfs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <utility>

#include "base/input_file.h"
#include "base/walked_names.h"

namespace platform::sqlite {

namespace {

constexpr const char* kName = "oxv-guarded";

thread_local std::string refused;

void refuse(const std::filesystem::path& file, const std::string& why) {
  refused = "file " + file.filename().string() + " cannot be read: " + why;
}

sqlite3_vfs*& engine_vfs() {
  static sqlite3_vfs* vfs = nullptr;
  return vfs;
}

// The engine's own open() of every file it opens, the database, its journals and its folder: reached
// name by name from the folder held, every link on the way judged (base/walked_names.h), and opened in
// its folder without following a link at its own name (the engine is never given one: the connection
// refuses a link at the database's name or a journal's). Without waiting, and only what a plain file or
// a folder (which it opens to make what it wrote in it lasting) stands for: a file found plain before
// could be a pipe by the time the engine opens it.
int open_without_waiting(const char* path, int flags, int mode) {
  const base::PlacedFile placed(path, (flags & O_ACCMODE) != O_RDONLY);
  if (!placed.reached()) {
    if (!placed.refusal().empty()) refuse(path, placed.refusal());
    errno = placed.refusal().empty() ? placed.error() : EACCES;
    return -1;
  }
  const int fd =
      ::openat(placed.folder(), placed.name().c_str(), flags | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, mode);
  if (fd < 0) return fd;
  struct stat status {};
  if (::fstat(fd, &status) == 0 && (S_ISREG(status.st_mode) || S_ISDIR(status.st_mode))) return fd;
  ::close(fd);
  refuse(path, "it is not a file");
  errno = ENXIO;
  return -1;
}

// The engine's own unlink() of its journals: in the folder the walk reached, never by the path's text,
// so that a folder put at a name on the way meanwhile does not take the removal into another folder.
int unlink_in_its_folder(const char* path) {
  return base::unlink_in_reached_folder(path);
}

// A file opened to be written: the writers never write through a link (base/file_writer.h).
constexpr int kWriting = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;

int guarded_open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* out_flags) {
  // A file of no name is the engine's own scratch file.
  if (name) {
    const std::filesystem::path path(name);
    struct stat status {};
    std::string why;
    if ((flags & kWriting) && ::lstat(name, &status) == 0 && S_ISLNK(status.st_mode))
      why = "it is a link";
    else
      why = base::read_refusal(path);
    if (!why.empty()) {
      refuse(path, why);
      file->pMethods = nullptr;
      return SQLITE_CANTOPEN;
    }
  }
  sqlite3_vfs* engine = engine_vfs();
  return engine->xOpen(engine, name, file, flags, out_flags);
}

// The rest is the engine's VFS's own.
int deleted(sqlite3_vfs*, const char* name, int sync_dir) {
  return engine_vfs()->xDelete(engine_vfs(), name, sync_dir);
}
int access(sqlite3_vfs*, const char* name, int flags, int* out) {
  return engine_vfs()->xAccess(engine_vfs(), name, flags, out);
}
// The path as given, made whole: the engine's own would follow the links in it by itself, where every
// name is to be walked and judged as the program's other files are. A link at the file's own name is
// told, for the engine to refuse it.
int full_pathname(sqlite3_vfs*, const char* name, int size, char* out) {
  std::error_code ec;
  const std::string whole = std::filesystem::absolute(name, ec).lexically_normal().string();
  if (ec || whole.size() >= static_cast<std::size_t>(size)) return SQLITE_CANTOPEN;
  std::memcpy(out, whole.c_str(), whole.size() + 1);
  const base::PlacedFile placed(whole, false);
  struct stat status {};
  const bool link = placed.reached() &&
                    ::fstatat(placed.folder(), placed.name().c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
                    S_ISLNK(status.st_mode);
  return link ? SQLITE_OK_SYMLINK : SQLITE_OK;
}
void* dl_open(sqlite3_vfs*, const char* name) {
  return engine_vfs()->xDlOpen(engine_vfs(), name);
}
void dl_error(sqlite3_vfs*, int size, char* out) {
  engine_vfs()->xDlError(engine_vfs(), size, out);
}
void (*dl_sym(sqlite3_vfs*, void* handle, const char* symbol))() {
  return engine_vfs()->xDlSym(engine_vfs(), handle, symbol);
}
void dl_close(sqlite3_vfs*, void* handle) {
  engine_vfs()->xDlClose(engine_vfs(), handle);
}
int randomness(sqlite3_vfs*, int size, char* out) {
  return engine_vfs()->xRandomness(engine_vfs(), size, out);
}
int sleep(sqlite3_vfs*, int microseconds) {
  return engine_vfs()->xSleep(engine_vfs(), microseconds);
}
int current_time(sqlite3_vfs*, double* out) {
  return engine_vfs()->xCurrentTime(engine_vfs(), out);
}
int last_error(sqlite3_vfs*, int size, char* out) {
  return engine_vfs()->xGetLastError(engine_vfs(), size, out);
}
int current_time_int64(sqlite3_vfs*, sqlite3_int64* out) {
  return engine_vfs()->xCurrentTimeInt64(engine_vfs(), out);
}
int set_system_call(sqlite3_vfs*, const char* name, sqlite3_syscall_ptr call) {
  return engine_vfs()->xSetSystemCall(engine_vfs(), name, call);
}
sqlite3_syscall_ptr get_system_call(sqlite3_vfs*, const char* name) {
  return engine_vfs()->xGetSystemCall(engine_vfs(), name);
}
const char* next_system_call(sqlite3_vfs*, const char* name) {
  return engine_vfs()->xNextSystemCall(engine_vfs(), name);
}

sqlite3_vfs& registered() {
  static sqlite3_vfs vfs{};
  static std::once_flag once;
  std::call_once(once, [] {
    sqlite3_vfs* engine = sqlite3_vfs_find(nullptr);
    engine_vfs() = engine;
    engine->xSetSystemCall(engine, "open", reinterpret_cast<sqlite3_syscall_ptr>(&open_without_waiting));
    engine->xSetSystemCall(engine, "unlink", reinterpret_cast<sqlite3_syscall_ptr>(&unlink_in_its_folder));
    vfs = {3,
           engine->szOsFile,
           engine->mxPathname,
           nullptr,
           kName,
           nullptr,
           guarded_open,
           deleted,
           access,
           full_pathname,
           dl_open,
           dl_error,
           dl_sym,
           dl_close,
           randomness,
           sleep,
           current_time,
           last_error,
           current_time_int64,
           set_system_call,
           get_system_call,
           next_system_call};
    sqlite3_vfs_register(&vfs, 1);
  });
  return vfs;
}

}  // namespace

const char* guarded_vfs() {
  return registered().zName;
}

std::string take_refusal() {
  return std::exchange(refused, std::string());
}

}  // namespace platform::sqlite
