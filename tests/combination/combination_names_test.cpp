// The names a combination reads and writes, by operation code, site profile, rotation, run mode and
// geological model; and the site mining code of a reef.
#include "combination/combination_names.h"

#include <gtest/gtest.h>

namespace {

using Run = CombinationRun;

struct NameCase {
  const char* title;
  CombinationChoice choice;
  // grade model, geological model, prototype, combined model, final models, project code of the pass
  const char* grade;
  const char* geological;
  const char* prototype;
  const char* output;
  const char* final_p;
  const char* final_s;
  const char* project_code;
};

TEST(CombinationNames, FollowCodeProfileRotationRunAndModel) {
  const NameCase cases[] = {
      // The worked example: profile 3, code 7, composite type ALL1 (option 8), project code rr.
      {"code 7 model 1",
       {7, 3, false, Run::Form, 1, "", 8, "rr"},
       "A1_tpgp_ALL1",
       "A1_pgeom",
       "sprogeo",
       "rr_A1mod_ALL1",
       "",
       "",
       "rr"},
      {"code 7 model 2, sizes 10 10 5",
       {7, 3, false, Run::Form, 2, "10105", 8, "rr"},
       "A1_tpgp_ALL1",
       "A1_geo_10105",
       "sprogeo10105",
       "rr_A1mod10105_ALL1",
       "",
       "",
       "rr"},
      {"code 30 model 1",
       {30, 3, false, Run::Form, 1, "", 8, "rr"},
       "A1_krig_ALL1",
       "A1_pgeom",
       "sprogeo",
       "rr_A1mod_ALL1",
       "A1_finmod_p",
       "A1_finmod_s",
       "rr"},
      {"code 30 model 2: final models keep their names",
       {30, 3, false, Run::Form, 2, "10105", 8, "rr"},
       "A1_krig_ALL1",
       "A1_geo_10105",
       "sprogeo10105",
       "rr_A1mod10105_ALL1",
       "A1_finmod_p",
       "A1_finmod_s",
       "rr"},
      // The combined model of the rotated frame never writes over the unrotated one of its project code.
      {"code 30 rotated: inputs, final models and the combined model rt_",
       {30, 3, true, Run::Form, 1, "", 8, "rr"},
       "rt_A1_krig_ALL1",
       "rt_A1_pgeom",
       "rt_sprogeo",
       "rt_rr_A1mod_ALL1",
       "rt_A1_finmod_p",
       "rt_A1_finmod_s",
       "rr"},
      {"code 31 takes ldc whatever was chosen",
       {31, 3, false, Run::Form, 1, "", 8, "rr"},
       "A1_ldc_ALL1",
       "A1_pgeom",
       "sprogeo",
       "ldc_A1mod_ALL1",
       "",
       "",
       "ldc"},
      {"code 7, composite type ALL (option 3)",
       {7, 3, false, Run::Form, 1, "", 3, "rr"},
       "A1_tpgp_ALL",
       "A1_pgeom",
       "sprogeo",
       "rr_A1mod_ALL",
       "",
       "",
       "rr"},
      {"code 62 profile 6: st_, bl1, project code st",
       {62, 6, false, Run::Chain, 1, "", 8, ""},
       "st_A1_krig_bl1",
       "st_A1_pgeom",
       "st_sprogeo",
       "st_A1mod_bl1",
       "st_A1_finmod_p",
       "st_A1_finmod_s",
       "st"},
      {"code 62 wins over rotation",
       {62, 6, true, Run::Form, 1, "", 8, ""},
       "st_A1_krig_bl1",
       "st_A1_pgeom",
       "st_sprogeo",
       "st_A1mod_bl1",
       "st_A1_finmod_p",
       "st_A1_finmod_s",
       "st"},
      {"code 62 outside profile 6: all1",
       {62, 3, false, Run::Chain, 1, "", 8, ""},
       "st_A1_krig_all1",
       "st_A1_pgeom",
       "st_sprogeo",
       "st_A1mod_all1",
       "st_A1_finmod_p",
       "st_A1_finmod_s",
       "st"},
      {"profile 2 chain: gc names, the chain's ALL1 over the form's option",
       {30, 2, false, Run::Chain, 1, "", 3, "rr"},
       "A1_krig_ALL1",
       "A1_pgeom",
       "sprogeo",
       "gc_A1mod_ALL1",
       "A1_finmod_p",
       "A1_finmod_s",
       "rr"},
      {"profile 6 chain: BL1",
       {30, 6, false, Run::Chain, 1, "", 8, ""},
       "A1_krig_BL1",
       "A1_pgeom",
       "sprogeo",
       "gc_A1mod_BL1",
       "A1_finmod_p",
       "A1_finmod_s",
       "gc"},
      {"profile 6 form run: gc without the form, the chosen type",
       {30, 6, false, Run::Form, 1, "", 12, ""},
       "A1_krig_BL1",
       "A1_pgeom",
       "sprogeo",
       "gc_A1mod_BL1",
       "A1_finmod_p",
       "A1_finmod_s",
       "gc"},
      {"chain run of code 7 model 3",
       {7, 5, false, Run::Chain, 3, "20205", 8, "kb"},
       "A1_tpgp_ALL1",
       "A1_geo_20205",
       "sprogeo20205",
       "gc_A1mod20205_ALL1",
       "",
       "",
       "kb"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    const CombinationNames n = combination_names(c.choice, "A1");
    EXPECT_EQ(n.grade_model, c.grade);
    EXPECT_EQ(n.geological_model, c.geological);
    EXPECT_EQ(n.prototype, c.prototype);
    EXPECT_EQ(n.output, c.output);
    EXPECT_EQ(n.final_p, c.final_p);
    EXPECT_EQ(n.final_s, c.final_s);
    EXPECT_EQ(n.project_code, c.project_code);
  }
}

CombinationChoice choice(std::int16_t op_code, std::int16_t site_profile, Run run = Run::Form) {
  CombinationChoice c;
  c.op_code = op_code;
  c.site_profile = site_profile;
  c.run = run;
  return c;
}

TEST(CombinationNames, TheProjectCodeFormIsAskedOutsideProfile6AndCode62) {
  EXPECT_TRUE(asks_project_code(choice(7, 3)));
  EXPECT_TRUE(asks_project_code(choice(31, 1)));
  EXPECT_TRUE(asks_project_code(choice(30, 2, Run::Chain)));  // chains of profiles 1 to 5 still ask
  EXPECT_FALSE(asks_project_code(choice(30, 6)));
  EXPECT_FALSE(asks_project_code(choice(62, 3)));
}

TEST(CombinationNames, MiningCodeOfTheReef) {
  const std::pair<const char*, int> cases[] = {
      {"OX", 1}, {"MX", 2},  {"SS", 3}, {"HY", 4}, {"HO", 4},
      {"HN", 4}, {"HS", 4},  {"HA", 4}, {"HB", 4}, {"ox", 0},  // exact case
      {"XX", 0}, {"OXA", 0}, {"", 0},
  };
  for (const auto& [reef, code] : cases) EXPECT_EQ(mining_code(reef), code) << reef;
}

}  // namespace
