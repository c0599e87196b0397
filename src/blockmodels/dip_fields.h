#pragma once
// "Add Dip/VT/CW": each ticked reef's start model <reef>stm replaced by the dip and dip direction
// estimated from its dip points inside its dip perimeter (spardip, epardip), with VT, the cell
// height, and CW, the channel width VT cos(DIP). Registered as "m_op4_p081".
void m_op4_p081();
