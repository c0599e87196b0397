#include "base/private_place.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <deque>
#include <system_error>
#include <utility>
#include <vector>

#include "base/errors.h"
#include "base/login_names.h"

namespace base {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kAdministrator = 0;
constexpr int kMostLinks = 40;  // as the system itself follows at most

std::string user_called(uid_t uid) {
  return login_name(uid).value_or("number " + std::to_string(uid));
}

std::string capitalised(std::string text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

// A descriptor closed when it goes.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() { reset(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  void reset(int fd = -1) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

// The walk to one file: where it is, and how the refusals name what it meets. Every fault met is told
// at once, the file named once: "The program /opt/oxv/q.exe could be changed by other users: the
// folders /opt and /opt/oxv on its way belong to the user ana, not to you (ben) or the administrator,
// so ana could put a program of their own in its place, to be run as you. It is not used until that is
// mended: the administrator can give them to you (chown ben /opt /opt/oxv)."
class Walk {
 public:
  Walk(const fs::path& named, const PrivateFileWords& words) : named_(named), words_(words) {
    std::error_code ec;
    real_ = fs::weakly_canonical(named, ec);
    if (ec) real_ = named;
  }

  // A folder on the way, as opened; `own` when it holds the file itself (no sticky bit excuses it).
  void check_folder(const fs::path& folder, const struct stat& status, bool own) {
    check_owner(Place::Folder, folder, status, words_.in_its_place);
    if (others_write(status) && (own || (status.st_mode & S_ISVTX) == 0))
      add({Place::Folder, false, status.st_uid, words_.in_its_place, {folder}});
  }

  void check_link(const fs::path& link, const struct stat& status) {
    check_owner(Place::Link, link, status, words_.in_its_place);
    // The person's own link chose where the walk goes on: a place beyond it that belongs to another
    // user is mended by putting the file where the link stands rather than by that user giving their
    // folders away. A team's folder of the administrator's beyond it (a drive mapped to the team's
    // folder) stays the administrator's to mend: the link is the team's way in.
    if (status.st_uid == ::geteuid()) own_link_ = link;
  }

  void check_file(const struct stat& status) {
    check_owner(Place::File, named_, status, words_.in_it);
    if (others_write(status)) add({Place::File, false, status.st_uid, words_.in_it, {named_}});
  }

  // Every fault met on the way, told at once, so that one round of mending mends them all; the file
  // is not opened while there is one. Faults alike (folders of one owner) are told in one sentence.
  void refuse_faults() const {
    if (faults_.empty()) return;
    std::string told, mends;
    bool owner = false;
    std::size_t places = 0;
    for (const auto& fault : faults_) {
      const std::string sentence = fault.told(user_called(::geteuid()));
      told += told.empty() ? sentence : " " + capitalised(sentence);
      const bool behind_own_link = !fault.behind_link.empty() && fault.owner;
      const auto mend =
          behind_own_link ? link_mend(fault.behind_link) : fault.mend(user_called(::geteuid()), words_.what);
      if (mends.find(mend) == std::string::npos) mends += (mends.empty() ? "" : "; ") + mend;
      owner = owner || (fault.administrators() && !behind_own_link);
      places += fault.paths.size();
    }
    const std::string until = places == 1 ? " It is not used until that is mended: "
                                          : " It is not used until all of that is mended: ";
    const std::string leads = links_ == 0 ? "" : ", which leads to " + real_.string() + ",";
    raise_error(err::kPermissionDenied, capitalised(words_.what) + " " + named_.string() + leads +
                                            " could be changed by other users: " + told + until + mends +
                                            (owner ? words_.or_else : "") + ".");
  }

  void followed_link() {
    if (++links_ > kMostLinks)
      raise_error(err::kPathFileAccessError, capitalised(words_.what) + " " + named_.string() +
                                                 " cannot be opened: too many links lead on.");
  }

  // What mends a fault met beyond the person's own link: the file itself, or a folder of their own,
  // where the link stands.
  std::string link_mend(const fs::path& link) const {
    if (link == named_)
      return "put " + words_.what + " itself at " + link.string() + " in place of your link";
    return "make " + link.string() + " a folder of your own in place of your link, and put " + words_.what +
           " in it";
  }

  [[noreturn]] void missing(int error) const {
    raise_error(err::kFileNotFound, capitalised(words_.what) + " " + named_.string() +
                                        " cannot be opened: " + std::system_category().message(error) + ".");
  }

 private:
  enum class Place { Folder, Link, File };

  // What is wrong with one or more places of one kind, and what mends it.
  struct Fault {
    Place place;
    bool owner;  // they belong to another user (`uid`); else other users may write them
    uid_t uid;
    std::string could;  // what another user could do
    std::vector<fs::path> paths;
    fs::path behind_link = {};  // the person's own link the walk followed to them, if any

    bool alike(const Fault& other) const {
      return place == other.place && owner == other.owner && uid == other.uid && could == other.could &&
             behind_link == other.behind_link;
    }
    std::string listed() const {
      std::string text;
      for (std::size_t i = 0; i < paths.size(); ++i)
        text += (i == 0 ? "" : i + 1 == paths.size() ? " and " : ", ") + paths[i].string();
      return text;
    }
    std::string told(const std::string& me) const {
      const bool many = paths.size() > 1;
      const std::string subject =
          place == Place::File ? "it"
                               : std::string(place == Place::Folder ? (many ? "the folders " : "the folder ")
                                                                    : (many ? "the links " : "the link ")) +
                                     listed() + " on its way";
      if (owner) {
        const std::string name = user_called(uid);
        return subject + (many ? " belong" : " belongs") + " to the user " + name + ", not to you (" + me +
               ") or the administrator, so " + name + " could " + could + ".";
      }
      return subject + " can be written by other users than " + (many ? "their owners" : "its owner") +
             ", so any of them could " + could + ".";
    }
    // Whether only the administrator can mend it: a place of theirs that others may write.
    bool administrators() const { return owner || uid != ::geteuid(); }
    std::string mend(const std::string& me, const std::string& what) const {
      std::string all;
      for (const auto& path : paths) all += " " + path.string();
      // A link is given as itself ("chown -h"): a plain chown would give away what it leads to.
      if (owner)
        return "the administrator can give " + std::string(paths.size() > 1 ? "them" : "it") +
               " to you (chown " + (place == Place::Link ? "-h " : "") + me + all + ")";
      if (uid == ::geteuid()) return "chmod go-w" + all;
      // The administrator's folder that others write is as a rule a team's, which they are meant to
      // write in: closing it would shut the team out, so what it holds is moved instead.
      if (place == Place::Folder)
        return "the administrator can keep " + what + " in a folder only the administrator writes";
      return "the administrator can stop other users writing it (chmod go-w" + all + ")";
    }
  };

  // Writable by other users: by all, or by a group that is not this user's own private group (Debian
  // gives each user one, and a umask of 002 lets it write).
  static bool others_write(const struct stat& status) {
    if ((status.st_mode & S_IWOTH) != 0) return true;
    return (status.st_mode & S_IWGRP) != 0 && !group_of_this_user_alone(status.st_gid);
  }

  void check_owner(Place place, const fs::path& path, const struct stat& status, const std::string& could) {
    if (status.st_uid == ::geteuid() || status.st_uid == kAdministrator) return;
    add({place, true, status.st_uid, could, {path}});
  }

  // A place met twice (a folder on the way, then as the file's own) is told once; places alike are
  // told together.
  void add(Fault fault) {
    fault.behind_link = own_link_;
    for (auto& told : faults_) {
      if (!told.alike(fault)) continue;
      for (const auto& path : told.paths)
        if (path == fault.paths.front()) return;
      told.paths.push_back(fault.paths.front());
      return;
    }
    faults_.push_back(std::move(fault));
  }

  std::vector<Fault> faults_;

  fs::path named_;
  fs::path real_;
  const PrivateFileWords& words_;
  int links_ = 0;
  fs::path own_link_;  // the last link of the person's own followed so far
};

std::deque<std::string> steps_of(const fs::path& path) {
  std::deque<std::string> steps;
  for (const fs::path& part : path.relative_path())
    if (!part.empty() && part != ".") steps.push_back(part.string());
  return steps;
}

std::string link_target(int link_fd) {
  std::vector<char> target(PATH_MAX + 1);
  const ssize_t n = ::readlinkat(link_fd, "", target.data(), target.size() - 1);
  return n < 0 ? std::string() : std::string(target.data(), static_cast<std::size_t>(n));
}

}  // namespace

PrivateFile::~PrivateFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool PrivateFile::same_as(const fs::path& path) const {
  struct stat mine {
  }, theirs{};
  return ::fstat(fd_, &mine) == 0 && ::stat(path.c_str(), &theirs) == 0 && mine.st_dev == theirs.st_dev &&
         mine.st_ino == theirs.st_ino;
}

PrivateFile open_private_file(const fs::path& path, int flags, const PrivateFileWords& words) {
  const fs::path named = fs::absolute(path).lexically_normal();
  Walk walk(named, words);
  std::deque<std::string> steps = steps_of(named);
  if (steps.empty()) walk.missing(EISDIR);
  Descriptor folder(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
  fs::path at = "/";
  struct stat status {};
  if (folder.get() < 0 || ::fstat(folder.get(), &status) != 0) walk.missing(errno);
  walk.check_folder(at, status, false);
  while (true) {
    const std::string step = steps.front();
    steps.pop_front();
    // Opened as it is, a link included, and checked by its descriptor: what is checked is what is used.
    Descriptor next(::openat(folder.get(), step.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (next.get() < 0 || ::fstat(next.get(), &status) != 0) walk.missing(errno);
    const fs::path here = step == ".." ? at.parent_path() : at / step;
    if (S_ISLNK(status.st_mode)) {
      walk.check_link(here, status);
      walk.followed_link();
      const fs::path target = link_target(next.get());
      if (target.empty()) walk.missing(errno);
      std::deque<std::string> rest = steps_of(target);
      steps.insert(steps.begin(), rest.begin(), rest.end());
      if (target.is_absolute()) {
        folder.reset(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
        at = "/";
      }
      if (steps.empty()) walk.missing(EISDIR);
      continue;
    }
    if (steps.empty()) {
      // The file, in its own folder, which nobody else may write even with the sticky bit.
      if (!S_ISREG(status.st_mode)) walk.missing(S_ISDIR(status.st_mode) ? EISDIR : EINVAL);
      struct stat own {};
      if (::fstat(folder.get(), &own) != 0) walk.missing(errno);
      walk.check_folder(at, own, true);
      walk.check_file(status);
      walk.refuse_faults();
      Descriptor file(::openat(folder.get(), step.c_str(), flags | O_NOFOLLOW | O_CLOEXEC));
      struct stat opened {};
      if (file.get() < 0 || ::fstat(file.get(), &opened) != 0) walk.missing(errno);
      if (opened.st_dev != status.st_dev || opened.st_ino != status.st_ino)
        raise_changed_while_opened(named, words);
      return PrivateFile(file.release(), here);
    }
    if (!S_ISDIR(status.st_mode)) walk.missing(ENOTDIR);
    walk.check_folder(here, status, false);
    folder.reset(next.release());
    at = here;
  }
}

void raise_changed_while_opened(const fs::path& path, const PrivateFileWords& words) {
  raise_error(
      err::kPermissionDenied,
      capitalised(words.what) + " " + path.string() +
          " was replaced while it was being opened, so someone who may change a folder on its way could " +
          words.in_its_place +
          ". It is not used: make sure that nobody but you and the administrator may write the folders "
          "on its way, then open it again.");
}

}  // namespace base
