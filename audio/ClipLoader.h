#pragma once
// Where a library's clips come from. Scenes load them from their content bundle; tests hand in
// generated clips through the same interface.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"

namespace Quorvane {

class ClipLoader {
 public:
  virtual ~ClipLoader() = default;
  // Null when there is no such sound (the loader logs why).
  virtual Engine::AudioClipPtr Load(const std::string& path) = 0;
};

// Decodes files held in memory, e.g. a content bundle's entries:
//   BytesClipLoader loader([&](std::string_view p) { return bundle.Bytes(p); }, audio);
class BytesClipLoader : public ClipLoader {
 public:
  using BytesLookup = std::function<std::optional<std::string_view>(std::string_view path)>;
  BytesClipLoader(BytesLookup lookup, Engine::AudioSystem& system) : _lookup(std::move(lookup)), _system(system) {}
  Engine::AudioClipPtr Load(const std::string& path) override;

 private:
  BytesLookup _lookup;
  Engine::AudioSystem& _system;
};

// Sound files below a folder on disk.
class FileClipLoader : public ClipLoader {
 public:
  FileClipLoader(std::string folder, Engine::AudioSystem& system) : _folder(std::move(folder)), _system(system) {}
  Engine::AudioClipPtr Load(const std::string& path) override;

 private:
  std::string _folder;
  Engine::AudioSystem& _system;
};

// Clips made in memory, by path.
class MemoryClipLoader : public ClipLoader {
 public:
  void Add(const std::string& path, Engine::AudioClipPtr clip) { _clips[path] = std::move(clip); }
  Engine::AudioClipPtr Load(const std::string& path) override;

 private:
  std::map<std::string, Engine::AudioClipPtr> _clips;
};

// "sounds/click.wav" -> "click": clips are named after their sound, not their place in a bundle.
std::string ClipNameFromPath(std::string_view path);

}  // namespace Quorvane
