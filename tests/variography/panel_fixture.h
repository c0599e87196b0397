#pragma once
// A project folder c:\proj with a project database for the variography forms: the headless form
// driver, the data binding, the error log recorded and Datamine answered by a recorder.
#include <optional>
#include <string>
#include <vector>

#include "../shared/selection_fixture.h"
#include "base/clock.h"
#include "platform/database.h"
#include "platform/databinding/data_binding.h"
#include "platform/forms.h"
#include "shared/frm_reefs.h"
#include "shared/frm_sel_var.h"
#include "shared/project_database_file.h"
#include "support/spar_table.h"

namespace variography_test {

using platform::FieldDef;
using platform::FieldType;
using platform::Value;

class PanelTest : public testing_support::SelectionTest {
 protected:
  void SetUp() override {
    SelectionTest::SetUp();
    g_site_profile = 1;
    platform::install_data_binding();
  }
  void TearDown() override {
    forms::set_binder(nullptr);
    SelectionTest::TearDown();
  }

  // Reef A1 ticked and the variable AU selected (again after a run closed the step forms).
  static void select_reef_and_variable() {
    forms::instance<frm_reefs>().rcb[1].set_value(forms::vbChecked);
    auto& variables = forms::instance<frm_sel_var>().List2;
    if (variables.list_count() == 0) variables.add_item("AU");
  }
  // The variogram parameter layout: reef, domain, dip domain (a number, or a text where the project
  // keeps it so), variable, then seventeen numbers.
  static std::vector<FieldDef> vgrampar_fields(FieldType dip_domain_type) {
    std::vector<FieldDef> f{{"REEF", FieldType::Text, 20},
                            {"DOMAIN", FieldType::Long, 0},
                            {"DIPDOMAIN", dip_domain_type, 20},
                            {"INTERP", FieldType::Text, 20}};
    for (const char* n : {"LAG", "NLAGS", "AZIMUTH", "HTOL", "DIP", "VTOL", "NHANG", "HANGINC", "NVANG",
                          "VANGINC", "ANGLE1", "AXIS1", "ANGLE2", "AXIS2", "ANGLE3", "AXIS3", "TOPCUT"})
      f.push_back({n, FieldType::Double, 0});
    return f;
  }
  static std::vector<FieldDef> spar_fields() { return testing_support::spar_table_fields(); }
  // The project database with Vgrampar_p (dip domain held as text), Vgrampar_d and Spar, empty.
  void make_database() {
    auto db = platform::create_database(project_database_file());
    db->create_table({"Vgrampar_p", vgrampar_fields(FieldType::Text)});
    db->create_table({"Vgrampar_d", vgrampar_fields(FieldType::Long)});
    db->create_table({"Spar", spar_fields()});
  }
  static void insert(const std::string& table, const std::vector<Value>& values) {
    auto db = platform::open_database(project_database_file());
    auto rs = db->open_recordset(table);
    rs->add_new();
    for (std::size_t i = 0; i < values.size(); ++i) rs->set_value(static_cast<int>(i), values[i]);
    rs->update();
  }
  // A parameter row: key, lag 25, 10 lags, the rotation angles and axes given, no top cut.
  static void parameter_row(const std::string& table, const std::string& reef, int domain, Value dip_domain,
                            const std::string& variable, std::vector<double> rotation) {
    std::vector<Value> v{reef, domain, dip_domain, variable, 25, 10, 0, 22, 0, 5, 1, 0, 1, 0};
    for (double r : rotation) v.emplace_back(r);
    v.emplace_back(99999);
    insert(table, v);
  }
  // A Spar row: key, then SANGLE1..3 and SAXIS1..3 (the other fields plausible).
  static void spar_row(const std::string& reef, int domain, int dip_domain, const std::string& variable,
                       std::vector<double> angles_then_axes) {
    std::vector<Value> v{reef, domain, dip_domain, variable, domain * 10 + dip_domain, 2, 100, 50, 5};
    for (double a : angles_then_axes) v.emplace_back(a);
    for (double n : {4, 20, 2, 4, 20, 3, 2, 20, 3}) v.emplace_back(n);
    insert("Spar", v);
  }
  // ANGLE1, AXIS1, ANGLE2, AXIS2, ANGLE3, AXIS3 of every row of a table, in table order.
  static std::vector<std::vector<double>> rotations(const std::string& table) {
    auto rs = platform::open_database(project_database_file())->open_recordset(table);
    std::vector<std::vector<double>> out;
    for (rs->move_first(); !rs->eof(); rs->move_next()) {
      std::vector<double> row;
      for (int f = 14; f <= 19; ++f) row.push_back(rs->value(f).number());
      out.push_back(row);
    }
    return out;
  }
};

// A project of reefs A1, B and C (site profile 2, domain type 1) with its parameter database, the
// variable list bound to it, a short wait and a fixed clock: the ground of the runs over models.
class ModelProjectTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    g_site_profile = 2;
    g_domain_type = 1;
    g_time_delay = 10;
    drives.write("c:\\proj\\reef_4.txt", "A1\r\nB\r\nC\r\n");
    make_database();
    platform::open_database(project_database_file())
        ->create_table({"Grade", {{"INTERP", platform::FieldType::Text, 10}}});
    base::set_clock([] { return base::DateTime{2026, 12, 13, 9, 5, 3}; });
  }
  void TearDown() override {
    base::reset_clock();
    PanelTest::TearDown();
  }
};

}  // namespace variography_test
