// The holes3d assembly from the ticked boxes, the summary's renaming and the level band.
#include "import/site_desurvey.h"

#include <gtest/gtest.h>

#include "base/errors.h"
#include "import/site_fixture.h"
#include "platform/datamine/recorder.h"

namespace {

using namespace site_import;

// The tail shared by the expected commands outside the batch row. It starts with a space so that
// it can be appended straight after the last &SAMPLE or, with no samples, after &COLLAR=col. The
// batch row spells out its own tail because it lacks *AT, *BRG and *DIP.
const std::string kClosing =
    " &OUT=BHA &HOLESMRY=bhsum &ERRORS=bherror *BHID=BHID *XCOLLAR=XCOLLAR *YCOLLAR=YCOLLAR *ZCOLLAR=ZCOLLAR "
    "*FROM=FROM *TO=TO *AT=AT *BRG=BRG *DIP=DIP @ENDPOINT=1 @PRINT=0 @ECHO=0";

// The rows fill these fields by position, so a new field goes at the end or every row changes with
// it.
struct AssemblyCase {
  const char* name;
  SiteBoxes boxes;
  bool batch;
  std::optional<std::string> command;  // nullopt: the flag path instead
  std::string rename;                  // empty: no renaming
};

class HolesAssembly : public ::testing::TestWithParam<AssemblyCase> {};

TEST_P(HolesAssembly, TickedBoxesGiveTheCommand) {
  const AssemblyCase& c = GetParam();
  const auto command = site_desurvey_command(c.boxes, c.batch);
  // Must be an ASSERT: the lines below dereference both optionals, which is only valid once they
  // agree. When both are empty the row is done and its renaming is not compared.
  ASSERT_EQ(command.has_value(), c.command.has_value());
  if (!command) return;
  EXPECT_EQ(command->text, *c.command);
  // An empty string means that no renaming is wanted. That differs from a renaming without pairs:
  // CollarOnly still expects a dmedit that goes straight to 'E'.
  EXPECT_EQ(command->rename ? summary_rename_command(command->samples) : "", c.rename);
}

// Sample numbers are handed out without gaps in the order assay, stratigraphy, geology, magsus,
// structure: geology is SAMPLE3 when all five are ticked but SAMPLE2 when stratigraphy is not.
// &COLLAR=col is named even where the collar box is not ticked, as in AllFiveSampleKinds. The
// stratigraphy flag brings in the survey and all six samples whatever else is ticked, and it wins
// over the grade flags, which on their own give no command.
INSTANTIATE_TEST_SUITE_P(
    Boxes, HolesAssembly,
    ::testing::Values(
        AssemblyCase{"CollarSurveyAssayZone",
                     {.collar = true, .assay = true, .survey = true, .stratigraphy = true},
                     false,
                     "holes3d   &COLLAR=col &SURVEY=sur &SAMPLE1=ass &SAMPLE2=strat" + kClosing,
                     "dmedit  &IN=bhsum @ECHO=0 @PRINT=0 'C' 'SAMPLE1' 'ass' 'C' 'SAMPLE2' 'strat' 'E'"},
        AssemblyCase{"NoSurveyGeologySecond",
                     {.collar = true, .assay = true, .geology = true},
                     false,
                     "holes3d   &COLLAR=col &SAMPLE1=ass &SAMPLE2=geo" + kClosing,
                     "dmedit  &IN=bhsum @ECHO=0 @PRINT=0 'C' 'SAMPLE1' 'ass' 'C' 'SAMPLE2' 'geo' 'E'"},
        AssemblyCase{"CollarOnly",
                     {.collar = true},
                     false,
                     "holes3d   &COLLAR=col" + kClosing,
                     "dmedit  &IN=bhsum @ECHO=0 @PRINT=0 'E'"},
        AssemblyCase{
            "AllFiveSampleKinds",
            {.assay = true, .stratigraphy = true, .geology = true, .magsus = true, .structure = true},
            false,
            "holes3d   &COLLAR=col &SAMPLE1=ass &SAMPLE2=strat &SAMPLE3=geo &SAMPLE4=magsus "
            "&SAMPLE5=struct" +
                kClosing,
            "dmedit  &IN=bhsum @ECHO=0 @PRINT=0 'C' 'SAMPLE1' 'ass' 'C' 'SAMPLE2' 'strat' 'C' 'SAMPLE3' "
            "'geo' "
            "'C' 'SAMPLE4' 'magsus' 'C' 'SAMPLE5' 'struct' 'E'"},
        AssemblyCase{
            "StratFlagSixSamplesInBatchToo",
            {.collar = true, .strat_flag = true, .grade_flags = true},
            true,
            "holes3d   &COLLAR=col &SURVEY=sur &SAMPLE1=ass &SAMPLE2=strat &SAMPLE3=geo &SAMPLE4=magsus "
            "&SAMPLE5=struct &SAMPLE6=bhaflag" +
                kClosing,
            "dmedit  &IN=bhsum @ECHO=0 @PRINT=0 'C' 'SAMPLE1' 'ass' 'C' 'SAMPLE2' 'strat' 'C' 'SAMPLE3' "
            "'geo' "
            "'C' 'SAMPLE4' 'magsus' 'C' 'SAMPLE5' 'struct' 'C' 'SAMPLE6' 'bhaflag' 'E'"},
        AssemblyCase{"GradeFlagsTakeTheFlagPath", {.grade_flags = true}, true, std::nullopt, ""},
        AssemblyCase{
            "BatchTwoSamplesNoRenaming",
            {.collar = true, .survey = true, .geology = true},
            true,
            "holes3d   &COLLAR=col &SURVEY=sur &SAMPLE1=ass &SAMPLE2=strat &OUT=BHA &HOLESMRY=bhsum "
            "&ERRORS=bherror *BHID=BHID *XCOLLAR=XCOLLAR *YCOLLAR=YCOLLAR *ZCOLLAR=ZCOLLAR *FROM=FROM *TO=TO "
            "@ENDPOINT=1 @PRINT=0 @ECHO=0",
            ""}),
    [](const auto& info) { return std::string(info.param.name); });

class LevelBand : public site_testing::SiteImportTest {};

// The package counts what each selection kept: the samples below the top level (_tmp), then those
// of them above the base level (bha).
TEST_F(LevelBand, EachSelectionIsCountedAndAnEmptyOneNamed) {
  struct Case {
    const char *below_top, *in_band;  // the counts' output: one line a record
    BandOutcome outcome;
  };
  // Two records below the top level of which one is above the base, then no record at all, then
  // one record that the base level cuts away.
  const Case cases[] = {{"1\r\n2\r\n", "1\r\n", BandOutcome::Kept},
                        {"", "", BandOutcome::NoneBelowTop},
                        {"1\r\n", "", BandOutcome::NoneAboveBase}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.outcome));
    // A recorder for each pass, so that commands() holds this case's commands alone.
    platform::DatamineRecorder counts;
    // Both counts are written to the same _TMP.TXT, so only the &IN file in the command tells the
    // two answers apart.
    counts.write_file_on("output  &IN=_tmp @CSV=1 @NODD=1", "_TMP.TXT", c.below_top);
    counts.write_file_on("output  &IN=bha @CSV=1 @NODD=1", "_TMP.TXT", c.in_band);
    // A leftover working file, so that the check for its absence at the end has something to
    // prove.
    write("_tmp.dm", "old");
    auto dm = platform::create_datamine(platform::kDatamineApplication);
    // The levels arrive as text and are sent as numbers: "966.50" becomes Z<966.5 and " 0 "
    // becomes Z>0.
    EXPECT_EQ(cut_to_level_band(*dm, "966.50", " 0 "), c.outcome);
    std::vector<std::string> expected{"copy  &IN=bha &OUT=_tmp {Z<966.5}",
                                      "output  &IN=_tmp @CSV=1 @NODD=1 @ECHO=0 '_TMP.TXT'",
                                      "copy  &IN=_tmp &OUT=_tmpo", "copy  &IN=_tmp &OUT=bha {Z>0}"};
    // The second cut is sent even when nothing lies below the top level, but its count is then
    // left out: four commands in that case, six in the others.
    if (c.outcome != BandOutcome::NoneBelowTop)
      expected.insert(expected.end(),
                      {"output  &IN=bha @CSV=1 @NODD=1 @ECHO=0 '_TMP.TXT'", "copy  &IN=bha &OUT=_tmpo"});
    EXPECT_EQ(counts.commands(), expected);
    EXPECT_FALSE(base::file_exists("_tmp.dm"));
  }
  // An empty selection is reported through the outcome, not as an error.
  EXPECT_TRUE(log->entries().empty());
}

TEST_F(LevelBand, ALevelThatIsNotANumberIsATypeMismatchBeforeAnythingIsCut) {
  auto dm = platform::create_datamine(platform::kDatamineApplication);
  // Drops whatever creating the package object may have sent, so that the last check speaks of the
  // cut alone. The top level here is a good number: both levels must be converted before the first
  // copy goes out.
  recorder.clear();
  try {
    cut_to_level_band(*dm, "966", "base");
    FAIL() << "no error";
  } catch (const base::RuntimeError& error) {
    EXPECT_EQ(error.number(), 13);
  }
  EXPECT_TRUE(commands().empty());
}

}  // namespace
