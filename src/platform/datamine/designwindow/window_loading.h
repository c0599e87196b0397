#pragma once
// Loading a Datamine file into the design window by what it holds: the one way in for a step's
// ActiveProject.Data.LoadFromProject and LoadFileWithOptions and for a file the user opens in the
// window, so that whatever a step loads for the user to see is shown.
//
// A file is taken as the command for its kind takes it, judged by its fields:
//   a block model      XC, YC, ZC, XINC, YINC, ZINC                  as open-model-file
//   wireframe files    triangles PID1, PID2, PID3 / points PID, XP, YP, ZP without PVALUE, each with
//                      its partner named alike (reef_tr and reef_pt)  as get-wf-data
//   strings            PVALUE, XP, YP, ZP                              as get-all-strings
//   drillholes         X, Y, Z with FROM and TO, LENGTH, BHID, or the sample ends XSTART ... ZEND
//                                                                      as get-drillholes
//   points             XPT, YPT, ZPT, else X, Y, Z                     as get-points
// Any other file holds nothing the window draws.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/datamine/command_context.h"
#include "platform/datamine/table.h"

namespace platform::dm {

enum class WindowFileKind { model, wireframe_triangles, wireframe_points, strings, drillholes, points, none };

// What a file with these fields holds for the window.
WindowFileKind window_file_kind(const std::vector<Field>& fields);

// The other file of a wireframe pair: "reef_tr" and "reef_pt" (any case, ".dm" or not, a folder
// kept); nothing for a name that ends in neither.
std::optional<std::string> wireframe_partner(std::string_view name);

// What loading a file did: whether the window now shows it, and in words what it holds or why it
// shows nothing ("A1dom_per: 12 strings", "stats_out holds no strings, points, wireframe, drillholes
// or block model").
struct WindowLoad {
  bool shown = false;
  std::string text;
};

// Loads `file` (named as commands name it, or a Windows path) into the window. A missing file, or
// one that cannot be read, rejects; a file of no kind the window draws is left out (shown false).
WindowLoad load_file_into_window(CommandContext& context, std::string_view file);

// The user's own opening of a file (a Windows path) in the window: loaded as above and journaled.
// A string file opened by hand does not become the file a step's write-all-strings writes back
// to: a step that writes "its" strings back must not write them over the user's file. A file that
// cannot be read, or holds nothing to draw, is told in the answer, not thrown.
WindowLoad open_file_in_window(std::string_view windows_path);

}  // namespace platform::dm
