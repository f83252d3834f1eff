/*
 * Builds sound sets from a manifest and plays sounds by name through whichever set is active.
 * Clips are loaded set by set in manifest order, so the first set listed becomes the default.
 * Playing and captions go through one pointer into the set list, which switching by name moves;
 * the frame update ignores that pointer and reaches every set.
 */
#include "pilferwatch/game/SoundLibrary.h"

#include "engine/base/Log.h"

namespace Quorvane::Pilferwatch {

using Engine::Log;

SoundLibrary::SoundLibrary(std::vector<SoundCategory> categories) : _categories(std::move(categories)) {
  // The address is taken once the vector sits in its member. Adding or removing sets later could
  // move the elements and leave _active dangling.
  if (!_categories.empty()) _active = &_categories.front();
}

std::unique_ptr<SoundLibrary> SoundLibrary::FromManifest(const SoundManifest& manifest, ClipLoader& loader) {
  std::vector<SoundCategory> categories;
  categories.reserve(manifest.sets.size());
  for (const auto& set : manifest.sets) {
    std::vector<SoundCategory::SoundInfo> sounds;
    sounds.reserve(set.sounds.size());
    for (const auto& entry : set.sounds) sounds.push_back({entry.name, loader.Load(entry.file)});
    categories.emplace_back(set.name, std::move(sounds));
  }
  return std::make_unique<SoundLibrary>(std::move(categories));
}

std::unique_ptr<SoundLibrary> SoundLibrary::FromManifestText(std::string_view manifestText, ClipLoader& loader) {
  std::string error;
  auto manifest = Engine::Json::FromText<SoundManifest>(manifestText, &error);
  if (!manifest) {
    Log::Error("Failed to read the clue sound manifest: {0}", error);
    return nullptr;
  }
  return FromManifest(*manifest, loader);
}

std::optional<std::string> SoundLibrary::ActiveCagtegory() const {
  if (!_active) return std::nullopt;
  return _active->CategoryName;
}

void SoundLibrary::ActiveCagtegory(std::string_view categoryName) {
  for (auto& set : _categories) {
    if (set.CategoryName == categoryName) {
      _active = &set;
      return;
    }
  }
  // Reached only when no name matched, so the set that was active before stays in use.
  Log::Error("Could not find sound category {0}", categoryName);
}

std::string SoundLibrary::GetCaptionKey(std::string_view sound) const {
  if (!_active) {
    Log::Warning("No active sound category for the caption of {0}", sound);
    return {};
  }
  // With set "MODERN" and sound "FLOOR" the key is "CAPTION_MODERN_FLOOR". The sound name is not
  // checked against the set.
  return "CAPTION_" + _active->CategoryName + "_" + std::string(sound);
}

std::string SoundLibrary::DisplayNameKey(std::string_view categoryName) {
  return "SOUND_CATEGORY_" + std::string(categoryName);
}

float SoundLibrary::PlaySound(const std::string& sound, VolumeCategory volumeCategory) {
  return _active ? _active->PlaySound(sound, volumeCategory) : 0.0f;
}

float SoundLibrary::PlaySounds(const std::vector<std::string>& soundList, VolumeCategory volumeCategory) {
  return _active ? _active->PlaySounds(soundList, volumeCategory) : 0.0f;
}

void SoundLibrary::Update(float deltaTime) {
  for (auto& set : _categories) set.Update(deltaTime);
}

}  // namespace Quorvane::Pilferwatch
