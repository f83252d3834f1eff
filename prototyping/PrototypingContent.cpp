/*
 * Picks one source for the prototype's files and reads everything from it. Open tries the sources
 * in order and fills in either the bundle pointer or the folder, and Read and List then branch on
 * which of the two is set. There is no mixing: a file missing from the chosen bundle is not looked
 * for in the folder.
 */
#include "prototyping/PrototypingContent.h"

#include <algorithm>

#include "core/SceneWrangler.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"

namespace Quorvane::Prototyping {

using namespace Quorvane::Engine;

PrototypingContent PrototypingContent::Open(const ContentBundle* activeBundle, const std::string& streamingAssets,
                                            const std::string& sourceFolder) {
  PrototypingContent content;
  if (activeBundle) {
    content._bundle = activeBundle;
    content._description = "bundle";
    return content;
  }
  if (!streamingAssets.empty()) {
    const std::string file = Files::Join(Files::Join(streamingAssets, Core::SceneWrangler::AssetBundlesFolder), BundleName);
    if (Files::Exists(file)) {
      std::string error;
      // An unreadable bundle is only a warning, because the source folder below can still serve.
      std::shared_ptr<ContentBundle> bundle = ContentBundle::LoadFromFile(file, &error);
      if (bundle) {
        // The shared pointer keeps the loaded bundle alive for copies of this object too, so the
        // raw _bundle pointer beside it stays valid in each of them.
        content._ownedBundle = std::move(bundle);
        content._bundle = content._ownedBundle.get();
        content._description = "streaming bundle";
        return content;
      }
      Log::Warning("The prototype's bundle {0} could not be read: {1}", file, error);
    }
  }
  if (!sourceFolder.empty() && Files::IsDirectory(sourceFolder)) {
    content._folder = sourceFolder;
    content._description = "folder " + sourceFolder;
    return content;
  }
  Log::Error("No content found for the prototype");
  return content;
}

PrototypingContent PrototypingContent::ForScene() {
  const ContentBundle* active = nullptr;
  if (const Core::SceneWrangler* wrangler = Core::SceneWrangler::Instance()) active = wrangler->ActiveBundle();
  return Open(active, Paths::StreamingAssetsFolder(), QV_PROTOTYPING_SOURCE_ASSETS);
}

std::optional<std::string> PrototypingContent::Read(const std::string& path) const {
  if (_bundle) {
    if (auto bytes = _bundle->Bytes(path)) return std::string(*bytes);
    return std::nullopt;
  }
  if (_folder.empty()) return std::nullopt;
  return Files::ReadAllText(Files::Join(_folder, path));
}

// Folder entries get the folder name put back in front, so "strings" with English.json gives
// "strings/English.json", a path that Read accepts. An empty content gives an empty list.
std::vector<std::string> PrototypingContent::List(const std::string& folder) const {
  if (_bundle) return _bundle->List(folder);
  std::vector<std::string> paths;
  if (_folder.empty()) return paths;
  for (const std::string& name : Files::ListDirectory(Files::Join(_folder, folder))) paths.push_back(folder + "/" + name);
  std::sort(paths.begin(), paths.end());
  return paths;
}

}  // namespace Quorvane::Prototyping
