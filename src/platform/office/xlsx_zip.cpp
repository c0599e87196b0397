// The zip container of a workbook, through minizip (the zip library libxlsxwriter loads anyway).
#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <exception>
#include <set>
#include <vector>

#include "base/atomic_file.h"
#include "base/errors.h"
#include "base/input_file.h"
#include "platform/office/xlsx_package.h"

namespace office::xlsx {

namespace {

constexpr std::size_t kChunk = 65536;
// The general purpose flag bits an entry keeps when it is copied as it is: its data is encrypted (bit
// 0), its name is UTF-8 (bit 11). The bits of the compression level come from the level, those of a
// data descriptor are minizip's own.
constexpr unsigned long kEncrypted = 1u << 0;
constexpr unsigned long kUtf8Name = 1u << 11;
// The extra field record of the 64-bit sizes and offset: minizip writes its own where it needs one, so
// that a copied entry never carries the offset it had in the old archive.
constexpr unsigned kZip64Record = 0x0001;
constexpr std::uint64_t kLargest32 = 0xffffffffu;

// minizip's reading of an archive, from a file the readers' opener opened (base/input_file.h) rather
// than one minizip opens itself by its name, through any link and waiting on a pipe. What the opener
// refuses is raised; an archive that cannot be read as one gives nullptr. The file is closed with it.
unzFile open_archive(const std::filesystem::path& path, const std::string& shown) {
  base::InputFile in(path);
  if (in.refused()) base::raise_error(1004, "The file '" + shown + "' cannot be opened: " + in.refusal());
  if (!in.is_open()) return nullptr;
  zlib_filefunc64_def io{};
  // The descriptor itself is the stream minizip passes back.
  io.opaque = reinterpret_cast<voidpf>(static_cast<std::intptr_t>(in.release()));
  io.zopen64_file = [](voidpf self, const void*, int) -> voidpf { return self; };
  io.zread_file = [](voidpf, voidpf fd, void* to, uLong size) -> uLong {
    const auto got = ::read(static_cast<int>(reinterpret_cast<std::intptr_t>(fd)), to, size);
    return got < 0 ? 0 : static_cast<uLong>(got);
  };
  io.zwrite_file = [](voidpf, voidpf, const void*, uLong) -> uLong { return 0; };
  io.ztell64_file = [](voidpf, voidpf fd) -> ZPOS64_T {
    return static_cast<ZPOS64_T>(::lseek(static_cast<int>(reinterpret_cast<std::intptr_t>(fd)), 0, SEEK_CUR));
  };
  io.zseek64_file = [](voidpf, voidpf fd, ZPOS64_T offset, int origin) -> long {
    const int whence = origin == ZLIB_FILEFUNC_SEEK_SET   ? SEEK_SET
                       : origin == ZLIB_FILEFUNC_SEEK_CUR ? SEEK_CUR
                                                          : SEEK_END;
    return ::lseek(static_cast<int>(reinterpret_cast<std::intptr_t>(fd)), static_cast<off_t>(offset),
                   whence) < 0
               ? -1
               : 0;
  };
  io.zclose_file = [](voidpf, voidpf fd) -> int {
    return ::close(static_cast<int>(reinterpret_cast<std::intptr_t>(fd)));
  };
  io.zerror_file = [](voidpf, voidpf) -> int { return 0; };
  // minizip closes what it opened when the archive cannot be read, as it does on unzClose.
  return unzOpen2_64(path.c_str(), &io);
}

// An archive opened for reading, closed when dropped.
struct Unzip {
  explicit Unzip(const std::filesystem::path& path) : file(open_archive(path, path.filename().string())) {}
  ~Unzip() {
    if (file) unzClose(file);
  }
  Unzip(const Unzip&) = delete;
  Unzip& operator=(const Unzip&) = delete;
  unzFile file;
};

// The new archive, written through minizip into a scratch file beside the old one. minizip writes the
// data of an entry and goes back to its header to fill in its sizes and checksum, so the file is
// written at a position of its own rather than at its end.
class ScratchArchive {
 public:
  explicit ScratchArchive(const std::filesystem::path& target) : file_(target) {
    zlib_filefunc64_def io{};
    io.zopen64_file = [](voidpf self, const void*, int) -> voidpf { return self; };
    io.zread_file = [](voidpf, voidpf, void*, uLong) -> uLong { return 0; };
    io.zwrite_file = [](voidpf, voidpf self, const void* data, uLong size) -> uLong {
      return static_cast<ScratchArchive*>(self)->write(data, size);
    };
    io.ztell64_file = [](voidpf, voidpf self) -> ZPOS64_T { return static_cast<ScratchArchive*>(self)->at_; };
    io.zseek64_file = [](voidpf, voidpf self, ZPOS64_T offset, int origin) -> long {
      return static_cast<ScratchArchive*>(self)->seek(offset, origin);
    };
    io.zclose_file = [](voidpf, voidpf) -> int { return 0; };
    io.zerror_file = [](voidpf, voidpf self) -> int { return static_cast<ScratchArchive*>(self)->failed_; };
    io.opaque = this;
    zip_ = zipOpen2_64("", APPEND_STATUS_CREATE, nullptr, &io);
  }
  // Dropped without commit(): the scratch file goes, the old archive stays as it was.
  ~ScratchArchive() {
    if (zip_) zipClose(zip_, nullptr);
  }
  ScratchArchive(const ScratchArchive&) = delete;
  ScratchArchive& operator=(const ScratchArchive&) = delete;

