// The site grade-control models carried out by the Datamine stand-in: the zones' final models folded
// with the site grades weighted by PROPG, the merge with the resource model lucmod10, the mine-planning
// export and the two updates, with the command texts they send and the cases that stop them.
#include "combination/site_gc_models.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/drives.h"
#include "gradecontrol/frm_flag.h"
#include "platform/datamine/engine.h"
#include "platform/forms/box_check.h"
#include "shared/box_rules.h"
#include "shared/frm_reefs.h"
#include "shared/helpers_fixture.h"
#include "shell/step_registry.h"

namespace {

using platform::dm::Table;
using Lines = std::vector<std::string>;

// Stands for the site suite's form: the level boxes of both frames and the cumulative model, with the
// captions and rules the form declares for them.
class SuiteForm : public forms::Form {
 public:
  static constexpr const char* form_name = "vantor";
  SuiteForm() : Form(form_name) {
    set_caption("Vantor Main Menu System");
    forms::accepts(Text7, elevation_rule(), "Top Level (m)");
    forms::accepts(Text5, elevation_rule(), "Base Level (m)");
    forms::accepts(Text13, elevation_rule(), "Short Term - Top Level (m)");
    forms::accepts(Text12, elevation_rule(), "Short Term - Base Level (m)");
    forms::accepts(Text16, file_name_rule(), "Cumulative GC Model");
    Text7.set_text("3970");
    Text5.set_text("3800");
    Text13.set_text("3970");
    Text12.set_text("3800");
    Text16.set_text("gcbm_month09");
  }
  forms::TextBox Text7{*this, "Text7"};    // "Top Level (m)"
  forms::TextBox Text5{*this, "Text5"};    // "Base Level (m)"
  forms::TextBox Text13{*this, "Text13"};  // short term "Top Level (m)"
  forms::TextBox Text12{*this, "Text12"};  // short term "Base Level (m)"
  forms::TextBox Text16{*this, "Text16"};  // "Cumulative GC Model"
};

// A model cell: centre and site fields (absent as "-").
struct Cell {
  double x, z;
  std::vector<std::string> values;
};

class SiteModels : public helpers_testing::HelpersTest {
 protected:
  SiteModels() {
    host->running = true;
    g_time_delay = 10;
    g_site_profile = 6;
    g_op_code = 1;
    std::ofstream(base::resolve("C:\\proj\\reef_4.txt"), std::ios::binary) << "OX\r\nA\r\nMB\r\n";
    std::ofstream(base::resolve("C:\\proj\\OXV.mdb"), std::ios::binary) << "";  // frm_flag's load reads it
    shell::register_step_form<SuiteForm>();
    recorder.on_command("", [this](const std::string& text) {
      sent.push_back(text);
      if (run_engine) platform::dm::run_standin_command(text);
    });
    // 10 m cells, four along X from 0 and twenty up from Z 3800.
    project.run("protom  &OUT=proto @ROTMOD=0 'N' 'N' '0' '0' '3800' '10' '10' '10' '4' '1' '20'");
  }

  void tick(std::initializer_list<int> boxes) {
    for (int box : boxes) forms::instance<frm_reefs>().rcb[box].set_value(forms::vbChecked);
  }
  SuiteForm& suite() { return forms::instance<SuiteForm>(); }

  // A model on the prototype with the given fields beside XC, YC (5), ZC.
  void write_model(const std::string& name, const Lines& fields, const std::vector<Cell>& cells) {
    Lines all{"XC", "YC", "ZC"};
    all.insert(all.end(), fields.begin(), fields.end());
    std::vector<Lines> rows;
    for (const Cell& c : cells) {
      Lines row{std::to_string(c.x), "5", std::to_string(c.z)};
      row.insert(row.end(), c.values.begin(), c.values.end());
      rows.push_back(row);
    }
    project.write_table("_cells", all, rows);
    project.run("ijkgen  &PROTO=proto &IN=_cells &OUT=_placed *X=XC *Y=YC *Z=ZC");
    project.run("sort  &IN=_placed &OUT=" + name + " *KEY1=IJK");
  }
  // A rectangle X 0..x1, Y 0..10 at level z as perimeter `pvalue`, with a REEF code when given.
  static std::vector<Lines> rectangle(int pvalue, double x1, double z, const std::string& reef = "") {
    std::vector<Lines> points;
    int ptn = 0;
    for (auto [x, y] : {std::pair{0.0, 0.0}, {x1, 0.0}, {x1, 10.0}, {0.0, 10.0}}) {
      Lines p{std::to_string(pvalue), std::to_string(++ptn), std::to_string(x), std::to_string(y),
              std::to_string(z)};
      if (!reef.empty()) p.push_back(reef);
      points.push_back(p);
    }
    return points;
  }

  double value(const Table& t, const char* field, std::size_t row) {
    const int f = t.find(field);
    EXPECT_GE(f, 0) << field;
    return f < 0 ? -999 : t.number(static_cast<std::size_t>(f), row);
  }
  bool sent_any(const std::string& part) const {
    return std::any_of(sent.begin(), sent.end(),
                       [&](const std::string& c) { return c.find(part) != c.npos; });
  }
  std::string log_text() const { return project.read_text("combined_model_log.txt"); }

  // Runs a step with a fresh list of the commands it sends.
  void step(void (*routine)()) {
    sent.clear();
    routine();
  }

