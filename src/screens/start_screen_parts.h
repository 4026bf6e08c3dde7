#pragma once

#include <string>

#include "engine/core/math.h"
#include "screens/game_ui_widgets.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace lastpiece {

class MenuController;
class PageController;
class PuzzlesScrollUI;
class TutorialController;
struct GameContent;

// What the difficulty page's menu buttons open besides the menu's own windows.
struct MenuExtras {
  engine::GameObject* quitWindow = nullptr;
  engine::GameObject* rateWindow = nullptr;
  TutorialController* tutorialDemo = nullptr;  // played when the tutorial opens
};

// The pieces of the start screen, at the 1080x1920 reference: pages are as wide as the window,
// their contents sit in the middle column.

// Places `go` by its top edge, `top` units below the top of the parent, centred at x.
void PlaceFromTop(engine::GameObject* go, engine::Vec2 size, float top, float x = 0);

// A text button whose label is `textSize` units high.
engine::Button* AddSmallTextButton(engine::GameObject* parent, const std::string& name,
                                   const ScreenText& text, engine::Vec2 size, engine::Vec2 position,
                                   float textSize);

// The difficulty page: the four sets with their bars, the menu's buttons and the two links.
void BuildDifficultyPage(engine::GameObject* page, const GameContent& content,
                         PageController* pages, MenuController* menu, const MenuExtras& extras);

// The puzzle page: the current set's header, a back button and the paged puzzle list whose
// icons open the play-as window.
PuzzlesScrollUI* BuildPuzzlePage(engine::GameObject* page, const GameContent& content,
                                 PageController* pages, engine::GameObject* playAsWindow);

// The windows of the start screen's menu that are not built elsewhere.
engine::GameObject* BuildResetWindow(engine::GameObject* windows);
engine::GameObject* BuildQuitWindow(engine::GameObject* windows);

// The tab bar along the bottom edge: play, boards and achievements.
void BuildTabBar(engine::GameObject* parent, PageController* pages);

}  // namespace lastpiece
