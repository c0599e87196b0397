#include "base/channels.h"

#include <gtest/gtest.h>

#include "base/errors.h"
#include "support/temp_drives.h"

using namespace base;
using testing_support::TempDrives;

namespace {

int error_number(const std::function<void()>& statement) {
  try {
    statement();
  } catch (const RuntimeError& e) {
    return e.number();
  }
  return 0;
}

TEST(Channels, PrintWritesCrLfAndKeepsTheColumn) {
  TempDrives drives;
  open_channel(5, "c:\\log.txt", OpenMode::Output);
  print(5, {"Date ", join});
  print(5, {"03-08-2010", next_zone, 25.5});
  print(5);
  close_channel(5);
  EXPECT_EQ(drives.read("c:\\log.txt"), "Date 03-08-2010" + std::string(13, ' ') + " 25.5 \r\n\r\n");
  open_channel(5, "c:\\LOG.TXT", OpenMode::Append);
  write(5, {"a,b", 3});
  close_channel(5);
  EXPECT_EQ(drives.read("c:\\log.txt"),
            "Date 03-08-2010" + std::string(13, ' ') + " 25.5 \r\n\r\n\"a,b\",3\r\n");
}

TEST(Channels, InputReadsItemsAcrossLinesWithCrLfOrLf) {
  TempDrives drives;
  drives.write("c:\\in.txt", "c:\\,\"x,y\"\r\n 5 , 6\n\nlast");
  open_channel(1, "c:\\in.txt", OpenMode::Input);
  EXPECT_EQ(input_item(1), "c:\\");
  EXPECT_EQ(input_item(1), "x,y");
  EXPECT_EQ(input_number(1), 5);
  EXPECT_EQ(input_item(1), "6");
  EXPECT_EQ(input_item(1), "");
  EXPECT_FALSE(eof(1));
  EXPECT_EQ(input_item(1), "last");
  EXPECT_TRUE(eof(1));
  EXPECT_EQ(error_number([] { input_item(1); }), err::kInputPastEndOfFile);
  close_channel(1);
}

TEST(Channels, LineInput) {
  TempDrives drives;
  drives.write("c:\\in.txt", "first, line\r\nsecond\nthird");
  open_channel(2, "c:\\in.txt", OpenMode::Input);
  EXPECT_EQ(lof(2), 25u);
  EXPECT_EQ(line_input(2), "first, line");
  EXPECT_EQ(line_input(2), "second");
  EXPECT_EQ(line_input(2), "third");
  EXPECT_TRUE(eof(2));
  close_channel(2);
}

TEST(Channels, Errors) {
  TempDrives drives;
  EXPECT_EQ(error_number([] { open_channel(1, "c:\\missing.txt", OpenMode::Input); }), err::kFileNotFound);
  EXPECT_FALSE(channel_open(1));
  EXPECT_EQ(error_number([] { open_channel(1, "c:\\nofolder\\x.txt", OpenMode::Output); }),
            err::kPathNotFound);
  EXPECT_EQ(error_number([] { print(5, {"x"}); }), err::kBadFileNameOrNumber);
  EXPECT_EQ(error_number([] { open_channel(0, "c:\\x.txt", OpenMode::Output); }), err::kBadFileNameOrNumber);
  open_channel(3, "c:\\x.txt", OpenMode::Output);
  EXPECT_EQ(error_number([] { open_channel(3, "c:\\y.txt", OpenMode::Output); }), err::kFileAlreadyOpen);
  EXPECT_EQ(error_number([] { line_input(3); }), err::kBadFileMode);
  close_channel(3);
  drives.write("c:\\in.txt", "x");
  open_channel(4, "c:\\in.txt", OpenMode::Input);
  EXPECT_EQ(error_number([] { print(4, {"x"}); }), err::kBadFileMode);
  close_channel(4);
  // A path that leaves its drive opens nothing.
  EXPECT_EQ(error_number([] { open_channel(1, "c:\\..\\..\\etc\\passwd", OpenMode::Input); }),
            err::kBadFileName);
  EXPECT_EQ(error_number([] { open_channel(1, "/tmp/x.txt", OpenMode::Output); }), err::kBadFileName);
  EXPECT_FALSE(channel_open(1));
  close_channel(3);  // closing a closed channel is no error
}

TEST(Channels, FreeFileAndCloseAll) {
  TempDrives drives;
  EXPECT_EQ(free_file(), 1);
  open_channel(1, "c:\\a.txt", OpenMode::Output);
  open_channel(2, "c:\\b.txt", OpenMode::Output);
  EXPECT_EQ(free_file(), 3);
  close_channel(1);
  EXPECT_EQ(free_file(), 1);
  close_all();
  EXPECT_FALSE(channel_open(2));
}

}  // namespace
