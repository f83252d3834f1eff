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
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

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

// A component: its object's name names it in messages, and its sound lists are routines that end
// when the library is disabled or destroyed.
class AudioLibrary : public Engine::Component {
 public:
  using VolumeCategory = AudioManager::VolumeCategory;

  struct SoundInfo {
    std::string Category;
    // A slot may be null: a clip that was not found.
    std::vector<Engine::AudioClipPtr> Sounds;
    int LastSoundIndex = -1;
  };

  // The sets as the scene sets them up; the lookup is built from them once, when the library wakes.
  AudioLibrary(std::string anyCategory, std::vector<SoundInfo> categories)
      : _anyCategory(std::move(anyCategory)), _categories(std::move(categories)) {}
  // Loads every clip of the definition onto a new library on `object`; a clip that cannot be
  // loaded leaves an empty slot.
  static AudioLibrary* AddFromDefinition(Engine::Object& object, const AudioLibraryDefinition& definition,
                                         ClipLoader& loader);

  const std::string& AnyCategory() const { return _anyCategory; }
  const std::vector<SoundInfo>& Categories() const { return _categories; }
  bool HasAnySoundPool() const { return _anySounds != nullptr; }

  // None when the name has no set or the set has no clips.
  Engine::AudioClipPtr SelectClip(const std::string& sound);
  // Seconds of the clip started, 0 when none was.
  float PlaySound(const std::string& sound, VolumeCategory volumeCategory);
  // Picks every clip now, starts PlaySoundList with them, and returns the sum of their lengths at
  // once, before anything has sounded.
  float PlaySounds(const std::vector<std::string>& soundList, VolumeCategory volumeCategory);
  void CancelSound(const std::string& sound);
  // Waits a frame, then plays the clips one after another, each waiting its own length before the
  // next. Empty slots are skipped without a wait.
  Engine::Routine PlaySoundList(std::vector<Engine::AudioClipPtr> sounds, VolumeCategory volumeCategory);

 protected:
  void Awake() override { BuildLookup(); }

 private:
  void BuildLookup();
  std::string LibraryName() const;
  // Picks a clip index of the set, away from the one played last.
  static int PickAvoidingRepeat(int drawn, SoundInfo& set);

  std::string _anyCategory;
  std::vector<SoundInfo> _categories;
  bool _built = false;
  std::unordered_map<std::string, SoundInfo*> _soundLookup;
  SoundInfo* _anySounds = nullptr;
  int _lastAnySound = -1;
};

}  // namespace Quorvane
