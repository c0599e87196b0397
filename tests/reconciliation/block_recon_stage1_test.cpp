// The block reconciliation's first stage: the log, the prototype, the mined volume between the
// surveys, the grade-control polygons in it, and the stops (REEF_PER missing, a failed step told).
#include <gtest/gtest.h>

#include <fstream>

#include "block_recon_fixture.h"
#include "blockmodels/frm_prop.h"
#include "reconciliation/m_qy_recon_blk_p040.h"
#include "reconciliation/mined_volume.h"
#include "reconciliation/qy_recon.h"
#include "reconciliation/recon_period.h"
#include "reconciliation/reconciliation_steps.h"
#include "shared/frm_reefs.h"
#include "shared/helpers_fixture.h"
#include "shell/step_registry.h"
#include "support/shell_windows.h"

namespace {

using Lines = std::vector<std::string>;

const std::string kRule(100, '_');
const std::string kDashes(80, '-');

TEST(ReconPeriod, LogLineFromTheDateBoxes) {
  struct Case {
    Lines start, end;  // year, month, day box texts
    const char* line;
  };
  // Each number is printed between a leading and a trailing blank: "for " + " 24 " + " " + "May" ...
  const Case cases[] = {
      {{"08", "05", "24"}, {"08", "06", "24"}, "Reconciliation for  24  May  2008  to  24  June  2008 "},
      // The design texts read as 0: day 0, no month name, year 0 + 2000.
      {{"Text1", "Text2", "Text3"},
       {"Text4", "Text5", "Text6"},
       "Reconciliation for  0    2000  to  0    2000 "},
      // Month 13 has no name; 2.5 rounds to the even 2, 11.5 to 12.
      {{"8", "13", "1"}, {"9", "2.5", "3x"}, "Reconciliation for  1    2008  to  3  February  2009 "},
      {{"8", "11.5", "1"}, {"8", "", ""}, "Reconciliation for  1  December  2008  to  0    2008 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(reconciliation_period_line(recon_date(c.start[0], c.start[1], c.start[2]),
                                         recon_date(c.end[0], c.end[1], c.end[2])),
              c.line);
  }
}

