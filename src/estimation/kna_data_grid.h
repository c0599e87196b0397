#pragma once
// "Get From Comp File ": the typical spacing of the composites of the form's domain and dip domain
// along X and Y (consecutive composites of a row, closer than the tolerances across it, whose
// distance lies strictly between the separations) and their mean length along Z, optionally in the
// plane of the search ellipse. The form is hidden while the package works and shown modally again.
class kna;

void kna_data_grid(kna& form);
