#pragma once
// "Profiles on Plan": every hole of a desurveyed drillhole file laid out flat on the plan. Each hole
// starts at its first sample and runs at bearing 180 (B0 above 0) or 0, each sample's depths scaled
// so that its length along the flat hole is its plan length PLEN (the length seen across a regional
// dip and dip direction) times a vertical factor; assays and lithology are desurveyed again along
// the flat holes into prof.
#include <string>
#include <vector>

// The regional dip and direction and the vertical factor, as texts that hold numbers.
struct PlanProfile {
  std::string dip, direction, factor;
};

// The commands after the file is chosen, in order; a wait follows each group of them.
std::vector<std::vector<std::string>> profile_on_plan_commands(const std::string& file,
                                                               const PlanProfile& profile);

// The form's Apply: reads frm_profplan, asks for the drillhole file and sends the commands.
void m_frm_profplan_p();
