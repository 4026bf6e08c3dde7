/*
 * Tests how the achievements manager loads, updates, unlocks and saves its states, mostly by
 * calling it directly and once through its channels. A load takes each state from the store, falls
 * back to the backup or a fresh state when an entry cannot be read, and when signed in asks the
 * service which achievements are completed. Progress updates compare counters with goals, and
 * saves write the counters into the store. Tests seed the store and queue the service's answers
 * before the load, then compare the states in memory with what Stored returns, since the two may
 * differ until a save.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/progress/achievement_fixture.h"

namespace lastpiece::testing {
namespace {

using Achievement = engine::ServiceAchievement;
using Timing = engine::ScriptedTiming;

// Lists the keys in the order in which the manager holds its states, so that one comparison covers
// order, gaps and repeats.
std::vector<std::string> KeysOf(const AchievementManager& m) {
  std::vector<std::string> keys;
  for (const auto& state : m.States) keys.push_back(state->Key);
  return keys;
}

TEST_F(AchievementTest, ALoadTakesTheStoredStatesInListOrderAndSkipsEmptyAndRepeatedKeys) {
  Define("b", "svc.b", 10, 0);
  Define("", "svc.empty", 10, 0);
  Define("a", "svc.a", 10, 0);
  // Repeats the key "b" with another service id and goal; the first definition keeps the key, and
  // no second state appears.
  Define("b", "svc.b2", 5, 0);
  // Stored in the order a, b, the reverse of the list, so the expected b, a can only come from the
  // definitions.
  Store("a", {"a", 4});
  AchievementState claimed("b", 10);
  claimed.Achieved = claimed.Claimed = true;
  Store("b", claimed);
  AchievementManager* m = MakeManager();
  m->LoadAchievementStates();
  EXPECT_EQ(KeysOf(*m), (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(*m->States.Find("b"), claimed);
  EXPECT_EQ(*m->States.Find("a"), AchievementState("a", 4));
  EXPECT_TRUE(m->achievementsLoaded());
  EXPECT_EQ(messages.front(), "Loading Achievement States..");
  EXPECT_EQ(refreshes, 1);
  // The load must not leave an entry in the store for the definition it skipped.
  EXPECT_FALSE(store->KeyExists(""));
}

TEST_F(AchievementTest, AFreshStateForAnAchievementNeverStored) {
  Define("a", "svc.a", 10, 0);
  AchievementManager* m = MakeManager();
  m->LoadAchievementStates();
  ASSERT_EQ(m->States.size(), 1u);
  EXPECT_EQ(*m->States.Find("a"), AchievementState("a", 0));
}

TEST_F(AchievementTest, AnUnreadableStateComesBackFromTheBackup) {
  Define("a", "svc.a", 10, 0);
  Store("a", {"a", 7});
  // Taken while the entry is still good. Made after the next line, the backup would hold the same
  // bad value and could not help.
  store->CreateBackup(store->DefaultFileName());
  store->Save("a", 5);  // an int where a state belongs
  AchievementManager* m = MakeManager();
  m->LoadAchievementStates();
  EXPECT_TRUE(Posted("Backup restored."));
  EXPECT_EQ(*m->States.Find("a"), AchievementState("a", 7));
}

TEST_F(AchievementTest, AnUnreadableStateWithoutABackupStartsFreshAndKeepsTheRestOfTheFile) {
  Define("a", "svc.a", 10, 0);
  store->Save("a", 5);
  // An unrelated entry in the same file, there to show that one unreadable state does not cost the
  // others.
  store->Save("lastSolvedLevelEasy", 12);
  AchievementManager* m = MakeManager();
  m->LoadAchievementStates();
  EXPECT_TRUE(Posted("Backup could not be restored as no backup exists."));
  EXPECT_EQ(*m->States.Find("a"), AchievementState("a", 0));
  EXPECT_EQ(store->Load("lastSolvedLevelEasy", 0), 12);
  // The next save replaces the bad entry.
  m->SaveAchievementStates();
  EXPECT_EQ(Stored("a"), AchievementState("a", 0));
}

TEST_F(AchievementTest, ASaveFileThatCannotBeReadAtAllIsDeletedAndTheStateIsFresh) {
  Define("a", "svc.a", 10, 0);
  Store("a", {"a", 7});
  // Overwrites the whole file with broken text, so not even a single entry can be read, unlike the
  // tests that spoil one value. With no backup the file is then deleted.
  engine::storage_testing::WriteText(store->DefaultFilePath(), "{ damaged");
  AchievementManager* m = MakeManager();
  m->LoadAchievementStates();
  EXPECT_TRUE(Posted("Backup could not be restored as no backup exists."));
  EXPECT_FALSE(store->FileExists());
  EXPECT_EQ(*m->States.Find("a"), AchievementState("a", 0));
}

TEST_F(AchievementTest, ABackupThatCannotBeReadEitherGivesAFreshState) {
  Define("a", "svc.a", 10, 0);
  store->Save("a", 5);
  // The backup is made from the already bad entry, so restoring it succeeds as a file operation
  // and is announced, yet the state is still unreadable. The manager must then settle for a fresh
  // state and not report a missing backup.
  store->CreateBackup(store->DefaultFileName());
  AchievementManager* m = MakeManager();
  m->LoadAchievementStates();
  EXPECT_TRUE(Posted("Backup restored."));
  EXPECT_FALSE(Posted("Backup could not be restored as no backup exists."));
  EXPECT_EQ(*m->States.Find("a"), AchievementState("a", 0));
}

TEST_F(AchievementTest, SignedOutTheLoadAsksTheServiceNothingAndHoldsTheFlagForOneSecond) {
  Define("a", "svc.a", 10, 0);
  AchievementManager* m = MakeManager();
  m->LoadAchievementStates();
  EXPECT_TRUE(loading.Value());
  // The flag is checked on both sides of one second, at 0.9 s and at 1.15 s, with room for the
  // frame length of 0.05 s.
  runtime.Seconds(0.9f);
  EXPECT_TRUE(loading.Value());
  runtime.Seconds(0.25f);
  EXPECT_FALSE(loading.Value());
  EXPECT_EQ(CallsOf(ServiceCall::Achievements), 0u);
  EXPECT_FALSE(m->achievementsLoadedFromCloud());
}

TEST_F(AchievementTest, SignedInTheServiceAnswerMarksCompletedAchievementsClaimed) {
  // Stands at 3 of 10, so a claimed mark can only come from the service and not from the counter.
  Define("beginner", "svc.beginner", 10, 3);
  Define("strategist", "svc.strategist", 1, 0, /*progression=*/false);
  Define("expert", "svc.expert", 10, 0);
  SignIn();
  // Covers a completed progression achievement, an uncompleted one, one without progression and an
  // id that no definition has. The answer comes after 0.5 s, so the test can look at the states
  // before it arrives.
  service->QueueAchievements({{"svc.beginner", true},
                              {"svc.expert", false},
                              {"svc.strategist", true},
                              {"svc.unknown", true}},
                             Timing::After(0.5));
  int saves = 0, redraws = 0;
  saveStates.AddListener([&] { ++saves; });
  updateUI.AddListener([&] { ++redraws; });
  AchievementManager* m = MakeManager();
  m->LoadAchievementStates();
  runtime.Frame();
  runtime.Frame();
  // Requested one frame after the load; the save and the redraw do not wait for the answer.
  EXPECT_EQ(CallsOf(ServiceCall::Achievements), 1u);
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(redraws, 1);
  EXPECT_FALSE(m->States.Find("beginner")->Claimed);
  messages.clear();
  runtime.Seconds(0.6f);
  // The count of 4 includes the uncompleted and the unknown entries. The unknown id finds an empty
  // key, which leaves two spaces in the last message.
  EXPECT_EQ(messages, (std::vector<std::string>{
                          "Got 4 achievement instances", "Achievement beginner is completed",
                          "Achievement strategist is completed", "Achievement  is completed"}));
  EXPECT_TRUE(m->achievementsLoadedFromCloud());
  EXPECT_TRUE(m->States.Find("beginner")->Claimed);
  EXPECT_TRUE(m->States.Find("strategist")->Claimed);
  EXPECT_FALSE(m->States.Find("expert")->Claimed);
  // In memory until the next save, which stores progression achievements only.
  EXPECT_FALSE(Stored("beginner").Claimed);
  m->SaveAchievementStates();
  EXPECT_TRUE(Stored("beginner").Claimed);
  // The service's mark leaves the progress alone: the stored value is still the counter's 3 and
  // not the goal of 10.
  EXPECT_EQ(Stored("beginner").Progress, 3);
  EXPECT_FALSE(store->KeyExists("strategist"));

  // Later loads ask nothing and are done at once.
  m->LoadAchievementStates();
  EXPECT_FALSE(loading.Value());
  runtime.Seconds(1.2f);
  EXPECT_EQ(CallsOf(ServiceCall::Achievements), 1u);
}

