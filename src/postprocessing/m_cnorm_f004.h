#pragma once
// The standard normal distribution function by the polynomial approximation of Abramowitz and
// Stegun (26.2.19), as the change of support and the parcels use it: exactly .5 at 0, exactly 1
// above 6. Where the polynomial's sixteenth power leaves double precision (arguments far below 0)
// the error is logged as 210 and 0 is returned, the limit of the distribution there.
double m_cnorm_f004(const double& x);
