#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <thread>
#include <vector>

#include "platform/datamine/table.h"
#include "support/dmcmd_run.h"
#include "support/held_project.h"

namespace {

namespace fs = std::filesystem;
using platform::dm::FieldType;
using platform::dm::Table;

// A project folder outside any drive map, with a small assay file.
class DmcmdTool : public ::testing::Test {
 protected:
  DmcmdTool() {
    std::random_device rd;
    dir_ = fs::temp_directory_path() / ("dmcmd-test-" + std::to_string(rd()));
    fs::create_directories(dir_);
    Table table;
    table.add_field({"BHID", FieldType::Alpha, 8});
    table.add_field({"FROM", FieldType::Numeric, 0});
    table.add_field({"TO", FieldType::Numeric, 0});
    table.add_field({"AU", FieldType::Numeric, 0});
    const char* ids[] = {"DH1", "DH1", "DH2"};
    const double values[][3] = {{0, 1.5, 2}, {1.5, 2, 0.2}, {0, 4, 10}};
    for (int r = 0; r < 3; ++r) {
      table.add_row();
      table.set_text(0, r, ids[r]);
      for (int f = 0; f < 3; ++f) table.set_number(f + 1, r, values[r][f]);
    }
    platform::dm::write_table_file(dir_ / "Assay.dm", table);
  }
  ~DmcmdTool() override { fs::remove_all(dir_); }

