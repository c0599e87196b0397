#pragma once
// A file written under a scratch name beside its target (scratch_names.h) and renamed over the
// target by commit(), so that the target never holds a half-written file; when it is dropped
// without commit() the scratch file is removed and the target is untouched.
//
//   AtomicFile file(path);          // "BHA.dm.part-k3x9q0m2ab7z", with the lock of BHA.dm's writers
//   file.write(data, size);         // as many times as needed
//   file.commit();                  // renamed over BHA.dm
//
// The scratch file is made new (O_CREAT | O_EXCL, never through a link) under a random name: a link
// or a file another user put at a name beside the target can neither be written through nor be
// taken over. An output (ScratchKind::Part) takes the place of a plain file only when that file may
// be written: one its owner made read-only is refused ("file B.dm cannot be written: it is read-only")
// and left as it was; a file replaced keeps its permissions, a new one takes what the umask leaves of
// 0666 (made_mode.h). The scratch file is private (0600) until it becomes the output. The writer holds the
// lock of the target's writers (writer_lock.h) and an flock on its scratch file for the file's whole life
// (what leftovers.h tells a live writer's file by). The first writer of the target under a lock removes the
// scratch files killed writers of it left.
//
// Every file is made, renamed and removed through the descriptor of the target's folder as the walk
// reached it (walked_names.h); in a folder a command line keeps (kept_folder.h) that is the kept
// folder's, and an output is put in place only while the folder still stands at its name.
//
// Sort runs and spools are such files too (ScratchKind::Sort, Spool): written, read back while the
// command runs, and removed when dropped; they are never committed.
#include <sys/stat.h>
#include <sys/uio.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/scratch_names.h"
#include "base/walked_names.h"
#include "base/writer_lock.h"

namespace base {

class AtomicFile {
 public:
  // Where the scratch names' tags come from: random ones, or chosen ones in tests.
  using TagSource = std::string (*)();

  // Throws std::runtime_error ("file B.dm cannot be written: ...") when the file cannot be made.
  explicit AtomicFile(std::filesystem::path target, ScratchKind kind = ScratchKind::Part,
                      TagSource tags = random_scratch_tag);
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // The permission bits the file takes when it is committed (a copy made of another file); until
  // then it is private.
  void set_permissions(unsigned mode);
  void write(const void* data, std::size_t size);
  // Writes the pieces one after the other, in as few calls to the system as it takes them in.
  void write(std::vector<iovec> pieces);
  // Writes over bytes already written, at `offset` from the start.
  void write_at(std::uint64_t offset, const void* data, std::size_t size);
  void write_at(std::uint64_t offset, std::vector<iovec> pieces);
  void commit();
  const std::filesystem::path& target() const { return target_; }
  // The scratch file's name while it is written.
  const std::string& temporary() const { return temporary_; }

 private:
  [[noreturn]] void fail(int error);
  std::filesystem::path target_;
  PlacedFile placed_;      // the target's folder, reached by the walk (walked_names.h)
  mode_t final_mode_ = 0;  // the mode the file takes when it becomes the output
  WriterLock lock_;
  std::string temporary_;
  std::string scratch_name_;  // the scratch file's name in the target's folder
  int fd_ = -1;
};

// Why `target` cannot be written, from the error of the call that failed: "file B.dm cannot be
// written: the disk is full (No space left on device)".
std::string write_failure(const std::filesystem::path& target, int error);
// The same with the reason told: "file B.dm cannot be written: it is a link".
std::string write_failure(const std::filesystem::path& target, const std::string& why);
// The reason alone: "the disk is full (No space left on device)"; a file-size limit reached is told
// as that limit ("the file-size limit of 1000 bytes set for this program (ulimit -f) is reached"), a
// disk quota as the user's ("your disk quota is used up (Disk quota exceeded)").
std::string failure_reason(int error);
// The one read-only rule of every output: why the plain file of this status may not be written, "" when
// it may. "it is read-only" when nobody may (its owner said no; the superuser could, but is not to, or
// the disk is read-only); when only other users may, whose it is and what to ask: "made by geo; you
// may read it, not write it: ask geo to let the group write it (chmod g+w B.dm)".
std::string read_only_reason(const std::filesystem::path& path, const struct stat& status);
// The same for the plain file at `path` as it stands: "" also when no plain file is there (nothing,
// a link, a folder). A delete keeps such a file as every writer keeps it.
std::string read_only_reason(const std::filesystem::path& path);
// The part of that reason for a file another user made, with what the group lacks to share it and the
// group to share it in (the folder's, else one both are in): "made by geo; you may read it, not write
// it: ask geo to let the group write it (chmod g+w B.dm)", "made by geo; you may neither read nor write
// it: ask geo to give it to the group team and let the group read and write it (chgrp team B.dm; chmod
// g+rw B.dm)".
std::string not_yours_reason(const std::filesystem::path& path, const struct stat& status);
// Why this user may not make, replace or remove files in `folder` (every output is written beside its
// target and put in its place), naming the folder, whose it is and what to ask: "its folder C:\team is
// geo's, and you may not write in it: ask geo to let the group write in it (chmod g+w /srv/team)"; ""
// when they may, or when the folder is not what keeps them (a disk mounted read-only tells itself).
std::string closed_folder_reason(const std::filesystem::path& folder);
// Why this user may not open `folder` at all (a member's made at umask 077), naming whose it is and
// what to ask, by the folder's real path: "the folder C:\oxvdemo is ana's, and you may not open it: ask
// ana to let the group read, write and open it (chmod g+rwx /srv/team/oxvdemo)"; "" when they may, or
// when the folder is not what keeps them.
std::string unentered_folder_reason(const std::filesystem::path& folder);
// Why `path` cannot be read, from the error of the call that failed: "file big.dm cannot be read: made
// by geo; you may neither read nor write it: ask geo ...", "file big.dm cannot be read: Is a directory".
std::string read_failure(const std::filesystem::path& path, int error);

}  // namespace base
