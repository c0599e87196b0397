// Tables of the RTF reports, read back from the RTF: each column leaves room for its longest word, so
// that no name, figure or heading is broken in the middle, and the columns span the text width when
// their texts fit in it.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "platform/office/rtf_blocks.h"
#include "platform/office/rtf_text.h"

namespace {

using office::rtf::TableCell;
using Rows = std::vector<std::vector<TableCell>>;

// The right edges (\cellx) of the first row, in twips.
std::vector<int> column_edges(const std::string& rtf) {
  static const std::regex cellx(R"(\\cellx(\d+))");
  std::vector<int> edges;
  const std::string first_row = rtf.substr(0, rtf.find("\\row"));
  for (auto it = std::sregex_iterator(first_row.begin(), first_row.end(), cellx);
       it != std::sregex_iterator(); ++it)
    edges.push_back(std::stoi((*it)[1]));
  return edges;
}

// The cell gap each side of a column's text (\trgaph).
int cell_gap(const std::string& rtf) {
  static const std::regex gap(R"(\\trgaph(\d+))");
  std::smatch m;
  return std::regex_search(rtf, m, gap) ? std::stoi(m[1]) : 0;
}

// The size in points the cells are set at (\fsN, N half points).
double cell_size(const std::string& rtf) {
  static const std::regex size(R"(\\intbl\{\\fs(\d+))");
  std::smatch m;
  return std::regex_search(rtf, m, size) ? std::stoi(m[1]) / 2.0 : 0;
}

// A lower bound of a word's width in Arial, regular or bold, at `size` points: its digits (each 0.556
// em), underscores (0.556 em) and capitals other than I and J (0.556 em and more), each at least
// .556 x size x 20 twips; its other characters counted as nothing.
double least_width_twips(const std::string& word, double size) {
  int wide = 0;
  for (const char ch : word)
    if ((ch >= '0' && ch <= '9') || ch == '_' || (ch >= 'A' && ch <= 'Z' && ch != 'I' && ch != 'J')) ++wide;
  return wide * .556 * size * 20;
}

struct TableCase {
  const char* name;
  Rows rows;
  std::vector<std::string> longest_words;  // per column: the word of its cells with most wide characters
  bool fits_text_width;
  double least_size;  // the smallest size the table may be set at (its own: 9 points)
};

class RtfTable : public ::testing::TestWithParam<TableCase> {};

TEST_P(RtfTable, EveryColumnHoldsItsLongestWord) {
  const TableCase& c = GetParam();
  const std::string rtf = office::rtf::table(c.rows);
  const std::vector<int> edges = column_edges(rtf);
  ASSERT_EQ(edges.size(), c.longest_words.size());
  const int gap = cell_gap(rtf);
  const double size = cell_size(rtf);
  EXPECT_GE(size, c.least_size);
  EXPECT_LE(size, 9);
  int left = 0;
  for (std::size_t col = 0; col < edges.size(); ++col) {
    const std::string& word = c.longest_words[col];
    const int room = edges[col] - left - 2 * gap;
    EXPECT_GE(room, least_width_twips(word, size))
        << "column " << col + 1 << " (" << room << " twips) is too narrow for " << word;
    left = edges[col];
  }
  if (c.fits_text_width) {
    EXPECT_EQ(edges.back(), office::rtf::kTextWidthTwips);
  } else {
    EXPECT_GT(edges.back(), office::rtf::kTextWidthTwips);
  }
}

const TableCase kCases[] = {
    // The descriptive statistics of two variables: eleven columns, long names and figures, the
    // heading words in bold. The names and headings are longer than an eleventh of the page, and all
    // their longest words side by side pass it at 9 points: the table is set smaller, not below 6.
    {"StatisticsReport",
     {{{"Variable"},
       {"Valid N"},
       {"Mean"},
       {"Minimum"},
       {"Maximum"},
       {"Variance"},
       {"Std.Dev."},
       {"Skewness"},
       {"Kurtosis"},
       {"K-S d"},
       {"Lilliefors p"}},
      {{"DOM0_ALL1_A1_AU"},
       {"63"},
       {"1.8455"},
       {"0.0900"},
       {"10.6070"},
       {"3.4085"},
       {"1.8462"},
       {"2.4929"},
       {"8.4443"},
       {"0.1708"},
       {"0.0001"}},
      {{"LN_DOM0_ALL1_A1_AU"},
       {"63"},
       {"0.1973"},
       {"-2.4079"},
       {"2.3615"},
       {"0.9124"},
       {"0.9552"},
       {"-0.2100"},
       {"-0.0880"},
       {"0.0778"},
       {"0.4503"}}},
     {"LN_DOM0_ALL1_A1_AU", "63", "1.8455", "-2.4079", "10.6070", "3.4085", "1.8462", "-0.2100", "-0.0880",
      "0.1708", "0.4503"},
     true,
     6},
    // A sentence in one column beside figures: the sentence wraps at its blanks, its longest word whole.
    {"SentenceBesideFigures",
     {{{"Remark"}, {"Tonnes"}, {"Grade"}},
      {{"THE CELLS OUTSIDE THE PROJECT PERIMETER WERE LEFT OUT OF EVERY CLASS OF THE TABLE AND OF ITS TOTALS "
        "BECAUSE NO DRILL HOLE REACHES THEM"},
       {"1376352"},
       {"14200.0000"}}},
     {"PERIMETER", "1376352", "14200.0000"},
     true,
     9},
    // Twelve model names, each longer than the page shared among twelve even at 6 points: the table
    // grows wider than the text rather than break a name.
    {"WordsWiderThanThePage",
     {std::vector<TableCell>(12, TableCell{"RR_A1MOD10105_ALL1"})},
     std::vector<std::string>(12, "RR_A1MOD10105_ALL1"),
     false,
     6},
};

INSTANTIATE_TEST_SUITE_P(Tables, RtfTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A table read back for a fixed-pitch view: its columns padded with blanks so that each cell starts
// under its heading; the paragraphs around it stay as they are, and a cell of two lines takes two.
TEST(RtfTableText, ColumnsLineUpUnderTheirHeadings) {
  const std::string rtf =
      office::rtf::document(office::rtf::paragraph("Descriptive Statistics: DOM1_ALL1_A1_AU") +
                            office::rtf::table({{{"Variable"}, {"Valid N"}, {"Mean"}},
                                                {{"DOM1_ALL1_A1_AU"}, {"120"}, {"1.5820"}},
                                                {{"Ln\nDOM1"}, {"120"}, {"0.2150"}}}) +
                            office::rtf::paragraph("End of Descriptive Statistics"));
  EXPECT_EQ(office::rtf::laid_out_text(rtf),
            "Descriptive Statistics: DOM1_ALL1_A1_AU\n"
            "Variable         Valid N  Mean\n"
            "DOM1_ALL1_A1_AU  120      1.5820\n"
            "Ln               120      0.2150\n"
            "DOM1\n"
            "End of Descriptive Statistics\n");
}

}  // namespace
