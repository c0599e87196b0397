#pragma once
// The one rule of the work files a step's command writes: a step never reads what its command did
// not write. Every command a step sends (ParseCommand, Command, ExecuteCommand) passes here:
//  - before it is sent, each work file it names as an output (&OUT, &PERIMOUT, ...; a work file by
//    base/work_file_names.h, not also one of its inputs) is removed, so that a command that writes
//    nothing leaves the file missing, never holding what an earlier command wrote into it; nothing is
//    removed in a folder the command will be refused (written_folders.h: a command line's check).
//    Removed through the project's gate (base/removal.h): where the gate keeps it, the command is not
//    sent and the step stops, error 75, "Datamine command copy was not sent: file _tmp cannot be
//    deleted: the project c:\proj is open in another program: ...";
//  - after it, each of those the package left unwritten stops the step: error 53, "Datamine command
//    extra wrote no _tmpm2 from _tmp: field DENSITY is not in the file", with the package's reason
//    when it gave one. A step that can go on without the file catches that error and says what it
//    left out.
// The design window's commands, which save what the user drew or picked ("write-single-string
// &_tmpstr"), are left to their steps: a pick of nothing is no fault of the command.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/errors.h"

namespace platform {
class DatamineBackend;
}

namespace platform::dm {

class WrittenFolders;

// The error a command that left a work file unwritten raises (number 53).
class UnwrittenOutput : public base::RuntimeError {
 public:
  UnwrittenOutput(std::string description, std::string reason);
  // The package's reason alone ("field DENSITY is not in the file"); "" when it gave none.
  const std::string& reason() const { return reason_; }

 private:
  std::string reason_;
};

class CommandWorkOutputs {
 public:
  // Takes the command text apart and removes the work files it writes; raises error 75 when the
  // project's gate keeps one.
  explicit CommandWorkOutputs(std::string_view text);
  // After the command was carried out: raises UnwrittenOutput for the first output `backend` says it
  // left unwritten.
  void require_written(const DatamineBackend& backend) const;

  const std::vector<std::string>& outputs() const { return outputs_; }

 private:
  std::string word_;
  std::vector<std::string> outputs_;  // the work files it writes, as named in the command
  std::vector<std::string> inputs_;   // the files it reads, as named
  // The folders the command may write in, checked and held from before a work file is removed until the
  // command has been sent (written_folders.h).
  std::shared_ptr<const WrittenFolders> folders_;
};

// True when the file `key` of a command ("OUT", "PERIMOUT", "WIRETROU") is one it writes.
bool output_file_key(std::string_view key);

}  // namespace platform::dm
