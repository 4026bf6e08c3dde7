/*
 * Follows the level loader through loading, solving, reloading, moving on and leaving. Requests go
 * in as shared events; the fixture logs the events that come out, and the tests compare that log,
 * the shared variables and the progress records. A request made during play first closes a wipe,
 * then loads, then opens the wipe again, so checks fall either right after the request or after
 * PastWipe(). Tests often clear the log between steps so that a comparison covers one step.
 */
#include "puzzle/level_loader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/chess_piece.h"
#include "board/target_indicator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/board/board_fixture.h"
#include "loader_fixture.h"
#include "puzzle/puzzle.h"
#include "puzzle/wipe.h"

namespace lastpiece {
namespace {

using Events = std::vector<std::string>;

class LevelLoaderTest : public LoaderFixture {};

TEST_F(LevelLoaderTest, AGameScreenLoadsItsPuzzleAtStartAndStartsTheClockWhenOpen) {
  StartIn(SceneIndexes::GAME_SCREEN, Difficult::Intermediate, 1);
  // The order is part of the contract: the timer is reset before the board change is announced,
  // and the new level is reported last.
  EXPECT_EQ(events, (Events{"closeAllOpenWindowsEvent", "levelLoaded", "resetTimerEvent 0",
                            "boardHasChangedEvent", "newLevelEvent"}));
  EXPECT_EQ(LoadedPuzzle(), content.sets[1]->puzzles[1]);
  // Compares addresses: the loader works on the progress model's own record, so changes to it
  // reach the model without copying back.
  EXPECT_EQ(Loader()->currentPuzzleInstance().get(), &Progress(Difficult::Intermediate, 1));
  // The highest valid index, not a count: three puzzles give 2.
  EXPECT_EQ(Int(keys::maxLevelIndex).Value(), 2);
  EXPECT_EQ(Float(keys::currentStartTimerSecondsValue).Value(), 120);
  EXPECT_EQ(Int(keys::currentLevelCompletedPoints).Value(), 20);
  EXPECT_EQ(Int(keys::currentMaxTimePoints).Value(), 101);
  EXPECT_FALSE(Bool(keys::isCurrentLevelAlreadySolved).Value());
  EXPECT_FALSE(Bool(keys::levelCompleted).Value());
  EXPECT_FALSE(Bool(keys::isLoadingLevel).Value());
  events.clear();
  // Stops two frames short of the end of the wipe, to show that the clock does not start early.
  runtime.Seconds(kWipe - 2 * kFrame);
  EXPECT_TRUE(events.empty());
  PastWipe();
  EXPECT_EQ(events, (Events{"startTimerEvent"}));
}

TEST_F(LevelLoaderTest, TheWipeOpensFromScaleOneAndTheCoverGoesAfterAFifthOfASecond) {
  StartIn(SceneIndexes::GAME_SCREEN);
  LevelLoader* loader = Loader();
  engine::GameObject* root = loader->gameObject();
  engine::Transform* silhouette = loader->_transitionSilhouetteTransform;
  ASSERT_NE(silhouette, nullptr);
  EXPECT_EQ(silhouette->gameObject()->name(), LevelLoader::kSilhouetteName);
  EXPECT_EQ(silhouette->parent(), &root->transform());
  EXPECT_TRUE(loader->_blackSquareGO->activeSelf());
  EXPECT_TRUE(loader->loadingIndicatorGO->activeSelf());
  runtime.Seconds(0.1f);
  EXPECT_TRUE(loader->_blackSquareGO->activeSelf());
  // 0.25 s in total, past the 0.2 s for which the cover stays.
  runtime.Seconds(0.15f);
  EXPECT_FALSE(loader->_blackSquareGO->activeSelf());
  EXPECT_FALSE(loader->loadingIndicatorGO->activeSelf());
  // The silhouette is already growing while the cover is still there, so the wipe does not wait
  // for it.
  EXPECT_GT(silhouette->localScale().x, 1);
  PastWipe();
  EXPECT_FLOAT_EQ(silhouette->localScale().x, kWipeOpenScale);
  EXPECT_FLOAT_EQ(silhouette->localScale().y, kWipeOpenScale);

  // A reload closes it down to the closed scale, then the cover is on while the puzzle loads.
  Event(keys::reloadLevelEvent).Raise();
  // One frame before the closing wipe ends; the single frame after it must bring the cover on.
  runtime.Seconds(kWipe - kFrame);
  EXPECT_FALSE(loader->_blackSquareGO->activeSelf());
  runtime.Frame();
  EXPECT_TRUE(loader->_blackSquareGO->activeSelf());
  EXPECT_TRUE(loader->loadingIndicatorGO->activeSelf());
  // Closing ends below the scale of 1 from which the opening starts.
  EXPECT_LT(silhouette->localScale().x, 1);
}

TEST_F(LevelLoaderTest, FirstSolveSavesTheRecordCountsItAndReschedulesReminders) {
  StartIn(SceneIndexes::GAME_SCREEN, Difficult::Easy, 1);
  PastWipe();
  // With 100 s played before, the total becomes 112.5 s, which the message shows in whole seconds
  // as 01:52.
  Float(keys::currentElapsedTime).SetValue(12.5f);
  Float(keys::totalPlaytime).SetValue(100);
  Bool(keys::showFirstMove).SetValue(true);
  Bool(keys::showLastPiece).SetValue(true);
  events.clear();
  Event(keys::levelCompletedEvent).Raise();
  // The event carries the solve time, and the save request for the puzzle goes out before the
  // statistics and the reminders are updated.
  EXPECT_EQ(events, (Events{"saveGameSettingsOnSaveFileEvent", "savePuzzleInstanceGameEvent 12.5",
                            "updatePuzzleStatsEvent 12.5", "updateNotificationsEvent"}));
  EXPECT_EQ(debugMessages, (Events{"SaveCurrentPuzzleInstance - _currentElapsedTime:12.5",
                                   "SaveCurrentPuzzleInstance - totalPlaytime: 01:52"}));
  const PuzzleInstance& record = Progress(Difficult::Easy, 1);
  EXPECT_TRUE(record.solved);
  EXPECT_EQ(record.elapsedTime, 12.5f);
  // Stored as the zero-based index, unlike the number in the log.
  EXPECT_EQ(Int(keys::lastSolvedLevelEasy).Value(), 1);
  EXPECT_EQ(Float(keys::totalPlaytime).Value(), 112.5f);
  EXPECT_TRUE(Bool(keys::levelCompleted).Value());
  // A solve withdraws both hint requests, so the next load shows none.
  EXPECT_FALSE(Bool(keys::showFirstMove).Value());
  EXPECT_FALSE(Bool(keys::showLastPiece).Value());

  // A second report within the same load is ignored.
  events.clear();
  Event(keys::levelCompletedEvent).Raise();
  EXPECT_TRUE(events.empty());
  // Adding the time twice would have given 125.
  EXPECT_EQ(Float(keys::totalPlaytime).Value(), 112.5f);
}

// The log counts puzzles from 1, as the level header on the screen does.
TEST_F(LevelLoaderTest, LogLinesNumberPuzzlesAsTheScreenDoes) {
  const LogLines log;
  // Index 0 must be logged as "#1", and the index 1 raised below as "#2".
  StartIn(SceneIndexes::GAME_SCREEN, Difficult::Intermediate, 0);
  PastWipe();
  Event(keys::levelCompletedEvent).Raise();
  PastWipe();
  Shared(keys::loadLevelEvent).Raise(1);
  const std::string lines = ::testing::PrintToString(log.lines);
  EXPECT_TRUE(log.Contains("Update Last Solved Level Intermediate #1")) << lines;
  EXPECT_TRUE(log.Contains("Load Level #2")) << lines;
  // Would appear if a message printed the index of the first puzzle unchanged.
  EXPECT_FALSE(log.Contains("#0")) << lines;
}

TEST_F(LevelLoaderTest, AReplayOnlyStoresTheLastSolvedNumberAndClearsTheHints) {
  PuzzleInstance& record = Progress(Difficult::Advanced, 0);
  // Prepared before the screen starts, since the loader reads the record while loading to decide
  // on points and clock.
  record.solved = true;
  record.elapsedTime = 33;
  StartIn(SceneIndexes::GAME_SCREEN, Difficult::Advanced, 0);
  EXPECT_TRUE(Bool(keys::isCurrentLevelAlreadySolved).Value());
  // A puzzle already solved earns nothing again, neither for completion nor for time.
  EXPECT_EQ(Int(keys::currentLevelCompletedPoints).Value(), 0);
  EXPECT_EQ(Int(keys::currentMaxTimePoints).Value(), 0);
  // Third in the log, after closing windows and the level report. The clock shows the stored solve
  // time instead of starting from zero.
  EXPECT_EQ(events[2], "resetTimerEvent 33");
  PastWipe();
  Float(keys::currentElapsedTime).SetValue(50);
  Float(keys::totalPlaytime).SetValue(7);
  Bool(keys::showLastPiece).SetValue(true);
  events.clear();
  Event(keys::levelCompletedEvent).Raise();
  EXPECT_EQ(events, (Events{"saveGameSettingsOnSaveFileEvent"}));
  EXPECT_TRUE(debugMessages.empty());
  // The 50 s of this replay do not replace the stored 33 s.
  EXPECT_EQ(record.elapsedTime, 33);
  EXPECT_EQ(Float(keys::totalPlaytime).Value(), 7);
  EXPECT_EQ(Int(keys::lastSolvedLevelAdvanced).Value(), 0);
  EXPECT_FALSE(Bool(keys::showLastPiece).Value());
}

TEST_F(LevelLoaderTest, AReloadStoresTheElapsedTimeAndResumesFromIt) {
  StartIn(SceneIndexes::GAME_SCREEN);
  PastWipe();
  Float(keys::currentElapsedTime).SetValue(40);
  events.clear();
  Event(keys::reloadLevelEvent).Raise();
  // Both go out at once, before the wipe has closed. Pausing comes first, then the save.
  EXPECT_EQ(events, (Events{"pauseTimerEvent", "savePuzzleInstanceGameEvent 40"}));
  EXPECT_TRUE(Bool(keys::isLoadingLevel).Value());
  EXPECT_EQ(Progress(Difficult::Easy, 0).elapsedTime, 40);
  events.clear();
  PastWipe();
  // The load happens when the wipe has closed. No start event is in the list yet, because the
  // opening wipe is still running.
  EXPECT_EQ(events, (Events{"closeAllOpenWindowsEvent", "levelLoaded", "resetTimerEvent 40",
                            "boardHasChangedEvent", "newLevelEvent"}));
  EXPECT_FALSE(Bool(keys::isLoadingLevel).Value());
  EXPECT_EQ(LoadedPuzzle(), content.sets[0]->puzzles[0]);
}

TEST_F(LevelLoaderTest, AReloadOfASolvedPuzzleKeepsItsSolveTime) {
  PuzzleInstance& record = Progress(Difficult::Easy, 0);
  record.solved = true;
  record.elapsedTime = 21;
  StartIn(SceneIndexes::GAME_SCREEN);
  PastWipe();
  Float(keys::currentElapsedTime).SetValue(80);
  events.clear();
  Event(keys::reloadLevelEvent).Raise();
  // No save follows the pause: 80 s of replay must not overwrite the solve time.
  EXPECT_EQ(events, (Events{"pauseTimerEvent"}));
  PastWipe();
  EXPECT_EQ(record.elapsedTime, 21);
  // Fourth entry, because the log still begins with the pause, followed by closing windows and the
  // level report.
  EXPECT_EQ(events[3], "resetTimerEvent 21");
}

TEST_F(LevelLoaderTest, TheLayoutOfTheLastLoadIsTheOnlyOneOnTheBoard) {
  StartIn(SceneIndexes::GAME_SCREEN);
  PastWipe();
  engine::GameObject* first = Loader()->currentPuzzle()->gameObject();
  // Kept so that the old layout can be looked up after it is destroyed without touching the
  // object.
  const int firstId = first->GetInstanceID();
  auto& pieces = Shared(keys::chessPieceRuntimeSet);
  EXPECT_EQ(pieces.Count(), 2);
  // A value no count can have, so the check also fails if the event is not raised.
  int piecesAtRebuild = -1;
  Event(keys::boardHasChangedEvent).AddListener([&] { piecesAtRebuild = pieces.Count(); });
  Event(keys::reloadLevelEvent).Raise();
  PastWipe();
  EXPECT_EQ(piecesAtRebuild, 2);  // the old layout's pieces had left before the rebuild
  EXPECT_NE(Loader()->currentPuzzle()->gameObject(), first);
  EXPECT_EQ(pieces.Count(), 2);
  // The lookup finds nothing, so the old layout is really destroyed and not merely hidden.
  EXPECT_EQ(engine::Object::FindByInstanceID(firstId), nullptr);
}

// Which hints are requested; the name becomes part of the test's name.
struct HintCase {
  const char* name;
  bool firstMove;
  bool lastPiece;
};

class LevelLoaderHintTest : public LoaderFixture, public ::testing::WithParamInterface<HintCase> {
 protected:
  // The arrow of the first-move hint hangs below the piece that makes that move. Null means that
  // the hint is not shown.
  static TargetIndicator* Arrow() {
    ChessPiece* start = Loader()->currentPuzzle()->_firstMoveStartPiece;
    return start->gameObject()->GetComponentInChildren<TargetIndicator>();
  }
  // A missing outline and an inactive one both count as not outlined.
  static bool Outlined() {
    ChessPiece* last = Loader()->currentPuzzle()->_lastPiece;
    engine::GameObject* outline = last->gameObject()->FindChild("Outline");
    return outline && outline->activeSelf();
  }
};

TEST_P(LevelLoaderHintTest, EachReloadWhileRequestedShowsTheHintUntilASolve) {
  const HintCase& c = GetParam();
  StartIn(SceneIndexes::GAME_SCREEN);
  PastWipe();
  // Nothing has been requested yet, so a plain load shows neither hint.
  EXPECT_EQ(Arrow(), nullptr);
  EXPECT_FALSE(Outlined());
  Bool(keys::showFirstMove).SetValue(c.firstMove);
  Bool(keys::showLastPiece).SetValue(c.lastPiece);
  const PuzzleInstance& record = Progress(Difficult::Easy, 0);

  // Two rounds prove that showing a hint does not use up the request: the flags stay set until a
  // solve clears them.
  for (int reload = 0; reload < 2; ++reload) {
    Event(keys::reloadLevelEvent).Raise();
    PastWipe();
    EXPECT_TRUE(record.usedHint) << reload;
    // Each hint must follow its own flag, so the case asking for one also proves that the other
    // stays away.
    EXPECT_EQ(Arrow() != nullptr, c.firstMove) << reload;
    if (TargetIndicator* arrow = Arrow()) {
      EXPECT_TRUE(arrow->gameObject()->activeInHierarchy());
    }
    EXPECT_EQ(Outlined(), c.lastPiece) << reload;
  }

  Event(keys::levelCompletedEvent).Raise();
  EXPECT_FALSE(Bool(keys::showFirstMove).Value());
  EXPECT_FALSE(Bool(keys::showLastPiece).Value());
  // Loads the solved puzzle again with the flags cleared; the rebuilt layout must carry no hint.
  Event(keys::reloadLevelEvent).Raise();
  PastWipe();
  EXPECT_EQ(Arrow(), nullptr);
  EXPECT_FALSE(Outlined());
  EXPECT_TRUE(record.usedHint);  // never cleared
}

INSTANTIATE_TEST_SUITE_P(Hints, LevelLoaderHintTest,
                         ::testing::Values(HintCase{"FirstMove", true, false},
                                           HintCase{"LastPiece", false, true},
                                           HintCase{"Both", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first reload is accepted and its wipe is still closing when the next two requests come, so
// they are ignored and not queued.
TEST_F(LevelLoaderTest, RequestsDuringALoadAreDropped) {
  StartIn(SceneIndexes::GAME_SCREEN);
  PastWipe();
  Event(keys::reloadLevelEvent).Raise();
  Event(keys::loadNextLevelEvent).Raise();
  Event(keys::reloadLevelEvent).Raise();
  // The request for the next level would have raised this to 1 at once or after the wipe; the
  // loaded puzzle is checked below for the same reason.
  EXPECT_EQ(Int(keys::currentLevelIndex).Value(), 0);
  events.clear();
  PastWipe();
  EXPECT_EQ(LoadedPuzzle(), content.sets[0]->puzzles[0]);
  EXPECT_EQ(std::count(events.begin(), events.end(), "levelLoaded"), 1);
}

// Where play stands before the request, then the screen, set, index and highest index expected
// after it.
struct NextCase {
  const char* name;
  Difficult set;
  int index;
  SceneIndexes screen;
  Difficult nextSet;
  int nextIndex;
  int nextMax;
};

class LevelLoaderNextTest : public LoaderFixture, public ::testing::WithParamInterface<NextCase> {};

// Covers a step within a set, the three changes of set and the end of the last one. After a change
// the shared current set must hold the next set's puzzles, and the highest index must match its
// length.
TEST_P(LevelLoaderNextTest, NextGoesOnThroughTheSetsAndEndsOnTheStartScreen) {
  const NextCase& c = GetParam();
  StartIn(SceneIndexes::GAME_SCREEN, c.set, c.index);
  PastWipe();
  Event(keys::loadNextLevelEvent).Raise();
  PastWipe();
  EXPECT_TRUE(OnScreen(c.screen));
  EXPECT_EQ(content.currentLevels->difficult, c.nextSet);
  EXPECT_EQ(content.currentLevels->puzzles, content.Set(c.nextSet).puzzles);
  EXPECT_EQ(Int(keys::currentLevelIndex).Value(), c.nextIndex);
  EXPECT_EQ(Int(keys::maxLevelIndex).Value(), c.nextMax);
  // The start screen puts no puzzle on a board, so the last case has none to compare.
  if (c.screen == SceneIndexes::GAME_SCREEN) {
    EXPECT_EQ(LoadedPuzzle(),
              content.Set(c.nextSet).puzzles[static_cast<std::size_t>(c.nextIndex)]);
  }
}

// The sets here hold two, three, one and two puzzles, so the starting indices 1, 2, 0 and 1 are
// the last of their sets. After the last Expert puzzle the set stays Expert and the index returns
// to 0.
INSTANTIATE_TEST_SUITE_P(
    Sets, LevelLoaderNextTest,
    ::testing::Values(NextCase{"WithinASet", Difficult::Easy, 0, SceneIndexes::GAME_SCREEN,
                               Difficult::Easy, 1, 1},
                      NextCase{"EasyToIntermediate", Difficult::Easy, 1, SceneIndexes::GAME_SCREEN,
                               Difficult::Intermediate, 0, 2},
                      NextCase{"IntermediateToAdvanced", Difficult::Intermediate, 2,
                               SceneIndexes::GAME_SCREEN, Difficult::Advanced, 0, 0},
                      NextCase{"AdvancedToExpert", Difficult::Advanced, 0,
                               SceneIndexes::GAME_SCREEN, Difficult::Expert, 0, 1},
                      NextCase{"ExpertToStart", Difficult::Expert, 1, SceneIndexes::START_SCREEN,
                               Difficult::Expert, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Starts on the last of two Easy puzzles and goes on to a set of three. A highest index left at
// Easy's 1 would end Intermediate after its second puzzle and skip the third.
TEST_F(LevelLoaderTest, ALongerNextSetIsPlayedToItsEnd) {
  StartIn(SceneIndexes::GAME_SCREEN, Difficult::Easy, 1);
  PastWipe();
  std::vector<const PuzzleSO*> played;
  for (int i = 0; i < 4; ++i) {
    Event(keys::loadNextLevelEvent).Raise();
    PastWipe();
    played.push_back(LoadedPuzzle());
  }
  const auto& intermediate = content.sets[1]->puzzles;
  EXPECT_EQ(played, (std::vector<const PuzzleSO*>{intermediate[0], intermediate[1], intermediate[2],
                                                  content.sets[2]->puzzles[0]}));
}

TEST_F(LevelLoaderTest, AnIndexPastTheSetEndsTheGameOnce) {
  LogLines log;
  // Easy has two puzzles, so index 5 points at none of them.
  StartIn(SceneIndexes::GAME_SCREEN, Difficult::Easy, 5);
  // The end is reported a single time, no puzzle is loaded, and the wipe then leads back to the
  // start screen.
  EXPECT_EQ(std::count(events.begin(), events.end(), "endGameEvent"), 1);
  EXPECT_EQ(LoadedPuzzle(), nullptr);
  EXPECT_TRUE(log.Contains("End game"));
  PastWipe();
  EXPECT_TRUE(OnScreen(SceneIndexes::START_SCREEN));
}

TEST_F(LevelLoaderTest, LeavingForTheStartScreenStoresAnUnsolvedPuzzlesTime) {
  StartIn(SceneIndexes::GAME_SCREEN, Difficult::Easy, 1);
  PastWipe();
  Float(keys::currentElapsedTime).SetValue(17);
  events.clear();
  Event(keys::loadStartSceneEvent).Raise();
  // The time is saved as soon as leaving is requested, before the wipe closes and the screen is
  // replaced.
  EXPECT_EQ(events, (Events{"savePuzzleInstanceGameEvent 17"}));
  EXPECT_EQ(Progress(Difficult::Easy, 1).elapsedTime, 17);
  PastWipe();
  EXPECT_TRUE(OnScreen(SceneIndexes::START_SCREEN));
}

TEST_F(LevelLoaderTest, LeavingASolvedPuzzleStoresNothing) {
  StartIn(SceneIndexes::GAME_SCREEN);
  PastWipe();
  Float(keys::currentElapsedTime).SetValue(9);
  Event(keys::levelCompletedEvent).Raise();
  // A later time than the solve, so any save from here on would show as 30 in place of 9.
  Float(keys::currentElapsedTime).SetValue(30);
  events.clear();
  // Even the direct request to save is ignored once the puzzle is solved.
  Event(keys::saveCurrentPuzzleInstance).Raise();
  Event(keys::loadStartSceneEvent).Raise();
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(Progress(Difficult::Easy, 0).elapsedTime, 9);
}

TEST_F(LevelLoaderTest, TheStartScreensFirstLoadOnlyClosesWindowsAndLaterOnesGoToTheGame) {
  StartIn(SceneIndexes::START_SCREEN);
  EXPECT_EQ(events, (Events{"closeAllOpenWindowsEvent"}));
  EXPECT_EQ(Int(keys::currentLevelIndex).Value(), 0);  // reset at start
  Shared(keys::loadLevelEvent).Raise(1);
  // The index changes with the request, while the change of screen waits for the wipe.
  EXPECT_EQ(Int(keys::currentLevelIndex).Value(), 1);
  PastWipe();
  EXPECT_TRUE(OnScreen(SceneIndexes::GAME_SCREEN));
  // Gives the loader of the new screen a frame to start and put the puzzle on the board.
  runtime.Frame();
  EXPECT_EQ(LoadedPuzzle(), content.sets[0]->puzzles[1]);
}

TEST_F(LevelLoaderTest, AnIndexPastTheSetLeavesTheIndexAndStillGoesToTheGame) {
  StartIn(SceneIndexes::GAME_SCREEN, Difficult::Easy, 1);
  PastWipe();
  // Easy's valid indices are 0 and 1, so 2 is refused and the index keeps its value; the screen
  // still loads again with the same puzzle.
  Shared(keys::loadLevelEvent).Raise(2);
  EXPECT_EQ(Int(keys::currentLevelIndex).Value(), 1);
  PastWipe();
  EXPECT_TRUE(OnScreen(SceneIndexes::GAME_SCREEN));
  runtime.Frame();
  EXPECT_EQ(LoadedPuzzle(), content.sets[0]->puzzles[1]);
}

TEST_F(LevelLoaderTest, TheIntrosStartWipeClosesWithoutLoading) {
  StartIn(SceneIndexes::MANAGER);
  // Lets the opening wipe finish and clears its events, so that the log below holds just the
  // closing one.
  PastWipe();
  events.clear();
  Event(keys::startWipeEvent).Raise();
  PastWipe();
  EXPECT_EQ(events, (Events{"wipeEndedEvent"}));
  // The cover stays on after this wipe, since no load follows to open it again.
  EXPECT_TRUE(Loader()->_blackSquareGO->activeSelf());
  EXPECT_TRUE(Loader()->loadingIndicatorGO->activeSelf());
  EXPECT_TRUE(OnScreen(SceneIndexes::MANAGER));
}

TEST_F(LevelLoaderTest, WithoutASilhouetteWipeRequestsDoNothing) {
  // A screen made for this test, whose loader gets its wiring but no silhouette to animate.
  engine::ScreenManager::Get().Register(3, "Bare", [this] {
    auto* loader = engine::GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
    loader->_resetCurrentLevelIndexOnStart = false;
    WireLevelLoader(*loader, content.currentLevels, model);
  });
  StartInScreen(3);
  ASSERT_EQ(Loader()->_transitionSilhouetteTransform, nullptr);
  events.clear();
  Event(keys::reloadLevelEvent).Raise();
  runtime.Seconds(2 * kWipe);
  // The reload still pauses the clock and saves, but its wipe does not run, so no load follows
  // even after twice the wipe's length.
  EXPECT_EQ(events, (Events{"pauseTimerEvent", "savePuzzleInstanceGameEvent 0"}));
}

// A record the progress model cannot find used to be dereferenced. The puzzle is now played on a
// fresh record and the fault is reported on the diagnostic channel.
TEST_F(LevelLoaderTest, APuzzleWithoutAProgressRecordIsPlayedOnAFreshOne) {
  const std::string missing = "00000000-0000-4000-8000-000000099999";
  // Changed before the screen starts, so the loader searches the progress model for an id it does
  // not hold.
  content.sets[1]->puzzles[2]->guid = missing;
  StartIn(SceneIndexes::GAME_SCREEN, Difficult::Intermediate, 2);
  ASSERT_EQ(debugMessages.size(), 1u);
  EXPECT_NE(debugMessages[0].find("no progress record"), std::string::npos) << debugMessages[0];
  EXPECT_NE(debugMessages[0].find(missing), std::string::npos) << debugMessages[0];
  // Keeps hold of the record, so it can be compared with the one in use after the reload.
  const auto record = Loader()->currentPuzzleInstance();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->puzzleGuid, missing);
  EXPECT_EQ(record->difficult, Difficult::Intermediate);
  // The new record is filled from the puzzle's place in its set, counted from zero.
  EXPECT_EQ(record->number, 2);
  EXPECT_FALSE(record->solved);
  // Full points, as for any unsolved Intermediate puzzle.
  EXPECT_EQ(Int(keys::currentLevelCompletedPoints).Value(), 20);

  PastWipe();
  Float(keys::currentElapsedTime).SetValue(5);
  events.clear();
  Event(keys::levelCompletedEvent).Raise();
  EXPECT_TRUE(record->solved);
  EXPECT_EQ(Int(keys::lastSolvedLevelIntermediate).Value(), 2);
  // Second in the log, after the settings: solving takes the usual path on this record too.
  EXPECT_EQ(events[1], "savePuzzleInstanceGameEvent 5");

  // Reloading the same puzzle keeps that record: it is a replay now.
  Event(keys::reloadLevelEvent).Raise();
  PastWipe();
  // The same object and not another fresh one, so the solve is remembered although the progress
  // model lacks the puzzle.
  EXPECT_EQ(Loader()->currentPuzzleInstance(), record);
  EXPECT_TRUE(Bool(keys::isCurrentLevelAlreadySolved).Value());
}

}  // namespace
}  // namespace lastpiece
