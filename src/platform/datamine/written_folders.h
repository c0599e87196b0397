#pragma once
// The folders a command may write in, and a check a caller may set on them. Before a command is
// journaled or carried out, the check is asked about the current directory (the journal's folder)
// and about the folder of every file the command names (&IN=, &OUT=, ...) or gives as an answer
// ('mgt.csv'), each as it resolves on disk: "..\x", another drive's path and a link to another folder
// all name the folder the file would really be written in. A command's files do not say which of them
// it writes, so every one is asked about. The command line sets the check to keep out of a project a
// workbench holds, and to hold each folder it writes in until its outputs are in place; the
// workbench sets none.
//
// Each folder is looked up once for a command and asked about once, however many of its files lie
// there and by whatever names (links, "..", another case); nothing is kept from one command to the
// next, so a link changed between two commands is seen by the second. The current directory is the
// folder as it was entered (base::current_folder()): the check tells whether it still stands there.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/datamine/command_text.h"

namespace platform::dm {

// What the check answers about a folder: why a command may not write in it (empty when it may), what
// keeps the folder for the command until it has ended, and what the command's caller is to hear of the
// folder once the command has run (empty words: nothing).
struct FolderAnswer {
  std::string refusal;
  std::shared_ptr<void> hold;
  std::function<std::string()> afterwards;
};

// Asked about a host folder as the drive map names it (its links not resolved: the folder on disk is
// the one asked about).
using FolderCheck = std::function<FolderAnswer(const std::filesystem::path& folder)>;

// Sets the check for every command of this process from now on (an empty one checks nothing).
void set_folder_check(FolderCheck check);

// The folders one command may write in, checked, and held while this lives.
class WrittenFolders {
 public:
  explicit WrittenFolders(const CommandText& command);

  // The first answer of the check that refuses a folder; "" when none does, or no check is set.
  // Nothing is held when a folder is refused.
  const std::string& refusal() const { return refusal_; }
  // What the caller is to hear of the folders once the command has run (a folder renamed away while
  // it ran: where what it wrote went); "" when nothing.
  std::string afterwards() const;

 private:
  std::string refusal_;
  std::vector<std::shared_ptr<void>> holds_;
  std::vector<std::function<std::string()>> afterwards_;
};

}  // namespace platform::dm
