/*
 * Keeps one page current and swaps pages through fades that outlast the call. Awake hides the
 * pages and Start shows the first one. ShowPage ends the old page and starts the new one's fade;
 * FadeInComplete later begins and enables the new page and hides those in _leftPages. In between,
 * _currentPageId already names the new page while the old ones still show beneath it.
 */
#include "ui/PageManager.h"

#include <algorithm>

#include "ui/RotationDetector.h"

namespace Quorvane::UI {

using namespace Engine;

namespace {
Ref<PageManager>& InstanceRef() {
  static Ref<PageManager> instance;
  return instance;
}
}  // namespace

PageManager* PageManager::Instance() { return InstanceRef().Get(); }

PageManager::PageManager(std::vector<Page*> pages, int startPageId, float transitionTime)
    : _transitionTime(transitionTime), _startPageId(startPageId) {
  _pages.reserve(pages.size());
  for (Page* page : pages) _pages.emplace_back(page);
}

void PageManager::Awake() {
  InstanceRef() = this;
  for (auto& page : _pages) {
    if (!page) continue;
    page->Initialize();
    // Input stays off until FadeInComplete enables the page, so it cannot be used while it fades
    // in.
    page->Disable();
    page->Hide();
  }
}

void PageManager::OnEnable() {
  // Coming back after a disable: listen again (the first time, Start does it).
  if (_started) ListenToRotation();
}

void PageManager::Start() {
  _started = true;
  ShowPage(_startPageId, nullptr);
  ListenToRotation();
}

void PageManager::ListenToRotation() {
  // Token 0 means not listening; a second call must not add a second listener.
  if (_rotationToken != 0) return;
  if (RotationDetector* detector = RotationDetector::Instance()) {
    _rotationToken = detector->OrientationChanged().AddListener(
        [this](ScreenOrientation orientation) { OnOrientationChanged(orientation); });
  }
}

void PageManager::OnDisable() {
  if (_rotationToken == 0) return;
  if (RotationDetector* detector = RotationDetector::Instance()) {
    detector->OrientationChanged().RemoveListener(_rotationToken);
  }
  _rotationToken = 0;
}

Page* PageManager::PageAt(int pageId) const {
  if (pageId < 0 || pageId >= static_cast<int>(_pages.size())) return nullptr;
  return _pages[static_cast<size_t>(pageId)].Get();
}

Page* PageManager::CurrentPage() const { return PageAt(_currentPageId); }

void PageManager::ShowPage(int pageId, PageDataPtr data) {
  Page* page = PageAt(pageId);
  if (!page) return;  // an id no page uses: nothing could be shown
  page->Configure(std::move(data));
  // The current page gets its new data but no Prepare, Begin or fade.
  if (pageId == _currentPageId) return;
  if (Page* old = CurrentPage()) {
    old->Disable();
    old->End();
    _leftPages.emplace_back(old);
  }
  _currentPageId = pageId;
  page->Prepare();
  // The fade ends frames later, when the page or this manager may be gone, so the callback holds
  // refs and checks both.
  Ref<Page> shown(page);
  Ref<PageManager> self(this);
  page->FadeIn(_transitionTime, [self, shown] {
    if (self && shown) self->FadeInComplete(shown.Get());
  });
}

void PageManager::OnOrientationChanged(ScreenOrientation newOrientation) {
  if (Page* page = CurrentPage()) page->OrientationChanged(newOrientation);
}

void PageManager::FadeInComplete(Page* page) {
  // A page left again before its fade ended is neither begun nor enabled; the page that replaced
  // it covers everything below when its own fade ends.
  if (page != CurrentPage()) return;
  page->Begin();
  page->Enable();
  auto left = std::move(_leftPages);
  _leftPages.clear();
  for (auto& old : left) {
    // Going from page 0 to 1 and back to 0 within one fade leaves both in the list; 0 is current
    // again and must stay visible, so just 1 is hidden.
    if (old && old.Get() != page) old->Hide();
  }
}

}  // namespace Quorvane::UI
