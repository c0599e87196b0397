#include "patterndesign/scratch_files.h"

#include "base/channels.h"
#include "platform/datamine.h"
#include "shared/file_test.h"

void delete_if_present(platform::DatamineObject& dm, const std::string& name) {
  if (m_check_if_file_exist_f003(name + ".dm")) dm.ParseCommand("delete  &IN=" + name + " @CONFIRM=0");
}

std::string read_extract(Procedure& procedure, const std::string& file) {
  const int channel = procedure.open_channel(file, base::OpenMode::Input);
  std::string text;
  while (!base::eof(channel)) text += base::line_input(channel) + "\n";
  procedure.close_channel(channel);
  return text;
}
