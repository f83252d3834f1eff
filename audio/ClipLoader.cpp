/*
 * Turns a sound path into a clip for three kinds of loader: bytes from a lookup callback, a file
 * on disk, or a map of ready clips. The first two let the audio system decode and turn an empty
 * result into null, while the map hands back its clip as stored.
 */
#include "audio/ClipLoader.h"

#include "engine/base/Files.h"
#include "engine/base/Log.h"

namespace Quorvane {

using Engine::AudioClipPtr;
using Engine::Log;

std::string ClipNameFromPath(std::string_view path) {
  const auto slash = path.find_last_of("/\\");
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const auto dot = name.find_last_of('.');
  // A dot at index 0 is kept, so ".wav" stays ".wav" instead of becoming an empty name;
  // "a/b.c.ogg" gives "b.c".
  if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
  return std::string(name);
}

AudioClipPtr BytesClipLoader::Load(const std::string& path) {
  // An unset lookup counts as a missing entry, because calling an empty std::function would throw.
  const auto bytes = _lookup ? _lookup(path) : std::nullopt;
  if (!bytes) {
    Log::Warning("Sound {0} is not in the content", path);
    return nullptr;
  }
  AudioClipPtr clip = _system.LoadClip(ClipNameFromPath(path), *bytes);
  // The decoder has already said why; an empty clip would only play silence.
  return clip && !clip->IsEmpty() ? clip : nullptr;
}

AudioClipPtr FileClipLoader::Load(const std::string& path) {
  const std::string full = _folder.empty() ? path : Engine::Files::Join(_folder, path);
  if (!Engine::Files::Exists(full)) {
    Log::Warning("Sound file {0} does not exist", full);
    return nullptr;
  }
  AudioClipPtr clip = _system.LoadClip(full);
  return clip && !clip->IsEmpty() ? clip : nullptr;
}

AudioClipPtr MemoryClipLoader::Load(const std::string& path) {
  const auto it = _clips.find(path);
  if (it == _clips.end()) {
    Log::Warning("Sound {0} is not in the content", path);
    return nullptr;
  }
  return it->second;
}

}  // namespace Quorvane