  platform::DatamineRecorder recorder;
  Lines sent;
  bool run_engine = true;  // the stand-in carries the commands out
};

// ---- m_combine_gc_reefs_p018 ------------------------------------------------------------------

struct NameCase {
  const char* name;
  int site_profile;
  int op_code;
  int flag_option;  // 0: frm_flag not loaded; 6 "Un Dil"; 7 "Dil"
  Lines models;
  Lines sub_celled;
  const char* output;
  const char* sub_celled_output;
};

class SiteCombinationNames : public SiteModels, public ::testing::WithParamInterface<NameCase> {};

TEST_P(SiteCombinationNames, FollowProfileCodeAndDilution) {
  const NameCase& c = GetParam();
  g_site_profile = c.site_profile;
  g_op_code = c.op_code;
  tick({1, 3});
  if (c.flag_option) {
    auto& flag = forms::instance<frm_flag>();
    flag.load();
    (c.flag_option == 6 ? flag.Option6 : flag.Option7).set_value(true);
  }
  const SiteCombination got = site_combination();
  EXPECT_EQ(got.models, c.models);
  EXPECT_EQ(got.sub_celled, c.sub_celled);
  EXPECT_EQ(got.output, c.output);
  EXPECT_EQ(got.sub_celled_output, c.sub_celled_output);
  if (!c.flag_option) {
    const forms::Form* flag = forms::find_form("frm_flag");
    EXPECT_FALSE(flag && flag->loaded()) << "frm_flag is read only when it is loaded";
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, SiteCombinationNames,
                         ::testing::Values(NameCase{"SiteGradeControl",
                                                    6,
                                                    1,
                                                    0,
                                                    {"OX_finmod_p", "MB_finmod_p"},
                                                    {"OX_finmod_s", "MB_finmod_s"},
                                                    "gc_combined_p",
                                                    "gc_combined_s"},
                                           NameCase{"SiteShortTerm",
                                                    6,
                                                    62,
                                                    0,
                                                    {"st_OX_finmod_p", "st_MB_finmod_p"},
                                                    {"st_OX_finmod_s", "st_MB_finmod_s"},
                                                    "st_combined_p",
                                                    "st_combined_s"},
                                           NameCase{"Profile2UnDil",
                                                    2,
                                                    1,
                                                    6,
                                                    {"OX_finmod", "MB_finmod"},
                                                    {"OX_finmos", "MB_finmos"},
                                                    "gc_combined_undil",
                                                    "gc_combined_s"},
                                           NameCase{"Profile2Dil",
                                                    2,
                                                    1,
                                                    7,
                                                    {"OX_dil_mod", "MB_dil_mod"},
                                                    {"OX_dil_mos", "MB_dil_mos"},
                                                    "gc_combined_dil",
                                                    "gc_combined_s"},
                                           NameCase{"Profile2DilShortTerm",
                                                    2,
                                                    62,
                                                    7,
                                                    {"OX_dil_mod", "MB_dil_mod"},
                                                    {"OX_dil_mos", "MB_dil_mos"},
                                                    "gc_combined_dil",
                                                    "st_combined_s"},
                                           NameCase{"Profile6UnDilLoaded",
                                                    6,
                                                    1,
                                                    6,
                                                    {"OX_finmod", "MB_finmod"},
                                                    {"OX_finmos", "MB_finmos"},
                                                    "gc_combined_p",
                                                    "gc_combined_s"}),
                         [](const auto& info) { return std::string(info.param.name); });

const Lines kSiteFields{"PROPG", "AUTOT", "CUTOT", "STOT", "FETOT"};

TEST_F(SiteModels, ZonesFoldWithGradesWeightedByProportion) {
  // Zone OX and zone A share cells 1 (X 5) and 2 (X 15); cell 3 (X 25) is OX's only.
  write_model("OX_finmod_p", kSiteFields,
              {{5, 3805, {".3", "1", "0", "0", "0"}},
               {15, 3805, {".6", "1", "2", "0", "0"}},
               {25, 3805, {".5", "4", "-", "1", "2"}}});
  write_model("A_finmod_p", kSiteFields,
              {{5, 3805, {".4", "2", "0", "0", "0"}}, {15, 3805, {".7", "2", "1", "0", "0"}}});
  write_model("OX_finmod_s", {"AUTOT"}, {{5, 3805, {"1"}}});
  write_model("A_finmod_s", {"AUTOT"}, {{35, 3805, {"2"}}});
  tick({1, 2});
  step(m_combine_gc_reefs_p018);
  ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;
  EXPECT_EQ(g_step_done, kTrue);

  const Table out = project.read_table("gc_combined_p");
  ASSERT_EQ(out.rows(), 3u);
  // Worked by hand, grades weighted by the zones' proportions:
  //   cell 1: PROPG .3 + .4 = .7, not above 1: FLAG 0; AUTOT = (1 x .3 + 2 x .4) / .7 = 1.1 / .7
  //           = 1.5714286.
  //   cell 2: .6 + .7 = 1.3 > 1: FLAG 1, TFAC = 1 / 1.3 = .7692308, PROPG = 1.3 x TFAC = 1;
  //           AUTOT = (1 x .6 + 2 x .7) / 1.3 = 2 / 1.3 = 1.5384615; CUTOT = (2 x .6 + 1 x .7) / 1.3
  //           = 1.9 / 1.3 = 1.4615385.
  //   cell 3: A holds nothing there: PROPG .5, AUTOT (4 x .5 + 0) / .5 = 4, STOT 1, FETOT 2; its
  //           absent CUTOT counts as 0.
  struct Expected {
    const char* field;
    double cell1, cell2, cell3;
  };
  const Expected expected[] = {{"PROPG", .7, 1, .5},       {"FLAG", 0, 1, 0}, {"AUTOT", 1.1 / .7, 2 / 1.3, 4},
                               {"CUTOT", 0, 1.9 / 1.3, 0}, {"STOT", 0, 0, 1}, {"FETOT", 0, 0, 2}};
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.field);
    EXPECT_NEAR(value(out, e.field, 0), e.cell1, 1e-6);
    EXPECT_NEAR(value(out, e.field, 1), e.cell2, 1e-6);
    EXPECT_NEAR(value(out, e.field, 2), e.cell3, 1e-6);
  }
  EXPECT_NEAR(value(out, "TFAC", 1), 1 / 1.3, 1e-6);
  for (const char* gone : {"XPROPG", "XAUTOT", "TOTPROP"}) EXPECT_LT(out.find(gone), 0) << gone;
  // The sub-celled models added together, unweighted: OX's cell and A's.
  EXPECT_EQ(project.column("gc_combined_s", "AUTOT"), (Lines{"1", "2"}));
  // The log: the models, then the closing line of 44 dashes.
  const std::string log_file = log_text();
  EXPECT_NE(log_file.find("T1OX_finmod_p"), std::string::npos);
  EXPECT_NE(log_file.find("A_finmod_p"), std::string::npos);
  EXPECT_NE(log_file.find(std::string(44, '-') + "\r\n"), std::string::npos);

