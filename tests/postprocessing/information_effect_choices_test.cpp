// The dip digit of REFNUM, the Spar rows that fit a domain of the information-effect run, and the
// ie_data.txt line.
#include "postprocessing/information_effect_choices.h"

#include <gtest/gtest.h>

#include "base/errors.h"

namespace {

TEST(InformationEffectChoices, DipDigitIsTheLastDigitOfRefnum) {
  // 12 -> record VREFNUM <dom>2; 23 -> <dom>3; 101 -> <dom>1; blanks around the number do not count.
  for (auto [refnum, dip] :
       {std::pair{"12", 2}, std::pair{"23", 3}, std::pair{"101", 1}, std::pair{" 40 ", 0}, std::pair{"7", 7}})
    EXPECT_EQ(dip_digit(refnum), dip) << refnum;
  // Not a number: refused rather than read as 0.
  for (const char* refnum : {"", "A", "12A"}) {
    try {
      dip_digit(refnum);
      ADD_FAILURE() << "no error for " << refnum;
    } catch (const base::RuntimeError& e) {
      EXPECT_EQ(e.number(), 13) << refnum;
    }
  }
}

TEST(InformationEffectChoices, SparRowsFitByReefRefnumAndVariable) {
  // Fields: 0 reef, 1 domain, 2 dip domain, 3 variable, 4 SREFNUM, then the search figures.
  auto row = [](std::optional<std::string> reef, const char* dom, std::optional<std::string> par,
                std::optional<std::string> srefnum) {
    SparFields f(24, std::string("1"));
    f[0] = std::move(reef);
    f[1] = dom;
    f[3] = std::move(par);
    f[4] = std::move(srefnum);
    return f;
  };
  const std::vector<SparFields> rows = {
      row("A1", "1", "AU", "12"),          // 0: fits
      row("A1", "7", "AU", " 12.0"),       // 1: fits; the domain field plays no part, 12.0 is 12
      row("B", "1", "AU", "12"),           // 2: another reef
      row("A1", "1", "CU", "12"),          // 3: another variable
      row("A1", "1", "AU", "13"),          // 4: another SREFNUM
      row("A1", "1", "AU", std::nullopt),  // 5: SREFNUM Null
      row(std::nullopt, "1", "AU", "12"),  // 6: reef Null
      row("a1", "1", "AU", "12"),          // 7: reef codes are compared as they are
  };
  EXPECT_EQ(matching_spar_rows(rows, "A1", 12, "AU"), (std::vector<std::size_t>{0, 1}));
  EXPECT_TRUE(matching_spar_rows(rows, "C", 12, "AU").empty());
  EXPECT_TRUE(matching_spar_rows({}, "A1", 12, "AU").empty());
}

TEST(InformationEffectChoices, IeDataLineKeepsTheEffectAsItWas) {
  // Reef, domain as a number item (" 1 "), the effect: typed text as typed (a negative one too: the
  // file shows it before it is taken as 0), a computed one as a number item.
  EXPECT_EQ(ie_data_line("A1", 1, -.05, "-.05"), "A1, 1 ,-.05");
  EXPECT_EQ(ie_data_line("A1", 2, .1, std::nullopt), "A1, 2 , .1 ");
  EXPECT_EQ(ie_data_line("B", 12, -.25, std::nullopt), "B, 12 ,-.25 ");
}

}  // namespace
