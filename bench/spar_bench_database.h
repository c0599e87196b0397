#pragma once
// The project database C:\proj\OXV.mdb with a Spar table holding the search parameters of reef A1,
// domain 1, dip domain 1, AU (SREFNUM 11, VREFNUM 2, search distances 100 x 60 x 5).
#include <memory>
#include <vector>

#include "estimation/search_parameters.h"
#include "platform/database.h"

namespace bench_support {

inline std::unique_ptr<platform::Database> database_with_spar_of_a1() {
  auto db = platform::create_database("C:\\proj\\OXV.mdb");
  std::vector<platform::FieldDef> spar{{"REEF", platform::FieldType::Text, 20},
                                       {"DOMAIN", platform::FieldType::Long, 0},
                                       {"DIPDOMAIN", platform::FieldType::Long, 0},
                                       {"INTERP", platform::FieldType::Text, 20}};
  for (std::size_t f = 4; f < kSparFieldNames.size(); ++f)
    spar.push_back({kSparFieldNames[f], platform::FieldType::Double, 0});
  db->create_table({"Spar", spar});
  std::vector<platform::Value> row{platform::Value("A1"), platform::Value(1), platform::Value(1),
                                   platform::Value("AU")};
  for (double v : {11., 2., 100., 60., 5., 35., 0., 0., 3., 1., 2., 4., 20., 2., 4., 20., 3., 2., 20., 4.})
    row.emplace_back(v);
  db->execute("INSERT INTO Spar VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)", row);
  return db;
}

}  // namespace bench_support
