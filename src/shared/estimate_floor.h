#pragma once
// The floor of a kriged estimate: SK and OK below 0.01, or absent, become 0.01 as the kriging writes
// its estimates into the model (the command says "0.01"). A grade-control chain's kriging leaves the
// cells no sample reached unestimated, so they carry the floor; its closing words and the MineSight
// export's count them.
inline constexpr double kEstimateFloor = 0.01;
