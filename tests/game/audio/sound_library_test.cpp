/*
 * Covers the two static-data jobs of SoundLibrary: turning an identifier number into its name, and
 * choosing a clip for an identifier from the configured groups. The group tests build a fresh
 * library through Make and compare the chosen clip by name, or with null where no clip can be
 * given.
 */
#include "audio/sound_library.h"

#include <gtest/gtest.h>

#include <map>

#include "audio_test_support.h"
#include "engine/headless/headless_runtime.h"

namespace lastpiece {
namespace {

using audio_testing::MakeClip;
using Sound = SoundLibrary::Sound;

TEST(SoundLibraryTest, EveryIdentifierHasItsNameAndValue) {
  // The numbers are written out instead of taken from the enum, so inserting or reordering an
  // identifier fails here.
  const std::pair<int, const char*> names[] = {
      {0, "None"},
      {1, "AppButtonQuickClick"},
      {2, "PowerDrillSwitchButtonHit01"},
      {3, "PowerDrillSwitchButtonHit03"},
      {4, "QuietBellHit"},
      {5, "JingleLevelCompleted"},
      {6, "PieceDrop"},
      {7, "PieceMove"},
      {8, "LevelCompleteRingMagicalSparkle"},
      {9, "StreamCountdown10s"},
      {10, "ButtonClick01"},
      {11, "ButtonClick02"},
      {12, "ButtonClick03"},
      {13, "ButtonClick04"},
      {14, "AchievementClaimed"},
      {15, "SelectingChessPiece"},
  };
  for (const auto& [value, name] : names) {
    EXPECT_STREQ(SoundLibrary::SoundName(static_cast<Sound>(value)), name) << value;
  }
  EXPECT_EQ(static_cast<int>(Sound::SelectingChessPiece), 15);
  EXPECT_STREQ(SoundLibrary::SoundName(static_cast<Sound>(16)), "");
  EXPECT_STREQ(SoundLibrary::SoundName(static_cast<Sound>(-1)), "");
}

class SoundLibraryGroupsTest : public ::testing::Test {
 protected:
  // Create's false keeps the object inactive, so the library first becomes active with its groups
  // already in place.
  SoundLibrary* Make(std::vector<SoundLibrary::SoundGroup> groups) {
    auto* go = engine::GameObject::Create("Library", nullptr, false);
    auto* library = go->AddComponent<SoundLibrary>();
    library->soundGroups = std::move(groups);
    go->SetActive(true);
    return library;
  }

  audio_testing::AudioTestEnvironment env;
  engine::HeadlessRuntime rt;
};

TEST_F(SoundLibraryGroupsTest, PicksUniformlyAmongTheGroupsClips) {
  SoundLibrary* library =
      Make({{Sound::PieceMove, {MakeClip("a", 0.1), MakeClip("b", 0.1), MakeClip("c", 0.1)}}});
  // Three clips over 3000 draws give 1000 each on average with a standard deviation near 26, so
  // the limits of 850 and 1150 leave room for chance.
  std::map<std::string, int> counts;
  for (int i = 0; i < 3000; ++i) ++counts[library->GetClipFromType(Sound::PieceMove)->name()];
  // A clip that was never drawn has no entry in the map, so the loop below could not notice it.
  ASSERT_EQ(counts.size(), 3u);
  for (const auto& [name, count] : counts) {
    EXPECT_GT(count, 850) << name;
    EXPECT_LT(count, 1150) << name;
  }
}

TEST_F(SoundLibraryGroupsTest, IdentifierWithoutAGroupHasNoClip) {
  SoundLibrary* library = Make({{Sound::PieceMove, {MakeClip("a", 0.1)}}});
  EXPECT_EQ(library->GetClipFromType(Sound::PieceDrop), nullptr);
  EXPECT_EQ(library->GetClipFromType(Sound::None), nullptr);
  EXPECT_EQ(library->GetClipFromType(static_cast<Sound>(99)), nullptr);
}

TEST_F(SoundLibraryGroupsTest, RepeatedIdentifierKeepsTheFirstGroupAndIsLogged) {
  SoundLibrary* library = Make({{Sound::PieceDrop, {MakeClip("first", 0.1)}},
                                {Sound::PieceDrop, {MakeClip("second", 0.1)}}});
  // One draw could return "first" by luck even if both groups were mixed; twenty in a row would
  // then be about one in a million.
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(library->GetClipFromType(Sound::PieceDrop)->name(), "first");
  EXPECT_TRUE(env.Logged("more than one group for sound PieceDrop"));
}

TEST_F(SoundLibraryGroupsTest, EmptyGroupGivesNoClip) {
  // The group exists but has no clip to draw from, a different path from a missing group.
  SoundLibrary* library = Make({{Sound::QuietBellHit, {}}});
  EXPECT_EQ(library->GetClipFromType(Sound::QuietBellHit), nullptr);
}

}  // namespace
}  // namespace lastpiece
