#pragma once
// The search-ellipse view: for each ticked reef, variable, domain and dip domain the user confirms,
// the search parameters of the matching Spar row are copied into the package's spar, and an ellipsoid
// of those search distances and angles is built as a wireframe (ellipse_tr/ellipse_pt) around the
// middle of the reef's points in the dip domain, shifted and stretched as the user asks in "Elpar",
// and shown in the package's display with the reef until the user closes a message box. It changes
// no model. The "Status" window stays up with the last ellipse's text when the run ends. A box of
// "Elpar" that holds no number, like an empty field of the Spar row, stops the run through its error
// handler (error 325), which closes the "Status" window and shows the main window.
void m_op9_p084();
