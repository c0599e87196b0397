#pragma once
// The lock of a file's writers: while one command of any process works on a file, a command of
// another process that names the same file waits until the first has finished, so that neither
// writes over what the other wrote (two loops of "append &IN1=x ... &OUT=x" keep every record). A
// command that is still waiting after writer_lock_wait() is refused: "file BHA.dm is in use by
// another command and was not free after 60 seconds".
//
//   const WriterLock lock(path);   // waits; the lock goes when the last holder in this process does
//
// The lock is an flock on a file of its own beside the target (scratch_names.h: "bha.dm.lock"), not
// on the target: a write puts a new file in the target's place (a lock on the old file would not
// hold the new one), and a target that does not exist yet has nothing to lock. flock rather than
// fcntl locks: an flock belongs to the open file, so it is not dropped when some other part of the
// process closes the same file, and the kernel drops it when the process ends however it ends, so a
// killed command never leaves a file locked. The last holder removes the lock file; a process that
// locked a lock file checks that its name still names that file and otherwise takes the lock again.
// The lock file is made, looked at and removed through its folder's descriptor, and the last holder
// removes only the very file it holds (by device and inode), never what was put at its name since.
//
// A file at the lock's name that does not carry the engine's mark (below) is no lock: a person's
// "notes.txt.lock" beside notes.txt. It is waited on (a lock another process has just made carries
// the mark a moment later) and, still unmarked when the wait is over, refused naming it and whose it
// is ("file notes.txt cannot be locked: notes.txt.lock is a file of ben's, not a lock of this
// program's, ..."); it is never locked, taken or removed.
//
// The lock file is opened without following a link and must be a file: a link or a folder planted
// at its name refuses the command ("file BHA.dm cannot be locked: bha.dm.lock is a link"). In a
// folder this user cannot write in (read-only inputs) there is no lock and no wait: nothing of this
// user's can be written there.
//
// Every member of a team must be able to open a lock to wait on it, whatever their umask: a new lock
// file is readable to all from the moment it has its name. Under a umask that leaves it so (022, 002)
// it is made at its name; under one that would make it private (027, 077) it is made under a scratch
// name of its own, made readable, marked and locked, and only then linked in, so no process ever finds
// it closed. Either way it carries the engine's mark (writers_lock_length()).
// A lock still held when the wait is over is refused naming it and its holder, as this computer lists
// the holders of locks ("file big.dm is in use by another command and was not free after 60 seconds:
// its lock big.dm.lock is held by dmcmd (process 4711) of ben"), or its maker where no holder is listed
// (a program on another computer sharing the folder).
// A lock of another user's that this user may not open (made private by an earlier build) is waited
// on as a held one and, still there when the wait is over, refused naming it and its owner: "file
// big.dm is in use by another command and was not free after 60 seconds: its lock big.dm.lock is geo's,
// which you may not read, ...". It is never passed by.
//
// Locks are counted per process: a command run inside another (a macro's lines) shares the locks its
// caller holds.
#include <sys/stat.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string_view>

namespace base {

// The engine's mark of a writers' lock file, which no file of a person's carries by chance, so that a
// sweep removes a lock of the engine's and nothing else (leftovers.h): its length is set to a number of
// bytes worked out from the file's own inode, from 1,024 to 4,095, and nothing is written in it, so it
// reads as that many zero bytes and takes no room on the disk (a written mark cost each command a block
// of the disk given and taken back). A person's file, empty or not, carries it only when it holds
// nothing but zero bytes and its length happens to be the one its inode gives: one in 3,072 such files.
// A file copied, or moved to another disk, has an inode of its own and loses the mark.
long writers_lock_length(ino_t inode);
inline constexpr long kLongestWritersLock = 4095;

// Whether the file open at `fd` (-1: not open; of `status`) carries the engine's mark: the length its
// inode gives, nothing written. A writer waits on, takes and removes at a lock's name nothing else.
bool carries_writers_lock_mark(int fd, const struct stat& status);

class WriterLock {
 public:
  // Takes the lock of `target`'s writers, waiting for another process's; throws std::runtime_error
  // when it cannot be taken.
  explicit WriterLock(const std::filesystem::path& target);
  ~WriterLock();
  WriterLock(WriterLock&&) noexcept;
  WriterLock& operator=(WriterLock&&) = delete;

  // Removes the leftovers of earlier writers of the file that were killed (leftovers.h), the first
  // time it is asked while this process holds the lock; nothing in a folder without a lock.
  void remove_leftovers_once();

  struct Held;

 private:
  std::shared_ptr<Held> held_;
};

// How long a command waits for another's lock before it is refused: 60 seconds, long enough for an
// ordinary command of another process to finish, short enough that a command stuck in another
// process shows as a message rather than a window that never answers.
std::chrono::milliseconds writer_lock_wait();
// Changes the wait (tests); answers the one before.
std::chrono::milliseconds set_writer_lock_wait(std::chrono::milliseconds wait);

}  // namespace base
