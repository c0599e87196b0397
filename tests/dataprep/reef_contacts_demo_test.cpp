// "BH_Reef_Top_Bot_xyz" on the demo project as the import leaves it, with its two fault blocks fb1
// (west of X 1300) and fb2 (east of it), carried out by the stand-in: the Surpac DTMs become
// wireframes, and each block's directory receives the top and bottom contacts of reef A1 in it.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "base/text_rules.h"
#include "dataprep/dataprep_fixture.h"
#include "dataprep/f_topbot.h"
#include "reporting/reporting_steps.h"
#include "support/demo_project.h"

namespace {

using platform::dm::Table;
using testing_support::demo_table;
using testing_support::field;

struct Contact {
  std::string hole;
  double x, y, z;
};

// Each DD hole's first and last A1 sample whose middle lies in the block (the boxes span the
// project's Y and the reef's depths, so X alone decides), at the sample's start and end.
std::vector<Contact> expected_contacts(const Table& bhadd, bool west, bool top) {
  std::vector<Contact> contacts;
  std::map<std::string, std::size_t> first, last;
  std::vector<std::string> order;
  for (std::size_t r = 0; r < bhadd.rows(); ++r) {
    if (bhadd.text(field(bhadd, "REEF"), r) != "A1") continue;
    if ((bhadd.number(field(bhadd, "X"), r) < 1300) != west) continue;
    const std::string hole(bhadd.text(field(bhadd, "BHID"), r));
    if (!first.count(hole)) {
      first[hole] = r;
      order.push_back(hole);
    }
    last[hole] = r;
  }
  for (const auto& hole : order) {
    const std::size_t r = top ? first[hole] : last[hole];
    static constexpr std::array<const char*, 3> kStart{"XSTART", "YSTART", "ZSTART"},
        kEnd{"XEND", "YEND", "ZEND"};
    const auto& names = top ? kStart : kEnd;
    contacts.push_back({hole, bhadd.number(field(bhadd, names[0]), r),
                        bhadd.number(field(bhadd, names[1]), r), bhadd.number(field(bhadd, names[2]), r)});
  }
  return contacts;
}

class ReefContactsDemo : public dataprep_testing::DataprepTest {
 protected:
  void SetUp() override {
    register_reporting_steps();
    testing_support::import_demo_project(driver);
  }
};

TEST_F(ReefContactsDemo, EachFaultBlockHoldsTheContactsOfItsHoles) {
  auto& form = forms::instance<f_topbot>();
  form.show();
  for (const char* block : {"fb1", "fb2"}) {
    driver.answer_open_file(std::string("C:\\proj\\") + block + ".dtm");
    driver.click(form.Command5);
  }
  tick({&form.Check1, &form.rcb[13]});  // DD holes, A1
  driver.expect_message("Complete");
  driver.click(form.Command4);
  ASSERT_TRUE(error_log->entries().empty()) << error_log->entries().front().description;

  const Table bhadd = demo_table("bhadd");
  for (const char* block : {"fb1", "fb2"}) {
    for (const bool top : {true, false}) {
      const std::string file = std::string(block) + "\\A1" + (top ? "top0.str" : "bot0.str");
      SCOPED_TRACE(file);
      const auto expected = expected_contacts(bhadd, block == std::string("fb1"), top);
      ASSERT_FALSE(expected.empty());
      const auto lines = lines_of(file);
      ASSERT_EQ(lines.size(), expected.size() + 1);  // the header line first
      for (std::size_t k = 0; k < expected.size(); ++k) {
        // "1,Y,X,Z, BHID, REEF," with three decimals.
        const auto items = base::read_items(lines[k + 1]);
        EXPECT_EQ(items.at(4), expected[k].hole);
        EXPECT_NEAR(*base::parse_number(items.at(1)), expected[k].y, 0.0005);
        EXPECT_NEAR(*base::parse_number(items.at(2)), expected[k].x, 0.0005);
        EXPECT_NEAR(*base::parse_number(items.at(3)), expected[k].z, 0.0005);
      }
    }
  }
  // The project files hold the last block's contacts.
  EXPECT_EQ(demo_table("A1_TXYZ").rows(), expected_contacts(bhadd, false, true).size());
}

}  // namespace