TEST_F(AchievementTest, AnEmptyOrSecondAnswerChangesNothing) {
  Define("a", "svc.a", 10, 0);
  SignIn();
  // Answers are used in the order queued: the empty one for the first load, the uncompleted one
  // for the second and the completed one for the third.
  service->QueueAchievements({});
  service->QueueAchievements({{"svc.a", false}}, Timing::After(0.2));
  service->QueueAchievements({{"svc.a", true}}, Timing::After(0.4));
  AchievementManager* m = MakeManager();
  m->LoadAchievementStates();
  runtime.Seconds(0.2f);
  EXPECT_TRUE(Posted("No achievements returned"));
  EXPECT_FALSE(m->achievementsLoadedFromCloud());
  // Not answered yet: each load asks again, and the later answer is refused.
  messages.clear();
  // Both loads ask before either answer is in. The one after 0.2 s is accepted; the one after 0.4
  // s comes too late, so its completed mark is not applied.
  m->LoadAchievementStates();
  m->LoadAchievementStates();
  runtime.Seconds(0.6f);
  EXPECT_EQ(CallsOf(ServiceCall::Achievements), 3u);
  EXPECT_TRUE(Posted("Got 1 achievement instances"));
  EXPECT_TRUE(Posted("No achievements returned"));
  EXPECT_FALSE(m->States.Find("a")->Claimed);
}

