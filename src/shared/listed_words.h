#pragma once
// Names listed in a sentence as a person writes them: "A1", "A1 and B", "A1, B and C".
#include <string>
#include <vector>

std::string listed_words(const std::vector<std::string>& words);
