// The main road on the demo project: the steps of the flow chart run one after the other on a fresh
// copy of data/demo, each through its form as a geologist drives it, with the stand-in engine carrying
// out every command. Each step reads what the steps before it wrote; the road fails naming the step
// where it breaks, and the figures at its end are checked against what the demo's generator planted.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/companions/recording_error_log.h"
#include "road/main_road_steps.h"
#include "shared/frm_message.h"
#include "support/demo_kriging_closing.h"
#include "support/demo_project.h"
#include "support/form_driver.h"
#include "support/temp_drives.h"

namespace {

using platform::dm::Table;
using testing_support::demo_table;
using testing_support::field;

using road::kReefs;
using road::Reef;

double sum(const Table& model, const std::function<double(std::size_t)>& value) {
  double total = 0;
  for (std::size_t r = 0; r < model.rows(); ++r) total += value(r);
  return total;
}

// A number as the statistics report writes it: four decimals.
std::string fixed4(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.4f", value);
  return text;
}

// The cells of the statistics report's table row that begins with `name`, up to the row of its
// logarithm, "Ln_" + name.
std::vector<std::string> report_row(const std::string& rtf, const std::string& name) {
  static const std::regex cell(R"(\{\\fs\d+ ([^}]*)\}\\cell)");
  std::vector<std::string> row;
  for (auto it = std::sregex_iterator(rtf.begin(), rtf.end(), cell); it != std::sregex_iterator(); ++it) {
    const std::string text = (*it)[1];
    if (row.empty() && text != name) continue;
    if (text == "Ln_" + name) break;
    row.push_back(text);
  }
  return row;
}

double volume(const Table& model, const char* proportion = nullptr) {
  return sum(model, [&](std::size_t r) {
    const double share = proportion ? model.number(field(model, proportion), r) : 1;
    return model.number(field(model, "XINC"), r) * model.number(field(model, "YINC"), r) *
           model.number(field(model, "ZINC"), r) * share;
  });
}

// The records of a file of the project; a failure names a file that is not there.
std::size_t records(const std::string& name) {
  if (!base::file_exists("C:\\proj\\" + name + ".dm")) {
    ADD_FAILURE() << name << ".dm is missing";
    return 0;
  }
  return demo_table(name).rows();
}

// The files a step's closing words name (road::step_closings) are in the project with records.
void files_named_are_written(std::string_view step) {
  for (const std::string& file : road::step_closing(step).files) EXPECT_GT(records(file), 0u) << step;
}

// The rows of res_log.csv's blocks: "model,file,date,comment,field,cut-off,tonnes,grade".
struct ResourceRow {
  double cutoff, tonnes, grade;
};
std::vector<ResourceRow> resource_rows(const std::vector<std::string>& lines) {
  std::vector<ResourceRow> rows;
  for (const std::string& line : lines) {
    std::vector<std::string> items;
    std::istringstream in(line);
    for (std::string item; std::getline(in, item, ',');) items.push_back(item);
    if (items.size() >= 8 && items[4] == "AU")
      rows.push_back({std::stod(items[5]), std::stod(items[6]), std::stod(items[7])});
  }
  return rows;
}

// One record of a variogram model file: the nugget and spherical structures, their ranges along the
// axes turned clockwise by VANGLE1 about Z (seen from above); the demo turns about Z alone.
struct VariogramModel {
  struct Structure {
    std::array<double, 3> range;
    double sill;
  };
  double nugget = 0, turn = 0;
  std::vector<Structure> structures;

