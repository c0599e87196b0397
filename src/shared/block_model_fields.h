#pragma once
// Whether a file picked as a block model is one: the cells of a block model carry XC, YC, ZC and IJK,
// a string or perimeter file XP, YP and ZP. A step told the wrong file says which file it was, rather
// than let the package stop on a field the file lacks.
#include <string>
#include <vector>

// The fields of the Datamine file `name` (without ".dm") of the project directory; none when it cannot
// be read (the package then says why).
std::vector<std::string> fields_of(const std::string& name);

// The first of the fields of a block model's cells `cell_fields` (those a step reads) that the Datamine
// file `name` lacks; empty when it has them all or cannot be read.
std::string lacking_cell_field(const std::string& name,
                               const std::vector<std::string>& cell_fields = {"XC", "YC", "ZC", "IJK"});

// "A1_gcpg_per is no start model: it has no field XC (the cells of a block model carry XC, YC, ZC and
// IJK; a string or perimeter file carries XP, YP and ZP)." with `what` "start model".
std::string no_block_model(const std::string& picked, const std::string& what, const std::string& lacking);
