/*
 * Checks how the model turns the puzzle sets into progress records and finds those records again.
 * UpdateData walks the assigned sets, makes one new record for each puzzle and gives a puzzle a
 * new guid when its own was already taken, because the guid is the key to a record. Puzzles are
 * changed in place, while records are replaced on each build, so a record fetched earlier is no
 * longer the model's. The last tests cover copying a set and giving a puzzle its guid.
 */
#include "puzzle/run_time_game_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/log/log.h"

namespace lastpiece {
namespace {

constexpr const char* kGuidA = "aaaaaaaa-0000-4000-8000-000000000001";
constexpr const char* kGuidB = "bbbbbbbb-0000-4000-8000-000000000002";
constexpr const char* kGuidC = "cccccccc-0000-4000-8000-000000000003";
constexpr const char* kGuidD = "dddddddd-0000-4000-8000-000000000004";

// Accepts the 8-4-4-4-12 form in lower case only, with hyphens at indices 8, 13, 18 and 23. An
// upper-case digit or a wrong length is refused.
bool IsGuidText(const std::string& text) {
  if (text.size() != 36) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
    const char c = text[i];
    // At a hyphen position anything but '-' fails; elsewhere anything but 0-9 or a-f does.
    if (hyphen ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

class ProgressModelTest : public ::testing::Test {
 protected:
  // Builds a set from guids, which may repeat. The returned reference stays valid when more sets
  // are made, because the vector holds pointers and the set itself does not move.
  LevelsSO& MakeSet(Difficult difficult, std::vector<const char*> guids) {
    auto& set = owned.emplace_back(std::make_unique<LevelsSO>("Set"));
    set->difficult = difficult;
    for (const char* guid : guids) {
      auto& puzzle = puzzles.emplace_back(std::make_unique<PuzzleSO>("Puzzle"));
      puzzle->guid = guid;
      set->puzzles.push_back(puzzle.get());
    }
    return *set;
  }

  std::vector<std::unique_ptr<LevelsSO>> owned;
  std::vector<std::unique_ptr<PuzzleSO>> puzzles;
  // The model gets plain pointers to the sets above; as the last member it is destroyed before
  // them.
  RunTimeGameData model;
};

TEST_F(ProgressModelTest, DistinctGuidsGiveFreshRecordsInSetOrder) {
  model.easyLevels = &MakeSet(Difficult::Easy, {kGuidA, kGuidB});
  model.expertLevels = &MakeSet(Difficult::Expert, {kGuidC});
  model.UpdateData();
  ASSERT_TRUE(model.easyLevelPuzzleInstances);
  ASSERT_EQ(model.easyLevelPuzzleInstances->size(), 2u);
  for (int i = 0; i < 2; ++i) {
    const PuzzleInstance& record = *(*model.easyLevelPuzzleInstances)[i];
    EXPECT_EQ(record.puzzleGuid, model.easyLevels->puzzles[i]->guid);
    EXPECT_EQ(record.difficult, Difficult::Easy);
    // The number in a record is the puzzle's index in its set, counted from 0.
    EXPECT_EQ(record.number, i);
    EXPECT_FALSE(record.solved);
    EXPECT_FALSE(record.usedHint);
    EXPECT_EQ(record.elapsedTime, 0);
  }
  EXPECT_EQ(model.easyLevels->puzzles[0]->guid, kGuidA);
  EXPECT_EQ(model.easyLevels->puzzles[1]->guid, kGuidB);
  ASSERT_EQ(model.expertLevelPuzzleInstances->size(), 1u);
  EXPECT_EQ((*model.expertLevelPuzzleInstances)[0]->difficult, Difficult::Expert);
}

TEST_F(ProgressModelTest, RepeatedGuidInOneSetIsReplacedOnTheLaterPuzzle) {
  model.easyLevels = &MakeSet(Difficult::Easy, {kGuidA, kGuidA});
  std::vector<std::string> lines;
  // Collects the log in a local vector, so the previous sink must return before the test ends.
  auto previous = engine::Log::SetSink(
      [&lines](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
  model.UpdateData();
  engine::Log::SetSink(previous);
  const auto& list = *model.easyLevelPuzzleInstances;
  EXPECT_EQ(model.easyLevels->puzzles[0]->guid, kGuidA);
  // Copied from the puzzle asset itself: the new guid is written there, and the record then takes
  // it over, so the two agree.
  const std::string replaced = model.easyLevels->puzzles[1]->guid;
  EXPECT_NE(replaced, kGuidA);
  EXPECT_TRUE(IsGuidText(replaced)) << replaced;
  EXPECT_EQ(list[0]->puzzleGuid, kGuidA);
  EXPECT_EQ(list[1]->puzzleGuid, replaced);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "GUID updated on Puzzle");
}

TEST_F(ProgressModelTest, GuidSharedAcrossSetsIsReplacedInTheLaterSet) {
  model.easyLevels = &MakeSet(Difficult::Easy, {kGuidA});
  // Guids are compared across sets, not only within one. The easy set comes first and keeps its
  // guid, so the second expert puzzle has to change.
  model.expertLevels = &MakeSet(Difficult::Expert, {kGuidB, kGuidA});
  model.UpdateData();
  EXPECT_EQ(model.easyLevels->puzzles[0]->guid, kGuidA);
  EXPECT_NE(model.expertLevels->puzzles[1]->guid, kGuidA);
  EXPECT_EQ((*model.expertLevelPuzzleInstances)[1]->puzzleGuid,
            model.expertLevels->puzzles[1]->guid);
}

TEST_F(ProgressModelTest, SecondBuildKeepsAnEarlierReplacement) {
  model.easyLevels = &MakeSet(Difficult::Easy, {kGuidA, kGuidA});
  model.UpdateData();
  const std::string replaced = model.easyLevels->puzzles[1]->guid;
  // After the first build the guids are distinct, so a second one finds nothing to replace.
  // Changing them again would cut the link to records kept under the earlier guid.
  model.UpdateData();
  EXPECT_EQ(model.easyLevels->puzzles[1]->guid, replaced);
}

TEST_F(ProgressModelTest, RebuildMakesNewRecordsAndLeavesHeldOnesValid) {
  model.easyLevels = &MakeSet(Difficult::Easy, {kGuidA});
  model.UpdateData();
  // The shared pointer keeps this record alive after the rebuild drops it from the list.
  auto held = model.GetPuzzleInstanceByGuid(kGuidA);
  held->solved = true;
  model.UpdateData();
  auto fresh = model.GetPuzzleInstanceByGuid(kGuidA);
  EXPECT_NE(held, fresh);
  EXPECT_TRUE(held->solved);
  // A rebuild does not carry progress over: the new record starts unsolved.
  EXPECT_FALSE(fresh->solved);
}

TEST_F(ProgressModelTest, MissingSetKeepsItsList) {
  auto kept = std::make_shared<PuzzleInstanceList>();
  kept->push_back(std::make_shared<PuzzleInstance>());
  // No advanced set is assigned, so the build leaves this list alone. The intermediate list, which
  // was null before, stays null.
  model.advancedLevelPuzzleInstances = kept;
  model.easyLevels = &MakeSet(Difficult::Easy, {kGuidA});
  model.UpdateData();
  EXPECT_EQ(model.advancedLevelPuzzleInstances, kept);
  EXPECT_FALSE(model.intermediateLevelPuzzleInstances);
}

TEST_F(ProgressModelTest, LookupByGuidSearchesEveryListInOrder) {
  model.easyLevels = &MakeSet(Difficult::Easy, {kGuidA});
  model.intermediateLevels = &MakeSet(Difficult::Intermediate, {kGuidB, kGuidC});
  model.UpdateData();
  auto found = model.GetPuzzleInstanceByGuid(kGuidC);
  ASSERT_TRUE(found);
  // The record sits in the second list at index 1, so the search has to go past the whole easy
  // list and one intermediate entry.
  EXPECT_EQ(found, (*model.intermediateLevelPuzzleInstances)[1]);
  EXPECT_EQ(found->difficult, Difficult::Intermediate);
  EXPECT_EQ(model.GetPuzzleInstanceByGuid(kGuidD), nullptr);
  // The same digits as the first guid, but in upper case: the lookup compares text exactly.
  EXPECT_EQ(model.GetPuzzleInstanceByGuid("AAAAAAAA-0000-4000-8000-000000000001"), nullptr);
}

TEST_F(ProgressModelTest, ListByDifficultGivesTheLiveListOrNone) {
  model.advancedLevels = &MakeSet(Difficult::Advanced, {kGuidA});
  model.UpdateData();
  EXPECT_EQ(model.GetPuzzleInstancesByDifficult(Difficult::Advanced),
            model.advancedLevelPuzzleInstances);
  // Values just outside the enum give no list instead of reading past the known ones.
  for (int outside : {-1, 4}) {
    EXPECT_EQ(model.GetPuzzleInstancesByDifficult(static_cast<Difficult>(outside)), nullptr);
  }
}

TEST(LevelsSOTest, CopyTakesTheSetsNameDifficultyNameIconAndSharedPuzzles) {
  PuzzleSO puzzle("P");
  LevelsSO expert("ExpertLevels");
  expert.difficult = Difficult::Expert;
  expert.stringReference = engine::LocalizedString("Levels", "Expert");
  expert.puzzles = {&puzzle};
  LevelsSO current("CurrentLevels");
  current.CopyFrom(expert);
  // The copy changes objectName, while name, by which the asset itself is known, stays as it was.
  EXPECT_EQ(current.objectName(), "ExpertLevels");
  EXPECT_EQ(current.name(), "CurrentLevels");
  EXPECT_EQ(current.difficult, Difficult::Expert);
  EXPECT_EQ(current.stringReference.entry(), "Expert");
  ASSERT_EQ(current.puzzles.size(), 1u);
  // The puzzles are shared and not duplicated, so a guid replaced through one set shows in the
  // other.
  EXPECT_EQ(current.puzzles[0], &puzzle);
}

TEST(PuzzleSOTest, EnablingReplacesOnlyTheUnsetGuid) {
  PuzzleSO unset("Unset");
  unset.Enable();
  EXPECT_TRUE(IsGuidText(unset.guid)) << unset.guid;
  PuzzleSO set("Set");
  set.guid = kGuidA;
  set.Enable();
  EXPECT_EQ(set.guid, kGuidA);
  const std::string before = set.guid;
  // Unlike enabling, an explicit NewGuid replaces a guid that is already set.
  set.NewGuid();
  EXPECT_NE(set.guid, before);
  EXPECT_TRUE(IsGuidText(set.guid));
}

}  // namespace
}  // namespace lastpiece
