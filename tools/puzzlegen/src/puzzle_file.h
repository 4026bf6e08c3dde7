#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "puzzle_set.h"

namespace puzzlegen {

// A set file that cannot be read or does not have the expected shape.
class PuzzleFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Parses the text of one set file. Checks the shape only (fields, types, ids "a", "b", ...
// in order, cells on the board); the content rules are the verifier's.
PuzzleSet ParsePuzzleSet(std::string_view text);

// The file text: 2-space indentation, fields in a fixed order, one piece per line, trailing
// newline.
std::string FormatPuzzleSet(const PuzzleSet& set);

PuzzleSet ReadPuzzleSet(const std::filesystem::path& file);
// Writes beside the target first and renames, so a failed write leaves the old file whole.
void WritePuzzleSet(const std::filesystem::path& file, const PuzzleSet& set);

}  // namespace puzzlegen
