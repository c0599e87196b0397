#pragma once
// What the grade-control chain of site profile 2 needs before it runs: at the options chosen on
// "Grade Control Options", each step's inputs are in the project or made by a step chosen before it.
// Where one is not, the chain would stop part way over a file the person never named; the run is
// refused before its first step, naming the option to tick (or to choose) instead.
#include <string>
#include <vector>

class frm_flag;

// The reasons the chain chosen on `form` would stop, one sentence each, in the order of its steps;
// none when every step finds what it reads. The reef ticks of frm_reefs name the reefs' models; the
// method of "Dilution Options" is read where that form is loaded (its design has none).
std::vector<std::string> profile2_chain_shortfalls(const frm_flag& form);
