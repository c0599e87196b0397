#pragma once
// Whether the grade-control chains combine their reefs' models undiluted (into gc_combined_undil) or
// diluted (gc_combined_dil): the grade-control options' "Un Dil", read only while that form is loaded,
// as its design choice is "Dil". Site profile 5 never shows that form, and nothing its windows run makes
// the diluted models "Dil" reads: its chain combines the final models it made, undiluted. The chains
// and the export of the combined model read the one answer.
bool grade_control_undiluted();

// Whether the site profile in force has a grade-control chain (site profiles 2, 5 and 6): only those make
// a combined grade-control model.
bool site_has_grade_control_chain();
