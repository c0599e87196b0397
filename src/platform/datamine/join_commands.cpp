// join, subjoi: two files sorted on key fields joined record by record.
#include <memory>

#include "base/text_rules.h"
#include "platform/datamine/command_registry.h"
#include "platform/datamine/field_layout.h"
#include "platform/datamine/record_order.h"

namespace platform::dm {

namespace {

// One input, read forward a chunk at a time: the join holds a chunk of each input, never a file.
class JoinInput {
 public:
  JoinInput(const CommandContext& context, std::string name)
      : name_(std::move(name)), file_(context.open_table(name_)) {}

  const std::string& name() const { return name_; }
  const std::vector<Field>& fields() const { return file_->fields(); }
  std::size_t rows() const { return file_->rows(); }
  int find(std::string_view field) const { return file_->find(field); }
  void add_key(std::size_t field) { keys_.push_back(field); }
  bool has_keys() const { return !keys_.empty(); }

  // The chunk holding record r (read when it does not) and r's row in it.
  const Table& chunk_of(std::size_t r, std::size_t& row) {
    if (r < first_ || r >= first_ + chunk_.rows()) {
      file_->read(r, file_->chunk_rows(), file_->all_fields(), chunk_);
      first_ = r;
    }
    row = r - first_;
    return chunk_;
  }

  // -1, 0 or 1 as record ra of this input lies before, with or after record rb of `other`.
  int compare(std::size_t ra, JoinInput& other, std::size_t rb) {
    std::size_t a = 0, b = 0;
    const auto& x = chunk_of(ra, a);
    const auto& y = other.chunk_of(rb, b);
    return compare_keys(x, keys_, a, y, other.keys_, b);
  }

  // The end of the group of records sharing record `start`'s keys. The records are checked to be
  // in key order on the way (every record of the file passes through one group or another):
  // a record before the group's rejects the command.
  std::size_t group_end(std::size_t start) {
    std::size_t row = 0;
    const auto& chunk = chunk_of(start, row);
    if (group_key_.field_count() == 0) {
      for (std::size_t k = 0; k < keys_.size(); ++k) {
        group_key_.add_field(file_->fields()[keys_[k]]);
        group_key_fields_.push_back(k);
      }
      group_key_.resize(1);
    }
    for (std::size_t k = 0; k < keys_.size(); ++k) group_key_.copy_value(k, 0, chunk, keys_[k], row);
    auto end = start + 1;
    for (; end < rows(); ++end) {
      const auto& next = chunk_of(end, row);
      const int c = compare_keys(group_key_, group_key_fields_, 0, next, keys_, row);
      if (c > 0)
        reject("file " + name_ + " is not sorted on the key fields (record " + std::to_string(end + 1) + ")");
      if (c < 0) break;
    }
    return end;
  }

