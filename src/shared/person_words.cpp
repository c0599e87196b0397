#include "shared/person_words.h"

#include <regex>
#include <utility>
#include <vector>

#include "base/text_rules.h"
#include "shared/step_outputs.h"

namespace {

// The boxes whose values go into the package's parameters, by the parameter's name.
const std::vector<std::pair<std::string, std::string>>& parameter_boxes() {
  static const std::vector<std::pair<std::string, std::string>> boxes{
      {"INTERVAL", "Composite Interval"},
      {"MAXGAP", "Max Gap Length"},
      {"MINCOMP", "Min Composite Length"},
  };
  return boxes;
}

std::string box_of(const std::string& parameter) {
  for (const auto& [name, box] : parameter_boxes())
    if (base::iequals(name, parameter)) return box;
  return {};
}

// The package's frame off every refusal: "Datamine command compdh failed: ", "... was carried out, but ".
std::string without_command(const std::string& reason) {
  static const std::regex command(R"(Datamine command \S+ (failed: |was carried out, but ))");
  return std::regex_replace(reason, command, "");
}

// A file a command needed and did not find: a project file is named with the step that makes it; for
// a working file, what kept it from being written, when the package said so.
std::string missing_files_named(const std::string& text) {
  // The package's words begin its refusal, or stand after a colon or bracket of the step's own text.
  static const std::regex missing(
      R"((?:^|: |\()(?:file (\S+) does not exist(?:: ([^();]*))?|File (_\S+) not found))");
  std::string out;
  auto from = text.cbegin();
  for (std::sregex_iterator it(text.begin(), text.end(), missing), end; it != end; ++it) {
    const std::smatch& m = *it;
    out.append(from, m[0].first);
    const std::string lead = m[0].str().substr(0, m[0].str().find_first_of("fF"));
    out += lead;
    // The run-time library's "File _tmpq not found" names only working files here: a project file
    // named so stays as it is.
    const std::string file = m[1].matched ? m[1].str() : m[3].str();
    if (!is_working_file(file))
      out += file + " is missing. " + made_by_sentence(file);
    else if (m[2].matched)
      out += m[2].str();
    else
      out += file + " was not written before";
    from = m[0].second;
  }
  out.append(from, text.cend());
  return out;
}

// "no _tvpar2.csv was written (why)" is the why; without one, that the package wrote nothing back.
std::string unwritten_working_files(std::string text) {
  static const std::regex unwritten(R"(no (_\S+) was written)");
  std::smatch m;
  std::string out;
  while (std::regex_search(text, m, unwritten)) {
    out += m.prefix().str();
    std::string rest = m.suffix().str();
    if (rest.starts_with(" (")) {
      int depth = 0;
      std::size_t close = 1;
      for (; close < rest.size(); ++close) {
        if (rest[close] == '(') ++depth;
        if (rest[close] == ')' && --depth == 0) break;
      }
      if (close < rest.size()) {
        out += rest.substr(2, close - 2);
        text = rest.substr(close + 1);
        continue;
      }
    }
    out += "the package wrote nothing back";
    text = rest;
  }
  return out + text;
}

// "Datamine command extra wrote no _tmpw from A1_finmod: field TP3 is not in the file": the input (a
// project file) and the package's reason; without one, that the package wrote nothing into the file.
std::string unwritten_outputs_named(const std::string& text) {
  static const std::regex unwritten(R"(Datamine command \S+ wrote no (\S+?)(?: from ([^:]+))?(?:: (.*))?$)");
  std::smatch m;
  if (!std::regex_search(text, m, unwritten)) return text;
  if (!m[3].matched) return m.prefix().str() + "the package wrote nothing into " + m[1].str();
  // A working file read is no file the person knows: the reason alone, as for a missing one.
  const bool named = m[2].matched && !is_working_file(m[2].str());
  return m.prefix().str() + (named ? m[2].str() + ": " : std::string()) + m[3].str();
}

// A parameter named by its box.
std::string parameters_named(const std::string& text) {
  static const std::regex parameter(R"(@([A-Za-z0-9]+) must be above zero)");
  std::smatch m;
  if (!std::regex_search(text, m, parameter)) return text;
  const std::string box = box_of(m[1].str());
  return box.empty() ? text : m.prefix().str() + box + " must be above 0" + m.suffix().str();
}

// The names of working files left in a text told as what they are, by their names: "file _tmp5 is
// damaged" reads "the working file _tmp5 is damaged".
std::string working_files_named(const std::string& text) {
  static const std::regex working(R"((^|[\s(',])(?:[Ff]ile )?(_[A-Za-z0-9_]+(\.[A-Za-z0-9]+)?))");
  return std::regex_replace(text, working, "$1the working file $2");
}

}  // namespace

std::string as_sentence(std::string_view text) {
  std::string sentence(text);
  if (!sentence.ends_with('.')) sentence += '.';
  return sentence;
}

bool is_working_file(std::string_view name) {
  const std::string trimmed = base::trim(name);
  return trimmed.size() > 1 && trimmed.front() == '_';
}

std::string in_person_words(std::string_view reason) {
  return working_files_named(parameters_named(unwritten_working_files(
      missing_files_named(without_command(unwritten_outputs_named(std::string(reason)))))));
}
