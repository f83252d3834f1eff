#pragma once
// Shows the scene's overlays and dialogs above the current page, one at a time, behind a cover:
// requests wait in a queue, can be pushed to its head (the current overlay steps aside) or stacked
// on top of the current overlay (which stays visible beneath and comes back when it goes).
#include <deque>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/Page.h"

namespace Quorvane::UI {

struct OverlayRequest {
  OverlayRequest(int overlayId, PageDataPtr data) : OverlayId(overlayId), Data(std::move(data)) {}
  int OverlayId;
  PageDataPtr Data;
};

class OverlayManager final : public Engine::Component {
 public:
  static constexpr float DefaultPopTime = 0.3f;
  static constexpr float DefaultHideTime = 0.3f;

  // The overlay manager of the scene (the last one created), or null.
  static OverlayManager* Instance();

  // `overlays` is indexed by overlay id; `cover` is the group of the full-screen element shown
  // behind the current overlay (null: none).
  OverlayManager(std::vector<Page*> overlays, Engine::CanvasGroup* cover, float popTime = DefaultPopTime,
                 float hideTime = DefaultHideTime);

  // Shows `id` now if nothing shows, else after everything already waiting.
  void EnqueueOverlay(int id, PageDataPtr data = nullptr);
  // Shows `id` now; the overlay that shows steps aside and is shown again after `id` is dismissed.
  void PushOverlay(int id, PageDataPtr data = nullptr);
  // Shows `id` now over the current overlay, which stays visible and becomes current again after.
  void StackOverlay(int id, PageDataPtr data = nullptr);
  // The common show step of the three above.
  void ShowOverlay(int overlayId, PageDataPtr data);
  // Dismisses the current overlay (if any) and shows what comes next.
  void DismissOverlay();
  // Picks what to show next: a stacked overlay, then the queue; with nothing left the cover
  // fades out and the current page hears OverlayComplete.
  void CheckQueue();

  Engine::Event<>& OverlayDismissed() { return _onOverlayDismissed; }
  // −1 while nothing shows and while an overlay restored from the stack is current.
  int CurrentOverlayId() const { return _currentOverlayId; }
  bool IsShowing() const { return static_cast<bool>(_currentOverlay); }
  Page* CurrentOverlay() const { return _currentOverlay.Get(); }
  Page* OverlayAt(int id) const;
  size_t QueuedCount() const { return _requestQueue.size(); }
  size_t StackedCount() const { return _overlayStack.size(); }
  Engine::CanvasGroup* Cover() const { return _overlayCover.Get(); }
  float PopTime() const { return _popTime; }
  float HideTime() const { return _hideTime; }

 protected:
  void Awake() override;

 private:
  void ShowCover();
  void HideCover();
  void FadeInComplete(Page* overlay);
  bool IsStacked(const Page* overlay) const;

  float _popTime;
  float _hideTime;
  std::vector<Engine::Ref<Page>> _overlays;
  Engine::Ref<Engine::CanvasGroup> _overlayCover;
  std::deque<OverlayRequest> _requestQueue;
  std::vector<Engine::Ref<Page>> _overlayStack;
  Engine::Ref<Page> _currentOverlay;
  std::optional<OverlayRequest> _currentRequest;
  Engine::Event<> _onOverlayDismissed;
  int _currentOverlayId = -1;
  // The record the current overlay was shown with, so a push can bring back one not shown from
  // the queue.
  PageDataPtr _currentData;
};

}  // namespace Quorvane::UI
