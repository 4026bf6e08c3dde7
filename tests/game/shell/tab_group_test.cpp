/*
 * Checks which tab is selected and open, which actions run, and when the indicator moves. SetUp
 * builds a bar with four tabs, one of them preset as selected, and each tab writes its select and
 * deselect actions to a shared log. A click runs the actions, starts the indicator and locks
 * further clicks for the move duration of 0.5 seconds. Entering a tab also selects and opens it,
 * but leaves out the actions, the indicator and the lock on it.
 */
#include "shell/tab_group.h"

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/assets/variable.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/game_ui/game_ui_fixture.h"
#include "shell/tab_button_ui.h"

namespace lastpiece {
namespace {

using engine::GameObject;

class TabGroupTest : public testing::GameUiTest {
 protected:
  void SetUp() override {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    GameObject* bar = GameObject::Create("TabBar", canvas, false);
    bar->AddComponent<engine::RectTransform>()->SetSizeDelta({1080, 200});
    group = bar->AddComponent<TabGroup>();
    group->_moveDuration = &moveDuration;
    // The first three tabs stand at 0, 300 and 600, far enough apart for the indicator to travel
    // between them.
    for (int i = 0; i < 3; ++i) tabs.push_back(Tab(bar, i, static_cast<float>(i) * 300));
    // The last tab stands right above the first one, less than a unit to the side.
    tabs.push_back(Tab(bar, 3, 0.5f));
    GameObject* indicator = GameObject::Create("Indicator", bar);
    group->_selectIndicator = indicator->AddComponent<engine::RectTransform>();
    // The indicator lies 60 units below the tabs. That offset does not count as distance from a
    // tab; the near-tab test depends on the sideways gap alone.
    group->_selectIndicator->SetAnchoredPosition({0, -60});
    group->_selectedTab = tabs[0];
    bar->SetActive(true);
    rt.Frame();
    log.clear();
  }

  TabButtonUI* Tab(GameObject* bar, int index, float x) {
    GameObject* go = GameObject::Create("Tab" + std::to_string(index), bar, false);
    go->AddComponent<engine::RectTransform>()->SetAnchoredPosition({x, 0});
    auto* animator = go->AddComponent<engine::Animator>();
    animator->AddBool(TabButtonUI::kOpenParameter);
    animator->AddState("Idle", {});
    auto* tab = go->AddComponent<TabButtonUI>();
    // The group is assigned and the tab subscribed before the tab becomes active, so it never runs
    // without its group.
    tab->_tabGroup = group;
    const std::string name = std::to_string(index);
    // The name is copied into the listeners, which outlive this call.
    tab->onTabSelected.AddListener([this, name] { log.push_back("select " + name); });
    tab->onTabDeselected.AddListener([this, name] { log.push_back("deselect " + name); });
    group->Subscribe(tab);
    go->SetActive(true);
    return tab;
  }

  bool IsOpen(int i) const {
    return tabs[static_cast<std::size_t>(i)]->GetComponent<engine::Animator>()->GetBool(
        TabButtonUI::kOpenParameter);
  }
  float IndicatorX() const { return group->_selectIndicator->transform().position().x; }
  float TabX(int i) const { return tabs[static_cast<std::size_t>(i)]->transform().position().x; }
  void Click(int i) { tabs[static_cast<std::size_t>(i)]->OnPointerClick({}); }

  engine::FloatVariable moveDuration{"moveDuration", 0.5f};
  TabGroup* group = nullptr;
  std::vector<TabButtonUI*> tabs;
  std::vector<std::string> log;
};

TEST_F(TabGroupTest, APresetTabOpensAtStartWithoutItsActions) {
  EXPECT_TRUE(IsOpen(0));
  EXPECT_FALSE(IsOpen(1));
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(group->tabButtons.size(), 4u);
}

TEST_F(TabGroupTest, ASecondClickWithinTheLockIsIgnoredAndAcceptedAfterIt) {
  Click(1);
  // The old tab's action runs before the new tab's, and both run at once, while the indicator is
  // still on its way.
  EXPECT_EQ(log, (std::vector<std::string>{"deselect 0", "select 1"}));
  EXPECT_EQ(group->_selectedTab, tabs[1]);
  EXPECT_TRUE(IsOpen(1));
  EXPECT_FALSE(IsOpen(0));
  rt.Seconds(0.25f);
  // 0.25 of the 0.5 seconds have passed, so this click is dropped and not kept for later. After
  // 0.375 more the lock is over, and the same tab needs a new click.
  Click(2);
  EXPECT_EQ(group->_selectedTab, tabs[1]);
  rt.Seconds(0.375f);
  EXPECT_FLOAT_EQ(IndicatorX(), TabX(1));
  Click(2);
  EXPECT_EQ(group->_selectedTab, tabs[2]);
  EXPECT_EQ(log.back(), "select 2");
}

TEST_F(TabGroupTest, ClickingTheSelectedTabDoesNothingNotEvenTheLock) {
  Click(0);
  EXPECT_TRUE(log.empty());
  // A timer at or below 0 means no lock. The click on another tab right after it, without any
  // frame between, is accepted.
  EXPECT_LE(group->movingTimer(), 0);
  Click(1);
  EXPECT_EQ(group->_selectedTab, tabs[1]);
}

TEST_F(TabGroupTest, ATabWithinAUnitOfTheIndicatorMovesTheSelectionNotTheIndicator) {
  const float before = IndicatorX();
  // Tab 3 is 0.5 units from the indicator's place, under the limit of one unit. The selection
  // changes all the same.
  Click(3);
  EXPECT_EQ(group->_selectedTab, tabs[3]);
  rt.Seconds(1);
  EXPECT_FLOAT_EQ(IndicatorX(), before);
}

TEST_F(TabGroupTest, EnteringATabSelectsItWithoutActionsOrIndicatorAndExitClosesIt) {
  const float before = IndicatorX();
  group->OnTabEnter(tabs[2]);
  EXPECT_EQ(group->_selectedTab, tabs[2]);
  EXPECT_TRUE(IsOpen(2));
  EXPECT_FALSE(IsOpen(0));
  EXPECT_TRUE(log.empty());
  rt.Seconds(1);
  EXPECT_FLOAT_EQ(IndicatorX(), before);
  // Leaving closes the tab but keeps it selected, so being selected and being open are separate
  // states.
  group->OnTabExit(tabs[2]);
  EXPECT_FALSE(IsOpen(2));
  EXPECT_EQ(group->_selectedTab, tabs[2]);
}

}  // namespace
}  // namespace lastpiece
