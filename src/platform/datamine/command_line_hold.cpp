#include "platform/datamine/command_line_hold.h"

#include <memory>
#include <utility>

#include "base/drives.h"
#include "base/errors.h"
#include "base/held_folder.h"
#include "base/kept_folder.h"
#include "base/project_lock.h"
#include "base/shown_path.h"
#include "platform/datamine/written_folders.h"

namespace platform::dm {

namespace {

namespace fs = std::filesystem;

std::string refused(const std::string& shown, const std::string& why) {
  return "the project " + shown + " cannot be written: " + why;
}

// How a folder is shown: named by where its links lead, in the drive map; where they lead out of it
// (a drive whose folder is a link to the team's), by the drive letter the person reached it by rather
// than a host path they never typed.
std::string shown_folder(const fs::path& folder) {
  std::error_code ec;
  const auto real = fs::weakly_canonical(folder, ec);
  const auto where = ec ? folder : real;
  if (!base::one_drive_mapped() && !base::windows_path_in_map(where))
    if (const auto reached = base::windows_path_in_map(folder)) return *reached;
  return base::shown_path(where);
}

// What a command is told once it has run when the folder the command line started in was renamed away
// while it ran: the outputs it put in place there (kept_folder.h: nothing of it went anywhere else; its
// outputs are those counted after `outputs_before`), and where that folder is now; "" while the folder
// still stands at its name.
std::string folder_moved_words(const base::HeldFolder& held, std::size_t outputs_before) {
  const auto what = held.change();
  if (what.empty()) return {};
  const auto outputs = base::put_in_place_since(outputs_before);
  const auto shown = base::shown_path(held.path());
  const auto now = held.where_now();
  const std::string there = "the folder it started in" + (now.empty() ? std::string(", which was removed")
                                                                      : ", now at " + base::shown_path(now));
  std::string written;
  for (const auto& name : outputs) written += (written.empty() ? "" : ", ") + name;
  return "the project " + shown + " is no longer the folder this command line started in: " + what + ". " +
         (written.empty() ? "The command put no output in place; its journal is in " + there
                          : "The command put " + written + " in place in " + there + ", with its journal") +
         ". Nothing was written in what now stands at " + shown + ".";
}

}  // namespace

std::string held_project_refusal(const std::string& shown, const fs::path& folder) {
  const auto refusal = base::project_hold_refusal(folder);
  return refusal.empty() ? refusal : refused(shown, refusal);
}

void hold_written_projects(const fs::path& started_in, std::string after_refusal) {
  auto held = std::make_shared<const base::HeldFolder>(started_in);
  // What the commands write there goes through the folder's descriptor, never by its name alone.
  base::keep_writes_in(held);
  // The folder started in, where nearly every command writes, is kept open to be shared.
  auto open = std::make_shared<base::OpenProjectFolder>(started_in);
  set_folder_check([held, open, after = std::move(after_refusal)](const fs::path& folder) {
    // Asked with every command (the journal's folder is the current one): the folder started in
    // must still be the one at its name.
    if (const auto what = held->change(); !what.empty())
      return FolderAnswer{refused(base::shown_path(held->path()),
                                  "it is no longer the folder this command line started in: " + what) +
                              ". Nothing more was run, and nothing was written in what now stands there.",
                          {},
                          {}};
    // The folder started in is the one kept open: its name was just seen to lead there still.
    const bool started_here = folder == held->path();
    auto share = started_here ? std::make_shared<base::ProjectShare>(folder, *open)
                              : std::make_shared<base::ProjectShare>(folder);
    // The folder's name and the message are made only for a refusal.
    if (!share->refusal().empty())
      return FolderAnswer{refused(shown_folder(folder), share->refusal()) + after, {}, {}};
    if (!started_here) return FolderAnswer{"", std::move(share), {}};
    return FolderAnswer{"", std::move(share), [held, outputs_before = base::put_in_place_count()] {
                          return folder_moved_words(*held, outputs_before);
                        }};
  });
}

}  // namespace platform::dm
