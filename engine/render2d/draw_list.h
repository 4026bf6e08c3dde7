#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Texture;

// A textured rectangle. Coordinates are screen pixels with a TOP-left origin (y down), as
// back ends draw.
struct DrawQuad {
  uint64_t textureId = 0;            // 0: no texture, a plain colour rectangle
  std::shared_ptr<Texture> texture;  // may be null with textureId 0
  Rect src;                          // texture pixels, top-left origin
  Rect dst;                          // before rotation
  float rotationDeg = 0;             // clockwise on screen, about the pivot
  Vec2 pivot{0.5f, 0.5f};            // fraction of dst from its top-left corner
  Color color;                       // multiplies the texture, alpha included
  bool flipX = false;
  bool flipY = false;
  // Below 1 only part of the quad shows: the part swept clockwise about the quad's centre,
  // starting radialStartDeg clockwise from 12 o'clock, through this fraction of a full turn.
  float radialFill = 1;
  float radialStartDeg = 0;

  bool operator==(const DrawQuad&) const = default;
};

// One line of UI text.
struct DrawText {
  std::string text;  // UTF-8
  Rect dst;          // the label's box, screen pixels, top-left origin
  float fontSize = 32;
  Color color;
  Vec2 alignment{0.5f, 0.5f};  // 0, 0.5 or 1 from the left and from the top of dst
  bool bold = false;

  bool operator==(const DrawText&) const = default;
};

using DrawItem = std::variant<DrawQuad, DrawText>;

// What a back end draws for one frame: clear to a colour, then the items in order.
struct DrawList {
  Color clear = Color::Black();
  std::vector<DrawItem> items;

  // Equal lists draw the same picture, so a back end may keep what it presented last.
  bool operator==(const DrawList&) const = default;
};

// Contributors appending items after the world's sprites (the UI canvases). Sources run in
// ascending layer order; equal layers in the order added. An engine reset drops them all.
class DrawSources {
 public:
  using Source = std::function<void(DrawList&)>;
  static int Add(int layer, Source source);
  static void Remove(int id);
  static void AppendAll(DrawList& list);
};

// Points the quad at the texture made for `scale` (screen pixels per design pixel as the
// picture is shown when no animation scales it), with `src` (design pixels) turned into the
// pixels of that texture.
void SetQuadPicture(DrawQuad& quad, const std::shared_ptr<Texture>& texture, const Rect& src,
                    float scale);

// The world through each drawn camera (by depth), then the added sources.
DrawList BuildDrawList();
// The same into `list`, keeping its storage.
void BuildDrawListInto(DrawList& list);
// While a list is built into: an empty string with the storage of the list's earlier text in
// the same place, so a steady frame allocates nothing for its text.
std::string TakeDrawString();
// The list the Draw phase of the latest frame built; back ends render it after each Step.
const DrawList& LastDrawList();
// Registers the Draw-phase system unless it already runs.
void EnsureDrawSystem();

}  // namespace engine
