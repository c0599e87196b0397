#pragma once
// A model a person names for a step to write may already be there. One the step itself makes (an
// earlier run's) is written over as the step always did; one another step made (the geological model
// of Geological Block Models under a name given to Final Models) is replaced only when the person
// says so, so that no earlier step's result is lost to a name typed by mistake.
#include <string>
#include <string_view>

// Whether `step` may write its model `model` (a Datamine name of the project directory, without
// ".dm"): true when no such file is there or no other step makes it; otherwise the person is asked,
// naming the step that made it, and true only for Yes.
bool may_replace_model(std::string_view step, const std::string& model);