  // The commands of the merge, as sent.
  const Lines merge{
      "copy  &IN=A_finmod_p &OUT=_tmp2",
      "extra  &IN=_tmp1 &OUT=_tmp1b @ECHO=0 'IF (AUTOT==absent())' 'AUTOT=0' 'END' 'IF (CUTOT==absent())' "
      "'CUTOT=0' 'END' 'IF (STOT==absent())' 'STOT=0' 'END' 'IF (FETOT==absent())' 'FETOT=0' 'END' '' 'GO'",
      "extra  &IN=_tmp2 &OUT=_tmp2b @ECHO=0 'IF (AUTOT==absent())' 'AUTOT=0' 'END' 'IF (CUTOT==absent())' "
      "'CUTOT=0' 'END' 'IF (STOT==absent())' 'STOT=0' 'END' 'IF (FETOT==absent())' 'FETOT=0' 'END' '' 'GO'",
      "dmedit  &IN=_tmp1b @ECHO=0 @PRINT=0 'C' 'PROPG' 'XPROPG' 'C' 'AUTOT' 'XAUTOT' 'C' 'CUTOT' 'XCUTOT' "
      "'C' "
      "'STOT' 'XSTOT' 'C' 'FETOT' 'XFETOT' 'E'",
      "addmod  &IN1=_tmp1b &IN2=_tmp2b &OUT=_tmpm @TOLERNCE=0.00001",
      "extra  &IN=_tmpm &OUT=_tmpm1 @ECHO=0 'IF (PROPG==absent())' 'PROPG=0' 'END' 'IF (AUTOT==absent())' "
      "'AUTOT=0' 'END' 'IF (CUTOT==absent())' 'CUTOT=0' 'END' 'IF (STOT==absent())' 'STOT=0' 'END' 'IF "
      "(FETOT==absent())' 'FETOT=0' 'END' '' 'GO'",
      "extra  &IN=_tmpm1 &OUT=_tmpm2 @ECHO=0 'IF (XPROPG==absent())' 'XPROPG=0' 'END' 'IF "
      "(XAUTOT==absent())' 'XAUTOT=0' 'END' 'IF (XCUTOT==absent())' 'XCUTOT=0' 'END' 'IF (XSTOT==absent())' "
      "'XSTOT=0' 'END' 'IF (XFETOT==absent())' 'XFETOT=0' 'END' '' 'GO'",
      "extra  &IN=_tmpm2 &OUT=_tmpm1 @ECHO=0 'FLAG=0' 'TOTPROP=PROPG+XPROPG' "
      "'AUTOT=((AUTOT*PROPG)+(XAUTOT*XPROPG))/TOTPROP' 'CUTOT=((CUTOT*PROPG)+(XCUTOT*XPROPG))/TOTPROP' "
      "'STOT=((STOT*PROPG)+(XSTOT*XPROPG))/TOTPROP' 'FETOT=((FETOT*PROPG)+(XFETOT*XPROPG))/TOTPROP' '' 'GO'",
      "extra  &IN=_tmpm1 &OUT=_tmpm2 @ECHO=0 'FLAG=0' 'PROPG=TOTPROP' 'IF (TOTPROP>1)' 'FLAG=1' "
      "'TFAC=1/TOTPROP' 'PROPG=TOTPROP*TFAC' 'END' '' 'GO'",
      "extra  &IN=_tmpm2 &OUT=_tmp1 @ECHO=0 'ERASE (XAUTOT,XCUTOT,XSTOT,XFETOT,XPROPG,TOTPROP)' '' 'GO'",
      "copy  &IN=_tmp1 &OUT=gc_combined_p",
      "copy  &IN=OX_finmod_s &OUT=_tmpm",
      "addmod  &IN1=_tmpm &IN2=A_finmod_s &OUT=_tmpm1 @TOLERNCE=0.00001",
      "copy  &IN=_tmpm1 &OUT=_tmpm",
      "copy  &IN=_tmpm &OUT=gc_combined_s"};
  ASSERT_EQ(sent.size(), merge.size() + 2);
  EXPECT_EQ(Lines(sent.begin(), sent.begin() + 2),
            (Lines{"unload-all-data", "copy  &IN=OX_finmod_p &OUT=_tmp1"}));
  EXPECT_EQ(Lines(sent.begin() + 2, sent.end()), merge);
}

TEST_F(SiteModels, ShortTermRunFoldsTheShortTermZones) {
  g_op_code = 62;
  for (const char* zone : {"st_OX", "st_A", "st_MB"}) {
    write_model(std::string(zone) + "_finmod_p", kSiteFields, {{5, 3805, {".2", "1", "1", "1", "1"}}});
    write_model(std::string(zone) + "_finmod_s", {"AUTOT"}, {{5, 3805, {"1"}}});
  }
  tick({1, 2, 3});
  step(m_combine_gc_reefs_p018);
  ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;
  EXPECT_EQ(g_step_done, kTrue);
  // Three zones of .2 each: PROPG .6, every grade (1 x .2 + 1 x .2 + 1 x .2) / .6 = 1.
  const Table out = project.read_table("st_combined_p");
  ASSERT_EQ(out.rows(), 1u);
  EXPECT_NEAR(value(out, "PROPG", 0), .6, 1e-9);
  EXPECT_NEAR(value(out, "AUTOT", 0), 1, 1e-9);
  EXPECT_TRUE(project.has_table("st_combined_s"));
  EXPECT_TRUE(sent_any("addmod  &IN1=_tmpm &IN2=st_MB_finmod_s &OUT=_tmpm1"));
  EXPECT_FALSE(project.has_table("gc_combined_p"));
}

