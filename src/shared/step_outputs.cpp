#include "shared/step_outputs.h"

#include <cctype>
#include <regex>

#include "base/text_rules.h"
#include "shared/shared_state.h"

namespace {

struct MadeFile {
  const char* step;
  const char* file;
  std::vector<const char*> fields{};
  int site_profile = 0;  // the site profile whose step it is; 0: every profile's
};

constexpr int kSiteSuite = 6;  // the site profile of the site suite

// Rows of one step stay together; a file made by several steps (bha, rewritten by Select Data) is told
// as made by the first. A row whose pattern is narrower than another's comes before it.
const std::vector<MadeFile>& table() {
  static const std::vector<MadeFile> rows{
      {"Data Compilation", "bha.dm"},
      {"Data Compilation", "bhadd.dm"},
      {"Data Compilation", "bharc.dm"},
      {"Data Compilation", "project_per.dm"},
      {"Data Compilation", "reef_tr.dm"},
      {"Data Compilation", "reef_pt.dm"},
      {"Data Compilation", "dtopo_tr.dm"},
      {"Data Compilation", "dtopo_pt.dm"},
      {"Select Data", "bha.dm"},
      {"Select Data", "bhadd.dm"},
      {"Select Data", "bharc.dm"},
      {"Composite Borehole Data", "compall1.dm"},
      {"Composite Borehole Data", "compall.dm"},
      {"Rotate/Unrotate Data", "rt_project_per.dm"},
      {"Rotate/Unrotate Data", "rt_compall1.dm"},
      {"Rotate/Unrotate Data", "rt_reef_tr.dm"},
      {"Rotate/Unrotate Data", "rt_reef_pt.dm"},
      {"Rotate/Unrotate Data", "rt_dtopo_tr.dm"},
      {"Rotate/Unrotate Data", "rt_dtopo_pt.dm"},
      {"Rotate/Unrotate Data", "rt_{reef}dipdom_per.dm"},
      {"Rotate/Unrotate Data", "rt_{reef}dom_per.dm"},
      {"Start Models in rotated space", "rt_{reef}stm.dm"},
      {"Start Models", "{reef}stm.dm"},
      {"Dip Perimeters", "{reef}dippnt.dm"},
      {"Dip Domain Perimeters", "{reef}dipdom_per.dm"},
      {"Geological Block Models", "{pfx}{reef}_pgeom.dm"},
      {"Geological Block Models", "{pfx}sprogeo.dm"},
      {"Grade Block Models", "{pfx}{reef}_pgrm.dm"},
      {"Global/Local Means", "{pfx}{reef}_pgrm_{ft}.dm"},
      // The site suite's variograms, of its composites compbl1.
      {"Grade Control Process, step 12) Update variogram Models", "v{reef}d{dom}_{var}_bl1.dm"},
      {"Variography", "v{reef}d{dom}_{var}_{ft}.dm"},
      {"Variography in rotated space", "rt_v{reef}d{dom}_{var}_{ft}.dm"},
      // The first model of a reef, variable and composite type is the geologist's fit; "Update
      // Variograms" only rescales one that exists.
      {"Variography with \"Model Variograms\"", "vpar{reef}_{var}_{ft}.dm"},
      {"Variography in rotated space with \"Model Variograms\"", "rt_vpar{reef}_{var}_{ft}.dm"},
      // The ordinary-kriged estimate of each variable (its simple-kriged one is filled with the mean).
      {"Grade Estimation", "{pfx}{reef}_krig_{ft}.dm", {"{var}OK"}},
      {"Post Processing > Information Effect Calculation", "ie_{reef}d{dom}_{ft}.txt"},
      {"Post Processing > Log - Confidence Limits(90%) and Efficiency", "{reef}d{dom}_mp1_{ft}.txt"},
      {"Post Processing > Indirect Log Normal Change of Support", "{reef}d{dom}_smu_gtc_{ft}.csv"},
      {"Post Processing > Grade and Tonnage Parcels", "w{reef}d{dom}_{ft}.csv"},
      {"Post Processing > Grade and Tonnage Parcels", "{pfx}{reef}_tpgp_{ft}.dm"},
      {"Post Processing > LDC Block Model", "ldc_{reef}_d{dom}.csv"},
      {"Post Processing > LDC Block Model", "ldc_{reef}_d{dom}.dm"},
      {"Post Processing > LDC Block Model", "{pfx}{reef}_ldc_{ft}.dm"},
      // Its question's design choice ("Post processed models") writes the project-code model instead.
      {"Add Geo and Grade Models with \"Krig Models\" chosen", "{pfx}{reef}_finmod_p.dm"},
      // The combined models of the grade-control chains: on site profile 5 its Geostatistical Options,
      // elsewhere "Grade Control Options" ("Dil" or "Un Dil").
      // In rotated space the chain's final models come back to real coordinates for its combination.
      {"Grade Control System (Geostatistical Options), step 8) Rotate Back data in rotated space",
       "{reef}_urt.dm",
       {},
       5},
      {"Grade Control System (Geostatistical Options), step 9) Combine Reefs", "gc_combined_dil.dm", {}, 5},
      {"Grade Control System (Geostatistical Options), step 9) Combine Reefs", "gc_combined_undil.dm", {}, 5},
      {"Grade Control Options, step Combine Reef Models", "gc_combined_dil.dm"},
      {"Grade Control Options, step Combine Reef Models", "gc_combined_undil.dm"},
      {"Grade Control Process, step 1) Create Desurveyed BHABL file", "bhabl.dm"},
      // The blast-hole form of step 1 loads the site database's collars, surveys, assays and geology into
      // these before it desurveys them; no other step of the site suite imports them. (The zones' stacked
      // perimeters, reef_per, are the site's own file: no step of the suite imports or makes it.)
      {"Grade Control Process, step 1) Create Desurveyed BHABL file", "col.dm", {}, kSiteSuite},
      {"Grade Control Process, step 1) Create Desurveyed BHABL file", "sur.dm", {}, kSiteSuite},
      {"Grade Control Process, step 1) Create Desurveyed BHABL file", "ass.dm", {}, kSiteSuite},
      {"Grade Control Process, step 1) Create Desurveyed BHABL file", "geo.dm", {}, kSiteSuite},
      {"Grade Control Process, step 7) Create Composite File", "compbl1.dm"},
      {"Grade Control Process, step 15) Combine Reef Models", "gc_combined_s.dm"},
      {"Grade Control Process, step 15) Combine Reef Models", "gc_combined_p.dm"},
      {"Grade Control Process, step 16) Combine GC and Res models", "gc_combined.dm"},
      {"Short Term Model Options, step 7) Combine Reef Models", "st_combined_s.dm"},
      {"Short Term Model Options, step 9) Combine ST and Res models", "st_combined.dm"},
      // The bench view of the suite's "Perimeters" puts the empty blast-perimeter file into a project
      // that has none.
      {"Blast Holes > Perimeters", "blast_per.dm", {}, kSiteSuite},
      // The ore blocks: each "Save String" of the ore-block form adds one, the first makes the file.
      {"\"Save String\" of the Ore Block ID form (\"Ore Perimeters Options\" on \"2) Ore Perimeters\")",
       "oreblk_per.dm",
       {},
       kSiteSuite},
  };
  return rows;
}

std::string without_dm(std::string_view file) {
  std::string name = base::to_lower(base::trim(file));
  if (name.ends_with(".dm")) name.resize(name.size() - 3);
  return name;
}

// The pattern as a regular expression over lower-case names without ".dm".
std::regex pattern_regex(std::string_view pattern) {
  static const std::vector<std::pair<std::string, std::string>> kNames{{"{pfx}", "(?:rt_|st_|gc)?"},
                                                                       {"{reef}", "[a-z0-9]+"},
                                                                       {"{dom}", "[0-9]+"},
                                                                       {"{var}", "[a-z0-9]+"},
                                                                       {"{ft}", "[a-z0-9]+"}};
  std::string text = without_dm(pattern);
  std::string expression;
  for (std::size_t i = 0; i < text.size();) {
    bool named = false;
    for (const auto& [name, part] : kNames)
      if (text.compare(i, name.size(), name) == 0) {
        expression += part;
        i += name.size();
        named = true;
        break;
      }
    if (named) continue;
    const char c = text[i++];
    if (!std::isalnum(static_cast<unsigned char>(c))) expression += '\\';
    expression += c;
  }
  return std::regex(expression);
}

std::string replaced(std::string text, std::string_view name, std::string_view value) {
  for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + value.size()))
    text.replace(at, name.size(), value);
  return text;
}

