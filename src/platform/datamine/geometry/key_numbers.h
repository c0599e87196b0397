#pragma once
// Numbers keys 0, 1, 2, ... in the order they first appear. While each new key comes after every
// key before it (a file sorted by its key, the usual case) the keys seen are kept in order and a
// key is found by bisection, with nothing allocated per key; the first new key out of order moves
// them all into a hash table.
#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <vector>

namespace platform::dm {

template <class Key>
class KeyNumbers {
 public:
  // Room for `keys` keys in order, set aside but not touched.
  void reserve(std::size_t keys) { ascending_.reserve(keys); }
  // The number of `key`, the next one when it is new.
  std::size_t number_of(const Key& key) {
    if (!in_order_) return table_.try_emplace(key, table_.size()).first->second;
    if (ascending_.empty() || ascending_.back() < key) {
      ascending_.push_back(key);
      return ascending_.size() - 1;
    }
    const auto at = std::lower_bound(ascending_.begin(), ascending_.end(), key);
    if (*at == key) return static_cast<std::size_t>(at - ascending_.begin());
    in_order_ = false;
    table_.reserve(2 * ascending_.size());
    for (std::size_t k = 0; k < ascending_.size(); ++k) table_.emplace(std::move(ascending_[k]), k);
    ascending_ = {};
    return table_.try_emplace(key, table_.size()).first->second;
  }

 private:
  bool in_order_ = true;
  std::vector<Key> ascending_;
  std::unordered_map<Key, std::size_t> table_;
};

}  // namespace platform::dm
