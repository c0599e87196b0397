#pragma once
// Models and perimeters for other programs, each a registered step routine:
//
// m_output_gc_model_p085  the combined grade-control model ("Un Dil" or "Dil" of frm_flag) between the
//                         form's base and top levels, nine fields, into gc_model.csv (MineSight).
// m_PlotData_p087         the project perimeter as DXF lines, gridded and plotted in the mapping
//                         package (Apply of FRM_PROP with operation code 24).
#include <string>

void m_output_gc_model_p085();
void m_PlotData_p087();

// A path without its extension: the text before its last "." when that "." is not its first
// character ("C:\a.b\project_per.dxf" -> "C:\a.b\project_per").
std::string without_extension(const std::string& path);