// Every name the pattern takes over the lists of the run: each reef, then each domain.
std::vector<std::string> expanded(const std::string& pattern, const RunNames& names) {
  std::vector<std::string> out{replaced(replaced(pattern, "{pfx}", names.prefix), "{ft}", names.type)};
  const std::pair<const char*, const std::vector<std::string>*> lists[] = {
      {"{reef}", &names.reefs}, {"{dom}", &names.domains}, {"{var}", &names.variables}};
  for (const auto& [name, values] : lists) {
    if (pattern.find(name) == std::string::npos) continue;
    std::vector<std::string> next;
    for (const std::string& partial : out)
      for (const std::string& value : *values) next.push_back(replaced(partial, name, value));
    out = std::move(next);
  }
  return out;
}

}  // namespace

std::vector<StepOutput> declared_outputs(std::string_view step, const RunNames& names) {
  std::vector<StepOutput> outputs;
  for (const MadeFile& row : table()) {
    if (!base::iequals(row.step, step)) continue;
    std::vector<std::string> fields;
    for (const char* field : row.fields)
      for (const std::string& name : expanded(field, names)) fields.push_back(name);
    for (const std::string& file : expanded(row.file, names)) outputs.push_back({file, fields});
  }
  return outputs;
}

std::optional<std::string> maker_of(std::string_view file) {
  const std::string name = without_dm(file);
  for (const MadeFile& row : table()) {
    if (row.site_profile != 0 && row.site_profile != g_site_profile) continue;
    if (std::regex_match(name, pattern_regex(row.file))) return std::string(row.step);
  }
  return std::nullopt;
}

std::string made_by_sentence(std::string_view file, std::string_view called) {
  const std::string name(called.empty() ? std::string_view("it") : called);
  if (const auto maker = maker_of(file)) return *maker + " makes " + name + ".";
  return "No step of the workbench makes " + name + ": put the site's file into the project.";
}
