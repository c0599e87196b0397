#include "shared/file_test.h"

#include <gtest/gtest.h>

#include "base/drives.h"
#include "shared/shared_state.h"
#include "support/temp_drives.h"

using testing_support::TempDrives;

TEST(FileTest, ExistsOnlyForReadableFiles) {
  TempDrives drives;
  drives.write("c:\\proj\\BHA.dm", "x");
  drives.make_dir("c:\\proj\\folder");
  base::ch_dir("c:\\proj");
  const std::pair<const char*, std::int16_t> cases[] = {
      {"bha.dm", kTrue}, {"C:\\PROJ\\bha.DM", kTrue}, {"bha", kFalse},       {"folder", kFalse},
      {"", kFalse},      {"missing.txt", kFalse},     {"..\\..\\x", kFalse},
  };
  for (const auto& [path, expected] : cases) {
    SCOPED_TRACE(path);
    EXPECT_EQ(m_check_if_file_exist_f003(path), expected);
  }
}