TEST_F(SiteModels, MissingZoneModelsOrNoZoneWriteNothing) {
  write_model("OX_finmod_p", kSiteFields, {{5, 3805, {".3", "1", "0", "0", "0"}}});
  write_model("OX_finmod_s", {"AUTOT"}, {{5, 3805, {"1"}}});
  write_model("gc_combined_p", {"AUTOT"}, {{5, 3805, {"9"}}});  // an earlier run's output
  write_model("_tmp1", {"AUTOT"}, {{5, 3805, {"8"}}});          // and its scratch
  step(m_combine_gc_reefs_p018);
  EXPECT_EQ(g_step_done, kFalse);
  EXPECT_EQ(log_text(), "No zone is ticked: nothing was combined.\r\n");

  tick({1, 2});  // A has no final models
  step(m_combine_gc_reefs_p018);
  EXPECT_EQ(g_step_done, kFalse);
  EXPECT_NE(log_text().find("Missing zone models: A_finmod_p.dm, A_finmod_s.dm. Nothing was combined."),
            std::string::npos);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(project.column("gc_combined_p", "AUTOT"), Lines{"9"});
}

// ---- m_qy_gc_res_p037 -------------------------------------------------------------------------

class ResourceMerge : public SiteModels {
 protected:
  ResourceMerge() {
    // The resource model on the grade prototype: a below the band, b and c in OX's slice, d east of
    // the project perimeter, e in A's slice, f in MB's (not ticked), g above the band.
    write_model("lucmod10", {"AUTOT", "CUTOT", "STOT"},
                {{5, 3805, {"1", "1", "1"}},
                 {5, 3825, {"1", ".3", ".2"}},
                 {15, 3825, {"1.5", ".4", ".1"}},
                 {35, 3825, {"7", "7", "7"}},
                 {25, 3835, {"3", ".5", ".3"}},
                 {25, 3845, {"4", "4", "4"}},
                 {5, 3965, {"9", "9", "9"}}});
    project.run("copy  &IN=proto &OUT=gc_sprogr");
    auto project_perimeter = rectangle(1, 30, 3800);
    project.write_table("gc_project_per", {"PVALUE", "PTN", "XP", "YP", "ZP"}, project_perimeter);
    std::vector<Lines> reefs;
    for (const auto& part :
         {rectangle(1, 40, 3820, "OX"), rectangle(2, 40, 3830, "A"), rectangle(3, 40, 3840, "MB")})
      reefs.insert(reefs.end(), part.begin(), part.end());
    project.write_table("REEF_per", {"PVALUE", "PTN", "XP", "YP", "ZP", "REEF:A8"}, reefs);
    // The grade-control model: one cell shared with the resource (its CUTOT absent), one its own.
    write_model("gc_combined_s", {"AUTOT", "CUTOT", "STOT"},
                {{5, 3825, {"2", "-", ".5"}}, {15, 3855, {"5", ".6", ".7"}}});
  }
  // The first record centred at X x and level z (Y 5), or rows() when there is none.
  std::size_t record_at(const Table& model, double x, double z) {
    std::size_t r = 0;
    while (r < model.rows() && !(value(model, "XC", r) == x && value(model, "ZC", r) == z)) ++r;
    return r;
  }
};

TEST_F(ResourceMerge, ResourceFillsWhatTheGradeControlModelLeavesAbsent) {
  tick({1, 2});
  driver.expect_message("Combined Grade and Resource model is gc_combined.dm");
  step(m_qy_gc_res_p037);
  ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;
  EXPECT_EQ(g_step_done, kTrue);
  // The band 3970 / 3800 narrowed by 10 m: ZC below 3960 and above 3810.
  EXPECT_TRUE(sent_any("copy  &IN=_tmp &OUT=_tmp1 {ZC<3960, ZC>3810}"));

  // Worked by hand: b, c (OX) and e (A) are the resource part; the grade-control cell at b keeps its
  // AUTOT 2 and STOT .5 and takes the resource CUTOT .3; c and e are resource values; the
  // grade-control cell of its own is as it was.
  const Table out = project.read_table("gc_combined");
  struct Expected {
    double x, z, autot, cutot, stot;
    const char* reef;
  };
  const Expected expected[] = {{5, 3825, 2, .3, .5, "OX"},
                               {15, 3825, 1.5, .4, .1, "OX"},
                               {25, 3835, 3, .5, .3, "A"},
                               {15, 3855, 5, .6, .7, ""}};
  ASSERT_EQ(out.rows(), std::size(expected));
  for (const Expected& e : expected) {
    SCOPED_TRACE(std::to_string(e.x) + " " + std::to_string(e.z));
    const std::size_t r = record_at(out, e.x, e.z);
    ASSERT_LT(r, out.rows());
    EXPECT_NEAR(value(out, "AUTOT", r), e.autot, 1e-9);
    EXPECT_NEAR(value(out, "CUTOT", r), e.cutot, 1e-9);
    EXPECT_NEAR(value(out, "STOT", r), e.stot, 1e-9);
    EXPECT_EQ(out.text(static_cast<std::size_t>(out.find("REEF")), r), e.reef);
  }
  for (const char* gone : {"AUTOTR", "CUTOTR", "STOTR"}) EXPECT_LT(out.find(gone), 0) << gone;
  for (const char* scratch : {"_tresm", "_tmpm", "_tmpms", "_tmp", "_tmp1"})
    EXPECT_FALSE(project.has_table(scratch)) << scratch;
}

