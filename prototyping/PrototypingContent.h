#pragma once
// Where the prototype's strings, sounds and pictures come from: the bundle the scene loader holds
// for the game, else the packed bundle in the streaming-assets folder, else the source folder.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/ContentBundle.h"

namespace Quorvane::Prototyping {

class PrototypingContent {
 public:
  static constexpr const char* BundleName = "prototyping";

  // The first source that exists: `activeBundle` (not owned, must outlive this), the file
  // "<streamingAssets>/AssetBundles/prototyping", the folder `sourceFolder`.
  static PrototypingContent Open(const Engine::ContentBundle* activeBundle, const std::string& streamingAssets,
                                 const std::string& sourceFolder);
  // Open with the loader's active bundle, the app's streaming-assets folder and the source tree.
  static PrototypingContent ForScene();

  // The bytes of a file by its path inside the content ("strings/English.json"), or none.
  std::optional<std::string> Read(const std::string& path) const;
  // File paths in a folder of the content, sorted.
  std::vector<std::string> List(const std::string& folder) const;
  // "bundle", "streaming bundle" or "folder <path>"; "none" when nothing was found.
  const std::string& Description() const { return _description; }
  bool IsEmpty() const { return !_bundle && _folder.empty(); }

 private:
  const Engine::ContentBundle* _bundle = nullptr;
  std::shared_ptr<Engine::ContentBundle> _ownedBundle;
  std::string _folder;
  std::string _description = "none";
};

}  // namespace Quorvane::Prototyping
