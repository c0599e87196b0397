#pragma once
// The run behind the neighbourhood-analysis form's "Run Analysis": one kriging of the cells of the
// form's reef, domain and dip domain with the block size, discretisation, search distances and sample
// numbers as the form holds them (the other search parameters from the matching Spar row), and the
// efficiency, lower confidence limit, slope, samples used, search volumes and negative weights of the
// estimated cells into the results panel. The project's epar is set aside while the run uses the
// installation's and is put back whatever happens; a failure is told to the user and the form comes
// back.
void m_kna_p009();

void register_kna_steps();
