#pragma once
// One clue sound set ("MODERN", "CLASSIC"): a table from sound name to clip. Plays one sound at
// once or a list one after another, through the audio manager.
#include <string>
#include <unordered_map>
#include <vector>

#include "audio/AudioManager.h"
#include "engine/audio/AudioClip.h"

namespace Quorvane::Pilferwatch {

class SoundCategory {
 public:
  using VolumeCategory = AudioManager::VolumeCategory;

  struct SoundInfo {
    std::string Category;  // the sound name, e.g. "FLOOR"
    Engine::AudioClipPtr sound;  // null: the clip could not be loaded
  };

  // The lookup is built here, in order; a repeated name keeps the later clip.
  SoundCategory(std::string categoryName, std::vector<SoundInfo> categories);

  const std::string CategoryName;
  const std::vector<SoundInfo> Categories;

  // Is the name in the set (its clip may still be null)?
  bool HasSound(const std::string& sound) const { return _soundLookup.contains(sound); }
  // Null for a missing name or an empty slot.
  Engine::AudioClipPtr Clip(const std::string& sound) const;

  // Seconds of the clip started; 0 (with a warning) for a missing name or clip.
  float PlaySound(const std::string& sound, VolumeCategory volumeCategory);
  // Plays the clips one after another from the next frame on, each waiting its own length, and
  // returns the sum of the lengths of the clips it found.
  float PlaySounds(const std::vector<std::string>& soundList, VolumeCategory volumeCategory);

  // Once per frame: moves the running lists on.
  void Update(float deltaTime);
  int RunningSoundLists() const { return static_cast<int>(_lists.size()); }

 private:
  // The clip of a name, warning about what is missing.
  Engine::AudioClipPtr Resolve(const std::string& sound) const;

  struct SoundList {
    std::vector<Engine::AudioClipPtr> Sounds;
    VolumeCategory Category = VolumeCategory::Effects;
    std::size_t Next = 0;
    bool Started = false;
    double WaitLeft = 0.0;
  };
  // True once the list has nothing left to play or wait for.
  static bool Step(SoundList& list, float deltaTime);

  std::unordered_map<std::string, Engine::AudioClipPtr> _soundLookup;
  std::vector<SoundList> _lists;
};

}  // namespace Quorvane::Pilferwatch
