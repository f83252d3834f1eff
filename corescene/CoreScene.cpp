/*
 * Assembles the Core scene object by object and registers the builder under the scene's name. The
 * loader's settings are stored here ahead of time and copied when the scene is built, so a later
 * change affects the next build, not the live loader.
 */
#include "corescene/CoreScene.h"

#include "core/AppManager.h"
#include "engine/base/Files.h"
#include "engine/base/Paths.h"
#include "corescene/CoreServices.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

namespace Quorvane::Core {

using namespace Engine;

namespace {
// A function-local static is created on first use, so the settings can be set during start-up
// regardless of the order in which other globals are initialised.
SceneWrangler::Settings& Settings() {
  static SceneWrangler::Settings settings;
  return settings;
}
}  // namespace

std::string DefaultHubInterstitial() {
  return Files::Join(Paths::ResourcesFolder(), "hub/pictures/interstitial.svg");
}

void SetCoreSceneSettings(SceneWrangler::Settings settings) { Settings() = std::move(settings); }
const SceneWrangler::Settings& CoreSceneSettings() { return Settings(); }

void BuildCoreScene(Scene& scene) {
  Object* events = Object::Create("EventSystem", scene);
  events->AddComponent<EventSystem>();

  // Settings first: the language and audio services read it when they wake.
  Object* services = Object::Create("Services", scene);
  services->AddComponent<AppSettingsService>();
  services->AddComponent<LocalizationService>();
  services->AddComponent<AudioManagerService>();

  Object::Create("AppManager", scene)->AddComponent<AppManager>();

  Object* canvasObject = Object::Create("InterstitialCanvas", scene);
  canvasObject->AddComponent<Canvas>()->SetSortOrder(CoverSortOrder);
  Object* coverObject = Object::Create("InterstitialCover", canvasObject);
  coverObject->Transform().Stretch();
  auto* cover = coverObject->AddComponent<CanvasGroup>();
  // The picture sits on a dark ground so any aspect ratio fills the screen.
  auto* ground = coverObject->AddComponent<Image>();
  ground->SetColor(Color::FromHex(0x0b132b));
  // A child of the cover, so the group's alpha fades the picture together with the ground behind
  // it.
  Object* imageObject = Object::Create("InterstitialImage", coverObject);
  imageObject->Transform().Stretch();
  auto* image = imageObject->AddComponent<Image>();
  image->SetPreserveAspect(true);
  image->SetRaycastTarget(false);

  // Works on a copy, so the default picture is filled in for this build only and CoreSceneSettings
  // still returns what was set.
  SceneWrangler::Settings settings = Settings();
  if (settings.HubInterstitial.empty()) settings.HubInterstitial = DefaultHubInterstitial();
  // Comes after the cover and image because it takes pointers to both; on waking it hides the
  // cover.
  Object::Create("SceneWrangler", scene)->AddComponent<SceneWrangler>(cover, image, std::move(settings));
}

void RegisterCoreScene() { SceneManager::Register(CoreSceneName, BuildCoreScene); }

}  // namespace Quorvane::Core
