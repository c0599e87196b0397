#include "shell/project_hold.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "base/clock.h"
#include "base/drives.h"
#include "base/errors.h"
#include "base/held_folder.h"
#include "base/project_gate.h"
#include "base/project_lock.h"
#include "base/walked_names.h"
#include "platform/companions.h"
#include "platform/datamine/journal.h"
#include "platform/dialogs.h"
#include "shared/shared_state.h"
#include "shared/work_files.h"

namespace shell {

namespace {

struct Hold {
  std::filesystem::path folder;              // host path: a drive map changed keeps the Windows path
  std::string shown;                         // the Windows path, as the person named it
  std::shared_ptr<base::HeldFolder> opened;  // the folder as it was when it was taken
  std::unique_ptr<base::ProjectLock> lock;
  // The lock let go for a program of the installation that writes in the project itself (the
  // database copy tool): the project is still this program's, and taken again as a step takes it.
  bool lent = false;
  // The person has been told that the folder at the project's name is no longer the one opened.
  bool replacement_told = false;
  // What programs that ended left in the folder has been swept (at the first step that writes there).
  bool swept = false;
};

Hold& hold() {
  static Hold h;
  return h;
}

base::ProjectHolder me() {
  std::string computer;
  try {
    computer = platform::host_utility().Common_GetComputerName();
  } catch (const base::RuntimeError&) {
  }
  const auto now = base::now();
  return {g_user_name, computer, static_cast<long>(::getpid()),
          base::date_mdy(now) + " " + base::time_hms(now)};
}

std::string held_text(const std::string& shown, const base::ProjectLock& lock) {
  if (lock.command_line_writing())
    return "The project " + shown + " cannot be held here: " + base::kCommandLineWriting +
           ": its commands share the project while each writes. Steps that write in the project can be "
           "started once they have ended; its files can still be looked at.";
  if (!lock.refusal().empty())
    return "The project " + shown + " cannot be held here: " + lock.refusal() +
           ". Steps that write in the project cannot be started until that is mended; its files can still be "
           "looked at.";
  return "The project " + shown + " is open in another program: " + base::holder_text(*lock.holder()) +
         ". Steps that write in the project cannot be started here until it is closed there; its files can "
         "still be looked at.";
}

// What the person learns on taking the project: whose it was when a program that ended held it, and
// that other programs will not see it is theirs when their name could not be written in the lock
// file (they name whoever the file names); empty when there is nothing to say.
std::string taking_word(const std::string& shown, const base::ProjectLock& lock) {
  const auto& before = lock.taken_over_from();
  const std::string& unwritten = lock.name_unwritten();
  if (!lock.held() || (!before && unwritten.empty())) return {};
  std::string word = "The project " + shown;
  word += before
              ? " was left open by " + base::holder_text(*before) + ", which has ended; it is open here now."
              : " is open here.";
  if (!unwritten.empty()) {
    word += std::string(" Your name could not be written in its lock file ") + base::kProjectLockFileName +
            " (" + unwritten + "), so other programs that find the project held name " +
            (before ? base::holder_text(*before) : std::string("whoever that file names")) +
            " as its holder, not you.";
  }
  return word;
}

// Whether the folder this program holds, or has lent, is that of `project_dir` (another project, or
// another drive map, is simply taken in its place).
bool held_folder_is(const std::string& project_dir) {
  const auto& h = hold();
  if (!h.opened || !(h.lent || (h.lock && h.lock->held()))) return false;
  try {
    return h.folder == base::resolve(project_dir);
  } catch (const base::RuntimeError&) {
    return false;
  }
}

std::string writing_refusal();

// The project's lock, taken anew unless this program holds that folder already.
void take(const std::string& project_dir, bool tell_holder) {
  std::filesystem::path folder;
  try {
    folder = base::resolve(project_dir);
  } catch (const base::RuntimeError&) {
    return;
  }
  if (project_dir.empty() || !base::dir_exists(project_dir)) return;
  auto& h = hold();
  // The person opening the project again takes whatever folder now stands at its name.
  if (h.lock && h.folder == folder && h.lock->held() && h.opened->change().empty()) return;
  const bool told_before = h.folder == folder && h.lock && h.lock->holder();
  // A project lent to the database copy tool and not free yet stays lent: it is still this program's.
  const bool lent = h.lent && h.folder == folder;
  h.lock.reset();
  h.folder = folder;
  h.shown = project_dir;
  h.opened = std::make_shared<base::HeldFolder>(folder);
  h.lock = std::make_unique<base::ProjectLock>(folder, me());
  h.lent = lent && !h.lock->held();
  h.replacement_told = false;
  h.swept = false;
  // The hold is the gate of its folder: what writes there asks it first (base/project_gate.h).
  base::set_project_gate({folder, writing_refusal, h.opened->identity()});
  // Every name in it is reached from the folder opened, one at a time (base/walked_names.h).
  base::walk_names_from(h.opened);
  if (const auto word = taking_word(project_dir, *h.lock); !word.empty()) dialogs::notice("Project", word);
  if (h.lock->holder() && tell_holder && !told_before)
    dialogs::notice("Project", held_text(project_dir, *h.lock));
}

// Why nothing may be changed in the held folder now, as the writers tell it after the file's name
// ("OXV.mdb was not changed: ..."); "" while this program holds it. A hold undone, or not had, is
// tried again as a step tries it: the project another program let go is this one's now. A folder
// replaced under the hold is not taken: the person opens what stands there now, if they mean to.
std::string writing_refusal() {
  auto& h = hold();
  if (!h.lock && !h.lent) return {};
  const std::string project = "the project " + h.shown;
  if (h.lent || h.lock->held()) {
    if (const auto what = h.opened->change(); !what.empty())
      return project + " is no longer the folder this program opened: " + what +
             "; nothing is written there until the project is opened again";
    if (h.lock && h.lock->still_held()) return {};
    h.lock.reset();
  }
  const std::string shown = h.shown;
  take(shown, false);
  if (!h.lock || !h.lock->holder()) return {};
  if (h.lock->command_line_writing())
    return project + " cannot be held here: " + base::kCommandLineWriting + ", and only it may change it now";
  if (!h.lock->refusal().empty()) return project + " cannot be held here: " + h.lock->refusal();
  return project + " is open in another program: " + base::holder_text(*h.lock->holder()) +
         ", and only that program may change it";
}

// What programs that were killed left in the held folder before it was taken: their scratch files and
// writers' locks (base/leftovers.h), and this user's work files (work_files.h), by the disk's clock.
// Swept once per hold, at the first step that writes in the project, never as the project is taken: a
// folder the person passes through in the folder list on the way to a project (C:\, a team's folder)
// is held for a moment, and nothing of it is removed. Another member's work files are theirs: a
// command line of theirs may be at work with them between its commands, and their own next program
// sweeps them. Every removal asks the gate, so nothing goes from a folder this program does not hold.
// The locks and scratch files removed are counted in the project's journal, where a member who finds
// a lock of theirs gone reads what became of it; the person starting the step has nothing to do
// about them, so no box stops the step.
void sweep_leftovers(Hold& h) {
  if (h.swept || !h.lock || !h.lock->held()) return;
  h.swept = true;
  if (const auto removed = base::swept_words(h.lock->remove_leftovers()); !removed.empty())
    platform::dm::journal_note_in(h.folder, "removed: " + removed);
  remove_work_files_left_before(h.folder, std::chrono::file_clock::from_sys(h.lock->taken_at()));
}

// What the person is told when the project's name no longer names the folder this program holds,
// `what_now` saying what this program does about it; empty while it does.
std::string folder_replaced(Hold& h, const std::string& what_now) {
  const auto what = h.opened->change();
  if (what.empty()) return {};
  h.replacement_told = true;
  return "The project " + h.shown + " is no longer the folder this program opened: " + what + ". " +
         what_now +
         " If the folder now at that name is the project you mean to work in, open it again: choose it again "
         "in the project's folder list, or start the workbench anew.";
}

}  // namespace

void hold_project(const std::string& project_dir) {
  take(project_dir, true);
}

void keep_project(const std::string& project_dir) {
  auto& h = hold();
  // The folder at the project's name is not taken: that is the person's choice. They are told once,
  // not at each of the main window's loads.
  if (held_folder_is(project_dir) && !h.opened->change().empty()) {
    if (h.replacement_told) return;
    dialogs::msg_box(folder_replaced(h,
                                     "This program keeps to the folder it opened: nothing is written or "
                                     "removed in what now stands there, and no step that writes in the "
                                     "project starts."),
                     dialogs::vbExclamation);
    return;
  }
  take(project_dir, true);
}

bool project_open_for_writing() {
  auto& h = hold();
  // A folder renamed away and another put at its name is not this program's project: no step sweeps
  // or writes there until the person opens it as the project.
  if (held_folder_is(g_project_dir)) {
    if (const auto word =
            folder_replaced(h,
                            "The step was not started, and nothing was written or removed in what now stands "
                            "there.");
        !word.empty()) {
      dialogs::msg_box(word, dialogs::vbExclamation);
      return false;
    }
  }
  // A hold undone under this program in the folder it opened (where only the lock file holds it,
  // that file removed or replaced) is let go and the project taken anew: the person is told who took
  // it meanwhile, and no step writes in another's project.
  if (h.lock && h.lock->held() && held_folder_is(g_project_dir) && !h.lock->still_held()) h = Hold{};
  take(g_project_dir, false);
  if (!h.lock || !h.lock->holder()) {
    sweep_leftovers(h);
    return true;
  }
  dialogs::msg_box(held_text(h.shown, *h.lock), dialogs::vbExclamation);
  return false;
}

void lend_project() {
  auto& h = hold();
  if (!h.lock || !h.lock->held()) return;
  h.lock.reset();
  h.lent = true;
}

void let_project_go() {
  base::set_project_gate({});
  base::walk_names_from(nullptr);
  hold() = Hold{};
}

}  // namespace shell
