/*
 * Picks clips from named sets and hands them to the AudioManager to play. The lookup from name to
 * set is built once, on waking or at the first request, and points into the category list.
 * SelectClip makes the random choice for both PlaySound and PlaySounds; the latter picks
 * everything at once and leaves the playing to a routine. Each set remembers its last clip, and
 * the shared pool has a memory of its own.
 */
#include "audio/AudioLibrary.h"

#include <algorithm>
#include <cctype>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Application.h"

namespace Quorvane {
namespace {

using Engine::AudioClipPtr;
using Engine::Log;
using Engine::Random;

// Empty text counts as blank too. The unsigned char matters because isspace is undefined for
// negative values.
bool IsBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

// A library that sits on no object has no name to ask for, so messages fall back to a fixed one.
std::string AudioLibrary::LibraryName() const { return OwnerObject() != nullptr ? Name() : std::string("AudioLibrary"); }

void AudioLibrary::BuildLookup() {
  // SelectClip and CancelSound call this as well, so they work before the library has woken.
  if (_built) return;
  _built = true;
  _soundLookup.reserve(_categories.size());
  for (std::size_t i = 0; i < _categories.size(); ++i) {
    SoundInfo& set = _categories[i];
    // With two sets of the same name the first one wins, and the later one cannot be reached by
    // name.
    if (_soundLookup.contains(set.Category)) continue;
    Log::Info("Category {0} = {1}", i, set.Category);
    // Stores a pointer into _categories, so that vector must not grow or be reordered once the
    // lookup is built.
    _soundLookup.emplace(set.Category, &set);
  }
  // A blank name means that no pool is wanted, which is not an error.
  if (!IsBlank(_anyCategory)) {
    const auto it = _soundLookup.find(_anyCategory);
    if (it != _soundLookup.end()) {
      _anySounds = it->second;
    } else {
      // A set-up fault of the scene, but the named sets still work: play on without a pool.
      Log::Error("Library {0} has no set {1} for its any-sound pool; it plays without one", LibraryName(),
                 _anyCategory);
    }
    _lastAnySound = -1;
  }
}

AudioLibrary* AudioLibrary::AddFromDefinition(Engine::Object& object, const AudioLibraryDefinition& definition,
                                              ClipLoader& loader) {
  std::vector<SoundInfo> categories;
  categories.reserve(definition.Categories.size());
  for (const auto& setDefinition : definition.Categories) {
    SoundInfo set;
    set.Category = setDefinition.Category;
    // A null clip is kept as a slot, so it still takes part in the draw and SelectClip may return
    // it.
    for (const auto& path : setDefinition.Sounds) set.Sounds.push_back(loader.Load(path));
    categories.push_back(std::move(set));
  }
  return object.AddComponent<AudioLibrary>(definition.AnyCategory, std::move(categories));
}

// Needs a set with at least one clip and drawn within 0..n-1. With 3 clips and 2 played last,
// drawing 2 again gives (2 + 1) % 3 = 0. A set of one clip has to repeat: (0 + 1) % 1 is 0.
int AudioLibrary::PickAvoidingRepeat(int drawn, SoundInfo& set) {
  const int n = static_cast<int>(set.Sounds.size());
  if (drawn == set.LastSoundIndex) drawn = (drawn + 1) % n;
  set.LastSoundIndex = drawn;
  return drawn;
}

AudioClipPtr AudioLibrary::SelectClip(const std::string& sound) {
  BuildLookup();
  const auto it = _soundLookup.find(sound);
  if (it == _soundLookup.end()) {
    Log::Info("Failed to look up sound {0}", sound);
    return nullptr;
  }
  SoundInfo* set = it->second;
  if (set == nullptr) {
    Log::Error("Sound category {0} has a null sound info", sound);
    return nullptr;
  }
  const int n = static_cast<int>(set->Sounds.size());
  if (n < 1) {
    Log::Warning("Library {0} has no sounds for {1}.", LibraryName(), sound);
    return nullptr;
  }

  // One outcome more than the set has clips: that one goes to the pool, as often as any clip.
  const int k = Random::Range(0, n + 1);
  // With 4 clips k runs from 0 to 4, and 4 means the pool, a chance of 1 in 5. A pool pick leaves
  // the set's own last index alone.
  if (k < n) return set->Sounds[static_cast<std::size_t>(PickAvoidingRepeat(k, *set))];

  const int m = _anySounds != nullptr ? static_cast<int>(_anySounds->Sounds.size()) : 0;
  if (m >= 1) {
    int j = Random::Range(0, m);
    // One memory serves the pool for all sets, so two different names do not draw the same pool
    // clip in a row.
    if (j == _lastAnySound) j = (j + 1) % m;
    _lastAnySound = j;
    return _anySounds->Sounds[static_cast<std::size_t>(j)];
  }
  // Without a usable pool the extra outcome is drawn again among the set's own clips.
  return set->Sounds[static_cast<std::size_t>(PickAvoidingRepeat(Random::Range(0, n), *set))];
}

float AudioLibrary::PlaySound(const std::string& sound, VolumeCategory volumeCategory) {
  AudioClipPtr clip = SelectClip(sound);
  if (!clip) {
    Log::Warning("Library {0} has a null sound clip for sound {1}", LibraryName(), sound);
    return 0.0f;
  }
  AudioManager::PlaySFX(clip, volumeCategory);
  // The length is returned whether or not the manager had a free channel for the clip.
  return static_cast<float>(clip->Length());
}

float AudioLibrary::PlaySounds(const std::vector<std::string>& soundList, VolumeCategory volumeCategory) {
  std::vector<AudioClipPtr> clips(soundList.size());
  float total = 0.0f;
  for (std::size_t i = 0; i < soundList.size(); ++i) {
    clips[i] = SelectClip(soundList[i]);
    if (clips[i]) {
      // Null clips add nothing, in step with the routine, which skips them without waiting: 1.5 s,
      // null and 2 s give 3.5.
      total += static_cast<float>(clips[i]->Length());
    } else {
      Log::Warning("Library {0} has a null sound clip for sound {1}", LibraryName(), soundList[i]);
    }
  }
  // The routine needs an application's frames to move on. The sum is returned all the same, so the
  // caller's timing holds.
  if (Engine::Application::Current() == nullptr) {
    Log::Error("Library {0} cannot play a sound list without a running application", LibraryName());
    return total;
  }
  StartRoutine(PlaySoundList(std::move(clips), volumeCategory));
  return total;
}

void AudioLibrary::CancelSound(const std::string& sound) {
  BuildLookup();
  const auto it = _soundLookup.find(sound);
  if (it == _soundLookup.end()) {
    Log::Warning("Library {0} has no sound {1}", LibraryName(), sound);
    return;
  }
  if (it->second == nullptr) {
    Log::Warning("Library {0} has a null sound set {1}", LibraryName(), sound);
    return;
  }
  // Which clip was picked is not looked up, so each clip of the set is cancelled; those not
  // playing, and null slots, are ignored.
  for (const auto& clip : it->second->Sounds) AudioManager::CancelSFX(clip);
}

// The parameters are taken by value because the routine outlives the call that started it;
// references could dangle after the first wait.
Engine::Routine AudioLibrary::PlaySoundList(std::vector<AudioClipPtr> sounds, VolumeCategory volumeCategory) {
  co_await Engine::NextFrame{};
  for (const AudioClipPtr& clip : sounds) {
    if (!clip) continue;
    AudioManager::PlaySFX(clip, volumeCategory);
    co_await Engine::WaitForSeconds(clip->Length());
  }
}

}  // namespace Quorvane
