#include "platform/datamine/geometry/cell_fill.h"

#include <algorithm>

#include "base/text_rules.h"

namespace platform::dm {

namespace {

constexpr auto kNone = static_cast<std::size_t>(-1);

bool is_size_field(const std::string& name) {
  return std::any_of(kSizeFields.begin(), kSizeFields.end(),
                     [&](const char* size) { return base::iequals(name, size); });
}

std::vector<Field> output_fields(const std::vector<Field>& proto_fields,
                                 const std::vector<Field>& value_fields) {
  auto fields = filled_model_fields(proto_fields);
  for (const auto& value : value_fields)
    if (std::none_of(fields.begin(), fields.end(),
                     [&](const Field& f) { return base::iequals(f.name, value.name); }))
      fields.push_back(value);
  return fields;
}

}  // namespace

std::vector<Field> filled_model_fields(const std::vector<Field>& proto_fields) {
  auto fields = proto_fields;
  for (auto& field : fields)
    if (is_size_field(field.name)) field.implicit = false;
  return fields;
}

CellFillWriter::CellFillWriter(const std::filesystem::path& path, const std::vector<Field>& proto_fields,
                               const std::vector<Field>& value_fields)
    : values_(value_fields), out_(path, output_fields(proto_fields, value_fields)) {
  const auto& fields = out_.fields();
  block_ = Table(fields);
  columns_ = find_model_columns(fields, path.filename().string());
  for (const auto& value : value_fields) {
    const auto at = std::find_if(fields.begin(), fields.end(),
                                 [&](const Field& f) { return base::iequals(f.name, value.name); });
    // A prototype field of the same name but another type keeps its own value.
    value_to_.push_back(at->type == value.type ? static_cast<std::size_t>(at - fields.begin()) : kNone);
  }
  // The block is sized once: the fields no piece sets keep their defaults in every record; the
  // others (the box, IJK and the values) are set for each record written and not filled first.
  std::vector<std::size_t> set_by_pieces(columns_.centre.begin(), columns_.centre.end());
  set_by_pieces.insert(set_by_pieces.end(), columns_.size.begin(), columns_.size.end());
  set_by_pieces.push_back(columns_.ijk);
  for (const auto to : value_to_)
    if (to != kNone) set_by_pieces.push_back(to);
  block_.resize_for_overwrite(chunk_rows_for(fields), set_by_pieces);
}

std::size_t CellFillWriter::add_values(const Table& from, std::size_t row) {
  const auto r = values_.add_row();
  for (std::size_t v = 0; v < values_.field_count(); ++v) {
    const int f = from.find(values_.field(v).name);
    if (f >= 0) values_.copy_value(v, r, from, static_cast<std::size_t>(f), row);
  }
  return r;
}

std::size_t CellFillWriter::add_default_values() {
  return values_.add_row();
}

void CellFillWriter::write(const std::vector<FilledPiece>& pieces) {
  for (const auto& piece : pieces) {
    const auto r = filled_++;
    set_record_box(block_, columns_, r, piece.box);
    block_.set_number(columns_.ijk, r, static_cast<double>(piece.ijk));
    for (std::size_t v = 0; v < value_to_.size(); ++v)
      if (value_to_[v] != kNone) block_.copy_value(value_to_[v], r, values_, v, piece.values);
    volume_ += piece.box.volume();
    if (filled_ == block_.rows()) flush();
  }
  records_ += pieces.size();
}

void CellFillWriter::flush() {
  out_.append(block_, 0, filled_);
  filled_ = 0;
}

void CellFillWriter::commit() {
  flush();
  out_.commit();
}

}  // namespace platform::dm
