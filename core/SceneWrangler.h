#pragma once
// The scene loader of the core scene: launches a game from its content bundle and returns to the
// hub, each behind a full-screen cover held for a minimum time, so the player never sees scenes
// appear and vanish.
#include <memory>
#include <optional>
#include <string>

#include "core/GameInfo.h"
#include "engine/content/ContentBundle.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace Quorvane::Core {

// The timings and the hub picture of the scene loader.
struct SceneWranglerSettings {
  float InterstitialFadeInTime = 0.35f;
  float InterstitialFadeOutTime = 0.35f;
  float MinInterstitialHoldTime = 2.0f;
  // Picture file shown while returning to the hub.
  std::string HubInterstitial;
  // Bytes read from a bundle file per frame; smaller shows finer progress.
  size_t BundleBytesPerStep = 512 * 1024;
};

class SceneWrangler final : public Engine::Component {
 public:
  static constexpr const char* HubSceneName = "Hub";
  static constexpr const char* AssetBundlesFolder = "AssetBundles";
  static constexpr float DefaultMinInterstitialHoldTime = 2.0f;

  using Settings = SceneWranglerSettings;

  // The live loader, or null.
  static SceneWrangler* Instance();

  SceneWrangler(Engine::CanvasGroup* cover, Engine::Image* image, Settings settings = {});

  // Runs the launch routine; ignored (with a warning) while another transition runs.
  void LaunchGame(const GameInfo& gameInfo);
  // Runs the return routine; ignored (with a warning) while another transition runs.
  void ReturnToHub();
  // Shows the cover with the picture (empty: none) and fades it in.
  void RevealInterstitial(const std::string& picture);
  // Fades the cover out, then hides it.
  void HideInterstitial();

  const std::optional<GameInfo>& ActiveGame() const { return _activeGame; }
  void SetActiveGame(std::optional<GameInfo> game) { _activeGame = std::move(game); }
  // The bundle of the active game, which its scene builder reads its assets from; null when none.
  const Engine::ContentBundle* ActiveBundle() const { return _gameSceneBundle.get(); }

  bool IsTransitioning() const { return _transition.IsRunning(); }
  // 0..1 of the bundle being read during a launch.
  float LoadProgress() const { return _loadProgress; }
  // The cover shows (also while it fades out).
  bool IsCoverVisible() const;
  Engine::CanvasGroup* Cover() const { return _interstitialCover.Get(); }
  Engine::Image* InterstitialImage() const { return _interstitialImage.Get(); }
  const Settings& GetSettings() const { return _settings; }
  void SetSettings(Settings settings) { _settings = std::move(settings); }

  // A launch that could not finish: the player is back at the hub with the cover gone, and this
  // says why so the hub can tell them.
  Engine::Event<const std::string&> LaunchFailed;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Engine::Routine LaunchRoutine(GameInfo gameInfo);
  Engine::Routine ReturnRoutine();
  // Back to the hub after a failed launch: nothing of the game stays, the cover goes at once.
  Engine::Routine AbandonLaunch(std::string message);
  double Now() const;

  Engine::Ref<Engine::CanvasGroup> _interstitialCover;
  Engine::Ref<Engine::Image> _interstitialImage;
  Settings _settings;
  std::optional<GameInfo> _activeGame;
  std::unique_ptr<Engine::ContentBundle> _gameSceneBundle;
  Engine::RoutineHandle _transition;
  float _loadProgress = 0;
};

}  // namespace Quorvane::Core
