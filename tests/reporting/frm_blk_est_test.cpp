// The resource options form: the default SG it offers (the project's, kept as typed from one table to
// the next) and the workbook box, which only the grade-tonnage table reads.
#include "reporting/frm_blk_est.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "reporting/default_sg.h"
#include "shared/helpers_fixture.h"
#include "shared/shared_state.h"

namespace {

class ResourceOptions : public helpers_testing::HelpersTest {
 protected:
  void write(const std::string& name, const std::string& content) {
    std::ofstream(base::resolve("C:\\proj\\" + name), std::ios::binary) << content;
  }
  frm_blk_est& form() { return forms::instance<frm_blk_est>(); }
};

TEST_F(ResourceOptions, OffersTheProjectsDefaultSg) {
  struct Case {
    const char* title;
    const char* file;     // default_sg.txt, nullptr: none
    const char* offered;  // the box's text once loaded
    const char* told;     // the message about the file, nullptr: none
  };
  const Case cases[] = {
      {"no file: the form's own", nullptr, "2.71", nullptr},
      {"the project's", "2.7\r\n", "2.7", nullptr},
      {"a line that is no SG: told, the form's own offered", "2,7\r\n", "2.71",
       "Line 1 of default_sg.txt could not be read (\"2,7\"): the form offers its own default SG.\nThe form "
       "\"Resource Options\" sets default_sg.txt: open it, check the values it shows and save them."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    std::filesystem::remove(base::resolve("C:\\proj\\default_sg.txt"));
    if (c.file) write("default_sg.txt", c.file);
    if (c.told) driver.expect_message(c.told);
    form().load();
    EXPECT_EQ(form().Text1.text(), c.offered);
    form().unload();
  }
}

TEST_F(ResourceOptions, AnSgTypedForOneTableIsOfferedByTheNext) {
  // Typed for the kriged model's table; the form is unloaded at its end and loaded again for the
  // grade-tonnage table.
  save_default_sg(" 2.7 ");
  EXPECT_EQ(read_default_sg(), "2.7");
  form().load();
  EXPECT_EQ(form().Text1.text(), "2.7");
  // A text the box does not take is not kept.
  save_default_sg("abc");
  EXPECT_EQ(read_default_sg(), "2.7");
}

// An SG default_sg.txt cannot take is used for the table all the same, and the person is told, each
// time, that the next table will not offer it; the file is left as it was.
TEST_F(ResourceOptions, AnSgTheProjectCannotKeepIsToldEachTime) {
  const auto file = base::resolve("C:\\proj\\default_sg.txt");
  struct Case {
    const char* title;
    std::function<void()> plant;  // what stands at default_sg.txt
    const char* why;
  };
  const Case cases[] = {
      {"read-only",
       [&] {
         write("default_sg.txt", "2.6\r\n");
         std::filesystem::permissions(file, std::filesystem::perms::owner_read);
       },
       "it is read-only"},
      {"a folder", [&] { std::filesystem::create_directory(file); }, "it is not a file"},
      {"a link", [&] { std::filesystem::create_symlink(base::resolve("C:\\proj\\elsewhere.txt"), file); },
       "it is a link"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    std::filesystem::remove_all(file);
    c.plant();
    const auto before = std::filesystem::symlink_status(file);
    for (int time = 1; time <= 2; ++time) {
      driver.expect_message(
          std::string("The default SG 2.7 is used for this table, but it is not kept for the "
                      "next: file default_sg.txt cannot be written: ") +
          c.why + ".");
      save_default_sg("2.7");
    }
    EXPECT_EQ(std::filesystem::symlink_status(file).type(), before.type());
    EXPECT_EQ(std::filesystem::symlink_status(file).permissions(), before.permissions());
    EXPECT_FALSE(std::filesystem::exists(base::resolve("C:\\proj\\elsewhere.txt")));
    std::filesystem::remove_all(file);
  }
}

TEST_F(ResourceOptions, TheWorkbookBoxIsOfferedForTheGradeTonnageTableAlone) {
  for (const int code : {6, 1}) {
    SCOPED_TRACE(code);
    g_op_code = static_cast<std::int16_t>(code);
    form().load();
    EXPECT_EQ(form().Check3.enabled(), code == 1);
    form().unload();
  }
}

}  // namespace
