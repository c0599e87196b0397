// The perimeter, string, wireframe and topography sections of the import against the recorder: one
// test per kind of section, the missing-file cases of the fixed-name sections, and the paths the
// sections refuse or skip.
#include <gtest/gtest.h>

#include "import/drillhole_import.h"
#include "import_fixture.h"
#include "shared/frm_reefs.h"

namespace import_testing {
namespace {

constexpr int kCritical = dialogs::vbCritical | dialogs::vbOKOnly;
const char* const kErrorsNotice =
    "There were errors during the import operation. Check the import log file and correct errors!";

class SpatialImport : public ImportTest {
 protected:
  void tick_reefs(std::initializer_list<int> indexes) const {
    for (int i : indexes) forms::instance<frm_reefs>().rcb[i].set_value(forms::vbChecked);
  }
  // The log after its header.
  std::vector<std::string> entry() const {
    const auto lines = log_lines();
    return {lines.begin() + static_cast<std::ptrdiff_t>(header().size()), lines.end()};
  }
  // The titles of the open-file dialogs shown, in order.
  std::vector<std::string> dialog_titles() const {
    std::vector<std::string> titles;
    for (const auto& shown : driver.shown())
      if (shown.kind == forms::TestDriver::Shown::Kind::OpenFile) titles.push_back(shown.text);
    return titles;
  }
};

TEST_F(SpatialImport, ProjectPerimeterBecomesProjectPerWithColourOne) {
  write_files({"resbdyst.asc"});
  tick({&form().Check8});
  driver.answer_open_file("C:\\proj\\resbdyst.asc");
  driver.expect_message("Import complete");

  press_import();

  EXPECT_EQ(dialog_titles(),
            std::vector<std::string>{"Select project perimeter file (default - resbdyst.asc"});
  EXPECT_EQ(recorder.commands(), (std::vector<std::string>{
                                     "inpddf  &OUT=_tmp @PRINT=0 'C:\\proj\\resbdyst.asc'",
                                     "extra  &IN=_tmp &OUT=project_per @ECHO=0 'COLOUR=1' '' 'GO'",
                                 }));
  EXPECT_EQ(entry(),
            (std::vector<std::string>{kRule, "Import project perimeter", "", "",
                                      "Imported file C:\\proj\\resbdyst.asc as project_per.dm", ""}));
  EXPECT_EQ(g_current_file, "C:\\proj\\resbdyst.asc");
}

// The closing words say so too: "Import complete" alone would contradict the log.
TEST_F(SpatialImport, ACancelledDialogSkipsItsFileInsteadOfReusingTheLastAnswer) {
  g_current_file = "C:\\proj\\an_earlier_answer.asc";
  tick({&form().Check8});
  driver.answer_open_file(std::nullopt);
  driver.expect_message(
      "Import complete\n\nThe import log (log_import.txt) also says:\nNo file was selected; project_per.dm "
      "was "
      "not imported");

  press_import();

  EXPECT_TRUE(recorder.commands().empty());
  EXPECT_EQ(entry(), (std::vector<std::string>{kRule, "Import project perimeter", "",
                                               "No file was selected; project_per.dm was not imported"}));
}

TEST_F(SpatialImport, PorosityStringsOfEachTickedReefGetColourFromPvalue) {
  write_files({"AFaporost.asc"});
  tick({&form().Check9});
  tick_reefs({1, 3});
  driver.answer_open_file("C:\\proj\\AFaporost.asc");
  driver.answer_open_file("C:\\proj\\AFc1FWporost.asc");
  driver.expect_message("Warning - The file AFc1FWporost.asc is missing");
  driver.expect_message(kErrorsNotice);
  driver.expect_message("Import complete");

  press_import();

  EXPECT_EQ(dialog_titles(),
            (std::vector<std::string>{"Select porosity file for AFa(default - AFaporost.asc",
                                      "Select porosity file for AFc1FW(default - AFc1FWporost.asc"}));
  EXPECT_EQ(recorder.commands(),
            (std::vector<std::string>{
                "unload-all-data",
                "inpddf  &OUT=_tmppor @PRINT=0 'C:\\proj\\AFaporost.asc'",
                "extra  &IN=_tmppor &OUT=AFapor_per @ECHO=0 'PVALUE=INT(PVALUE)' 'COLOUR=PVALUE' '' 'GO'",
                "unload-all-data",
            }));
  EXPECT_EQ(entry(), (std::vector<std::string>{kRule, "Import porosity strings", "",
                                               "AFaporost.asc imported as AFapor_per.dm", "",
                                               "Warning - The file AFc1FWporost.asc is missing",
                                               "Colour field set equal to PVALUE field", ""}));
  EXPECT_EQ(driver.shown()[2].style, kCritical);
  EXPECT_EQ(g_current_reef, "AFc1FW");
}

TEST_F(SpatialImport, PorosityWithoutATickedReefWarnsButIsNoImportError) {
  tick({&form().Check9});
  driver.expect_message("No Reefs were selected for Porosity string Import.");
  driver.expect_message("Import complete");

  press_import();

  EXPECT_TRUE(recorder.commands().empty());
  EXPECT_EQ(entry(), (std::vector<std::string>{
                         kRule, "Import porosity strings", "", "Colour field set equal to PVALUE field", "",
                         "Warning - No reef porosity strings were imported - no reefs were selected."}));
}

TEST_F(SpatialImport, DomainPerimetersPassEveryPathQuotedAndRefuseAPathHoldingAQuote) {
  write_files({"my dom.asc", "o'dom.asc"});
  tick({&form().Check10});
  tick_reefs({2, 4});
  driver.answer_open_file("C:\\proj\\my dom.asc");
  driver.answer_open_file("C:\\proj\\o'dom.asc");
  const std::string refusal =
      "The path C:\\proj\\o'dom.asc contains a quote, which cannot be passed to Datamine. Rename the file or "
      "folder "
      "and import it again.";
  driver.expect_message(refusal);
  driver.expect_message(kErrorsNotice);
  driver.expect_message("Import complete");

  press_import();

  EXPECT_EQ(
      recorder.commands(),
      (std::vector<std::string>{
          "unload-all-data",
          "inpddf  &OUT=_tmp @PRINT=0 'C:\\proj\\my dom.asc'",
          "extra  &IN=_tmp &OUT=AFbdom_per @ECHO=0 'PVALUE=INT(PVALUE)' 'COLOUR=PVALUE' 'IF (COLOUR>100)' "
          "'COLOUR=COLOUR-70' 'END' '' 'GO'",
          "unload-all-data",
      }));
  EXPECT_EQ(entry(), (std::vector<std::string>{kRule, "Import Domain strings from SURPAC", "",
                                               "Imported C:\\proj\\my dom.asc as AFbdom_per.dm",
                                               "Warning - " + refusal, kRule}));
  EXPECT_EQ(dialog_titles().back(), "Select domain perimeter file for AFc1(default - AFc1dom_per.asc");
}

TEST_F(SpatialImport, AMissingDomainFileIsAnImportError) {
  tick({&form().Check10});
  tick_reefs({2});
  driver.answer_open_file("C:\\proj\\AFbdom_per.asc");
  driver.expect_message("The file AFbdom_per.asc is missing");
  driver.expect_message(kErrorsNotice);
  driver.expect_message("Import complete");

  press_import();

  EXPECT_EQ(driver.shown()[1].style, kCritical);
  EXPECT_EQ(recorder.commands(), std::vector<std::string>{"unload-all-data"});
  EXPECT_EQ(entry(), (std::vector<std::string>{kRule, "Import Domain strings from SURPAC", "",
                                               "Warning - The file AFbdom_per.asc is missing", kRule}));
}

TEST_F(SpatialImport, DomainPerimetersWithoutATickedReefWarnButAreNoImportError) {
  tick({&form().Check10});
  driver.expect_message("No Reefs were selected for Domain string Import");
  driver.expect_message("Import complete");

  press_import();

  EXPECT_EQ(driver.shown().front().style, kCritical);
  EXPECT_TRUE(recorder.commands().empty());
  EXPECT_EQ(entry(), (std::vector<std::string>{
                         kRule, "Import Domain strings from SURPAC", "",
                         "Warning - No reef domain perimeters were imported. No reefs were selected.", ""}));
}

TEST_F(SpatialImport, RcAreaPerimetersAreAskedForReefsUpTo37Only) {
  tick({&form().Check11});
  tick_reefs({2, 38, 39});
  driver.answer_open_file("C:\\proj\\ddrcst.asc");
  driver.expect_message("Import complete");

  press_import();

  EXPECT_EQ(dialog_titles(), std::vector<std::string>{
                                 "Select DD/RC overlap perimeter file for reef AFb(default - ddrcst.asc"});
  EXPECT_EQ(recorder.commands(),
            std::vector<std::string>{"inpddf  &OUT=AFb_ddrc_per @PRINT=0 'C:\\proj\\ddrcst.asc'"});
  EXPECT_TRUE(entry().empty());
}

TEST_F(SpatialImport, WireframesAndTopographyFromTheirFixedFiles) {
  write_files({"reef_pt.asc", "reef_tr.asc", "flts_pt.asc", "flts_tr.asc", "topo_pt.asc", "topo_tr.asc"});
  tick({&form().Check12, &form().Check13, &form().Check14});
  driver.expect_message("Import complete");

  press_import();

  EXPECT_EQ(recorder.commands(),
            (std::vector<std::string>{
                "unload-all-data",
                "inpddf  &OUT=REEF_PT @PRINT=0 'reef_pt.asc'",
                "inpddf  &OUT=REEF_TR @PRINT=0 'reef_tr.asc'",
                "extra  &IN=reef_tr &OUT=_TMP @ECHO=0 'WFVALUE=INT(WFVALUE)' 'COLOUR=WFVALUE' '' 'GO'",
                "copy  &IN=_tmp &OUT=REEF_TR",
                "unload-all-data",
                "inpddf  &OUT=FLTBLK_TR @PRINT=0 'flts_tr.asc'",
                "inpddf  &OUT=FLTBLK_PT @PRINT=0 'flts_pt.asc'",
                "extra  &IN=fltblk_tr &OUT=_TMP @ECHO=0 'WFVALUE=INT(WFVALUE)' 'COLOUR=WFVALUE' '' 'GO'",
                "copy  &IN=_tmp &OUT=fltblk_TR",
                "unload-all-data",
                "inpddf  &OUT=dtopo_tr @PRINT=0 'topo_tr.asc'",
                "inpddf  &OUT=dtopo_pt @PRINT=0 'topo_pt.asc'",
            }));
  EXPECT_EQ(
      entry(),
      (std::vector<std::string>{
          kRule, "Import reef wireframe", "",
          "Reef wireframes imported from files reef_pt.asc and reef_tr.asc as reef_pt.dm and reef_tr.dm",
          "WFVALUE=Integer(WFVALUE) and COLOUR = WFVALUE", "", kRule, "Import fault wireframes", "",
          "Fault wireframes imported from files flts_pt.asc and flts_tr.asc as fltblk_pt and fltblk_tr", "",
          kRule, "Import topographic wireframe", "",
          "Imported files topo_pt.asc and topo_tr.asc as DTOPO_PT.DM and DTOPO_TR.DM", ""}));
}

// A wireframe or topography section with one of its two files: nothing is imported, the box and the
// log line say what is missing, and only the wireframes count as an import error.
struct MissingWireframeCase {
  const char* name;
  forms::CheckBox Frm_import::*box;
  std::string present;
  std::string message;
  std::string log_line;
  bool import_error;
};

class MissingWireframeFile : public SpatialImport,
                             public testing::WithParamInterface<MissingWireframeCase> {};

TEST_P(MissingWireframeFile, IsReportedAndNothingIsImported) {
  const auto& c = GetParam();
  write_files({c.present});
  tick({&(form().*c.box)});
  driver.expect_message(c.message);
  if (c.import_error) driver.expect_message(kErrorsNotice);
  driver.expect_message("Import complete");

  press_import();

  EXPECT_EQ(driver.shown().front().style, kCritical);
  for (const auto& command : recorder.commands()) EXPECT_EQ(command, "unload-all-data");
  const auto lines = entry();
  EXPECT_NE(std::find(lines.begin(), lines.end(), c.log_line), lines.end()) << testing::PrintToString(lines);
}

INSTANTIATE_TEST_SUITE_P(
    Sections, MissingWireframeFile,
    testing::Values(MissingWireframeCase{"ReefTriangles", &Frm_import::Check12, "reef_pt.asc",
                                         "Warning - File reef_tr.asc is missing",
                                         "Warning - File reef_tr.asc is missing", true},
                    MissingWireframeCase{"ReefPoints", &Frm_import::Check12, "reef_tr.asc",
                                         "Warning - File reef_pt.asc is missing",
                                         "Warning - File reef_pt.asc is missing", true},
                    MissingWireframeCase{"FaultTriangles", &Frm_import::Check13, "flts_pt.asc",
                                         "The files flts_pt.asc and flts_tr.asc are missing",
                                         "Warning - The files flts_pt.asc and flts_tr.asc are missing", true},
                    MissingWireframeCase{"Topography", &Frm_import::Check14, "topo_pt.asc",
                                         "Warning - Files topo_pt.asc and topo_tr.asc are missing",
                                         "Warning - Files topo_pt.asc and topo_tr.asc are missing", false}),
    [](const testing::TestParamInfo<MissingWireframeCase>& info) { return std::string(info.param.name); });

// A missing file has no box of its own: the closing words tell it, so that the log holds no warning
// the screen did not show.
TEST_F(SpatialImport, InformationEffectPerimetersVisitEveryReefAndTellAMissingFileAtTheEnd) {
  write_files({"AFainfost.asc"});
  tick({&form().Check17});
  tick_reefs({1, 2});
  driver.expect_message(
      "Import complete\n\nThe import log (log_import.txt) also says:\nWarning - AFbinfost.asc is missing");

  press_import();

  std::vector<std::string> expected(39, "unload-all-data");
  expected.insert(expected.begin() + 1, "inpddf  &OUT=AFainfo_per @PRINT=0 'AFainfost.asc'");
  EXPECT_EQ(recorder.commands(), expected);
  EXPECT_EQ(entry(), (std::vector<std::string>{kRule, "Import information effect perimeters", "",
                                               "AFainfost.asc imported as AFainfo_per.dm",
                                               "Warning - AFbinfost.asc is missing"}));
  EXPECT_EQ(g_current_reef, "A");
}

}  // namespace
}  // namespace import_testing
