#pragma once
// The hub's overlays, indexing its overlay manager's list.
namespace Quorvane::Hub {

enum class HubOverlayId : int {
  AppSettings = 0,
  Credits = 1,
  // A message for the player (the web site could not be opened).
  Message = 2,
};

constexpr int ToInt(HubOverlayId id) { return static_cast<int>(id); }

}  // namespace Quorvane::Hub
