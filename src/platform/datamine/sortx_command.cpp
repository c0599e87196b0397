// sortx (and sort, the same command under its older word): a Datamine file sorted on key fields.
#include "base/text_rules.h"
#include "platform/datamine/command_registry.h"
#include "platform/datamine/record_order.h"
#include "platform/datamine/selected_input.h"
#include "platform/datamine/sorted_table_writer.h"

namespace platform::dm {

namespace {

// "sortx  &IN=collar &OUT=collars *KEY1=BHID *KEY2=DEFL @BINS=5 @ORDER=1": the selected records of
// &IN in the order of the keys, ascending with @ORDER=1 (the default) and descending with
// @ORDER=2; records of equal keys keep their order. @BINS only tunes the package's own sorting.
// The input is read a chunk at a time; a file larger than one run of the sort is sorted through
// temporary files in the output's folder (sorted_table_writer.h).
void run_sortx(const CommandText& command, CommandContext& context) {
  const SelectedInput in(context, command);
  const auto keys = key_fields(in.fields(), command.numbered_fields("KEY"));
  const auto order = base::trim(command.param("ORDER").value_or("1"));
  if (order != "1" && order != "2")
    reject("@ORDER=" + order + " is neither 1 (ascending) nor 2 (descending)");
  const auto out_name = context.required_file(command, "OUT");
  SortedTableWriter sorted(context.table_path(out_name), in.fields(), keys, order == "2", in.file().rows());
  in.for_each_chunk(in.file().all_fields(), [&](const Table& chunk, const std::vector<std::size_t>& rows) {
    sorted.add(chunk, rows);
  });
  sorted.commit();
}

const CommandRegistration sortx_command({"sortx", "sort"}, run_sortx);

}  // namespace

}  // namespace platform::dm
