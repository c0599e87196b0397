#pragma once
// "Apply Top-Cut to Comp files": the composites of the type chosen on "Composite File Type" split into one
// Datamine file per reef and hard domain, <reef>comp<type>DOM<domain>, replaced when it exists. Every
// reef of the first 36 of the reef list is split, whether its box on the reef form is ticked or not; a
// reef without a domain file is passed over. The files hold the composites as they are (nothing is
// capped, whatever the menu caption says); they are read from comp<type> and the domain files without
// the rotated prefix. The run ends with "Complete" (or, when no reef had a domain, with a message that
// nothing was split) and the main window; a failure also tells the user that the run stopped.
void m_top_cut_p016();
