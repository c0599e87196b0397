#pragma once
// "BH_Reef_Top_Bot_xyz": per fault block (a Surpac DTM) and ticked reef, each hole's first and last
// sample of the reef inside the block's wireframe written as the reef's top and bottom contacts:
// Datamine files and CSV files in the project directory (the last block's), and Surpac string files
// <reef>top0.str and <reef>bot0.str in the block's own directory <fb>.
#include <string>
#include <vector>

// The fault block of a DTM path: the name after the last backslash, less its last four characters.
std::string fault_block_name(const std::string& dtm_path);

// The commands for one reef, in order, up to the two string files; the empty texts mark the waits.
std::vector<std::string> reef_contact_commands(const std::string& samples, const std::string& reef);

// The form's Apply: reads f_topbot and writes the contacts of every listed block.
void m_f_topbot_p();
