#include "reporting/cell_counting.h"

#include "base/text_rules.h"
#include "platform/datamine/table.h"

std::optional<double> cell_fill(std::optional<double> propg, std::optional<double> propgr) {
  if (propg && !platform::dm::is_absent(*propg) && *propg > 0) return *propg;
  if (propgr && !platform::dm::is_absent(*propgr)) return *propgr > 0 ? *propgr : 0.0;
  if (propg && !platform::dm::is_absent(*propg)) return 0.0;
  return std::nullopt;
}

std::optional<double> cell_density(std::optional<double> sg, double default_sg) {
  if (sg && !platform::dm::is_absent(*sg) && *sg > 0) return *sg;
  if (default_sg > 0) return default_sg;
  return std::nullopt;
}

void AbsentCells::add(std::vector<Count>& counts, const std::string& field) {
  for (Count& count : counts)
    if (count.field == field) {
      ++count.cells;
      return;
    }
  counts.push_back({field, 1});
}

namespace {

std::string cells_text(std::size_t cells) {
  return base::grouped_count(cells) + (cells == 1 ? " cell" : " cells");
}

}  // namespace

std::string AbsentCells::text() const {
  std::string text;
  const auto join = [&text](const std::string& part) { text += (text.empty() ? "" : "; ") + part; };
  for (const Count& count : left_out_)
    join(cells_text(count.cells) + " without " + count.field + (count.cells == 1 ? " is" : " are") +
         " not counted");
  for (const Count& count : out_of_mean_)
    join(cells_text(count.cells) + " without " + count.field + (count.cells == 1 ? " is" : " are") +
         " left out of the mean of " + count.field + " (" + (count.cells == 1 ? "its" : "their") +
         " tonnage counts)");
  for (const Count& count : at_default_) {
    const std::string field = count.field.substr(0, count.field.find(' '));
    join(cells_text(count.cells) + " without " + field + (count.cells == 1 ? " is" : " are") +
         " weighed at the default " + count.field);
  }
  return text;
}

std::string missing_field_cause(const std::string& model, const std::string& what,
                                const std::vector<std::string>& missing,
                                const std::vector<std::string>& held) {
  std::string missing_text, held_text;
  for (const std::string& field : missing) missing_text += (missing_text.empty() ? "" : ", ") + field;
  for (const std::string& field : held) held_text += (held_text.empty() ? "" : ", ") + field;
  return model + " does not hold " + what + (missing.size() == 1 ? " " : "s ") + missing_text +
         "; it holds " + (held_text.empty() ? "no field" : held_text);
}
