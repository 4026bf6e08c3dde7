#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace lastpiece {

// The game's sounds by identifier: each identifier names a group of interchangeable clips.
class SoundLibrary : public engine::Behaviour {
 public:
  enum class Sound : int {
    None = 0,
    AppButtonQuickClick = 1,
    PowerDrillSwitchButtonHit01 = 2,
    PowerDrillSwitchButtonHit03 = 3,
    QuietBellHit = 4,
    JingleLevelCompleted = 5,
    PieceDrop = 6,
    PieceMove = 7,
    LevelCompleteRingMagicalSparkle = 8,
    StreamCountdown10s = 9,
    ButtonClick01 = 10,
    ButtonClick02 = 11,
    ButtonClick03 = 12,
    ButtonClick04 = 13,
    AchievementClaimed = 14,
    SelectingChessPiece = 15,
  };
  static constexpr int kSoundCount = 16;

  struct SoundGroup {
    Sound soundType = Sound::None;
    std::vector<std::shared_ptr<const engine::AudioClip>> sounds;
  };

  // The identifier's name as written in code and content ("PieceMove"); empty outside 0..15.
  static const char* SoundName(Sound sound);

  // A clip of the identifier's group chosen uniformly at random; null without a group.
  std::shared_ptr<const engine::AudioClip> GetClipFromType(Sound soundType) const;

  // Screen data, read once when the library wakes.
  std::vector<SoundGroup> soundGroups;

 protected:
  void Awake() override;

 private:
  std::map<Sound, std::vector<std::shared_ptr<const engine::AudioClip>>> _groupDictionary;
};

}  // namespace lastpiece
