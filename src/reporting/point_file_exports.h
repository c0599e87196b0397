#pragma once
// Points for other programs: Surpac string files and DXF line drawings, written from CSV lists of
// points that Datamine exported.
#include <string>

// Writes the points of `input` (a CSV with a header line, then BHID, REEF, X, Y, Z per point) as
// points of string 1 of the Surpac string file `output`: the header line (the path as given, the
// date, ",,SSI_STYLES:styles.ssi"), then "1,Y,X,Z, BHID, REEF," per point with the coordinates in the
// form surpac_coordinate() gives. g_current_reef keeps the last point's reef. Uses channels 1 and 2;
// errors go to the error log (248) and the caller goes on.
void m_output_surpac_stringfile_p086(const std::string& input, const std::string& output);

// A coordinate with exactly three decimals, rounded (an exact half to even), no digit before the
// point when the whole part is 0: 0.5 -> ".500", -28.0004 -> "-28.000", -0.0004 -> "-.000".
std::string surpac_coordinate(double value);

// Writes <name>.dxf in the project directory from the points of <name>.csv: the DXF frame with one
// layer "Lines" and a LINE entity (colour 6) from each point to the next. A first line that does not
// begin with a number (the field names of Datamine's export) is skipped. Errors go to the error log
// (211) and the caller goes on.
void m_dxfout_f005(const std::string& name);
