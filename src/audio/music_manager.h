#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "foundation/singleton_mono_behavior.h"

namespace lastpiece {

// Chooses the music of each screen: a random menu theme on "Start", a random game theme on
// "Game". It must stay enabled across screen changes to hear them, so it belongs on the kept
// audio object.
class MusicManager : public SingletonMonoBehavior<MusicManager> {
 public:
  enum class MusicTheme : int { Menu = 0, Game = 1 };

  // Plays the music of the screen whose music was chosen last.
  void PlayMusic();
  // Crossfades to a random clip of the theme's list.
  void PlayMusic(MusicTheme musicTheme);

  // Screen data.
  std::vector<std::shared_ptr<const engine::AudioClip>> menuThemes;
  std::vector<std::shared_ptr<const engine::AudioClip>> mainThemes;
  float _musicFadeDuration = 1.0f;  // seconds

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnScreenLoaded();

  std::string _sceneName;
  int _screenListener = 0;
};

}  // namespace lastpiece
