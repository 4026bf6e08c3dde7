/*
 * Ties each shared asset's registry name to its C++ type at compile time. A caller passes a key to
 * Shared, which takes the asset type from the key, looks the name up in the registry and creates
 * the asset when it is not there yet. The keys hold no asset themselves: two callers share one
 * because they use the same text and type. The compiler checks the identifier and the type but not
 * the quoted text, which repeats the identifier except for currentChessBoardTheme, whose text
 * starts with a capital C.
 */
#pragma once

#include "engine/assets/game_event.h"
#include "engine/assets/game_event_t.h"
#include "engine/assets/variable.h"
#include "foundation/shared_assets.h"

// Every shared asset of the game, declared once: screen data, game code and tests reach an asset
// through its key here (`Shared(keys::levelCompletedEvent)`), so a misspelt name or a wrong type
// does not compile. A new shared asset gets one line below, under its kind, named as the owning
// component's field without the leading underscore; a game type needs only a forward declaration.

namespace lastpiece {

// Forward declarations are enough here because SharedKey<T> stores only a const char* and never
// touches T. Code that calls Shared with one of these keys needs the full class, since Shared may
// have to create the asset.
class BoardHighlightsRuntimeSet;
class BoardRuntimeSet;
class ChessBoardThemeSO;
class ChessPieceRuntimeSet;
class MovementRecordGameEvent;
class PuzzleInstanceGameEvent;

namespace keys {

using EventKey = SharedKey<engine::GameEvent>;
using IntEventKey = SharedKey<engine::IntGameEvent>;
using FloatEventKey = SharedKey<engine::FloatGameEvent>;
using StringEventKey = SharedKey<engine::StringGameEvent>;
using MovementRecordEventKey = SharedKey<MovementRecordGameEvent>;
using PuzzleInstanceEventKey = SharedKey<PuzzleInstanceGameEvent>;
using BoolKey = SharedKey<engine::BoolVariable>;
using IntKey = SharedKey<engine::IntVariable>;
using FloatKey = SharedKey<engine::FloatVariable>;
using StringKey = SharedKey<engine::StringVariable>;
using BoardSetKey = SharedKey<BoardRuntimeSet>;
using BoardHighlightsSetKey = SharedKey<BoardHighlightsRuntimeSet>;
using ChessPieceSetKey = SharedKey<ChessPieceRuntimeSet>;
using ThemeKey = SharedKey<ChessBoardThemeSO>;

// Channels.
inline constexpr EventKey boardHasChangedEvent{"boardHasChangedEvent"};
// GameMenuParentController listens to this only between OnEnable and OnDisable, and answers by
// deactivating its menu window, its options window and last its own object.
inline constexpr EventKey closeAllOpenWindowsEvent{"closeAllOpenWindowsEvent"};
inline constexpr EventKey deleteSavedGamesEvent{"deleteSavedGamesEvent"};
inline constexpr EventKey endGameEvent{"endGameEvent"};
inline constexpr EventKey hideLevelInfoEvent{"hideLevelInfoEvent"};
inline constexpr EventKey hideTimerEvent{"hideTimerEvent"};
// GameButtonsController and GameViewController both listen: one locks undo and hint, the other
// clears the first-time flag and schedules the completed screen. Neither uses the other's result,
// so their order does not matter.
inline constexpr EventKey levelCompletedEvent{"levelCompletedEvent"};
inline constexpr EventKey levelLoaded{"levelLoaded"};
inline constexpr EventKey loadAchievementStatesEvent{"loadAchievementStatesEvent"};
inline constexpr EventKey loadFromCloud{"loadFromCloud"};
inline constexpr EventKey loadGameDataEvent{"loadGameDataEvent"};
inline constexpr EventKey loadGameSettingsEvent{"loadGameSettingsEvent"};
inline constexpr EventKey loadGameSettingsFromSaveFileEvent{"loadGameSettingsFromSaveFileEvent"};
inline constexpr EventKey loadGameStatsEvent{"loadGameStatsEvent"};
inline constexpr EventKey loadNextLevelEvent{"loadNextLevelEvent"};
inline constexpr EventKey loadStartSceneEvent{"loadStartSceneEvent"};
inline constexpr EventKey newLevelEvent{"newLevelEvent"};
inline constexpr EventKey pauseTimerEvent{"pauseTimerEvent"};
// Plain events like this one carry no value, so GameMenuController cannot say which level to
// reload; the listener has to know it. loadLevelEvent below is an int event instead.
inline constexpr EventKey reloadLevelEvent{"reloadLevelEvent"};
inline constexpr EventKey requestInAppReviewEvent{"requestInAppReviewEvent"};
inline constexpr EventKey saveAchievementStates{"saveAchievementStates"};
// GameMenuParentController raises this and then saveGameDataEvent when the menu opens on an
// unsolved level. Swapping the two would save the game data before the puzzle's record has been
// brought up to date.
inline constexpr EventKey saveCurrentPuzzleInstance{"saveCurrentPuzzleInstance"};
inline constexpr EventKey saveGameDataEvent{"saveGameDataEvent"};
inline constexpr EventKey saveGameHasLoaded{"saveGameHasLoaded"};
inline constexpr EventKey saveGameSettingsEvent{"saveGameSettingsEvent"};
inline constexpr EventKey saveGameSettingsOnSaveFileEvent{"saveGameSettingsOnSaveFileEvent"};
inline constexpr EventKey saveToCloud{"saveToCloud"};
// Raised when the piece name turns blank, at the start of the label's fade-out rather than its
// end, so the header's return and the fade can overlap.
inline constexpr EventKey showLevelInfoEvent{"showLevelInfoEvent"};
inline constexpr EventKey showTimerEvent{"showTimerEvent"};
inline constexpr EventKey startTimerEvent{"startTimerEvent"};
inline constexpr EventKey startWipeEvent{"startWipeEvent"};
inline constexpr EventKey undoMovementEvent{"undoMovementEvent"};
inline constexpr EventKey updateAchievementsProgress{"updateAchievementsProgress"};
inline constexpr EventKey updateAchievenmentListInGameEvent{"updateAchievenmentListInGameEvent"};
inline constexpr EventKey updateLevelsProgressBars{"updateLevelsProgressBars"};
inline constexpr EventKey updatePuzzleListEvent{"updatePuzzleListEvent"};
inline constexpr EventKey updateNotificationsEvent{"updateNotificationsEvent"};
inline constexpr EventKey updateUIEvent{"updateUIEvent"};
inline constexpr EventKey wipeEndedEvent{"wipeEndedEvent"};
// The keys from here to updatePuzzleStatsEvent use event types other than GameEvent, and a
// listener has to match the type: the handler for displayPieceNameEvent, for instance, takes a
// std::string&.
inline constexpr IntEventKey loadLevelEvent{"loadLevelEvent"};
inline constexpr IntEventKey removeCoinsEvent{"removeCoinsEvent"};
inline constexpr IntEventKey setupPlayAsWindowEvent{"setupPlayAsWindowEvent"};
inline constexpr IntEventKey startLoadingScene{"startLoadingScene"};
inline constexpr FloatEventKey resetTimerEvent{"resetTimerEvent"};
inline constexpr StringEventKey displayDebugMessageEvent{"displayDebugMessageEvent"};
// One channel both shows and hides the label: "Rook" shows it, while an empty or all-space name
// fades it out.
inline constexpr StringEventKey displayPieceNameEvent{"displayPieceNameEvent"};
inline constexpr MovementRecordEventKey movementRecordGameEvent{"movementRecordGameEvent"};
inline constexpr PuzzleInstanceEventKey savePuzzleInstanceGameEvent{"savePuzzleInstanceGameEvent"};
// Has the same type as savePuzzleInstanceGameEvent, so only the quoted text keeps the two apart;
// the compiler would accept one in place of the other.
inline constexpr PuzzleInstanceEventKey updatePuzzleStatsEvent{"updatePuzzleStatsEvent"};

// Variables.
inline constexpr BoolKey hasItBeenReviewed{"hasItBeenReviewed"};
inline constexpr BoolKey hasMovementInHistory{"hasMovementInHistory"};
inline constexpr BoolKey isBlack{"isBlack"};
// GameMenuParentController reads this when it is enabled: true skips both save events, while false
// or an unset variable raises them.
inline constexpr BoolKey isCurrentLevelAlreadySolved{"isCurrentLevelAlreadySolved"};
// GameViewController reads this once in Start and sets it to false as soon as a level is
// completed, before the completed screen opens.
inline constexpr BoolKey isFirstTimePlaying{"isFirstTimePlaying"};
inline constexpr BoolKey isLoggingIn{"isLoggingIn"};
inline constexpr BoolKey isLoadingLevel{"isLoadingLevel"};
inline constexpr BoolKey isSaving{"isSaving"};
inline constexpr BoolKey isTimerRunning{"isTimerRunning"};
// A BoolVariable under its own name, separate from the levelCompletedEvent channel, so Shared
// returns a different asset for each.
inline constexpr BoolKey levelCompleted{"levelCompleted"};
inline constexpr BoolKey loadingAchievementStates{"loadingAchievementStates"};
inline constexpr BoolKey loadingSave{"loadingSave"};
inline constexpr BoolKey showFirstMove{"showFirstMove"};
inline constexpr BoolKey showLastPiece{"showLastPiece"};
inline constexpr BoolKey showTimer{"showTimer"};
inline constexpr IntKey advancedLevelCompletedPoints{"advancedLevelCompletedPoints"};
// The bestTimeLevel keys name int variables, and the bestTime keys further down, such as
// bestTimeAdvanced, name float ones. Shared returns a different asset for each, so the word Level
// must not be dropped.
inline constexpr IntKey bestTimeLevelAdvanced{"bestTimeLevelAdvanced"};
inline constexpr IntKey bestTimeLevelEasy{"bestTimeLevelEasy"};
inline constexpr IntKey bestTimeLevelExpert{"bestTimeLevelExpert"};
inline constexpr IntKey bestTimeLevelIntermediate{"bestTimeLevelIntermediate"};
inline constexpr IntKey coinAmount{"coinAmount"};
inline constexpr IntKey currentLevelCompletedPoints{"currentLevelCompletedPoints"};
inline constexpr IntKey currentLevelIndex{"currentLevelIndex"};
inline constexpr IntKey currentMaxTimePoints{"currentMaxTimePoints"};
inline constexpr IntKey easyLevelCompletedPoints{"easyLevelCompletedPoints"};
inline constexpr IntKey expertLevelCompletedPoints{"expertLevelCompletedPoints"};
inline constexpr IntKey intermediateLevelCompletedPoints{"intermediateLevelCompletedPoints"};
inline constexpr IntKey lastSolvedLevelAdvanced{"lastSolvedLevelAdvanced"};
inline constexpr IntKey lastSolvedLevelEasy{"lastSolvedLevelEasy"};
inline constexpr IntKey lastSolvedLevelExpert{"lastSolvedLevelExpert"};
inline constexpr IntKey lastSolvedLevelIntermediate{"lastSolvedLevelIntermediate"};
inline constexpr IntKey lowSecondsTimeStartBlink{"lowSecondsTimeStartBlink"};
inline constexpr IntKey maxLevelAdvanced{"maxLevelAdvanced"};
inline constexpr IntKey maxLevelEasy{"maxLevelEasy"};
inline constexpr IntKey maxLevelExpert{"maxLevelExpert"};
inline constexpr IntKey maxLevelIndex{"maxLevelIndex"};
inline constexpr IntKey maxLevelIntermediate{"maxLevelIntermediate"};
inline constexpr IntKey maxTimePointsAdvanced{"maxTimePointsAdvanced"};
inline constexpr IntKey maxTimePointsEasy{"maxTimePointsEasy"};
inline constexpr IntKey maxTimePointsExpert{"maxTimePointsExpert"};
inline constexpr IntKey maxTimePointsIntermediate{"maxTimePointsIntermediate"};
inline constexpr IntKey numberOfRemainingChallengesToStartToShowNotification{
    "numberOfRemainingChallengesToStartToShowNotification"};
inline constexpr IntKey orderInLayerWhenSelected{"orderInLayerWhenSelected"};
inline constexpr IntKey totalCoinsEarned{"totalCoinsEarned"};
// This key and its four suffixed forms name five independent assets: writing a suffixed one
// through its key does not by itself change this one.
inline constexpr IntKey totalOfPuzzlesSolvedWithoutHints{"totalOfPuzzlesSolvedWithoutHints"};
inline constexpr IntKey totalOfPuzzlesSolvedWithoutHintsAdvanced{
    "totalOfPuzzlesSolvedWithoutHintsAdvanced"};
inline constexpr IntKey totalOfPuzzlesSolvedWithoutHintsEasy{
    "totalOfPuzzlesSolvedWithoutHintsEasy"};
inline constexpr IntKey totalOfPuzzlesSolvedWithoutHintsExpert{
    "totalOfPuzzlesSolvedWithoutHintsExpert"};
inline constexpr IntKey totalOfPuzzlesSolvedWithoutHintsIntermediate{
    "totalOfPuzzlesSolvedWithoutHintsIntermediate"};
inline constexpr IntKey totalPlaytimeMinutes{"totalPlaytimeMinutes"};
inline constexpr IntKey totalPuzzles{"totalPuzzles"};
inline constexpr IntKey totalPuzzlesSolved{"totalPuzzlesSolved"};
inline constexpr IntKey totalPuzzlesSolvedAdvanced{"totalPuzzlesSolvedAdvanced"};
inline constexpr IntKey totalPuzzlesSolvedEasy{"totalPuzzlesSolvedEasy"};
inline constexpr IntKey totalPuzzlesSolvedExpert{"totalPuzzlesSolvedExpert"};
inline constexpr IntKey totalPuzzlesSolvedIntermediate{"totalPuzzlesSolvedIntermediate"};
inline constexpr IntKey totalPuzzlesSolvedWithinTimeLimit{"totalPuzzlesSolvedWithinTimeLimit"};
inline constexpr FloatKey advancedStartTimerSecondsValue{"advancedStartTimerSecondsValue"};
inline constexpr FloatKey averageSolveTime{"averageSolveTime"};
inline constexpr FloatKey averageSolveTimeAdvanced{"averageSolveTimeAdvanced"};
inline constexpr FloatKey averageSolveTimeEasy{"averageSolveTimeEasy"};
inline constexpr FloatKey averageSolveTimeExpert{"averageSolveTimeExpert"};
inline constexpr FloatKey averageSolveTimeIntermediate{"averageSolveTimeIntermediate"};
inline constexpr FloatKey bestTimeAdvanced{"bestTimeAdvanced"};
inline constexpr FloatKey bestTimeEasy{"bestTimeEasy"};
inline constexpr FloatKey bestTimeExpert{"bestTimeExpert"};
inline constexpr FloatKey bestTimeIntermediate{"bestTimeIntermediate"};
inline constexpr FloatKey currentElapsedTime{"currentElapsedTime"};
// Its own asset, not an alias for one of the four StartTimerSecondsValue keys with a difficulty
// prefix: it takes one of their values only if code copies it.
inline constexpr FloatKey currentStartTimerSecondsValue{"currentStartTimerSecondsValue"};
inline constexpr FloatKey currentTimeRemaining{"currentTimeRemaining"};
inline constexpr FloatKey easyStartTimerSecondsValue{"easyStartTimerSecondsValue"};
inline constexpr FloatKey expertStartTimerSecondsValue{"expertStartTimerSecondsValue"};
inline constexpr FloatKey intermediateStartTimerSecondsValue{"intermediateStartTimerSecondsValue"};
inline constexpr FloatKey minDropDistance{"minDropDistance"};
inline constexpr FloatKey pageMoveDuration{"pageMoveDuration"};
inline constexpr FloatKey tabMoveDuration{"tabMoveDuration"};
inline constexpr FloatKey tileSize{"tileSize"};
inline constexpr FloatKey totalPlaytime{"totalPlaytime"};
inline constexpr FloatKey totalSolveTimeAdvanced{"totalSolveTimeAdvanced"};
inline constexpr FloatKey totalSolveTimeEasy{"totalSolveTimeEasy"};
inline constexpr FloatKey totalSolveTimeExpert{"totalSolveTimeExpert"};
inline constexpr FloatKey totalSolveTimeIntermediate{"totalSolveTimeIntermediate"};
// The quoted text names the asset in the registry, not a file. Editing it here would point the key
// at another StringVariable rather than change the stored value; the same holds for the URL keys
// below.
inline constexpr StringKey backupSaveFileName{"backupSaveFileName"};
inline constexpr StringKey oldSaveFileName{"oldSaveFileName"};
inline constexpr StringKey privacyPolicyURL{"privacyPolicyURL"};
inline constexpr StringKey saveFileName{"saveFileName"};
inline constexpr StringKey termsOfServiceURL{"termsOfServiceURL"};

// Runtime sets.
inline constexpr BoardSetKey boardRuntimeSet{"boardRuntimeSet"};
inline constexpr BoardHighlightsSetKey boardHighlightsRuntimeSet{"boardHighlightsRuntimeSet"};
// Same type as boardHighlightsRuntimeSet, so the differing text is all that gives the two keys
// separate sets. A line copied without changing the text would compile and make both keys return
// one set.
inline constexpr BoardHighlightsSetKey movementHighlightsRuntimeSet{"movementHighlightsRuntimeSet"};
inline constexpr ChessPieceSetKey chessPieceRuntimeSet{"chessPieceRuntimeSet"};

// Data assets.
inline constexpr ThemeKey currentChessBoardTheme{"CurrentChessBoardTheme"};

}  // namespace keys
}  // namespace lastpiece
