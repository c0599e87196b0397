// dmcmd copied out of the build tree finds its thread pool from its own file: in a folder "modules"
// beside it, or where an installation puts the modules beside its bin folder. A copy without the
// pool still runs every command, in one thread, and says so once: on standard error and in the
// journal of the command that first needed the pool.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/datamine/table.h"
#include "support/dmcmd_run.h"

namespace {

namespace fs = std::filesystem;

std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

std::string file_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(DmcmdElsewhere, FindsItsThreadPoolBesideItOrWhereItIsInstalledAndSaysOnceWhenItIsMissing) {
  const fs::path built_modules = fs::path(DMCMD_PATH).parent_path() / "modules";
  ASSERT_TRUE(fs::exists(built_modules / "oxv_parallel.so"));
  std::random_device random;
  const fs::path root = fs::temp_directory_path() / ("dmcmd-elsewhere-" + std::to_string(random()));
  // A table large enough for its sort to be shared among the pool's threads (20,000 records and more).
  platform::dm::Table table;
  table.add_field({"N", platform::dm::FieldType::Numeric, 0});
  for (int r = 0; r < 30000; ++r) {
    table.add_row();
    table.set_number(0, r, (r * 7919) % 30000);
  }
  const std::string sorts = "sortx &IN=numbers &OUT=_sorted *KEY1=N\nsortx &IN=_sorted &OUT=_again *KEY1=N\n";
  const std::string notice = "the thread pool is missing, commands run in one thread: ";

  struct Case {
    const char* layout;
    fs::path modules;  // where the modules are copied, from the root; none when empty
    bool found;
  };
  const Case cases[] = {
      {"modules beside it", "bin/modules", true},
      {"installed", fs::path("bin") / OXV_MODULES_FROM_BIN, true},
      {"no modules", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    fs::remove_all(root);
    fs::create_directories(root / "bin");
    fs::create_directories(root / "project");
    fs::copy_file(DMCMD_PATH, root / "bin" / "dmcmd");
    if (!c.modules.empty()) {
      fs::create_directories(root / c.modules);
      fs::copy(built_modules, root / c.modules);
    }
    platform::dm::write_table_file(root / "project" / "numbers.dm", table);

    const auto run = testing_support::run_dmcmd({(root / "project").string(), "", sorts,
                                                 testing_support::DmcmdKeeps::Errors, "",
                                                 (root / "bin" / "dmcmd").string()});
    EXPECT_EQ(run.code, 0) << run.printed;
    EXPECT_TRUE(fs::exists(root / "project" / "_again.dm"));
    const std::string journal = file_text(root / "project" / "dmjournal.txt");
    if (c.found) {
      EXPECT_EQ(run.printed, "");
      EXPECT_EQ(occurrences(journal, notice), 0u) << journal;
    } else {
      // Both places it was looked for are named: beside the program, and where an installation puts it.
      const std::string missing = "oxv_parallel.so is neither in " + (root / "bin" / "modules").string() +
                                  " beside the program nor in " +
                                  (root / "bin" / OXV_MODULES_FROM_BIN).lexically_normal().string() +
                                  " where an installation puts it";
      EXPECT_EQ(occurrences(run.printed, notice + missing), 1u) << run.printed;
      EXPECT_EQ(occurrences(journal, notice + missing), 1u) << journal;
    }
  }
  fs::remove_all(root);
}

}  // namespace
