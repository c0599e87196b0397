#pragma once
// The information-effect perimeters: for each domain of every ticked reef the user digitises a
// perimeter in the package, saves it as the string file _tmpper and presses "Save Info Perimeter"
// (or "Next" to leave the domain without one). The step stores the perimeter with its tags (DOM,
// REFNUM, USEREEF, PVALUE the domain) in <reef>info_per: the domain's earlier records there are
// replaced, the other domains' kept. The composites compall1 are shown while the user digitises.
void create_info_perimeters();
