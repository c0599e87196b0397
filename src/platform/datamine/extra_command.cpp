// extra: the package's expression command, record by record.
#include <algorithm>
#include <memory>

#include "base/text_rules.h"
#include "platform/datamine/command_registry.h"
#include "platform/datamine/expression.h"
#include "platform/datamine/extra_program.h"
#include "platform/datamine/selected_input.h"

namespace platform::dm {

namespace {

// The output without the fields ERASE names; the journal names those the output lacks.
std::vector<std::size_t> erased_fields_of(const Table& work, const ExtraProgram& program,
                                          CommandContext& context) {
  std::vector<std::size_t> erased;
  for (const auto& name : program.erased_fields()) {
    const int f = work.find(name);
    if (f >= 0 && std::find(erased.begin(), erased.end(), static_cast<std::size_t>(f)) == erased.end())
      erased.push_back(static_cast<std::size_t>(f));
    else
      context.note("ERASE: field " + name + " is not in the file");
  }
  return erased;
}

// Removes the erased fields, the last first.
void remove_fields(Table& table, std::vector<std::size_t> fields) {
  std::sort(fields.begin(), fields.end());
  for (auto f = fields.rbegin(); f != fields.rend(); ++f) table.remove_field(*f);
}

// PREV() and NEXT() see the records around each: the selected input is held whole.
void run_on_whole_input(const CommandText& command, CommandContext& context,
                        const std::vector<std::string>& lines) {
  auto work = context.read_selected_input(command);
  const auto out_name = context.required_file(command, "OUT");
  std::vector<std::size_t> kept;
  std::vector<std::size_t> erased;
  try {
    const ExtraProgram program(lines, work);
    kept = program.run(work);
    erased = erased_fields_of(work, program, context);
  } catch (const UnknownField& e) {
    context.note("no output written: " + std::string(e.what()));
    return;
  }
  auto out = work.pick_rows(kept);
  remove_fields(out, erased);
  context.write_table(out_name, out);
}

// Otherwise each record stands alone: the input streams through a chunk at a time.
void run_chunk_by_chunk(const CommandText& command, CommandContext& context,
                        const std::vector<std::string>& lines) {
  const SelectedInput in(context, command);
  const auto out_name = context.required_file(command, "OUT");
  Table work(in.fields());  // no records: the fields the program sees and adds
  std::unique_ptr<ExtraProgram> program;
  try {
    program = std::make_unique<ExtraProgram>(lines, work);
  } catch (const UnknownField& e) {
    context.note("no output written: " + std::string(e.what()));
    return;
  }
  const auto erased = erased_fields_of(work, *program, context);
  auto out_layout = work.empty_copy();
  remove_fields(out_layout, erased);
  TableFileWriter out(context.table_path(out_name), out_layout.fields());
  std::size_t selected_before = 0;
  // The program works on the chunk itself when every record of it is selected.
  const auto run_on = [&](Table& records, const std::vector<std::size_t>& rows) {
    if (rows.size() != records.rows()) records = records.pick_rows(rows);
    for (std::size_t f = records.field_count(); f < work.field_count(); ++f) records.add_field(work.field(f));
    const auto kept = program->run(records, selected_before);
    selected_before += rows.size();
    remove_fields(records, erased);
    out.append(records, kept);
  };
  in.for_each_chunk_in_place(in.file().all_fields(), run_on);
  out.commit();
}

// "extra  &IN=bha &OUT=_tmp @ECHO=0 'LENGTH=TO-FROM' '' 'GO'": the selected records of &IN, the
// expression lines (the answers before '' or 'GO') run on each, written to &OUT. When an expression
// names a field the file lacks, the package writes no output and the call itself succeeds; the
// journal says why. Other faults in the expressions reject the command.
void run_extra(const CommandText& command, CommandContext& context) {
  const auto lines = expression_lines(command.answers);
  if (uses_neighbour_records(lines))
    run_on_whole_input(command, context, lines);
  else
    run_chunk_by_chunk(command, context, lines);
}

const CommandRegistration extra_command({"extra"}, run_extra);

}  // namespace

}  // namespace platform::dm
