#include "base/scratch_names.h"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "base/text_rules.h"

namespace base {

namespace {

constexpr std::string_view kTagAlphabet = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::array<std::string_view, 3> kKindWords = {"part", "sort", "spool"};
// The longest suffix a stem takes: ".spool-" and the tag; the shortest: ".part-" or ".sort-" and the tag.
constexpr std::size_t kLongestSuffix = 1 + 5 + 1 + kScratchTagLength;
constexpr std::size_t kShortestSuffix = 1 + 4 + 1 + kScratchTagLength;
constexpr std::size_t kHashDigits = 16;

std::string_view kind_word(ScratchKind kind) {
  return kKindWords[static_cast<std::size_t>(kind)];
}

std::uint64_t fnv1a(std::string_view text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

// The output's name (`name`, a file name without its folder) as scratch names begin: the whole name
// when a suffix fits after it, else its first bytes (not splitting a UTF-8 character) and a hash of
// the whole name, so that two long names alike in their first bytes still begin their scratch names
// apart.
std::string stem_of(std::string_view name) {
  if (name.size() + kLongestSuffix <= NAME_MAX) return std::string(name);
  auto cut = NAME_MAX - kLongestSuffix - 1 - kHashDigits;
  while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hash(kHashDigits, '0');
  auto value = fnv1a(name);
  for (auto i = kHashDigits; i-- > 0; value >>= 4) hash[i] = kHex[value & 0xF];
  return std::string(name.substr(0, cut)) + "~" + hash;
}

// `target`'s text split at its last separator: its folder's text with the separator ("/a/b/" of
// "/a/b/c.dm"; "" for a name alone) and its file name. Names beside a file are made from these as
// text: a path taken apart and put together again costs a command more than the rest of its names.
std::pair<std::string_view, std::string_view> folder_and_name(const std::filesystem::path& target) {
  const std::string_view text = target.native();
  const auto slash = text.rfind('/');
  if (slash == std::string_view::npos) return {{}, text};
  return {text.substr(0, slash + 1), text.substr(slash + 1)};
}

}  // namespace

std::filesystem::path scratch_path(const std::filesystem::path& target, ScratchKind kind,
                                   std::string_view tag) {
  const auto [folder, name] = folder_and_name(target);
  std::string path(folder);
  path += stem_of(name);
  path += '.';
  path += kind_word(kind);
  path += '-';
  path += tag;
  return path;
}

std::string random_scratch_tag() {
  std::string tag;
  while (tag.size() < kScratchTagLength) {
    std::array<unsigned char, 32> bytes{};
    const auto n = ::getrandom(bytes.data(), bytes.size(), 0);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw std::system_error(errno, std::system_category(), "no random numbers");
    // 252 is the largest multiple of 36 up to 256: bytes from it on are left out, so that every
    // character is as likely as any other.
    for (std::size_t i = 0; i < static_cast<std::size_t>(n) && tag.size() < kScratchTagLength; ++i)
      if (bytes[i] < 252) tag += kTagAlphabet[bytes[i] % kTagAlphabet.size()];
  }
  return tag;
}

ScratchNamesOf::ScratchNamesOf(const std::filesystem::path& target)
    : stem_(stem_of(folder_and_name(target).second)) {}

bool ScratchNamesOf::matches(std::string_view name) const {
  const std::string_view stem = stem_;
  if (!name.starts_with(stem) || name.size() <= stem.size() || name[stem.size()] != '.') return false;
  auto rest = name.substr(stem.size() + 1);
  for (const auto word : kKindWords) {
    if (!rest.starts_with(word) || rest.size() != word.size() + 1 + kScratchTagLength ||
        rest[word.size()] != '-')
      continue;
    const auto tag = rest.substr(word.size() + 1);
    return tag.find_first_not_of(kTagAlphabet) == std::string_view::npos;
  }
  return false;
}

std::size_t ScratchNamesOf::shortest() const {
  return stem_.size() + kShortestSuffix;
}

std::size_t ScratchNamesOf::longest() const {
  return stem_.size() + kLongestSuffix;
}

std::filesystem::path lock_path(const std::filesystem::path& target) {
  const auto [folder, name] = folder_and_name(target);
  std::string path(folder);
  path += stem_of(base::to_lower(name));
  path += ".lock";
  return path;
}

}  // namespace base
