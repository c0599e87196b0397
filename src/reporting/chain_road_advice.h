#pragma once
// What the MineSight export tells on site profile 5, where the Grade Control window's Geostatistical
// Options make the combined model: the steps of that window that lead, from what the project holds, to
// a model the export can write, without changing the estimate the person made.
#include <string>

// The combined model `model` (gc_combined_undil) is missing: the window's steps that make it, from the
// first one whose model the project lacks, for the reefs whose models the project holds (every step
// from 2) when it holds none, offering the reefs of the project's list):
//   "gc_combined_undil.dm is missing. On the Grade Control window's Geostatistical Options, with
//    "Rotated space" off, tick the reefs (A1) and the estimation variable, then 5) Krig Model,
//    7) Combine Geo and Grade Models and 9) Combine Reefs, and Apply; then Grade Control Output to
//    Minesight again."
// Where the road runs 7) and the geological models it reads lack the planners' codes (or 6) makes
// them anew), the steps are told in order with "Add Pcode/SG/Dissol" between 6) and 7): the export reads
// the codes, and without them 7) and 9) would have to run twice. The window does not keep its ticks
// while the person adds the codes: its step after them says to tick the reefs again. Reefs estimated
// in rotated space alone are brought back by 8) onto their geological models in real coordinates: the
// road leads from the first of the models 8) reads that the project lacks (<reef>stm, <reef>_pgeom,
// made by 2) and 6) with "Rotated space" off), with the codes added before 8) and 9).
std::string chain_road_to_combined_model(const std::string& model);

// The combined model `model` lacks the planners' field `field`, which "Add Pcode/SG/Dissol" adds to
// the reefs' geological models in real coordinates: the steps, in order, that carry the codes into the
// model and keep its estimate. A model combined from the final models brought back from rotated space
// (it carries their back-transfer's mark FLAGRT) takes the codes through 8) and 9) in rotated space,
// which bring the rotated estimate back again; one combined in real coordinates through 7) and 9)
// with "Rotated space" off.
std::string chain_road_to_planners_fields(const std::string& model, const std::string& field);

// True when the combined model `model` was combined from final models brought back from rotated space
// (it carries their back-transfer's mark FLAGRT): its estimate was made in rotated space.
bool combined_in_rotated_space(const std::string& model);
