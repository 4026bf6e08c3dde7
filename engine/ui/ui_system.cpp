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
  for (const CanvasGroup* g : go->GetComponents<CanvasGroup>()) {
    if (!g->enabled()) continue;
    alpha *= Clamp01(g->alpha);
    blocks = blocks && g->blocksRaycasts;
  }
  for (Graphic* graphic : go->GetComponents<Graphic>()) {
    if (graphic->enabled()) fn(*graphic, alpha, blocks);
  }
  for (GameObject* child : go->children()) Walk(child, alpha, blocks, fn);
}

void LayOut(GameObject* go) {
  if (!go->activeSelf()) return;
  for (GridLayout* grid : go->GetComponents<GridLayout>()) {
    if (grid->enabled()) grid->Relayout();
  }
  for (PageView* view : go->GetComponents<PageView>()) {
    if (view->enabled()) view->Relayout();
  }
  if (const RectTransform* rt = go->GetComponent<RectTransform>()) rt->Refresh();
  for (GameObject* child : go->children()) LayOut(child);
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

std::vector<Canvas*> UISystem::Canvases() {
  std::vector<Canvas*> ordered = S().canvases;
  std::stable_sort(ordered.begin(), ordered.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  return ordered;
}

void UISystem::Layout() {
  for (Canvas* canvas : Canvases()) LayOut(canvas->gameObject());
}

void UISystem::Append(DrawList& list) {
  const float screenHeight = static_cast<float>(Engine::Current().screenHeight());
  auto draw = [&list, screenHeight](const Graphic& g, float alpha, bool) {
    if (alpha > 0) g.AppendTo(list, alpha, screenHeight);
  };
  for (Canvas* canvas : Canvases()) Walk(canvas->gameObject(), 1.0f, true, draw);
}

GameObject* UISystem::Raycast(Vec2 screen) {
  GameObject* hit = nullptr;
  auto test = [&hit, screen](const Graphic& g, float, bool blocks) {
    if (!blocks || !g.raycastTarget) return;
    const RectTransform* rt = g.rectTransform();
    if (rt && rt->ContainsScreenPoint(screen)) hit = g.gameObject();
  };
  for (Canvas* canvas : Canvases()) Walk(canvas->gameObject(), 1.0f, true, test);
  return hit;
}

}  // namespace engine
