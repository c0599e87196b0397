// The rotation on the demo project as the import leaves it, with its interval composites, carried
// out by the Datamine stand-in: the project perimeter, the reef wireframes, compall1 and the
// topography into the rotated frame and back, and a block model of the rotated frame brought back
// onto A1's geological model.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/drives.h"
#include "dataprep/Frm_rotate.h"
#include "dataprep/dataprep_fixture.h"
#include "dataprep/frm_comp.h"
#include "dataprep/rotation.h"
#include "platform/datamine/table.h"
#include "shared/frm_zbl_data.h"
#include "support/demo_project.h"

namespace {

using platform::dm::Field;
using platform::dm::FieldType;
using platform::dm::Table;
using testing_support::demo_table;
using testing_support::field;

// The frame used here: origin 1000, 2000, 1000 moved to 0, 0, 0; first a turn of 90 degrees about Z,
// then 90 about X, each clockwise seen from the positive end of its axis.
//   About Z, clockwise from above, a point d = (dx, dy, dz) goes to (dy, -dx, dz): east becomes south.
//   About X, clockwise seen from +X, (a, b, c) goes to (a, c, -b): north becomes down.
//   Together: (dx, dy, dz) -> (dy, -dx, dz) -> (dy, dz, dx).
// So a rotated point is (Y - 2000, Z - 1000, X - 1000), and a rotated point (a, b, c) comes back to
// X = 1000 + c, Y = 2000 + a, Z = 1000 + b.
const char* const kSettings[] = {"1000", "2000", "1000", "0", "0", "0", "90", "90", "0", "3", "1", "3"};

struct Coordinates {
  const char* x;
  const char* y;
  const char* z;
};

struct DemoFile {
  const char* name;
  Coordinates fields;  // none for the triangles, which are copied
};

const DemoFile kFiles[] = {
    {"project_per", {"XP", "YP", "ZP"}},      {"reef_pt", {"XP", "YP", "ZP"}},
    {"reef_tr", {nullptr, nullptr, nullptr}}, {"compall1", {"X", "Y", "Z"}},
    {"dtopo_pt", {"XP", "YP", "ZP"}},         {"dtopo_tr", {nullptr, nullptr, nullptr}}};

class RotationDemo : public dataprep_testing::DataprepTest {
 protected:
  void SetUp() override {
    testing_support::import_demo_project(driver);
    auto& comp = forms::instance<frm_comp>();
    comp.show();
    tick({&comp.Check3, &comp.Check10});  // interval composites of every hole type: compall1
    driver.expect_message("Complete");
    driver.click(comp.Command2);
    ASSERT_TRUE(error_log->entries().empty()) << error_log->entries().front().description;
  }

  static Frm_rotate& form() { return forms::instance<Frm_rotate>(); }

  // The form as "Rotate/Unrotate Data" shows it, with this test's frame, the project perimeter, the
  // wireframes, the composites (CompAll1, the design choice of Frm_lm_ft) and the topography, reef A1 (its
  // perimeters are not in the project).
  void open_form() {
    form().show();
    form().Command1.set_enabled(true);
    form().Command2.set_enabled(true);
    const auto boxes = form().setting_boxes();
    for (std::size_t i = 0; i < boxes.size(); ++i) boxes[i]->set_text(kSettings[i]);
    form().Check4.set_value(forms::vbUnchecked);
    form().Check8.set_value(forms::vbUnchecked);
    form().Check6.set_value(forms::vbUnchecked);
    tick_reefs({13});  // A1 under site profile 1
  }

  // A run that says "Complete" reports it to a chain too (g_step_done).
  void apply() {
    g_step_done = kFalse;
    driver.expect_message("Complete");
    driver.click(form().Command2);
    ASSERT_TRUE(error_log->entries().empty()) << error_log->entries().front().description;
    EXPECT_EQ(g_step_done, kTrue);
  }

