#pragma once
// The information-effect run against the recorder: the post-processing project with the project
// database's Spar table bound to the panel, reef A1 ticked with domain 1 (or those a test lists), the
// perimeter file A1info_per present, and the package's CSV extracts scripted by the command that
// writes them. The scripted values are those of the worked case: REFNUM 12 (dip 2), minimum XP 1000
// and YP 2000, SK mean .1 and OK mean .2 (LG mean -.05), F functions .4 and .7, NUGGET .2, ST1PAR4 .5,
// ST2PAR4 .3, AVGRADE 2 and VRGRADE 1.5.
#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "platform/database.h"
#include "platform/databinding/data_binding.h"
#include "platform/datamine.h"
#include "post_fixture.h"
#include "postprocessing/frm_post.h"
#include "shared/frm_sel_var.h"
#include "shared/project_database_file.h"
#include "shell/step_registry.h"
#include "support/demo_files.h"
#include "support/reef_check_files.h"
#include "support/spar_table.h"

namespace ie_testing {

using namespace post_testing;
using Lines = std::vector<std::string>;
using platform::FieldDef;
using platform::FieldType;
using platform::Value;

// A Spar row of reef A1, AU, SREFNUM `srefnum`, domain `domain`, SDIST1 `sdist1`.
inline std::vector<Value> spar_row(const std::string& reef, double domain, double srefnum,
                                   double sdist1 = 100) {
  return {reef,    domain, 1.0,    std::string("AU"),
          srefnum, 2.0,    sdist1, 60.0,
          5.0,     0.0,    0.0,    0.0,
          3.0,     1.0,    3.0,    4.0,
          20.0,    2.0,    4.0,    20.0,
          3.0,     2.0,    20.0,   4.0};
}

// A Spar row of reef A1, domain 1, dip domain 1, AU, SREFNUM `srefnum` searching an isotropic ellipsoid
// of radius `distance` for `minimum` to `maximum` samples in each of its three volumes (factors 2 and 3),
// without a borehole limit.
inline std::vector<Value> isotropic_search_row(double srefnum, double distance, double minimum,
                                               double maximum) {
  const Value reef = std::string("A1"), par = std::string("AU");
  const double d = distance, lo = minimum, hi = maximum;
  // Reef to SREFNUM, SMETHOD (ellipsoid), SDIST1-3, SANGLE1-3, SAXIS1-3, the three volumes, MAXKEY.
  return {reef, 1.0, 1.0, par, srefnum, 2.0, d,  d,  d,   0.0, 0.0, 0.0,
          3.0,  1.0, 3.0, lo,  hi,      2.0, lo, hi, 3.0, lo,  hi,  0.0};
}

// The log's listing of the fixture's Spar row (reef A1, domain 1, dip domain 1, AU, SREFNUM 12, ...);
// the block-size study's leaves out the volume factors and the borehole limit.
inline Lines spar_listing(bool study) {
  Lines lines = {std::string(39, '-'),
                 "Search Parameters used from SPAR",
                 "",
                 "# reef :A1",
                 "# domain : 1 ",
                 "# dip domain : 1 ",
                 "# parameter :AU",
                 "# SREFNUM  : 12 ",
                 "# smethod : 2 ",
                 "# sdist1 :  100 ",
                 "# sdist2  : 60 ",
                 "# sdist3  : 5 ",
                 "# sangle1 : 0 ",
                 "# sangle2  : 0 ",
                 "# sangle3  : 0 ",
                 "#saxis1  : 3 ",
                 "# saxis2  : 1 ",
                 "# saxis3  : 3 ",
                 "# minimum number of samples to use in first search range is : 4 ",
                 "# maximum number of samples to use in first search range is : 20 "};
  if (!study) lines.push_back("# Second search volume factor is : 2 ");
  lines.push_back("# minimum number of samples in second search range is : 4 ");
  lines.push_back("# maximum number of samples in second search range is : 20 ");
  if (!study) lines.push_back("# Third search volume factor is : 3 ");
  lines.push_back("# minimum number of samples in third search range is : 2 ");
  lines.push_back("# maximum number of samples in third search range is : 20 ");
  if (!study) lines.push_back("# Samples must be from  4  boreholes");
  return lines;
}

class InformationEffectTest : public PostStepTest {
 protected:
  InformationEffectTest() {
    platform::install_data_binding();
    std::filesystem::remove(base::resolve("C:\\proj\\OXV.mdb"));
    make_database();
    insert_spar(spar_row("A1", 1, 12), false);
    // The reef the grids must hold: slabs of A1 and B (wireframe values 1 and 2) X 1020 to 1080, Y 2020
    // to 2060, Z 900 to 901, in work and in rotated space, inside A1's perimeters of domains 1 and 2, X
    // 1000 to 1100, Y 2000 to 2080 (the extent the package's statistics below give). The model's grid (X
    // 990 to 1590, Y 1990 to 2590, Z 800 to 1100) and the dummy grid's holes (from X 1000, Y 2000 and Z
    // 800, 1500 m long) both hold them whole.
    info_perimeters("A1");
    for (const std::string prefix : {"", "rt_"})
      testing_support::write_reef_slabs(prefix + "reef_tr", prefix + "reef_pt", {1, 2},
                                        {1020, 2020, 1080, 2060}, 900, 901);
    forms::instance<frm_sel_var>().List2.add_item("AU");
    auto& post = forms::instance<frm_post>();
    post.show();
    const char* boxes[] = {"1000", "2000", "800", "30", "30", "1", "20", "20", "300",
                           "10",   "20",   "3",   "10", "10", "1", "5",  "5",  "1"};
    forms::TextBox* texts[] = {&post.Text1,  &post.Text2,  &post.Text3,  &post.Text4,  &post.Text5,
                               &post.Text6,  &post.Text7,  &post.Text8,  &post.Text9,  &post.Text10,
                               &post.Text11, &post.Text12, &post.Text13, &post.Text14, &post.Text15,
                               &post.Text16, &post.Text17, &post.Text18};
    for (std::size_t i = 0; i < std::size(boxes); ++i) texts[i]->set_text(boxes[i]);
    post.Check3.set_value(forms::vbChecked);  // prompts off unless a test asks
    script_package();
  }
  ~InformationEffectTest() override {
    forms::set_binder(nullptr);
    shell::clear_step_registry();
  }

