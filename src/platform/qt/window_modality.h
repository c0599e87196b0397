#pragma once
// A window's modality, changed so that it holds. Qt takes a window's modality only while the window is
// hidden: a change made to a shown window is not applied, and a window that was modal when shown stays
// in the window system's list of modal windows, blocking every other window of the program, even after
// it is hidden (until it is destroyed). So a shown window is hidden for the change and shown again in
// the place where it was, which the window manager would otherwise choose afresh.
#include <Qt>
#include <functional>

class QWidget;

namespace qtview {

void set_window_modality(QWidget& window, Qt::WindowModality modality);
// A shown window hidden and shown again where it was: the window system maps it anew.
void show_afresh(QWidget& window);

}  // namespace qtview
