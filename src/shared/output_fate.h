#pragma once
// The words that tell what became of a step's earlier output, below both a step's outcome
// (step_outcome.h) and the failure handler (procedure_failure.h), which each tell them: neither needs
// the other to say it.
#include <string>

// What became of the earlier `name` (as the person knows it): removed when `aside` is empty, else kept
// under the name `aside`. "The earlier gc_model.csv is kept as gc_model_earlier.csv, so that it is not
// taken for this run's."
std::string earlier_output_fate(const std::string& name, const std::string& aside = {});

// The same once a run that wrote its own removed the earlier file it had kept under `aside`: "The
// earlier gc_model.csv, kept as gc_model_earlier.csv while the run wrote its own, was removed."
std::string earlier_output_gone(const std::string& name, const std::string& aside);
