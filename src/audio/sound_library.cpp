/*
 * Answers clip requests with a random pick from a map that is built once, when the component
 * wakes. soundGroups must therefore be filled before Awake; later changes to it do not reach the
 * map.
 */
#include "audio/sound_library.h"

#include <string>

#include "audio/sound_names.h"
#include "engine/log/log.h"
#include "engine/platform/random.h"

namespace lastpiece {
// SoundName checks its index against kSoundCount and then reads the array, so the two sizes have
// to agree.
static_assert(kSoundNames.size() == SoundLibrary::kSoundCount);

const char* SoundLibrary::SoundName(Sound sound) {
  const int value = static_cast<int>(sound);
  if (value < 0 || value >= kSoundCount) return "";
  return kSoundNames[static_cast<std::size_t>(value)].data();  // names are literals
}

std::shared_ptr<const engine::AudioClip> SoundLibrary::GetClipFromType(Sound soundType) const {
  const auto found = _groupDictionary.find(soundType);
  // An identifier without a group and one with an empty group both give null, and the random pick
  // below is never asked to choose among zero clips.
  if (found == _groupDictionary.end() || found->second.empty()) return nullptr;
  const int count = static_cast<int>(found->second.size());
  return found->second[static_cast<std::size_t>(engine::Random::Range(0, count))];
}

void SoundLibrary::Awake() {
  for (const SoundGroup& group : soundGroups) {
    // A repeated identifier is a data error; the first group keeps its place.
    if (!_groupDictionary.emplace(group.soundType, group.sounds).second) {
      engine::Log::Error(std::string("SoundLibrary: more than one group for sound ") +
                         SoundName(group.soundType) + "; the first one is used");
    }
  }
}

}  // namespace lastpiece
