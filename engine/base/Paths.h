#pragma once
// Where the app's files live: the per-user data folder, the read-only streaming assets beside
// the binary, and the built-in resources.
#include <string>

namespace Quorvane::Engine {

class Paths {
 public:
  // Per-user, writable. Order: SetDataFolder (--data-dir), $QV_DATA_DIR, $XDG_DATA_HOME/Quorvane,
  // ~/.local/share/Quorvane. Created on first use.
  static const std::string& DataFolder();
  static void SetDataFolder(const std::string& path);

  // Read-only content shipped beside the binary ("<exe dir>/StreamingAssets").
  static const std::string& StreamingAssetsFolder();
  static void SetStreamingAssetsFolder(const std::string& path);

  // Built-in resources (core and hub assets) inside the streaming assets folder.
  static std::string ResourcesFolder();

  static std::string ExecutableFolder();
};

}  // namespace Quorvane::Engine
