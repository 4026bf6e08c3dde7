/*
 * Opens the SDL parts one after another and records each success in a flag or pointer. The
 * destructor closes whatever is recorded, in reverse order, so Open can return at the first
 * failure without cleaning up.
 */
#include "bare_sdl_session.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <SDL2/SDL_ttf.h>

namespace bench {
namespace {

bool Fail(std::string& error, const char* reason) {
  error = reason;
  return false;
}

}  // namespace

BareSdlSession::~BareSdlSession() {
  if (audio_) Mix_CloseAudio();
  // Fonts must be closed before TTF_Quit, and the renderer destroyed before its window.
  if (font_) TTF_CloseFont(font_);
  if (ttf_) TTF_Quit();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (sdl_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_AUDIO);
}

// Call it once per object: a second call would overwrite the handles the destructor needs.
bool BareSdlSession::Open(int width, int height, const std::string& fontPath, int fontSize,
                          std::string& error) {
  sdl_ = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_AUDIO) == 0;
  if (!sdl_) return Fail(error, SDL_GetError());
  window_ = SDL_CreateWindow("bench", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                             height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) return Fail(error, SDL_GetError());
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  // Machines without an accelerated renderer fall back to software, here without asking for vsync.
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) return Fail(error, SDL_GetError());
  ttf_ = TTF_Init() == 0;
  if (!ttf_) return Fail(error, TTF_GetError());
  font_ = TTF_OpenFont(fontPath.c_str(), fontSize);
  if (!font_) return Fail(error, TTF_GetError());
  audio_ = Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
  if (!audio_) return Fail(error, Mix_GetError());
  return true;
}

}  // namespace bench
