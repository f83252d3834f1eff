#pragma once
// A game's tile on the hub: hides itself for a game that cannot be offered, launches it on a tap.
#include "core/GameInfo.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"

namespace Quorvane::Hub {

class HubScreenGameButton final : public Engine::Component, public Engine::IPointerClickHandler {
 public:
  explicit HubScreenGameButton(GameInfo gameInfo, bool launchOnClick = true)
      : _gameInfo(std::move(gameInfo)), _launchOnClick(launchOnClick) {}

  void OnPointerClick(Engine::PointerEventData& data) override;

  const GameInfo& Info() const { return _gameInfo; }
  bool LaunchOnClick() const { return _launchOnClick; }

 protected:
  void Awake() override;

 private:
  GameInfo _gameInfo;
  bool _launchOnClick = true;
};

}  // namespace Quorvane::Hub
