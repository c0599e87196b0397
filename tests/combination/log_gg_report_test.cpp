// The combination report: the statistics text reader and the pass header, reef banner and reef table
// of log_gg.txt.
#include "combination/log_gg_report.h"

#include <gtest/gtest.h>

#include "base/errors.h"
#include "combination/stats_records.h"

namespace {

// The count must not be negative: the cast to std::size_t would make it a huge length and the
// string constructor would throw. Expected rows use these counts to fill columns, as in " 38 " (4
// characters) plus sp(10) for a cell of 14.
std::string sp(int n) {
  return std::string(static_cast<std::size_t>(n), ' ');
}

// Seven items, TOTAL the seventh. The reader goes by position, so the flag given to
// parse_stats_text has to agree with the heading: false goes with this one.
constexpr const char* kHead = "FIELD,NRECORDS,NSAMPLES,MINIMUM,MAXIMUM,MEAN,TOTAL\r\n";
// VARIANCE pushes TOTAL from the seventh place to the eighth; texts under this heading are parsed
// with true.
constexpr const char* kHeadWithVariance = "FIELD,NRECORDS,NSAMPLES,MINIMUM,MAXIMUM,MEAN,VARIANCE,TOTAL\r\n";

// The two rows differ in letter case on purpose: PROPG and au must be found as written, while
// propg and AU must give a null pointer, so a lookup that ignored case would fail here.
TEST(StatsRecords, ItemsAreReadByPositionAndFieldsComparedExactly) {
  const StatsTable t = parse_stats_text(std::string(kHead) +
                                            "PROPG,40,38,0.0123456789,1,0.45678912345,17.36\r\n"
                                            "au,3,0,-1E+30,-1E+30,-1E+30,-1E+30\r\n",
                                        false);
  const StatsRecord* propg = t.find("PROPG");
  ASSERT_NE(propg, nullptr);
  EXPECT_EQ(propg->nrecords, 40);
  EXPECT_EQ(propg->nsamples, 38);
  EXPECT_DOUBLE_EQ(*propg->minimum, 0.0123456789);
  // The f suffix is needed: 0.45678912345 has no exact single-precision form, so an exact
  // comparison with the double literal would fail.
  EXPECT_EQ(*propg->mean, 0.45678912345f);  // single precision
  EXPECT_DOUBLE_EQ(*propg->total, 17.36);
  EXPECT_EQ(t.find("propg"), nullptr);
  EXPECT_EQ(t.find("AU"), nullptr);
  const StatsRecord* au = t.find("au");
  ASSERT_NE(au, nullptr);
  // The record itself is still found; -1E+30 in its figures is read as no value at all rather than
  // as a very small number.
  EXPECT_FALSE(au->minimum || au->maximum || au->mean || au->total) << "the absent value leaves cells empty";

  // With VARIANCE the total is the eighth item.
  const StatsTable v =
      parse_stats_text(std::string(kHeadWithVariance) + "PROPGR,20,20,.05,1,.625,.08,12.5\r\n", true);
  // Reading the seventh item as without VARIANCE would give .08, the variance, instead of 12.5.
  EXPECT_DOUBLE_EQ(*v.find("PROPGR")->total, 12.5);

  // A count beyond 32 bits overflows; a short line runs past the end.
  for (const auto& [text, number] : {std::pair{"VT,3000000000,1,1,1,1,1\r\n", base::err::kOverflow},
                                     std::pair{"VT,3,3,1\r\n", base::err::kInputPastEndOfFile}}) {
    // Reaching ADD_FAILURE means nothing was thrown. It does not end the test, so the second text
    // is still tried after a failure on the first. 3000000000 is above the 32-bit limit of
    // 2147483647, and "VT,3,3,1" stops after the minimum, leaving the maximum, mean and total
    // unread.
    try {
      parse_stats_text(std::string(kHead) + text, false);
      ADD_FAILURE() << text;
    } catch (const base::RuntimeError& e) {
      EXPECT_EQ(e.number(), number) << text;
    }
  }
}

// The quotient is taken from the TOTAL items, MGT over LENGTH. The means would give another
// figure, 4.1 / 1.25 = 3.28. Because the result is rounded to 4 decimals, it can be compared
// exactly with 3.3333.
TEST(LogGgReport, LengthWeightedAuMean) {
  // 50 / 15 = 3.33333.. -> 3.3333 at 4 decimals.
  EXPECT_EQ(length_weighted_au(parse_stats_text(std::string(kHead) + "LENGTH,12,12,.5,2,1.25,15\r\n"
                                                                     "MGT,12,11,.005,60,4.1,50\r\n",
                                                false)),
            3.3333);
  // A LENGTH total of 0, or LENGTH after MGT: 0. No MGT: nothing.
  EXPECT_EQ(length_weighted_au(
                parse_stats_text(std::string(kHead) + "LENGTH,1,1,0,0,0,0\r\nMGT,1,1,1,1,1,1\r\n", false)),
            0.0);
  // Row order counts: 5 / 2 would be 2.5, but the LENGTH total comes too late to be used for the
  // MGT row above it.
  EXPECT_EQ(length_weighted_au(
                parse_stats_text(std::string(kHead) + "MGT,1,1,1,1,1,5\r\nLENGTH,1,1,2,2,2,2\r\n", false)),
            0.0);
  EXPECT_FALSE(length_weighted_au(parse_stats_text(std::string(kHead) + "LENGTH,1,1,2,2,2,2\r\n", false)));
}

TEST(LogGgReport, PassHeaderAndReefBanner) {
  // The fields go in as year, month, day, hour, minute, second and come out month first with a
  // two-digit year. Day 31 would show up a swap with the month, and 9, 5 and 3 show that each part
  // of the time is padded to two digits.
  EXPECT_EQ(pass_header("Kloof Pit", {2026, 12, 31, 9, 5, 3}),
            "\r\nKloof Pit\r\n\r\n" + std::string(71, '_') + "\r\nDate :12/31/26   time :09:05:03\r\n" +
                std::string(71, '_') + "\r\n\r\n");
  EXPECT_EQ(reef_banner("A1"), std::string(30, '-') + "\r\nReef: A1\r\n" + std::string(30, '-') + "\r\n");
}

// One reef of site profile 3, code 30 (no variable for the grade rows), from scripted statistics.
ReefStats profile3_reef() {
  // What is left out matters as much as what is filled in. CW, PCODE and SG occur in none of these
  // tables, DIP only in the combined one and DISSOL only in the geological one, so the report has
  // to print blank cells for the rest.
  ReefStats s;
  s.geological = parse_stats_text(std::string(kHead) +
                                      "PROPG,40,38,0.0123456789,1,0.4567891,17.36\r\n"
                                      "VT,40,40,1.5,3.25,2.125,85\r\n"
                                      "DISSOL,40,40,0,1,0.25,10\r\n"
                                      "VOL,40,40,0,2500,1234.5,49380\r\n",
                                  false);
  // LENGTH has to stand before MGT here, or the weighted mean taken from this table below would be
  // 0. The AU row's own mean of 3.2 differs from that weighted mean, 50 / 15 = 3.3333, so the
  // table shows which of the two is printed.
  s.composites = parse_stats_text(std::string(kHead) +
                                      "LENGTH,12,12,0.5,2,1.25,15\r\n"
                                      "AU,12,11,0.01,45.5,3.2,38.4\r\n"
                                      "MGT,12,11,0.005,60,4.1,50\r\n",
                                  false);
  s.au_mean = length_weighted_au(s.composites);
  // The start volume is given directly; the other three volumes in the report are the TOTAL items
  // of the VOL rows: 49380, 31250 and 49400.
  s.start_volume = 50000;
  s.grade_proportional = parse_stats_text(std::string(kHead) +
                                              "PROPGR,20,20,0.05,1,0.625,12.5\r\n"
                                              "VOL,20,20,125,2500,1562.5,31250\r\n",
                                          false);
  // This feeds the "Combined" row under "Grade  model", the one with 20 samples. The combined
  // table below has no PROPGR row that could supply it.
  s.before_merge = parse_stats_text(
      std::string(kHeadWithVariance) + "PROPGR,20,20,0.0500005,1,0.6250004,0.08,12.5\r\n", true);
  // TP2 is present with zeros while TP3 to TP7 are missing: the first must print " 0 " twice and
  // the others blanks. The long DIP minimum is there to run over its column.
  s.combined = parse_stats_text(std::string(kHead) +
                                    "PROPG,38,38,0.0000125,1,0.5,19\r\n"
                                    "VT,38,38,1.5,3.25,2.125,80.75\r\n"
                                    "DIP,38,38,10.1234567890123,35,22.5,855\r\n"
                                    "VOL,38,38,0,2500,1300,49400\r\n"
                                    "TP1,38,38,0.05,1,0.6,22.8\r\n"
                                    "TP2,38,38,0,0,0,0\r\n"
                                    "GP1,38,38,0.5,12.25,3.1,117.8\r\n",
                                false);
  return s;
}

// Kept as text because the labels repeat them as written: "0.5" and "2.0" keep their zeros,
// whereas a figure of the same size is printed as .5. Six cut-offs make seven classes.
const std::vector<std::string> kCutoffs = {"0.5", "0.7", "0.9", "1.1", "1.5", "2.0"};

TEST(LogGgReport, ReefTableOfProfile3) {
  // The two rules differ by one dash in the last column. The longer one follows the SG and DISSOL
  // blocks, so they can't be merged into one constant.
  const std::string dash = "--------------|--------------|--------------|--------------|----------------";
  const std::string long_dash =
      "--------------|--------------|--------------|--------------|-----------------";
  const std::string empty_cells = sp(14) + "|" + sp(14) + "|" + sp(14) + "|";
  // A figure is printed with a blank on each side and then padded to the 14 of its cell: " .012346
  // " is 9 characters, plus sp(5). The last column is not padded. In the TP and GP lines the
  // minimum starts at column 30 and the maximum at column 50.
  const std::vector<std::string> lines = {
      "",
      std::string(76, '_'),
      "Parameter" + sp(5) + "|Numrec" + sp(8) + "|Min" + sp(11) + "|Max" + sp(11) + "|Av",
      "______________|______________|______________|______________|________________",
      "Prop Reef     |              |              |              |",
      // NSAMPLES 38; 0.0123456789 -> .012346 (6789 after the sixth place: up); the single mean
      // .4567891 -> .456789.
      "Geo model     | 38 " + sp(10) + "| .012346 " + sp(5) + "| 1 " + sp(11) + "| .456789 ",
      // .0000125 is exactly half a unit of the sixth place: to the even .000012.
      "Combined      | 38 " + sp(10) + "| 1.2E-05 " + sp(5) + "| 1 " + sp(11) + "| .5 ",
      dash,
      "Prop Reef     |              |              |              |",
      "Grade  model  | 20 " + sp(10) + "| .05 " + sp(9) + "| 1 " + sp(11) + "| .625 ",
      // .0500005: half, 0 is even -> .05; the single .6250004 -> .625.
      "Combined      | 20 " + sp(10) + "| .05 " + sp(9) + "| 1 " + sp(11) + "| .625 ",
      dash,
      "VT            |              |              |              |",
      "Data          |ALL1" + sp(10) + "| .5 " + sp(10) + "| 2 " + sp(11) + "| 1.25 ",
      "Geo model     |" + sp(14) + "| 1.5 " + sp(9) + "| 3.25 " + sp(8) + "| 2.125 ",
      "Combined      |" + sp(14) + "| 1.5 " + sp(9) + "| 3.25 " + sp(8) + "| 2.125 ",
      dash,
      "CW            |              |              |              |",
      "Geo model     |" + empty_cells,
      "Combined      |" + empty_cells,
      dash,
      "DIP           |              |              |              |",
      "Geo    model  |" + empty_cells,
      // The minimum reaches past column 45: the maximum goes to column 45 of a new line.
      "Combined      |" + sp(14) + "| 10.1234567890123 ",
      sp(44) + "| 35 " + sp(10) + "| 22.5 ",
      dash,
      "PCODE         |              |              |              |",
      "Geo    model  |" + empty_cells,
      "Combined      |" + empty_cells,
      dash,
      "SG            |              |              |              |",
      "Geo    model  |" + empty_cells,
      "Combined      |" + empty_cells,
      long_dash,
      "DISSOL        |              |              |              |",
      "Geo    model  |" + sp(14) + "| 0 " + sp(11) + "| 1 " + sp(11) + "|",  // no mean for DISSOL
      "Combined      |" + empty_cells,
      long_dash,
      "AU            |              |              |              |",
      "Data          |" + sp(14) + "| .01 " + sp(9) + "| 45.5 " + sp(8) + "| 3.3333 ",  // 50 / 15
      "Kriged model  |" + empty_cells,
      "Combined      |" + empty_cells,
      "______________|______________|______________|______________|_________________",
      "Volumes",
      "Start Model (stmod) : 50000 ",
      "Geo    model        : 49380 ",
      "Grade  model        : 31250 ",
      "Combined model      : 49400 ",
      std::string(73, '_'),
      "",
      "TP  :" + sp(24) + "Min" + sp(17) + "Max",
      "TP1 :" + sp(24) + " .05 " + sp(15) + " 1 ",
      "TP2 :" + sp(24) + " 0 " + sp(17) + " 0 ",
      "TP3 :" + sp(44),
      "TP4 :" + sp(44),
      "TP5 :" + sp(44),
      "TP6 :" + sp(44),
      "TP7 :" + sp(44),
      "GP  :" + sp(24) + "Min" + sp(17) + "Max",
      "GP1    < 0.5:" + sp(16) + " .5 " + sp(16) + " 12.25 ",
      "GP2 " + sp(5) + "0.5 " + sp(6) + "0.7:" + sp(26),
      "GP3 " + sp(5) + "0.7 " + sp(6) + "0.9:" + sp(26),
      "GP4 " + sp(5) + "0.9 " + sp(6) + "1.1:" + sp(26),
      "GP5 " + sp(5) + "1.1 " + sp(6) + "1.5:" + sp(26),
      "GP6 " + sp(5) + "1.5 " + sp(6) + "2.0:" + sp(26),
      "GP7 " + sp(5) + "2.0 >   :" + sp(31),
  };
  // The last line ends with a line break too, and the empty first entry makes the table open with
  // a blank line.
  std::string expected;
  for (const auto& line : lines) expected += line + "\r\n";
  EXPECT_EQ(reef_table(profile3_reef(), "ALL1", "", kCutoffs), expected);
}

// The GP lines alone: the last lines of the table.
std::vector<std::string> gp_lines(const std::optional<std::vector<std::string>>& cutoffs) {
  // Empty statistics leave the figures blank, so the lines depend on the cut-offs alone.
  const std::string table = reef_table(ReefStats{}, "ALL1", "", cutoffs);
  std::vector<std::string> lines;
  std::size_t start = table.find("GP  :");
  // Steps over the heading's own line break to the first class line. The heading must be in the
  // table, and each line, the last included, must end with \r\n, since the loop finds its next
  // start from that.
  start = table.find("\r\n", start) + 2;
  while (start < table.size()) {
    const std::size_t end = table.find("\r\n", start);
    lines.push_back(table.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// With n cut-offs, up to six, there are n + 1 classes, the first open below and the last open
// above. A line without figures is 49 characters long whatever its label, so the trailing blanks
// are 49 less the label: "GP1    < 0.5:" is 13, leaving 36, and without a cut-off it is 10,
// leaving 39.
TEST(LogGgReport, GpLinesFollowTheCutoffsPresent) {
  // Four cut-offs: five classes, the last at or above 1.1.
  EXPECT_EQ(gp_lines(std::vector<std::string>{"0.5", "0.7", "0.9", "1.1"}),
            (std::vector<std::string>{
                "GP1    < 0.5:" + sp(36), "GP2 " + sp(5) + "0.5 " + sp(6) + "0.7:" + sp(26),
                "GP3 " + sp(5) + "0.7 " + sp(6) + "0.9:" + sp(26),
                "GP4 " + sp(5) + "0.9 " + sp(6) + "1.1:" + sp(26), "GP5 " + sp(5) + "1.1 >   :" + sp(31)}));
  // No cut-off file: seven lines with empty labels (and nothing written in its place).
  EXPECT_EQ(gp_lines(std::nullopt),
            (std::vector<std::string>{"GP1    < :" + sp(39), "GP2 " + sp(15) + ":" + sp(29),
                                      "GP3 " + sp(15) + ":" + sp(29), "GP4 " + sp(15) + ":" + sp(29),
                                      "GP5 " + sp(15) + ":" + sp(29), "GP6 " + sp(15) + ":" + sp(29),
                                      "GP7 " + sp(5) + " >   :" + sp(34)}));
  // More than six: still seven lines, the last labelled with the sixth cut-off.
  const auto eight = gp_lines(std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8"});
  // Stops the test here on a wrong count, so that back() is not called on an empty list.
  ASSERT_EQ(eight.size(), 7u);
  EXPECT_EQ(eight.back(), "GP7 " + sp(5) + "6 >   :" + sp(33));
}

}  // namespace
