// The grade-control chains on the demo as scripts/install-demo installs it for their site profiles, run
// at the demo's defaults as a person runs them: the main window's "Grade Control", the zones and the
// estimation variable ticked, every step the form offers ticked, and "Apply". Each chain runs to its
// end: only the questions a person must answer stop it, and it ends with one summary saying
// "Complete", every box it ran painted done.
#include <string>
#include <vector>

#include "entrypoints/entry_points.h"
#include "gradecontrol/frm_flag.h"
#include "gradecontrol/frm_gc.h"
#include "platform/datamine/table.h"
#include "shared/frm_reefs.h"
#include "shared/step_outcome.h"
#include "shell/frm_projcode.h"
#include "sitesuite/menu_import/bh_database.h"
#include "sitesuite/menu_import/vantor.h"

namespace entry_points {
namespace {

// The summary a chain ends with: "Complete", then what its steps said on the way, if anything.
void expect_complete(Walk& w) {
  ASSERT_FALSE(w.person.shown().empty());
  const std::string& end = w.person.shown().back().text;
  EXPECT_TRUE(end == "Complete" || end.starts_with("Complete\n") || end.starts_with("Complete\r")) << end;
}

// Boxes ticked as a person ticks them (their clicks run), then the chain's boxes read back.
void tick(std::initializer_list<forms::CheckBox*> boxes) {
  for (forms::CheckBox* box : boxes) box->set_value(forms::vbChecked);
}

void expect_done(std::initializer_list<forms::CheckBox*> boxes, bool ticks_kept = false) {
  for (forms::CheckBox* box : boxes) {
    EXPECT_EQ(box->value(), ticks_kept ? forms::vbChecked : forms::vbUnchecked) << box->caption();
    EXPECT_EQ(box->back_color(), vantor::kStepDone) << box->caption();
  }
}

class SiteProfile6 : public Walk {
 protected:
  SiteProfile6() { site_profile_ = 6; }
};

// "Grade Control Process" with every enabled step, then "Short Term Model Options" with its ten steps at
// the suite's design band (3970 and 3800) and its design cumulative model gcbm_month09. The chains'
// combined models carry SG and the mineral zone, which the ore blocks and the NSR read.
TEST_F(SiteProfile6, BothChainsRunToTheirEndAtTheDemosDefaults) {
  take({{"Grade Control > Grade Control Process",
         "Command31 Command15",
         [](Walk& w) {
           w.button("Command31");
           vantor& s = forms::instance<vantor>();
           w.reefs({"SS"});
           w.variables({"AUTOT"});
           tick({&s.Check21, &s.Check7, &s.Check13, &s.Check22, &s.Check1, &s.Check2, &s.Check3, &s.Check4,
                 &s.Check5, &s.Check6, &s.Check8, &s.Check10, &s.Check11, &s.Check15, &s.Check18});
           // Ticking box 16 tells what it does, in a notice.
           ASSERT_FALSE(w.person.notices().empty());
           EXPECT_EQ(w.person.notices().back().text, kCombineResourceNote);
           w.person.on_modal("bh_database",
                             [&w](forms::Form& form) { w.click(static_cast<bh_database&>(form).Command5); });
           // Step 5, ticked, calculates the NSR before step 6: the chain does not ask whether it was.
           w.person.expect_message(
               "You have selected the Automated Block Wireframe Method for start models. Is this correct?",
               dialogs::vbYes);
           w.person.answer_input("gc");  // the statistics reports' names
           w.person.answer_input("gc");
           w.person.answer(dialogs::vbOK);
           w.click(s.Command15);
           expect_complete(w);
           expect_done({&s.Check21, &s.Check7, &s.Check13, &s.Check22, &s.Check1, &s.Check2, &s.Check3,
                        &s.Check4, &s.Check5, &s.Check6, &s.Check8, &s.Check10, &s.Check11, &s.Check15,
                        &s.Check18});
           EXPECT_EQ(forms::instance<frm_reefs>().rcb[1].value(), forms::vbChecked) << "the zone tick stays";
           // The ore blocks measure their tonnes by SG; the NSR of a later merge reads the mineral zone.
           EXPECT_TRUE(carries_values("gc_combined_s.dm", {"SG", "LITH", "AUTOT"}));
           EXPECT_TRUE(carries_values("gc_combined.dm", {"NSR"}));
         },
         {"bhabl.dm", "compbl1.dm", "SS_krig_bl1.dm", "gc_combined_s.dm", "gc_combined.dm"}},
        {"Grade Control > Short Term Model Options",
         "Command31 Command3",
         [](Walk& w) {
           w.button("Command31");
           vantor& s = forms::instance<vantor>();
           w.reefs({"SS"});
           w.variables({"AUTOT"});
           s.SSTab1.set_tab(3);  // "4) Monthly Short Term Model"
           tick({&s.Check23, &s.Check34, &s.Check33, &s.Check32, &s.Check29, &s.Check28, &s.Check27,
                 &s.Check24, &s.Check37, &s.Check39});
           w.person.answer(dialogs::vbOK);
           w.click(s.Command3);
           expect_complete(w);
           // Its steps are run again next month: the boxes stay ticked, painted done.
           expect_done({&s.Check23, &s.Check34, &s.Check33, &s.Check32, &s.Check29, &s.Check28, &s.Check27,
                        &s.Check24, &s.Check37, &s.Check39},
                       true);
           EXPECT_TRUE(carries_values("st_combined.dm", {"NSR", "SG"}));
         },
         {"st_compbl1.dm", "st_SS_krig_bl1.dm", "st_combined_s.dm", "st_combined.dm"}}});
}

class SiteProfile2 : public Walk {
 protected:
  SiteProfile2() { site_profile_ = 2; }
};

// "Grade Control Options" with every step chosen, the demo's level band (level.txt), the reef A1 (the
// demo's reef with a starting variogram model, which "Update variogram Models" updates, and inside its
// block-model prototypes) and the estimation variable AU. "Un Dil": the reef combination takes the final
// models this run makes; with the design's "Dil" it takes the diluted ones, which the form's "Dilute"
// makes from those final models between two runs of the chain.
TEST_F(SiteProfile2, TheFlagChainRunsToItsEndAtTheDemosDefaults) {
  take({{"Grade Control > Grade Control Options",
         "Command31 Command1",
         [](Walk& w) {
           w.button("Command31");
           auto& form = forms::instance<frm_flag>();
           w.reefs({"A1"});
           w.variables({"AU"});
           tick({&form.Check7, &form.Check13, &form.Check1, &form.Check2, &form.Check3, &form.Check4,
                 &form.Check5, &form.Check6, &form.Check8, &form.Check10, &form.Check11, &form.Check12});
           form.Option5.set_value(true);
           form.Option6.set_value(true);  // "Un Dil"
           w.reefs({"A1"});               // the boxes' clicks bring the reef selection up afresh
           w.variables({"AU"});
           w.person.expect_message(
               "You have selected the Automated Block Wireframe Method for start models. Is this correct?",
               dialogs::vbYes);
           w.person.answer_input("gc");  // the statistics reports' names
           w.person.answer_input("gc");
           // The combination of geological and grade models asks for the project code of its models.
           w.person.on_modal<frm_projcode>([&w](frm_projcode& codes) { w.click(codes.Command1); });
           w.person.answer(dialogs::vbOK);
           w.click(form.Command1);
           expect_complete(w);
           for (forms::CheckBox* box :
                {&form.Check7, &form.Check13, &form.Check1, &form.Check2, &form.Check3, &form.Check4,
                 &form.Check5, &form.Check6, &form.Check8, &form.Check10, &form.Check11, &form.Check12}) {
             EXPECT_EQ(box->value(), forms::vbUnchecked) << box->caption();
             EXPECT_EQ(box->back_color(), vantor::kStepDone) << box->caption();
           }
           EXPECT_FALSE(form.Option5.value());
           EXPECT_EQ(forms::instance<frm_reefs>().rcb[1].value(), forms::vbChecked) << "the reef tick stays";
         },
         {"bha.dm", "compall1.dm", "A1stm.dm", "A1_pgeom.dm", "A1_krig_ALL1.dm", "A1_finmod_p.dm",
          "gc_model.csv"}}});
}

class SiteProfile5 : public Walk {
 protected:
  SiteProfile5() { site_profile_ = 5; }
};

// "Grade Control System" as the general site's geologist runs it on the demo of site profile 5, whose
// project keeps its perimeter, topography, reef solids and composites: the "Geostatistical Options"
// with every step of the form's unrotated road ticked ("Rotated space" is unticked at its defaults;
// "1) Rotate Data" and "8) Rotate Back data" are the rotated road), the reef A1 and the estimation
// variable AU, and "Apply". Then the "Data Compilation" frame's "Boreholes Create BHA": the
// borehole-database program is not on this computer, which is told as no failure, and bha is built
// from the project's bha.csv.
TEST_F(SiteProfile5, TheGeostatisticalChainRunsToItsEndAtTheDemosDefaults) {
  take({{"Grade Control > Geostatistical Options",
         "Command31 Command5",
         [](Walk& w) {
           w.button("Command31");
           frm_gc& gc = forms::instance<frm_gc>();
           w.reefs({"A1"});
           w.variables({"AU"});
           tick({&gc.Check2, &gc.Check7, &gc.Check8, &gc.Check9, &gc.Check10, &gc.Check11, &gc.Check13});
           // The combination of geological and grade models asks for the project code of its models.
           w.person.on_modal<frm_projcode>([&w](frm_projcode& codes) { w.click(codes.Command1); });
           w.person.answer(dialogs::vbOK);
           w.click(gc.Command5);
           expect_complete(w);
         },
         {"A1stm.dm", "A1_pgrm_ALL1.dm", "A1_krig_ALL1.dm", "A1_pgeom.dm", "A1_finmod_p.dm",
          "gc_combined_undil.dm"}},
        {"Grade Control > Boreholes Create BHA",
         "Command31 Command14",
         [](Walk& w) {
           w.button("Command31");
           w.person.expect_message(
               "Strativo is not on this computer, so it was not started: bha is built from the bha.csv "
               "already "
               "in the project directory.");
           w.person.answer(dialogs::vbOK);  // the import's own outcome
           w.click(forms::instance<frm_gc>().Command14);
         },
         {"bha.dm"}}});
}

}  // namespace
}  // namespace entry_points
