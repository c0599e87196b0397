#pragma once
// The columns of cells a dilution by skins added its skins to. The chain sums each column of the
// model's cells into one record of kSkinColumns (XC, YC, COLREEF the reef height its cells hold,
// COLROOM the room they leave); read back, it tells the person what height the skins were added to
// and where a column had too little room for them.
#include <optional>
#include <string>

inline constexpr const char* kSkinColumns = "_tmpcol";

// What the person learns of one reef's skins (`skins` metres a column) added to the columns of
// `model`: nothing when the columns' table cannot be read (the chain did not get that far).
std::optional<std::string> skin_columns_note(const std::string& reef, const std::string& model, double skins);
