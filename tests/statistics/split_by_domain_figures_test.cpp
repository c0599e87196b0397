// "Apply Top-Cut to Comp files" carried out by the stand-in engine: which composites each domain file
// receives, with its record count and CMGT total worked by hand, for domain perimeters and stacked
// perimeters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared/Frm_lm_ft.h"
#include "statistics/m_top_cut_p016.h"
#include "statistics_fixture.h"

namespace {

using statistics_testing::Lines;

// Composites of reef A1 around two hard domains drawn at Z 0: domain 1 covers X 0..20, domain 2
// X 20..30 (Y 0..10 both); the soft domain 101 covers X 0..30 and gets no file.
//
//   H1 (1, 1, 1)    CMGT 200   domain 1
//   H1 (2, 2, 1)    CMGT 400   domain 1
//   H2 (15, 5, 1)   CMGT 240   domain 1
//   H3 (25, 1, 1)   CMGT 90    domain 2
//   H3 (26, 1, 1)   CMGT 300   domain 2
//   H4 (28, 8, 15)  CMGT 70    domain 2 in plan, 15 m above its perimeter
//   H5 (40, 5, 1)   CMGT 500   outside every domain
//   H9 (5, 5, 1)    CMGT 5000  inside domain 1, but of reef B
class SplitFigures : public statistics_testing::StandinStatisticsProject {
 protected:
  SplitFigures() {
    project.write_table("compALL1", {"BHID:A8", "X", "Y", "Z", "REEF:A4", "CMGT"},
                        {{"H1", "1", "1", "1", "A1", "200"},
                         {"H1", "2", "2", "1", "A1", "400"},
                         {"H2", "15", "5", "1", "A1", "240"},
                         {"H3", "25", "1", "1", "A1", "90"},
                         {"H3", "26", "1", "1", "A1", "300"},
                         {"H4", "28", "8", "15", "A1", "70"},
                         {"H5", "40", "5", "1", "A1", "500"},
                         {"H9", "5", "5", "1", "B", "5000"}});
    // DOM numbers the domains for domain perimeters, COLOUR for stacked perimeters.
    // DOM numbers the domains for domain perimeters, COLOUR for stacked perimeters; ZP 0.
    statistics_testing::Rows perimeters;
    statistics_testing::add_rectangle(perimeters, "1", 0, 0, 20, 10, {"0", "1", "1"});
    statistics_testing::add_rectangle(perimeters, "2", 20, 0, 30, 10, {"0", "2", "2"});
    statistics_testing::add_rectangle(perimeters, "3", 0, 0, 30, 10, {"0", "101", "31"});
    project.write_table("A1dom_per", {"PVALUE", "XP", "YP", "ZP", "DOM", "COLOUR"}, perimeters);
    forms::instance<Frm_lm_ft>().Option[8].set_value(true);  // ALL1
  }
  double cmgt_total(const std::string& file) const {
    double total = 0;
    for (const auto& value : project.column(file, "CMGT")) total += std::stod(value);
    return total;
  }
};

TEST_F(SplitFigures, EachDomainFileHoldsTheReefsCompositesInsideIt) {
  struct Case {
    std::int16_t domain_type;
    Lines domain1_holes, domain2_holes;
    double domain1_cmgt, domain2_cmgt;
  };
  const Case cases[] = {
      // Perimeters select in plan: H4 belongs to domain 2 whatever its height.
      // Domain 1: 200 + 400 + 240 = 840; domain 2: 90 + 300 + 70 = 460.
      {1, {"H1", "H1", "H2"}, {"H3", "H3", "H4"}, 840, 460},
      // Stacked perimeters take 10 m above the perimeter and none below: H4, 15 m above, is left out.
      // Domain 1: 840 as before; domain 2: 90 + 300 = 390.
      {3, {"H1", "H1", "H2"}, {"H3", "H3"}, 840, 390},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.domain_type);
    g_domain_type = c.domain_type;
    // No reef box is ticked: every reef of the project with a domain file is split (B has none).
    driver.expect_message("Complete", dialogs::vbOK);
    m_top_cut_p016();

    EXPECT_EQ(project.column("A1compALL1DOM1", "BHID"), c.domain1_holes);
    EXPECT_EQ(project.column("A1compALL1DOM2", "BHID"), c.domain2_holes);
    EXPECT_DOUBLE_EQ(cmgt_total("A1compALL1DOM1"), c.domain1_cmgt);
    EXPECT_DOUBLE_EQ(cmgt_total("A1compALL1DOM2"), c.domain2_cmgt);
    // The soft domain is no subset of its own; H5 and H9 are in no file.
    EXPECT_FALSE(project.has_table("A1compALL1DOM101"));
    EXPECT_FALSE(project.has_table("BcompALL1DOM1"));
  }
  EXPECT_TRUE(log->entries().empty());
}

}  // namespace
