#pragma once
// The thief-chase clue sound sets and the one in use. Clues and page sounds are played by name
// through the active set; their captions are text keys made from the set and the name.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "audio/ClipLoader.h"
#include "engine/base/Json.h"
#include "pilferwatch/game/SoundCategory.h"

namespace Quorvane::Pilferwatch {

// The sound manifest shipped beside the clips: which sets there are and which clip plays each name.
struct SoundManifestEntry {
  std::string name;
  std::string file;  // relative to the manifest's folder, e.g. "MODERN/FLOOR.ogg"
  double duration = 0.0;
  std::string caption;
  QV_FIELDS(name, file, duration, caption)
};

struct SoundManifestSet {
  std::string name;
  std::string displayNameKey;
  std::vector<SoundManifestEntry> sounds;
  QV_FIELDS(name, displayNameKey, sounds)
};

struct SoundManifest {
  std::map<std::string, std::vector<std::string>> regions;  // region names by board type
  std::vector<SoundManifestSet> sets;
  QV_FIELDS(regions, sets)
};

class SoundLibrary {
 public:
  using VolumeCategory = AudioManager::VolumeCategory;

  // The first set is the default, active from the start.
  explicit SoundLibrary(std::vector<SoundCategory> categories);
  // The active set is held by address.
  SoundLibrary(const SoundLibrary&) = delete;
  SoundLibrary& operator=(const SoundLibrary&) = delete;
  // Every set of a manifest, its clips loaded through the loader by their manifest paths (a
  // bundle's loader adds its own folder). A clip that cannot be loaded leaves an empty slot.
  static std::unique_ptr<SoundLibrary> FromManifest(const SoundManifest& manifest, ClipLoader& loader);
  // None (logged) when the text is no manifest.
  static std::unique_ptr<SoundLibrary> FromManifestText(std::string_view manifestText, ClipLoader& loader);

  const std::vector<SoundCategory>& Categories() const { return _categories; }
  SoundCategory* ActiveSet() { return _active; }

  // The active set's name; none when the library has no sets.
  std::optional<std::string> ActiveCagtegory() const;
  // Activates the first set of that exact name; an unknown name is logged and changes nothing.
  void ActiveCagtegory(std::string_view categoryName);

  // "CAPTION_" + active set + "_" + sound name; "" (logged) when there is no active set.
  std::string GetCaptionKey(std::string_view sound) const;
  // "SOUND_CATEGORY_" + set name: the set's display name in the string tables.
  static std::string DisplayNameKey(std::string_view categoryName);

  // Through the active set; 0 when there is none.
  float PlaySound(const std::string& sound, VolumeCategory volumeCategory);
  float PlaySounds(const std::vector<std::string>& soundList, VolumeCategory volumeCategory);

  // Once per frame: moves every set's running sound lists on. A list keeps playing after the
  // active set changes.
  void Update(float deltaTime);

 private:
  std::vector<SoundCategory> _categories;
  SoundCategory* _active = nullptr;
};

}  // namespace Quorvane::Pilferwatch
