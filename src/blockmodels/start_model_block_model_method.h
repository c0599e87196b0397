#pragma once
// The block-model method of the grade-control chains of site profiles 2 and 6: a reef's cells are the
// cells of its solid (or reef perimeter) whose estimated flag exceeds the chain's ore-block tolerance.
// The project-wide half estimates the samples' flag (HFLAG, or NSRFLAG for site profile 6) into every
// cell between the chain's base and top levels (fmod), rewriting the search and estimation parameter
// files sparf and eparf; the reef half takes the reef's part of fmod (fmod2_<reef>) and marks its ore
// cells into _tmp. Site profile 2 also writes the outlines of the ore cells in three directions; site
// profile 6 classifies the reef's other cells from its waste samples and extends ore and waste into
// the cells still unclassified (_tmp, and the waste cells _tmpw).
#include <string>

#include "blockmodels/start_model_run.h"

// The samples' flag the method estimates, and the chain's option that flags the samples: HFLAG of bha,
// made by "Create Grade Envelope Flag for BHA" of the Grade Control Options (site profile 2); NSRFLAG of
// bhabl, made by "6) Create Grade Envelope Flag for  BHABL" of the suite's Grade Control Process (site
// profile 6).
struct SamplesFlag {
  std::string samples, field, option, form;
};
SamplesFlag samples_flag();
// Whether the samples file holds the flag; true for one that cannot be read (the package says why).
bool samples_carry_flag();
// Why the method cannot run on the samples as they are (they lack the flag), naming the option that
// flags them; empty when they carry it.
std::string samples_flag_refusal();

// The chain form's values the method writes into commands are numbers, the site profile is one the
// method is made for, and the samples carry the flag it estimates: checked before any command is sent.
// False when the user was told otherwise.
bool block_model_method_values_given();

bool block_model_method_project(StartModelRun& run);
bool block_model_method_reef(StartModelRun& run);
