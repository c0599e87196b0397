#pragma once
// "Add Pcode/SG/Dissol" for site profiles 2 and 5: the geological model <reef>_pgeom of each ticked
// reef split by the weathering wireframes into laterite, oxide, transition and fresh rock (PCODE 1 to
// 4, DISSOL 0, RCLASS 0, SG and WSG of the reef's row of the SG table), written back sorted by IJK.
// Registered as "m_op20_p078"; the SG table is read through frm_sg.Data1.
#include <array>
#include <optional>
#include <string>

namespace forms {
class DataSource;
}
namespace platform {
class DatamineObject;
}

// The four SG values of a reef's row, laterite to fresh rock, as the commands write them.
using ReefSg = std::array<std::string, 4>;

// The SG values of `reef` in the SG table: the last row whose first field equals the code exactly
// (case counts; a Null never matches); nothing when no row does. A value that is not a number raises
// "Type mismatch" (13).
std::optional<ReefSg> reef_sg_values(const forms::DataSource& table, const std::string& reef);

void m_op20_p078();

// The blocks of `model` split by the weathering wireframes wz_b_lat, wz_b_ox and wz_b_tran into
// laterite, oxide, transition and fresh rock (_tmplatb .. _tmpfreshb: PCODE 1 to 4, DISSOL 0,
// RCLASS 0, SG and WSG of the zone), appended and written to `out` sorted by IJK.
void write_weathering_zones(platform::DatamineObject& dm, const std::string& model, const std::string& out,
                            const ReefSg& sg);
