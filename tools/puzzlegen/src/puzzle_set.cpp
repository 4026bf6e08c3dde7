/*
 * Maps each difficulty to its name, file name and permitted piece counts. The tables are indexed
 * by the enum's numeric value, so their entries must keep the order of the enumerators. Names are
 * matched exactly, case included.
 */
#include "puzzle_set.h"

#include <cctype>

namespace puzzlegen {
namespace {

constexpr std::array<std::string_view, kDifficulties.size()> kNames = {"Easy", "Intermediate",
                                                                       "Advanced", "Expert"};
// Neighbouring ranges may share an end: 6 pieces fit both Intermediate and Advanced.
constexpr std::array<PieceRange, kDifficulties.size()> kPieceRanges = {
    {{3, 4}, {5, 6}, {6, 8}, {8, 10}}};

std::size_t IndexOf(Difficulty difficulty) {
  return static_cast<std::size_t>(difficulty);
}

}  // namespace

std::string_view DifficultyName(Difficulty difficulty) {
  return kNames[IndexOf(difficulty)];
}

std::optional<Difficulty> DifficultyFromName(std::string_view name) {
  for (const Difficulty difficulty : kDifficulties) {
    if (DifficultyName(difficulty) == name) return difficulty;
  }
  return std::nullopt;
}

std::string SetFileName(Difficulty difficulty) {
  std::string name(DifficultyName(difficulty));
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name + ".json";
}

// Index 2 gives "c"; only 0 to 25 give letters.
std::string PieceId(int index) {
  return std::string(1, static_cast<char>('a' + index));
}

PieceRange PieceCountRange(Difficulty difficulty) {
  return kPieceRanges[IndexOf(difficulty)];
}

}  // namespace puzzlegen
