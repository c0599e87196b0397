#include "shared/deflection_collars.h"

#include <gtest/gtest.h>

#include "base/channels.h"
#include "selection_fixture.h"

namespace {

class DeflectionCollarsTest : public testing_support::SelectionTest {
 protected:
  // The listings the package writes of the sorted collars and assays.
  void write_collars(const std::string& rows) {
    recorder.write_file_on("'col.csv'", "c:\\proj\\col.csv",
                           "BHID,BHORIG,DEFL,XCOLLAR,YCOLLAR,ZCOLLAR,EOH\r\n" + rows);
  }
  void write_assays(const std::string& rows) {
    recorder.write_file_on("'ass.csv'", "c:\\proj\\ass.csv",
                           "BHID,BHORIG,DEFL,FROM,TO,REEF,CW,AU,CMGT,U3O8,UCMGT,REEFY,REEFX\r\n" + rows);
  }
};

TEST_F(DeflectionCollarsTest, DeflectionsTakeTheirMotherHolesCollar) {
  write_collars(
      "A,A,0,-46012.5,-2907001,1520.25,850\r\n"
      "A1,A,1,-46000,-2907000,1500,900\r\n"
      "B,B,0,100,200,.5,300\r\n");
  write_assays(
      "A,A,0,800,800.5,VS,50,12.5,625,0,0,0,0\r\n"
      "A,A,0,800.5,801,VS,50,2,100,0,0,0,0\r\n"
      "A1,A,1,801,802,VS,100,3,300,0,0,0,0\r\n"
      "B,B,0,200,201,VS,100,3,300,0,0,0,0\r\n"
      "C,X,0,200,201,VS,100,3,300,0,0,0,0\r\n");  // no collar for its mother hole: no line
  base::ch_dir("c:\\");
  driver.expect_message("Complete");
  m_get_def_col_p049();

  EXPECT_EQ(drives.read("c:\\proj\\colout.csv"),
            "A,A,0,-46012.5 ,-2907001 , 1520.25 \r\n"
            "A1,A,1,-46012.5 ,-2907001 , 1520.25 \r\n"
            "B,B,0, 100 , 200 , .5 \r\n");
  EXPECT_EQ(g_current_reef, "VS");
  EXPECT_EQ(
      recorder.commands(),
      (std::vector<std::string>{
          "sortx  &IN=collar &OUT=collars *KEY1=BHID @BINS=5 @ORDER=1",
          "sortx  &IN=assay &OUT=assays *KEY1=BHID *KEY2=DEFL @BINS=5 @ORDER=1",
          "output  &IN=collars *F1=BHID *F2=BHORIG *F3=DEFL *F4=XCOLLAR *F5=YCOLLAR *F6=ZCOLLAR *F7=EOH "
          "@CSV=1 @NODD=0 @ECHO=0 'col.csv' ''",
          "output  &IN=assays *F1=BHID *F2=BHORIG *F3=DEFL *F4=FROM *F5=TO *F6=REEF *F7=CW *F8=AU *F9=CMGT "
          "*F10=U3O8 *F11=UCMGT *F12=REEFY *F13=REEFX @CSV=1 @NODD=0 @ECHO=0 'ass.csv'",
      }));
  EXPECT_EQ(base::cur_dir(), "C:\\proj");
  for (int channel = 1; channel <= 5; ++channel) EXPECT_FALSE(base::channel_open(channel));
}

TEST_F(DeflectionCollarsTest, AFileWithoutRowsIsReportedAndClosesWhatTheToolOpened) {
  struct Case {
    const char* name;
    const char* collars;
    const char* assays;
  };
  const Case cases[] = {
      {"assay file without rows", "A,A,0,1,2,3,4\r\n", ""},
      {"collar file without rows", "", "A,A,0,800,801,VS,50,2,100,0,0,0,0\r\n"},
  };
  base::open_channel(5, "c:\\proj\\log.txt", base::OpenMode::Output);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    error_log->clear();
    write_collars(c.collars);
    write_assays(c.assays);
    m_get_def_col_p049();  // no "Complete"
    ASSERT_EQ(error_log->entries().size(), 1u);
    EXPECT_EQ(error_log->entries()[0].error_number, 238);
    EXPECT_FALSE(base::file_exists("c:\\proj\\colout.csv"));  // a failed run leaves none
    EXPECT_TRUE(base::channel_open(5));
    EXPECT_EQ(base::free_file(), 1);
  }
}

// A run whose holes find no collar, or whose assay file is missing, is not "Complete": no empty
// colout.csv stays, the earlier one is kept, and a missing input names the step that makes it.
TEST_F(DeflectionCollarsTest, NoCollarLineOrNoAssayFileIsNotComplete) {
  drives.write("c:\\proj\\colout.csv", "EARLIER\r\n");
  write_collars("A,A,0,1,2,3,4\r\n");
  write_assays("C,X,0,200,201,VS,100,3,300,0,0,0,0\r\n");  // its mother hole X has no collar
  driver.expect_message(
      "Deflection collars did not finish:\ncolout.csv holds no records\n"
      "colout.csv: the earlier one is kept");
  m_get_def_col_p049();
  EXPECT_EQ(drives.read("c:\\proj\\colout.csv"), "EARLIER\r\n");

  error_log->clear();
  recorder.raise_on("sortx  &IN=assay", "file assay does not exist");
  m_get_def_col_p049();
  ASSERT_EQ(error_log->entries().size(), 1u);
  EXPECT_NE(error_log->entries()[0].description.find("assay.dm is missing."), std::string::npos)
      << error_log->entries()[0].description;
  EXPECT_EQ(drives.read("c:\\proj\\colout.csv"), "EARLIER\r\n");
}

}  // namespace