TEST_F(AchievementTest, ProgressUpdatesUnlockAtTheGoalAndStoreTheCounter) {
  struct Case {
    int counter;
    int goal;
    bool achieved;
  };
  // One counter below its goal, one exactly on it and one beyond it: the goal itself is enough to
  // unlock.
  const Case cases[] = {{3, 10, false}, {10, 10, true}, {12, 10, true}};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    Define("a" + std::to_string(i), "svc" + std::to_string(i), cases[i].goal, cases[i].counter);
  }
  // Its counter of 5 is far past the goal of 1, but without progression the update neither unlocks
  // nor stores it.
  Define("other", "svc.other", 1, 5, /*progression=*/false);
  AchievementManager* m = MakeManager();
  // Not loaded yet: the update loads first.
  m->UpdateAchievementsProgress();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const std::string key = "a" + std::to_string(i);
    SCOPED_TRACE(key);
    EXPECT_EQ(m->States.Find(key)->Achieved, cases[i].achieved);
    EXPECT_EQ(Stored(key), *m->States.Find(key));
    // The counter is stored uncapped: 12 stays 12 with a goal of 10.
    EXPECT_EQ(Stored(key).Progress, cases[i].counter);
  }
  EXPECT_FALSE(m->States.Find("other")->Achieved);
  EXPECT_FALSE(store->KeyExists("other"));
  EXPECT_TRUE(Posted("Updating Achievements Progress.."));
  EXPECT_TRUE(Posted("Saving Achievement States.."));
}

