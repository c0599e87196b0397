// Links that cannot be followed, planted in every folder the lists look through (the project, a
// picked folder, the drive map itself): a loop ("zz -> zz"), a link that leads nowhere, and a link
// into a folder the user may not read. Every list passes over them, for the superuser and for a user
// the folder is closed to, and never throws out of a form.
#include <gmock/gmock.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/drives.h"
#include "base/errors.h"
#include "platform/forms.h"
#include "support/form_driver.h"
#include "support/temp_drives.h"

using ::testing::ElementsAre;

namespace {

namespace fs = std::filesystem;

class frm_picker : public forms::Form {
 public:
  static constexpr const char* form_name = "frm_picker";
  frm_picker() : Form(form_name) {}
  forms::DriveListBox Drive1{*this, "Drive1"};
  forms::DirListBox Dir1{*this, "Dir1"};
  forms::FileListBox File1{*this, "File1"};
};

// Plants the three links that cannot be followed in `folder`, with names a pattern picks up.
void plant_unfollowable_links(const fs::path& folder, const fs::path& closed) {
  fs::create_symlink("zz.dm", folder / "zz.dm");
  fs::create_symlink("zz", folder / "zz");
  fs::create_symlink(folder / "nowhere" / "gone.dm", folder / "gone.dm");
  fs::create_symlink(closed / "inside", folder / "closed");
  fs::create_symlink(closed / "inside.dm", folder / "closed.dm");
}

// What every list shows of the drive map, the project C:\Proj and the picked folder C:\Proj\Picked.
struct Listed {
  std::vector<std::string> drives, project_folders, project_files, picked_folders, picked_files, matched;
};

Listed list_everything() {
  base::ch_dir("C:\\Proj");
  auto& f = forms::instance<frm_picker>();
  Listed out;
  out.drives = f.Drive1.drives();
  f.Dir1.set_path("C:\\Proj");
  for (int i = 0; i < f.Dir1.list_count(); ++i) out.project_folders.push_back(f.Dir1.list(i));
  f.File1.set_path("C:\\Proj");
  f.File1.set_pattern("*.dm");
  out.project_files = f.File1.files();
  f.Dir1.set_path("C:\\Proj\\Picked");
  for (int i = 0; i < f.Dir1.list_count(); ++i) out.picked_folders.push_back(f.Dir1.list(i));
  f.File1.set_path("C:\\Proj\\Picked");
  out.picked_files = f.File1.files();
  out.matched = base::matching_files("C:\\Proj\\Picked\\*.*");
  f.unload();
  return out;
}

// What the lists show: the loops and the links leading nowhere never; the links into the closed folder
// only for a user who may go in (the superuser).
Listed expected(bool may_go_in) {
  Listed out{{"c:", "d:"},  {"C:\\Proj\\Picked"}, {"bha.dm"}, {"C:\\Proj\\Picked\\Sub"},
             {"assays.dm"}, {"assays.dm"}};
  if (may_go_in) {
    out.drives.push_back("g:");
    out.project_folders.insert(out.project_folders.begin(), "C:\\Proj\\closed");
    out.picked_folders.insert(out.picked_folders.begin(), "C:\\Proj\\Picked\\closed");
  }
  return out;
}

bool operator==(const Listed& a, const Listed& b) {
  return a.drives == b.drives && a.project_folders == b.project_folders &&
         a.project_files == b.project_files && a.picked_folders == b.picked_folders &&
         a.picked_files == b.picked_files && a.matched == b.matched;
}

class UnfollowableLinks : public testing_support::FormsTest {};

TEST_F(UnfollowableLinks, EveryListPassesOverThem) {
  testing_support::TempDrives drives;
  drives.write("C:\\Proj\\bha.dm", "");
  drives.write("C:\\Proj\\Picked\\assays.dm", "");
  drives.make_dir("C:\\Proj\\Picked\\Sub");
  drives.make_dir("D:\\");
  const fs::path closed = drives.root() / "closed";
  fs::create_directories(closed / "inside");
  for (const auto* folder : {"C:\\Proj", "C:\\Proj\\Picked"})
    plant_unfollowable_links(base::resolve(folder), closed);
  // Drive letters that cannot be followed in the drive map itself.
  fs::create_symlink("e", drives.root() / "e");
  fs::create_symlink(drives.root() / "nowhere", drives.root() / "f");
  fs::create_symlink(closed / "inside", drives.root() / "g");
  fs::permissions(closed, fs::perms::owner_all);

  // The folder closed to a user who is not its owner: the lists run as such a user in a process of
  // their own, where the superuser could read it anyway.
  const pid_t child = ::fork();
  if (child == 0) {
    int failed = 1;
    try {
      if (::geteuid() != 0 || (::setgid(4242) == 0 && ::setuid(4242) == 0)) {
        failed = list_everything() == expected(false) ? 0 : 2;
      }
    } catch (...) {
      failed = 3;
    }
    ::_exit(failed);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  fs::permissions(closed, fs::perms::owner_all | fs::perms::group_all | fs::perms::others_all);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0)
      << "listed as a user the folder is closed to (2: listed wrongly, 3: thrown)";

  Listed listed;
  ASSERT_NO_THROW(listed = list_everything());
  EXPECT_THAT(listed.drives, ElementsAre("c:", "d:", "g:"));
  EXPECT_TRUE(listed == expected(true));
  EXPECT_THROW(base::windows_path(base::resolve("C:\\Proj") / "zz" / ".." / "x"), base::RuntimeError)
      << "a path through a loop lies nowhere in the map: an error of the program's own, not the system's";
}

// The project's name turned into a link to a folder the person may not enter, and a folder closed to
// them: chosen in the folder list, each is told as closed to them, not as gone, and the list stays
// where it was.
TEST_F(UnfollowableLinks, AFolderClosedToThePersonIsToldAsClosedNotAsGone) {
  testing_support::TempDrives drives;
  drives.make_dir("C:\\Proj\\Picked");
  const fs::path closed = drives.root() / "closed";
  fs::create_directories(closed / "inside");
  fs::create_symlink(closed / "inside", base::resolve("C:\\Proj") / "project");
  fs::permissions(closed, fs::perms::owner_all);
  // Another member's folder, made at umask 077: named with whose it is and the command to ask for.
  constexpr gid_t kTeam = 4240;
  const auto members = base::resolve("C:\\Proj") / "Members";
  fs::create_directory(members);
  ::chown(members.c_str(), 4141, kTeam);
  ::chmod(members.c_str(), 02700);
  const auto members_real = fs::canonical(members).string();
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setgroups(1, &kTeam) != 0 || ::setgid(4242) != 0 || ::setuid(4242) != 0) ::_exit(9);
    auto& f = forms::instance<frm_picker>();
    f.Dir1.set_path("C:\\Proj");
    driver.expect_message(
        "The folder C:\\Proj\\project cannot be opened: it is a link into a folder you may not enter "
        "(Permission "
        "denied). Ask the owner of the folder to let you in, or choose another folder.",
        dialogs::vbOK);
    f.Dir1.choose("C:\\Proj\\project");
    driver.expect_message(
        "The folder C:\\Proj\\Members is user 4141's, and you may not open it: ask user 4141 "
        "to let the group read, write and open it (chmod g+rwx " +
            members_real + "), or choose another folder.",
        dialogs::vbOK);
    f.Dir1.choose("C:\\Proj\\Members");
    const bool stayed = f.Dir1.path() == "C:\\Proj";
    ::_exit(driver.failures().empty() && driver.unused_answers().empty() && stayed ? 0 : 2);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  fs::permissions(closed, fs::perms::owner_all | fs::perms::group_all | fs::perms::others_all);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "9: could not become another user; 2: told wrongly or moved";
}

}  // namespace
