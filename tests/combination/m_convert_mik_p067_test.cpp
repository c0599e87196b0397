// The MIK model conversion: the renaming of its field names and the commands with their waits.
#include "combination/m_convert_mik_p067.h"

#include <gtest/gtest.h>

#include <fstream>

#include "blockmodels/frm_prop.h"
#include "shared/helpers_fixture.h"
#include "support/shell_windows.h"

namespace {

// The name becomes the suffix of the test's name, so it must hold only letters, digits or
// underscores and be unique. Non-empty answers end with a blank of their own, which gives two
// blanks before 'E' in the expected command.
struct RenameCase {
  const char* name;
  std::vector<std::string> fields;
  std::string answers;  // between the command's head and " 'E'"
};

class MikRename : public ::testing::TestWithParam<RenameCase> {};

TEST_P(MikRename, FieldFamiliesAreRenamedInHeaderOrder) {
  EXPECT_EQ(mik_rename_command(GetParam().fields),
            "dmedit  &IN=_tmp1 @ECHO=0 @PRINT=0 " + GetParam().answers + " 'E'");
}

// Coordinates are matched by their beginning and answered in one fixed spelling, so both 'EAST'
// and 'Easting' become 'East'. Prop and Grade fields keep their own spelling as the old name, and
// only the prefix is replaced: 'Prop12' gives 'TP12' and 'Property' gives 'TPerty'. Other fields,
// such as IJK, add nothing.
INSTANTIATE_TEST_SUITE_P(
    Headers, MikRename,
    ::testing::Values(
        RenameCase{"AllFamilies",
                   {"East", "North", "Rl", "Prop1", "Grade1"},
                   "'C' 'East' 'XC' 'C' 'North' 'YC' 'C' 'Rl' 'ZC' 'C' 'Prop1' 'TP1' 'C' 'Grade1' 'GP1' "},
        // The package's header names fields in upper case.
        RenameCase{"AnyCase",
                   {"EAST", "North", "rl", "PROP1", "grade2"},
                   "'C' 'East' 'XC' 'C' 'North' 'YC' 'C' 'Rl' 'ZC' 'C' 'PROP1' 'TP1' 'C' 'grade2' 'GP2' "},
        RenameCase{"PrefixesOnly",
                   {"Property", "Easting", "Prop12"},
                   "'C' 'Property' 'TPerty' 'C' 'East' 'XC' 'C' 'Prop12' 'TP12' "},
        RenameCase{"NoFamily", {"IJK", "DENSITY"}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Commands are recorded here, not carried out, so whatever the conversion expects to find
// afterwards has to be scripted: the model in the constructor, the field list in the test that
// needs it.
class MikConversion : public helpers_testing::RecordedProject {
 protected:
  MikConversion() {
    testing_support::register_shell_windows();
    // The origins form wants the project database.
    std::ofstream(base::resolve("C:\\proj\\OXV.mdb"), std::ios::binary) << "";
    recorder.write_outputs("_mik");  // the converted model, as the package leaves it
  }
};

TEST_F(MikConversion, RenamesBuildsThePrototypeAndSortsByCell) {
  auto& origins = forms::instance<FRM_PROP>();
  // In the order of the form's boxes: origin X, Y, Z, then cell sizes, then cell counts. The boxes
  // count from 1 and the array from 0. The same nine values must close the protom command.
  const char* boxes[] = {"1000", "2000", "900", "5", "5", "2.5", "40", "40", "12"};
  for (int i = 1; i <= 9; ++i) origins.Text1[i].set_text(boxes[i - 1]);
  g_current_file = "mik_model";
  // The list appears when the command naming '_tmp1.csv' is sent, in time for its header to be
  // read. The renaming below follows the order of that header.
  recorder.write_file_on("'_tmp1.csv'", "_tmp1.csv", "East,North,Rl,Prop1,Grade1\r\n1,2,3,0.5,1.2\r\n");
  driver.expect_message("Complete: the converted model is mik_model_mik");
  EXPECT_TRUE(m_convert_mik_p067());
  // The order is part of the check: the renaming works on the copy _tmp1, so mik_model keeps its
  // names; XC, YC and ZC must exist before ijkgen uses them, as must the prototype; and the sort
  // needs the IJK that ijkgen adds.
  EXPECT_EQ(driver.transcript,
            (std::vector<std::string>{
                "copynr  &IN=mik_model &OUT=_tmp1",
                "output  &IN=_tmp1 @CSV=1 @NODD=0 @ECHO=0 {RECORDNO=1} '_tmp1.csv'", "wait 40",
                "dmedit  &IN=_tmp1 @ECHO=0 @PRINT=0 'C' 'East' 'XC' 'C' 'North' 'YC' 'C' 'Rl' 'ZC' 'C' "
                "'Prop1' 'TP1' "
                "'C' 'Grade1' 'GP1'  'E'",
                "wait 40",
                "protom  &OUT=spromik @ROTMOD=0 'N' 'Y' '1000' '2000' '900' '5' '5' '2.5' '40' '40' '12'",
                "wait 40", "ijkgen  &PROTO=spromik &IN=_tmp1 &OUT=_tmp2 *X=XC *Y=YC *Z=ZC @PSMODEL=1",
                "sort  &IN=_tmp2 &OUT=mik_model_mik *KEY1=IJK @BINS=5 @ORDER=1", "wait 40"}));
  EXPECT_TRUE(log->entries().empty());
}

// No field list is scripted, so the conversion stops after copynr, output and its wait, the three
// entries counted below.
TEST_F(MikConversion, AnUnreadableFieldListIsReportedAs234) {
  g_current_file = "mik_model";
  EXPECT_FALSE(m_convert_mik_p067());
  ASSERT_EQ(logged_numbers(), std::vector<int>{234});
  EXPECT_EQ(log->entries()[0].unit_name, "m_convert_mik_p067.bas");
  EXPECT_EQ(driver.transcript.size(), 3u) << "nothing sent after the field list failed";
}

// Carried out by the stand-in: a MIK model of three cells, listed out of cell order, on the prototype
// of the origins form (X 1000, Y 2000, Z 900; 5 x 5 x 2.5 m; 40 x 40 x 12 cells). IJK = (I x 40 + J) x
// 12 + K: (1007.5, 2002.5, 901.25) is I 1 -> 480; (1002.5, 2007.5, 903.75) is J 1, K 1 -> 13;
// (1002.5, 2002.5, 901.25) is cell 0.
class MikConversionInThePackage : public helpers_testing::HelpersTest {
 protected:
  MikConversionInThePackage() {
    testing_support::register_shell_windows();
    host->running = true;
    g_time_delay = 1;
    std::ofstream(base::resolve("C:\\proj\\OXV.mdb"), std::ios::binary) << "";
  }
};

TEST_F(MikConversionInThePackage, TheConvertedModelHasTheClassFieldsAndItsCells) {
  auto& origins = forms::instance<FRM_PROP>();
  const char* boxes[] = {"1000", "2000", "900", "5", "5", "2.5", "40", "40", "12"};
  for (int i = 1; i <= 9; ++i) origins.Text1[i].set_text(boxes[i - 1]);
  // The rows stand in the order of cells 480, 13, 0, the reverse of what the sort must give.
  project.write_table("mik_model", {"East", "North", "Rl", "Prop1", "Prop2", "Grade1", "Grade2"},
                      {{"1007.5", "2002.5", "901.25", ".3", ".7", "1.5", "4"},
                       {"1002.5", "2007.5", "903.75", ".5", ".5", "1", "3"},
                       {"1002.5", "2002.5", "901.25", "1", "0", "2", "0"}});
  g_current_file = "mik_model";
  driver.expect_message("Complete: the converted model is mik_model_mik");
  // A failure may leave the log empty, and front() must not be called then; the next check fails
  // only when there is an entry, so it can use front() directly.
  ASSERT_TRUE(m_convert_mik_p067()) << (log->entries().empty() ? "" : log->entries().front().description);
  ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;
  using Texts = std::vector<std::string>;
  EXPECT_EQ(project.column("mik_model_mik", "IJK"), (Texts{"0", "13", "480"}));
  EXPECT_EQ(project.column("mik_model_mik", "XC"), (Texts{"1002.5", "1002.5", "1007.5"}));
  // Unsorted, these would read 0.7, 0.5, 0: the class values must move together with their cells.
  EXPECT_EQ(project.column("mik_model_mik", "TP2"), (Texts{"0", "0.5", "0.7"}));
  EXPECT_EQ(project.column("mik_model_mik", "GP1"), (Texts{"2", "1", "1.5"}));
  // The source model has no XINC; 5 is the prototype's cell size along X.
  EXPECT_EQ(project.column("mik_model_mik", "XINC"), (Texts{"5", "5", "5"}));
}

}  // namespace
