#pragma once
// What a command handler works with: the Datamine files and text files of the current directory
// (base's current directory, names matched without regard to case) and the journal remarks of the
// command being carried out.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/datamine/command_text.h"
#include "platform/datamine/table.h"
#include "platform/datamine/table_file.h"

namespace platform::dm {

// A Datamine file's name as commands give it, with the tables' extension: "_t1" is "_t1.dm", and a
// name that already ends in ".dm" is taken as it is.
std::string table_file_name(std::string_view name);

class CommandContext {
 public:
  // The host path of a Datamine file named as in commands, without ".dm" (a name that already ends
  // in ".dm" is taken as it is). A name is looked up once for the command: the engine finds each of
  // the command's files to lock it, and the handler reads or writes the same file by the same path.
  std::filesystem::path table_path(std::string_view name) const;
  // The host path of a text file named as in commands, relative to the current directory.
  std::filesystem::path text_path(std::string_view name) const;

  bool table_exists(std::string_view name) const;
  // Reads a Datamine file whole; rejects the command when it is missing or unreadable.
  Table read_table(std::string_view name) const;
  // Opens a Datamine file to be read chunk by chunk (table_file.h); rejects the command when it
  // is missing or unreadable. Only the header is read.
  std::unique_ptr<TableFileReader> open_table(std::string_view name) const;
  // Writes a Datamine file whole (temporary file, then rename).
  void write_table(std::string_view name, const Table& table) const;
  // Removes a Datamine file; true when there was one. One that stays (a folder it cannot write)
  // rejects the command.
  bool remove_table(std::string_view name) const;

  // The command's files, read or rejected: "&IN= missing" and the like.
  std::string required_file(const CommandText& command, std::string_view name) const;
  // Input file &IN read and filtered by the command's record selections; only the selected
  // records are held. Commands that can work a chunk at a time use SelectedInput instead.
  Table read_selected_input(const CommandText& command) const;

  // A remark on what the command did, written to the journal after the command text.
  void note(std::string remark) { notes_.push_back(std::move(remark)); }
  const std::vector<std::string>& notes() const { return notes_; }

 private:
  std::vector<std::string> notes_;
  // The names looked up by table_path so far, with their paths.
  mutable std::vector<std::pair<std::string, std::filesystem::path>> table_paths_;
};

}  // namespace platform::dm
