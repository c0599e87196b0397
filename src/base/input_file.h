#pragma once
// The one way the program opens a file to read it: a table, a text input, a channel opened For Input,
// a settings file, a report read back, the database and its journals, in the workbench and in dmcmd.
//
//   InputFile in(path);
//   if (!in.is_open()) ...;  // in.absent(): nothing at the name; else in.refusal() says why
//   read from in.fd(), or in.read_all()
//
// In a folder a team shares, any member may put something at the name of a file another reads; the
// opener refuses, naming the file:
// - what is not a plain file (a pipe, a socket, a device, a folder): "file a.asc cannot be read: it is
//   not a file". The file is opened without waiting, so a pipe never keeps the reader waiting for a
//   writer that never comes;
// - a link, at its name or a folder's on the way, its maker could not have read through himself
//   (walked_names.h, which every name is reached by): "file a.asc cannot be
//   read: it is a link to /home/ana/a.asc, which its maker ben may not read: ...", and a link that
//   leads nowhere: "... it is a link to /x/a.asc, which does not exist".
// A file that is no link is opened with no more calls to the system than a plain open takes (open,
// fstat); only a link is looked at further.
//
// InputStream reads the same file as a std::istream, for readers that take one: it fails as a
// std::ifstream fails when nothing is at the name or the system refuses the open, and raises error 75
// for what the opener refuses.
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <istream>
#include <streambuf>
#include <string>
#include <vector>

namespace base {

class InputFile {
 public:
  explicit InputFile(const std::filesystem::path& path);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  bool is_open() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  // The file's size as it was opened.
  std::uintmax_t size() const { return static_cast<std::uintmax_t>(status_.st_size); }

  // Nothing at all stands at the name, not even a link: the one failure a reader may tell in words
  // of its own ("File not found").
  bool absent() const { return absent_; }
  // The opener refused what stands at the name (a link, what is not a file), as against the system
  // refusing the open.
  bool refused() const { return refused_; }
  // A link stands at the name that the opener did not follow, or one to nothing.
  bool refused_link() const { return refused_link_; }
  // Why the file was not opened, "" when it was: "it is not a file", "Permission denied".
  const std::string& reason() const { return reason_; }
  // The same with the file named: "file a.asc cannot be read: it is not a file".
  std::string refusal() const;
  // Raises the refusal: error 53 "File not found: <name>" when nothing is at the name, else 75.
  [[noreturn]] void raise_refusal(const std::string& name) const;

  // Up to `size` bytes into `to`: how many, 0 at the end. Raises error 75 when the system fails it.
  std::size_t read(char* to, std::size_t size);
  // What is left to read, to the file's end.
  std::string read_all();
  void close();
  // Hands the open file over to a reader that keeps it on its own, closing it when done.
  int release();

 private:
  void refuse(std::string why);

  std::filesystem::path path_;
  int fd_ = -1;
  struct stat status_ {};
  bool absent_ = false;
  bool refused_ = false;
  bool refused_link_ = false;
  std::string reason_;
};

// All of a file: error 53 "File not found: <shown>" when nothing is at the name, 75 when it may not be
// read.
std::string read_whole_file(const std::filesystem::path& path, const std::string& shown);

// Why a reader would refuse what stands at `path`, judged without opening it, for a reader that opens
// the file itself (the database engine): "" when it is a plain file, a link the opener follows, or
// nothing at all; else the reason, as InputFile::reason() gives it ("it is not a file").
std::string read_refusal(const std::filesystem::path& path);

class InputStream : public std::istream {
 public:
  explicit InputStream(const std::filesystem::path& path);
  const InputFile& file() const { return file_; }
  // Lets the file go before the stream does.
  void close();

 private:
  class Buffer : public std::streambuf {
   public:
    explicit Buffer(int fd) : fd_(fd) {}
    void close() {
      fd_ = -1;
      setg(nullptr, nullptr, nullptr);
    }

   protected:
    int_type underflow() override;
    pos_type seekoff(off_type offset, std::ios_base::seekdir from, std::ios_base::openmode) override;
    pos_type seekpos(pos_type position, std::ios_base::openmode) override;

   private:
    int fd_;
    std::vector<char> bytes_;
  };

  InputFile file_;
  Buffer buffer_;
};

}  // namespace base