  static void remove(const std::string& name) {
    std::filesystem::remove(base::resolve("C:\\proj\\" + name + ".dm"));
  }
};

void expect_same_records(const Table& back, const Table& original, const DemoFile& file) {
  ASSERT_EQ(back.rows(), original.rows()) << file.name;
  ASSERT_GT(original.rows(), 0u) << file.name;
  for (std::size_t f = 0; f < original.fields().size(); ++f) {
    const Field of = original.fields()[f];
    const std::size_t bf = field(back, of.name.c_str());
    for (std::size_t r = 0; r < original.rows(); ++r) {
      if (of.type == FieldType::Numeric)
        ASSERT_NEAR(back.number(bf, r), original.number(f, r), 1e-6)
            << file.name << " " << of.name << " " << r;
      else
        ASSERT_EQ(back.text(bf, r), original.text(f, r)) << file.name << " " << of.name << " " << r;
    }
  }
}

TEST_F(RotationDemo, ProjectDataIntoTheRotatedFrameAndBack) {
  std::vector<Table> originals;
  for (const DemoFile& file : kFiles) originals.push_back(demo_table(file.name));

  open_form();
  apply();
  for (std::size_t k = 0; k < std::size(kFiles); ++k) {
    const DemoFile& file = kFiles[k];
    SCOPED_TRACE(file.name);
    const Table& original = originals[k];
    const Table rotated = demo_table(std::string("rt_") + file.name);
    ASSERT_EQ(rotated.rows(), original.rows());
    if (!file.fields.x) {
      expect_same_records(rotated, original, file);
      continue;
    }
    const std::size_t x = field(original, file.fields.x), y = field(original, file.fields.y),
                      z = field(original, file.fields.z);
    const std::size_t rx = field(rotated, file.fields.x), ry = field(rotated, file.fields.y),
                      rz = field(rotated, file.fields.z);
    for (std::size_t r = 0; r < original.rows(); ++r) {
      ASSERT_NEAR(rotated.number(rx, r), original.number(y, r) - 2000, 1e-6) << r;
      ASSERT_NEAR(rotated.number(ry, r), original.number(z, r) - 1000, 1e-6) << r;
      ASSERT_NEAR(rotated.number(rz, r), original.number(x, r) - 1000, 1e-6) << r;
    }
  }

  // Back from the rotated copies alone: the unrotated files are gone before the run.
  for (const DemoFile& file : kFiles) remove(file.name);
  form().Option2.set_value(true);
  apply();
  for (std::size_t k = 0; k < std::size(kFiles); ++k)
    expect_same_records(demo_table(kFiles[k].name), originals[k], kFiles[k]);
}

// A point file of the given fields, one record per row.
Table points(const std::vector<const char*>& names, const std::vector<std::vector<double>>& rows) {
  std::vector<Field> fields;
  for (const char* name : names) fields.emplace_back(name);
  Table table(fields);
  for (const auto& values : rows) {
    const std::size_t r = table.add_row();
    for (std::size_t f = 0; f < values.size(); ++f) table.set_number(f, r, values[f]);
  }
  return table;
}

void write(const std::string& name, const Table& table) {
  platform::dm::write_table_file(base::resolve("C:\\proj\\" + name + ".dm"), table);
}

// A block model estimated in the rotated frame, brought back onto A1's geological model.
//  - A1_pgeom: 10 m cells from 1000, 2000, 1100, 2 x 2 x 1 of them, centres (1005|1015, 2005|2015, 1105),
//    with the reef's shares PROPG 0.5, 1, 0.25 and 0.
//  - a1_rotmod: 10 m cells from 0, 100, 0 in the rotated frame, 2 x 1 x 2, whose centres (a, 105, c)
//    come back to (1000 + c, 2000 + a, 1105): exactly the centres of A1_pgeom's cells.
//  - sparn/eparn: the nearest point within 3 m gives each geological cell the number RTID of the
//    rotated cell whose centre falls on it.
void write_back_transfer_inputs(const std::string& rotated_model) {
  auto dm = platform::create_datamine(platform::kDatamineApplication);
  write("_gpts", points({"X", "Y", "Z", "PROPG"}, {{1005, 2005, 1105, 0.5},
                                                   {1015, 2005, 1105, 1},
                                                   {1005, 2015, 1105, 0.25},
                                                   {1015, 2015, 1105, 0}}));
  dm->ParseCommand("protom  &OUT=_gproto @ROTMOD=0 'N' 'N' '1000' '2000' '1100' '10' '10' '10' '2' '2' '1'");
  dm->ParseCommand("ijkgen  &PROTO=_gproto &IN=_gpts &OUT=A1_pgeom *X=X *Y=Y *Z=Z");
  // Rotated cells: centre, grade, the seven tonnage proportions.
  write("_rpts", points({"X", "Y", "Z", "AU", "TP1", "TP2", "TP3", "TP4", "TP5", "TP6", "TP7"},
                        {{5, 105, 5, 2.5, 1, 3, 0, 0, 0, 0, 0},     // -> 1005, 2005, 1105 (PROPG 0.5)
                         {5, 105, 15, 4, 1, 2, 3, 4, 5, 6, 7},      // -> 1015, 2005, 1105 (PROPG 1)
                         {15, 105, 5, 1.5, 0, 0, 2, 0, 0, 0, 2},    // -> 1005, 2015, 1105 (PROPG 0.25)
                         {15, 105, 15, 9, 1, 0, 0, 0, 0, 0, 0}}));  // -> 1015, 2015, 1105 (PROPG 0)
  dm->ParseCommand("protom  &OUT=_rproto @ROTMOD=0 'N' 'N' '0' '100' '0' '10' '10' '10' '2' '1' '2'");
  dm->ParseCommand("ijkgen  &PROTO=_rproto &IN=_rpts &OUT=" + rotated_model + " *X=X *Y=Y *Z=Z");
  Table sparn({Field("SREFNUM"), Field("SMETHOD"), Field("SDIST1"), Field("SDIST2"), Field("SDIST3"),
               Field("MINNUM1"), Field("MAXNUM1")});
  sparn.add_row();
  for (std::size_t f = 0; f < 7; ++f) sparn.set_number(f, 0, f == 0 ? 1 : f == 1 ? 2 : f < 5 ? 3 : 1);
  write("sparn", sparn);
  Table eparn({Field("VALUE_IN", FieldType::Alpha, 8), Field("SREFNUM"), Field("IMETHOD")});
  eparn.add_row();
  eparn.set_text(0, 0, "RTID");
  eparn.set_number(1, 0, 1);
  eparn.set_number(2, 0, 1);
  write("eparn", eparn);
}

TEST_F(RotationDemo, BlockModelBroughtBackOntoTheGeologicalModel) {
  write_back_transfer_inputs("a1_rotmod");
  open_form();
  for (forms::CheckBox* box : {&form().Check1, &form().Check2, &form().Check3, &form().Check5})
    box->set_value(forms::vbUnchecked);
  form().Option2.set_value(true);
  form().Check7.set_value(forms::vbChecked);  // opens the picker
  auto& picker = forms::instance<frm_zbl_data>();
  picker.List1.add_item("C:\\proj\\a1_rotmod.dm");
  picker.List2.add_item("A1");
  apply();

  // The cell with PROPG 0 is left out. TPk = TPk / (TP1 + .. + TP7) * PROPG:
  //   1005, 2005: TOTTP 1 + 3 = 4, PROPG 0.5: TP1 = 1/4 * 0.5 = 0.125, TP2 = 3/4 * 0.5 = 0.375.
  //   1015, 2005: TOTTP 1 + 2 + .. + 7 = 28, PROPG 1: TPk = k / 28.
  //   1005, 2015: TOTTP 4, PROPG 0.25: TP3 = TP7 = 2/4 * 0.25 = 0.125.
  // In cell order, IJK = (I * NY + J) * NZ + K (Z fastest, X slowest): 1005, 2005 (IJK 0); 1005, 2015
  // (IJK 1); 1015, 2005 (IJK 2).
  struct Expected {
    double xc, yc, propg, au;
    std::vector<double> tp;
  };
  const std::vector<Expected> expected{
      {1005, 2005, 0.5, 2.5, {0.125, 0.375, 0, 0, 0, 0, 0}},
      {1005, 2015, 0.25, 1.5, {0, 0, 0.125, 0, 0, 0, 0.125}},
      {1015, 2005, 1, 4, {1 / 28.0, 2 / 28.0, 3 / 28.0, 4 / 28.0, 5 / 28.0, 6 / 28.0, 7 / 28.0}},
  };
  const Table urt = demo_table("A1_urt");
  ASSERT_EQ(urt.rows(), expected.size());
  for (std::size_t r = 0; r < expected.size(); ++r) {
    SCOPED_TRACE(r);
    EXPECT_NEAR(urt.number(field(urt, "XC"), r), expected[r].xc, 1e-9);
    EXPECT_NEAR(urt.number(field(urt, "YC"), r), expected[r].yc, 1e-9);
    EXPECT_NEAR(urt.number(field(urt, "ZC"), r), 1105, 1e-9);
    EXPECT_NEAR(urt.number(field(urt, "PROPG"), r), expected[r].propg, 1e-12);
    EXPECT_NEAR(urt.number(field(urt, "AU"), r), expected[r].au, 1e-12);
    for (int k = 0; k < 7; ++k)
      EXPECT_NEAR(urt.number(field(urt, ("TP" + std::to_string(k + 1)).c_str()), r), expected[r].tp[k], 1e-12)
          << "TP" << k + 1;
  }
}

// A file's bytes, to compare before and after a run.
std::string bytes_of(const std::string& name) {
  std::ifstream in(base::resolve("C:\\proj\\" + name + ".dm"), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Step 8 of the grade-control chain in rotated space: each ticked reef's final model rt_<reef>_finmod_p
// comes back to real coordinates as <reef>_urt with the rotation form's settings alone. The person's
// direction and groups ("Rotate", four groups ticked) are not read, so nothing else is rotated. The
// closing words name what came back and what stays rotated; the outcome is mirrored in g_step_done.
TEST_F(RotationDemo, TheChainsRotatingBackBringsItsFinalModelsToRealCoordinates) {
  write_back_transfer_inputs("rt_A1_finmod_p");
  open_form();
  const std::string composites = bytes_of("compall1");
  g_step_done = kFalse;
  driver.expect_message(
      "Complete: brought back to real coordinates, where the composites and solids lie: A1_urt (from "
      "rt_A1_finmod_p). Stay in rotated space: rt_A1_finmod_p.");
  rotate_back_final_models();
  ASSERT_TRUE(error_log->entries().empty()) << error_log->entries().front().description;
  EXPECT_EQ(g_step_done, kTrue);
  // As worked in the test above: the geological cell at 1015, 2005, 1105 (IJK 2) takes the rotated cell
  // whose centre (5, 105, 15) comes back to X = 1000 + 15, Y = 2000 + 5, Z = 1000 + 105: AU 4, PROPG 1.
  const Table urt = demo_table("A1_urt");
  ASSERT_EQ(urt.rows(), 3u);
  EXPECT_NEAR(urt.number(field(urt, "XC"), 2), 1015, 1e-9);
  EXPECT_NEAR(urt.number(field(urt, "YC"), 2), 2005, 1e-9);
  EXPECT_NEAR(urt.number(field(urt, "ZC"), 2), 1105, 1e-9);
  EXPECT_NEAR(urt.number(field(urt, "AU"), 2), 4, 1e-12);
  EXPECT_FALSE(std::filesystem::exists(base::resolve("C:\\proj\\rt_project_per.dm")));
  EXPECT_EQ(bytes_of("compall1"), composites);

  // Without the reef's geological model in real coordinates the step stops, naming the steps that make it.
  remove("A1_pgeom");
  driver.expect_message(
      "Rotate Data stopped: A1_pgeom.dm is missing. The back-transfer puts the values on the cells of the "
      "reef's geological model in real coordinates: run 2) Create Start Models and 6) Create geological "
      "Model with \"Rotated space\" off to make A1stm and A1_pgeom, then 8) Rotate Back data in rotated "
      "space again.");
  rotate_back_final_models();
  EXPECT_EQ(g_step_done, kFalse);
}

// Rotating back writes an unrotated file only from a rotated copy newer than it. After rotating the
// groups the form offers, the person changes some unrotated files (here: drops their last record, and
// the file is written a minute after its rotated copy). Rotating back asks, naming the changed files:
// No keeps their bytes as they are and brings back the rest; Yes brings back every file from its copy.
// A group goes whole: the wireframe's triangles stay with its changed points.
TEST_F(RotationDemo, RotateBackReplacesAFileChangedAfterItsRotatedCopyOnlyWhenTheyAreToldAndSayYes) {
  struct Case {
    const char* what;
    std::vector<std::string> changed;  // unrotated files changed after the rotation
    int answer;                        // to the question; 0: no question
    std::vector<std::string> kept;     // files that must keep their changed bytes
    const char* question;
    const char* closing;
  };
  const Case cases[] = {
      {"nothing changed", {}, 0, {}, "", "Complete"},
      {"compall1 and the wireframe's points changed, No",
       {"compall1", "reef_pt"},
       dialogs::vbNo,
       {"compall1", "reef_pt", "reef_tr"},
       "These files were changed after their rotated copies were made: reef_pt.dm, compALL1.dm.\n"
       "Rotating back would replace them with the older rotated copies (rt_). Replace them?\n"
       "No keeps them as they are and brings back the rest.",
       "Complete\n\nAnswered No: replacing reef_pt.dm, reef_tr.dm, compALL1.dm with their older rotated "
       "copies"},
      {"the project perimeter changed, Yes",
       {"project_per"},
       dialogs::vbYes,
       {},
       "These files were changed after their rotated copies were made: project_per.dm.\n"
       "Rotating back would replace them with the older rotated copies (rt_). Replace them?\n"
       "No keeps them as they are and brings back the rest.",
       "Complete"},
  };
  std::vector<Table> originals;
  for (const DemoFile& file : kFiles) originals.push_back(demo_table(file.name));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (std::size_t k = 0; k < std::size(kFiles); ++k) write(kFiles[k].name, originals[k]);
    open_form();
    form().Option1.set_value(true);
    apply();
    for (const std::string& name : c.changed) {
      Table fewer = demo_table(name);
      fewer.resize(fewer.rows() - 1);
      write(name, fewer);
      const auto path = base::resolve("C:\\proj\\" + name + ".dm");
      std::filesystem::last_write_time(
          path, std::filesystem::last_write_time(base::resolve("C:\\proj\\rt_" + name + ".dm")) +
                    std::chrono::minutes(1));
    }
    std::vector<std::string> before;
    for (const std::string& name : c.kept) before.push_back(bytes_of(name));

    form().Option2.set_value(true);
    if (c.answer != 0) driver.expect_message(c.question, c.answer);
    driver.expect_message(c.closing);
    driver.click(form().Command2);
    ASSERT_TRUE(error_log->entries().empty()) << error_log->entries().front().description;

    for (std::size_t k = 0; k < c.kept.size(); ++k) EXPECT_EQ(bytes_of(c.kept[k]), before[k]) << c.kept[k];
    for (std::size_t k = 0; k < std::size(kFiles); ++k) {
      const bool kept = std::find(c.kept.begin(), c.kept.end(), kFiles[k].name) != c.kept.end();
      if (!kept) expect_same_records(demo_table(kFiles[k].name), originals[k], kFiles[k]);
    }
    EXPECT_TRUE(driver.unused_answers().empty());
    form().unload();
  }
}

}  // namespace
