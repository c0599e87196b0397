#include "platform/datamine/command_files.h"

#include <map>
#include <vector>

#include "base/text_rules.h"

namespace platform::dm {

namespace {

using Files = std::vector<std::string>;

// NAME1 .. NAMEn.
Files numbered(const std::string& name, int last) {
  Files files;
  for (int n = 1; n <= last; ++n) files.push_back(name + std::to_string(n));
  return files;
}

Files joined(Files files, const Files& more) {
  files.insert(files.end(), more.begin(), more.end());
  return files;
}

// Command word -> the files it takes; nothing for a design-window command.
const std::map<std::string, std::optional<Files>>& table() {
  static const std::map<std::string, std::optional<Files>> files = [] {
    std::map<std::string, std::optional<Files>> t;
    // Tables and expressions.
    for (const char* word :
         {"copy", "copynr", "extra", "count", "stats", "sortx", "sort", "accmlt", "checkit", "gentra",
          "setval", "declust", "vgram", "varfit", "compdh", "cdtran", "blkper", "promod"})
      t[word] = Files{"IN", "OUT"};
    t["selcop"] = t["seldel"] = Files{"IN", "FIELDLST", "OUT"};
    t["delete"] = t["del"] = t["output"] = t["dmedit"] = Files{"IN"};
    t["append"] = t["join"] = t["subjoi"] = t["holmer"] = Files{"IN1", "IN2", "OUT"};
    t["inpfil"] = t["inpddf"] = t["inputd"] = t["protom"] = Files{"OUT"};
    t["inputw"] = Files{"IN", "OUT"};
    t["xrun"] = t["opsys"] = Files{};
    // Drillholes.
    t["holes3d"] = joined(Files{"COLLAR", "SURVEY", "OUT", "HOLESMRY", "ERRORS"}, numbered("SAMPLE", 10));
    t["desurv"] = Files{"IN1", "IN2", "SURVEY", "OUT"};
    t["modtra"] = Files{"MODEL", "GRID", "OUT"};
    // Geometry.
    t["selexy"] = Files{"IN", "PERIM", "OUT"};
    t["selper"] = Files{"IN", "PERIMIN", "OUT"};
    t["seltri"] = t["selwf"] = Files{"IN", "WIRETR", "WIREPT", "OUT"};
    t["proper"] = Files{"PERIMIN", "PERIMOUT"};
    t["perdtm"] = Files{"PERIMIN", "PERIMOUT", "WIRETR", "WIREPT"};
    t["surtri"] = Files{"PERIMIN", "WIRETR", "WIREPT"};
    t["perfil"] = Files{"PERIMIN", "PROTO", "MODEL"};
    t["trifil"] = Files{"WIRETR", "WIREPT", "PERIMIN", "PROTO", "MODEL"};
    t["filtpo"] = Files{"IN", "IN1", "IN2", "OUT"};
    t["conpol"] = Files{"IN", "PERIMOUT"};
    t["addtri"] = Files{"WIRETR1", "WIREPT1", "WIRETR2", "WIREPT2", "WIRETROU", "WIREPTOU"};
    t["ellipse"] = Files{"WIRETR", "WIREPT"};
    t["cogtri"] = Files{"WTRIN", "WPTIN", "PTNOUT"};
    // Block models.
    t["slimod"] = t["ijkgen"] = Files{"PROTO", "IN", "OUT"};
    t["regmod"] = t["addmod"] = Files{"IN1", "IN2", "OUT"};
    // Geostatistics.
    t["ffunc"] = Files{"VMODPARM", "OUT"};
    t["estima"] = Files{"PROTO", "IN", "SRCPARM", "ESTPARM", "VMODPARM", "MODEL", "SAMPOUT", "STRING"};
    // The design window.
    for (const char* word : {"get-all-strings",       "get-points",
                             "get-wf-data",           "get-drillholes",
                             "open-model-file",       "unload-all-data",
                             "clear-design-window",   "zoom-all-graphics",
                             "filter-strings",        "filter-points",
                             "select-all-strings",    "erase-all",
                             "erase-string",          "erase-all-points",
                             "erase-wireframes",      "offset-outside-string",
                             "offset-inside-string",  "annot-str-cen",
                             "annot-str-ends",        "convert-wireframe-slice",
                             "make-the-dtm",          "write-all-strings",
                             "write-single-string",   "recolour-string",
                             "write-points",          "write-wf-data",
                             "redraw-display",        "wf-display-switch",
                             "wf-display-show",       "model-wf-display-switch",
                             "model-wf-display-show", "update-visualiser-objects",
                             "percentile-fill"})
      t[word] = std::nullopt;
    return t;
  }();
  return files;
}

}  // namespace

std::optional<std::string> unknown_file_fault(const CommandText& command) {
  const auto entry = table().find(command.word);
  if (entry == table().end() || !entry->second) return std::nullopt;
  const Files& takes = *entry->second;
  for (const auto& [name, value] : command.files) {
    bool known = false;
    for (const auto& file : takes) known = known || base::iequals(file, name);
    if (known) continue;
    std::string listed;
    for (const auto& file : takes) listed += (listed.empty() ? "&" : ", &") + file;
    return "&" + name + " is not a file of " + command.word +
           (takes.empty() ? " (it takes none)" : " (it takes " + listed + ")");
  }
  return std::nullopt;
}

bool is_design_window_command(std::string_view word) {
  const auto entry = table().find(base::to_lower(word));
  return entry != table().end() && !entry->second;
}

bool knows_files_of(std::string_view word) {
  return table().contains(base::to_lower(word));
}

}  // namespace platform::dm
