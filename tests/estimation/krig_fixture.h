#pragma once
// A project C:\proj for the kriging run against the recorder: the project database with Spar and
// Ktop_cut bound through the data controls, the step's forms, a host on which the package runs and
// the word processor runs only as long as a test says, and the package's outputs scripted by the
// command that writes them. g_time_delay is 40, so the transcript shows each wait as "wait 40".
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/text_rules.h"
#include "estimation/frm_krig.h"
#include "estimation/m_krig_p014.h"
#include "platform/database.h"
#include "platform/databinding/data_binding.h"
#include "platform/datamine/table.h"
#include "platform/office.h"
#include "shared/frm_reefs.h"
#include "shared/frm_sel_var.h"
#include "shared/helpers_fixture.h"
#include "shared/project_database_file.h"
#include "support/shell_windows.h"
#include "support/spar_table.h"

namespace krig_testing {

using Lines = std::vector<std::string>;
using platform::FieldDef;
using platform::FieldType;
using platform::Value;

// The package always runs; the word processor runs for as many questions as `word_running` says.
class KrigHost : public helpers_testing::ScriptedHost {
 public:
  int word_running = 0;
  int word_questions = 0;
  bool ProcessRunning(std::string_view executable, int) override {
    if (!base::iequals(executable, "WINWORD.exe")) return true;
    ++word_questions;
    return word_running-- > 0;
  }
};

// A model of one cell carrying an estimate of each chosen variable (AUOK for AU).
inline void estimated_model(const std::string& name) {
  platform::dm::Table model;
  model.add_field({"XC"});
  const auto& variables = forms::instance<frm_sel_var>().List2;
  for (int v = 0; v < variables.list_count(); ++v) model.add_field({variables.list(v) + "OK"});
  const auto row = model.add_row();
  for (std::size_t f = 0; f < model.field_count(); ++f) model.set_number(f, row, 1.0);
  platform::dm::write_table_file(base::resolve("C:\\proj\\" + name + ".dm"), model);
}

inline Lines joined(std::initializer_list<Lines> parts) {
  Lines all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

class KrigProject : public helpers_testing::RecordedProject {
 protected:
  KrigProject() {
    testing_support::register_shell_windows();
    register_estimation_steps();
    platform::install_data_binding();
    base::set_clock([] { return base::DateTime{2026, 3, 14, 9, 30, 0}; });
    g_site_profile = 1;
    g_domain_type = 1;
    make_database();
    // The counts of the package: each count command says what the next '_TMP.TXT' holds.
    recorder.on_command("{DOM<99}", [this](const std::string&) { next_tmp_ = domains; });
    // The domains of domain types 2 (the domain wireframes) and 3 (the stacked perimeters), by colour.
    for (const char* count :
         {"count  &IN=_tmp_tr &OUT=_tmp *KEY1=COLOUR", "count  &IN=_TMP1 &OUT=_tmp *KEY1=COLOUR"})
      recorder.on_command(count, [this](const std::string&) { next_tmp_ = domains; });
    recorder.on_command("{DOM>100}", [this](const std::string&) { next_tmp_ = soft_domains; });
    recorder.on_command("dipdom_per &OUT=_tmp ", [this](const std::string&) { next_tmp_ = dip_domains; });
    recorder.on_command("'_TMP.TXT'", [this](const std::string&) { project_file("_TMP.TXT", next_tmp_); });
    recorder.on_command("'_tmpstats2.csv'",
                        [this](const std::string&) { project_file("_tmpstats2.csv", hard_stats); });
    recorder.on_command("'_tmpstats1.csv'",
                        [this](const std::string&) { project_file("_tmpstats1.csv", soft_stats); });
    // The estimates the package writes into the start model's copy _tkrig, which the recorder does
    // not: one cell with a value of each chosen variable; a copy of _tkrig is a kriged model as well.
    recorder.on_command("&OUT=_tkrig", [](const std::string&) { estimated_model("_tkrig"); });
    recorder.on_command("copy  &IN=_tkrig &OUT=", [](const std::string& command) {
      estimated_model(command.substr(command.rfind('=') + 1));
    });
    recorder.on_command("'_Tcount.TXT'", [this](const std::string&) {
      if (cell_counts.empty()) return;
      const auto count = cell_counts.front();
      cell_counts.pop_front();
      if (count) project_file("_Tcount.TXT", *count);  // nullopt: the package wrote nothing
    });
  }
  ~KrigProject() override {
    forms::set_binder(nullptr);
    base::reset_clock();
  }

  void project_file(const std::string& name, const std::string& content) {
    drives_write("C:\\proj\\" + name, content);
  }
  static void drives_write(const std::string& path, const std::string& content) {
    const auto host = base::resolve(path);
    std::filesystem::create_directories(host.parent_path());
    std::ofstream(host, std::ios::binary) << content;
  }
  static std::string read_file(const std::string& path) {
    std::ifstream in(base::resolve(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  static std::vector<FieldDef> spar_fields() { return testing_support::spar_table_fields(); }
  static void make_database() {
    auto db = platform::create_database(project_database_file());
    db->create_table({"Spar", spar_fields()});
    db->create_table({"Grade", {{"INTERP", FieldType::Text, 20}}});
    db->create_table({"Ktop_cut",
                      {{"REEF", FieldType::Text, 20},
                       {"DOMAIN", FieldType::Long, 0},
                       {"INTERP", FieldType::Text, 20},
                       {"TOPCUT", FieldType::Double, 0}}});
  }
  static void insert(const std::string& table, const std::vector<Value>& values) {
    auto db = platform::open_database(project_database_file());
    auto rs = db->open_recordset(table);
    rs->add_new();
    for (std::size_t i = 0; i < values.size(); ++i) rs->set_value(static_cast<int>(i), values[i]);
    rs->update();
  }

  // Ticks reef boxes and chooses the variables, as the user does before "Apply".
  static void choose(const std::vector<int>& reef_boxes, const std::vector<std::string>& variables) {
    auto& reefs = forms::instance<frm_reefs>();
    for (int i : reef_boxes) reefs.rcb[i].set_value(forms::vbChecked);
    auto& list = forms::instance<frm_sel_var>().List2;
    for (const auto& v : variables) list.add_item(v);
  }

  // The log as saved: each paragraph's text (its runs joined).
  static Lines log_paragraphs() {
    Lines texts;
    for (const auto& p : office::Document::read("C:\\proj\\log_krig.doc").paragraphs()) {
      std::string text;
      for (const auto& run : p.runs) text += run.text;
      texts.push_back(text);
    }
    return texts;
  }

  // What the package counts and writes, per test.
  std::string domains = "3\r\n";
  std::string soft_domains = "103\r\n";
  std::string dip_domains = "1\r\n2\r\n";
  std::string hard_stats = "12,11,0.5,9.5,2.34567,1.0000125\r\n";
  std::string soft_stats = "20,18,0.1,12,2.5,1.5\r\n";
  std::deque<std::optional<std::string>> cell_counts;
  platform::ScopedCompanion<KrigHost> krig_host{std::make_shared<KrigHost>()};

 private:
  std::string next_tmp_;
};

}  // namespace krig_testing
