/*
 * Turns fed pointer and key states into edges that stay constant for a whole frame. Feed calls
 * collect edges in each Button, BeginFrame publishes them, and the queries read the published
 * ones. The held state is not buffered and changes as soon as it is fed.
 */
#include "engine/core/input.h"

#include <array>

namespace engine {
namespace {

// Edges fed since the last frame start become the frame's edges at BeginFrame.
struct Button {
  bool held = false;
  bool fedDown = false, fedUp = false;
  bool down = false, up = false;

  // Only a change counts, so feeding held = true repeatedly gives one down edge.
  void Feed(bool h) {
    if (h && !held) fedDown = true;
    if (!h && held) fedUp = true;
    held = h;
  }
  void BeginFrame() {
    down = fedDown;
    up = fedUp;
    fedDown = fedUp = false;
  }
};

struct State {
  Vec2 pointer;
  Button pointerButton;
  std::array<Button, static_cast<size_t>(Key::Count)> keys;
};

State& S() {
  static State state;
  return state;
}

Button& KeyButton(Key k) {
  return S().keys[static_cast<size_t>(k)];
}

}  // namespace

Vec2 Input::pointerPosition() {
  return S().pointer;
}
bool Input::pointerHeld() {
  return S().pointerButton.held;
}
bool Input::pointerDown() {
  return S().pointerButton.down;
}
bool Input::pointerUp() {
  return S().pointerButton.up;
}
bool Input::keyDown(Key k) {
  // Key::Count is the array's size, not a key; indexing with it would read past the end.
  return k != Key::Count && KeyButton(k).down;
}
bool Input::keyUp(Key k) {
  return k != Key::Count && KeyButton(k).up;
}
bool Input::key(Key k) {
  return k != Key::Count && KeyButton(k).held;
}

void Input::FeedPointer(Vec2 position, bool held) {
  S().pointer = position;
  S().pointerButton.Feed(held);
}

void Input::FeedKey(Key k, bool held) {
  if (k != Key::Count) KeyButton(k).Feed(held);
}

void Input::BeginFrame() {
  S().pointerButton.BeginFrame();
  for (Button& b : S().keys) b.BeginFrame();
}

// Held states are forgotten too, so a key still fed as held afterwards counts as a new press.
void Input::Reset() {
  S() = State{};
}

}  // namespace engine
