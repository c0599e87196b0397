#pragma once
// Final models written cell by cell into the project, for the dilution carried out by the stand-in:
// a prototype of the test's cells, then each model one record per cell placed on it (IJK and the
// cell sizes from the prototype), with the fields named and TP1..TP7, GP1..GP7 0 where not named.
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "shared/helpers_fixture.h"
#include "support/shell_windows.h"

namespace combination_testing {

class FinalModelCells : public helpers_testing::HelpersTest {
 protected:
  using Lines = std::vector<std::string>;

  // The prototype's answers after "'N' 'N'": origin, cell sizes, cell counts.
  explicit FinalModelCells(const std::string& prototype) {
    testing_support::register_shell_windows();
    host->running = true;
    g_time_delay = 1;
    std::ofstream(base::resolve("C:\\proj\\OXV.mdb")) << "";
    std::ofstream(base::resolve("C:\\proj\\reef_4.txt")) << "A1\r\nB\r\n";
    project.run("protom  &OUT=proto @ROTMOD=0 'N' 'N' " + prototype);
  }

  // `name` from `cells`, each its XC, YC, ZC and then its values of `fields`.
  void write_final_model(const std::string& name, const Lines& fields, const std::vector<Lines>& cells) {
    Lines all{"XC", "YC", "ZC"};
    for (const char* prefix : {"TP", "GP"})
      for (int j = 1; j <= 7; ++j) all.push_back(prefix + std::to_string(j));
    for (const std::string& f : fields)
      if (std::find(all.begin(), all.end(), f) == all.end()) all.push_back(f);
    std::vector<Lines> rows;
    for (const Lines& c : cells) {
      Lines row{c[0], c[1], c[2]};
      row.resize(all.size(), "0");
      for (std::size_t i = 0; i < fields.size(); ++i)
        row[static_cast<std::size_t>(std::find(all.begin(), all.end(), fields[i]) - all.begin())] = c[i + 3];
      rows.push_back(row);
    }
    project.write_table("_cells", all, rows);
    project.run("ijkgen  &PROTO=proto &IN=_cells &OUT=_placed *X=XC *Y=YC *Z=ZC");
    project.run("sort  &IN=_placed &OUT=" + name + " *KEY1=IJK");
  }
};

}  // namespace combination_testing