  // The information-effect perimeters of `reef`'s domains 1 and 2, X 1000 to 1100, Y 2000 to 2080.
  static void info_perimeters(const std::string& reef) {
    testing_support::write_rectangle_perimeter(reef + "info_per", {1000, 2000, 1100, 2080}, "DOM", {1, 2});
  }
  static void make_database() {
    auto db = platform::create_database(project_database_file());
    db->create_table({"Spar", testing_support::spar_table_fields()});
    db->create_table({"Grade", {{"INTERP", FieldType::Text, 20}}});  // the variables' list
  }
  // A Spar row added; the panel's Data1 reads the table again when it is bound.
  static void insert_spar(const std::vector<Value>& values, bool bound = true) {
    testing_support::insert_table_row(project_database_file(), "Spar", values);
    if (bound) forms::instance<frm_post>().Data1.refresh();
  }
  // For a run carried out by the Datamine stand-in: the installation's spar and epar copied into the
  // project, then they and the .asc files named (written to the project before) imported as
  // Datamine files of those names.
  static void import_with_installed_parameters(std::initializer_list<const char*> names) {
    for (const char* name : {"spar.asc", "epar.asc"})
      std::filesystem::copy_file(testing_support::demo_folder() / ".." / "install" / name,
                                 base::resolve(std::string("C:\\proj\\") + name));
    auto dm = platform::create_datamine(platform::kDatamineApplication);
    std::vector<std::string> files = {"spar", "epar"};
    files.insert(files.end(), names.begin(), names.end());
    for (const auto& name : files) dm->ParseCommand("inpddf  &OUT=" + name + " @PRINT=0 '" + name + ".asc'");
  }

  // The package's answers: each extract is written when the command naming it is sent; an empty
  // text writes nothing (the command failed).
  void script_package() {
    recorder.on_command("{DOM<99}", [this](const std::string& c) {
      const auto at = c.find("&IN=") + 4;
      const auto reef = c.substr(at, c.find("dom_per") - at);
      write("_TMP.TXT", domains_of.contains(reef) ? domains_of[reef] : domains);
    });
    recorder.on_command("{DOM=", [this](const std::string& c) {
      const auto at = c.find("{DOM=") + 5;
      dom = c.substr(at, c.find('}', at) - at);
    });
    const auto extract = [this](const char* quoted, const char* file, std::string* content) {
      recorder.on_command(quoted, [this, file, content](const std::string&) {
        if (!content->empty()) write(file, *content);
      });
    };
    recorder.on_command("'_tinfo.csv'", [this](const std::string&) {
      const std::string& content = tinfo_of.contains(dom) ? tinfo_of[dom] : tinfo;
      if (!content.empty()) write("_tinfo.csv", content);
    });
    extract("'_tmpstats.csv'", "_tmpstats.csv", &tmpstats);
    extract("'_tstats.csv'", "_tstats.csv", &tstats);
    extract("'_tffunc.csv'", "_tffunc.csv", &tffunc);
    recorder.on_command("*F1=NUGGET", [this](const std::string&) {
      if (!tvpar.empty()) write("_tvpar.csv", tvpar);
    });
    recorder.on_command("*F1=AVGRADE", [this](const std::string&) {
      if (!grades.empty()) write("_tvpar.csv", grades);
    });
    recorder.on_command("&OUT=_tmpfield", [this](const std::string&) {
      if (relative_field) write("_tmpfield.dm", "");
    });
  }

  // The commands sent from the first domain step on, waits included.
  Lines domain_transcript() const {
    const auto& t = driver.transcript;
    auto at = std::find_if(t.begin(), t.end(),
                           [](const std::string& c) { return c.starts_with("output  &IN=A1info_per"); });
    return Lines(at, t.end());
  }

  std::string domains = "1\r\n";
  std::map<std::string, std::string> domains_of;  // by reef, where a reef's differ
  std::map<std::string, std::string> tinfo_of;    // by domain, where a domain's differs
  std::string dom;
  std::string tinfo = "1,12,A1\r\n";
  std::string tmpstats = "1000,1100\r\n2000,2080\r\n";
  std::string tstats = "4,4,.05,.15,.1,.002\r\n4,4,.1,.3,.2,.005\r\n4,4,-.1,0,-.05,.001\r\n";
  std::string tffunc = ".4\r\n.7\r\n";
  std::string tvpar = ".2,.5,.3\r\n";
  std::string grades = "2,1.5\r\n";
  bool relative_field = false;
};

}  // namespace ie_testing
