#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render2d/draw_list.h"
#include "engine/render2d/pointer_dispatch.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/page_view.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"

namespace engine {
namespace {

class CanvasTargets final : public PointerTargetProvider {
 public:
  PointerHit HitTest(Vec2 screenPos) override {
    UISystem::Layout();
    return {UISystem::Raycast(screenPos), 0};
  }
};

struct State {
  std::vector<Canvas*> canvases;  // order of enabling
  std::vector<Canvas*> ordered;   // by sorting order, kept so a frame allocates nothing
  CanvasTargets targets;
  int providerId = 0;
  int drawSourceId = 0;
  bool hooked = false;
};

State& S() {
  static State state;
  return state;
}

void EnsureRegistered() {
  State& s = S();
  if (!s.hooked) {
    s.hooked = true;
    // A reset removes every object (so every canvas) and every system.
    Engine::AddResetHook([] {
      State& st = S();
      st.canvases.clear();
      if (st.providerId != 0) PointerDispatch::RemoveProvider(st.providerId);
      if (st.drawSourceId != 0) DrawSources::Remove(st.drawSourceId);
      st.providerId = st.drawSourceId = 0;
    });
  }
  if (s.providerId == 0) {
    PointerDispatch::EnsureRegistered();
    s.providerId = PointerDispatch::AddProvider(&s.targets, UISystem::kPointerPriority);
  }
  if (s.drawSourceId == 0) {
    EnsureDrawSystem();
    s.drawSourceId = DrawSources::Add(0, [](DrawList& list) {
      UISystem::Layout();
      UISystem::Append(list);
    });
  }
}

// Walks an active subtree in drawing order (parents before children, siblings in order),
// handing each active graphic the alpha and raycast blocking of the groups above it.
template <class Fn>
void Walk(GameObject* go, float alpha, bool blocks, Fn& fn) {
  if (!go->activeSelf()) return;
  go->ForEachComponent<CanvasGroup>([&alpha, &blocks](const CanvasGroup* g) {
    if (!g->enabled()) return;
    alpha *= Clamp01(g->alpha);
    blocks = blocks && g->blocksRaycasts;
  });
  go->ForEachComponent<Graphic>([&](Graphic* graphic) {
    if (graphic->enabled()) fn(*graphic, alpha, blocks);
  });
  for (GameObject* child : go->children()) Walk(child, alpha, blocks, fn);
}

// parentRect: the rectangle of go's parent, brought in line just before; null at the top of a
// walk, where it is looked up.
void LayOut(GameObject* go, const Rect* parentRect) {
  if (!go->activeSelf()) return;
  go->ForEachComponent<GridLayout>([](GridLayout* grid) {
    if (grid->enabled()) grid->Relayout();
  });
  go->ForEachComponent<PageView>([](PageView* view) {
    if (view->enabled()) view->Relayout();
  });
  go->ForEachComponent<ScrollView>([](ScrollView* view) {
    if (view->enabled()) view->Relayout();
  });
  // Children of an object without a rectangle are placed in an empty one, as ParentRect has it.
  Rect own{};
  if (const RectTransform* rt = go->GetComponent<RectTransform>()) {
    own = parentRect ? rt->RefreshIn(*parentRect) : rt->rect();
  }
  for (GameObject* child : go->children()) LayOut(child, &own);
}

}  // namespace

void UISystem::AddCanvas(Canvas* canvas) {
  EnsureRegistered();
  std::vector<Canvas*>& list = S().canvases;
  if (std::find(list.begin(), list.end(), canvas) == list.end()) list.push_back(canvas);
}

void UISystem::RemoveCanvas(Canvas* canvas) {
  std::erase(S().canvases, canvas);
}

namespace {

// Sorted in place (ties keep the order of enabling) into a kept list; a walk over it must
// not ask for it again.
const std::vector<Canvas*>& OrderedCanvases() {
  State& s = S();
  s.ordered.assign(s.canvases.begin(), s.canvases.end());
  for (std::size_t i = 1; i < s.ordered.size(); ++i) {
    for (std::size_t j = i; j > 0 && s.ordered[j]->sortingOrder < s.ordered[j - 1]->sortingOrder;
         --j) {
      std::swap(s.ordered[j], s.ordered[j - 1]);
    }
  }
  return s.ordered;
}

}  // namespace

std::vector<Canvas*> UISystem::Canvases() {
  return OrderedCanvases();
}

void UISystem::Layout() {
  for (Canvas* canvas : OrderedCanvases()) LayOut(canvas->gameObject(), nullptr);
}

void UISystem::Append(DrawList& list) {
  const float screenHeight = static_cast<float>(Engine::Current().screenHeight());
  auto draw = [&list, screenHeight](const Graphic& g, float alpha, bool) {
    if (alpha > 0) g.AppendTo(list, alpha, screenHeight);
  };
  for (Canvas* canvas : OrderedCanvases()) Walk(canvas->gameObject(), 1.0f, true, draw);
}

GameObject* UISystem::Raycast(Vec2 screen) {
  GameObject* hit = nullptr;
  auto test = [&hit, screen](const Graphic& g, float, bool blocks) {
    if (!blocks || !g.raycastTarget) return;
    const RectTransform* rt = g.rectTransform();
    if (rt && rt->ContainsScreenPoint(screen)) hit = g.gameObject();
  };
  for (Canvas* canvas : OrderedCanvases()) Walk(canvas->gameObject(), 1.0f, true, test);
  return hit;
}

}  // namespace engine
