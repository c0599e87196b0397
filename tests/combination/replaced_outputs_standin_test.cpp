// A diluted model under the name the person types that no step made (their own earlier result) is
// replaced only after a Yes to a question that names it. No keeps it byte for byte and brings the name
// back to be changed; Yes replaces it with the diluted model, carried out by the stand-in.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "combination/final_model_cells.h"
#include "combination/frm_dilution.h"
#include "combination/m_frm_dilution_p.h"
#include "shared/frm_reefs.h"

namespace {

namespace fs = std::filesystem;

class ReplacedOutputs : public combination_testing::FinalModelCells {
 protected:
  // Cells of 10 x 10 x 2 m from (0, 0, 0): two columns (X 5 and X 15), two cells high.
  ReplacedOutputs() : FinalModelCells("'0' '0' '0' '10' '10' '2' '2' '1' '2'") {}
  static std::string bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  long inputs_shown(const std::string& prompt) const {
    return std::count_if(driver.shown().begin(), driver.shown().end(), [&](const auto& shown) {
      return shown.kind == forms::TestDriver::Shown::Kind::Input && shown.text == prompt;
    });
  }
};

TEST_F(ReplacedOutputs, ADilutedModelOfThePersonsIsReplacedOnlyAfterAQuestion) {
  // One ore cell, 1 m of reef at 5 g/t (TP1 .5 of the 2 m cell).
  write_final_model("A1_finmod_p", {"CW", "TP1", "GP1"}, {{"5", "5", "1", "1", ".5", "5"}});
  forms::instance<frm_reefs>().rcb[1].set_value(forms::vbChecked);
  auto& form = forms::instance<frm_dilution>();
  form.Option2.set_value(true);  // "Percentage dilution": 10 %, no loss, waste at 0 g/t
  form.Text4.set_text("10");
  form.Text10.set_text("0");
  form.Text11.set_text("0");
  // The person's own earlier model under the name A1_dil_sk: a copy of the final model.
  project.run("copy  &IN=A1_finmod_p &OUT=A1_dil_sk");
  const fs::path output = base::resolve("C:\\proj\\A1_dil_sk.dm");
  const std::string before = bytes(output);
  const std::string question =
      "A1_dil_sk.dm is there already: no step of the workbench makes it (a file of your own or a result "
      "named by you). Replace it with the model of Diluted Models?";

  // No: the model stays as it was, and the name is asked for again; Cancel then ends the step.
  driver.answer_input("sk");
  driver.expect_message(question, dialogs::vbNo);
  driver.answer_input(std::nullopt);
  m_frm_dilution_p();
  EXPECT_EQ(bytes(output), before);
  EXPECT_EQ(inputs_shown("String to add to filename"), 2);
  EXPECT_EQ(driver.shown()[1].style, dialogs::vbYesNo | dialogs::vbQuestion | dialogs::vbDefaultButton2);
  EXPECT_TRUE(log->entries().empty());

  // Yes: the diluted model takes its place.
  driver.answer_input("sk");
  driver.expect_message(question, dialogs::vbYes);
  for (int k = 0; k < 4; ++k) driver.answer(dialogs::vbOK);
  m_frm_dilution_p();
  (void)driver.take_unused_answers();
  // The diluted cell: TP1 = .5 x 1.1 (10 % dilution, no loss) = .55, where the earlier model held .5.
  const platform::dm::Table model = project.read_table("A1_dil_sk");
  ASSERT_EQ(model.rows(), 1u);
  ASSERT_GE(model.find("TP1"), 0);
  EXPECT_NEAR(model.number(static_cast<std::size_t>(model.find("TP1")), 0), 0.55, 1e-9);
  EXPECT_TRUE(log->entries().empty());
}

}  // namespace
