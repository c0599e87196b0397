#include "dataprep/surpac_dtm_import.h"

#include <initializer_list>
#include <sstream>

#include "base/drives.h"
#include "base/errors.h"
#include "base/file_writer.h"
#include "base/input_file.h"
#include "base/text_rules.h"
#include "platform/dialogs.h"
#include "shared/datamine_steps.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"

namespace {

constexpr std::size_t kColumns = 12;

// A field line of a definition file's header: the name in columns 1 to 8, numeric ("N") in column
// 10, one word in column 14, the position in column 18, the default in columns 29 to 40.
std::string field_line(std::string_view name, int position, std::string_view default_value) {
  std::string line(name);
  line.resize(8, ' ');
  return line + " N   1   " + std::to_string(position) + "          " + std::string(default_value) + " ";
}

struct DefinitionField {
  const char* name;
  const char* default_value;
};

// The header: "IN", a description, the field count line, one line per field.
std::string definition_header(const char* count_line, std::initializer_list<DefinitionField> fields) {
  std::string out = std::string("IN \r\nImported\r\n") + count_line + "\r\n";
  int position = 1;
  for (const DefinitionField& field : fields)
    out += field_line(field.name, position++, field.default_value) + "\r\n";
  return out;
}

// Items separated by commas or line ends, blanks around them dropped; an item that ends a line takes
// the line end with it.
class ItemReader {
 public:
  explicit ItemReader(std::string_view text) : text_(text) {}
  bool at_end() const { return pos_ >= text_.size(); }
  std::string item() {
    const std::size_t end = text_.find_first_of(",\r\n", pos_);
    const std::string value =
        base::trim(text_.substr(pos_, end == std::string_view::npos ? end : end - pos_));
    line_ended_ = end == std::string_view::npos || text_[end] != ',';
    if (end == std::string_view::npos) {
      pos_ = text_.size();
    } else if (text_[end] == ',') {
      pos_ = end + 1;
    } else {
      pos_ = end;
      end_line();
    }
    return value;
  }
  // Drops everything up to and with the next line end.
  void skip_line() {
    const std::size_t end = text_.find_first_of("\r\n", pos_);
    pos_ = end == std::string_view::npos ? text_.size() : end;
    end_line();
    line_ended_ = true;
  }
  // Drops the rest of the line the last item was read from: nothing when that item ended it, so that
  // a line without a trailing comma does not take the next line with it.
  void finish_line() {
    if (!line_ended_) skip_line();
  }

 private:
  void end_line() {
    if (pos_ < text_.size() && text_[pos_] == '\r') ++pos_;
    if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
  }
  std::string_view text_;
  std::size_t pos_ = 0;
  bool line_ended_ = false;
};

// An item taken as a number, written as the shortest plain decimal ("7451.200" -> "7451.2").
std::string plain_value(const std::string& item) {
  const auto value = base::parse_number(item);
  if (!value) base::raise_error(base::err::kTypeMismatch, "Type mismatch: \"" + item + "\" is not a number");
  return base::plain_number_text(*value, base::Precision::Double);
}

std::string read_file(const std::string& path) {
  base::InputStream in(base::resolve(path));
  if (!in) base::raise_error(base::err::kFileNotFound, "File not found: " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void write_file(const std::string& name, const std::string& text) {
  base::write_file(base::resolve(name), text);
}

}  // namespace

std::string fixed_column_record(const std::vector<std::string>& items) {
  std::string line;
  for (std::size_t i = 0; i < items.size(); ++i) {
    line.resize(i * kColumns, ' ');
    if (items[i].empty()) continue;
    const std::string written = (items[i][0] == '-' ? "" : " ") + items[i] + " ";
    if (written.size() > kColumns) throw ValueTooWide(items[i]);
    line += written;
  }
  return line;
}

std::string triangle_definitions(std::string_view dtm) {
  std::string out = definition_header("       5       5", {{"PID1", "0.000000E+00"},
                                                           {"PID2", "0.000000E+00"},
                                                           {"PID3", "0.000000E+00"},
                                                           {"TRIANGLE", "0.000000E+00"},
                                                           {"WFVALUE", "0.000000E+31"}});
  ItemReader reader(dtm);
  reader.skip_line();
  reader.skip_line();
  std::string object;  // none before the first OBJECT line
  long triangle = 0;
  while (!reader.at_end()) {
    const std::string item = reader.item();
    if (item == "END") continue;
    if (item == "OBJECT") {
      // The object's number, one more item, then the rest of the line: with Surpac's "OBJECT, n," the
      // item after n ends the line, and the skip takes the TRISOLATION line that follows with it.
      object = plain_value(reader.item());
      reader.item();
      reader.skip_line();
      continue;
    }
    ++triangle;
    std::vector<std::string> record;
    for (int k = 0; k < 3; ++k) record.push_back(plain_value(reader.item()));
    reader.finish_line();
    record.push_back(base::number_text(triangle));
    record.push_back(object);
    out += fixed_column_record(record) + "\r\n";
  }
  return out;
}

std::string point_definitions(std::string_view strings) {
  // The count line of this file ends with a blank.
  std::string out = definition_header(
      "       4       4 ",
      {{"XP", "0.000000E+00"}, {"YP", "0.000000E+00"}, {"ZP", "0.000000E+00"}, {"PID", "0.000000E+00"}});
  ItemReader reader(strings);
  reader.skip_line();
  reader.skip_line();
  long point = 0;
  while (!reader.at_end()) {
    ++point;
    reader.item();  // the string number
    const std::string y = plain_value(reader.item());
    const std::string x = plain_value(reader.item());
    const std::string z = plain_value(reader.item());
    reader.finish_line();
    out += fixed_column_record({x, y, z, base::number_text(point)}) + "\r\n";
  }
  return out;
}

bool m_import_surpac_dtm_p025(const std::string& path) {
  if (!m_checkdatamine1()) return false;
  return run_procedure(
      {291, " ", "m_import_surpac_dtm_p025"},
      [&](Procedure& p) {
        auto& dm = p.create_datamine(g_dm_command_progid);
        const std::string strings_path = path.substr(0, path.size() < 4 ? 0 : path.size() - 4) + ".str";
        try {
          write_file("_tmp_tr.out", triangle_definitions(read_file(path)));
          dm.Command("inpddf  &OUT=_tmp_tr @PRINT=0 '_tmp_tr.out'");
          dm.Command("clear-design-window");
          m_SlowDown_f029(g_time_delay);
          write_file("_tmp_pt.out", point_definitions(read_file(strings_path)));
        } catch (const ValueTooWide& wide) {
          p.release_datamine();
          dialogs::msg_box(
              "The value " + wide.value() + " of " + path +
                  " does not fit the 12 columns of the wireframe layout: the DTM was not imported.",
              dialogs::vbExclamation);
          return false;
        }
        dm.Command("inpddf  &OUT=_tmp_pt @PRINT=0 '_tmp_pt.out'");
        dm.Command("clear-design-window");
        m_SlowDown_f029(g_time_delay);
        p.release_datamine();
        return true;
      },
      false);
}
