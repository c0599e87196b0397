#pragma once
// Conversion of a multiple-indicator model computed outside the system: its fields Prop<n>,
// Grade<n>, East, North and Rl are renamed TP<n>, GP<n>, XC, YC and ZC, and its records placed in the
// cells of the prototype spromik built from the origins form's boxes Text1(1..9), giving the model
// <input>_mik sorted by IJK (also left: _tmp1, _tmp2, spromik, _tmp1.csv).
#include <string>
#include <vector>

// Converts the Datamine model named by g_current_file and says "Complete" with the converted model's
// name, or, when the converted model holds no records, that the conversion did not finish. Errors are
// reported as 234 and answer false, for the caller to tell the user.
bool m_convert_mik_p067();

// The converted model's name: the input's with "_mik" added.
std::string mik_model_name(const std::string& input);

// "dmedit  &IN=_tmp1 @ECHO=0 @PRINT=0 'C' 'East' 'XC' 'C' 'Prop1' 'TP1'  'E'": the renames of the
// model's field names, in header order (names compared with their case).
std::string mik_rename_command(const std::vector<std::string>& field_names);