TEST(ReconCommands, PrototypeHalvesXYCellsAndDoublesTheirCounts) {
  struct Case {
    std::array<std::string, 9> boxes;  // origin XYZ, cell size XYZ, cells XYZ
    const char* answers;               // the nine answers after 'N' 'Y'
  };
  const Case cases[] = {
      // 5 / 2 = 2.5, 140 x 2 = 280; Z size and count as typed.
      {{"1000", "2000", "300", "5", "5", "10", "140", "100", "1"},
       " '1000' '2000' '300' ' 2.5' ' 2.5' '10' ' 280' ' 200' '1'"},
      // 1 / 2 = .5 without a leading zero; an odd count 7 gives 14; a fraction typed stays as typed.
      {{"-10.5", "0", "0.5", "1", "3", "0.5", "7", "1", "2"},
       " '-10.5' '0' '0.5' ' .5' ' 1.5' '0.5' ' 14' ' 2' '2'"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(recon_prototype_command(c.boxes),
              std::string("protom  &OUT=sprorecon @ROTMOD=0 'N' 'Y'") + c.answers);
  }
}

TEST(ReconCommands, LevelWindowBoundsWithoutBlanksOrLeadingZero) {
  EXPECT_EQ(level_window_command(-0.5, 0.75), "copy  &IN=_tgcpg1 &OUT=cgcpg {ZP>-.5,ZP<.75}");
  EXPECT_EQ(level_window_command(275, 1325.25), "copy  &IN=_tgcpg1 &OUT=cgcpg {ZP>275,ZP<1325.25}");
}

class BlockReconStage1 : public recon_testing::BlockReconProject {};

using recon_testing::first;
using recon_testing::kCheckSurfaces;
using recon_testing::kStatsHeader;
const Lines& kStage1 = recon_testing::stage1_transcript();

TEST_F(BlockReconStage1, GoldenTranscriptLogAndPolygonCount) {
  struct Case {
    const char* title;
    std::string polygon_lines;
    const char* count;
  };
  const Case cases[] = {
      {"two polygons", "300,1,11,OX,1\r\n300,2,12,MX,2\r\n", "2"},
      {"no polygon in the footprint", "", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    driver.transcript.clear();
    recorder.clear();
    script_stage1(c.polygon_lines);
    driver.expect_message(kCheckSurfaces);
    driver.expect_message(std::string("There are  ") + c.count +
                          " grade control polygons within mine perimeter");
    // The run goes on with the models; the user stops it at the first density question.
    stop_at_density_question();
    m_qy_recon_blk_p040();
    EXPECT_EQ(first(driver.transcript, kStage1.size()), kStage1);
    EXPECT_GT(driver.transcript.size(), kStage1.size());
    EXPECT_EQ(project.read_text("log_recon.txt"),
              "Reconciliation for  24  May  2008  to  24  June  2008 \r\n" + kRule + "\r\n" + kDashes +
                  "\r\nnumber of gcpg perimeters is  " + c.count + " \r\n" + kDashes + "\r\n");
    EXPECT_FALSE(base::channel_open(5));
  }
  EXPECT_TRUE(log->entries().empty());
}

TEST_F(BlockReconStage1, OriginsFormApplyWithCode25RunsTheStage) {
  script_stage1("");
  forms::instance<frm_reefs>().rcb[1].set_value(forms::vbChecked);
  g_op_code = 25;
  driver.expect_message(kCheckSurfaces);
  driver.expect_message("There are  0 grade control polygons within mine perimeter");
  stop_at_density_question();
  forms::instance<FRM_PROP>().Command15.click();
  ASSERT_FALSE(driver.transcript.empty());
  EXPECT_EQ(driver.transcript.front(), kStage1.front());
  EXPECT_TRUE(forms::find_form("frmMain")->visible());
}

TEST_F(BlockReconStage1, MissingReefPerStopsBeforeAnyCommand) {
  base::kill("C:\\proj\\reef_per.dm");
  driver.expect_message(
      "REEF_PER.DM does not exists. Add to folder. No step of the workbench makes REEF_PER.DM: put the "
      "site's "
      "file into the project.");
  m_qy_recon_blk_p040();
  EXPECT_TRUE(driver.transcript.empty());
  EXPECT_FALSE(base::file_exists("C:\\proj\\log_recon.txt"));
  EXPECT_TRUE(log->entries().empty());
  EXPECT_EQ(driver.shown()[0].style, dialogs::vbCritical);
}

TEST_F(BlockReconStage1, AnEmptyFirstModelIsToldAndTheRunGoesOn) {
  script_stage1("");
  forms::instance<qy_recon>().Text7.set_text("");
  forms::instance<qy_recon>().Text13.set_text("");
  driver.expect_message("error no 1st block model");
  driver.expect_message(kCheckSurfaces);
  driver.expect_message("There are  0 grade control polygons within mine perimeter");
  // No model to table: the workbook holds the period and the volumes only.
  driver.expect_message(
      "The block reconciliation stopped while opening the workbook template "
      "C:\\program files\\oxv\\blk_recon1.xlsx: File not found.");
  m_qy_recon_blk_p040();
  EXPECT_EQ(first(driver.transcript, kStage1.size()), kStage1);
}

// A period whose surveys hold no mined cell in the footprint (the statistics of an empty _tseam: no
// VOLW value) is told, and nothing after the measure is sent or written.
TEST_F(BlockReconStage1, APeriodWithoutMinedVolumeIsToldAndStops) {
  script_stage1("");
  output("statseam.csv", kStatsHeader + "0,0,0,0,-1E+30,-1E+30,-1E+30,-1E+30,VOLW\r\n" +
                             "0,0,0,0,-1E+30,-1E+30,-1E+30,-1E+30,ZC\r\n");
  driver.expect_message(
      "No volume was mined between the surveys 080524_tr and 080624_tr inside the footprint survey_per (the "
      "mined volume _tseam holds no cell). Check that the previous survey lies above the current one there "
      "and that the Start block of the block-model origins form covers them. The reconciliation stopped; no "
      "workbook was written.");
  m_qy_recon_blk_p040();
  EXPECT_EQ(driver.shown().back().style, dialogs::vbExclamation);
  // The stage's commands up to the measure's output, and its wait.
  const auto measured = std::find_if(kStage1.begin(), kStage1.end(), [](const std::string& line) {
    return line.find("'statseam.csv'") != std::string::npos;
  });
  ASSERT_NE(measured, kStage1.end());
  EXPECT_EQ(driver.transcript, Lines(kStage1.begin(), measured + 2));
  EXPECT_FALSE(base::file_exists("C:\\proj\\recon.xlsx"));
  EXPECT_FALSE(base::channel_open(5));
  EXPECT_TRUE(log->entries().empty());
}

TEST_F(BlockReconStage1, AFailedStepIsLoggedAndToldAndNothingLaterRuns) {
  struct Case {
    const char* title;
    std::function<void(BlockReconStage1&)> arrange;
    std::size_t commands_sent;  // of kStage1, waits included
    const char* message;
  };
  const Case cases[] = {
      {"a surface name too short for a triangle file",
       [](BlockReconStage1&) { forms::instance<qy_recon>().Text9.set_text("tr"); }, 0,
       "The block reconciliation stopped while reading the names of the set-up form: The current surface "
       "\"tr\" "
       "is not the name of a triangle file (..._tr)."},
      // An earlier run's statseam.csv is removed before the output command, so it is never read.
      {"no statseam.csv written",
       [](BlockReconStage1& t) {
         t.write("statseam.csv",
                 std::string(kStatsHeader) + "1,1,0,0,1,1,1,1,VOLW\r\n1,1,0,0,1,1,1,1,ZC\r\n");
       },
       13,
       "The block reconciliation stopped while measuring the mined volume _tseam: The statistics of the "
       "mined "
       "volume _tseam: no statseam.csv was written."},
      {"statseam.csv without the ZC record",
       [](BlockReconStage1& t) {
         t.output("statseam.csv", kStatsHeader + "4,4,0,0,62.5,62.5,62.5,250,VOLW\r\n");
       },
       13,
       "The block reconciliation stopped while measuring the mined volume _tseam: statseam.csv holds no "
       "statistics of ZC."},
      {"the package rejects checkit",
       [](BlockReconStage1& t) {
         t.script_stage1("");
         t.dm_recorder().raise_on("checkit", "checkit: _tgcpg not found");
       },
       15,
       "The block reconciliation stopped while selecting the grade-control polygons cgcpg: checkit: _tgcpg "
       "not found."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    driver.transcript.clear();
    log->clear();
    c.arrange(*this);
    if (c.commands_sent > 13) driver.expect_message(kCheckSurfaces);
    driver.expect_message(c.message);
    m_qy_recon_blk_p040();
    EXPECT_EQ(driver.transcript,
              Lines(kStage1.begin(), kStage1.begin() + static_cast<long>(c.commands_sent)));
    EXPECT_EQ(logged_numbers(), (std::vector<int>{336}));
    EXPECT_EQ(log->entries()[0].unit_name, "m_qy_recon_blk_p040.bas");
    EXPECT_FALSE(base::channel_open(5));
    forms::instance<qy_recon>().Text9.set_text("080624_tr");
    // The log keeps the lines written before the stop.
    EXPECT_EQ(project.read_text("log_recon.txt").substr(0, 15), "Reconciliation ");
  }
}

}  // namespace
