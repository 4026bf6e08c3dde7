/*
 * Turns the scene into a DrawList: the cameras whose turn it is add their sprites' quads in depth
 * order, then the registered sources append their items. One static state holds the sources, the
 * latest list and the scratch buffers. The Draw system rebuilds that list in place, so the old
 * text strings are moved aside first and handed out again by TakeDrawString.
 */
#include "engine/render2d/draw_list.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render2d/camera.h"
#include "engine/render2d/screen.h"
#include "engine/render2d/sprite_renderer.h"
#include "engine/render2d/texture.h"

namespace engine {

namespace {

struct SourceEntry {
  int id;
  int layer;
  DrawSources::Source source;
};

// Kept from frame to frame, so that building a frame's list allocates nothing once warm.
struct Scratch {
  std::vector<std::shared_ptr<const SourceEntry>> sources;
  std::vector<SpriteRenderer*> renderers;
  std::vector<Camera*> cameras;
  std::vector<std::string> texts;  // the last list's text storage, in drawing order
  std::size_t nextText = 0;
};

struct DrawState {
  std::vector<std::shared_ptr<const SourceEntry>> sources;
  Scratch scratch;
  int nextId = 1;
  DrawList last;
  bool registered = false;
  bool resetHookAdded = false;
};

DrawState& State() {
  static DrawState state;
  return state;
}

void AppendSprite(const Camera& camera, const SpriteRenderer& r, DrawList& list) {
  if (!r.sprite || !r.sprite->texture || r.color.a <= 0) return;
  const Transform& t = r.transform();
  const Vec3 scale = t.lossyScale();
  const Vec2 size = r.drawSize();
  const float ppu = camera.pixelsPerWorldUnit();
  // The sign of the scale is dropped here and becomes a flip below. At 100 pixels per unit, a size
  // of 2 with scale -1.5 is 300 pixels wide and mirrored.
  const float w = size.x * std::abs(scale.x) * ppu;
  const float h = size.y * std::abs(scale.y) * ppu;
  if (w <= 0 || h <= 0) return;

  DrawQuad q;
  // Made for the camera's scale; the object's own scale (an animation) stretches it.
  const float rectWidth = r.sprite->rect.width;
  SetQuadPicture(q, r.sprite->texture, r.sprite->rect,
                 rectWidth > 0 ? size.x * ppu / rectWidth : 1);
  q.color = r.color;
  // A mirrored sprite turns about its pivot, so the pivot moves to the other side.
  q.flipX = r.flipX != (scale.x < 0);
  q.flipY = scale.y < 0;
  const Vec2 pivot = r.sprite->pivot;
  // The sprite's pivot counts up from the bottom and the quad's down from the top, so the
  // unflipped case inverts y: 0.25 becomes 0.75, but stays 0.25 when flipped.
  q.pivot = {q.flipX ? 1 - pivot.x : pivot.x, q.flipY ? pivot.y : 1 - pivot.y};
  const Vec3 at = camera.WorldToScreenPoint(t.position());
  const float topDownY = static_cast<float>(Screen::height()) - at.y;
  // Placed so that the pivot falls on the object's position, the point the rotation leaves fixed.
  q.dst = {at.x - q.pivot.x * w, topDownY - q.pivot.y * h, w, h};
  q.rotationDeg = -t.eulerZ();  // counter-clockwise in the world is clockwise negated on screen
  list.items.emplace_back(std::move(q));
}

}  // namespace

void SetQuadPicture(DrawQuad& quad, const std::shared_ptr<Texture>& texture, const Rect& src,
                    float scale) {
  quad.texture = texture ? texture->ShownAt(scale) : nullptr;
  quad.textureId = quad.texture ? quad.texture->id() : 0;
  quad.src = src;
  // A different texture may have another size, so src is rescaled by the ratio: in one twice as
  // wide, x 10 and width 20 become 20 and 40.
  if (quad.texture && quad.texture != texture && texture->width() > 0 && texture->height() > 0) {
    const float sx =
        static_cast<float>(quad.texture->width()) / static_cast<float>(texture->width());
    const float sy =
        static_cast<float>(quad.texture->height()) / static_cast<float>(texture->height());
    quad.src = {src.x * sx, src.y * sy, src.width * sx, src.height * sy};
  }
}

int DrawSources::Add(int layer, Source source) {
  DrawState& s = State();
  const int id = s.nextId++;
  s.sources.push_back(
      std::make_shared<const SourceEntry>(SourceEntry{id, layer, std::move(source)}));
  std::stable_sort(s.sources.begin(), s.sources.end(),
                   [](const auto& a, const auto& b) { return a->layer < b->layer; });
  EnsureDrawSystem();
  return id;
}

void DrawSources::Remove(int id) {
  std::erase_if(State().sources, [id](const auto& e) { return e->id == id; });
}

void DrawSources::AppendAll(DrawList& list) {
  // A snapshot: a source may add or remove sources while it runs.
  std::vector<std::shared_ptr<const SourceEntry>>& sources = State().scratch.sources;
  // The shared pointers keep an entry alive if it is removed during the run; it still gets its
  // call, and a source added meanwhile waits for the next list.
  sources.assign(State().sources.begin(), State().sources.end());
  for (const auto& e : sources) {
    if (e->source) e->source(list);
  }
  sources.clear();
}

DrawList BuildDrawList() {
  DrawList list;
  BuildDrawListInto(list);
  return list;
}

void BuildDrawListInto(DrawList& list) {
  Scratch& scratch = State().scratch;
  scratch.texts.clear();
  scratch.nextText = 0;
  // Must come before items is cleared, which would destroy the strings and their storage.
  for (DrawItem& item : list.items) {
    if (auto* t = std::get_if<DrawText>(&item)) scratch.texts.push_back(std::move(t->text));
  }
  list.clear = Color::Black();
  list.items.clear();
  bool cleared = false;
  SpriteRenderer::ActiveInDrawOrder(scratch.renderers);
  const std::vector<SpriteRenderer*>& renderers = scratch.renderers;
  Camera::ActiveByDepth(scratch.cameras);
  for (Camera* camera : scratch.cameras) {
    // Asking uses up a pending Render() request, so a separate BuildDrawList() call takes it away
    // from the next Draw phase.
    if (!camera->TakeDrawTurn()) continue;
    if (!cleared) {
      // The first camera drawn sets the clear colour for the whole screen; if none draws, it stays
      // black.
      list.clear = camera->backgroundColor;
      cleared = true;
    }
    for (const SpriteRenderer* r : renderers) AppendSprite(*camera, *r, list);
  }
  DrawSources::AppendAll(list);
}

std::string TakeDrawString() {
  Scratch& scratch = State().scratch;
  if (scratch.nextText >= scratch.texts.size()) return {};
  std::string text = std::move(scratch.texts[scratch.nextText++]);
  // Clearing leaves the string empty but normally keeps its capacity for the caller to fill.
  text.clear();
  return text;
}

// The reference is to one lasting object that each Draw phase overwrites, so a caller that
// compares frames needs a copy.
const DrawList& LastDrawList() {
  return State().last;
}

void EnsureDrawSystem() {
  DrawState& s = State();
  // The hook is added once and is not undone by a reset, while registered is, so the next use
  // after a reset adds the system to the engine again.
  if (!s.resetHookAdded) {
    s.resetHookAdded = true;
    Engine::AddResetHook([] {
      State().registered = false;
      State().last = {};
      State().sources.clear();
    });
  }
  if (s.registered) return;
  s.registered = true;
  Engine::Current().AddSystem(Engine::Phase::Draw, [] { BuildDrawListInto(State().last); });
}

}  // namespace engine
