#include "platform/datamine/record_order.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <numeric>
#include <optional>

#include "base/text_rules.h"
#include "platform/datamine/command_registry.h"
#include "platform/datamine/parallel_work.h"

namespace platform::dm {

namespace {

// Below this many records a sort on one thread is as quick.
constexpr std::size_t kParallelSortRecords = 20000;

// A number as an integer whose order is the numbers' order: its bit pattern turned so, -0 taken as
// 0. The comparisons of keys go by it, so that a NaN too has its place (above every number, or
// below with its sign bit set) and a sort never meets a value that no order holds.
std::uint64_t ordered_bits(double value) {
  if (value == 0) value = 0;
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  constexpr std::uint64_t kSign = std::uint64_t{1} << 63;
  return (bits & kSign) ? ~bits : bits | kSign;
}

// -1, 0 or 1 as record a's key value lies before, with or after record b's.
int compare_key(const Table& ta, std::size_t ka, std::size_t a, const Table& tb, std::size_t kb,
                std::size_t b) {
  if (ta.is_numeric(ka)) {
    const auto x = ordered_bits(ta.number(ka, a)), y = ordered_bits(tb.number(kb, b));
    return x < y ? -1 : (y < x ? 1 : 0);
  }
  const int c = ta.text(ka, a).compare(tb.text(kb, b));
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

std::vector<std::size_t> key_fields(const std::vector<Field>& fields, const std::vector<std::string>& names) {
  if (names.empty()) reject("no key field is given");
  std::vector<std::size_t> keys;
  for (const auto& name : names) {
    const auto at = std::find_if(fields.begin(), fields.end(),
                                 [&](const Field& f) { return base::iequals(f.name, name); });
    if (at == fields.end()) reject("key field " + name + " is not in the file");
    keys.push_back(static_cast<std::size_t>(at - fields.begin()));
  }
  return keys;
}

namespace {

// Whether a text column can be packed: at most 8 characters, none below the blank. Its value of a
// record is then one integer whose order is the texts' order (the padding blanks sort as the
// trimmed texts do).
bool packable_text(const Table& table, std::size_t f) {
  const auto width = static_cast<std::size_t>(table.field(f).width);
  const auto& bytes = table.text_bytes(f);
  return width > 0 && width <= 8 &&
         std::none_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < ' '; });
}

std::uint64_t packed_text(const char* text, std::size_t width) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < 8; ++i)
    value = value << 8 | (i < width ? static_cast<unsigned char>(text[i]) : ' ');
  return value;
}

}  // namespace

bool integer_key(const Table& table, std::size_t f) {
  return table.is_numeric(f) || packable_text(table, f);
}

std::uint64_t key_integer(const Table& table, std::size_t f, std::size_t r) {
  if (table.is_numeric(f)) return ordered_bits(table.number(f, r));
  const auto width = static_cast<std::size_t>(table.field(f).width);
  return packed_text(table.text_bytes(f).data() + r * width, width);
}

namespace {

// A key column made ready for many comparisons: numbers as they are; a packable text packed; other
// texts compared as texts.
struct SortKey {
  const double* numbers = nullptr;
  std::vector<std::uint64_t> packed;
  std::size_t field = 0;

