#include "shared/cutoff_list.h"

#include <cmath>

#include "base/drives.h"
#include "base/text_rules.h"
#include "shared/box_rules.h"

namespace {

struct Item {
  std::string text;
  int line;  // from 1
};

// The items of the file: separated by blanks, tabs, commas and line ends, each with its line.
// nullopt when the file does not exist.
std::optional<std::vector<Item>> file_items(const std::string& path, SettingsReading*& reading,
                                            std::optional<SettingsReading>& storage) {
  if (!base::file_exists(path)) return std::nullopt;
  storage.emplace(kCutoffSettings, path);
  reading = &*storage;
  std::vector<Item> items;
  for (std::size_t n = 0; n < reading->lines().size(); ++n) {
    std::string item;
    for (char c : reading->lines()[n] + " ") {
      if (c == ' ' || c == '\t' || c == ',' || c == '\r') {
        if (!item.empty()) items.push_back({std::move(item), static_cast<int>(n + 1)});
        item.clear();
      } else {
        item += c;
      }
    }
  }
  return items;
}

// The grades that follow the count: a grade that breaks the cut-off rule is left out and its line
// told to the person; the rest keep their order.
CutoffList checked_grades(const std::vector<Item>& items, std::size_t n, SettingsReading& reading) {
  CutoffList list;
  for (std::size_t i = 1; i <= n && i < items.size(); ++i) {
    const std::string& text = items[i].text;
    if (!cutoff_rule().holds(text)) {
      reading.refuse(items[i].line, "this cut-off grade is left out");
      continue;
    }
    list.texts.push_back(text);
    list.grades.push_back(*base::parse_number(text));
  }
  return list;
}

[[noreturn]] void bad_list(const std::string& path, const std::string& why) {
  base::raise_error(base::err::kTypeMismatch, "The cut-off file " + path + " " + why);
}

}  // namespace

CutoffList read_cutoff_list(const std::string& path) {
  SettingsReading* reading = nullptr;
  std::optional<SettingsReading> storage;
  const auto items = file_items(path, reading, storage);
  if (!items) base::raise_error(base::err::kFileNotFound, "The cut-off file " + path + " does not exist");
  if (items->empty()) bad_list(path, "is empty");
  const auto count = base::parse_number((*items)[0].text);
  if (!count || *count < 1 || *count != std::floor(*count) || *count > kMostCutoffGrades)
    bad_list(path, "does not begin with the number of cut-off grades (" + (*items)[0].text + ")");
  const auto n = static_cast<std::size_t>(*count);
  if (items->size() - 1 < n)
    bad_list(path,
             "names " + (*items)[0].text + " cut-off grades but holds " + std::to_string(items->size() - 1));
  CutoffList list = checked_grades(*items, n, *reading);
  reading->tell();
  if (list.grades.empty()) bad_list(path, "holds no cut-off grade that can be used");
  for (std::size_t i = 1; i < list.grades.size(); ++i)
    if (list.grades[i] <= list.grades[i - 1])
      bad_list(path, "has cut-off grades that do not increase (" + list.texts[i - 1] + " then " +
                         list.texts[i] + ")");
  return list;
}

std::vector<double> CutoffList::class_cutoffs() const {
  std::vector<double> cutoffs{0.0};
  cutoffs.insert(cutoffs.end(), grades.begin(), grades.end());
  return cutoffs;
}

CutoffList read_cutoff_grades(int max_grades, const std::string& path) {
  SettingsReading* reading = nullptr;
  std::optional<SettingsReading> storage;
  const auto items = file_items(path, reading, storage);
  if (!items) base::raise_error(base::err::kFileNotFound, "The cut-off file " + path + " does not exist");
  if (items->empty()) bad_list(path, "is empty");
  const std::string first = (*items)[0].text;
  const auto count = base::parse_number(first);
  if (!count || *count < 0 || *count != std::floor(*count))
    bad_list(path, "does not begin with the number of cut-off grades (" + first + ")");
  if (*count > max_grades)
    bad_list(path,
             "holds " + first + " cut-off grades; at most " + std::to_string(max_grades) + " can be tabled");
  const auto n = static_cast<std::size_t>(*count);
  if (items->size() - 1 < n)
    base::raise_error(base::err::kInputPastEndOfFile, "The cut-off file " + path + " names " + first +
                                                          " cut-off grades but holds " +
                                                          std::to_string(items->size() - 1));
  CutoffList list = checked_grades(*items, n, *reading);
  reading->tell();
  return list;
}

std::optional<std::vector<std::string>> cutoff_labels(const std::string& path) {
  SettingsReading* reading = nullptr;
  std::optional<SettingsReading> storage;
  const auto items = file_items(path, reading, storage);
  if (!items) return std::nullopt;
  if (items->empty()) return std::vector<std::string>{};
  const double count = base::parse_number((*items)[0].text).value_or(0);
  std::vector<std::string> labels;
  for (std::size_t i = 1; i < items->size() && static_cast<double>(labels.size()) < count; ++i)
    labels.push_back((*items)[i].text);
  return labels;
}
