#pragma once
// The one way the workbench writes a file of its own: a log, a CSV table, a report, a workbook, a
// grid, a settings file.
//
//   FileWriter out(host, WriteMode::Replace);  // refused at once when the file may not be written
//   out.write(text);                            // as often as needed
//   out.commit();                               // the file now holds what was written
//
// Replace: the text goes to a new file beside the target under a name nobody can tell beforehand
// (atomic_file.h), which commit() renames over the target: a write cut short (the program killed,
// the disk full, an error on the way) leaves the old file whole, and the new one keeps the old one's
// permissions. Append: the text goes at the end of the file itself, opened without following a link;
// each write() goes out in one piece, or not at all: a write cut short (the disk full) is taken back,
// leaving the file as it was before that write.
//
// Either way the target is refused with error 75 when it is a link (a symbolic link, or a file with
// another name: in a shared project folder another user could have put either there to have the
// workbench write over a file of the planter's choosing), when it is not a plain file, or when its
// owner made it read-only: "file varmod.csv cannot be written: it is read-only".
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace base {

class AtomicFile;

enum class WriteMode { Replace, Append };

class FileWriter {
 public:
  FileWriter(const std::filesystem::path& target, WriteMode mode);
  // A writer dropped without commit() leaves the target as it was before (Replace), or with what was
  // appended so far (Append).
  ~FileWriter();
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;

  void write(std::string_view text);
  void commit();
  // The bytes the file holds as written so far.
  std::uintmax_t size() const { return size_; }
  const std::filesystem::path& target() const { return target_; }

 private:
  [[noreturn]] void fail(const std::string& why);
  void write_pending();
  std::filesystem::path target_;
  std::unique_ptr<AtomicFile> replacing_;
  std::string pending_;  // Replace: written, not yet in the new file
  int appending_ = -1;
  std::uintmax_t size_ = 0;
};

// The whole of a file written at once: the old file is replaced only when all of `content` is written.
void write_file(const std::filesystem::path& target, std::string_view content);
// `content` added at the end of a file (made when absent), whole or not at all.
void append_file(const std::filesystem::path& target, std::string_view content);

// Puts `finished`, a file made whole beside `target` by a writer that needs a name to write to (a
// database), in the target's place, as commit() does: the target is refused as a FileWriter refuses
// it (a link, not a plain file, read-only: error 75), and the new file takes the old one's
// permissions. `finished` itself must be a plain file of one name. On a refusal `finished` stays.
void put_in_place(const std::filesystem::path& finished, const std::filesystem::path& target);

// Appends `text` in one piece, whole or not at all, as append_file() does; instead of raising an error it
// answers why the text was not written ("it is a link"), "" when it was. For writers that must go on whatever
// happens to the file (a journal).
std::string try_append(const std::filesystem::path& target, std::string_view text);

}  // namespace base
