#include "reporting/appended_file.h"

#include <fstream>

#include "base/drives.h"
#include "base/errors.h"
#include "base/file_writer.h"

void append_to(const std::string& path, const std::string& text) {
  base::append_file(base::resolve(path), text);
}
