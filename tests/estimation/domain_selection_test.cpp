// The selections of the kriging run on their own: the commands per domain type, the critical lines
// of the domain counts, and the top cut of Ktop_cut.
#include "estimation/domain_selection.h"

#include <gtest/gtest.h>

#include "estimation/krig_log.h"
#include "krig_fixture.h"
#include "shared/procedure_failure.h"

namespace {

using krig_testing::Lines;

class Selection : public krig_testing::KrigProject {
 protected:
  // Runs `step` with a session on reef A1, variable AU, composite type ALL1 and the prefix given.
  template <class Step>
  void with_session(const std::string& prefix, Step&& step) {
    Procedure p({293, "", "m_krig_p014.bas"});
    auto& dm = p.create_datamine();
    KrigLog log;
    log.open(g_project_dir, true);  // a new log each time
    KrigSettings settings;
    settings.prefix = prefix;
    settings.ft = "ALL1";
    KrigSession s{dm, log, p, settings};
    s.domain_type = g_domain_type;
    s.reef = "A1";
    s.variable = "AU";
    s.domain = 3;
    step(s);
    log.save_and_close(g_project_dir);
  }
  // The selecting commands of the transcript.
  Lines selections() const {
    Lines out;
    for (const auto& c : driver.transcript)
      for (const char* word : {"copy ", "selexy ", "seltri ", "selper "})
        if (c.rfind(word, 0) == 0) out.push_back(c);
    return out;
  }
};

struct TypeCase {
  const char* name;
  std::int16_t type;
  const char* prefix;
  Lines selections;
};

TEST_F(Selection, SamplesAndCellsOfADomainByDomainType) {
  const std::string tri = " &WIRETR=_tmp_tr &WIREPT=_tmp_pt ";
  const std::string per = " @OUTSIDE=0 @CLIP=0 @DPLUS=10 @DMINUS=0 @PRINT=0 ";
  insert("Ktop_cut", {"A1", 3, "AU", 30});
  const TypeCase cases[] = {
      {"perimeters, rotated",
       1,
       "rt_",
       {"copy  &IN=rt_A1dom_per &OUT=_tmpdompers {DOM=103}", "copy  &IN=rt_A1dom_per &OUT=_tmpdomper {DOM=3}",
        "selexy  &IN=rt_compALL1 &PERIM=_tmpdompers &OUT=_tmpest *X=X *Y=Y @OUTSIDE=0 @PRINT=0 {REEF='A1'}",
        "copy  &IN=_tmpcut &OUT=_tmpest",
        "selexy  &IN=_tmpest &PERIM=_tmpdomper &OUT=_tmpest2 *X=X *Y=Y @OUTSIDE=0 @PRINT=0 ",
        "selexy  &IN=_tkrig &PERIM=_tmpdomper &OUT=_tdomm *X=XC *Y=YC @OUTSIDE=0 @PRINT=0 "}},
      // Solids: soft COLOUR = 3 + 30, and no prefix on any name.
      {"solids",
       2,
       "rt_",
       {"copy  &IN=A1dom_tr &OUT=_tmp_tr {COLOUR=33}", "copy  &IN=A1dom_pt &OUT=_tmp_pt",
        "seltri  &IN=compALL1 &OUT=_tmpest" + tri + "*X=X *Y=Y *Z=Z @SELECT=3 @TOLERANC=0.001 {REEF='A1'}",
        "copy  &IN=_tmpcut &OUT=_tmpest", "copy  &IN=A1dom_tr &OUT=_tmp_tr {COLOUR=3}",
        "copy  &IN=A1dom_pt &OUT=_tmp_pt",
        "seltri  &IN=_tmpest &OUT=_tmpest2" + tri + "*X=X *Y=Y *Z=Z @SELECT=3 @TOLERANC=0.001 {COLOUR=3}",
        "copy  &IN=A1dom_tr &OUT=_tmp_tr {COLOUR=3}", "copy  &IN=A1dom_pt &OUT=_tmp_pt",
        "seltri  &IN=_tkrig &OUT=_tdomm" + tri + "*X=XC *Y=YC *Z=ZC @SELECT=3 @TOLERANC=0.001"}},
      {"stacked perimeters",
       3,
       "",
       {"selper  &IN=compALL1 &PERIMIN=A1dom_per &OUT=_tmpest *X=X *Y=Y *Z=Z" + per + "{REEF='A1',COLOUR=33}",
        "copy  &IN=_tmpcut &OUT=_tmpest",
        // The soft samples without the COLOUR their perimeter gave them (an expression, not listed).
        "selper  &IN=_tmpesth &PERIMIN=A1dom_per &OUT=_tmpest2 *X=X *Y=Y *Z=Z" + per + "{COLOUR=3}",
        "selper  &IN=_tkrig &PERIMIN=A1dom_per &OUT=_tdomm *X=XC *Y=YC *Z=ZC" + per + "{COLOUR=3}"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    driver.transcript.clear();
    g_domain_type = c.type;
    with_session(c.prefix, [](KrigSession& s) {
      select_domain(s);
      EXPECT_EQ(s.soft_samples, 18);  // NSAMPLES of the soft boundary
    });
    EXPECT_EQ(selections(), c.selections);
  }
}

struct CountCase {
  const char* name;
  std::int16_t profile;
  const char* domains;
  const char* soft;
  const char* dips;
  Lines critical;
};

TEST_F(Selection, CriticalLinesOfTheDomainCounts) {
  const std::string stars(59, '*');
  const std::string mismatch = stars + "*****Critical error! - number of domain perimeters and***** " +
                               "*****soft domain perimeters are not the same!!!!!!!   *****" + stars;
  const Lines no_domain{stars, "*****Critical error! - No domain perimeters           ***** ", stars};
  const Lines no_soft{stars, "*****Critical error! - No soft domain perimeters      ***** ", stars};
  const Lines no_dip{stars, "*****Critical error! - No dip domain perimeters       ***** ", stars};
  const CountCase cases[] = {
      {"all there", 1, "3\r\n", "103\r\n", "1\r\n", {""}},
      {"no domain", 1, "", "103\r\n", "1\r\n", krig_testing::joined({no_domain, {mismatch}})},
      {"no soft domain", 1, "3\r\n", "", "1\r\n", krig_testing::joined({no_soft, {mismatch}})},
      {"no dip domain", 1, "3\r\n", "103\r\n", "", krig_testing::joined({no_dip, {""}})},
      {"more soft domains", 1, "3\r\n", "103\r\n104\r\n", "1\r\n", {mismatch}},
      // The site suite counts its soft domains as its domains: never a mismatch.
      {"site suite, no domain", 6, "", "103\r\n", "1\r\n", krig_testing::joined({no_domain, no_soft, {""}})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    g_site_profile = c.profile;
    domains = c.domains;
    soft_domains = c.soft;
    dip_domains = c.dips;
    with_session("", [](KrigSession& s) { prepare_domains(s); });
    Lines log = log_paragraphs();
    const auto after = std::find_if(log.begin(), log.end(), [](const std::string& p) {
      return p.rfind("Number of dip domain perimeters  :", 0) == 0;
    });
    ASSERT_NE(after, log.end());
    Lines critical(after + 1, log.end() - 1);  // up to the open paragraph left at the end
    EXPECT_EQ(critical, c.critical);
  }
}

TEST_F(Selection, TopCutIsTheLastMatchingRow) {
  insert("Ktop_cut", {"A1", 3, "AU", 30});
  insert("Ktop_cut", {"a1", 3, "AU", 1});
  insert("Ktop_cut", {"A1", 3, "AU", 25.5});
  insert("Ktop_cut", {"A1", 4, "AU", 2});
  insert("Ktop_cut", {"A1", 3, "CW", 3});
  struct Case {
    const char* reef;
    int domain;
    const char* variable;
    double cut;
  };
  // Rows are found by the key as the grid that edits Ktop_cut compares it (case and blanks do not
  // count): "a1" is A1's row, and the last of A1, 3, AU is 25.5.
  const Case cases[] = {{"A1", 3, "AU", 25.5}, {"a1", 3, "AU", 25.5},   {"A1", 4, "AU", 2},
                        {"A1", 3, "CW", 3},    {"A1", 5, "AU", 999999}, {"A1", 3, "au", 25.5}};
  for (const auto& c : cases)
    EXPECT_EQ(krig_top_cut(c.reef, c.domain, c.variable), c.cut) << c.reef << c.variable;
}

TEST_F(Selection, EmptyTopCutTableIsAnError) {
  try {
    krig_top_cut("A1", 3, "AU");
    FAIL() << "no error";
  } catch (const base::RuntimeError& e) {
    EXPECT_EQ(e.number(), 3021);
  }
}

}  // namespace
