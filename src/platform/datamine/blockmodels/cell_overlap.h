#pragma once
// The cells of a frame a box overlaps, and the piece of the box inside each: how a record of one
// model is laid onto the cells of another prototype.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/datamine/blockmodels/model_frame.h"

namespace platform::dm {

// The part two boxes share; empty (some side not above zero) when they do not overlap.
Box intersection(const Box& a, const Box& b);

// The smallest box holding both.
Box bounding_box(const Box& a, const Box& b);

// Whether two boxes share more than a sliver: a side of their intersection thicker than `near` on
// every axis.
bool overlap(const Box& a, const Box& b, const Vector3& near);

// Whether `box` lies inside `outer`, its faces up to `near` beyond outer's counting as on them.
bool within(const Box& box, const Box& outer, const Vector3& near);

// Calls `each(ijk, piece)` for every cell of `frame` that `box` overlaps by more than a sliver
// (a side thinner than 1e-6 of the cell on any axis), in IJK order, with the part of `box` inside
// that cell. Returns the volume of `box` outside the frame.
double for_each_overlap(const ModelFrame& frame, const Box& box,
                        const std::function<void(std::int64_t ijk, const Box& piece)>& each);

// The positions a cell is cut at along one axis (0 X, 1 Y, 2 Z): its faces and every face of
// `boxes` inside it, ascending. A face closer than `thinnest` to the one before is taken as that
// one, so no piece is thinner; its volume goes to its neighbour.
std::vector<double> cuts_along(int axis, const Box& cell, const std::vector<Box>& boxes, double thinnest);
// The same into `cuts` (made anew), with `faces` for the faces gathered: for a command that cuts
// many cells, so that both keep their room from one cell to the next.
void cuts_along(int axis, const Box& cell, const std::vector<Box>& boxes, double thinnest,
                std::vector<double>& cuts, std::vector<double>& faces);

// The last of `boxes` holding `point` (so where boxes overlap the later one holds it), or
// boxes.size() when none does.
std::size_t last_covering(const std::vector<Box>& boxes, const Vector3& point);

}  // namespace platform::dm
