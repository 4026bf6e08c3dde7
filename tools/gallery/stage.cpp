/*
 * Plays the game from code by feeding pointer input and stepping the engine in fixed frames of
 * 1/60 s. Waits, taps and drags all come down to Frames, so game time advances only through these
 * calls and does not depend on the machine's speed. Capture draws the current state without
 * stepping it.
 */
#include "stage.h"

#include "board/board_cell.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/screens.h"
#include "engine/core/world.h"
#include "engine/render2d/camera.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/ui/rect_transform.h"
#include "screens/game_content.h"

namespace gallery {
namespace {

constexpr float kFrameSeconds = 1.0f / 60;

}  // namespace

bool Stage::Showing(lastpiece::SceneIndexes scene) {
  return engine::ScreenManager::Get().activeScreenName() == lastpiece::SceneName(scene);
}

void Stage::Frames(int n) {
  for (int i = 0; i < n; ++i) {
    backend_.PumpEvents();
    engine::Engine::Current().Step(kFrameSeconds);
  }
}

void Stage::Seconds(float s) {
  // Adding a half rounds to the nearest frame, so 0.3 s gives 18 frames even if the division lands
  // just below 18.
  Frames(static_cast<int>(s / kFrameSeconds + 0.5f));
}

bool Stage::Until(const std::function<bool()>& done, float seconds) {
  for (int i = 0; i < static_cast<int>(seconds / kFrameSeconds); ++i) {
    if (done()) return true;
    Frames(1);
  }
  // One more look, as the last frame may have brought the state about.
  return done();
}

engine::GameObject* Stage::Find(const std::string& name) {
  engine::GameObject* found = nullptr;
  // Visits active components, so a hidden object is not found; returning false ends the walk at
  // the first match.
  engine::Engine::Current().world().ForEachActiveComponent([&](engine::Component* c) {
    auto* rect = dynamic_cast<engine::RectTransform*>(c);
    if (rect && rect->gameObject()->name() == name) found = rect->gameObject();
    return found == nullptr;
  });
  return found;
}

bool Stage::Tap(const std::string& name) {
  engine::GameObject* target = Find(name);
  if (target == nullptr) return false;
  const engine::Rect r = target->GetComponent<engine::RectTransform>()->WorldRect();
  const engine::Vec2 middle{r.x + r.width / 2, r.y + r.height / 2};
  PointerDown(middle);
  PointerUp(middle);
  return true;
}

engine::Vec2 Stage::CellPoint(int x, int y) const {
  const engine::Vec3 p = engine::Camera::main()->WorldToScreenPoint(
      lastpiece::CellCentre(x, y, lastpiece::LoadGameContent().tuning.tileSize));
  return {p.x, p.y};
}

void Stage::PointerDown(engine::Vec2 screen) {
  engine::Input::FeedPointer(screen, true);
  Frames(1);
}

void Stage::PointerMove(engine::Vec2 from, engine::Vec2 to, int frames) {
  // Starts at 1 because the press was already fed at `from`; the last step has t = 1 and lands on
  // `to`.
  for (int i = 1; i <= frames; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(frames);
    engine::Input::FeedPointer(engine::Lerp(from, to, t), true);
    Frames(1);
  }
}

void Stage::PointerUp(engine::Vec2 screen) {
  engine::Input::FeedPointer(screen, false);
  Frames(1);
}

void Stage::Drag(int fromX, int fromY, int toX, int toY) {
  const engine::Vec2 from = CellPoint(fromX, fromY);
  const engine::Vec2 to = CellPoint(toX, toY);
  PointerDown(from);
  PointerMove(from, to);
  PointerUp(to);
  Seconds(0.3f);  // the slide onto the cell and the raised order's restore
}

bool Stage::Capture(engine::Image& out, std::string& error) {
  backend_.DrawFrame();
  // Read before Present, after which a back buffer need not keep its picture.
  std::optional<engine::Image> shot = backend_.ReadWindow(&error);
  backend_.Present();
  if (!shot) return false;
  out = std::move(*shot);
  return true;
}

}  // namespace gallery
