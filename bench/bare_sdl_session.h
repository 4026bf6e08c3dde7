#pragma once

// What a hand-written SDL2 program opens before it draws anything: the video and audio
// subsystems, a window with a renderer, SDL_ttf with the UI font and SDL_mixer. The bare side of
// the benchmarks against our back end.
#include <string>

struct SDL_Renderer;
struct SDL_Window;
typedef struct _TTF_Font TTF_Font;

namespace bench {

class BareSdlSession {
 public:
  BareSdlSession() = default;
  BareSdlSession(const BareSdlSession&) = delete;
  BareSdlSession& operator=(const BareSdlSession&) = delete;
  ~BareSdlSession();

  // Opens all of it for a window of width x height with the font file at fontSize; false, with
  // the reason in `error`, when any part cannot open (what did stays open until destruction).
  bool Open(int width, int height, const std::string& fontPath, int fontSize, std::string& error);

  SDL_Renderer* renderer() const { return renderer_; }
  TTF_Font* font() const { return font_; }

 private:
  bool sdl_ = false;
  bool ttf_ = false;
  bool audio_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  TTF_Font* font_ = nullptr;
};

}  // namespace bench
