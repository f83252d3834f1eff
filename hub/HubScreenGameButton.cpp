/*
 * Deactivates the tile's object on waking when its game is marked editor-only, and turns a tap
 * into a launch through the scene loader, if one exists.
 */
#include "hub/HubScreenGameButton.h"

#include "core/SceneWrangler.h"
#include "engine/base/Log.h"

namespace Quorvane::Hub {

void HubScreenGameButton::Awake() {
  if (_gameInfo.EditorOnly) GetObject().SetActive(false);
}

void HubScreenGameButton::OnPointerClick(Engine::PointerEventData&) {
  if (!_launchOnClick) return;
  if (Core::SceneWrangler* wrangler = Core::SceneWrangler::Instance()) {
    Engine::Log::Info("Launching {0} from the hub", _gameInfo.SceneName);
    wrangler->LaunchGame(_gameInfo);
  }
}

}  // namespace Quorvane::Hub
