#pragma once

#include "engine/core/math.h"
#include "engine/gfx/image.h"

namespace engine {

// Antialiased shapes, drawn "over" what the image holds. Every shape is described by a signed
// distance (negative inside) evaluated at pixel centres; coverage ramps over one pixel at the
// edge. Coordinates are in pixels with y growing downwards, as in Image.

struct PanelStyle {
  float cornerRadius = 0;
  Color fill = Color::White();
  float borderWidth = 0;  // drawn inside the area; 0 for none
  Color border = Color::Black();
};

// A rounded rectangle filling area, with an optional border along its inside edge.
void DrawPanel(Image& image, PixelRect area, const PanelStyle& style);

void FillCircle(Image& image, Vec2 centre, float radius, Color color);

// A ring whose outer edge is at outerRadius and which is thickness wide.
void DrawRing(Image& image, Vec2 centre, float outerRadius, float thickness, Color color);

struct StarShape {
  Vec2 centre;
  int points = 5;
  float innerRadius = 0;
  float outerRadius = 0;
  float rotationDegrees = 0;  // 0: the first point straight up; positive turns clockwise
};

void FillStar(Image& image, const StarShape& star, Color color);

// An arrow pointing to +x (right), so a caller can turn the picture toward any target.
struct ArrowShape {
  Vec2 tail;         // middle of the shaft's back end
  float length = 0;  // tail to tip
  float shaftWidth = 0;
  float headLength = 0;
  float headWidth = 0;
};

void FillArrow(Image& image, const ArrowShape& arrow, Color color);

// A tick with round ends, fitted in a size x size box around centre.
struct CheckMarkShape {
  Vec2 centre;
  float size = 0;
  float strokeWidth = 0;
};

void DrawCheckMark(Image& image, const CheckMarkShape& check, Color color);

}  // namespace engine
