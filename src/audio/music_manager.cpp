/*
 * Picks the music to play from the name of the active screen. While enabled it listens for loaded
 * screens, and when the active name differs from the remembered one it hands a random clip of the
 * matching list to AudioManager, which crossfades to it. Enabling stores the current name without
 * playing anything, so the first music needs a screen change or a direct call of PlayMusic.
 */
#include "audio/music_manager.h"

#include "audio/audio_manager.h"
#include "engine/core/screens.h"
#include "engine/log/log.h"
#include "engine/platform/random.h"
#include "puzzle/scene_indexes.h"

namespace lastpiece {
void MusicManager::OnEnable() {
  engine::ScreenManager& screens = engine::ScreenManager::Get();
  _sceneName = screens.activeScreenName();
  _screenListener =
      screens.AddScreenLoadedListener([this](int, const std::string&) { OnScreenLoaded(); });
}

void MusicManager::OnDisable() {
  // The listener captures a bare this, so it must not stay registered once the component is gone.
  engine::ScreenManager::Get().RemoveScreenLoadedListener(_screenListener);
  _screenListener = 0;
}

void MusicManager::OnScreenLoaded() {
  // The active screen counts, not the one the notification names.
  const std::string active = engine::ScreenManager::Get().activeScreenName();
  // A load that leaves the same screen active ends here, so the running music is not restarted.
  if (active == _sceneName) return;
  _sceneName = active;
  PlayMusic();
}

void MusicManager::PlayMusic() {
  if (_sceneName == SceneName(SceneIndexes::START_SCREEN)) {
    PlayMusic(MusicTheme::Menu);
  } else if (_sceneName == SceneName(SceneIndexes::GAME_SCREEN)) {
    PlayMusic(MusicTheme::Game);
  }
}

void MusicManager::PlayMusic(MusicTheme musicTheme) {
  const std::vector<std::shared_ptr<const engine::AudioClip>>* themes = nullptr;
  if (musicTheme == MusicTheme::Menu) {
    themes = &menuThemes;
  } else if (musicTheme == MusicTheme::Game) {
    themes = &mainThemes;
  }
  if (themes == nullptr) return;
  if (themes->empty()) {
    engine::Log::Warning("MusicManager: no music for this screen");
    return;
  }
  // The upper bound must be exclusive for the index to stay valid: three themes give 0, 1 or 2.
  const int index = engine::Random::Range(0, static_cast<int>(themes->size()));
  AudioManager::Instance()->PlayMusic((*themes)[static_cast<std::size_t>(index)],
                                      _musicFadeDuration);
}

}  // namespace lastpiece
