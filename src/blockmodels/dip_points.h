#pragma once
// "Dip Perimeters": for each ticked reef, the dip points <reef>dippnt - one per triangle of the reef
// solid, with its dip SDIP and dip direction DIPDIRN - keeping the dip only inside the band of the
// "Dip Tolerance" form, and the dip perimeter <reef>dip_per round them: drawn by the package in a
// batch run, left to the geologist in the design window in an interactive run. Registered as
// "m_op3_p080".
#include <string>

void m_op3_p080();

// The extra that takes the dip and dip direction from the points outside the dip band, the limits
// as typed on the form read by their leading number ("7.5" -> 7.5, " 15x" -> 15, "abc" -> 0).
std::string dip_band_filter_command(const std::string& reef, const std::string& lower_text,
                                    const std::string& upper_text);
