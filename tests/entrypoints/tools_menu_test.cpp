// The Tools menu of the main window on the installed demo, after the drill-hole import and the
// compositing that the tools read.
#include <gtest/gtest.h>

#include <map>

#include "blockmodels/frm_prop.h"
#include "dataprep/Frm_rotate.h"
#include "dataprep/frm_corbench.h"
#include "dataprep/frm_reeftr.h"
#include "dataprep/frm_taili_ext.h"
#include "dataprep/frm_updatedom.h"
#include "entrypoints/entry_point_tables.h"
#include "entrypoints/entry_points.h"
#include "entrypoints/workflow_steps.h"
#include "estimation/kna.h"
#include "gradecontrol/FRM_FLAGMIN.h"
#include "platform/datamine/table.h"
#include "reconciliation/frm_recon_tail.h"
#include "shared/code_tables.h"
#include "shell/frm_ok.h"
#include "shell/frm_projcode.h"

namespace entry_points {
namespace {

constexpr const char* kNoSpacing =
    "Part of the data grid could not be measured:\n"
    "- no two neighbouring composites lie between 3 and 20 m apart along X\n"
    "- no two neighbouring composites lie between 3 and 20 m apart along Y\n"
    "\"Selected Data Grid\" keeps its values there.";

// The confirmation form's "Apply" of a Tools item that opens it with the reef form.
void confirm(Walk& w, std::initializer_list<const char*> reefs) {
  w.reefs(reefs);
  w.click(forms::instance<frm_ok>().Command1);
}

void reef_wireframe_assembly(Walk& w) {
  w.person.on_modal<frm_reeftr>([&w](frm_reeftr& form) {
    for (const char* reef : {"A1", "B", "C"}) {
      w.person.answer_open_file(std::string("C:\\oxvdemo\\") + reef + "_tr.dm");
      w.click(form.Command1);
      int index = 1;
      while (index <= kReefCount && m_get_reef_f024(static_cast<std::int16_t>(index)) != reef) ++index;
      form.Combo1.set_list_index(index - 1);
    }
    w.person.expect_message("Complete");
    w.click(form.Command3);
  });
  w.menu("mnucrtp");
  // Each reef's solid is 60 triangles (two 4 x 4 grids of 18 triangles and a rim of 12 edges of 2),
  // every one carrying its reef's wireframe value from the reef-code table.
  const auto triangles = platform::dm::read_table_file(Walk::path_of("reef_tr.dm"));
  const int wfvalue = triangles.find("WFVALUE");
  ASSERT_GE(wfvalue, 0);
  std::map<double, int> per_value;
  for (const double value : triangles.numbers(static_cast<std::size_t>(wfvalue))) ++per_value[value];
  EXPECT_EQ(per_value, (std::map<double, int>{{3, 60}, {5, 60}, {41, 60}}));
}

void soft_domains(Walk& w) {
  w.menu("mnucsdp");
  w.person.answer_input("7");
  w.person.expect_message("Complete");
  confirm(w, {"A1"});
}

std::function<void(Walk&)> update_domains(const char* item) {
  return [item](Walk& w) {
    w.menu(item);
    w.reefs({"A1"});
    w.person.expect_message("Complete");
    w.click(forms::instance<frm_updatedom>().Command1);
  };
}

void tailings_recon(Walk& w) {
  w.person.on_modal<frm_recon_tail>([&w](frm_recon_tail& form) {
    form.Text2.set_text("3");
    form.Text20.set_text("9500");
    w.click(form.Command2);  // "Block Models vs Volumes mined" is ticked: the origins form's Apply runs it
  });
  w.menu("mnutrecon");  // the workbook is saved in the project, which holds none yet: nothing is asked
  // The origins form's Start block lies at the reefs (Z 1000 to 1200), far above the dam: the workbook
  // is all zeros, and the person is told so, where the dam lies (the demo's surveys are flat: the base
  // tbase at Z 95, the current survey tcur at 100, the previous tprev at 104) and how to place the
  // prototype.
  w.person.expect_message(
      "trecon_tail.xlsx: every figure is 0. No cell of the prototype lies between the surveyed surfaces, "
      "which lie from Z 95 to 104 (tbase, tcur, tprev). The prototype is the Start block of the block-model "
      "origins form (Z 1000 to 1200): set its origin and cells around the dam and run again.");
  steps::origins_apply(w, {"A1"}, 0, "");
}

void bench_correction(Walk& w) {
  w.person.on_modal<frm_corbench>([&w](frm_corbench& form) {
    form.Text1.set_text("1197");
    form.Text3.set_text("3");
    w.person.answer_open_file("C:\\oxvdemo\\project_per.dm");
    w.click(form.Command1);
    form.hide();
  });
  w.menu("mnuczfb");
}

void tailings_dam_extension(Walk& w) {
  w.person.on_modal<frm_taili_ext>([&w](frm_taili_ext& form) {
    form.Text1.set_text("20000");
    form.Text2.set_text("tfoot");
    w.design_window({"pick PVALUE>0", "pick PVALUE>0", "pick PVALUE>0"});
    for (int k = 0; k < 2; ++k) w.person.answer(dialogs::vbOK);
    w.click(form.Command8);
    form.hide();
  });
  w.menu("mnutde");
}

void neighbourhood_analysis(Walk& w) {
  w.menu("mkna");
  w.variables({"AU"});
  w.composite_type(8);
  w.person.on_modal<kna>([&w, domain = 0](kna& form) mutable {
    // The demo's holes lie 110 m and more apart: in domain 1 no two neighbours fall within the form's
    // separations of 3 to 20 m, and the person is told so (the spacing shows "none", the selected grid
    // keeps its values); domain 2's are measured.
    if (++domain == 1) w.person.expect_message(kNoSpacing);
    w.click(form.Command1);  // "Get From Comp File"
    w.click(form.Command8);  // "Run Analysis"
    w.click(form.Command4);  // "Next"
  });
  w.reefs({"A1"});
  for (int dom = 1; dom <= 2; ++dom) w.person.answer_input("Y");
  w.click(forms::instance<FRM_PROP>().Command15);
}

void sd_wireframe(Walk& w) {
  w.design_window({"window point 1000 2000 1010", "window point 1280 2000 1010",
                   "window point 1280 2350 1010", "window point 1000 2350 1010", "window close",
                   "window finish", "window done"});
  w.person.answer_input("1");
  w.person.expect_message("create base string for ecba then continue");
  w.person.expect_message("complete");
  w.menu("mnusdwf");
}

void sd_add_fb(Walk& w) {
  w.person.answer_input("1");
  w.person.expect_message("Complete fb1");
  w.menu("mnusdafb");
}

void centroid_model(Walk& w) {
  w.menu("mnucm");
  w.person.on_modal<frm_projcode>([&w](frm_projcode& codes) { w.click(codes.Command1); });
  w.reefs({"A1"});
  w.person.expect_message("Complete\rOutput files cen10_reef_mod");
  w.click(forms::instance<FRM_PROP>().Command15);
}

void flag_min_cw(Walk& w) {
  w.menu("mnufmcw");
  auto& form = forms::instance<FRM_FLAGMIN>();
  form.Text4.set_text("bhreef");
  form.Check2.set_value(forms::vbChecked);
  w.reefs({"A1"});
  w.person.answer_input("AU");
  w.person.expect_message("Complete");
  w.click(form.Command2);
}

void rotate_from_menu(Walk& w) {
  w.menu("mnuRotate", 4651);
  w.reefs({"A1"});
  w.person.expect_message("Complete");
  w.click(forms::instance<Frm_rotate>().Command2);
}

}  // namespace

std::vector<EntryPoint> tools_walk() {
  return {
      {"Data Compilation", "Command8", steps::data_compilation, {"bha.dm"}},
      {"Composite Borehole Data", "Command11", steps::composite, {"compall1.dm"}},
      {"Start Models", "Command13", steps::start_models, {"A1stm.dm"}},
      {"Variography", "Command20", steps::variography, {"vA1d11_AU_ALL1.dm", "vA1d21_AU_ALL1.dm"}},
      {"Tools > Create Reef_tr/pt file", "mnucrtp", reef_wireframe_assembly, {"reef_tr.dm", "reef_pt.dm"}},
      {"Tools > Create Soft Domains", "mnucsdp", soft_domains, {"A1dom_per.dm"}},
      {"Tools > Update Domain Solids", "mnuuds", update_domains("mnuuds"), {"A1dom_tr.dm"}},
      {"Tools > Update Domain perimeters", "mnuudp", update_domains("mnuudp"), {"A1dom_per.dm"}},
      {"Tools > Update Dip Domain perimeters", "mnuuddp", update_domains("mnuuddp"), {"A1dipdom_per.dm"}},
      {"Tools > Boreholes > Adjust boreholes to Reef Surface",
       "mnuabrs",
       [](Walk& w) {
         w.menu("mnuabrs");
         confirm(w, {"A1"});
       },
       {"_tperdtm_A1_d.dm"}},
      {"Tools > Scale Variograms (Relative)",
       "mnu_svr",
       [](Walk& w) {
         w.menu("mnu_svr");
         w.variables({"AU"});
         w.composite_type(8);
         w.person.expect_message("Complete");
         confirm(w, {"A1"});
       },
       {"vparA1_AU_ALL1.dm"}},
      {"Tools > Krig Neighbourhood Analysis", "mkna", neighbourhood_analysis, {}},
      {"Tools > Tailings Recon", "mnutrecon", tailings_recon, {"trecon_tail.xlsx"}},
      {"Tools > Clean a string file",
       "mnucsf",
       [](Walk& w) {
         w.person.answer_open_file("C:\\oxvdemo\\gc_per.dm");
         w.menu("mnucsf");
       },
       {"gc_per.dm"}},
      {"Tools > Set Z for strings",
       "mszfs",
       [](Walk& w) {
         w.menu("mszfs");
         w.person.answer_input("1150");
         confirm(w, {"A1"});
       },
       {"A1dom_per.dm"}},
      {"Tools > Correct Z for Benches", "mnuczfb", bench_correction, {"project_per.dm"}},
      {"Tools > Apply Top-Cut to Comp files",
       "mnuatctc",
       [](Walk& w) {
         w.menu("mnuatctc");
         w.variables({"AU"});
         w.composite_type(8);
         w.person.expect_message("Complete");
         confirm(w, {"A1"});
       },
       {}},
      {"Tools > Rotate or Unrotate Data",
       "mnuRotate",
       rotate_from_menu,
       {"rt_project_per.dm", "rt_dtopo_tr.dm"}},
      {"Tools > SD Wireframe", "mnusdwf", sd_wireframe, {"_tfb1_reef_tr.dm", "_tfb1_reef_pt.dm"}},
      {"Tools > SD Add Fb", "mnusdafb", sd_add_fb, {"1_reef_tr.dm", "1_reef_pt.dm"}},
      {"Tools > Centroid model", "mnucm", centroid_model, {"cen10_A1_mod.dm", "cen10_A1_mod.csv"}},
      {"Tools > Flag min cw", "mnufmcw", flag_min_cw, {"FLAG.csv", "bha_insitu.csv"}},
      {"Tools > Tailings dam Extention", "mnutde", tailings_dam_extension, {}},
  };
}

namespace {

TEST_F(Walk, TheToolsMenu) {
  take(tools_walk());
}

}  // namespace
}  // namespace entry_points
