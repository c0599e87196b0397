// The project-area presets write the reef form and the block-model origins form, so they are tested
// where both are part of the program.
#include "shared/sel_proj_area.h"

#include <gtest/gtest.h>

#include "blockmodels/frm_prop.h"
#include "shared/frm_reefs.h"
#include "shared/shared_state.h"
#include "support/form_driver.h"
#include "support/temp_drives.h"

namespace {

class SelProjAreaTest : public testing_support::FormsTest {
 protected:
  void SetUp() override {
    reset_shared_state();
    drives_.make_dir("c:\\proj");
    drives_.write("c:\\proj\\OXV.mdb", "");
    g_project_dir = "c:\\proj";
  }
  sel_proj_area& form() { return forms::instance<sel_proj_area>(); }
  frm_reefs& reefs() { return forms::instance<frm_reefs>(); }
  void choose(const std::string& pit) {
    for (int i = 0; i < form().Combo1.list_count(); ++i)
      if (form().Combo1.list(i) == pit) return form().Combo1.set_list_index(i);
    FAIL() << pit << " is not offered";
  }
  std::vector<int> ticked() {
    std::vector<int> out;
    for (int i = 1; i <= 39; ++i)
      if (reefs().rcb[i].value() != 0) out.push_back(i);
    return out;
  }
  std::vector<std::string> start_prototype() {
    std::vector<std::string> out;
    for (int k = 1; k <= 9; ++k) out.push_back(forms::instance<FRM_PROP>().Text1[k].text());
    return out;
  }
  testing_support::TempDrives drives_;
};

TEST_F(SelProjAreaTest, SiteProfile1PresetsTickReefsAndFillTheStartPrototype) {
  struct Case {
    const char* pit;
    int op_code;
    std::vector<int> ticked;
    std::vector<std::string> prototype;
  };
  const Case cases[] = {
      {"Tolma",
       2,
       {13, 15, 16, 25, 27, 30, 35, 36, 39},  // first: the origins form loads now
       {"-41000", "-2911000", "-2400", "50", "50", "3", "128", "128", "256"}},
      {"Ruvessa",
       0,
       {6, 12, 13, 16, 22, 24, 25, 27, 35, 39},
       {"-46000", "-2907000", "-2600", "25", "25", "3", "256", "256", "256"}},
      {"Yssel",
       7,
       {4, 8, 9, 10, 12, 13, 14, 17, 19, 25, 35},
       {"-52000", "-2903000", "-2700", "50", "50", "3", "128", "128", "256"}},
  };
  g_site_profile = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pit);
    g_op_code = static_cast<std::int16_t>(c.op_code);
    reefs().rcb[1].set_value(forms::vbChecked);  // unticked by the preset
    choose(c.pit);
    EXPECT_EQ(g_project_area, c.pit);
    EXPECT_EQ(ticked(), c.ticked);
    EXPECT_EQ(start_prototype(), c.prototype);
  }
  // Wendaro replaces the ticks and leaves the prototype of the pit before it.
  choose("Wendaro");
  EXPECT_EQ(g_project_area, "Wendaro");
  EXPECT_EQ(ticked(), (std::vector<int>{13, 15, 16, 24, 25, 27, 30, 32, 35, 38, 39}));
  EXPECT_EQ(start_prototype()[0], "-52000");
}

TEST_F(SelProjAreaTest, TypingAPitAppliesNothing) {
  g_site_profile = 1;
  form().load();
  EXPECT_EQ(form().Combo1.text(), "Ruvessa");
  form().Combo1.set_text("Tolma");
  EXPECT_EQ(g_project_area, "");
  EXPECT_EQ(ticked(), std::vector<int>{});
}

TEST_F(SelProjAreaTest, SiteProfile2PresetsRenameOrTickShownReefs) {
  g_site_profile = 2;
  drives_.write("c:\\proj\\reef_4.txt", "P1\r\n \r\nP3\r\nP4\r\n");  // box 2 left empty
  form().load();
  EXPECT_EQ(form().Combo1.text(), "Harleth North");
  EXPECT_EQ(form().Combo1.list_count(), 11);

  choose("Harleth East");
  choose("Harleth North");
  EXPECT_EQ(g_project_area, "Harleth North");
  const std::vector<std::string> captions = {"B_ST", "B_MA", "B_GU",  "B_LI",  "B_K1",
                                             "B_K2", " ",    "B_MA2", "B_MA3", " "};
  for (int i = 1; i <= 10; ++i)
    EXPECT_EQ(reefs().rcb[i].caption(), captions[static_cast<std::size_t>(i - 1)]) << i;
  EXPECT_FALSE(reefs().rcb[2].visible());  // renaming does not change visibility

  forms::reset_runtime();
  form().load();
  choose("Ovra");
  EXPECT_EQ(g_project_area, "OVRA");
  EXPECT_EQ(ticked(), (std::vector<int>{1, 3, 4}));  // not the box left empty, not the hidden boxes

  choose("Gelmo");
  EXPECT_EQ(g_project_area, "Gelmo");
  choose("Pelvar");
  EXPECT_EQ(g_project_area, "Gelmo");
  EXPECT_EQ(ticked(), (std::vector<int>{1, 3, 4}));
  EXPECT_FALSE(forms::instance<FRM_PROP>().loaded());
}

TEST_F(SelProjAreaTest, OtherSiteProfilesOfferNoPit) {
  g_site_profile = 4;
  form().load();
  EXPECT_EQ(form().Combo1.text(), "");
  EXPECT_EQ(form().Combo1.list_count(), 0);
}

}  // namespace
