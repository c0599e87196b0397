// inpfil and inpddf: text files read into Datamine files.
#include <gtest/gtest.h>

#include "command_checks.h"

namespace {

using dm_testing::DatamineProject;
using dm_testing::expect_rejected;
using dm_testing::write_text;
using Texts = std::vector<std::string>;

// The collar template of the drill-hole import, reading ddcol.csv by its full path.
const std::string kCollarTemplate =
    "inpfil  &OUT=DDCOL @PRINT=0 '' 'BHID' 'A' '8' '' '' 'XCOLLAR' '' '' '' 'YCOLLAR' '' '' '' 'ZCOLLAR' '' "
    "'' '' "
    "'BHTYPE' 'A' '4' '' '' 'AREA' 'A' '4' '' '' '!' 'Y' 'C:\\proj\\ddcol.csv'";

class FileInput : public ::testing::Test {
 protected:
  DatamineProject project;
};

TEST_F(FileInput, InpfilReadsTheInterchangeLayoutWithItsTrailingCommasBlanksAndFurtherColumns) {
  write_text("ddcol.csv",
             "DD001,1000,2000,1200,DD,N1,\r\n"
             " DD002 , 1152.95 ,2045.5, 1210 ,DD,N2,\r\n"
             "\r\n"
             "DD003,\"1254.9\",2035,,DD,,USE,\n");  // a further column is not read
  project.run(kCollarTemplate);
  const auto table = project.read_table("DDCOL");
  ASSERT_EQ(table.field_count(), 6u);
  EXPECT_EQ(table.field(0).width, 8);
  EXPECT_TRUE(table.is_numeric(1));
  EXPECT_EQ(table.field(5).name, "AREA");
  EXPECT_EQ(project.column("DDCOL", "BHID"), (Texts{"DD001", "DD002", "DD003"}));
  EXPECT_EQ(project.column("DDCOL", "XCOLLAR"), (Texts{"1000", "1152.95", "1254.9"}));
  EXPECT_EQ(project.column("DDCOL", "ZCOLLAR"), (Texts{"1200", "1210", "-1E+30"}));  // empty: absent
  EXPECT_EQ(project.column("DDCOL", "AREA"), (Texts{"N1", "N2", ""}));
}

// A line whose trailing comma is followed by nothing still gives the one value more the fields need:
// the string file of the per-perimeter resource tables ends every line of its points that way.
TEST_F(FileInput, InpfilFillsTheLastFieldFromTheEmptyValueAfterATrailingComma) {
  write_text("points.csv", "1,100,.5,\r\n2,200,1.5,\r\n");
  project.run(
      "inpfil  &OUT=pts @PRINT=0 '' 'PVALUE' '' '' '' 'XP' '' '' '' 'AU' '' '' '' '_TMP' '' '' '' '!' 'Y' "
      "'points.csv'");
  EXPECT_EQ(project.column("pts", "AU"), (Texts{"0.5", "1.5"}));
  EXPECT_EQ(project.column("pts", "_TMP"), (Texts{"-1E+30", "-1E+30"}));
}

TEST_F(FileInput, InpfilTakesBlankSeparatedLinesDefaultsAndConstantFieldsAndCutsLongTexts) {
  write_text("site.txt", "HOLE-0000001 5\r\nH2,,\r\n!\r\nH3 7\r\n");
  project.run(
      "inpfil  &OUT=site '' 'BHID' 'A' '8' '' '' 'AU' 'N' '' '0.01' 'PROJECT' 'A' '4' 'N' 'P1' '!' 'Y' "
      "'site.txt'");
  EXPECT_EQ(project.column("site", "BHID"), (Texts{"HOLE-000", "H2"}));  // "!" ends the data
  EXPECT_EQ(project.column("site", "AU"), (Texts{"5", "0.01"}));         // missing value: the default
  EXPECT_EQ(project.column("site", "PROJECT"), (Texts{"P1", "P1"}));     // not stored: the default
  EXPECT_NE(project.read_text("dmjournal.txt").find("1 texts of site.txt were longer than their field"),
            std::string::npos);
}

TEST_F(FileInput, InpfilRejectsMalformedLinesNamingFileAndLineAndWritesNothing) {
  project.write_table("DDCOL", {"BHID:A8"}, {{"OLD"}});
  const std::pair<const char*, const char*> cases[] = {
      {"DD001,1000,2000,1200,DD,N1,\r\nDD002,1000,2000,N1,\r\n",
       "file C:\\proj\\ddcol.csv line 2: 4 values where 6"},
      {"DD001,1000,2000,1200,DD,N1,\r\n\r\nDD003,10O0,2000,1200,DD,N1,\r\n",
       "line 3: value \"10O0\" of field XCOLLAR is not a number"},
  };
  for (const auto& [content, reason] : cases) {
    write_text("ddcol.csv", content);
    expect_rejected(project, kCollarTemplate, reason);
    EXPECT_EQ(project.column("DDCOL", "BHID"), (Texts{"OLD"})) << reason;
  }
}

// The text as a UTF-16 file would hold it: each ASCII character followed (little-endian) by a NUL.
std::string utf16(const std::string& ascii) {
  std::string bytes;
  for (const char c : ascii) bytes += std::string{c, '\0'};
  return bytes;
}

// How inpfil reads values by the usual CSV rules, and what it refuses, naming the file, the line
// and what is wrong. The fields: BHID A8, FROM, TO.
TEST_F(FileInput, InpfilReadsQuotedValuesByTheUsualRulesAndNamesWhatItRefuses) {
  const std::string inpfil =
      "inpfil  &OUT=t '' 'BHID' 'A' '8' '' '' 'FROM' '' '' '' 'TO' '' '' '' '!' 'Y' 't.csv'";
  struct Read {
    const char* name;
    std::string content;
    Texts bhid, to;
  };
  const Read reads[] = {
      {"a doubled quote is a quote", "\"DH\"\"1\",0,1\r\n", {"DH\"1"}, {"1"}},
      {"a quoted value keeps its commas", "\"D,1\" , 0 , 1\r\n", {"D,1"}, {"1"}},
      {"an empty quoted value is empty", "\"\",0,1\r\n", {""}, {"1"}},
      // The line end is part of the value: "A", CR, LF, "B" (4 of the field's 8 characters).
      {"a quoted value runs on over a line end",
       "\"A\r\nB\",0,1\r\nDH2,1,2\r\n",
       {"A\r\nB", "DH2"},
       {"1", "2"}},
      {"and keeps a LF line end as it is", "\"A\nB\",0,1\n", {"A\nB"}, {"1"}},
      {"a quote inside an unquoted value is a character", "DH\"1,0,1\r\n", {"DH\"1"}, {"1"}},
      {"blank-separated values take doubled quotes too", "\"D \"\"1\"\"\" 0 1\r\n", {"D \"1\""}, {"1"}},
      {"a UTF-8 byte-order mark is dropped",
       "\xEF\xBB\xBF"
       "DH1,0,1\r\n",
       {"DH1"},
       {"1"}},
  };
  for (const auto& read : reads) {
    SCOPED_TRACE(read.name);
    write_text("t.csv", read.content);
    project.run(inpfil);
    EXPECT_EQ(project.column("t", "BHID"), read.bhid);
    EXPECT_EQ(project.column("t", "TO"), read.to);
  }

  const std::pair<std::string, const char*> refusals[] = {
      {"\"DH1,0,1\r\nDH2,0,1\r\n",
       "file t.csv line 1: the quote in column 1 is not closed before the end of the file"},
      // A line without a comma whose quote runs over the line end is read as comma-separated.
      {"DH1,0,1\r\n\"DH2 0 1\r\nDH3 0 1\r\n",
       "file t.csv line 2: the quote in column 1 is not closed before the end of the file"},
      // A quote after the first blank-separated value closes on its line: no comma-separated record
      // starts there.
      {"DH1 \"0 1\r\nDH2 0 1\r\n", "file t.csv line 1: the quote in column 5 is not closed on its line"},
      // A first value whose quote closes only on a later line leaves too few values, and says why.
      {"\"DH1 0 1\r\nDH2 0 1\"\r\n",
       "file t.csv line 1: 1 values where 3 fields are defined (the quote in column 1 is not closed on its "
       "line: the value runs on to line 2)"},
      {"\"DH\"1,0,1\r\n",
       "file t.csv line 1: \"1\" follows the closing quote in column 4 (a quote inside a quoted "
       "value is written twice: \"\")"},
      // The line numbers go on after a record of two lines.
      {"\"A\r\nB\",0,1\r\nDH2,x,1\r\n", "file t.csv line 3: value \"x\" of field FROM is not a number"},
      {"DH1,0,1\r\nDH2,0" + std::string(1, '\0') + "5,1\r\n",
       "file t.csv line 2: column 6 holds a NUL byte, which no text file holds"},
      {"\xFF\xFE" + utf16("DH1,0,1\r\n"),
       "file t.csv is UTF-16 text (it starts with a UTF-16 byte-order mark); save it as ANSI or UTF-8 text"},
      {utf16("DH1,0,1\r\n"), "file t.csv is UTF-16 text (NUL bytes between its characters)"},
  };
  for (const auto& [content, reason] : refusals) {
    write_text("t.csv", content);
    expect_rejected(project, inpfil, reason);
  }
  EXPECT_EQ(project.column("t", "BHID"), (Texts{"DH1"}));  // from the last read: nothing written since
}

// inpddf reads its field line and its records with the same reader.
TEST_F(FileInput, InpddfReadsQuotedValuesAsInpfilDoes) {
  write_text("p.asc", "BHID;A8, \"FROM\"\r\n\"DH\"\"1\", 0\r\n\"DH\r\n2\", 1\r\n");
  project.run("inpddf  &OUT=p @PRINT=0 'p.asc'");
  EXPECT_EQ(project.column("p", "BHID"), (Texts{"DH\"1", "DH\r\n2"}));
  write_text("p.asc", "BHID;A8, FROM\r\n\"DH1, 0\r\n");
  expect_rejected(project, "inpddf  &OUT=p @PRINT=0 'p.asc'",
                  "file p.asc line 2: the quote in column 1 is not closed before the end of the file");
}

// A field name no command could address is refused with the name; the package's own names pass.
TEST_F(FileInput, InpfilRefusesFieldNamesNoCommandCouldAddress) {
  write_text("a.csv", "1,x\r\n");
  const std::pair<const char*, const char*> names[] = {
      {"A B", "field name \"A B\": it holds a blank"},
      {"A=1", "field name \"A=1\": it holds \"=\""},
      {"LONGNAME9", "field name \"LONGNAME9\": it is longer than 8 characters"},
      {"*AU", "field name \"*AU\": it starts with \"*\""},
      {"AU,CU", "field name \"AU,CU\": it holds \",\""},
      {"AU(1)", "field name \"AU(1)\": it holds \"(\""},
  };
  for (const auto& [name, reason] : names)
    expect_rejected(project, std::string("inpfil  &OUT=t '' '") + name + "' '' '' '' '!' 'Y' 'a.csv'",
                    reason);
  EXPECT_FALSE(project.has_table("t"));
  project.run("inpfil  &OUT=t '' 'AVE.DIST' '' '' '' '_TMP' 'A' '2' '' '' '!' 'Y' 'a.csv'");
  EXPECT_EQ(project.column("t", "AVE.DIST"), (Texts{"1"}));
  EXPECT_EQ(project.column("t", "_TMP"), (Texts{"x"}));
}

TEST_F(FileInput, InpfilRejectsFaultyTemplates) {
  write_text("a.csv", "1,2\r\n");
  const std::pair<const char*, const char*> cases[] = {
      {"'' 'AU' 'X' '' '' '!' 'Y' 'a.csv'", "field AU: type \"X\" is neither A nor N"},
      {"'' 'BHID' 'A' 'eight' '' '' '!' 'Y' 'a.csv'", "field BHID: length \"eight\""},
      {"'' 'AU' '' '' '' 'AU' '' '' '' '!' 'Y' 'a.csv'", "field AU is defined twice"},
      {"'' 'AU' '' '' '' 'TO' '' '' ''", "the answers end before the '!'"},
      {"'' 'AU' '' '' '' 'TO' '' '' '' '!' 'N' 'a.csv'", "the field definitions were not confirmed"},
      {"'' 'AU' '' '' '' 'TO' '' '' '' '!' 'Y' 'missing.csv'", "file missing.csv does not exist"},
      {"'' 'AU' '' 'Q' '' '!' 'Y' 'a.csv'", "field AU: stored \"Q\""},
  };
  for (const auto& [answers, reason] : cases)
    expect_rejected(project, std::string("inpfil  &OUT=t ") + answers, reason);
  EXPECT_FALSE(project.has_table("t"));
}

TEST_F(FileInput, InpddfReadsTheExchangeFormatOfStringsAndWireframes) {
  write_text("My Files.asc",
             "# domain perimeter of reef A1\r\n"
             "PVALUE, PTN, XP, YP, ZP, REEF;A8\r\n"
             "103.7, 1, 1000, 2000, 1210, A1\r\n"
             "103.7, 2, 1100, 2000, 1210.5, A1\r\n");
  project.run("inpddf  &OUT=_tmp @PRINT=0 My Files.asc");  // an unquoted name with a blank
  const auto table = project.read_table("_tmp");
  EXPECT_EQ(table.field(5).width, 8);
  EXPECT_EQ(project.column("_tmp", "PVALUE"), (Texts{"103.7", "103.7"}));
  EXPECT_EQ(project.column("_tmp", "ZP"), (Texts{"1210", "1210.5"}));
  EXPECT_EQ(project.column("_tmp", "REEF"), (Texts{"A1", "A1"}));
}

TEST_F(FileInput, InpddfRejectsAFaultyFieldLineOrRecord) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "file p.asc has no field line"},
      {"XP, YP;B8\r\n", "file p.asc line 1: field YP has the type \"B8\""},
      {"XP, XP\r\n", "field XP is defined twice"},
      {"# c\r\nXP, YP\r\n1, 2\r\n3\r\n", "file p.asc line 4: 1 values where 2 fields are defined"},
  };
  for (const auto& [content, reason] : cases) {
    write_text("p.asc", content);
    expect_rejected(project, "inpddf  &OUT=per @PRINT=0 'p.asc'", reason);
  }
  EXPECT_FALSE(project.has_table("per"));
}

}  // namespace
