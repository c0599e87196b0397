#pragma once
// The settings panel of the site suite: the fourteen boxes kept in gc_qy_settings.txt in the project
// directory, and what the suite's procedures read of the panel while they run.
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace forms {
class Form;
}

inline constexpr const char* kSiteSettingsFile = "gc_qy_settings.txt";

// A line of gc_qy_settings.txt: the box it fills and the box's design text.
struct SiteSettingLine {
  const char* box;
  const char* design;
};
// The fourteen lines in file order.
const std::array<SiteSettingLine, 14>& site_setting_lines();

// Fills the boxes from gc_qy_settings.txt of the current directory, line by line. A missing file
// leaves every box at its design text and a short file the boxes after its last line, without a
// word. A line that is not a number (a value typed with a decimal comma, say) leaves its box at the
// design text, and one message names each such line.
void read_site_settings(forms::Form& suite);
// Writes the fourteen boxes' texts, one per line; false when the file could not be written, which
// the user is told with the reason.
bool write_site_settings(forms::Form& suite);

// The values of the suite's panel as its procedures read them (the texts as typed). Reading loads
// the suite when it is not loaded, as reading any of its boxes does.
struct gc_site_settings {
  std::string au_cutoff, cu_cutoff, nsr_cutoff;             // Text1, Text3, Text11
  std::string au_distance, cu_distance;                     // Text2, Text4
  std::string search_x, search_y, search_z;                 // Text8, Text9, Text10
  std::string ore_block_tolerance;                          // Text6
  std::string top_level, base_level;                        // Text7, Text5
  std::string extension_x, extension_y, extension_z;        // Text18, Text19, Text20
  std::string short_term_top_level, short_term_base_level;  // Text13, Text12
  std::string cumulative_model;                             // Text16
  std::string cu_price, au_price;                           // Text14, Text15
  bool use_au_and_cu_cutoffs = false;                       // Option6, else "Use NSR Value"
  bool block_model_method = true;                           // Option2, else "Use Wireframes"
  bool prompt_for_domains = false;                          // Check14
  bool append_to_krig_model = false;                        // Check17
  // Sg_qy through Data1: reef code and density (as text), in table order.
  std::vector<std::pair<std::string, std::string>> densities;
};
gc_site_settings site_settings();
