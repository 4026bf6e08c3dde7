/*
 * Builds the bottom bar with three tabs and the strip that marks the selected one. Each tab is a
 * transparent pointer target with a label and an animator, tied to one TabGroup; selecting a tab
 * raises its onTabSelected, whose listener opens the matching page. The play tab is preset as
 * selected, and the marker is placed under it to agree.
 */
#include <optional>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "foundation/shared_keys.h"
#include "screens/game_ui_widgets.h"
#include "screens/start_screen_parts.h"
#include "shell/page_controller.h"
#include "shell/tab_button_ui.h"
#include "shell/tab_group.h"

namespace lastpiece {
namespace {

using engine::GameObject;
using engine::Vec2;

constexpr float kBarHeight = 200;
// At a spacing of 345 the 340-unit tabs stand 5 apart and span -515 to 515, inside the 1080-unit
// bar.
constexpr Vec2 kTabSize{340, 140};
constexpr float kTabSpacing = 345;
constexpr float kTabTextSize = 38;
constexpr Vec2 kIndicatorSize{200, 10};
constexpr float kIndicatorY = -58;
constexpr float kTabOpenSeconds = 0.15f;
constexpr float kOpenScale = 1.05f;

// Closed: muted and at rest; open: bright and a little larger.
void AddOpenAnimation(engine::Animator& animator, engine::UIText& label) {
  animator.AddBool(TabButtonUI::kOpenParameter);
  engine::Transform* t = &label.transform();
  // Blends the label between its two looks: 0 is closed, 1 is open, and 0.5 gives a scale of 1.025
  // with a colour halfway. Only the label is scaled, so the tab's touch area keeps its size. The
  // captured label is a child of the object that carries the animator, so the two live together.
  const auto look = [t, &label](float open) {
    const float s = 1 + (kOpenScale - 1) * open;
    t->SetLocalScale({s, s, 1});
    label.color = engine::Lerp(ui_look::kMutedInk, ui_look::kInk, open);
  };
  // Closing runs the same blend backwards by passing 1 - e, so it starts at the open look and ends
  // at rest.
  animator.AddState("Closed", engine::AnimationClip::Eased(kTabOpenSeconds, engine::Ease::OutQuad,
                                                           [look](float e) { look(1 - e); }));
  animator.AddState("Opened",
                    engine::AnimationClip::Eased(kTabOpenSeconds, engine::Ease::OutQuad, look));
  using Mode = engine::AnimatorCondition::Mode;
  // With no exit time, the bool alone decides the change; a quick switch need not wait for the
  // 0.15 second clip to end.
  animator.AddTransition({.from = "Closed",
                          .to = "Opened",
                          .conditions = {{TabButtonUI::kOpenParameter, Mode::True}},
                          .exitTime = std::nullopt});
  animator.AddTransition({.from = "Opened",
                          .to = "Closed",
                          .conditions = {{TabButtonUI::kOpenParameter, Mode::False}},
                          .exitTime = std::nullopt});
}

TabButtonUI* BuildTab(GameObject* bar, TabGroup* group, const char* name, const char* textKey,
                      float x) {
  GameObject* go = GameObject::Create(name, bar);
  Place(go, {0.5f, 0.5f}, kTabSize, {x, 8});
  go->AddComponent<engine::UIImage>()->color = {0, 0, 0, 0};  // the tab's pointer target
  engine::UIText* label =
      AddLabel(go, "Text", UiText(textKey), kTabTextSize, ui_look::kMutedInk, kTabSize);
  label->bold = true;
  AddOpenAnimation(*go->AddComponent<engine::Animator>(), *label);
  auto* tab = go->AddComponent<TabButtonUI>();
  // The link goes both ways: the tab knows its group before it is subscribed to it.
  tab->_tabGroup = group;
  group->Subscribe(tab);
  return tab;
}

}  // namespace

void BuildTabBar(GameObject* parent, PageController* pages) {
  GameObject* bar = GameObject::Create("TabBar", parent);
  Place(bar, {0.5f, 0}, {1080, kBarHeight}, {0, 0}, {0.5f, 0});
  auto* strip = bar->AddComponent<engine::UIImage>();
  strip->sprite =
      PanelSprite("Tab bar", {1080, kBarHeight}, {.cornerRadius = 40, .fill = ui_look::kPanel});
  auto* group = bar->AddComponent<TabGroup>();
  group->_moveDuration = &Shared(keys::tabMoveDuration);

  TabButtonUI* play = BuildTab(bar, group, "PlayTab", "TabPlay", -kTabSpacing);
  TabButtonUI* boards = BuildTab(bar, group, "BoardsTab", "TabBoards", 0);
  TabButtonUI* achievements =
      BuildTab(bar, group, "AchievementsTab", "TabAchievements", kTabSpacing);
  // The listeners keep a raw pointer, so the page controller must outlive the bar.
  play->onTabSelected.AddListener([pages] { pages->OpenSelectLevelPage(); });
  boards->onTabSelected.AddListener([pages] { pages->OpenChessBoardsPage(); });
  achievements->onTabSelected.AddListener([pages] { pages->OpenAchievementsPage(); });
  // Set directly, not through a selection, so no page is opened from here. The indicator's
  // starting x below must match this tab.
  group->_selectedTab = play;

  GameObject* indicator = GameObject::Create("SelectIndicator", bar);
  group->_selectIndicator =
      Place(indicator, {0.5f, 0.5f}, kIndicatorSize, {-kTabSpacing, kIndicatorY});
  auto* image = indicator->AddComponent<engine::UIImage>();
  // A radius of half the height, 5 units, rounds the ends fully.
  image->sprite =
      PanelSprite("Tab indicator", kIndicatorSize,
                  {.cornerRadius = kIndicatorSize.y / 2, .fill = ui_look::kAccentBorder});
  // The indicator spans -63 to -53 and overlaps the tabs' lower edge at -62, so it must not take
  // their touches.
  image->raycastTarget = false;
}

}  // namespace lastpiece
