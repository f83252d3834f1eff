#pragma once
// One game's description: its scene, content bundle, saved-game file and loading picture.
#include <string>

#include "engine/base/Json.h"

namespace Quorvane {

struct GameInfo {
  // Hidden from the hub (a game still in the making).
  bool EditorOnly = false;
  // The name the game's scene builder is registered under.
  std::string SceneName;
  // File name in "<StreamingAssets>/AssetBundles".
  std::string AssetBundleName;
  // File name in the app's data folder.
  std::string SaveFile;
  // Picture file shown full-screen while the game loads; it cannot come from the game's own
  // bundle, which is not loaded yet when it shows. Empty: the cover's plain colour.
  std::string Interstitial;
  QV_FIELDS(EditorOnly, SceneName, AssetBundleName, SaveFile, Interstitial)

  friend bool operator==(const GameInfo&, const GameInfo&) = default;
};

}  // namespace Quorvane