  int compare(const Table& table, std::size_t a, std::size_t b) const {
    if (numbers) return compare_key(table, field, a, table, field, b);
    if (!packed.empty()) return packed[a] < packed[b] ? -1 : (packed[b] < packed[a] ? 1 : 0);
    return compare_key(table, field, a, table, field, b);
  }
};

SortKey sort_key(const Table& table, std::size_t f) {
  SortKey key;
  key.field = f;
  if (table.is_numeric(f)) {
    key.numbers = table.numbers(f).data();
    return key;
  }
  if (!packable_text(table, f)) return key;
  const auto width = static_cast<std::size_t>(table.field(f).width);
  const char* bytes = table.text_bytes(f).data();
  key.packed.resize(table.rows());
  for (std::size_t r = 0; r < table.rows(); ++r) key.packed[r] = packed_text(bytes + r * width, width);
  return key;
}

template <typename Records, typename Before>
void sort_in_parallel_when_large(Records& records, Before before) {
  if (records.size() < kParallelSortRecords)
    std::sort(records.begin(), records.end(), before);
  else
    parallel_sort(records.begin(), records.end(), before, records.size() / (4 * parallel_threads()) + 1);
}

// The usual case, keys that can be read as integers (integer_key), few of them: each record's keys
// as integers (descending: inverted) held in one row with the record number. The sort then compares
// contiguous rows instead of reaching into a column per key; rows are only equal when their keys
// are, and ties go by record number as before.
template <std::size_t K>
struct KeyRow {
  std::array<std::uint64_t, K> keys;
  std::uint64_t record;
  bool operator<(const KeyRow& other) const {
    for (std::size_t k = 0; k < K; ++k)
      if (keys[k] != other.keys[k]) return keys[k] < other.keys[k];
    return record < other.record;
  }
};

template <std::size_t K>
std::vector<std::size_t> sorted_by_key_rows(const Table& table, const std::vector<std::size_t>& keys,
                                            bool descending) {
  std::vector<KeyRow<K>> rows(table.rows());
  const std::uint64_t flip = descending ? ~std::uint64_t{0} : 0;
  for (std::size_t k = 0; k < K; ++k)
    for (std::size_t r = 0; r < rows.size(); ++r) rows[r].keys[k] = key_integer(table, keys[k], r) ^ flip;
  for (std::size_t r = 0; r < rows.size(); ++r) rows[r].record = r;
  sort_in_parallel_when_large(rows, std::less<KeyRow<K>>());
  std::vector<std::size_t> order(rows.size());
  for (std::size_t r = 0; r < rows.size(); ++r) order[r] = rows[r].record;
  return order;
}

std::optional<std::vector<std::size_t>> sorted_by_key_rows(const Table& table,
                                                           const std::vector<std::size_t>& keys,
                                                           bool descending) {
  for (auto f : keys)
    if (!integer_key(table, f)) return std::nullopt;
  switch (keys.size()) {
    case 1:
      return sorted_by_key_rows<1>(table, keys, descending);
    case 2:
      return sorted_by_key_rows<2>(table, keys, descending);
    case 3:
      return sorted_by_key_rows<3>(table, keys, descending);
    case 4:
      return sorted_by_key_rows<4>(table, keys, descending);
    default:
      return std::nullopt;
  }
}

}  // namespace

std::vector<std::size_t> sorted_records(const Table& table, const std::vector<std::size_t>& keys,
                                        bool descending) {
  if (auto order = sorted_by_key_rows(table, keys, descending)) return std::move(*order);
  std::vector<std::size_t> order(table.rows());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::vector<SortKey> ready;
  for (auto key : keys) ready.push_back(sort_key(table, key));
  // Ties are ordered by record number, which makes the order stable and the same on any number
  // of threads.
  const auto before = [&](std::size_t a, std::size_t b) {
    for (const auto& key : ready) {
      const int c = key.compare(table, a, b);
      if (c != 0) return descending ? c > 0 : c < 0;
    }
    return a < b;
  };
  sort_in_parallel_when_large(order, before);
  return order;
}

int compare_keys(const Table& table, const std::vector<std::size_t>& keys, std::size_t a, std::size_t b) {
  return compare_keys(table, keys, a, table, keys, b);
}

int compare_keys(const Table& ta, const std::vector<std::size_t>& ka, std::size_t a, const Table& tb,
                 const std::vector<std::size_t>& kb, std::size_t b) {
  for (std::size_t k = 0; k < ka.size(); ++k)
    if (const int c = compare_key(ta, ka[k], a, tb, kb[k], b); c != 0) return c;
  return 0;
}

}  // namespace platform::dm