  double sill() const {
    double total = nugget;
    for (const Structure& s : structures) total += s.sill;
    return total;
  }
  // gamma(h) = nugget + sum C (1.5 r - .5 r^3) for r < 1, C beyond, with r the separation measured in
  // ranges along the turned axes; gamma(0) = 0.
  double gamma(double hx, double hy, double hz) const {
    if (hx == 0 && hy == 0 && hz == 0) return 0;
    const double a = turn * std::acos(-1.0) / 180;
    const double along = hx * std::cos(a) + hy * std::sin(a), across = -hx * std::sin(a) + hy * std::cos(a);
    double value = nugget;
    for (const Structure& s : structures) {
      const double r = std::hypot(along / s.range[0], across / s.range[1], hz / s.range[2]);
      value += r < 1 ? s.sill * (1.5 * r - .5 * r * r * r) : s.sill;
    }
    return value;
  }
};

VariogramModel variogram_model(const Table& vpar, int vrefnum) {
  for (std::size_t r = 0; r < vpar.rows(); ++r) {
    if (vpar.number(field(vpar, "VREFNUM"), r) != vrefnum) continue;
    const auto value = [&](const std::string& name) { return vpar.number(field(vpar, name.c_str()), r); };
    EXPECT_EQ(value("VAXIS1"), 3);
    EXPECT_EQ(value("VANGLE2"), 0);
    EXPECT_EQ(value("VANGLE3"), 0);
    VariogramModel model;
    model.nugget = value("NUGGET");
    model.turn = value("VANGLE1");
    for (const std::string st : {"ST1", "ST2"})
      if (value(st) == 1)
        model.structures.push_back(
            {{value(st + "PAR1"), value(st + "PAR2"), value(st + "PAR3")}, value(st + "PAR4")});
    return model;
  }
  ADD_FAILURE() << "no variogram model " << vrefnum;
  return {};
}

// F of a block: the mean of gamma(p - q) over every ordered pair of its points, the points at the
// centres of `points` equal parts of the block along each axis. Within a block the nugget counts for
// the pairs p = q too (it averages out over the block), so such a pair adds the nugget, not 0.
double f_function(const VariogramModel& model, std::array<double, 3> size, std::array<int, 3> points) {
  std::vector<std::array<double, 3>> at;
  for (int i = 0; i < points[0]; ++i)
    for (int j = 0; j < points[1]; ++j)
      for (int k = 0; k < points[2]; ++k)
        at.push_back(
            {(i + .5) * size[0] / points[0], (j + .5) * size[1] / points[1], (k + .5) * size[2] / points[2]});
  double total = 0;
  for (const auto& p : at)
    for (const auto& q : at)
      total += &p == &q ? model.nugget : model.gamma(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
  return total / static_cast<double>(at.size() * at.size());
}

class MainRoad : public road::RoadTest {
 protected:
  // Runs one step of the road: the road stops at the first step that fails, and says which.
  void step(const std::string& name, const std::function<void()>& run) {
    if (HasFatalFailure() || HasFailure()) return;
    SCOPED_TRACE("step \"" + name + "\"");
    try {
      run();
    } catch (const std::exception& error) {  // a file the step should have left cannot be read
      ADD_FAILURE() << error.what();
    }
    if (!log->entries().empty())
      ADD_FAILURE() << "the road breaks at \"" << name << "\": " << log->entries().front().description;
    // A step's progress window goes with it: none stays on screen with the step's last text.
    if (const auto* status = dynamic_cast<frm_message*>(forms::find_form(frm_message::form_name));
        status && status->visible())
      ADD_FAILURE() << "the \"Status\" window stays on screen after \"" << name << "\" with \""
                    << status->Label1.caption() << "\"";
    if (HasFailure()) ADD_FAILURE() << "the road breaks at \"" << name << "\"";
  }
};

TEST_F(MainRoad, TheDemoWalksFromImportToTheCombinedModelWithThePlantedFigures) {
  step("Data Compilation", [&] {
    testing_support::import_demo_project(driver);
    EXPECT_EQ(records("bha"), 2022u);  // the figure the generator prints
    // rczone.csv carries each RC reef interval's zone-use code, as ddzone.csv does (every one "Y" in
    // the demo): the RC samples of a reef keep it beside their REEF, as the DD samples do.
    const Table bha = demo_table("bha");
    std::map<std::string, int> reef_samples;  // "DD"/"RC": samples in a reef interval
    for (std::size_t r = 0; r < bha.rows(); ++r) {
      if (bha.text(field(bha, "REEF"), r).empty()) continue;
      const std::string kind(bha.text(field(bha, "BHID"), r).substr(0, 2));
      ++reef_samples[kind];
      EXPECT_EQ(bha.text(field(bha, "USE"), r), "Y") << bha.text(field(bha, "BHID"), r) << " record " << r;
    }
    EXPECT_GT(reef_samples["RC"], 0);
    EXPECT_GT(reef_samples["DD"], 0);
  });

  step("Select Data", [&] {
    // Every hole of the demo lies inside its project perimeter: the selection keeps every sample.
    road::select_data(driver);
    EXPECT_EQ(records("bha"), 2022u);
  });

  step("Composite Borehole Data", [&] {
    road::composite(driver);
    ASSERT_GT(records("compall1"), 0u);
  });

  // A1's composites with a grade: the subset both statistics describe. Every hole lies inside the
  // project perimeter, so the perimeter keeps all of them.
  struct Composite {
    double x, y, z, au;
  };
  std::vector<Composite> a1;
  step("Basic Stats", [&] {
    road::descriptive_statistics(driver, "road");
    const Table comp = demo_table("compall1");
    for (std::size_t r = 0; r < comp.rows(); ++r) {
      const double au = comp.number(field(comp, "AU"), r);
      if (comp.text(field(comp, "REEF"), r) != "A1" || platform::dm::is_absent(au)) continue;
      a1.push_back({comp.number(field(comp, "X"), r), comp.number(field(comp, "Y"), r),
                    comp.number(field(comp, "Z"), r), au});
    }
    ASSERT_FALSE(a1.empty());
    // The report's row of AU (its cells: name, valid N, mean, ...): the count and the mean of the
    // grades, by their definition.
    double mean = 0;
    for (const Composite& c : a1) mean += c.au / static_cast<double>(a1.size());
    const auto cells = report_row(drives.read("C:\\proj\\stats_desc_road.rtf"), "DOM0_ALL1_A1_AU");
    ASSERT_GE(cells.size(), 3u) << "no row of A1's AU in the report";
    EXPECT_EQ(cells[1], std::to_string(a1.size()));
    EXPECT_EQ(cells[2], fixed4(mean));
  });

  step("Declustered Stats", [&] {
    road::declustered_statistics(driver);
    // Cell declustering by its definition: the composites in cells of 100 x 100 x 500 m from X 960,
    // Y 1960, Z 900 (the global-mean block); each occupied cell counts once, with the mean of its
    // composites; the declustered mean is the mean of those cell means.
    std::map<std::array<long, 3>, std::pair<double, int>> cells;
    for (const Composite& c : a1) {
      auto& cell =
          cells[{std::lround(std::floor((c.x - 960) / 100)), std::lround(std::floor((c.y - 1960) / 100)),
                 std::lround(std::floor((c.z - 900) / 500))}];
      cell.first += c.au;
      ++cell.second;
    }
    double declustered = 0;
    for (const auto& [key, cell] : cells) declustered += cell.first / cell.second / cells.size();
    const auto rows = testing_support::file_lines(drives, "C:\\proj\\stats_decluster.csv");
    ASSERT_EQ(rows.size(), 2u);  // the header and A1's row
    const auto items = base::read_items(rows[1]);
    ASSERT_GE(items.size(), 12u) << rows[1];
    EXPECT_EQ(base::trim(items[3]), "DOM0");
    EXPECT_EQ(std::stod(items[9]), static_cast<double>(cells.size()));   // Num Blk
    EXPECT_NEAR(std::stod(items[10]), declustered, 1e-9 * declustered);  // Av_AU
    // Against the grade field the demo's assays are drawn from: AU = exp(G), G normal with mean .3 and
    // deviation 1.1, whose mean is exp(.3 + 1.1^2 / 2) = exp(.905) = 2.472. A composite averages about
    // two such assays; its deviation is about sqrt(exp(1.21) - 1) x 2.472 / sqrt(2) = 2.68, so the mean
    // of n declustered cells lies within 3 x 2.68 / sqrt(n) of 2.472 (n = 30: 1.47) unless a unit or an
    // absent value is in the sums.
    EXPECT_NEAR(std::stod(items[10]), 2.472, 3 * 2.68 / std::sqrt(static_cast<double>(cells.size())))
        << cells.size() << " cells";
  });

  step("Start Models", [&] {
    road::start_models(driver);
    // The start cells are 10 m columns from X 950 and Y 1950; those whose centres lie inside the
    // project perimeter (X 960 to 1560, Y 1960 to 2500) are kept: X 965 to 1545 (59 columns) and
    // Y 1965 to 2495 (54 rows), each filled through the reef's vertical thickness. So a reef's start
    // model holds 59 x 54 x 100 m2 x thickness: A1 509,760, B 382,320 and C 637,200 m3.
    // The solid inside the perimeter is 600 x 540 m2 x thickness (A1 518,400 m3): the start model
    // lacks the half columns along the perimeter's four sides, 1 - 59 x 54 / (60 x 54) = 1.7 % of it
    // (the west and east half columns make one column of the 60; the rows fit exactly).
    for (const Reef& reef : kReefs) {
      SCOPED_TRACE(reef.code);
      ASSERT_GT(records(std::string(reef.code) + "stm"), 0u);
      const double model = volume(demo_table(std::string(reef.code) + "stm"));
      EXPECT_NEAR(model, 59 * 54 * 100 * reef.thickness, 1e-6 * model);
      const double solid = 600 * 540 * reef.thickness;
      EXPECT_NEAR(model, solid, 0.02 * solid);
    }
  });

  step("Grade Proportional Model", [&] {
    road::grade_model(driver);
    ASSERT_GT(records("A1_pgrm"), 0u);
    // No volume lost: the grade model's cells hold A1's start model, 509,760 m3 (above).
    EXPECT_NEAR(volume(demo_table("A1_pgrm"), "PROPGR"), 509760, 1e-6 * 509760);
  });

  // The means of A1's composites in domain 1 (west of X 1300) and domain 2.
  std::array<double, 2> domain_mean{0, 0};
  step("Global and Local Means", [&] {
    road::local_means(driver);
    // The global mean of a domain by its definition: its composites, capped at the krig top cut of
    // A1's AU (30, parameters.csv), in the cells of the "Global Mean" block (100 x 100 x 500 m from
    // X 960, Y 1960, Z 900; one slab); each occupied cell counts once with the mean of its composites.
    std::array<double, 2> count{0, 0}, global{0, 0}, occupied{0, 0};
    std::map<std::array<long, 4>, std::pair<double, int>> cells;  // domain, i, j, k
    for (const Composite& c : a1) {
      const int d = c.x < 1300 ? 0 : 1;
      domain_mean[static_cast<std::size_t>(d)] += c.au;
      ++count[static_cast<std::size_t>(d)];
      auto& cell =
          cells[{d, std::lround(std::floor((c.x - 960) / 100)), std::lround(std::floor((c.y - 1960) / 100)),
                 std::lround(std::floor((c.z - 900) / 500))}];
      cell.first += std::min(c.au, 30.0);
      ++cell.second;
    }
    for (const auto& [key, cell] : cells) {
      global[static_cast<std::size_t>(key[0])] += cell.first / cell.second;
      ++occupied[static_cast<std::size_t>(key[0])];
    }
    for (std::size_t d = 0; d < 2; ++d) {
      domain_mean[d] /= count[d];
      global[d] /= occupied[d];
    }
    ASSERT_EQ(records("A1_pgrm_ALL1"), records("A1_pgrm"));
    const Table model = demo_table("A1_pgrm_ALL1");
    for (std::size_t r = 0; r < model.rows(); ++r) {
      const std::size_t d = model.number(field(model, "XC"), r) < 1300 ? 0 : 1;
      // The global mean is kept in single precision: 1 part in 10^6.
      ASSERT_NEAR(model.number(field(model, "GM_AU"), r), global[d], 1e-6 * global[d]) << "cell " << r;
      ASSERT_FALSE(platform::dm::is_absent(model.number(field(model, "LM_AU"), r))) << "cell " << r;
    }
  });

  step("Variography", [&] {
    road::variography(driver);
    files_named_are_written("Variography");
    for (const char* name : {"vA1d11_AU_ALL1", "vA1d21_AU_ALL1"}) ASSERT_GT(records(name), 0u) << name;
  });

  step("Grade Estimation", [&] {
    // Complete, with the cells no sample reached told (the demo's holes leave part of A1 out of reach).
    const std::string told = road::grade_estimation(driver);
    ASSERT_EQ(told, testing_support::kDemoKrigingClosing);
    ASSERT_EQ(records("A1_krig_ALL1"), records("A1_pgrm_ALL1"));
    const Table model = demo_table("A1_krig_ALL1");
    double total[2] = {0, 0}, n[2] = {0, 0};
    for (std::size_t r = 0; r < model.rows(); ++r) {
      const int d = model.number(field(model, "XC"), r) < 1300 ? 0 : 1;
      total[d] += model.number(field(model, "AUOK"), r);
      ++n[d];
    }
    // The demo's grades are independent draws, without spatial structure: the kriged blocks of a
    // domain average out near the mean of its composites, away from it only by the weights the
    // holes' irregular spacing gives them. 30 % holds that and still catches a unit or an absent
    // value in the sums (a mean 100 times off, or -1E30).
    for (int d = 0; d < 2; ++d) {
      SCOPED_TRACE("domain " + std::to_string(d + 1));
      EXPECT_NEAR(total[d] / n[d], domain_mean[d], 0.3 * domain_mean[d]);
    }
  });

  step("Geological Block Models", [&] {
    road::geological_model(driver);
    files_named_are_written("Geological Block Models");
  });

  step("Add Geo and Grade Models", [&] {
    ASSERT_EQ(road::combination(driver), "Complete");
    ASSERT_GT(records("A1_finmod_p"), 0u);
    // The combined and final models keep A1's volume: 509,760 m3 (above).
    EXPECT_NEAR(volume(demo_table("A1_finmod_p"), "PROPG"), 509760, 1e-6 * 509760);
    EXPECT_NEAR(volume(demo_table("A1_finmod_s")), 509760, 1e-6 * 509760);
  });

  step("Final Models", [&] {
    // A1's final model checked on its own (the demo has one resource area): nothing joined, every
    // cell kept, with the check fields and without the combination's fields FILLVOL, VOIDVOL, VT,
    // DIP and ZONE (the final model carries none of them: nothing to drop).
    // The screen tells what the log counts (below): every block of the model, none flagged.
    EXPECT_EQ(
        road::final_models(driver, "A1_checked", false),
        "Complete\n\nT1 A1_finmod_p: 1,933 blocks; 0 with incorrect Tp's, 0 with incorrect Gp's, 0 with Tp's "
        "but no grade");
    const Table model = demo_table("A1_finmod_p");
    const Table checked = demo_table("A1_checked");
    ASSERT_EQ(checked.rows(), model.rows());
    for (const char* gone : {"FILLVOL", "VOIDVOL", "VT", "DIP", "ZONE"})
      EXPECT_LT(checked.find(gone), 0) << gone;
    EXPECT_NEAR(volume(checked, "PROPG"), 509760, 1e-6 * 509760);
    // The check of each cell from its definition over A1_finmod_p's cells (seven classes: the demo's
    // six cut-offs + 1): TOTTP = TP1 + ... + TP7; AUCHK = (TP1 GP1 + ... + TP7 GP7) / TOTTP;
    // FLAG1 where PROPG lies outside TOTTP +- 5 %, FLAG2 where AU lies outside AUCHK +- 5 %, FLAG3
    // where PROPG > 0 and AUCHK = 0.
    int flagged[3] = {0, 0, 0};
    std::vector<bool> passes(model.rows());
    for (std::size_t r = 0; r < model.rows(); ++r) {
      double tottp = 0, wau = 0;
      for (int k = 1; k <= 7; ++k) {
        const double tp = model.number(field(model, ("TP" + std::to_string(k)).c_str()), r);
        tottp += tp;
        if (tp != 0) wau += tp * model.number(field(model, ("GP" + std::to_string(k)).c_str()), r);
      }
      const double propg = model.number(field(model, "PROPG"), r), au = model.number(field(model, "AU"), r);
      ASSERT_GT(tottp, 0) << "cell " << r;
      const double auchk = wau / tottp;
      const bool flag1 = propg > tottp + tottp * .05 || propg < tottp - tottp * .05;
      const bool flag2 = au > auchk + auchk * .05 || au < auchk - auchk * .05;
      const bool flag3 = propg > 0 && auchk == 0;
      flagged[0] += flag1;
      flagged[1] += flag2;
      flagged[2] += flag3;
      passes[r] = !flag1 && !flag2;
      EXPECT_NEAR(checked.number(field(checked, "TOTTP"), r), tottp, 1e-6) << "cell " << r;
      EXPECT_NEAR(checked.number(field(checked, "AUCHK"), r), auchk, 1e-6 * (1 + auchk)) << "cell " << r;
      EXPECT_EQ(checked.number(field(checked, "FLAG1"), r), flag1) << "cell " << r;
      EXPECT_EQ(checked.number(field(checked, "FLAG2"), r), flag2) << "cell " << r;
      EXPECT_EQ(checked.number(field(checked, "FLAG3"), r), flag3) << "cell " << r;
    }
    // finalmodel_log.txt counts the flagged cells the same.
    const std::string log_text = drives.read("C:\\proj\\finalmodel_log.txt");
    EXPECT_NE(log_text.find("Number of blocks with incorrect Tp's :  " + std::to_string(flagged[0]) + " "),
              std::string::npos)
        << log_text;
    EXPECT_NE(log_text.find("Number of blocks with incorrect Gp's :  " + std::to_string(flagged[1]) + " "),
              std::string::npos);
    EXPECT_NE(log_text.find("Number of blocks with Tp's but no grade :  " + std::to_string(flagged[2]) + " "),
              std::string::npos);

    // Finalised: only the cells that pass both checks, without the flags, CW called TT. Its volume is
    // that of those cells: the sum of XINC x YINC x ZINC x PROPG over them.
    road::final_models(driver, "A1_final", true);
    const Table final_model = demo_table("A1_final");
    double kept_volume = 0;
    std::size_t kept = 0;
    for (std::size_t r = 0; r < model.rows(); ++r)
      if (passes[r]) {
        ++kept;
        kept_volume += model.number(field(model, "XINC"), r) * model.number(field(model, "YINC"), r) *
                       model.number(field(model, "ZINC"), r) * model.number(field(model, "PROPG"), r);
      }
    ASSERT_EQ(final_model.rows(), kept);
    EXPECT_NEAR(volume(final_model, "PROPG"), kept_volume, 1e-6 * kept_volume);
    // On the demo every cell passes: the final model of a kriged model holds each cell's proportion
    // and grade in class 1 (TP1 = PROPG, GP1 = AU, the other classes 0), so TOTTP = PROPG and
    // AUCHK = AU. The finalised model keeps A1's whole volume, 509,760 m3 (1,376,352 t at 2.7 t/m3).
    EXPECT_NEAR(kept_volume, 509760, 1e-6 * 509760);
    for (const char* gone : {"WAU", "FLAG1", "FLAG2", "FLAG3", "CW"})
      EXPECT_LT(final_model.find(gone), 0) << gone;
    EXPECT_GE(final_model.find("TT"), 0);
  });

  step("Diluted Models", [&] {
    road::diluted_models(driver, "1510", road::Dilution::Percentages);
    files_named_are_written("Diluted Models by percentages");
    ASSERT_EQ(records("A1_dil_1510"), records("A1_finmod_p"));
    // The skins, .3 m on top and .2 m below, are added once to each column of A1's cells, to the reef
    // height the column's cells hold, whatever CW the model carries (1 in every cell: no step measured
    // it). A1_finmod_p holds 1,933 cells of 20 x 20 x 2 m in 30 x 27 = 810 columns; A1's 1.6 m spans two
    // or more cells of each column (it dips .08 x 20 = 1.6 m across a cell in X), which leave it more
    // room than .5 m, so every column gains the whole .5 m: 810 x 400 m2 x .5 m x 2.7 t/m3 = 437,400 t.
    // (Over the reef's own plan, 509,760 m3 / 1.6 m = 318,600 m2, the skins would weigh 430,110 t: the
    // columns on the reef's edge, which it covers only in part, count as a thinner reef over the whole
    // column, as their cells alone cannot tell the two apart.)
    road::diluted_models(driver, "sk", road::Dilution::Skins);
    EXPECT_EQ(driver.message_texts().back(), road::step_closing("Diluted Models by skins").words);
    files_named_are_written("Diluted Models by skins");
    const Table final_model = demo_table("A1_finmod_p");
    const Table diluted = demo_table("A1_dil_sk");
    ASSERT_EQ(diluted.rows(), final_model.rows());
    const auto tonnes = [&](const Table& model) {
      double sum = 0;
      for (std::size_t r = 0; r < model.rows(); ++r)
        sum += model.number(field(model, "XINC"), r) * model.number(field(model, "YINC"), r) *
               model.number(field(model, "ZINC"), r) * model.number(field(model, "TP1"), r) * 2.7;
      return sum;
    };
    EXPECT_NEAR(tonnes(diluted) - tonnes(final_model), 437400, 1e-6 * 437400);
    for (std::size_t r = 0; r < diluted.rows(); ++r)
      EXPECT_LE(diluted.number(field(diluted, "TP1"), r), 1 + 1e-9) << "cell " << r;
  });

  // Each domain's information-effect line (ie_A1d<dom>_ALL1.txt), read back as numbers.
  std::array<std::vector<double>, 2> effect;
  step("Information Effect", [&] {
    road::information_effect(driver);
    const Table vpar = demo_table("vparA1_AU_ALL1");
    for (std::size_t d = 0; d < 2; ++d) {
      const int dom = static_cast<int>(d) + 1;
      SCOPED_TRACE("domain " + std::to_string(dom));
      const auto lines =
          testing_support::file_lines(drives, "C:\\proj\\ie_A1d" + std::to_string(dom) + "_ALL1.txt");
      ASSERT_EQ(lines.size(), 1u);
      const auto items = base::read_items(lines[0]);
      ASSERT_EQ(items.size(), 13u) << lines[0];
      EXPECT_EQ(base::trim(items[10]), "AU");
      EXPECT_EQ(base::trim(items[11]), "SK");
      EXPECT_EQ(base::trim(items[12]), "0");
      for (std::size_t i = 0; i < 10; ++i) effect[d].push_back(std::stod(items[i]));
      const auto& ie = effect[d];

      // The domain's variogram model as the variography left it (VREFNUM <dom>1: the perimeter's
      // REFNUM <dom>1 gives dip digit 1): nugget and sill.
      const VariogramModel model = variogram_model(vpar, dom * 10 + 1);
      EXPECT_NEAR(ie[0], model.nugget, 1e-9 * model.sill());
      EXPECT_NEAR(ie[1], model.sill(), 1e-9 * model.sill());
      // F of the SMU block (def_post.txt: 10 x 10 x 2 m) and of the parent block (the grade model's
      // cell, 20 x 20 x 2 m), each on 5 x 5 x 1 points (def_post.txt), from the model's definition.
      const double fbvs = f_function(model, {10, 10, 2}, {5, 5, 1});
      const double fbvl = f_function(model, {20, 20, 2}, {5, 5, 1});
      EXPECT_NEAR(ie[2], fbvs, 1e-9 * model.sill());
      EXPECT_NEAR(ie[3], fbvl, 1e-9 * model.sill());
      // The bigger block varies less: BVS = sill - FBVS above BVL = sill - FBVL.
      EXPECT_NEAR(ie[4], model.sill() - fbvs, 1e-9 * model.sill());
      EXPECT_NEAR(ie[5], model.sill() - fbvl, 1e-9 * model.sill());
      EXPECT_GT(ie[4], ie[5]);
      // The information effect is a mean simple-kriging variance of SMU blocks: above 0 (the dummy
      // data does not sit on every point of a block) and at most the block variance BVS, which is
      // what kriging from no information at all leaves.
      EXPECT_GT(ie[6], 0);
      EXPECT_LE(ie[6], ie[4]);
      // The dispersion variance: (BVS - BVL) - information effect, 0 when that is negative.
      EXPECT_NEAR(ie[7], std::max(0.0, ie[4] - ie[5] - ie[6]), 1e-9 * model.sill());
      // Mean and variance (population) of the grades the domain's experimental variogram was made
      // of: A1's composites in the domain, below the top cut of 30.
      double n = 0, total = 0, squares = 0;
      for (const Composite& c : a1)
        if ((c.x < 1300) == (dom == 1) && c.au < 30) {
          ++n;
          total += c.au;
          squares += c.au * c.au;
        }
      const double mean = total / n;
      EXPECT_NEAR(ie[8], mean, 1e-6 * mean);
      EXPECT_NEAR(ie[9], squares / n - mean * mean, 1e-6 * ie[9]);
    }
    // The last domain's estimate (_tmod, domain 2) is what its information effect averages: the mean
    // of its blocks' simple-kriging variances. Block by block, simple kriging leaves at most the
    // block variance BVS (its weights can only lower C(V, V) = BVS) and never more than ordinary
    // kriging of the same samples (which must also find the mean).
    const Table estimate = demo_table("_tmod");
    ASSERT_GT(estimate.rows(), 0u);
    double total = 0;
    for (std::size_t r = 0; r < estimate.rows(); ++r) {
      const double sk = estimate.number(field(estimate, "KVARSK"), r);
      ASSERT_FALSE(platform::dm::is_absent(sk)) << "block " << r << " not estimated";
      EXPECT_GE(sk, 0) << "block " << r;
      EXPECT_LE(sk, effect[1][4] + 1e-9) << "block " << r;
      EXPECT_LE(sk, estimate.number(field(estimate, "KVAROK"), r) + 1e-9) << "block " << r;
      total += sk;
    }
    EXPECT_NEAR(effect[1][6], total / static_cast<double>(estimate.rows()), 1e-9);
  });

  step("Post Processing", [&] {
    road::post_processing(driver);
    // What each domain's blocks take from its information-effect line: the dispersion variance Vd and
    // the mean m, and the parent block's variance BVL. Per block, with z its estimate (at least .01)
    // and Vk its kriging variance:
    //   confidence limits: s2 = ln(1 + Vk / m^2), L = exp(ln z - s2 / 2 - 1.28 sqrt(s2)),
    //     P = 100 (1 - L / z), efficiency E = 100 (BVL - Vk) / BVL (m and BVL in single precision:
    //     E within 1e-4);
    //   change of support at each cut-off c of cur_cutoff.txt: s = sqrt(ln(1 + (Vk + Vd) / m^2)),
    //     t = ln(c / z), the share above c P_c = 1 - Phi(t / s + s / 2) and its metal
    //     P_c G_c = z (1 - Phi(t / s - s / 2)), Phi the standard normal distribution (the program's
    //     polynomial is within 1.5e-7 of it).
    const std::vector<double> cutoffs{0.5, 1, 1.5, 2, 3, 5};
    const auto phi = [](double x) { return 0.5 * std::erfc(-x / std::sqrt(2.0)); };
    for (std::size_t d = 0; d < 2; ++d) {
      const std::string dom = std::to_string(d + 1);
      SCOPED_TRACE("domain " + dom);
      ASSERT_EQ(effect[d].size(), 10u);
      const double vd = effect[d][7], m = effect[d][8], bvl = effect[d][5];
      const auto limits = testing_support::file_lines(drives, "C:\\proj\\A1d" + dom + "_mp1_ALL1.txt");
      const auto gtc = testing_support::file_lines(drives, "C:\\proj\\A1d" + dom + "_smu_gtc_ALL1.csv");
      ASSERT_FALSE(limits.empty());
      ASSERT_EQ(gtc.size(), limits.size());
      for (std::size_t r = 0; r < limits.size(); ++r) {
        SCOPED_TRACE("block " + std::to_string(r) + ": " + limits[r]);
        const auto row = base::read_items(limits[r]);
        const auto smu = base::read_items(gtc[r]);
        ASSERT_EQ(row.size(), 13u);
        ASSERT_EQ(smu.size(), 14 + 2 * cutoffs.size());
        const double z = std::stod(row[3]), vk = std::stod(row[4]);
        ASSERT_GE(z, .01);
        ASSERT_GT(vk, 0);
        EXPECT_NEAR(std::stod(row[6]), vd, 1e-12);
        EXPECT_NEAR(std::stod(row[7]), m, 1e-6 * m);
        const double s2 = std::log(1 + vk / (m * m));
        EXPECT_NEAR(std::stod(row[8]), 100 * (1 - std::exp(-s2 / 2 - 1.28 * std::sqrt(s2))), 1e-4);
        EXPECT_NEAR(std::stod(row[9]), 100 * (bvl - vk) / bvl, 1e-4);
        EXPECT_NEAR(std::stod(smu[6]), vd, 1e-12);
        const double s = std::sqrt(std::log(1 + (vk + vd) / (m * m)));
        for (std::size_t k = 0; k < cutoffs.size(); ++k) {
          const double t = std::log(cutoffs[k] / z);
          const double share = std::stod(smu[14 + 2 * k]), grade = std::stod(smu[15 + 2 * k]);
          EXPECT_NEAR(share, 1 - phi(t / s + s / 2), 1e-6) << "cut-off " << cutoffs[k];
          EXPECT_NEAR(share * grade, z * (1 - phi(t / s - s / 2)), 1e-6 * (1 + z))
              << "cut-off " << cutoffs[k];
        }
      }
    }
    // The parcels share each kriged block's tonnage T (PROPGR) and metal T z (z its simple-kriging
    // estimate AUSK, at least .01) out over the seven classes between the cut-offs: with P0 = 1 and
    // G0 = z above cut-off 0 and nothing above the last class, sum TP_k = T and sum TP_k GP_k = T z,
    // whatever the lognormal gives each class. Classes are kept to four decimals: each TP_k and GP_k
    // is off by at most .00005, so the sums by 7 x .00005 (x (1 + the top class grade) for the metal).
    const Table kriged = demo_table("A1_krig_ALL1");
    const Table tpgp = demo_table("A1_tpgp_ALL1");
    ASSERT_GT(tpgp.rows(), 0u);
    const auto centre = [](const Table& model, std::size_t r) {
      return std::array<double, 3>{model.number(field(model, "XC"), r), model.number(field(model, "YC"), r),
                                   model.number(field(model, "ZC"), r)};
    };
    std::map<std::array<double, 3>, std::array<double, 2>> blocks;  // centre: T, z
    for (std::size_t r = 0; r < kriged.rows(); ++r)
      blocks[centre(kriged, r)] = {kriged.number(field(kriged, "PROPGR"), r),
                                   std::max(.01, kriged.number(field(kriged, "AUSK"), r))};
    for (std::size_t r = 0; r < tpgp.rows(); ++r) {
      const auto block = blocks.find(centre(tpgp, r));
      ASSERT_NE(block, blocks.end()) << "a parcel of no kriged block, row " << r;
      const auto [t, z] = block->second;
      double tonnes = 0, metal = 0, top_grade = 0;
      for (int k = 1; k <= 7; ++k) {
        const double tp = tpgp.number(field(tpgp, ("TP" + std::to_string(k)).c_str()), r);
        const double gp = tpgp.number(field(tpgp, ("GP" + std::to_string(k)).c_str()), r);
        tonnes += tp;
        metal += tp * gp;
        top_grade = std::max(top_grade, gp);
      }
      SCOPED_TRACE("block at X " + std::to_string(block->first[0]) + ", Y " +
                   std::to_string(block->first[1]) + ", Z " + std::to_string(block->first[2]));
      EXPECT_NEAR(tonnes, t, 7 * 5e-5);
      EXPECT_NEAR(metal, t * z, 7 * 5e-5 * (1 + top_grade));
    }
  });

  std::vector<ResourceRow> resource_table;  // res_log.csv's block of A1's final model
  step("Resource Reporting", [&] {
    // The resource table of A1's final model inside the project perimeter, at the demo's cut-offs,
    // with a density of 2.7 where the model carries none.
    ASSERT_EQ(road::resource_table(driver, "2.7"), "Complete");
    const auto table = resource_rows(testing_support::file_lines(drives, "C:\\proj\\res_log.csv"));
    resource_table = table;
    const std::vector<double> cutoffs{0, 0.5, 1, 1.5, 2, 3, 5};  // 0, then cur_cutoff.txt
    ASSERT_EQ(table.size(), cutoffs.size());

    // Each row from its definition over the final model's cells: the tonnes of the cells whose AU
    // reaches the cut-off (volume x proportion x density) and their tonnage-weighted AU.
    const Table model = demo_table("A1_finmod_p");
    for (std::size_t k = 0; k < cutoffs.size(); ++k) {
      SCOPED_TRACE("cut-off " + std::to_string(cutoffs[k]));
      double tonnes = 0, metal = 0;
      for (std::size_t r = 0; r < model.rows(); ++r) {
        const double au = model.number(field(model, "AU"), r);
        if (platform::dm::is_absent(au) || au < cutoffs[k]) continue;
        const double sg = model.find("SG") >= 0 ? model.number(field(model, "SG"), r) : 0;
        const double t = model.number(field(model, "XINC"), r) * model.number(field(model, "YINC"), r) *
                         model.number(field(model, "ZINC"), r) * model.number(field(model, "PROPG"), r) *
                         (sg > 0 && !platform::dm::is_absent(sg) ? sg : 2.7);
        tonnes += t;
        metal += t * au;
      }
      EXPECT_NEAR(table[k].cutoff, cutoffs[k], 1e-9);
      EXPECT_NEAR(table[k].tonnes, tonnes, 1e-4 * tonnes + 1e-6);
      if (tonnes > 0) {
        EXPECT_NEAR(table[k].grade, metal / tonnes, 1e-4 * metal / tonnes);
      }
      if (k > 0) {
        EXPECT_LE(table[k].tonnes, table[k - 1].tonnes);
      }
    }
    // Above cut-off 0: the whole reef, tonnage = volume x density = 509,760 m3 x 2.7 = 1,376,352 t.
    EXPECT_NEAR(table[0].tonnes, 1376352, 1e-4 * 1376352);
  });

  step("Resource (GP's and TP's)", [&] {
    // The grade-tonnage table of A1's final model with its workbook. The model carries no SG: every
    // cell is weighed at the default SG of 2.7. The kriged final model holds each cell whole in class 1
    // (TP1 = PROPG, GP1 = its estimate AU, TP2..TP7 = 0), so each cell counts, by its definition, above
    // the cut-offs (0, then cur_cutoff.txt) that its own grade GP1 reaches: per cut-off the tonnage of
    // those cells, XINC x YINC x ZINC x 2.7 x TP1, their metal (x GP1) and the grade metal / tonnage;
    // the table holds them in single precision (1 part in 10^5 here).
    road::grade_tonnage_table(driver, "2.7", "road_gtc.xlsm");
    const Table model = demo_table("A1_finmod_p");
    ASSERT_LT(model.find("SG"), 0) << "the demo's final model has an SG field after all";
    const std::vector<std::string> cutoffs{"0", "0.5", "1", "1.5", "2", "3", "5"};
    std::vector<double> tonnage(cutoffs.size()), metal(cutoffs.size());
    for (std::size_t r = 0; r < model.rows(); ++r) {
      for (int k = 2; k <= 7; ++k)
        ASSERT_EQ(model.number(field(model, ("TP" + std::to_string(k)).c_str()), r), 0) << "cell " << r;
      const double tp1 = model.number(field(model, "TP1"), r), gp1 = model.number(field(model, "GP1"), r);
      const double cell = model.number(field(model, "XINC"), r) * model.number(field(model, "YINC"), r) *
                          model.number(field(model, "ZINC"), r) * 2.7 * tp1;
      for (std::size_t c = 0; c < cutoffs.size(); ++c)
        if (gp1 >= std::stod(cutoffs[c])) {
          tonnage[c] += cell;
          metal[c] += cell * gp1;
        }
    }
    std::vector<std::vector<std::string>> rows;
    for (const std::string& line : testing_support::file_lines(drives, "C:\\proj\\whittle_log.csv")) {
      auto items = base::read_items(line);
      if (items.size() == 8 && base::trim(items[0]) == "A1_finmod_p" && base::trim(items[1]) != "Date")
        rows.push_back(items);
    }
    ASSERT_EQ(rows.size(), cutoffs.size());
    for (std::size_t k = 0; k < cutoffs.size(); ++k) {
      SCOPED_TRACE("cut-off " + cutoffs[k]);
      EXPECT_EQ(base::trim(rows[k][2]), cutoffs[k]);
      EXPECT_NEAR(std::stod(rows[k][3]), tonnage[k], 1e-5 * tonnage[0]);
      if (tonnage[k] > 0) {
        EXPECT_NEAR(std::stod(rows[k][4]), metal[k] / tonnage[k], 1e-5 * metal[k] / tonnage[k]);
      }
    }
    // The whole reef above cut-off 0: its proportions add up to its volume, 509,760 m3 x 2.7; above
    // 1 g/t part of it and not nothing (the demo's grades are drawn with a mean of 2.47 g/t).
    EXPECT_NEAR(tonnage[0], 1376352, 1e-4 * 1376352);
    EXPECT_GT(tonnage[2], 0.1 * tonnage[0]);
    EXPECT_LT(tonnage[2], tonnage[0]);
    EXPECT_TRUE(base::file_exists("C:\\proj\\road_gtc.xlsm"));

    // The two tables of one model agree: the grade-tonnage table and the resource table (res_log.csv)
    // report the same tonnes and grade above 0, 0.5, 1 and 5 g/t.
    ASSERT_EQ(resource_table.size(), cutoffs.size());
    for (const std::size_t k : {0u, 1u, 2u, 6u}) {
      SCOPED_TRACE("both tables at cut-off " + cutoffs[k]);
      EXPECT_NEAR(resource_table[k].cutoff, std::stod(cutoffs[k]), 1e-9);
      EXPECT_NEAR(std::stod(rows[k][3]), resource_table[k].tonnes, 1e-4 * resource_table[0].tonnes);
      if (resource_table[k].tonnes > 0) {
        EXPECT_NEAR(std::stod(rows[k][4]), resource_table[k].grade, 1e-4 * resource_table[k].grade);
      }
    }
  });
}

}  // namespace
