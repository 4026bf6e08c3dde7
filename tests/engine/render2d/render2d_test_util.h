/*
 * Builders for the cameras, sprites and sprite objects that the 2D tests share. The objects they
 * create go into the current scene, so tests make a HeadlessRuntime first; the returned component
 * is there for further changes.
 */
#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/gfx/image.h"
#include "engine/render2d/camera.h"
#include "engine/render2d/sprite.h"
#include "engine/render2d/sprite_renderer.h"
#include "engine/render2d/texture.h"

namespace engine::testing2d {

// A main camera at (x, y, -10).
inline Camera* MakeMainCamera(float orthographicSize = 5, Vec2 at = {}) {
  GameObject* go = GameObject::Create("Main Camera");
  go->tag = "MainCamera";
  go->transform().SetPosition({at.x, at.y, -10});
  auto* camera = go->AddComponent<Camera>();
  camera->orthographicSize = orthographicSize;
  return camera;
}

// The world size is pixels divided by ppu: 50 pixels at 50 per unit make one unit.
inline SpritePtr SolidSprite(int w, int h, Rgba8 colour, float ppu = 100,
                             Vec2 pivot = {0.5f, 0.5f}) {
  return MakeSprite(Texture::FromImage("solid", Image(w, h, colour)), ppu, pivot);
}

// A null sprite is accepted and gives a renderer with nothing to show.
inline SpriteRenderer* MakeSpriteObject(const std::string& name, Vec2 at, SpritePtr sprite,
                                        int sortingOrder = 0) {
  GameObject* go = GameObject::Create(name);
  go->transform().SetPosition({at.x, at.y, 0});
  auto* r = go->AddComponent<SpriteRenderer>();
  r->sprite = std::move(sprite);
  r->sortingOrder = sortingOrder;
  return r;
}

}  // namespace engine::testing2d
