#pragma once
// What one start-model run hands to the fills that build each reef's cells: the run values (prefix,
// prototype block, option values, method mark), the Datamine object of the run and the log on
// channel 5. The fills plug in here: the wireframe fill and surface step of 3D models are part of
// this folder, and so are the perimeter fill of 2D models and the block-model method of the grade-control
// chains, which start_model_fills() holds (a test may put others in their place). A run that needs a
// fill nobody holds stops before it sends any command ("This step is not available in this build.").
#include <cstdint>
#include <functional>
#include <string>

class Procedure;
namespace platform {
class DatamineObject;
}

// Prefix and prototype block of a run: "st_" and the rotated Geo block (offset 30) for operation
// code 62, else "rt_" and the rotated Start block (offset 10) when g_rotated is -1, else none and
// the unrotated Start block (offset 0).
struct StartModelSpace {
  std::string prefix;
  int block_offset = 0;
  bool operator==(const StartModelSpace&) const = default;
};
StartModelSpace start_model_space(std::int16_t rotated, std::int16_t op_code);

struct StartModelRun {
  Procedure* procedure = nullptr;  // for the context text of the error log
  platform::DatamineObject* dm = nullptr;
  std::string prefix;
  int block_offset = 0;
  std::int16_t op_code = 0;
  std::int16_t batch_flag = 0;
  // Split count and X and Y sub-cell counts as trimmed numbers ("0", "1", "1" for codes 11 and 62).
  std::string splits = "0", sub_x = "1", sub_y = "1";
  // "Y" when a chain run uses the block-model method, "n" in other chain runs, "" interactively.
  std::string method_mark;
  std::int16_t box = 0;  // the reef box being processed
  std::string reef;
};

// What a reef's fill came to: its cells are in place, the reef gets no start model (the user has been
// told why) and the run goes on with the next reef, or the whole run is to end (a missing input the
// user has been told of).
enum class ReefFill { filled, reef_skipped, run_ended };

// The fills the run calls. The block-model method's halves return false when the run is to end.
struct StartModelFills {
  // 2D: the reef's cells into _tmp1.
  std::function<ReefFill(StartModelRun&)> perimeter_fill;
  // Block-model method: the project-wide half before the reef loop, and the reef half that makes
  // _tmp (and _tmpw for site profile 6) in place of the wireframe fill.
  std::function<bool(StartModelRun&)> block_model_method_project;
  std::function<bool(StartModelRun&)> block_model_method_reef;
};
StartModelFills& start_model_fills();
// The fills of this build: what start_model_fills() holds until someone replaces them.
StartModelFills built_in_start_model_fills();

// The value of a box text that must be a number; "Type mismatch" (13) when it is none.
double start_model_number(const std::string& text);
