// The trend surface of reef A1's domain 2 on the demo as the main road leaves its composites: the
// drill-hole import and the 1 m interval composites COMPALL1, then "Trend Surface Plots" of AU over
// the domains. One composite of the domain has no AU (an assay the demo leaves missing): the plane is
// fitted to the other 27, and the absent value (-1E+30) never enters the sums.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "platform/companions/recording_error_log.h"
#include "road/main_road_steps.h"
#include "support/demo_project.h"
#include "support/form_driver.h"
#include "support/temp_drives.h"

namespace {

using platform::dm::Table;
using testing_support::demo_table;
using testing_support::field;

using TrendSurface = road::RoadTest;

struct Composite {
  double x, y, au;
};

// A1's composites of domain 2 with an AU, in the order of compall1: X, Y, AU. Their sums, for the
// working below: Σx = 38168.8223, Σy = 59399.3528, Σz = 58.852307.
const Composite kDomain2[] = {
    {1371.7051, 2014.0145, 1.100000},  {1518.4907, 2034.4451, 1.368136}, {1518.8352, 2034.4481, 0.739322},
    {1367.4017, 2124.3414, 2.310000},  {1367.4622, 2124.0995, 7.754734}, {1464.0562, 2172.7640, 0.562963},
    {1463.9501, 2172.9401, 1.651111},  {1363.5820, 2262.4442, 0.808625}, {1363.5416, 2262.3952, 0.737000},
    {1483.6835, 2278.8823, 5.501656},  {1483.7284, 2279.0571, 3.790000}, {1387.6107, 2364.3371, 1.990355},
    {1387.7819, 2364.1893, 0.753905},  {1478.6037, 2379.4766, 2.654000}, {1478.4893, 2379.5583, 1.949000},
    {1319.0900, 2034.8300, 10.607000}, {1319.0900, 2034.8300, 0.170000}, {1455.2400, 2040.3600, 1.760000},
    {1455.2400, 2040.3600, 1.756500},  {1314.0900, 2179.8500, 0.481000}, {1314.0900, 2179.8500, 0.220000},
    {1455.7700, 2175.7700, 0.520000},  {1455.7700, 2175.7700, 1.020250}, {1327.2600, 2318.2400, 3.000000},
    {1327.2600, 2318.2400, 3.070000},  {1463.5000, 2326.9300, 0.430000}, {1463.5000, 2326.9300, 2.146750}};

// The plane of a trend expression "NAME = a+b*X+c*Y" of the report.
struct Plane {
  double a = 0, b = 0, c = 0;
  std::size_t n = 0;
};

std::vector<Plane> planes_named(const std::string& rtf, const std::string& name) {
  static const std::string number = R"(([-+]?[0-9.]+(?:e[-+]?[0-9]+)?))";
  const std::regex line(name + " = " + number + number + R"(\*X)" + number + R"(\*Y  \(N=([0-9]+)\))");
  std::vector<Plane> planes;
  for (auto it = std::sregex_iterator(rtf.begin(), rtf.end(), line); it != std::sregex_iterator(); ++it)
    planes.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stoul((*it)[4])});
  return planes;
}

TEST_F(TrendSurface, DomainTwoOfA1IsFittedToItsCompositesWithAGrade) {
  testing_support::import_demo_project(driver);
  road::composite(driver);
  road::load_demo_file("A1dom_per");

  // A1's 1 m composites in domain 2 (east of X 1300, the domain perimeter's split), with their AU.
  const Table comp = demo_table("compall1");
  std::vector<Composite> domain2;
  std::size_t without_grade = 0;
  for (std::size_t r = 0; r < comp.rows(); ++r) {
    const double x = comp.number(field(comp, "X"), r), au = comp.number(field(comp, "AU"), r);
    if (comp.text(field(comp, "REEF"), r) != "A1" || x < 1300) continue;
    if (platform::dm::is_absent(au)) {
      ++without_grade;
      continue;
    }
    domain2.push_back({x, comp.number(field(comp, "Y"), r), au});
  }
  ASSERT_EQ(without_grade, 1u);
  ASSERT_EQ(domain2.size(), 27u);

  auto& form = road::statistics_panel([](frm_db& f) {
    f.Option6.set_value(true);
    f.Option2.set_value(true);
  });
  driver.answer_input("a1");
  driver.expect_message("Complete");
  driver.click(form.Command7);
  ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;

  // The plane z = a + b x + c y by least squares over the 27 composites (x, y their X and Y, z their
  // AU), worked by hand about the means (n = 27):
  //   x̄ = 38168.8223 / 27 = 1413.66009, ȳ = 59399.3528 / 27 = 2199.97603, z̄ = 58.852307 / 27 = 2.1797151
  //   Sxx = Σ(x - x̄)² = 122373.354   Sxy = Σ(x - x̄)(y - ȳ) = 9041.3042   Syy = Σ(y - ȳ)² = 408750.511
  //   Sxz = Σ(x - x̄)(z - z̄) = -651.87448   Syz = Σ(y - ȳ)(z - z̄) = -616.26409
  // The normal equations  Sxx b + Sxy c = Sxz,  Sxy b + Syy c = Syz:
  //   det = Sxx Syy - Sxy² = 5.002017e10 - 8.174518e7 = 4.993843e10
  //   b = (Sxz Syy - Syz Sxy) / det = (-2.664540e8 + 5.571831e6) / 4.993843e10 = -0.0052240773
  //   c = (Syz Sxx - Sxz Sxy) / det = (-7.541430e7 + 5.893795e6) / 4.993843e10 = -0.0013921246
  //   a = z̄ - b x̄ - c ȳ = 2.1797151 + 7.3850695 + 3.0626406 = 12.627425
  // (X and Y taken to 4 decimals and AU to 6, as kDomain2 lists them; the report writes 6 significant
  // digits, so b and c agree to 1e-8 and a to 5e-5.)
  ASSERT_EQ(domain2.size(), std::size(kDomain2));
  for (std::size_t k = 0; k < domain2.size(); ++k) {
    SCOPED_TRACE("composite " + std::to_string(k));
    EXPECT_NEAR(domain2[k].x, kDomain2[k].x, 5e-5);
    EXPECT_NEAR(domain2[k].y, kDomain2[k].y, 5e-5);
    EXPECT_NEAR(domain2[k].au, kDomain2[k].au, 5e-7);
  }

  const auto planes = planes_named(drives.read("C:\\proj\\stats_trend_a1.rtf"), "DOM2_ALL1_A1_AU");
  ASSERT_EQ(planes.size(), 1u) << "one plane of domain 2 (fit type 0; the quadratic follows it)";
  EXPECT_EQ(planes[0].n, 27u);
  EXPECT_NEAR(planes[0].a, 12.627425, 5e-5);
  EXPECT_NEAR(planes[0].b, -0.0052240773, 1e-8);
  EXPECT_NEAR(planes[0].c, -0.0013921246, 1e-8);
}

}  // namespace