  zipFile zip() const { return zip_; }
  // Writes the central directory and puts the new archive in place of the old one; false when either
  // failed (the old one then stays).
  bool commit(const char* comment) {
    const int closed = zipClose(zip_, comment);
    zip_ = nullptr;
    if (closed != ZIP_OK || failed_) return false;
    file_.commit();
    return true;
  }

 private:
  uLong write(const void* data, uLong size) {
    if (failed_) return 0;
    try {
      file_.write_at(at_, data, size);
    } catch (const std::exception&) {
      // The scratch file is gone already: minizip is told, and every later write fails as well.
      failed_ = true;
      return 0;
    }
    at_ += size;
    end_ = std::max(end_, at_);
    return size;
  }
  long seek(ZPOS64_T offset, int origin) {
    switch (origin) {
      case ZLIB_FILEFUNC_SEEK_SET:
        at_ = offset;
        break;
      case ZLIB_FILEFUNC_SEEK_CUR:
        at_ += offset;
        break;
      case ZLIB_FILEFUNC_SEEK_END:
        at_ = end_ + offset;
        break;
      default:
        return -1;
    }
    return 0;
  }

  base::AtomicFile file_;
  zipFile zip_ = nullptr;
  std::uint64_t at_ = 0, end_ = 0;
  bool failed_ = false;
};

// The entry the unzip handle stands at: its record and name, its extra field and comment.
struct EntryInfo {
  unz_file_info64 record{};
  std::string name;
  std::string extra;
  std::string comment;
};

bool current_entry(unzFile file, EntryInfo& entry) {
  if (unzGetCurrentFileInfo64(file, &entry.record, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
    return false;
  entry.name.resize(entry.record.size_filename);
  entry.extra.resize(entry.record.size_file_extra);
  entry.comment.resize(entry.record.size_file_comment);
  return unzGetCurrentFileInfo64(file, &entry.record, entry.name.data(), entry.name.size() + 1,
                                 entry.extra.data(), entry.extra.size(), entry.comment.data(),
                                 entry.comment.size() + 1) == UNZ_OK;
}

// An extra field without its records of 64-bit sizes and offset (a field that does not parse is kept
// as it is).
std::string without_zip64(const std::string& extra) {
  std::string kept;
  std::size_t at = 0;
  while (at + 4 <= extra.size()) {
    const auto byte = [&](std::size_t i) {
      return static_cast<unsigned>(static_cast<unsigned char>(extra[i]));
    };
    const unsigned id = byte(at) | byte(at + 1) << 8;
    const std::size_t size = byte(at + 2) | byte(at + 3) << 8;
    if (at + 4 + size > extra.size()) return extra;
    if (id != kZip64Record) kept.append(extra, at, 4 + size);
    at += 4 + size;
  }
  return at == extra.size() ? kept : extra;
}

// The time stamp of an entry written now.
tm_zip now_in_zip() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  tm_zip stamp{};
  stamp.tm_sec = static_cast<uInt>(local.tm_sec);
  stamp.tm_min = static_cast<uInt>(local.tm_min);
  stamp.tm_hour = static_cast<uInt>(local.tm_hour);
  stamp.tm_mday = static_cast<uInt>(local.tm_mday);
  stamp.tm_mon = static_cast<uInt>(local.tm_mon);
  stamp.tm_year = static_cast<uInt>(local.tm_year + 1900);
  return stamp;
}

// The entry the unzip handle stands at, copied into `out` as it is stored: compressed data, checksum,
// time, attributes and extra fields unchanged.
bool copy_raw(unzFile in, const EntryInfo& entry, zipFile out) {
  int method = 0, level = 0;
  if (unzOpenCurrentFile2(in, &method, &level, 1) != UNZ_OK) return false;
  const int local_size = unzGetLocalExtrafield(in, nullptr, 0);
  std::string local(local_size > 0 ? static_cast<std::size_t>(local_size) : 0, '\0');
  if (local_size < 0 ||
      (local_size > 0 && unzGetLocalExtrafield(in, local.data(), local.size()) != local_size)) {
    unzCloseCurrentFile(in);
    return false;
  }
  local = without_zip64(local);
  const std::string global = without_zip64(entry.extra);
  zip_fileinfo info{};
  info.dosDate = entry.record.dosDate;
  info.internal_fa = entry.record.internal_fa;
  info.external_fa = entry.record.external_fa;
  const bool large =
      entry.record.compressed_size >= kLargest32 || entry.record.uncompressed_size >= kLargest32;
  bool ok = zipOpenNewFileInZip4_64(
                out, entry.name.c_str(), &info, local.data(), static_cast<uInt>(local.size()), global.data(),
                static_cast<uInt>(global.size()), entry.comment.empty() ? nullptr : entry.comment.c_str(),
                method, level, 1, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0,
                entry.record.version, entry.record.flag & (kEncrypted | kUtf8Name), large) == ZIP_OK;
  std::vector<char> buffer(kChunk);
  while (ok) {
    const int got = unzReadCurrentFile(in, buffer.data(), static_cast<unsigned>(buffer.size()));
    if (got <= 0) {
      ok = got == 0;
      break;
    }
    ok = zipWriteInFileInZip(out, buffer.data(), static_cast<unsigned>(got)) == ZIP_OK;
  }
  if (unzCloseCurrentFile(in) != UNZ_OK) ok = false;
  return zipCloseFileInZipRaw64(out, entry.record.uncompressed_size, entry.record.crc) == ZIP_OK && ok;
}

// A new entry of `content`, deflated, its name marked as UTF-8.
bool add_deflated(zipFile out, const std::string& name, const std::string& content, zip_fileinfo info) {
  info.dosDate = 0;
  info.tmz_date = now_in_zip();
  if (zipOpenNewFileInZip4_64(out, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                              Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                              nullptr, 0, 0, kUtf8Name, content.size() >= kLargest32) != ZIP_OK)
    return false;
  bool ok = true;
  for (std::size_t at = 0; ok && at < content.size(); at += kChunk) {
    const std::size_t size = std::min(kChunk, content.size() - at);
    ok = zipWriteInFileInZip(out, content.data() + at, static_cast<unsigned>(size)) == ZIP_OK;
  }
  return zipCloseFileInZip(out) == ZIP_OK && ok;
}

std::string global_comment(unzFile file) {
  unz_global_info64 global{};
  if (unzGetGlobalInfo64(file, &global) != UNZ_OK || global.size_comment == 0) return {};
  std::string comment(global.size_comment, '\0');
  const int got = unzGetGlobalComment(file, comment.data(), comment.size() + 1);
  return got > 0 ? comment.substr(0, static_cast<std::size_t>(got)) : std::string();
}

bool write_replaced(const std::filesystem::path& path, const std::map<std::string, std::string>& entries) {
  const Unzip old(path);
  if (!old.file) return false;
  ScratchArchive scratch(path);
  if (!scratch.zip()) return false;
  // In the old order; a name met again after its entry was replaced is left out, so that no reader
  // finds the old content under it.
  std::set<std::string> replaced;
  int at = unzGoToFirstFile(old.file);
  for (; at == UNZ_OK; at = unzGoToNextFile(old.file)) {
    EntryInfo entry;
    if (!current_entry(old.file, entry)) return false;
    const auto replacing = entries.find(entry.name);
    if (replacing == entries.end()) {
      if (!copy_raw(old.file, entry, scratch.zip())) return false;
    } else if (replaced.insert(entry.name).second) {
      zip_fileinfo info{};
      info.internal_fa = entry.record.internal_fa;
      info.external_fa = entry.record.external_fa;
      if (!add_deflated(scratch.zip(), entry.name, replacing->second, info)) return false;
    }
  }
  if (at != UNZ_END_OF_LIST_OF_FILE) return false;
  for (const auto& [name, content] : entries)
    if (!replaced.contains(name) && !add_deflated(scratch.zip(), name, content, {})) return false;
  const std::string comment = global_comment(old.file);
  return scratch.commit(comment.empty() ? nullptr : comment.c_str());
}

}  // namespace

ZipReader::ZipReader(const std::filesystem::path& host, const std::string& shown)
    : zip_(open_archive(host, shown)) {
  if (!zip_) base::raise_error(1004, "The file '" + shown + "' is not a workbook");
}

ZipReader::~ZipReader() {
  unzClose(zip_);
}

std::optional<std::string> ZipReader::read(const std::string& name) const {
  // 2: names compare without regard to case.
  if (unzLocateFile(zip_, name.c_str(), 2) != UNZ_OK) return std::nullopt;
  unz_file_info64 record{};
  if (unzGetCurrentFileInfo64(zip_, &record, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
    return std::nullopt;
  if (unzOpenCurrentFile(zip_) != UNZ_OK) return std::nullopt;
  std::string content;
  std::vector<char> buffer(kChunk);
  int got = 0;
  while ((got = unzReadCurrentFile(zip_, buffer.data(), static_cast<unsigned>(buffer.size()))) > 0)
    content.append(buffer.data(), static_cast<std::size_t>(got));
  // The checksum is checked on closing, once the whole entry was read; a stream that ends short of the
  // size the directory gives is damaged as well.
  const bool whole =
      unzCloseCurrentFile(zip_) == UNZ_OK && got == 0 && content.size() == record.uncompressed_size;
  if (!whole) return std::nullopt;
  return content;
}

bool replace_entries(const std::filesystem::path& path, const std::map<std::string, std::string>& entries) {
  try {
    return write_replaced(path, entries);
  } catch (const std::exception&) {
    // The scratch file could not be made or put in place (a read-only workbook, a full disk).
    return false;
  }
}

}  // namespace office::xlsx
