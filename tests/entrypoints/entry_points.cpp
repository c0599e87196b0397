#include "entrypoints/entry_points.h"

#include <algorithm>
#include <filesystem>

#include "base/clock.h"
#include "base/drives.h"
#include "platform/desktop.h"
#include "shared/Frm_lm_ft.h"
#include "shared/code_tables.h"
#include "shared/frm_reefs.h"
#include "shared/frm_sel_var.h"
#include "shared/shared_state.h"
#include "shell/frm_main.h"

namespace entry_points {

namespace {
const std::filesystem::file_time_type kLongAgo{std::chrono::hours(24)};
}  // namespace

void Walk::SetUp() {
  testing_support::install_demo(drives, site_profile_);
  // Documents and programs the steps hand to the desktop are noted, never opened; the window
  // settings go to the test's drive map.
  desktop::set_document_opener([this](const std::string& path) {
    handed_over.push_back(path);
    return true;
  });
  desktop::set_program_starter([this](const std::vector<std::string>& command, desktop::WindowStyle) {
    handed_over.push_back(command.front());
    return true;
  });
  desktop::set_settings_dir((drives.root() / "settings").string());
  platform::install_data_binding();
  reset_shared_state();
  // As the start routine leaves it for the demo installation: its site profile (c.def; 6 also sets domain
  // type 3), the demo user.
  g_site_profile = static_cast<std::int16_t>(site_profile_);
  if (site_profile_ == 6) g_domain_type = 3;
  g_user_id = 7;
  g_user_name = "DEMO";
  g_time_delay = 10;
  g_database_path = testing_support::kUsersDatabase;
  base::set_clock([] { return base::DateTime{2026, 3, 14, 9, 30, 0}; });
  forms::instance<frmMain>().show();
  ASSERT_EQ(g_project_dir, "c:\\oxvdemo") << "the main window reads the project from defaults.txt";
}

void Walk::TearDown() {
  desktop::set_document_opener(nullptr);
  desktop::set_program_starter(nullptr);
  desktop::set_settings_dir("");
  forms::set_binder(nullptr);
  base::reset_clock();
}

void Walk::take(const std::vector<EntryPoint>& entry_points) {
  for (const EntryPoint& entry : entry_points) {
    SCOPED_TRACE(entry.name);
    // An output an earlier entry point left is dated long ago, so that only one written now passes.
    for (const std::string& output : entry.outputs)
      if (exists(output)) std::filesystem::last_write_time(path_of(output), kLongAgo);
    const std::size_t logged = log->entries().size(), shown = person.shown().size(),
                      told = person.notices().size();
    const int failures =
        ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
    try {
      entry.run(*this);
    } catch (const std::exception& error) {
      ADD_FAILURE() << entry.name << " ended with: " << error.what();
    }
    check(entry, logged);
    // What the person met on the way, where the entry point failed.
    if (::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count() > failures) {
      std::string met;
      for (std::size_t i = shown; i < person.shown().size(); ++i)
        met += "\n  " + person.shown()[i].text + " -> " + person.shown()[i].answer;
      for (std::size_t i = told; i < person.notices().size(); ++i)
        met += "\n  notice: " + person.notices()[i].text;
      ADD_FAILURE() << entry.name << ": what the person met:" << met;
    }
    back_to_main_window();
  }
}

void Walk::take_unfinished(const std::vector<UnfinishedEntry>& entry_points) {
  for (const UnfinishedEntry& entry : entry_points) {
    SCOPED_TRACE(entry.name);
    for (const std::string& result : entry.results)
      if (exists(result)) std::filesystem::last_write_time(path_of(result), kLongAgo);
    const std::size_t shown = person.shown().size(), told = person.notices().size();
    try {
      entry.run(*this);
    } catch (const std::exception& error) {
      ADD_FAILURE() << entry.name << " ended with: " << error.what();
    }
    std::string met;
    bool first_told = false;
    const auto heard = [&](const std::string& text) {
      met += "\n  " + text;
      if (text.find(entry.first) != std::string::npos) first_told = true;
    };
    for (std::size_t i = shown; i < person.shown().size(); ++i) {
      const std::string& text = person.shown()[i].text;
      heard(text);
      if (text.starts_with("Complete") || text.starts_with("Complte"))
        ADD_FAILURE() << entry.name << " reported finished: " << text;
    }
    for (std::size_t i = told; i < person.notices().size(); ++i) heard("notice: " + person.notices()[i].text);
    EXPECT_TRUE(first_told) << entry.name << " did not tell \"" << entry.first
                            << "\"; what the person met:" << met;
    for (const std::string& result : entry.results)
      if (exists(result) && std::filesystem::last_write_time(path_of(result)) != kLongAgo)
        ADD_FAILURE() << entry.name << " left " << result << " under a result's name";
    for (const std::string& what : person.take_windowless())
      ADD_FAILURE() << entry.name << ": " << what << ": the running program would have ended there";
    for (const std::string& failure : person.take_failures()) ADD_FAILURE() << entry.name << ": " << failure;
    person.take_unused_answers();  // a step that stops early leaves the answers of its way on
    const auto loaded = forms::loaded_forms();
    if (forms::program_ended() ||
        std::none_of(loaded.begin(), loaded.end(), [](forms::Form* f) { return f->visible(); }))
      ADD_FAILURE() << entry.name << " left no window on the screen";
    back_to_main_window();
  }
}

void Walk::take_ends(const std::vector<EntryPoint>& entry_points) {
  for (const EntryPoint& entry : entry_points) {
    SCOPED_TRACE(entry.name);
    entry.run(*this);
    EXPECT_TRUE(forms::program_ended()) << entry.name << " left the program running";
    for (const std::string& failure : person.take_failures()) ADD_FAILURE() << entry.name << ": " << failure;
    forms::instance<frmMain>().show();
  }
}

void Walk::check(const EntryPoint& entry, std::size_t logged) {
  for (const std::string& what : person.take_windowless())
    ADD_FAILURE() << entry.name << ": " << what << ": the running program would have ended there";
  for (const std::string& failure : person.take_failures()) ADD_FAILURE() << entry.name << ": " << failure;
  for (const std::string& unused : person.take_unused_answers())
    ADD_FAILURE() << entry.name << " ended before it asked for the answer " << unused;
  const auto& entries = log->entries();
  for (std::size_t i = logged; i < entries.size(); ++i)
    ADD_FAILURE() << entry.name << " stopped (error " << entries[i].error_number << ", "
                  << entries[i].unit_name << "): " << entries[i].description;
  for (const std::string& output : entry.outputs)
    if (!exists(output))
      ADD_FAILURE() << entry.name << " left no " << output;
    else if (std::filesystem::last_write_time(path_of(output)) == kLongAgo)
      ADD_FAILURE() << entry.name << " did not write " << output << " (an earlier one is there)";
  const auto loaded = forms::loaded_forms();
  if (forms::program_ended() ||
      std::none_of(loaded.begin(), loaded.end(), [](forms::Form* f) { return f->visible(); }))
    ADD_FAILURE() << entry.name << " left no window on the screen";
}

// As the person gets back: the step's windows closed, the main window shown.
void Walk::back_to_main_window() {
  auto forms = forms::loaded_forms();
  for (auto it = forms.rbegin(); it != forms.rend(); ++it)
    if ((*it)->loaded() && (*it)->name() != frmMain::form_name) (*it)->unload();
  forms::instance<frmMain>().show();
}

void Walk::button(const std::string& name) {
  person.click(forms::instance<frmMain>().workflow_button(name));
}

void Walk::menu(const std::string& name, int index) {
  person.click(forms::instance<frmMain>().menu_item(name, index));
}

void Walk::reefs(std::initializer_list<const char*> codes) {
  auto& form = forms::instance<frm_reefs>();
  for (std::int16_t i = 1; i <= kReefCount; ++i) {
    const std::string code = m_get_reef_f024(i);
    const bool wanted = std::any_of(codes.begin(), codes.end(), [&](const char* c) { return code == c; });
    form.rcb[i].set_value(wanted ? forms::vbChecked : forms::vbUnchecked);
  }
}

void Walk::variables(std::initializer_list<const char*> names) {
  auto& list = forms::instance<frm_sel_var>().List2;
  list.clear();
  for (const char* name : names) list.add_item(name);
}

void Walk::composite_type(int option) {
  forms::instance<Frm_lm_ft>().Option[option].set_value(true);
}

std::filesystem::path Walk::path_of(const std::string& name) {
  return base::resolve(std::string(testing_support::kDemoProject) + "\\" + name);
}

std::string Walk::read(const std::string& name) const {
  return drives.read(std::string(testing_support::kDemoProject) + "\\" + name);
}

bool Walk::exists(const std::string& name) const {
  return base::file_exists(std::string(testing_support::kDemoProject) + "\\" + name);
}

void Walk::send(const std::string& command) {
  platform::create_datamine(platform::kDatamineApplication)->ParseCommand(command);
}

void Walk::design_window(const std::vector<std::string>& lines) const {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  drives.write(std::string(testing_support::kDemoProject) + "\\dminteractive.txt", text);
}

}  // namespace entry_points
