#pragma once
// "Create Soft Domains": each hard domain of every ticked reef's domain perimeters is widened in the
// design window by a distance the user gives, and the reef's <reef>dom_per is written again with the
// hard strings (DOM d) and their soft strings (COLOUR 30 + d, DOM 100 + d). Earlier soft strings and
// strings of other colours are not carried over, so a second run replaces the soft strings. Registered
// as "m_create_soft_domains_p069", the confirmation form's step for operation code 10.
#include <optional>
#include <string>

// The offset distance as the design window takes it from the answer typed: a whole number gets ".0"
// ("7" -> "7.0"), a decimal is kept ("7.5"); nullopt for a text that is not a number.
std::optional<std::string> offset_distance(const std::string& answer);

void m_create_soft_domains_p069();
