#pragma once
// An earlier output a step removes, or moves aside, before the run writes its own, so that the earlier
// file never passes for this run's. A person who then finds the file gone, or under another name,
// learns it from the run that did not finish: its words say what became of the earlier file.
//
//   const std::string earlier = remove_earlier_output("stats_hist.rtf");
//   ... the run; should it stop on an error, its handler tells `earlier` with the reason ...
//   if (!made) outcome.note(earlier);   // "The earlier stats_hist.rtf was removed before ..."
#include <functional>
#include <string>

#include "shared/output_fate.h"

// Removes the file `file` of the current directory (a step's output that an earlier run left), when
// it is there, before the run writes its own. Answers what the run tells should it not finish
// (earlier_output_fate()), empty when there was no earlier file; the procedure running tells the
// same should it stop on an error (procedure_failure.h).
std::string remove_earlier_output(const std::string& file);
// The same where the step removes it its own way (`remove`, run when `file` is there, as the package's
// delete command for a model), told under the name `shown` ("gc_combined").
std::string remove_earlier_output(const std::string& file, const std::string& shown,
                                  const std::function<void()>& remove);
