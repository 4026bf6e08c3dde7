/*
 * Plays one achievement through the whole game: solve a puzzle, open the achievements page, claim
 * the reward, and find the claim again after a restart. The local game service is installed before
 * the game launches, and the game runs on simulated frames, so steps that finish later are awaited
 * with RunUntil. Results are checked in the manager's state, on the page, in the service's file
 * and in the save store.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "e2e_fixture.h"
#include "engine/core/world.h"
#include "engine/gameservice/local_game_service.h"
#include "engine/storage/atomic_file.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"
#include "progress/achievement_content.h"
#include "progress/achievement_manager.h"
#include "progress/achievement_ui.h"
#include "progress/achievenment_list_ingame.h"

namespace lastpiece::testing {
namespace {

// The game signed in to a local game service that knows the shipped achievements.
class AchievementsE2eTest : public E2eTest {
 protected:
  void SetUp() override {
    auto service = std::make_unique<engine::LocalGameService>(savedGames.path());
    std::vector<std::string> ids;
    for (const AchievementDefinition& a : ReadAchievements(kContent / "achievements.json")) {
      ids.push_back(a.serviceId);
    }
    // Declared under their service ids, which differ from the keys the game uses: firstSteps is
    // lastpiece.first_steps here.
    service->DeclareAchievements(std::move(ids));
    service->SetLoggingEnabled(false);
    engine::GameService::Install(std::move(service));
  }
  void TearDown() override {
    // The game is torn down first, while the service it uses is still installed.
    E2eTest::TearDown();
    engine::GameService::Install(nullptr);
  }

  static engine::GameObject* Named(const std::string& name) {
    engine::GameObject* found = nullptr;
    // Visits active components only, so a hidden object of that name is not found. The callback
    // returns true while nothing has been found, and the first match is kept.
    engine::Engine::Current().world().ForEachActiveComponent([&](engine::Component* c) {
      auto* rect = dynamic_cast<engine::RectTransform*>(c);
      if (rect && rect->gameObject()->name() == name) found = rect->gameObject();
      return found == nullptr;
    });
    return found;
  }
  // The row of the achievement on the page, once built.
  static AchievementUI* RowOf(const std::string& key) {
    auto* list = engine::FindObjectOfType<Orvel::Achievement::AchievenmentListIngame>();
    if (!list || !list->_scrollContent) return nullptr;
    for (engine::GameObject* child : list->_scrollContent->children()) {
      auto* row = child->GetComponent<AchievementUI>();
      // Skips rows that are destroyed or switched off but still among the children, so a stale row
      // is not taken for the current one.
      if (row && !child->destroyed() && child->activeSelf() && row->achievement()->Key == key) {
        return row;
      }
    }
    return nullptr;
  }
  static AchievementState* StateOf(const std::string& key) {
    return AchievementManager::Instance()->States.Find(key);
  }
  std::string ServiceFile() const {
    // An unreadable file gives an empty string, which makes the search in the test fail and not
    // crash.
    return engine::ReadWholeFile(savedGames / engine::LocalGameService::kAchievementsFileName)
        .value_or("");
  }

  engine::storage_testing::TempFolder savedGames;
};

TEST_F(AchievementsE2eTest, SolvingTheFirstPuzzleCompletesAnAchievementClaimedOnThePage) {
  const PuzzleSetDefinition easy = Set(Difficult::Easy);
  const std::vector<Move> solution = Solution(easy.puzzles[0]);
  ASSERT_FALSE(solution.empty());
  ASSERT_TRUE(Launch({Difficult::Easy, 0}));
  // Sign-in and both loads must be over before play starts; a load ending later could replace the
  // state that the test is about to check.
  ASSERT_TRUE(RunUntil(
      [] {
        return engine::GameService::Current().IsAuthenticated() &&
               !Shared(keys::loadingSave).Value() &&
               !Shared(keys::loadingAchievementStates).Value();
      },
      6));
  ASSERT_NE(StateOf("firstSteps"), nullptr);
  // The starting point: without it, an achievement already reached would let the later checks
  // pass.
  EXPECT_FALSE(StateOf("firstSteps")->Achieved);

  Play(solution);
  ASSERT_TRUE(RunUntil([] { return NextButton() != nullptr; }, 10));
  EXPECT_EQ(Shared(keys::totalPuzzlesSolved).Value(), 1);

  Shared(keys::loadStartSceneEvent).Raise();
  ASSERT_TRUE(RunUntil([] { return OnScreen(SceneIndexes::START_SCREEN); }, 10));
  runtime->Seconds(2);
  engine::GameObject* tab = Named("AchievementsTab");
  ASSERT_NE(tab, nullptr);
  Tap(*tab);
  runtime->Seconds(1);

  // The page's progress update marked it achieved; its row offers the claim.
  EXPECT_TRUE(StateOf("firstSteps")->Achieved);
  AchievementUI* row = RowOf("firstSteps");
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(row->_claimButtonEnable->gameObject()->activeInHierarchy());
  EXPECT_EQ(row->_percentText->text, "");
  AchievementUI* counting = RowOf("beginner");
  ASSERT_NE(counting, nullptr);
  // One puzzle solved out of 40. The completed row above shows no count, as its claim button takes
  // over.
  EXPECT_EQ(counting->_percentText->text, "1 / 40");

  Tap(*row->_claimButtonEnable->gameObject());
  ASSERT_TRUE(RunUntil([] { return StateOf("firstSteps")->Claimed; }, 2));
  EXPECT_NE(ServiceFile().find("\"lastpiece.first_steps\": 100"), std::string::npos)
      << ServiceFile();
  runtime->Frames(2);
  // Looked up again after two frames, so the test does not depend on the old row surviving the
  // claim.
  row = RowOf("firstSteps");
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->_checkIconGO->activeInHierarchy());
  EXPECT_FALSE(row->_claimButtonEnable->gameObject()->activeInHierarchy());
  // Stored, and the save file uploaded a second later.
  const engine::SaveStore store(dataPath);
  // A separate store on the same path reads what was written, not what the manager holds in
  // memory.
  EXPECT_TRUE(store.Load<AchievementState>("firstSteps", {}).Claimed);
  // Checked as true first, or the wait below would pass at once without any upload having begun.
  EXPECT_TRUE(Shared(keys::isSaving).Value());
  ASSERT_TRUE(RunUntil([] { return !Shared(keys::isSaving).Value(); }, 3));

  // A restart keeps the claim.
  ASSERT_TRUE(Launch({Difficult::Easy, 1}));
  ASSERT_TRUE(RunUntil(
      [] {
        // The null check keeps the wait going until the relaunched game has the state, so the line
        // after it can dereference the pointer.
        return !Shared(keys::loadingAchievementStates).Value() && StateOf("firstSteps") != nullptr;
      },
      6));
  EXPECT_TRUE(StateOf("firstSteps")->Claimed);
}

}  // namespace
}  // namespace lastpiece::testing