 private:
  std::string name_;
  std::unique_ptr<TableFileReader> file_;
  std::vector<std::size_t> keys_;
  Table chunk_;  // records [first_, first_ + chunk_.rows()) of the file
  std::size_t first_ = 0;
  Table group_key_;  // the key values of the group being read
  std::vector<std::size_t> group_key_fields_;
};

// The two inputs with the keys both hold (a key only one file holds is ignored, as long as one is
// left). Each must be sorted on them, which the join checks as it reads them.
void add_keys(const CommandText& command, JoinInput& first, JoinInput& second) {
  const auto names = command.numbered_fields("KEY");
  if (names.empty()) reject("no key field is given");
  for (const auto& name : names) {
    const int a = first.find(name), b = second.find(name);
    if (a < 0 || b < 0) continue;
    if ((first.fields()[static_cast<std::size_t>(a)].type == FieldType::Numeric) !=
        (second.fields()[static_cast<std::size_t>(b)].type == FieldType::Numeric))
      reject("key field " + name + " is numeric in one file and alphanumeric in the other");
    first.add_key(static_cast<std::size_t>(a));
    second.add_key(static_cast<std::size_t>(b));
  }
  if (!first.has_keys()) reject("no key field is in both files");
}

bool parameter_is_one(const CommandText& command, const char* name) {
  const auto value = base::trim(command.param(name).value_or("0"));
  if (value != "0" && value != "1") reject("@" + std::string(name) + "=" + value + " is neither 0 nor 1");
  return value == "1";
}

std::vector<std::string> names_missing_from(const JoinInput& input, const JoinInput& other) {
  std::vector<std::string> missing;
  for (const auto& field : input.fields())
    if (other.find(field.name) < 0) missing.push_back(field.name);
  return missing;
}

// The join of the two sorted inputs. Records with equal keys are combined into one (the fields of
// &IN1, then those only &IN2 has; a field both hold takes &IN2's value). Within a key, the records
// of the two files pair off in order, the last of the shorter group standing in for the missing
// ones; with @CARTJOIN=1 every record of one group pairs with every record of the other. Records
// whose key only one file has are written with absent values for the other's fields, unless
// @SUBSETR=1; @SUBSETF=1 keeps only the fields both files hold. The inputs are read forward a
// chunk at a time (a group of equal keys larger than a chunk is read again for each record of
// the other group it pairs with) and the output written as it fills.
void join(const CommandText& command, CommandContext& context, bool subset_records) {
  JoinInput first(context, context.required_file(command, "IN1"));
  JoinInput second(context, context.required_file(command, "IN2"));
  add_keys(command, first, second);
  const auto out_name = context.required_file(command, "OUT");
  const bool subset_fields = parameter_is_one(command, "SUBSETF");
  const bool cartesian = parameter_is_one(command, "CARTJOIN");

  FieldLayout layout;
  const auto in1 =
      layout.add_input(first.fields(), first.name(),
                       subset_fields ? names_missing_from(first, second) : std::vector<std::string>{});
  const auto in2 =
      layout.add_input(second.fields(), second.name(),
                       subset_fields ? names_missing_from(second, first) : std::vector<std::string>{});
  // The joined records are gathered in a block of records, written each time it fills.
  auto out = layout.empty_table();
  TableFileWriter writer(context.table_path(out_name), out.fields());
  out.resize(chunk_rows_for(out.fields()));
  std::size_t row = 0;
  const auto write = [&](long a, long b) {
    if (row == out.rows()) {
      writer.append(out, 0, row);
      row = 0;
    }
    for (std::size_t f = 0; f < out.field_count(); ++f) {
      if (out.is_numeric(f))
        out.set_number(f, row, kAbsent);
      else
        out.set_text(f, row, "");
    }
    std::size_t at = 0;
    if (a >= 0) {
      const auto& chunk = first.chunk_of(static_cast<std::size_t>(a), at);
      layout.copy_record(out, row, in1, chunk, at);
    }
    if (b >= 0) {
      const auto& chunk = second.chunk_of(static_cast<std::size_t>(b), at);
      layout.copy_record(out, row, in2, chunk, at);
    }
    ++row;
  };
  std::size_t i = 0, j = 0;
  const auto n1 = first.rows(), n2 = second.rows();
  while (i < n1 || j < n2) {
    const int c = i >= n1 ? 1 : j >= n2 ? -1 : first.compare(i, second, j);
    if (c < 0) {
      const auto end = first.group_end(i);
      for (; i < end; ++i)
        if (!subset_records) write(static_cast<long>(i), -1);
    } else if (c > 0) {
      const auto end = second.group_end(j);
      for (; j < end; ++j)
        if (!subset_records) write(-1, static_cast<long>(j));
    } else {
      const auto end1 = first.group_end(i), end2 = second.group_end(j);
      if (cartesian) {
        for (auto a = i; a < end1; ++a)
          for (auto b = j; b < end2; ++b) write(static_cast<long>(a), static_cast<long>(b));
      } else {
        const auto pairs = std::max(end1 - i, end2 - j);
        for (std::size_t k = 0; k < pairs; ++k)
          write(static_cast<long>(std::min(i + k, end1 - 1)), static_cast<long>(std::min(j + k, end2 - 1)));
      }
      i = end1;
      j = end2;
    }
  }
  writer.append(out, 0, row);
  writer.commit();
}

// "join  &IN1=ddcols &IN2=ddbhsums &OUT=_tmp *KEY1=BHID @SUBSETR=0 @SUBSETF=0 @CARTJOIN=0 @PRINT=0"
void run_join(const CommandText& command, CommandContext& context) {
  join(command, context, parameter_is_one(command, "SUBSETR"));
}

// "subjoi  &IN1=cols &IN2=t3 &OUT=t4 *KEY1=BHID": the join of the records whose keys both files have.
void run_subjoi(const CommandText& command, CommandContext& context) {
  join(command, context, true);
}

const CommandRegistration join_command({"join"}, run_join);
const CommandRegistration subjoi_command({"subjoi"}, run_subjoi);

}  // namespace

}  // namespace platform::dm
