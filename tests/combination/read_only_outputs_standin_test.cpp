// An output its owner made read-only (0444) is kept by a step that would write it again: the engine
// refuses it with the writers' one reason, the step ends through its own failure path saying so,
// never "Complete", and the file keeps its bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "combination/final_model_cells.h"
#include "combination/frm_dilution.h"
#include "combination/m_frm_dilution_p.h"
#include "shared/frm_reefs.h"

namespace {

namespace fs = std::filesystem;

class ReadOnlyOutputs : public combination_testing::FinalModelCells {
 protected:
  // Cells of 10 x 10 x 2 m from (0, 0, 0): two columns (X 5 and X 15), two cells high.
  ReadOnlyOutputs() : FinalModelCells("'0' '0' '0' '10' '10' '2' '2' '1' '2'") {}
  static std::string bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(ReadOnlyOutputs, AStepKeepsAReadOnlyOutputAndSaysWhy) {
  struct Case {
    const char* step;
    const char* output;  // the step's output, made read-only before the run
    std::function<void(forms::TestDriver&)> run;
  };
  const Case cases[] = {
      {"Diluted Models, a percentage", "A1_dil_sk",
       [](forms::TestDriver& driver) {
         auto& form = forms::instance<frm_dilution>();
         form.Option2.set_value(true);  // "Percentage dilution"
         form.Text4.set_text("10");
         form.Text10.set_text("0");
         form.Text11.set_text("0");
         driver.answer_input("sk");
         m_frm_dilution_p();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    write_final_model("A1_finmod_p", {"CW", "TP1", "GP1"},
                      {{"5", "5", "1", "1", ".3", "2"}, {"5", "5", "3", "1", ".5", "2"}});
    forms::instance<frm_reefs>().rcb[1].set_value(forms::vbChecked);
    // The person's earlier result, which they made read-only to keep it.
    project.run(std::string("copy  &IN=A1_finmod_p &OUT=") + c.output);
    const fs::path output = base::resolve(std::string("C:\\proj\\") + c.output + ".dm");
    fs::permissions(output, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string before = bytes(output);

    // The person says Yes to replacing their own earlier result: the read-only file still stands.
    driver.answer(dialogs::vbYes);
    for (int k = 0; k < 4; ++k) driver.answer(dialogs::vbOK);
    c.run(driver);
    (void)driver.take_unused_answers();

    EXPECT_EQ(bytes(output), before) << "the read-only output keeps its bytes";
    // What the person was told, and what the step's failure handler logged.
    std::string all;
    for (const auto& shown : driver.shown()) all += shown.text + "\n---\n";
    for (const auto& entry : log->entries()) all += entry.description + "\n---\n";
    EXPECT_EQ(all.find("Complete"), std::string::npos) << all;
    EXPECT_NE(all.find("file " + std::string(c.output) + ".dm cannot be written: it is read-only"),
              std::string::npos)
        << all;
  }
}

}  // namespace
