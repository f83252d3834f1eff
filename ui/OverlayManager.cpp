#include "ui/OverlayManager.h"

#include <algorithm>

#include "engine/core/Tween.h"
#include "engine/ui/UiTweens.h"
#include "ui/PageManager.h"

namespace Quorvane::UI {

using namespace Engine;

namespace {
Ref<OverlayManager>& InstanceRef() {
  static Ref<OverlayManager> instance;
  return instance;
}
}  // namespace

OverlayManager* OverlayManager::Instance() { return InstanceRef().Get(); }

OverlayManager::OverlayManager(std::vector<Page*> overlays, CanvasGroup* cover, float popTime, float hideTime)
    : _popTime(popTime), _hideTime(hideTime), _overlayCover(cover) {
  _overlays.reserve(overlays.size());
  for (Page* overlay : overlays) _overlays.emplace_back(overlay);
}

void OverlayManager::Awake() {
  InstanceRef() = this;
  if (CanvasGroup* cover = _overlayCover.Get()) {
    cover->SetAlpha(0);
    cover->GetObject().SetActive(false);
  }
  for (auto& overlay : _overlays) {
    if (!overlay) continue;
    overlay->Initialize();
    overlay->Disable();
    overlay->Hide();
  }
  _currentOverlayId = -1;
}

Page* OverlayManager::OverlayAt(int id) const {
  if (id < 0 || id >= static_cast<int>(_overlays.size())) return nullptr;
  return _overlays[static_cast<size_t>(id)].Get();
}

bool OverlayManager::IsStacked(const Page* overlay) const {
  return std::any_of(_overlayStack.begin(), _overlayStack.end(),
                     [overlay](const Ref<Page>& p) { return p.Get() == overlay; });
}

void OverlayManager::EnqueueOverlay(int id, PageDataPtr data) {
  _requestQueue.emplace_back(id, std::move(data));
  CheckQueue();
}

void OverlayManager::PushOverlay(int id, PageDataPtr data) {
  // Over a stacked overlay, or one that came back from the stack, stepping aside through the queue
  // would let the stack come back before `id` and lose track of what lies beneath; stacking shows
  // `id` now and brings the current one back after it, as a push promises.
  if (_currentOverlay && (!_overlayStack.empty() || _currentOverlayId < 0)) {
    StackOverlay(id, std::move(data));
    return;
  }
  const bool showing = static_cast<bool>(_currentOverlay);
  if (showing) {
    // An overlay shown directly (stacked with nothing beneath) has no request: make it one, so it
    // comes back with the record it was shown with.
    _requestQueue.push_front(_currentRequest ? *_currentRequest : OverlayRequest(_currentOverlayId, _currentData));
  }
  _requestQueue.emplace_front(id, std::move(data));
  if (showing) {
    DismissOverlay();
  } else {
    CheckQueue();
  }
}

void OverlayManager::StackOverlay(int id, PageDataPtr data) {
  if (Page* current = _currentOverlay.Get()) {
    _overlayStack.emplace_back(current);
    current->Pushed();
    _currentOverlay = nullptr;
  }
  ShowOverlay(id, std::move(data));
}

void OverlayManager::ShowOverlay(int overlayId, PageDataPtr data) {
  Page* overlay = OverlayAt(overlayId);
  if (!overlay) return;
  _currentOverlay = overlay;
  _currentData = data;
  overlay->Configure(std::move(data));
  _currentOverlayId = overlayId;
  overlay->GetObject().SetActive(true);
  overlay->Prepare();
  Ref<OverlayManager> self(this);
  Ref<Page> shown(overlay);
  overlay->FadeIn(_popTime, [self, shown] {
    if (self && shown) self->FadeInComplete(shown.Get());
  });
  ShowCover();
}

void OverlayManager::FadeInComplete(Page* overlay) {
  // Only the overlay that faded in is begun: one stacked over it meanwhile still lies above it
  // and gets its own completion; one dismissed meanwhile was ended and is fading out.
  if (overlay != _currentOverlay.Get() && !IsStacked(overlay)) return;
  overlay->Enable();
  overlay->Begin();
}

void OverlayManager::DismissOverlay() {
  Page* dismissed = _currentOverlay.Get();
  if (dismissed) {
    dismissed->Disable();
    dismissed->End();
    _onOverlayDismissed.Invoke();
  }
  _currentOverlayId = -1;
  _currentOverlay = nullptr;
  _currentRequest.reset();
  _currentData.reset();
  CheckQueue();
  // Shown afresh by the step above (a listener asked for it again): it must stay.
  if (dismissed && dismissed != _currentOverlay.Get()) dismissed->FadeOut(_hideTime, [] {});
}

void OverlayManager::CheckQueue() {
  if (_currentOverlay) return;
  while (!_overlayStack.empty()) {
    Ref<Page> top = _overlayStack.back();
    _overlayStack.pop_back();
    if (!top) continue;
    _currentOverlay = top;
    top->Popped();
    return;
  }
  if (!_requestQueue.empty()) {
    OverlayRequest request = std::move(_requestQueue.front());
    _requestQueue.pop_front();
    _currentRequest = request;
    ShowOverlay(request.OverlayId, request.Data);
    return;
  }
  HideCover();
  if (PageManager* pages = PageManager::Instance()) {
    if (Page* page = pages->CurrentPage()) page->OverlayComplete();
  }
}

void OverlayManager::ShowCover() {
  CanvasGroup* cover = _overlayCover.Get();
  if (!cover) return;
  // A fade-out still running would deactivate the cover under the overlay now showing: the rise
  // starts from wherever the fall had got to.
  Tween::KillTweensOf(cover);
  cover->GetObject().SetActive(true);
  cover->SetInteractable(true);
  cover->SetBlocksRaycasts(true);
  UiTweens::Fade(*cover, 1.0f, _popTime);
}

void OverlayManager::HideCover() {
  CanvasGroup* cover = _overlayCover.Get();
  if (!cover) return;
  Tween::KillTweensOf(cover);
  // The page has been told it is back: taps reach it while the cover fades.
  cover->SetInteractable(false);
  cover->SetBlocksRaycasts(false);
  Ref<CanvasGroup> ref(cover);
  UiTweens::Fade(*cover, 0.0f, _hideTime)->OnComplete([ref] {
    if (ref) ref->GetObject().SetActive(false);
  });
}

}  // namespace Quorvane::UI
