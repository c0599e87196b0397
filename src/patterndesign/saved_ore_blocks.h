#pragma once
// What the project's ore-block file oreblk_per already holds, read before "Save String" writes a
// block into it: whether the bench holds a block of that Id, which strings would stay beside it, and
// the string number the new block takes, so that no two blocks share a PVALUE (the design window and
// every command that reads strings join the points of one PVALUE into one string).
#include <string>

struct SavedOreBlocks {
  bool file_exists = false;
  // Records of the bench and Id the save names: the block saved before.
  bool holds_block = false;
  // Records of any other block: what stays when the block is replaced.
  bool holds_others = false;
  // One more than the highest PVALUE of the file's other blocks (1 for none).
  double next_pvalue = 1;
};

// Reads oreblk_per.dm of the current directory for the block of `bench` (a number) and `id` (the
// Id box's text; stored texts are compared without their trailing blanks).
SavedOreBlocks saved_ore_blocks(double bench, const std::string& id);

// The record selection that keeps every block of oreblk_per but that of `bench` and `id`.
std::string other_blocks_selection(double bench, const std::string& id);
