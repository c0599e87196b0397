// What the program that takes a project alone clears of killed writers: what they left, whichever
// member of the team they ran for (another member's private sort run included), also where the disk
// lets a file be locked only through a descriptor opened for writing; a file is a writers' lock only by
// the engine's mark, never by its name, emptiness or length alone; "left before the take" is judged by
// the disk's clock, not this computer's.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "base/disk_clock.h"
#include "base/project_lock.h"
#include "base/scratch_names.h"
#include "base/writer_lock.h"
#include "support/temp_drives.h"

namespace {

namespace fs = std::filesystem;

constexpr uid_t kMember = 4242;
constexpr uid_t kOtherMember = 4343;

class ProjectSweep : public ::testing::Test {
 protected:
  ProjectSweep() {
    fs::create_directories(folder);
    ::chmod(folder.c_str(), 0777);
  }
  // A file left in the project: its owner, mode and content; "" makes an empty one.
  void leave(const std::string& name, uid_t owner, mode_t mode, const std::string& content) const {
    std::ofstream(folder / name) << content;
    ::chown((folder / name).c_str(), owner, owner);
    ::chmod((folder / name).c_str(), mode);
  }
  // Sets the time a file was last written, `from_now` from this computer's now.
  void written_at(const std::string& name, std::chrono::seconds from_now) const {
    const auto at = std::chrono::system_clock::now() + from_now;
    const auto since_epoch = at.time_since_epoch();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since_epoch);
    const timespec time{
        seconds.count(),
        static_cast<long>(
            std::chrono::duration_cast<std::chrono::nanoseconds>(since_epoch - seconds).count())};
    const timespec times[2] = {time, time};
    ::utimensat(AT_FDCWD, (folder / name).c_str(), times, AT_SYMLINK_NOFOLLOW);
  }
  std::set<std::string> left() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    names.erase(base::kProjectLockFileName);
    return names;
  }
  // The lock the engine makes for a writer of `file`, left as a writer killed while it held it leaves
  // it, then given to `owner`.
  void leave_engine_lock(const std::string& file, uid_t owner) const {
    const pid_t child = ::fork();
    if (child == 0) {
      const base::WriterLock lock(folder / file);
      ::_exit(0);  // killed: no destructor removes the lock
    }
    ::waitpid(child, nullptr, 0);
    const auto lock = base::lock_path(folder / file);
    ASSERT_TRUE(fs::exists(lock));
    ::chown(lock.c_str(), owner, owner);
  }
  // Takes the project, sweeps it, then lets it go, as the member kMember in a process of its own; what
  // the sweep says it removed.
  std::string take_as_member() const {
    int said[2];
    if (::pipe(said) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(said[0]);
      if (::setgid(kMember) != 0 || ::setuid(kMember) != 0) ::_exit(3);
      const base::ProjectLock lock(folder, {"EVE", "ws-09", 99, "07:00:00"});
      const auto words = base::swept_words(lock.remove_leftovers());
      if (::write(said[1], words.data(), words.size()) != static_cast<ssize_t>(words.size())) ::_exit(5);
      ::_exit(lock.held() ? 0 : 4);
    }
    ::close(said[1]);
    std::string words;
    char buffer[256];
    for (ssize_t n; (n = ::read(said[0], buffer, sizeof buffer)) > 0;) words.append(buffer, n);
    ::close(said[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the member could not take the project";
    return words;
  }

  testing_support::TempDrives drives;
  fs::path folder = drives.root() / "proj";
};

// A file server that locks a file only through a descriptor opened for writing (NFS answers "Bad file
// descriptor" to a lock through one opened to read).
int lock_only_for_writing(int fd, int operation) {
  if ((::fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDONLY) {
    errno = EBADF;
    return -1;
  }
  return ::flock(fd, operation);
}

// The member taking the project alone removes every killed writer's leftovers and says which, another
// member's private ones too, on a local disk and on one that locks only for writing; a live writer's stay,
// and so does a person's file under a lock-like name, beside the file it names or not, empty or of zero
// bytes, and an earlier build's lock that carries no mark (one of them cannot be told from a person's
// empty file: the next writer of big.dm takes it as its lock and removes it).
TEST_F(ProjectSweep, TheTakeRemovesWhatDeadWritersOfAnyMemberLeftAndNothingElse) {
  for (const base::LockCall call : {base::LockCall(::flock), base::LockCall(lock_only_for_writing)}) {
    SCOPED_TRACE(call == ::flock ? "a local disk" : "a disk that locks only for writing");
    leave("big.dm", kOtherMember, 0600, "the other member's table");
    leave("big.dm.sort-aaaaaaaaaaaa", kOtherMember, 0600, "a run of a 3-million-record sort");
    leave("big.dm.part-bbbbbbbbbbbb", kOtherMember, 0644, "half an output");
    // A private lock of an earlier build's, unmarked, beside the file it locks; a lock the engine made,
    // whose file was never made.
    leave("big.dm.lock", kOtherMember, 0600, "");
    leave_engine_lock("varmod.csv", kOtherMember);
    // A person's files under lock-like names: empty, with or without the file of the name beside them,
    // and one of 17 zero bytes.
    for (const char* name : {"notes.lock", "plan.final.lock", "notes.txt.lock", "thesis.doc.lock",
                             "backup.csv.lock", "report.xlsx.lock"})
      leave(name, kOtherMember, 0644, "");
    leave("notes.txt", kOtherMember, 0644, "the person's notes");
    leave("x.lock", kOtherMember, 0644, std::string(17, '\0'));
    // A writer still at work (on another computer, which the project's hold does not reach).
    leave("model.dm.sort-cccccccccccc", kOtherMember, 0666, "a live writer's run");
    // All written a minute before the take, as a killed writer's files are: one written in the same
    // tick of the disk's clock as the take is not older than it, and stays.
    for (const auto& name : left()) written_at(name, -std::chrono::minutes(1));
    const int live = ::open((folder / "model.dm.sort-cccccccccccc").c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(live, LOCK_EX), 0);
    const auto before = base::set_lock_call(call);
    // Counted as they went: the engine's lock of varmod.csv, and the sort run and half output of big.dm.
    EXPECT_EQ(take_as_member(),
              "1 writers' lock (varmod.csv.lock) and 2 scratch files left by programs that ended");
    base::set_lock_call(before);
    ::close(live);
    EXPECT_EQ(left(),
              (std::set<std::string>{"big.dm", "big.dm.lock", "model.dm.sort-cccccccccccc", "notes.lock",
                                     "plan.final.lock", "notes.txt.lock", "notes.txt", "thesis.doc.lock",
                                     "backup.csv.lock", "report.xlsx.lock", "x.lock"}));
    for (const auto& name : left()) fs::remove(folder / name);
  }
}

// The disk's clock an hour ahead of this computer's, then an hour behind: a leftover written a minute
// before the take by the disk's clock goes, one written a minute after it (by a writer the hold does
// not cover) stays, whatever this computer's clock says.
TEST_F(ProjectSweep, LeftBeforeTheTakeIsJudgedByTheDisksClock) {
  using std::chrono::minutes;
  for (const auto skew : {minutes(60), minutes(-60)}) {
    SCOPED_TRACE("the disk's clock " + std::to_string(skew.count()) + " minutes from this computer's");
    leave("before.dm.sort-eeeeeeeeeeee", 0, 0644, "");
    leave("after.dm.sort-ffffffffffff", 0, 0644, "");
    written_at("before.dm.sort-eeeeeeeeeeee", skew - minutes(1));
    written_at("after.dm.sort-ffffffffffff", skew + minutes(1));
    base::set_disk_stamp_hook([&](const fs::path& stamp) {
      const auto at = std::chrono::system_clock::now() + skew;
      const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(at.time_since_epoch());
      const timespec times[2] = {{seconds.count(), 0}, {seconds.count(), 0}};
      ::utimensat(AT_FDCWD, stamp.c_str(), times, AT_SYMLINK_NOFOLLOW);
    });
    base::ProjectLock(folder, {"EVE", "ws-09", 99, "07:00:00"}).remove_leftovers();
    base::set_disk_stamp_hook(nullptr);
    EXPECT_EQ(left(), (std::set<std::string>{"after.dm.sort-ffffffffffff"}));
    fs::remove(folder / "after.dm.sort-ffffffffffff");
  }
}

}  // namespace
