// "Add Dip/VT/CW": golden command scripts through the recorder, with the display box clear and
// ticked, and the batch status naming the last reef processed.
#include "blockmodels/dip_fields.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/drives.h"
#include "blockmodels/start_model_fixture.h"
#include "platform/datamine/table.h"
#include "shared/frm_message.h"
#include "support/numeric_table.h"

namespace {

using testing_support::StartModels;

// The estimate of the dips leaves _tmpm with one cell whose DIP is `dip` (absent: no point of the reef
// lay inside its perimeter); the start models written from it carry their dips.
class DipFields : public StartModels {
 protected:
  // After the fixture's own outputs: the start models the run writes carry their dips.
  void SetUp() override {
    StartModels::SetUp();
    recorder.on_command("&MODEL=_TMPM", [this](const std::string&) {
      testing_support::write_numeric_table("_tmpm", {"XC", "DIP"}, {{5, dip}});
    });
    recorder.write_outputs("stm", {"DIP", "CW"});
  }
  double dip = 30;
};

std::vector<std::string> reef_commands(const std::string& reef) {
  return {"selexy  &IN=" + reef + "dippnt &PERIM=" + reef +
              "dip_per &OUT=_tmp2 *X=XPT *Y=YPT @OUTSIDE=0 @PRINT=0",
          "estima  &PROTO=" + reef +
              "stm &IN=_tmp2 &SRCPARM=spardip &ESTPARM=epardip &MODEL=_TMPM *X=XPT *Y=YPT *Z=ZPT @DISCMETH=1 "
              "@XPOINTS=1 @YPOINTS=1 @ZPOINTS=1 @PARENT=1 @MINDISC=1 @COPYVAL=0 @FVALTYPE=1 @XSUBCELL=1 "
              "@YSUBCELL=1 @ZSUBCELL=1 @LINKMODE=3 @UCSAMODE=2 @UCSBMODE=3 @UCSCMODE=2 @PLANE=1 @TOLRNC=0 "
              "@PRINT=0 @ECHO=0",
          "extra  &IN=_TMPm &OUT=" + reef + "stm @ECHO=0 'VT=ZINC' 'CW=cos(DIP)*VT' 'GO'"};
}

const std::vector<std::string> kDisplay = {
    "get-wf-data &reef_tr &reef_pt",      "zoom-all-graphics",       "wf-display-switch",
    "open-model-file &_tmpm '1.0' 'yes'", "model-wf-display-switch", "percentile-fill 'DIP' '6.0'"};

TEST_F(DipFields, InteractiveRunsWithTheDisplayClearAndTicked) {
  g_site_profile = 2;
  drives.write("C:\\proj\\reef_4.txt", "A1\r\nB\r\nC\r\n");
  for (int box : {1, 2, 3}) tick(box);
  struct Case {
    bool display;
    std::vector<std::string> messages;  // each reef's as it is shown, and the run's
  };
  for (const Case& c : {Case{false, {"Complete"}},
                        Case{true, {"Reef A1 Complete", "Reef B Complete", "Reef C Complete", "Complete"}}}) {
    SCOPED_TRACE(c.display);
    recorder.clear();
    prop().Check1.set_value(c.display ? forms::vbChecked : forms::vbUnchecked);
    for (const std::string& message : c.messages) driver.expect_message(message);
    m_op4_p081();
    std::vector<std::string> expected;
    for (const char* reef : {"A1", "B", "C"}) {
      for (const auto& command : reef_commands(reef)) expected.push_back(command);
      if (!c.display) continue;
      for (const auto& command : kDisplay) expected.push_back(command);
      expected.push_back("wf-display-switch");
    }
    EXPECT_EQ(recorder.commands(), expected);
    EXPECT_FALSE(forms::instance<frm_message>().loaded());
  }
  EXPECT_TRUE(log->entries().empty());
}

// A batch run shows no message; its status names the last reef it processed, not a box past the last.
TEST_F(DipFields, BatchStatusNamesTheLastReefProcessed) {
  g_site_profile = 2;
  g_batch_flag = kTrue;
  drives.write("C:\\proj\\reef_4.txt", "A1\r\nB\r\nC\r\n");
  tick(1);
  tick(2);
  prop().Check1.set_value(forms::vbChecked);
  m_op4_p081();
  EXPECT_EQ(recorder.commands().size(), 2 * (reef_commands("A1").size() + kDisplay.size() + 1));
  EXPECT_EQ(forms::instance<frm_message>().Label1.caption(),
            "Reef B \rCompleted dip interpolation\rCalculated CW  VT");
}

// Dip points that give no cell a dip: the start model is not written over, and the run says why,
// read from the points inside the dip perimeter (_tmp2), rather than "Complete".
TEST_F(DipFields, NoCellWithADipLeavesTheStartModelAndSaysWhy) {
  g_site_profile = 2;
  drives.write("C:\\proj\\reef_4.txt", "A1\r\nB\r\nC\r\n");
  tick(1);
  prop().Check1.set_value(forms::vbUnchecked);
  dip = platform::dm::kAbsent;
  const double kNone = platform::dm::kAbsent;
  struct Case {
    const char* name;
    std::vector<std::vector<double>> inside;  // the points inside A1dip_per: XPT, SDIP
    const char* why;
  };
  const Case cases[] = {
      {"no point inside the perimeter", {}, "none of the points of A1dippnt lies inside A1dip_per"},
      // The band of Dip Tolerance blanked every dip when Dip Perimeters ran: the points are inside.
      {"every dip blanked",
       {{1, kNone}, {2, kNone}},
       "the points of A1dippnt inside A1dip_per carry no dip (SDIP is empty in every one: the dip band of "
       "Dip Tolerance left out all their dips). Dip Perimeters makes A1dippnt anew, with a band that keeps "
       "the reef's dips"},
      {"dips the estimate did not carry to a cell",
       {{1, 30}},
       "no cell of A1stm lies within reach of the points of A1dippnt inside A1dip_per"},
  };
  const Case* running = nullptr;
  recorder.on_command("selexy  &IN=A1dippnt", [&running](const std::string&) {
    if (!running->inside.empty())
      testing_support::write_numeric_table("_tmp2", {"XPT", "SDIP"}, running->inside);
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    running = &c;
    recorder.clear();
    std::filesystem::remove(base::resolve("C:\\proj\\_tmp2.dm"));
    driver.expect_message(std::string("Add Dip/VT/CW did not finish:\nno cell of A1stm got a dip: ") + c.why +
                          ". A1stm is left as it was");
    m_op4_p081();
    EXPECT_EQ(recorder.commands(),
              (std::vector<std::string>{reef_commands("A1")[0], reef_commands("A1")[1]}));
    EXPECT_FALSE(forms::instance<frm_message>().loaded());
  }
}

}  // namespace
