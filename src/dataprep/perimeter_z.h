#pragma once
// "Set Z for strings": one elevation for every vertex of the project perimeter and of the domain and
// dip-domain perimeters of each ticked reef (the project and dip-domain strings also get PVALUE 1).
// Registered as "m_setzval_p096", the confirmation form's step for operation code 4.
void m_setzval_p096();
