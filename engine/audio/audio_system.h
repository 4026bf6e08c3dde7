#pragma once

namespace engine {

// Keeps the current mixer advancing with the frame clock: once per frame, first thing in the
// input phase, by the frame's real duration. Audio sources call it when they wake; it stays in
// place across engine resets, and a reset also replaces a silent mixer with a fresh one.
void EnsureAudioSystem();

}  // namespace engine
