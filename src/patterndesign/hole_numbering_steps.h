#pragma once
// The tab "Blast Hole Sequence" of the design form: the start hole, the numbering of the holes into
// _tmpgridf.csv (the hand-over to "Save") and _TMPBHID (shown with the numbers at the hole ends),
// and the previews of the holes turned by the direction.
#include <cstdint>
#include <string>

class qy_pbh;

// Turns a string file about the vertical axis through (x0, y0) into _tmprot, with the turned
// coordinates in NXP, NYP, NZP; errors are logged as 337.
void m_qy_rotate_p042(const std::string& file, std::int16_t angle, float x0, float y0);
// The command of that turn.
std::string hole_turn_command(const std::string& file, int angle, float x0, float y0);

void set_start_position(qy_pbh& form);     // 359
void cancel_start_position(qy_pbh& form);  // 362
void number_pattern_holes(qy_pbh& form);   // 360
void show_rotated_grid(qy_pbh& form);      // 366
void show_original_grid(qy_pbh& form);     // 367
