/*
 * Looks up clips by sound name and plays them singly or as timed lists. PlaySound starts its clip
 * at once, whereas PlaySounds only queues a list that Update, called once per frame, carries
 * forward through Step. Lists do not wait for each other, so several can sound together.
 */
#include "pilferwatch/game/SoundCategory.h"

#include "engine/base/Log.h"

namespace Quorvane::Pilferwatch {

using Engine::AudioClipPtr;
using Engine::Log;

SoundCategory::SoundCategory(std::string categoryName, std::vector<SoundInfo> categories)
    : CategoryName(std::move(categoryName)), Categories(std::move(categories)) {
  // Reads the member, because the parameter of nearly the same name has already been moved from.
  for (const auto& info : Categories) _soundLookup.insert_or_assign(info.Category, info.sound);
}

AudioClipPtr SoundCategory::Clip(const std::string& sound) const {
  const auto it = _soundLookup.find(sound);
  return it == _soundLookup.end() ? nullptr : it->second;
}

AudioClipPtr SoundCategory::Resolve(const std::string& sound) const {
  const auto it = _soundLookup.find(sound);
  if (it == _soundLookup.end()) {
    Log::Warning("Category {0} has no sound {1}", CategoryName, sound);
    return nullptr;
  }
  if (!it->second) Log::Warning("Category {0} has a null sound clip for sound {1}", CategoryName, sound);
  return it->second;
}

float SoundCategory::PlaySound(const std::string& sound, VolumeCategory volumeCategory) {
  AudioClipPtr clip = Resolve(sound);
  if (!clip) return 0.0f;
  AudioManager::PlaySFX(clip, volumeCategory);
  return static_cast<float>(clip->Length());
}

float SoundCategory::PlaySounds(const std::vector<std::string>& soundList, VolumeCategory volumeCategory) {
  SoundList list;
  list.Category = volumeCategory;
  list.Sounds.reserve(soundList.size());
  double total = 0.0;
  for (const auto& sound : soundList) {
    // Names are resolved now, so warnings appear at the call. A null clip stays in the list, adds
    // nothing to the sum and is skipped by Step.
    AudioClipPtr clip = Resolve(sound);
    if (clip) total += clip->Length();
    list.Sounds.push_back(std::move(clip));
  }
  _lists.push_back(std::move(list));
  return static_cast<float>(total);
}

bool SoundCategory::Step(SoundList& list, float deltaTime) {
  if (!list.Started) {
    // Started during a frame: the first clip sounds on the next one.
    list.Started = true;
  } else {
    // With a 0.5 s clip and 0.2 s frames the wait goes 0.3, 0.1, -0.1, and the next clip starts on
    // the third frame. The overrun is not carried over, so a list can last longer than the sum
    // PlaySounds returned.
    list.WaitLeft -= deltaTime;
    if (list.WaitLeft > 0.0) return false;
  }
  while (list.Next < list.Sounds.size()) {
    const AudioClipPtr& clip = list.Sounds[list.Next++];
    if (!clip) continue;
    AudioManager::PlaySFX(clip, list.Category);
    list.WaitLeft = clip->Length();
    return false;
  }
  // Reached only after the last clip's wait has run out, so a list counts as running until then.
  return true;
}

void SoundCategory::Update(float deltaTime) {
  // Closes gaps in place and keeps the order: if B of A, B, C ends, C moves to slot 1 and the size
  // becomes 2. The index test avoids moving a list onto itself.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < _lists.size(); ++i) {
    if (Step(_lists[i], deltaTime)) continue;
    if (kept != i) _lists[kept] = std::move(_lists[i]);
    ++kept;
  }
  _lists.resize(kept);
}

}  // namespace Quorvane::Pilferwatch
