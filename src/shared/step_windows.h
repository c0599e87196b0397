#pragma once
// How a step hands the screen back to the user and puts away its forms: the main window "frmMain"
// and the background window "Select Options" that holds the step forms. Both are reached through the
// form runtime by name, so every subsystem can use them; a build or a test without one of them simply
// has nothing to show or hide. Every ending of a step, normal or failed, shows the main window, so
// that no run leaves the user without a window.
#include <functional>
#include <initializer_list>

namespace forms {
class Form;
}

// Modeless; loads it afresh when a workflow button unloaded it. The main window coming back ends the
// step that had the screen: the work files of the project written since the main window left the
// screen, and those the runs of steps left, are removed (work_files.h).
void show_main_window();
void hide_main_window();
// The main window leaves the screen (hidden or unloaded): a step begins.
void main_window_left_screen();
// The background window, or nullptr when the program has none (step forms are then ordinary windows).
forms::Form* background_window();
void hide_background_window();
// Brings the hidden background window back with the step forms in it, as the user left them.
void show_background_window();
void unload_background_window();

// Runs `read`, which reads the boxes of another step's form; those of the named forms that were closed
// before and that reading loaded (a form's load may show others: frm_flag's shows the origins form
// FRM_PROP) are closed again afterwards, so that a step run on its own leaves no window of another
// step behind.
void closing_forms_loaded_by(std::initializer_list<const char*> names, const std::function<void()>& read);

// Runs `run`, a step that hides forms it does not own (compositing hides the grade-control window and,
// unticking its interval box, the interval form); those of the named forms that were shown before are
// shown again afterwards, so that the user is not left without the window the step was started from.
void keeping_forms_shown(std::initializer_list<const char*> names, const std::function<void()>& run);

// Runs `run`, the steps of a chain run from a step's window. A step whose ending brings back the main
// window (as it does when run on its own) would leave it standing over the chain's windows, which wait
// on the person (a form shown for them to answer); so the main window that was not on the screen when
// the chain began goes again afterwards. The chain's window brings it back with its own "Exit".
void keeping_main_window_away(const std::function<void()>& run);
