#pragma once
// Whether a binder is installed (data_controls.h): a window that binds its data control itself, to
// act on a refusal, leaves an unbound one to the program without a database layer (some tests).
namespace forms {

bool binder_installed();

}  // namespace forms
