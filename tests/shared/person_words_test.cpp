// The package's refusals as the person reads them: a missing project file with the step that makes it,
// the cause of a working file that was never written instead of its name, a parameter by its box; and
// the table of the steps and their files behind it.
#include "shared/person_words.h"

#include <gtest/gtest.h>

#include <cctype>

#include "shared/shared_state.h"
#include "shared/step_outputs.h"

namespace {

TEST(PersonWords, RefusalsAreToldAsTheStepToRunFirstTheCauseOrTheBox) {
  const std::int16_t profile = g_site_profile;
  g_site_profile = 6;  // the site suite's
  struct Case {
    const char* refusal;
    const char* told;
  };
  const Case cases[] = {
      {"Datamine command compdh failed: file BHADD does not exist",
       "BHADD is missing. Data Compilation makes it."},
      {"Datamine command regmod failed: file A1stm does not exist",
       "A1stm is missing. Start Models makes it."},
      {"Datamine command copy failed: file rt_A1stm does not exist",
       "rt_A1stm is missing. Start Models in rotated space makes it."},
      // The variogram the estimation reads, behind the extract it was to be read into.
      {"average grade of vA1d11_AU_ALL1: no _tvpar2.csv was written (Datamine command output failed: file "
       "vA1d11_AU_ALL1 does not exist)",
       "average grade of vA1d11_AU_ALL1: vA1d11_AU_ALL1 is missing. Variography makes it."},
      // The site suite's variograms are made by its grade-control chain.
      {"Datamine command output failed: file vSSd11_AUTOT_bl1 does not exist",
       "vSSd11_AUTOT_bl1 is missing. Grade Control Process, step 12) Update variogram Models makes it."},
      {"Datamine command selexy failed: file lucmod10 does not exist",
       "lucmod10 is missing. No step of the workbench makes it: put the site's file into the project."},
      // The site database's collars, which the suite's step 1 loads before it desurveys them.
      {"Datamine command holes3d failed: file col does not exist",
       "col is missing. Grade Control Process, step 1) Create Desurveyed BHABL file makes it."},
      // A missing working file: what kept it from being written, when the package said so; else the
      // file, named as a working file. So is a working file anywhere in a refusal, also after "file".
      {"Datamine command extra failed: file _tmpcheck does not exist: field TP1 is not in the file",
       "field TP1 is not in the file"},
      {"Datamine command copy failed: file _tmpstr does not exist",
       "the working file _tmpstr was not written before"},
      // A command that wrote nothing a step reads: the file it read and the package's reason.
      {"Datamine command extra wrote no _tmpw from A1_finmod: field TP3 is not in the file",
       "A1_finmod: field TP3 is not in the file"},
      {"Datamine command extra wrote no _tmpm2 from _tmp: field DENSITY is not in the file",
       "field DENSITY is not in the file"},
      {"Datamine command copy wrote no _tmp2 from bha",
       "the package wrote nothing into the working file _tmp2"},
      {"P_BLR_jan_06 perimeter 3: no _TMP.TXT was written (File _tmpq not found)",
       "P_BLR_jan_06 perimeter 3: the working file _tmpq was not written before"},
      {"Datamine command extra failed: file _tmp5 is damaged: it ends early",
       "the working file _tmp5 is damaged: it ends early"},
      {"mb_per block 1: no _tmpres.csv was written (Datamine command output failed: field AUSK is not in the "
       "file)",
       "mb_per block 1: field AUSK is not in the file"},
      {"Resource table of krig_a: no _resmod.CSV was written",
       "Resource table of krig_a: the package wrote nothing back"},
      {"Datamine command compdh failed: @INTERVAL must be above zero", "Composite Interval must be above 0"},
      {"Datamine command compdh failed: @MAXGAP must be above zero", "Max Gap Length must be above 0"},
      // A parameter no box holds, and a text that is no refusal, pass as they are.
      {"Datamine command conpol failed: @MAXLEN must be above zero", "@MAXLEN must be above zero"},
      {"File krig_b not found", "File krig_b not found"},
  };
  for (const Case& c : cases) EXPECT_EQ(in_person_words(c.refusal), c.told) << c.refusal;
  // A stop's message ends with one full stop, also when the step to run first is told.
  EXPECT_EQ(as_sentence(in_person_words("Datamine command selexy failed: file reef_tr does not exist")),
            "reef_tr is missing. Data Compilation makes it.");
  EXPECT_EQ(as_sentence("File krig_b not found"), "File krig_b not found.");
  g_site_profile = profile;
}

TEST(StepOutputs, ARunsNamesFillTheStepsPatterns) {
  // One file a reef: the rotated prefix and the composite type go into each name, the variables into
  // the fields that must carry values.
  const auto kriged = declared_outputs(
      "Grade Estimation",
      {.reefs = {"A1", "B"}, .domains = {}, .variables = {"AU", "CU"}, .type = "ALL1", .prefix = "rt_"});
  ASSERT_EQ(kriged.size(), 2u);
  EXPECT_EQ(kriged[0].file, "rt_A1_krig_ALL1.dm");
  EXPECT_EQ(kriged[1].file, "rt_B_krig_ALL1.dm");
  EXPECT_EQ(kriged[0].fields, (std::vector<std::string>{"AUOK", "CUOK"}));
  EXPECT_TRUE(declared_outputs("No such step", {.reefs = {"A1"}}).empty());
}

// The two questions the table answers agree: the step named as the maker of a file declares that file
// for a run over the file's names, whatever the case the file is asked in and with or without ".dm".
TEST(StepOutputs, TheStepSaidToMakeAFileDeclaresIt) {
  const RunNames names{.reefs = {"A1"}, .domains = {"2"}, .variables = {"AU"}, .type = "ALL1"};
  const RunNames rotated{
      .reefs = {"A1"}, .domains = {"2"}, .variables = {"AU"}, .type = "ALL1", .prefix = "rt_"};
  const auto lower = [](std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  };
  for (const char* asked : {"A1stm", "A1_KRIG_ALL1.dm", "rt_A1_krig_ALL1", "A1_pgrm.dm", "compall1", "bha.dm",
                            "rt_A1dom_per", "A1d2_mp1_ALL1.txt", "A1_tpgp_ALL1", "A1dippnt.dm"}) {
    SCOPED_TRACE(asked);
    const auto maker = maker_of(asked);
    ASSERT_TRUE(maker.has_value());
    std::string file = lower(asked);
    if (!file.ends_with(".dm") && !file.ends_with(".txt")) file += ".dm";
    bool declared = false;
    for (const RunNames& run : {names, rotated})
      for (const StepOutput& output : declared_outputs(*maker, run))
        declared = declared || lower(output.file) == file || lower(output.file) == lower(asked);
    EXPECT_TRUE(declared) << *maker;
  }
  EXPECT_EQ(maker_of("lucmod10"), std::nullopt);
}

// The site suite's step 1 loads the site database's collars, surveys, assays and geology: it is named
// as their maker in the suite's profile only; a file that comes from the site is said to.
TEST(StepOutputs, ASiteSuiteFileHasItsMakerInTheSuitesProfileOnly) {
  const std::int16_t profile = g_site_profile;
  g_site_profile = 6;
  for (const char* file : {"col", "SUR.dm", "ass", "geo"})
    EXPECT_EQ(maker_of(file), "Grade Control Process, step 1) Create Desurveyed BHABL file") << file;
  EXPECT_EQ(made_by_sentence("reef_per.dm", "reef_per.dm"),
            "No step of the workbench makes reef_per.dm: put the site's file into the project.");
  EXPECT_EQ(made_by_sentence("blast_per", "blast_per"), "Blast Holes > Perimeters makes blast_per.");
  // The ore blocks that "Export Table" lists are the ore-block form's.
  EXPECT_EQ(made_by_sentence("oreblk_per.dm"),
            "\"Save String\" of the Ore Block ID form (\"Ore Perimeters Options\" on \"2) Ore Perimeters\") "
            "makes it.");
  g_site_profile = 1;
  EXPECT_EQ(maker_of("col"), std::nullopt);
  // The combined grade-control model: on site profile 5 its own chain's step makes it, elsewhere the
  // chain of the grade-control options.
  for (const char* file : {"gc_combined_dil.dm", "gc_combined_undil.dm"}) {
    g_site_profile = 5;
    EXPECT_EQ(maker_of(file), "Grade Control System (Geostatistical Options), step 9) Combine Reefs") << file;
    g_site_profile = 2;
    EXPECT_EQ(maker_of(file), "Grade Control Options, step Combine Reef Models") << file;
  }
  g_site_profile = profile;
}

}  // namespace
