/*
 * Converts a progress record to and from JSON through the two functions nlohmann::json finds by
 * argument-dependent lookup. The key names must agree in both, or stored records can no longer be
 * read.
 */
#include "puzzle/puzzle_instance.h"

#include <stdexcept>

namespace lastpiece {

void to_json(nlohmann::json& json, const PuzzleInstance& record) {
  json = nlohmann::json{
      {"puzzleGuid", record.puzzleGuid}, {"difficult", static_cast<std::int32_t>(record.difficult)},
      {"number", record.number},         {"solved", record.solved},
      {"usedHint", record.usedHint},     {"elapsedTime", record.elapsedTime}};
}

void from_json(const nlohmann::json& json, PuzzleInstance& record) {
  // Filled in a local and moved out at the end, so a throw halfway leaves the caller's record
  // unchanged.
  PuzzleInstance read;
  read.puzzleGuid = json.at("puzzleGuid").get<std::string>();
  const auto difficult = json.at("difficult").get<std::int32_t>();
  // The cast below would accept any integer, so the range is checked first.
  if (difficult < 0 || difficult > static_cast<std::int32_t>(Difficult::Expert)) {
    throw std::out_of_range("difficult out of range: " + std::to_string(difficult));
  }
  read.difficult = static_cast<Difficult>(difficult);
  read.number = json.at("number").get<std::int32_t>();
  read.solved = json.at("solved").get<bool>();
  read.usedHint = json.at("usedHint").get<bool>();
  read.elapsedTime = json.at("elapsedTime").get<float>();
  record = std::move(read);
}

}  // namespace lastpiece