// The grade-control model of cell b holds only its lower 6 m (3820-3826, density 2.65), as a model
// cut at the topography does: the resource model's 4 m above (3826-3830) is air or ground already
// mined, not ore, and carries no density. The combined model keeps the grade-control piece alone in
// that cell (its CUTOT .3 still from the resource) and the resource cells the grade-control model
// does not reach (c and e) whole: 4 records, where the piece above made a fifth.
TEST_F(ResourceMerge, TheResourceFillsNoPartOfACellTheGradeControlModelHolds) {
  write_model("_gcwhole", {"AUTOT", "CUTOT", "STOT", "SG"},
              {{5, 3825, {"2", "-", ".5", "2.65"}}, {15, 3855, {"5", ".6", ".7", "2.65"}}});
  project.run("extra  &IN=_gcwhole &OUT=gc_combined_s @ECHO=0 'IF (XC==5)' 'ZINC=6' 'ZC=3823' 'END' '' 'GO'");
  tick({1, 2});
  driver.expect_message("Combined Grade and Resource model is gc_combined.dm");
  step(m_qy_gc_res_p037);
  ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;
  const Table out = project.read_table("gc_combined");
  struct Expected {
    double x, z, zinc, cutot, sg;  // sg -1: a resource cell, whose model has no density
  };
  const Expected expected[] = {
      {5, 3823, 6, .3, 2.65}, {15, 3825, 10, .4, -1}, {25, 3835, 10, .5, -1}, {15, 3855, 10, .6, 2.65}};
  ASSERT_EQ(out.rows(), std::size(expected));
  for (const Expected& e : expected) {
    SCOPED_TRACE(std::to_string(e.x) + " " + std::to_string(e.z));
    const std::size_t r = record_at(out, e.x, e.z);
    ASSERT_LT(r, out.rows());
    EXPECT_NEAR(value(out, "ZINC", r), e.zinc, 1e-9);
    EXPECT_NEAR(value(out, "CUTOT", r), e.cutot, 1e-9);
    if (e.sg > 0) {
      EXPECT_NEAR(value(out, "SG", r), e.sg, 1e-9);
    }
  }
  for (const char* gone : {"GCPART", "GCCELL"}) EXPECT_LT(out.find(gone), 0) << gone;
  for (const char* scratch : {"_tgcs", "_tgch", "_tgcc", "_tmpj", "_tmpk"})
    EXPECT_FALSE(project.has_table(scratch)) << scratch;
}

// The earlier gc_combined goes before the package writes this run's, so that the mine-planning export
// never cuts it as this run's; a package that then writes none stops the run, whose words say the
// earlier model was removed.
TEST_F(ResourceMerge, AMergeThatWritesNoModelSaysTheEarlierOneWasRemoved) {
  write_model("gc_combined", {"AUTOT"}, {{5, 3825, {"8"}}});
  // The package carries out the delete and nothing after it.
  recorder.on_command("delete  &IN=gc_combined @CONFIRM=0",
                      [this](const std::string&) { run_engine = false; });
  tick({1, 2});
  step(m_qy_gc_res_p037);
  ASSERT_EQ(log->entries().size(), 1u);
  ASSERT_FALSE(driver.notices().empty());
  EXPECT_TRUE(driver.notices().back().text.ends_with(
      "the package wrote no gc_combined\nThe earlier gc_combined was removed before the run wrote its own, "
      "so that it is not taken for this run's."))
      << driver.notices().back().text;
  EXPECT_FALSE(project.has_table("gc_combined"));
  EXPECT_EQ(g_step_done, kFalse);
}

TEST_F(ResourceMerge, ReefsInTheLastBoxesCountAndAHalfMetreBandIsKept) {
  // Reef codes of boxes 1..39: Z1..Z37, then OX and A in boxes 38 and 39.
  std::string codes;
  for (int i = 1; i <= 37; ++i) codes += "Z" + std::to_string(i) + "\r\n";
  std::ofstream(base::resolve("C:\\proj\\reef_4.txt"), std::ios::binary) << codes << "OX\r\nA\r\n";
  tick({38, 39});
  suite().Text7.set_text("3970.5");
  driver.expect_message("Combined Grade and Resource model is gc_combined.dm");
  step(m_qy_gc_res_p037);
  ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;
  EXPECT_TRUE(sent_any("copy  &IN=_tmp &OUT=_tmp1 {ZC<3960.5, ZC>3810}"));
  EXPECT_TRUE(sent_any("{REEF='OX'}"));
  EXPECT_TRUE(sent_any("addmod  &IN1=_tmpadd &IN2=_tmps &OUT=_tmp @TOLERNCE=0.001"));
  EXPECT_EQ(project.read_table("gc_combined").rows(), 4u);
}

TEST_F(ResourceMerge, ShortTermRunReadsTheShortTermFilesAndSaysNothing) {
  g_op_code = 62;
  project.run("copy  &IN=gc_combined_s &OUT=st_combined_s");
  project.run("copy  &IN=gc_sprogr &OUT=st_sprogr");
  project.run("copy  &IN=gc_project_per &OUT=st_project_per");
  suite().Text13.set_text("3900");
  tick({1});
  step(m_qy_gc_res_p037);
  ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;
  EXPECT_EQ(g_step_done, kTrue);
  EXPECT_TRUE(sent_any("selexy  &IN=lucmod10 &PERIM=st_project_per &OUT=_tmp"));
  EXPECT_TRUE(sent_any("{ZC<3890, ZC>3810}"));
  EXPECT_TRUE(sent_any("slimod  &PROTO=st_sprogr &IN=_tresm &OUT=_tmpm"));
  EXPECT_TRUE(project.has_table("st_combined"));
}

