/*
 * Reads the hub's game list and credits from JSON and turns catalog entries into what a game tile
 * needs to start its game. Both loaders share one template, so a file that cannot be read and one
 * that cannot be parsed end alike: a logged error and an empty result, which the caller must
 * handle.
 */
#include "hub/HubContent.h"

#include <algorithm>
#include <cctype>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/base/SettingsStore.h"
#include "engine/core/Scene.h"

namespace Quorvane::Hub {

using namespace Engine;

namespace {
template <class T>
std::optional<T> Load(const std::string& file) {
  auto text = Files::ReadAllText(file);
  if (!text) {
    Log::Error("The hub cannot read {0}", file);
    return std::nullopt;
  }
  std::string error;
  auto value = Json::FromText<T>(*text, &error);
  if (!value) Log::Error("The hub cannot read {0}: {1}", file, error);
  return value;
}

std::string Lower(std::string s) {
  // tolower is undefined for most negative values, so each byte is taken as unsigned char.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}
}  // namespace

std::optional<HubCatalog> LoadCatalog(const std::string& file) { return Load<HubCatalog>(file); }
std::optional<CreditsData> LoadCredits(const std::string& file) { return Load<CreditsData>(file); }

std::string CatalogFile() { return Files::Join(Paths::ResourcesFolder(), "hub/data/games.json"); }
std::string CreditsFile() { return Files::Join(Paths::ResourcesFolder(), "hub/data/credits.json"); }

std::string InterstitialFor(const HubGameEntry& entry) {
  return Files::Join(Paths::ResourcesFolder(), "hub/pictures/interstitial_" + Lower(entry.id) + ".svg");
}

GameInfo MakeGameInfo(const HubGameEntry& entry) {
  GameInfo info;
  info.SceneName = entry.sceneName;
  info.AssetBundleName = entry.assetBundleName;
  info.SaveFile = entry.sceneName + ".json";
  info.Interstitial = InterstitialFor(entry);
  // The game's scene must be registered before this runs, or the game comes out editor-only.
  info.EditorOnly = entry.sceneName.empty() || !SceneManager::IsRegistered(entry.sceneName);
  return info;
}

std::string PublisherWebsite(const HubCatalog& catalog) {
  return SettingsStore::Instance().GetString(PublisherWebsiteKey, catalog.publisherWebsite);
}

std::string ListText(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) {
    // The break goes in front of a name once there is text, so two names give one break and none
    // trails.
    if (!text.empty()) text += '\n';
    text += name;
  }
  return text;
}

}  // namespace Quorvane::Hub
