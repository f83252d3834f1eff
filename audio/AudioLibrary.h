#pragma once
// Named sound sets for one scene. Asking for a name picks one clip of its set at random, never the
// same clip twice in a row, and now and then (as often as any one clip of the set) a clip of the
// shared any-sound pool instead, so repeated requests vary. Clips play as effects through the
// AudioManager; lengths are returned so callers can time what follows.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "audio/AudioManager.h"
#include "audio/ClipLoader.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Json.h"

namespace Quorvane {

// A library as a scene's data describes it: set names and the paths of their clips.
struct SoundSetDefinition {
  std::string Category;
  std::vector<std::string> Sounds;
  QV_FIELDS(Category, Sounds)
};

struct AudioLibraryDefinition {
  std::string AnyCategory;
  std::vector<SoundSetDefinition> Categories;
  QV_FIELDS(AnyCategory, Categories)
};

class AudioLibrary {
 public:
  using VolumeCategory = AudioManager::VolumeCategory;

  struct SoundInfo {
    std::string Category;
    // A slot may be null: a clip that was not found.
    std::vector<Engine::AudioClipPtr> Sounds;
    int LastSoundIndex = -1;
  };

  // `name` is the library object's name, used in its messages. The lookup is built here, once.
  AudioLibrary(std::string name, std::string anyCategory, std::vector<SoundInfo> categories);
  // Loads every clip of the definition; a clip that cannot be loaded leaves an empty slot.
  static std::unique_ptr<AudioLibrary> FromDefinition(std::string name, const AudioLibraryDefinition& definition,
                                                      ClipLoader& loader);

  AudioLibrary(const AudioLibrary&) = delete;
  AudioLibrary& operator=(const AudioLibrary&) = delete;

  const std::string& Name() const { return _name; }
  const std::string& AnyCategory() const { return _anyCategory; }
  const std::vector<SoundInfo>& Categories() const { return _categories; }
  bool HasAnySoundPool() const { return _anySounds != nullptr; }

  // None when the name has no set or the set has no clips.
  Engine::AudioClipPtr SelectClip(const std::string& sound);
  // Seconds of the clip started, 0 when none was.
  float PlaySound(const std::string& sound, VolumeCategory volumeCategory);
  // Picks every clip now, plays them one after another from the next frame on, and returns the sum
  // of their lengths at once.
  float PlaySounds(const std::vector<std::string>& soundList, VolumeCategory volumeCategory);
  void CancelSound(const std::string& sound);
  // Plays the clips one after another, starting next frame; each waits its own length before the
  // next. Empty slots are skipped without a wait.
  void PlaySoundList(std::vector<Engine::AudioClipPtr> sounds, VolumeCategory volumeCategory);

  // Once per frame: moves the running sound lists on.
  void Update(float deltaTime);
  int RunningSoundLists() const { return static_cast<int>(_lists.size()); }

 private:
  // Picks a clip index of the set, away from the one played last.
  static int PickAvoidingRepeat(int drawn, SoundInfo& set);

  struct SoundList {
    std::vector<Engine::AudioClipPtr> Sounds;
    VolumeCategory Category = VolumeCategory::Effects;
    std::size_t Next = 0;
    bool Started = false;
    double WaitLeft = 0.0;
  };
  // True once the list has nothing more to play or wait for.
  static bool Step(SoundList& list, float deltaTime);

  std::string _name;
  std::string _anyCategory;
  std::vector<SoundInfo> _categories;
  std::unordered_map<std::string, SoundInfo*> _soundLookup;
  SoundInfo* _anySounds = nullptr;
  int _lastAnySound = -1;
  std::vector<SoundList> _lists;
};

}  // namespace Quorvane
