/*
 * Assembles the prototype scene from its content: string tables, sounds, game manager, backdrop
 * and the twelve-step page. RegisterPrototypingScene ties the scene name to BuildPrototypingScene,
 * which opens the content once and passes it to the loaders. Missing content is logged and the
 * scene is still built, with empty tables, empty clips or no backdrop. The sound library is made
 * before the manager, since the manager takes a pointer to it.
 */
#include "prototyping/PrototypingScene.h"

#include <memory>
#include <optional>

#include "audio/AudioLibrary.h"
#include "audio/AudioManager.h"
#include "core/Bootstrap.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "localization/LocalizationContext.h"
#include "prototyping/PrototypingContent.h"
#include "prototyping/PrototypingGameManager.h"
#include "prototyping/TwelveStep.h"
#include "ui/PageManager.h"
#include "ui/Theme.h"

namespace Quorvane::Prototyping {

using namespace Quorvane::Engine;

namespace {

// One entry of "sounds/manifest.json".
struct SoundEntry {
  std::string name;
  std::string file;
  float duration = 0;
  std::string caption;
  std::string volumeCategory;
  QV_FIELDS(name, file, duration, caption, volumeCategory)
};

struct SoundManifest {
  std::vector<SoundEntry> sounds;
  QV_FIELDS(sounds)
};

// The result is never null: with no tables added, the failure is logged and the context is
// returned as it is.
std::unique_ptr<LocalizationContext> LoadStrings(const PrototypingContent& content) {
  auto context = std::make_unique<LocalizationContext>(PrototypingSceneName);
  std::vector<TextAsset> tables;
  for (const std::string& path : content.List("strings")) {
    if (auto text = content.Read(path)) tables.push_back({path, std::move(*text)});
  }
  if (context->AddTables(std::move(tables)) == 0) Log::Error("The prototype has no string tables ({0})", content.Description());
  return context;
}

// Turns each manifest entry into a category of its own holding one clip, so the page can ask for a
// sound by its entry name. A missing or unreadable manifest gives an empty list.
std::vector<AudioLibrary::SoundInfo> LoadSounds(const PrototypingContent& content) {
  std::vector<AudioLibrary::SoundInfo> sets;
  const auto manifestText = content.Read("sounds/manifest.json");
  if (!manifestText) {
    Log::Error("The prototype has no sound manifest ({0})", content.Description());
    return sets;
  }
  std::string error;
  const auto manifest = Json::FromText<SoundManifest>(*manifestText, &error);
  if (!manifest) {
    Log::Error("The prototype's sound manifest cannot be read: {0}", error);
    return sets;
  }
  AudioManager* audio = AudioManager::Instance();
  for (const SoundEntry& entry : manifest->sounds) {
    AudioLibrary::SoundInfo set;
    set.Category = entry.name;
    AudioClipPtr clip;
    // Clips are decoded through the audio manager's system, so without a manager the clip stays
    // null and gets the warning below.
    if (const auto bytes = content.Read("sounds/" + entry.file); bytes && audio) {
      clip = audio->System().LoadClip(entry.name, std::string_view(*bytes));
    }
    if (!clip) Log::Warning("The prototype's sound {0} ({1}) could not be loaded", entry.name, entry.file);
    // A null clip is added as well, so the category exists even when its file could not be loaded;
    // code that walks the clips has to check for null.
    set.Sounds.push_back(clip);
    sets.push_back(std::move(set));
  }
  return sets;
}

}  // namespace

GameInfo PrototypingGameInfo() {
  GameInfo info;
  info.SceneName = PrototypingSceneName;
  info.AssetBundleName = PrototypingContent::BundleName;
  info.SaveFile = "Prototyping.json";
  // This path starts with the bundle name, unlike the paths given to PrototypingContent::Read,
  // which begin inside the content.
  info.Interstitial = "prototyping/pictures/interstitial.svg";
  return info;
}

void BuildPrototypingScene(Scene& scene) {
  const UI::Theme& theme = UI::Theme::Default();
  UiSystem::EnsureInstalled();
  UiSystem::SetClearColor(theme.Colors.Background);
  const PrototypingContent content = PrototypingContent::ForScene();
  Log::Info("Prototype content from {0}", content.Description());

  Object* root = Object::Create(PrototypingSceneName, scene);
  root->AddComponent<Core::Bootstrap>();
  root->AddComponent<Canvas>();

  // The scene's library; the manager plays through its own copy of it.
  Object* sounds = Object::Create("Sounds", root);
  AudioLibrary* library = sounds->AddComponent<AudioLibrary>(std::string(), LoadSounds(content));

  Object* managerObject = Object::Create("GameManager", root);
  // The manager takes ownership of the string tables but holds only a reference to the library,
  // which belongs to the "Sounds" object.
  managerObject->AddComponent<PrototypingGameManager>(PrototypingGameInfo(), library, LoadStrings(content));

  // The game's own picture, faint behind the page, so the scene reads as the one the hub opened.
  std::shared_ptr<const std::string> backdrop;
  // Read returns a copy of the bytes, so the backdrop does not depend on the local content object.
  // Without the file the pointer stays null and the page is built without a backdrop.
  if (auto svg = content.Read("pictures/interstitial.svg")) backdrop = std::make_shared<const std::string>(std::move(*svg));
  TwelveStep* page = TwelveStep::Create(*root, theme, std::move(backdrop));
  root->AddComponent<UI::PageManager>(std::vector<UI::Page*>{page}, 0, 0.0f);
}

void RegisterPrototypingScene() { SceneManager::Register(PrototypingSceneName, BuildPrototypingScene); }

}  // namespace Quorvane::Prototyping
