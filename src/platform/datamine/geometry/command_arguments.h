#pragma once
// The coordinate fields the geometry commands name (*X, *Y, *Z); their numeric parameters and
// switches are read through command_parameters.h.
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/datamine/command_parameters.h"
#include "platform/datamine/command_text.h"
#include "platform/datamine/table.h"

namespace platform::dm {

// The index among `fields` of the coordinate field *NAME names; rejects the command when it names no
// field of `fields` or a field that is not numeric, and when *NAME is not given, unless the command
// then takes the field called NAME itself (`named_by_default`, as estima takes X, Y and Z).
std::size_t coordinate_field(const CommandText& command, std::string_view name,
                             const std::vector<Field>& fields, bool named_by_default = false);

// The coordinate fields *X, *Y and *Z, as coordinate_field() finds them.
std::array<std::size_t, 3> point_fields(const CommandText& command, const std::vector<Field>& fields,
                                        bool named_by_default = false);

// The subcell count @NAME of a fill command along one axis: a whole number from 0 to 1000, where 0
// and 1 both leave the cells unsplit; 1 when not given.
int subcell_count(const CommandText& command, std::string_view name);

// Rejects a fill command whose @PLANE names a plane other than 'XY', the only one the stand-in
// fills in. The quoted value ("@PLANE='XY'") reaches the command text as an answer.
void require_plan_plane(const CommandText& command);

}  // namespace platform::dm
