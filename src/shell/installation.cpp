#include "shell/installation.h"

#include <exception>

#include "base/channels.h"
#include "base/errors.h"

#ifndef OXV_VERSION_MAJOR
#error "the build gives the program's version"
#endif

namespace shell {

std::string program_version() {
  return std::to_string(OXV_VERSION_MAJOR) + "." + std::to_string(OXV_VERSION_MINOR) + "." +
         std::to_string(OXV_VERSION_PATCH);
}

std::string version_caption() {
  return std::string(kProgramTitle) + " Version " + program_version();
}

OpenChannel::OpenChannel(std::string_view path, base::OpenMode mode)
    : number_(base::free_file()), unwinding_(std::uncaught_exceptions()) {
  base::open_channel(number_, path, mode);
}

OpenChannel::~OpenChannel() noexcept(false) {
  // A file that could not be completed is told, unless an error is on its way already.
  try {
    base::close_channel(number_);
  } catch (const base::RuntimeError&) {
    if (std::uncaught_exceptions() == unwinding_) throw;
  }
}

std::vector<std::string> read_file_items(std::string_view path, int count) {
  OpenChannel file(path, base::OpenMode::Input);
  std::vector<std::string> items;
  for (int i = 0; i < count; ++i) items.push_back(base::input_item(file.number()));
  return items;
}

void write_file_lines(std::string_view path, const std::vector<std::string>& lines) {
  OpenChannel file(path, base::OpenMode::Output);
  for (const auto& line : lines) base::print(file.number(), {line});
}

}  // namespace shell