  // Runs dmcmd with `args` (and `input` on standard input); its standard output (with its standard
  // error when `with_errors`) and exit code.
  std::pair<std::string, int> dmcmd(const std::string& args, const std::string& input = "",
                                    bool with_errors = false) {
    using testing_support::DmcmdKeeps;
    const auto run = testing_support::run_dmcmd(
        {dir_.string(), args, input, with_errors ? DmcmdKeeps::Both : DmcmdKeeps::Output, ""});
    return {run.printed, run.code};
  }
  std::string read(const std::string& name) {
    std::ifstream in(dir_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path dir_;
};

TEST_F(DmcmdTool, RunsACopyExtraOutputSequenceFromArguments) {
  const auto [out, code] = dmcmd(
      "'copy  &IN=assay &OUT=_tmp {AU>1}' "
      "\"extra  &IN=_tmp &OUT=_tmp1 @ECHO=0 'MGT=AU*(TO-FROM)' '' 'GO'\" "
      "\"output  &IN=_tmp1 *F1=BHID *F2=MGT @CSV=1 @NODD=0 @ECHO=0 'mgt.csv'\"");
  EXPECT_EQ(code, 0);
  EXPECT_EQ(read("mgt.csv"), "BHID,MGT\r\nDH1,3\r\nDH2,40\r\n");
  EXPECT_NE(read("dmjournal.txt").find("copy  &IN=assay &OUT=_tmp {AU>1}"), std::string::npos);
}

TEST_F(DmcmdTool, ReadsCommandsFromStandardInputAndStopsAtTheFirstFailure) {
  const auto [out, code] = dmcmd("", "copy  &IN=missing &OUT=_a\ncopy  &IN=assay &OUT=_b\n");
  EXPECT_EQ(code, 1);
  EXPECT_FALSE(fs::exists(dir_ / "_b.dm"));
}

TEST_F(DmcmdTool, DumpsADatamineFileAsText) {
  const auto [out, code] = dmcmd("--dump ASSAY");
  EXPECT_EQ(code, 0);
  EXPECT_EQ(
      out,
      "# 3 records: BHID A8, FROM N, TO N, AU N\nBHID,FROM,TO,AU\nDH1,0,1.5,2\nDH1,1.5,2,0.2\nDH2,0,4,10\n");
}

// A folder outside the drive map needs no temporary folder: a dump and a command both work where
// none could be made (TMPDIR names no folder), and a dump finds its file whatever the case of its name.
TEST_F(DmcmdTool, WorksInAFolderOutsideTheDriveMapWithNoTemporaryFolder) {
  const auto run = [&](const std::string& args) {
    const std::string line = "TMPDIR='" + (dir_ / "no-such-folder").string() + "' " + DMCMD_PATH + " -C '" +
                             dir_.string() + "' " + args + " </dev/null 2>/dev/null";
    std::string printed;
    FILE* pipe = ::popen(line.c_str(), "r");
    char buffer[256];
    while (pipe && fgets(buffer, sizeof buffer, pipe)) printed += buffer;
    const int status = pipe ? ::pclose(pipe) : -1;
    return std::make_pair(printed, WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  };
  const auto [out, code] = run("--dump assay");
  EXPECT_EQ(code, 0);
  EXPECT_EQ(out.substr(0, out.find('\n')), "# 3 records: BHID A8, FROM N, TO N, AU N");
  EXPECT_EQ(run("'count &IN=assay &OUT=_n *KEY1=BHID'").second, 0);
  EXPECT_TRUE(fs::exists(dir_ / "_n.dm"));
}

// Starts dmcmd with these arguments after "-C DIR", its standard output and error thrown away; its
// standard input read from descriptor `input` when one is given, and its temporary folder (TMPDIR)
// `temporary` when one is given.
pid_t start_dmcmd(const fs::path& dir, const std::vector<std::string>& args, int input = -1,
                  const fs::path& temporary = {}) {
  const pid_t child = fork();
  if (child == 0) {
    if (!temporary.empty()) ::setenv("TMPDIR", temporary.c_str(), 1);
    if (input >= 0) dup2(input, 0);
    std::vector<std::string> all = {DMCMD_PATH, "-C", dir.string()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& arg : all) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    execv(DMCMD_PATH, argv.data());
    _exit(127);
  }
  return child;
}

bool wait_for(const std::function<bool()>& done) {
  for (int i = 0; i < 500 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return done();
}

// A folder outside the drive map is drive C of a map held in the process: however dmcmd ends (run
// through, misused, or killed outright while it waits for commands on its standard input), it makes
// nothing in the temporary folder (TMPDIR, an empty folder of this test's), and it writes its outputs
// in the folder itself.
TEST_F(DmcmdTool, MakesNothingInTheTemporaryFolderHoweverItEnds) {
  const fs::path temporary = dir_ / "temporary";
  fs::create_directory(temporary);
  struct Case {
    const char* name;
    std::vector<std::string> args;  // after "-C DIR"
    std::string input;              // a command line fed on standard input
    const char* output;             // the table it writes, or none
    bool killed;                    // SIGKILL once the output is there, standard input still open
    int code;                       // the exit code when not killed
  };
  const Case cases[] = {
      {"run through", {"count &IN=assay &OUT=_n *KEY1=BHID"}, "", "_n.dm", false, 0},
      {"misused", {"--dump"}, "", nullptr, false, 2},
      {"killed outright", {}, "count &IN=assay &OUT=_k *KEY1=BHID\n", "_k.dm", true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int input[2];  // closed on exec: dmcmd holds only its standard input
    ASSERT_EQ(pipe2(input, O_CLOEXEC), 0);
    const pid_t child = start_dmcmd(dir_, c.args, input[0], temporary);
    close(input[0]);
    EXPECT_EQ(write(input[1], c.input.data(), c.input.size()), static_cast<ssize_t>(c.input.size()));
    if (c.killed) {
      EXPECT_TRUE(wait_for([&] { return fs::exists(dir_ / c.output); }));
      kill(child, SIGKILL);
    }
    close(input[1]);
    int status = 0;
    waitpid(child, &status, 0);
    if (c.killed) {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    } else {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == c.code) << status;
    }
    if (c.output) {
      EXPECT_TRUE(fs::exists(dir_ / c.output));
    }
    EXPECT_TRUE(fs::is_empty(temporary));
  }
}

// Two dmcmd processes each appending a record onto one file ten times, at the same time: every
// record is kept, as each append waits for the other's to finish before it reads the file.
TEST_F(DmcmdTool, TwoProcessesAppendingOntoOneFileKeepEveryRecord) {
  ASSERT_EQ(dmcmd("'copy &IN=assay &OUT=one {BHID=\"DH2\"}' 'copy &IN=one &OUT=log'").second, 0);
  const std::vector<std::string> appends(10, "append &IN1=log &IN2=one &OUT=log");
  const pid_t first = start_dmcmd(dir_, appends), second = start_dmcmd(dir_, appends);
  for (const pid_t writer : {first, second}) {
    int status = 0;
    waitpid(writer, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  const auto [out, code] = dmcmd("--dump log");
  EXPECT_EQ(out.substr(0, out.find(':')), "# 21 records");
}

// While a workbench holds the project, commands are refused with the holder named and write nothing
// there, its journal included; its files can still be dumped. Once the workbench has let the project
// go, the same command runs.
TEST_F(DmcmdTool, RefusesToWriteInAProjectAWorkbenchHolds) {
  testing_support::HeldProject workbench(dir_);
  ASSERT_TRUE(workbench.held());

  for (const std::string& commands : {std::string("'copy &IN=assay &OUT=copied'"), std::string()}) {
    SCOPED_TRACE(commands.empty() ? "from standard input" : "from the arguments");
    const auto [said, code] = dmcmd(commands, "copy &IN=assay &OUT=copied\n", true);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(said,
              "dmcmd: the project " + dir_.string() +
                  " cannot be written: it is open in another program: GEO on ws-07 (process " +
                  std::to_string(workbench.process()) +
                  ") since 06:10:00. Nothing was run; its files can still be looked at (dmcmd -C DIR --dump "
                  "NAME).\n");
    EXPECT_FALSE(fs::exists(dir_ / "copied.dm"));
    EXPECT_FALSE(fs::exists(dir_ / "dmjournal.txt"));
  }
  EXPECT_EQ(dmcmd("--dump assay").second, 0);

  workbench.let_go();
  EXPECT_EQ(dmcmd("'copy &IN=assay &OUT=copied'").second, 0);
  EXPECT_TRUE(fs::exists(dir_ / "copied.dm"));
}

// The NSR macro laid out as the NSR step writes nsr.mac: the macro's name on line 2, the files on
// lines 16 and 17, the price factors on 19 and 20, the zone codes on 22 to 26; its commands follow.
TEST_F(DmcmdTool, RunsTheNsrMacroOnTheBlastHoleSamples) {
  Table bhabl;
  bhabl.add_field({"BHID", FieldType::Alpha, 8});
  bhabl.add_field({"CU", FieldType::Numeric, 0});
  bhabl.add_field({"AU", FieldType::Numeric, 0});
  bhabl.add_field({"ZONE", FieldType::Alpha, 4});
  const char* holes[] = {"BH1", "BH2", "BH3"};
  const double cu[] = {1.0, 0.5, 2.0}, au[] = {2.0, 0.0, 1.0};
  const char* zones[] = {"SS", "OX", "HY"};
  for (int r = 0; r < 3; ++r) {
    bhabl.add_row();
    bhabl.set_text(0, r, holes[r]);
    bhabl.set_number(1, r, cu[r]);
    bhabl.set_number(2, r, au[r]);
    bhabl.set_text(3, r, zones[r]);
  }
  platform::dm::write_table_file(dir_ / "bhabl.dm", bhabl);
  std::string macro = "!START NSR\r\n# Macro Name: NSR\r\n";
  for (int line = 3; line <= 15; ++line) macro += "# template line " + std::to_string(line) + "\r\n";
  macro +=
      "!let  $infile# = 'bhabl'\r\n"
      "!let  $outfile# = 'bhabl'\r\n"
      "# price factors\r\n"
      "!let  $cudollar# =27.55\r\n"
      "!let  $audollar# =19.774\r\n"
      "# zone codes\r\n"
      "!let $supcod# = SS\r\n"
      "!let $hypcod# = HY\r\n"
      "!let $mixcod# = MX\r\n"
      "!let $ccbcod# = CB\r\n"
      "!let $oxcod#  = OX\r\n"
      "!extra &IN=$infile# &OUT=_tnsr @ECHO=0 'NSR=CU*$cudollar#+AU*$audollar#' 'ERRFLAG=0' "
      "'IF (ZONE=\"$oxcod#\")' 'NSR=0' 'END' '' 'GO'\r\n"
      "!copy &IN=_tnsr &OUT=$outfile#\r\n"
      "!END\r\n";
  std::ofstream(dir_ / "nsr.mac", std::ios::binary) << macro;
  EXPECT_EQ(dmcmd("", "xrun 'nsr.mac';'NSR'\n").second, 0);
  const auto [out, code] = dmcmd("--dump bhabl");
  EXPECT_EQ(code, 0);
  // NSR = CU x 27.55 + AU x 19.774; the oxide zone gets 0:
  //   BH1: 1.0 x 27.55 + 2.0 x 19.774 = 27.55 + 39.548 = 67.098
  //   BH2: OX -> 0
  //   BH3: 2.0 x 27.55 + 1.0 x 19.774 = 55.1 + 19.774 = 74.874
  EXPECT_EQ(out,
            "# 3 records: BHID A8, CU N, AU N, ZONE A4, NSR N, ERRFLAG N\nBHID,CU,AU,ZONE,NSR,ERRFLAG\n"
            "BH1,1,2,SS,67.098,0\nBH2,0.5,0,OX,0,0\nBH3,2,1,HY,74.874,0\n");
}

// A disk that fills up while a table is written: a file system of 64 KiB of its own (tmpfs, in a
// mount namespace of the test's own, so that nothing outside sees it) holding a 48,000-byte table
// of 3,000 records of two numbers, and an older OUT. The copy cannot be written whole: it is refused
// as a full disk, and the folder keeps what it held, with no temporary file left.
// Outside the drive map a journal that cannot be written is named by its host path, as every other
// refusal there names the folder: not as "C:\\dmjournal.txt", which names nothing the person has.
TEST_F(DmcmdTool, AJournalOutsideTheDriveMapIsNamedByItsHostPath) {
  fs::create_directories(dir_ / "dmjournal.txt");
  const auto [said, code] = dmcmd("'copy &IN=assay &OUT=copied'", "", true);
  EXPECT_TRUE(fs::exists(dir_ / "copied.dm"));
  EXPECT_NE(said.find("the journal " + (dir_ / "dmjournal.txt").string() + " cannot be written"),
            std::string::npos)
      << said;
  EXPECT_EQ(said.find("C:\\"), std::string::npos) << said;
}

TEST_F(DmcmdTool, ADiskFullIsNamedAndTheFilesAreKept) {
  if (std::system("unshare -rm true >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "this machine lets no test mount a file system of its own (unshare -rm)";
  Table big({{"N", FieldType::Numeric, 0}, {"AU", FieldType::Numeric, 0}});
  big.resize(3000);
  for (std::size_t r = 0; r < big.rows(); ++r) big.set_number(0, r, static_cast<double>(r));
  const auto stage = dir_ / "stage";
  fs::create_directories(stage);
  platform::dm::write_table_file(stage / "big.dm", big);
  Table old({{"KEPT", FieldType::Numeric, 0}});
  old.resize(1);
  platform::dm::write_table_file(stage / "out.dm", old);
  const auto disk = dir_ / "disk", after = dir_ / "after";
  fs::create_directories(disk);
  fs::create_directories(after);
  // In the namespace: the small disk mounted, the files put on it, the copy, then what is left.
  const std::string script =
      "mount -t tmpfs -o size=64k tmpfs \"$1\" && cp \"$2\"/*.dm \"$1\"/ && "
      "{ \"$4\" -C \"$1\" \"$5\" 2>\"$3/stderr.txt\"; echo $? >\"$3/code.txt\"; "
      "cp \"$1\"/*.dm \"$3\"/; ls -A \"$1\" >\"$3/listing.txt\"; }";
  const auto command = "unshare -rm sh -c '" + script + "' sh '" + disk.string() + "' '" + stage.string() +
                       "' '" + after.string() + "' '" + DMCMD_PATH + "' 'copy &IN=big &OUT=out'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(read("after/code.txt"), "1\n");
  EXPECT_NE(read("after/stderr.txt").find("file out.dm cannot be written: the disk is full"),
            std::string::npos)
      << read("after/stderr.txt");
  EXPECT_TRUE(read("after/out.dm") == read("stage/out.dm"));
  EXPECT_TRUE(read("after/big.dm") == read("stage/big.dm"));
  EXPECT_EQ(read("after/listing.txt"), "big.dm\ndmjournal.txt\nout.dm\n");
}

}  // namespace
