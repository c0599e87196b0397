#pragma once
// The run behind the neighbourhood-analysis form's "Run Analysis": one kriging of the cells of the
// form's reef, domain and dip domain with the block size, discretisation, search distances and sample
// numbers as the form holds them (the other search parameters from the matching Spar row), and the
// efficiency, lower confidence limit, slope, samples used, search volumes and negative weights of the
// estimated cells into the results panel. The project's epar is set aside while the run uses the
// installation's and is put back whatever happens; a failure is told to the user and the form comes
// back.
//
// "Run Analysis" stores operation code 5 before the run: one pass. With codes 1 to 4 (which no
// control stores) the pass is repeated, alike, as many times as the block-size analysis's X "Number
// of increments"; code 1 takes that analysis's start block sizes instead of the selected ones.
void m_kna_p009();

void register_kna_steps();