TEST_F(AchievementTest, UnlockSetsTheGoalAndTheSaveTheCounter) {
  Define("a", "svc.a", 10, 4);
  AchievementManager* m = MakeManager(/*autoSave=*/false);
  m->LoadAchievementStates();
  // A key without a state is ignored, and the call after it still works.
  m->Unlock("missing");
  m->Unlock("a");
  // In memory an unlock moves the progress to the goal, 10, although the counter says 4. The save
  // then writes the counter's 4, while the achieved mark stays.
  AchievementState unlocked("a", 10);
  unlocked.Achieved = true;
  EXPECT_EQ(*m->States.Find("a"), unlocked);
  EXPECT_FALSE(store->KeyExists("a"));  // no auto-save
  m->SaveAchievementStates();
  EXPECT_EQ(Stored("a").Progress, 4);
  EXPECT_TRUE(Stored("a").Achieved);
}

TEST_F(AchievementTest, WithoutAutoSaveAnUpdateStoresNothing) {
  Define("a", "svc.a", 1, 3);
  AchievementManager* m = MakeManager(/*autoSave=*/false);
  m->UpdateAchievementsProgress();
  EXPECT_TRUE(m->States.Find("a")->Achieved);
  // Not even an empty save file may appear.
  EXPECT_FALSE(store->FileExists());
}

TEST_F(AchievementTest, AStoredMarkSurvivesAndAnUnsavedOneIsDroppedByTheNextLoad) {
  Define("a", "svc.a", 10, 0);
  AchievementManager* m = MakeManager(/*autoSave=*/false);
  m->LoadAchievementStates();
  m->States.Find("a")->Claimed = true;
  // A load takes the states from the store again, so a mark made only in memory is lost. The state
  // is looked up anew after each load, as a pointer from before it may no longer be the manager's.
  m->LoadAchievementStates();
  EXPECT_FALSE(m->States.Find("a")->Claimed);
  m->States.Find("a")->Claimed = true;
  m->SaveAchievementStates();
  m->LoadAchievementStates();
  EXPECT_TRUE(m->States.Find("a")->Claimed);
}

TEST_F(AchievementTest, TheChannelsDriveTheManagerUntilItIsDestroyed) {
  Define("a", "svc.a", 2, 0);
  AchievementManager* m = MakeManager();
  loadStates.Raise();
  EXPECT_TRUE(m->achievementsLoaded());
  CounterOf("a").SetValue(2);
  updateProgress.Raise();
  EXPECT_TRUE(Stored("a").Achieved);
  // Moves the counter without an update, so the stored 3 shows that the save reads the counter
  // itself.
  CounterOf("a").SetValue(3);
  saveStates.Raise();
  EXPECT_EQ(Stored("a").Progress, 3);
  engine::Destroy(m->gameObject());
  // Lets the destruction finish before the channels are raised again. The counter's 4 must then
  // not reach the store, which keeps 3.
  runtime.Frame();
  CounterOf("a").SetValue(4);
  saveStates.Raise();
  updateProgress.Raise();
  EXPECT_EQ(Stored("a").Progress, 3);
}

// Searches follow the order of the definitions, so the shared service id yields "a" and "c" has
// the index 2. Case matters, and a miss gives null, -1 or an empty key, depending on the method.
TEST_F(AchievementTest, LookupsTakeTheFirstExactMatch) {
  Define("a", "svc.shared", 1, 0);
  Define("b", "svc.shared", 1, 0);
  Define("c", "svc.c", 1, 0);
  AchievementManager* m = MakeManager();
  EXPECT_EQ(m->GetAchievementSO("b"), achievements[1].so.get());
  EXPECT_EQ(m->GetAchievementSO("B"), nullptr);
  EXPECT_EQ(m->FindAchievementIndexByKey("c"), 2);
  EXPECT_EQ(m->FindAchievementIndexByKey("d"), -1);
  EXPECT_EQ(m->FindAchievementKeyByServiceId("svc.shared"), "a");
  EXPECT_EQ(m->FindAchievementKeyByServiceId("svc.none"), "");
}

}  // namespace
}  // namespace lastpiece::testing