struct Refusal {
  const char* name;
  std::vector<const char*> removed;
  std::vector<int> reefs;
  const char* top;
  const char* message;
};

class ResourceMergeRefusals : public ResourceMerge, public ::testing::WithParamInterface<Refusal> {};

TEST_P(ResourceMergeRefusals, NothingIsSent) {
  const Refusal& c = GetParam();
  project.run("copy  &IN=gc_combined_s &OUT=_tmpadd");  // an earlier run's scratch
  for (const char* file : c.removed) base::kill(std::string(file) + ".dm");
  for (int box : c.reefs) forms::instance<frm_reefs>().rcb[box].set_value(forms::vbChecked);
  suite().Text7.set_text(c.top);
  driver.expect_message(c.message);
  step(m_qy_gc_res_p037);
  EXPECT_EQ(g_step_done, kFalse);
  EXPECT_TRUE(sent.empty());
  EXPECT_FALSE(project.has_table("gc_combined"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResourceMergeRefusals,
    ::testing::Values(
        Refusal{"NoReef", {}, {}, "3970", "No reef selected: gc_combined was not made."},
        Refusal{"NoResourceModel",
                {"lucmod10"},
                {1},
                "3970",
                "The resource model file lucmod10.dm does not exists"},
        Refusal{"NoCombinedModel",
                {"gc_combined_s"},
                {1},
                "3970",
                "The model file gc_combined_s.dm does not exists"},
        Refusal{
            "NoPerimetersOrPrototype",
            {"gc_project_per", "gc_sprogr", "REEF_per"},
            {1},
            "3970",
            "The combined model was not completed with the resource model: gc_project_per.dm, gc_sprogr.dm, "
            "REEF_per.dm are not in the project directory."},
        Refusal{
            "LevelNotANumber",
            {},
            {1},
            "39x0",
            "The box \"Top Level (m)\" of the Vantor Main Menu System form must hold a number from -10000 to "
            "10000 (it holds \"39x0\"). gc_combined was not made."}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- m_qy_output_gcm_p039 ---------------------------------------------------------------------

// Beside XC, YC, ZC and the prototype's fields that placing the cells adds.
const Lines kExportFields{"MZONE", "FILLVOL", "ROCKT", "CLAY", "HARD", "QTZV%", "RQD%",
                          "AUTOT", "AUCN",    "CUTOT", "CUAS", "SG",   "CUCS",  "FFM",
                          "ZONE",  "OX%",     "MIX%",  "SS%",  "STOT", "NSR",   "EXTRA"};

TEST_F(SiteModels, MinePlanningExportKeepsTheCellsInsideTheWholeLevelBand) {
  // Cells at ZC 3800 and 3970 lie on the band's ends and stay out; 3805 is exported.
  Lines values(kExportFields.size(), "1");
  values[1] = "250";  // FILLVOL
  write_model("gc_combined", kExportFields, {{5, 3800, values}, {15, 3805, values}, {25, 3970, values}});
  suite().Text7.set_text("3970.5");  // a half goes to the even neighbour: 3970
  suite().Text5.set_text("3799.5");  // 3800
  driver.answer_input("pit7");
  driver.expect_message("Complete");
  step(m_qy_output_gcm_p039);
  ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;
  EXPECT_EQ(g_step_done, kTrue);
  EXPECT_EQ(sent.at(0), "copy  &IN=gc_combined &OUT=_tmp {ZC<3970}");
  EXPECT_EQ(sent.at(1), "copy  &IN=_tmp &OUT=_tmp2 {ZC>3800}");
  EXPECT_EQ(
      sent.back(),
      "extra  &IN=_tmpf4 &OUT=mplan_mod_pit7 @ECHO=0 'TOPO=FILLVOL' 'CLASS=1' 'ERASE (FILLVOL)' '' 'GO'");
  const Table out = project.read_table("mplan_mod_pit7");
  ASSERT_EQ(out.rows(), 1u);
  EXPECT_EQ(value(out, "ZC", 0), 3805);
  EXPECT_EQ(value(out, "TOPO", 0), 250);
  EXPECT_EQ(value(out, "CLASS", 0), 1);
  EXPECT_LT(out.find("FILLVOL"), 0);
  EXPECT_LT(out.find("EXTRA"), 0);  // only the fields of the export
  for (const char* scratch : {"_tmp", "_tmp2", "_tmpf1", "_tmpf2", "_tmpf3", "_tmpf4"})
    EXPECT_FALSE(project.has_table(scratch)) << scratch;
}

struct WholeLevel {
  const char* top;
  const char* expected;
};

class WholeLevels : public SiteModels, public ::testing::WithParamInterface<WholeLevel> {};

TEST_P(WholeLevels, HalvesGoToTheEvenNeighbour) {
  write_model("gc_combined", {"AUTOT"}, {{5, 3805, {"1"}}});
  suite().Text7.set_text(GetParam().top);
  run_engine = false;
  driver.answer_input("a1");
  driver.expect_message(
      "The mine-planning export did not finish:\nthe package wrote no mplan_mod_a1: does gc_combined carry "
      "every field of the export?\nmplan_mod_a1 was not written");
  step(m_qy_output_gcm_p039);
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent[0], std::string("copy  &IN=gc_combined &OUT=_tmp {ZC<") + GetParam().expected + "}");
}

INSTANTIATE_TEST_SUITE_P(Levels, WholeLevels,
                         ::testing::Values(WholeLevel{"10.5", "10"}, WholeLevel{"11.5", "12"},
                                           WholeLevel{"-3.5", "-4"}, WholeLevel{"3970.4", "3970"}));

TEST_F(SiteModels, MinePlanningExportRefusals) {
  write_model("gc_combined", {"AUTOT"}, {{5, 3805, {"1"}}});
  // Cancel ends the step.
  driver.answer_input(std::nullopt);
  step(m_qy_output_gcm_p039);
  // An id with a blank or a quote would change the command, and one of 55 characters would make the
  // model's name, mplan_mod_<id>, 65 long: each is asked again, then Cancel ends the step.
  for (const std::string& id :
       {std::string("a b"), std::string("x' &OUT=y"), std::string(55, 'a'), std::string()}) {
    SCOPED_TRACE(id);
    driver.answer_input(id);
    driver.expect_message("\"" + id +
                          "\" is no answer to \"Output file is mplan_mod_id. Enter a unique id for specific "
                          "model\": it must be letters, digits and underscores, at most 54 of them (with "
                          "\"mplan_mod_\" a file name holds at most 64). Type it again, or press Cancel.");
    driver.answer_input(std::nullopt);
    step(m_qy_output_gcm_p039);
  }
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(g_step_done, kFalse);
  EXPECT_TRUE(log->entries().empty());

  // A level beyond the box's rule (once an overflow that ended the step with its error 273): the user
  // is told by the box's caption, and nothing goes wrong.
  suite().Text7.set_text("40000");
  driver.answer_input("a1");
  driver.expect_message(
      "The box \"Top Level (m)\" of the Vantor Main Menu System form must hold a number from -10000 to 10000 "
      "(it holds \"40000\"). Nothing was exported.");
  step(m_qy_output_gcm_p039);
  EXPECT_TRUE(logged_numbers().empty());
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(g_step_done, kFalse);
}

// A model under the export's name that no step made (the person's own) is replaced only after a Yes to
// a question that names it: No keeps it byte for byte and asks for another id. One its owner made
// read-only is refused by the writers' rule even after a Yes, and kept.
TEST_F(SiteModels, MinePlanningExportReplacesAModelOfThePersonsOnlyAfterAQuestion) {
  Lines values(kExportFields.size(), "1");
  values[1] = "250";  // FILLVOL
  write_model("gc_combined", kExportFields, {{15, 3805, values}});
  const auto bytes = [](const std::string& model) {
    std::ifstream in(base::resolve("C:\\proj\\" + model + ".dm"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const auto question = [](const std::string& model) {
    return model +
           ".dm is there already: no step of the workbench makes it (a file of your own or a result named "
           "by you). Replace it with the model of the mine-planning export?";
  };
  const std::string prompt = "Output file is mplan_mod_id. Enter a unique id for specific model";
  const auto inputs_shown = [&] {
    return std::count_if(driver.shown().begin(), driver.shown().end(), [&](const auto& shown) {
      return shown.kind == forms::TestDriver::Shown::Kind::Input && shown.text == prompt;
    });
  };
  // The person's own models: one cell at ZC 3815 with AUTOT 7.
  write_model("mplan_mod_pit7", {"AUTOT"}, {{5, 3815, {"7"}}});
  write_model("mplan_mod_kept", {"AUTOT"}, {{5, 3815, {"7"}}});
  const std::string before = bytes("mplan_mod_pit7");

  // No: kept as it was, and the id is asked for again; Cancel then ends the step.
  driver.answer_input("pit7");
  driver.expect_message(question("mplan_mod_pit7"), dialogs::vbNo);
  driver.answer_input(std::nullopt);
  step(m_qy_output_gcm_p039);
  EXPECT_EQ(bytes("mplan_mod_pit7"), before);
  EXPECT_EQ(inputs_shown(), 2);
  EXPECT_EQ(driver.shown()[1].style, dialogs::vbYesNo | dialogs::vbQuestion | dialogs::vbDefaultButton2);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(g_step_done, kFalse);

  // Yes: the export takes its place, the one cell of gc_combined inside the band (ZC 3805).
  driver.answer_input("pit7");
  driver.expect_message(question("mplan_mod_pit7"), dialogs::vbYes);
  driver.expect_message("Complete");
  step(m_qy_output_gcm_p039);
  EXPECT_EQ(g_step_done, kTrue);
  const Table out = project.read_table("mplan_mod_pit7");
  ASSERT_EQ(out.rows(), 1u);
  EXPECT_EQ(value(out, "ZC", 0), 3805);
  EXPECT_EQ(value(out, "TOPO", 0), 250);

  // Yes, and the package writes no model: the person's model was removed before the export wrote its
  // own, and the words say so, so that nobody looks for it under its name.
  write_model("mplan_mod_pit8", {"AUTOT"}, {{5, 3815, {"7"}}});
  run_engine = false;
  driver.answer_input("pit8");
  driver.expect_message(question("mplan_mod_pit8"), dialogs::vbYes);
  driver.expect_message(
      "The mine-planning export did not finish:\nthe package wrote no mplan_mod_pit8: does gc_combined carry "
      "every field of the export?\nmplan_mod_pit8 was not written\nThe earlier mplan_mod_pit8 was removed "
      "before the run wrote its own, so that it is not taken for this run's.");
  step(m_qy_output_gcm_p039);
  EXPECT_FALSE(project.has_table("mplan_mod_pit8"));
  EXPECT_EQ(g_step_done, kFalse);
  run_engine = true;

  // Read-only: refused with the writers' reason, which the error log's writer tells the person, and
  // never removed (the export deletes the model it replaces before writing it).
  const std::filesystem::path kept = base::resolve("C:\\proj\\mplan_mod_kept.dm");
  std::filesystem::permissions(kept, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                         std::filesystem::perms::others_read);
  const std::string kept_bytes = bytes("mplan_mod_kept");
  driver.answer_input("kept");
  driver.expect_message(question("mplan_mod_kept"), dialogs::vbYes);
  for (int k = 0; k < 2; ++k) driver.answer(dialogs::vbOK);
  step(m_qy_output_gcm_p039);
  (void)driver.take_unused_answers();
  EXPECT_EQ(bytes("mplan_mod_kept"), kept_bytes);
  std::string told;
  for (const auto& shown : driver.shown()) told += shown.text + "\n";
  for (const auto& entry : log->entries()) told += entry.description + "\n";
  EXPECT_NE(told.find("mplan_mod_kept.dm cannot be "), std::string::npos) << told;
  EXPECT_NE(told.find("it is read-only"), std::string::npos) << told;
  EXPECT_EQ(g_step_done, kFalse);
}

// ---- m_qy_st_gc_p044 and m_qy_update_gcmod_p046 -------------------------------------------------

TEST_F(SiteModels, CumulativeModelJoinsTheShortTermModel) {
  write_model("st_combined_s", {"AUTOT"}, {{15, 3805, {"2"}}});
  write_model("gcbm_month09", {"AUTOT"}, {{5, 3805, {"1"}}});
  g_op_code = 1;  // any code: the step works on the short-term model
  step(m_qy_st_gc_p044);
  ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;
  EXPECT_EQ(g_step_done, kTrue);
  EXPECT_EQ(sent, (Lines{"unload-all-data",
                         "addmod  &IN1=st_combined_s &IN2=gcbm_month09 &OUT=_tmp @TOLERNCE=0.001",
                         "sortx  &IN=_tmp &OUT=st_combined_s *KEY1=IJK @BINS=5 @ORDER=1",
                         "delete  &IN=_tmp @CONFIRM=0"}));
  // Sorted by IJK: the cumulative model's cell (X 5) comes first.
  EXPECT_EQ(project.column("st_combined_s", "AUTOT"), (Lines{"1", "2"}));
}

TEST_F(SiteModels, ShortTermModelIsNotReplacedWithoutAJoin) {
  write_model("st_combined_s", {"AUTOT"}, {{15, 3805, {"2"}}});
  write_model("_tmp", {"AUTOT"}, {{25, 3805, {"7"}}});  // an earlier run's scratch
  // The cumulative model is missing.
  driver.expect_message(
      "The cumulative grade-control model was not added: gcbm_month09.dm is not in the project directory.");
  step(m_qy_st_gc_p044);
  EXPECT_EQ(g_step_done, kFalse);
  EXPECT_TRUE(sent.empty());
  // A name that would change the command.
  suite().Text16.set_text("gcbm &OUT=x");
  driver.expect_message(
      "\"Cumulative GC Model\" must hold a model name without blanks or quotes (it holds \"gcbm &OUT=x\").");
  step(m_qy_st_gc_p044);
  // The join fails (the cumulative model is on another prototype): st_combined_s stays as it was.
  suite().Text16.set_text("other");
  project.write_table("other", {"XC", "YC", "ZC", "AUTOT"}, {{"5", "5", "5", "1"}});
  step(m_qy_st_gc_p044);
  EXPECT_EQ(g_step_done, kFalse);
  EXPECT_EQ(logged_numbers(), std::vector<int>{338});
  EXPECT_EQ(project.column("st_combined_s", "AUTOT"), Lines{"2"});
  // No st_combined_s at all.
  base::kill("st_combined_s.dm");
  driver.expect_message("The model file st_combined_s.dm does not exists");
  step(m_qy_st_gc_p044);
}

TEST_F(SiteModels, DilutedCellsInTheBandAndPerimeterJoinTheCumulativeModel) {
  // gc_combined_dil: X 5 at ZC 3805 (kept), X 15 at ZC 3800 (on the base: out), X 35 at 3805 (east of
  // the perimeter X 0..30: out), X 25 at 3965 (kept: below 3970).
  write_model("gc_combined_dil", {"AUTOT"},
              {{5, 3805, {"1"}}, {15, 3800, {"2"}}, {35, 3805, {"3"}}, {25, 3965, {"4"}}});
  write_model("gc_mod", {"AUTOT"}, {{5, 3855, {"9"}}});
  project.write_table("project_per", {"PVALUE", "PTN", "XP", "YP", "ZP"}, rectangle(1, 30, 3800));
  step(m_qy_update_gcmod_p046);
  ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;
  EXPECT_EQ(g_step_done, kTrue);
  EXPECT_EQ(
      sent,
      (Lines{"copy  &IN=gc_combined_dil &OUT=_tmp {ZC<3970}", "copy  &IN=_tmp &OUT=_tmp2 {ZC>3800}",
             "selexy  &IN=_tmp2 &PERIM=project_per &OUT=_tmp3 *X=XC *Y=YC @OUTSIDE=0 @PRINT=0",
             "addmod  &IN1=gc_mod &IN2=_tmp3 &OUT=_tmp4 @TOLERNCE=0.0001", "copy  &IN=_tmp4 &OUT=gc_mod",
             "delete  &IN=_tmp @CONFIRM=0", "delete  &IN=_tmp2 @CONFIRM=0", "delete  &IN=_tmp3 @CONFIRM=0"}));
  Lines autot = project.column("gc_mod", "AUTOT");
  std::sort(autot.begin(), autot.end());
  EXPECT_EQ(autot, (Lines{"1", "4", "9"}));
}

TEST_F(SiteModels, CumulativeUpdateRefusals) {
  write_model("gc_combined_dil", {"AUTOT"}, {{5, 3805, {"1"}}});
  driver.expect_message(
      "gc_mod was not updated: project_per.dm, gc_mod.dm are not in the project directory.");
  step(m_qy_update_gcmod_p046);
  suite().Text5.set_text("-40000");
  driver.expect_message(
      "The box \"Base Level (m)\" of the Vantor Main Menu System form must hold a number from -10000 to "
      "10000 "
      "(it holds \"-40000\"). gc_mod was not updated.");
  step(m_qy_update_gcmod_p046);
  EXPECT_TRUE(logged_numbers().empty());
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(g_step_done, kFalse);
}

}  // namespace
