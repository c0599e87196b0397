#pragma once
// How the bench-design forms hand the screen back to the site suite: the block-model origins form as
// a parameter panel (its "Apply" disabled), the reef form at the right and the suite's main form
// "vantor". In a build without the suite form the main window is shown instead, so that the user is
// never left without a window.
void return_to_suite();
