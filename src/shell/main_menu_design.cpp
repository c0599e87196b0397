#include "shell/main_menu_design.h"

namespace shell {

namespace {

constexpr bool kChecked = true;
constexpr bool kGreyed = false;
constexpr bool kHidden = false;

// An item that can be chosen.
MenuItemDesign item(std::string_view parent, std::string_view name, std::string_view caption,
                    int index = -1) {
  return {parent, name, caption, index};
}
MenuItemDesign greyed(std::string_view parent, std::string_view name, std::string_view caption) {
  return {parent, name, caption, -1, false, kGreyed};
}
MenuItemDesign hidden(std::string_view parent, std::string_view name, std::string_view caption) {
  return {parent, name, caption, -1, false, true, kHidden};
}
MenuItemDesign hidden_greyed(std::string_view parent, std::string_view name, std::string_view caption) {
  return {parent, name, caption, -1, false, kGreyed, kHidden};
}
// Separators are unnamed in the design unless the table gives a name; "" lets the window name them.
MenuItemDesign separator(std::string_view parent) {
  return {parent, "", "-"};
}
MenuItemDesign hidden_separator(std::string_view parent) {
  return {parent, "", "-", -1, false, true, kHidden};
}

std::vector<MenuItemDesign> design() {
  return {
      item("", "mnuFile", "&File"),
      greyed("mnuFile", "mnuFileOpen", "&Open..."),
      hidden("mnuFile", "mnups", "Printer Setup"),
      separator("mnuFile"),
      item("mnuFile", "mnuChangePassword", "Change Password"),
      item("mnuFile", "mnuLogOff", "Log Off"),
      item("mnuFile", "mnuQuenlow", "User Manager"),
      separator("mnuFile"),
      item("mnuFile", "mnuDeleteTempFiles", "Delete Temporary Files from Project Directory", 1234),
      separator("mnuFile"),
      item("mnuFile", "mnuUpdateMDB", "Upgrade Multiple Databases to Single Database", 3214),
      separator("mnuFile"),
      item("mnuFile", "mnuFileExit", "E&xit"),

      item("", "mnuFileBar3", "Defaults"),
      hidden_greyed("mnuFileBar3", "mnugadf", "Get default setup files for New Project"),
      hidden_separator("mnuFileBar3"),
      hidden_greyed("mnuFileBar3", "mnusdfsf", "Set default directory for Master Files"),
      hidden_greyed("mnuFileBar3", "mnugapf", "Get default data files from Master Directory "),
      {"mnuFileBar3", "mnuBlank3", "-", 4826, false, true, kHidden},
      item("mnuFileBar3", "mnuManageMasterDirectory", "Manage Master directory", 6541),
      separator("mnuFileBar3"),
      hidden_greyed("mnuFileBar3", "mnudefaults", "Defaults"),
      item("mnuFileBar3", "mnudefreef", "Default Reef Codes"),
      separator("mnuFileBar3"),
      item("mnuFileBar3", "ddt", "Default Domain Type"),
      {"ddt", "mnudomper", "Perimeters", -1, kChecked},
      item("ddt", "mnudomsol", "Solids"),
      item("ddt", "mnusp", "Stacked Perimeters"),
      item("mnuFileBar3", "mnudtd", "Default Time Delay"),
      hidden_separator("mnuFileBar3"),
      hidden("mnuFileBar3", "mnupdef", "Project Defaults"),

      // "&View" is shown for its one item a user reaches, the package's design window; its two
      // designed items stay hidden.
      item("", "mnuView", "&View"),
      {"mnuView", "mnuViewToolbar", "&Toolbar", -1, kChecked, true, kHidden},
      {"mnuView", "mnuViewStatusBar", "Status &Bar", -1, kChecked, true, kHidden},
      item("mnuView", "mnuDesignWindow", "Design Window"),

      item("", "mnuLog", "Reports"),
      item("mnuLog", "mnubhi", "Borehole Import"),
      item("mnubhi", "mnuimlog", "View Import Log"),
      item("mnubhi", "mnubher", "View BH Errors"),
      item("mnubhi", "mnuvbhdd", "View BH Errors (DD)"),
      item("mnubhi", "mnuvrce", "View BH Errors (RC)"),
      item("mnubhi", "mnuvbhsum", "View BH Summary"),
      item("mnubhi", "mnuvbhsdd", "View BH Summary (DD)"),
      item("mnubhi", "mnuvbsrc", "View BH Summary (RC)"),
      separator("mnuLog"),
      item("mnuLog", "mnubh", "Blast Holes"),
      item("mnubh", "mnubhvol", "Project Perimeter Volume"),
      separator("mnuLog"),
      item("mnuLog", "mnucomplog", "Composite Log"),
      separator("mnuLog"),
      item("mnuLog", "mnustats", "Stats"),
      item("mnustats", "mnudst", "Desriptive Stats"),
      item("mnustats", "mnuvhpp", "Histograms/Probability Plots"),
      item("mnustats", "mnu_vds", "Decluster Stats"),
      item("mnustats", "mnuvcm", "Correlation Matrix"),
      item("mnustats", "mnuvta", "Trend Analysis"),
      separator("mnuLog"),
      item("mnuLog", "mnugm", "Geological Modelling"),
      greyed("mnugm", "mnu_sml", "Start Model Log"),
      greyed("mnugm", "mnusg", "Pcode/SG/WSG etc"),
      separator("mnuLog"),
      item("mnuLog", "mnuv", "Variograms"),
      item("mnuv", "mnuvvl", "View variogram log"),
      item("mnuv", "mnuvarm", "Variogram Model Parameters"),
      separator("mnuLog"),
      item("mnuLog", "mnu_gml", "Global Mean Log"),
      item("mnuLog", "mnuvklf", "Kriging Log File"),
      separator("mnuLog"),
      item("mnuLog", "mnupost", "Post processing"),
      item("mnupost", "mnuielogf", "Information Effect"),
      item("mnupost", "mnulclv", "Log Conf Limit"),
      item("mnupost", "mnusmulog", "Smu_gtc Log"),
      item("mnupost", "mnuvp", "Parcels"),
      separator("mnuLog"),
      item("mnuLog", "mnucgg", "Combined Geo&Grade"),
      separator("mnuLog"),
      item("mnuLog", "mnurac", "Resource above cut-off"),
      separator("mnuLog"),
      item("mnuLog", "mnufml", "View final model log"),
      greyed("mnuLog", "mnuvcml", "View combined model log"),
      separator("mnuLog"),
      item("mnuLog", "mnuvgcl", "View Grade Control Log"),
      separator("mnuLog"),
      item("mnuLog", "mnuvd", "View Resource Tables"),
      // The resource tables of the kriged models (res_log.csv) beside the grade-tonnage tables above.
      item("mnuLog", "mnuvkrt", "View Krig Model Resource Tables"),

      item("", "mnut", "Tables"),
      item("mnut", "mnugrade", "Estimation Parameters"),
      separator("mnut"),
      item("mnut", "mnuspar", "Search Parameters (SPAR)"),
      separator("mnut"),
      item("mnut", "mnuvvgp", "Variogram Parameters (Plane)"),
      item("mnut", "mnu_vdd", "Variogram Parameters (Down Dip)"),
      separator("mnut"),
      item("mnut", "mnuktc", "Krig Top-Cut"),
      separator("mnut"),
      item("mnut", "mnu_port", "Porosity Table (Morvath)"),
      item("mnu_port", "mnu_p_ruve", "Ruvessa "),
      item("mnu_port", "mnu_p_tolma", "Tolma"),
      item("mnu_port", "mnu_p_wen", "Wendaro"),
      item("mnut", "mnusgt", "SG Table"),
      separator("mnut"),
      item("mnut", "mnucoi", "Cut Off Intervals"),
      separator("mnut"),
      greyed("mnut", "mnuobd", "Ore Block Def"),

      item("", "mnumo", "Model Output"),
      item("mnumo", "mnuwoip", "Whittle Output (Interval - proportion)"),
      item("mnumo", "mnuwoit", "Whittle Output (Interval - Tonnes)"),
      item("mnumo", "mnuwacp", "Whittle Output (Above Cut-Off Prop)"),
      item("mnumo", "mnuwat", "Whittle Output (Above Cut-Off Tonnes)"),
      item("mnumo", "mnugotms", "Grade Control Output to Minesight"),

      item("", "mnurr", "Resource Reporting"),
      item("mnurr", "mnucrgt", "Calculate Resource (GP's and TP's)"),
      item("mnurr", "mnucrgm", "Calculate Resource (Krig Model)"),
      item("mnurr", "mnucrmb", "Calculate Resources for mining blocks"),

      item("", "mnucal", "Calculate"),
      greyed("mnucal", "mnubt", "BH_Reef_Top_Bot_xyz"),
      greyed("mnucal", "mnusdw", "SDWIREFRAME"),
      greyed("mnucal", "mnusdtmp", "SDTMP"),
      greyed("mnucal", "mnugdc", "Get Defl Collar"),
      separator("mnucal"),
      greyed("mnucal", "mnupbm", "Proportional Block Model"),
      greyed("mnucal", "mnuwr", "Wireframe Review"),
      greyed("mnucal", "mnucwf", "Create Wireframes"),
      greyed("mnucal", "mnucomrec", "Combined model Recon"),

      item("", "mnutools", "Tools"),
      item("mnutools", "mnucrtp", "Create Reef_tr/pt file"),
      greyed("mnutools", "mnusdp", "Create Stacked Domain perimeters"),
      item("mnutools", "mnucsdp", "Create Soft Domains "),
      separator("mnutools"),
      item("mnutools", "mnuuds", "Update Domain Solids"),
      item("mnutools", "mnuudp", "Update Domain perimeters"),
      item("mnutools", "mnuuddp", "Update Dip Domain perimeters"),
      separator("mnutools"),
      item("mnutools", "mnutbha", "Boreholes"),
      item("mnutbha", "mnuabrs", "Adjust boreholes to Reef Surface"),
      separator("mnutools"),
      item("mnutools", "mnu_svr", "Scale Variograms (Relative)"),
      separator("mnutools"),
      item("mnutools", "mkna", "Krig Neighbourhood Analysis"),
      separator("mnutools"),
      item("mnutools", "mnutrecon", "Tailings Recon"),
      separator("mnutools"),
      item("mnutools", "mnucsf", "Clean a string file"),
      item("mnutools", "mszfs", "Set Z for strings"),
      item("mnutools", "mnuczfb", "Correct Z for Benches"),
      item("mnutools", "mnuatctc", "Apply Top-Cut to Comp files"),
      greyed("mnutools", "mnpop", "Profiles on Plan"),
      separator("mnutools"),
      greyed("mnutools", "mnurp", "Reduce Points"),
      separator("mnutools"),
      item("mnutools", "mnuRotate", "Rotate or Unrotate Data", 4651),
      separator("mnutools"),
      item("mnutools", "mnusdwf", "SD Wireframe"),
      item("mnutools", "mnusdafb", "SD Add Fb"),
      item("mnutools", "mnucm", "Centroid model"),
      separator("mnutools"),
      item("mnutools", "mnufmcw", "Flag min cw"),
      separator("mnutools"),
      item("mnutools", "mnutde", "Tailings dam Extention"),

      item("", "mnuHelp", "&Help"),
      item("mnuHelp", "mnurc", "Recent Changes"),
      hidden_greyed("mnuHelp", "mnupm", "Process Summary"),
      item("mnuHelp", "mnuss", "Specific Steps"),
      item("mnuHelp", "mnuHelpContents", "&Contents"),
      item("mnuHelp", "mnuHelpSearchForHelpOn", "&Search For Help On..."),
      item("mnuHelp", "mnuNewAbout", "About"),
      separator("mnuHelp"),
      greyed("mnuHelp", "mnucrzbl", "Cla Res Vek Zbl"),
      greyed("mnuHelp", "mnubrt", "Vek Res Table"),
      greyed("mnuHelp", "mnuzblmain", "A"),
      greyed("mnuHelp", "mnuos", "Tav_sel"),
      greyed("mnuHelp", "mnuor", "Tav_res"),

      item("", "mnuexit", "Exit"),
  };
}

}  // namespace

const std::vector<MenuItemDesign>& main_menu_design() {
  static const std::vector<MenuItemDesign> items = design();
  return items;
}

}  // namespace shell
