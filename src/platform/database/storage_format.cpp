// Tells the storages apart by their first bytes.
#include <array>

#include "base/errors.h"
#include "base/input_file.h"
#include "platform/database/storages.h"

namespace platform {

StorageFormat storage_format(const std::filesystem::path& file) {
  // Read by the opener itself: a stream would set up its buffer for 20 bytes at every open.
  base::InputFile in(file);
  if (in.refused()) base::raise_error(base::err::kPathFileAccessError, in.refusal());
  std::array<char, 20> head{};
  std::size_t read = 0;
  while (in.is_open() && read < head.size()) {
    const auto got = in.read(head.data() + read, head.size() - read);
    if (got == 0) break;
    read += got;
  }
  if (read == 0) return StorageFormat::Sqlite;  // an empty file becomes an SQLite database on first use
  const std::string_view bytes(head.data(), read);
  if (bytes.substr(0, 16) == std::string_view("SQLite format 3\0", 16)) return StorageFormat::Sqlite;
  // An Access file starts with the page type 0x00 0x01 0x00 0x00 and the engine's name.
  const std::string_view jet_page_start("\0\1\0\0", 4);
  if (bytes.substr(0, 4) == jet_page_start &&
      (bytes.substr(4) == std::string_view("Standard Jet DB\0", 16) ||
       bytes.substr(4) == std::string_view("Standard ACE DB\0", 16))) {
    return StorageFormat::Jet;
  }
  return StorageFormat::Unknown;
}

}  // namespace platform
