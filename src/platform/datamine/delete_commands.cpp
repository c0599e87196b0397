// delete, del: a Datamine file removed.
#include "platform/datamine/command_registry.h"

namespace platform::dm {

namespace {

// "delete  &IN=_tmpfield @CONFIRM=0", "del  &IN=_tmp": removes &IN. The steps delete their scratch
// files before making them, so a file that is not there is no error; the journal says so. A
// read-only file is refused and kept, as every writer refuses it, @CONFIRM=0 or not.
void run_delete(const CommandText& command, CommandContext& context) {
  const auto name = context.required_file(command, "IN");
  if (!context.remove_table(name)) context.note("file " + name + " was not there");
}

const CommandRegistration delete_command({"delete", "del"}, run_delete);

}  // namespace

}  // namespace platform::dm
