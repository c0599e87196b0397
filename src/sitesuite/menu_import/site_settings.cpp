#include "sitesuite/menu_import/site_settings.h"

#include "base/channels.h"
#include "base/errors.h"
#include "base/text_rules.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/forms/box_check.h"
#include "shared/file_test.h"
#include "shared/named_controls.h"
#include "shared/settings_file.h"
#include "sitesuite/menu_import/vantor.h"

namespace {

forms::TextBox& box(forms::Form& suite, const char* name) {
  return control_of<forms::TextBox>(suite, name);
}

constexpr SettingsFile kFile{kSiteSettingsFile, "Vantor Main Menu System"};

// Whether a text is a value the box accepts (its rule, declared with the suite's design).
bool holds(const forms::TextBox& box, const std::string& text) {
  const forms::BoxRule* rule = forms::box_rule(box);
  return rule ? rule->holds(text) : base::parse_number(text).has_value();
}

}  // namespace

const std::array<SiteSettingLine, 14>& site_setting_lines() {
  static const std::array<SiteSettingLine, 14> lines{{{"Text1", "0.3"},
                                                      {"Text3", "0.3"},
                                                      {"Text11", "3"},
                                                      {"Text2", "5"},
                                                      {"Text4", "5"},
                                                      {"Text8", "15"},
                                                      {"Text9", "15"},
                                                      {"Text10", "15"},
                                                      {"Text6", "0.25"},
                                                      {"Text7", "3970"},
                                                      {"Text5", "3800"},
                                                      {"Text18", "30"},
                                                      {"Text19", "30"},
                                                      {"Text20", "25"}}};
  return lines;
}

// The file is read line by line rather than item by item: a value typed with a comma would otherwise
// split into two items and shift every later box. A line its box would refuse is told by file, line
// and form, and its box keeps its default value.
void read_site_settings(forms::Form& suite) {
  if (!m_check_if_file_exist_f003(kSiteSettingsFile)) return;
  SettingsReading reading(kFile, kSiteSettingsFile);
  int number = 0;
  for (const SiteSettingLine& line : site_setting_lines()) {
    if (number == static_cast<int>(reading.lines().size())) break;
    const std::string text = base::trim(reading.lines()[static_cast<std::size_t>(number++)]);
    forms::TextBox& target = box(suite, line.box);
    if (holds(target, text))
      target.set_text(text);
    else
      reading.refuse(number, std::string("its box keeps its default value ") + line.design);
  }
  reading.tell();
}

// Only values the boxes accept are written: a box that holds none (the suite closed by its window's
// X with a box not mended) keeps the value its line held, or its default value.
bool write_site_settings(forms::Form& suite) {
  std::vector<std::string> held;
  if (m_check_if_file_exist_f003(kSiteSettingsFile)) held = SettingsReading(kFile, kSiteSettingsFile).lines();
  const int channel = base::free_file();
  try {
    base::open_channel(channel, kSiteSettingsFile, base::OpenMode::Output);
    std::size_t number = 0;
    for (const SiteSettingLine& line : site_setting_lines()) {
      forms::TextBox& target = box(suite, line.box);
      const std::string before = number < held.size() ? base::trim(held[number]) : std::string();
      ++number;
      const std::string text = holds(target, target.text()) ? target.text()
                               : holds(target, before)      ? before
                                                            : std::string(line.design);
      base::print(channel, {text});
    }
    base::close_channel(channel);
    return true;
  } catch (const base::RuntimeError& e) {
    base::close_channel(channel);
    dialogs::msg_box(
        e.description() + "\n" + kSiteSettingsFile +
            " could not be written: the settings typed since the suite was opened are not saved.",
        dialogs::vbExclamation, "Error Message");
    return false;
  }
}

gc_site_settings site_settings() {
  vantor& suite = forms::instance<vantor>();
  suite.load();
  gc_site_settings s;
  if (!suite.loaded()) return s;  // the load failed and closed the suite
  s.au_cutoff = suite.Text1.text();
  s.cu_cutoff = suite.Text3.text();
  s.nsr_cutoff = suite.Text11.text();
  s.au_distance = suite.Text2.text();
  s.cu_distance = suite.Text4.text();
  s.search_x = suite.Text8.text();
  s.search_y = suite.Text9.text();
  s.search_z = suite.Text10.text();
  s.ore_block_tolerance = suite.Text6.text();
  s.top_level = suite.Text7.text();
  s.base_level = suite.Text5.text();
  s.extension_x = suite.Text18.text();
  s.extension_y = suite.Text19.text();
  s.extension_z = suite.Text20.text();
  s.short_term_top_level = suite.Text13.text();
  s.short_term_base_level = suite.Text12.text();
  s.cumulative_model = suite.Text16.text();
  s.cu_price = suite.Text14.text();
  s.au_price = suite.Text15.text();
  s.use_au_and_cu_cutoffs = suite.Option6.value();
  s.block_model_method = suite.Option2.value();
  s.prompt_for_domains = suite.Check14.value() != forms::vbUnchecked;
  s.append_to_krig_model = suite.Check17.value() != forms::vbUnchecked;
  if (const forms::DataSource* rows = suite.Data1.recordset()) {
    for (int row = 0; row < rows->row_count(); ++row)
      s.densities.emplace_back(rows->value(row, 0).value_or(""), rows->value(row, 1).value_or(""));
  }
  return s;
}
