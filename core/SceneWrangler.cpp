/*
 * Runs the switch between the hub and a game scene as coroutines behind a full-screen cover. A
 * public call starts a routine unless one is still running; the routine raises the cover, loads
 * the next scene, unloads the previous one and lowers the cover once the minimum time has passed.
 * The routines share the active game and its bundle: a launch fills them, a return or an abandoned
 * launch clears them. The bundle is set before the game's scene is built and released only after
 * that scene is unloaded.
 */
#include "core/SceneWrangler.h"

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/ui/UiTweens.h"

namespace Quorvane::Core {

using namespace Engine;

namespace {
SceneWrangler* g_instance = nullptr;
}

SceneWrangler* SceneWrangler::Instance() { return g_instance; }

SceneWrangler::SceneWrangler(CanvasGroup* cover, Image* image, Settings settings)
    : _interstitialCover(cover), _interstitialImage(image), _settings(std::move(settings)) {}

void SceneWrangler::Awake() {
  g_instance = this;
  if (CanvasGroup* cover = _interstitialCover.Get()) {
    cover->SetAlpha(0);
    cover->GetObject().SetActive(false);
  }
}

// Clears the pointer only if it still names this object, so a loader that woke later stays
// reachable when an earlier one is destroyed.
void SceneWrangler::OnDestroy() {
  if (g_instance == this) g_instance = nullptr;
}

// Transitions run on unscaled time, so a game that stops its clock can still leave.
double SceneWrangler::Now() const { return Time::UnscaledTime(); }

bool SceneWrangler::IsCoverVisible() const {
  const CanvasGroup* cover = _interstitialCover.Get();
  return cover && cover->GetObject().ActiveSelf();
}

void SceneWrangler::LaunchGame(const GameInfo& gameInfo) {
  if (IsTransitioning()) {
    Log::Warning("Ignoring the launch of {0} while a scene transition runs", gameInfo.SceneName);
    return;
  }
  _transition = StartRoutine(LaunchRoutine(gameInfo));
}

void SceneWrangler::ReturnToHub() {
  if (IsTransitioning()) {
    Log::Warning("Ignoring the return to the hub while a scene transition runs");
    return;
  }
  _transition = StartRoutine(ReturnRoutine());
}

void SceneWrangler::RevealInterstitial(const std::string& picture) {
  CanvasGroup* cover = _interstitialCover.Get();
  if (!cover) return;
  // The picture is optional: without an image object the cover still fades in.
  if (Image* image = _interstitialImage.Get()) {
    if (picture.empty()) {
      image->ClearPicture();
    } else {
      image->SetPicture(picture);
    }
  }
  // Routines end without waiting for the fade-out, so a new transition can begin while the cover
  // is still fading. The old tween would pull the alpha back down and switch the cover off on
  // completion.
  Tween::KillTweensOf(cover);
  cover->GetObject().SetActive(true);
  // The cover takes every touch while it shows, even while it is still transparent.
  cover->SetBlocksRaycasts(true);
  UiTweens::Fade(*cover, 1, _settings.InterstitialFadeInTime)->SetUnscaled();
}

void SceneWrangler::HideInterstitial() {
  CanvasGroup* cover = _interstitialCover.Get();
  if (!cover) return;
  Tween::KillTweensOf(cover);
  // The cover may be destroyed before the fade ends, so the callback holds a Ref and checks it
  // instead of keeping the raw pointer.
  Ref<CanvasGroup> ref(cover);
  UiTweens::Fade(*cover, 0, _settings.InterstitialFadeOutTime)->SetUnscaled()->OnComplete([ref] {
    if (CanvasGroup* c = ref.Get()) c->GetObject().SetActive(false);
  });
}

// Takes the game info by value: the coroutine outlives the call that started it, so a reference
// could dangle after the first suspension.
Routine SceneWrangler::LaunchRoutine(GameInfo gameInfo) {
  SceneManager& scenes = SceneManager::Instance();
  const double start = Now();
  _activeGame = gameInfo;
  _loadProgress = 0;
  RevealInterstitial(gameInfo.Interstitial);

  const std::string path =
      Files::Join(Files::Join(Paths::StreamingAssetsFolder(), AssetBundlesFolder), gameInfo.AssetBundleName);
  ContentBundleLoader loader(gameInfo.AssetBundleName, path, _settings.BundleBytesPerStep);
  while (!loader.Step()) {
    _loadProgress = loader.Progress();
    co_await NextFrame{};
  }
  _loadProgress = 1;
  // Stored in the member before the scene loads, because the scene's builder reads its assets
  // through ActiveBundle.
  _gameSceneBundle = loader.TakeBundle();
  if (!_gameSceneBundle) {
    co_await AbandonLaunch(Format("Content bundle {0} could not be loaded: {1}", gameInfo.AssetBundleName,
                                  loader.Error()));
    co_return;
  }
  // A game scene is a registered builder that reads its assets from this bundle; a bundle
  // whose game has no builder cannot be shown.
  if (!SceneManager::IsRegistered(gameInfo.SceneName)) {
    co_await AbandonLaunch(
        Format("Content bundle {0} holds no scene {1}", gameInfo.AssetBundleName, gameInfo.SceneName));
    co_return;
  }

  // Activation is held back until the fade-in time has passed, so the new scene does not appear
  // through a half-transparent cover.
  AsyncOperationPtr load = scenes.LoadSceneAsync(gameInfo.SceneName);
  load->SetAllowSceneActivation(false);
  co_await WaitForSecondsRealtime(_settings.InterstitialFadeInTime);

  load->SetAllowSceneActivation(true);
  co_await load;
  if (!load->Succeeded()) {
    co_await AbandonLaunch(Format("The scene {0} of {1} could not be loaded", gameInfo.SceneName,
                                  gameInfo.AssetBundleName));
    co_return;
  }

  // The hub goes only after the game scene has loaded, so a launch that fails earlier still has it
  // to fall back on.
  if (scenes.IsLoaded(HubSceneName)) co_await scenes.UnloadSceneAsync(HubSceneName);

  // The hold time counts from the start of the routine, loading included. With the default 2
  // seconds, a launch that took 1.4 waits 0.6 more, and one that took 3 does not wait.
  const double held = Now() - start;
  if (held < _settings.MinInterstitialHoldTime) {
    co_await WaitForSecondsRealtime(_settings.MinInterstitialHoldTime - held);
  }
  HideInterstitial();
}

Routine SceneWrangler::ReturnRoutine() {
  SceneManager& scenes = SceneManager::Instance();
  const double start = Now();
  RevealInterstitial(_settings.HubInterstitial);

  // Stays null when the hub is already loaded; the fade-in wait below still applies, so the game
  // is not unloaded in view.
  AsyncOperationPtr load;
  if (!scenes.IsLoaded(HubSceneName)) {
    load = scenes.LoadSceneAsync(HubSceneName);
    load->SetAllowSceneActivation(false);
  }
  co_await WaitForSecondsRealtime(_settings.InterstitialFadeInTime);

  if (load) {
    load->SetAllowSceneActivation(true);
    co_await load;
    if (!load->Succeeded()) {
      // Unloading the game now would leave the player with no scene at all.
      Log::Error("The {0} scene could not be loaded; staying in {1}", HubSceneName,
                 _activeGame ? _activeGame->SceneName : std::string("the current scene"));
      // The active game and its bundle are kept here, since the scene that stays on screen still
      // uses them.
      HideInterstitial();
      co_return;
    }
  }

  if (_activeGame && scenes.IsLoaded(_activeGame->SceneName)) {
    co_await scenes.UnloadSceneAsync(_activeGame->SceneName);
  }
  // The game's objects are gone with its scene; now the assets they were made from can go too.
  _gameSceneBundle.reset();
  _activeGame.reset();

  const double held = Now() - start;
  if (held < _settings.MinInterstitialHoldTime) {
    co_await WaitForSecondsRealtime(_settings.MinInterstitialHoldTime - held);
  }
  HideInterstitial();
}

// Cleans up in dependency order: the game's scene, then its bundle, then the hub if it is not
// loaded. LaunchFailed fires last, while the launch routine is still waiting on this one, so a
// listener that calls LaunchGame directly is ignored.
Routine SceneWrangler::AbandonLaunch(std::string message) {
  Log::Error("{0}", message);
  SceneManager& scenes = SceneManager::Instance();
  if (_activeGame && scenes.IsLoaded(_activeGame->SceneName)) {
    co_await scenes.UnloadSceneAsync(_activeGame->SceneName);
  }
  _gameSceneBundle.reset();
  _activeGame.reset();
  if (!scenes.IsLoaded(HubSceneName) && SceneManager::IsRegistered(HubSceneName)) {
    co_await scenes.LoadSceneAsync(HubSceneName);
  }
  HideInterstitial();
  LaunchFailed.Invoke(message);
}

}  // namespace Quorvane::Core
