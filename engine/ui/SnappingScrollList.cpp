/*
 * Converts between scroll offsets and page numbers, and moves the content of the ScrollRect on the
 * same object so that it rests on a page. Drag release, wheel and the LateUpdate check all end in
 * SnapTo, which glides or jumps and then reports through Arrive. The current page, _page, changes
 * only on arrival or in SetStartingIndex, so during a glide it still names the page being left.
 * _snap holds the latest glide and is killed before another movement takes over.
 */
#include "engine/ui/SnappingScrollList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/LayoutRebuilder.h"

namespace Quorvane::Engine {

// The last fallback of 1 matters because the page arithmetic divides by this value: with no
// ScrollRect or an empty viewport it must not be zero.
float SnappingScrollList::PageHeight() const {
  if (_pageHeight > 0) return _pageHeight;
  const ScrollRect* scroll = Scroll();
  const float view = scroll ? scroll->ViewBounds().H : 0;
  return view > 0 ? view : 1;
}

float SnappingScrollList::ScrolledBy() const {
  const ScrollRect* scroll = Scroll();
  if (!scroll) return 0;
  return scroll->ViewBounds().Y - scroll->ContentBounds().Y;
}

void SnappingScrollList::ScrollTo(float scrolled) {
  // MoveContent gets a difference, not a position. Going from 100 to 300 passes -200, which lowers
  // the content's Y and so raises ScrolledBy.
  if (ScrollRect* scroll = Scroll()) scroll->MoveContent({0, ScrolledBy() - scrolled});
}

int SnappingScrollList::PageCount() const {
  const ScrollRect* scroll = Scroll();
  if (!scroll) return 1;
  const float range = std::max(0.0f, scroll->ContentBounds().H - scroll->ViewBounds().H);
  // Rounds to the nearest whole page. Content 1000 in a 300 view with 300 pages has a range of
  // 700: 2.33 rounds to 2, so 3 pages. A leftover of half a page or more counts as one more.
  return static_cast<int>(std::floor(range / PageHeight() + 0.5f)) + 1;
}

int SnappingScrollList::NearestPage() const {
  const int page = static_cast<int>(std::floor(ScrolledBy() / PageHeight() + 0.5f));
  // Pulling past the top gives a negative page and past the end one too many, hence the clamp.
  // PageCount is at least 1, so the bounds stay in order.
  return std::clamp(page, 0, PageCount() - 1);
}

void SnappingScrollList::SetStartingIndex(int index) {
  _startingIndex = std::max(0, index);
  // Without an owner there is no ScrollRect to move yet; the stored index is applied by Start.
  if (!OwnerObject()) return;
  if (ScrollRect* scroll = Scroll(); scroll && scroll->Content()) {
    // The content may have been filled this frame; its size has to be right before we jump.
    LayoutRebuilder::ForceRebuildLayoutImmediate(*scroll->Content());
  }
  if (_snap) _snap->Kill();
  _page = std::clamp(_startingIndex, 0, PageCount() - 1);
  if (ScrollRect* scroll = Scroll()) scroll->StopMovement();
  ScrollTo(static_cast<float>(_page) * PageHeight());
}

void SnappingScrollList::Arrive(int page) {
  const bool changed = page != _page;
  _page = page;
  if (changed) OnPageChanged.Invoke(page);
}

void SnappingScrollList::SnapTo(int page, bool animate) {
  page = std::clamp(page, 0, PageCount() - 1);
  if (_snap) _snap->Kill();
  _snap = nullptr;
  // Leftover inertia would pull against the glide or carry the content off the page after a jump.
  if (ScrollRect* scroll = Scroll()) scroll->StopMovement();
  const float target = static_cast<float>(page) * PageHeight();
  if (!animate || _snapDuration <= 0 || !IsActiveAndEnabled()) {
    ScrollTo(target);
    Arrive(page);
    return;
  }
  // Starts from the present offset, so a glide that replaces another carries on from where the
  // content is.
  _snap = Tween::Value<float>(ScrolledBy(), target, _snapDuration, [this](float v) { ScrollTo(v); })
              ->SetEase(Ease::OutCubic)
              ->SetUnscaled()
              ->SetTarget(this)
              ->SetLink(Life())
              ->OnComplete([this, page] { Arrive(page); });
}

void SnappingScrollList::OnBeginDrag(PointerEventData&) {
  _dragging = true;
  _dragStartScrolled = ScrolledBy();
  _dragStartTime = Time::UnscaledTime();
  if (_snap) _snap->Kill();
  _snap = nullptr;
}

void SnappingScrollList::OnEndDrag(PointerEventData&) {
  _dragging = false;
  int page = NearestPage();
  // A quick flick that did not reach half a page still turns one. The drag's average speed
  // tells a flick better than the scroll view's smoothed velocity, which lags short moves.
  const double seconds = std::max(1.0 / 240.0, Time::UnscaledTime() - _dragStartTime);
  // With the default flick speed of 1200, a drag of 100 units in 0.05 seconds averages 2000 and
  // counts as a flick. The minimum duration above keeps the division away from zero.
  const float speed = static_cast<float>((ScrolledBy() - _dragStartScrolled) / seconds);
  // Applies only if the nearest page is still the old one, so a fast drag past the halfway point
  // is not advanced twice. SnapTo clamps a step beyond either end.
  if (page == _page && std::fabs(speed) >= _flickSpeed) page += speed > 0 ? 1 : -1;
  SnapTo(page);
}

void SnappingScrollList::OnScroll(PointerEventData& data) {
  if (data.ScrollDelta.Y == 0) return;
  // _page lags behind during a glide, so the step is then counted from where the content is.
  const int from = IsSnapping() ? NearestPage() : _page;
  SnapTo(from + (data.ScrollDelta.Y > 0 ? -1 : 1));
}

void SnappingScrollList::Start() { SetStartingIndex(_startingIndex); }

void SnappingScrollList::LateUpdate() {
  // Coming to rest off a page (moved from code, or the content changed): settle on the nearest.
  const ScrollRect* scroll = Scroll();
  if (!scroll || _dragging || scroll->IsDragging() || scroll->IsPinching() || IsSnapping()) return;
  if (std::fabs(scroll->Velocity().Y) > 1) return;
  const int page = NearestPage();
  // The half-unit tolerance keeps rounding errors from starting a new glide on a list that is
  // already at rest.
  if (std::fabs(ScrolledBy() - static_cast<float>(page) * PageHeight()) > 0.5f) SnapTo(page);
}

void SnappingScrollList::OnDisable() {
  if (_snap) _snap->Kill();
  _snap = nullptr;
  // If the flag stayed set after a drag cut short, LateUpdate would keep returning early and the
  // list would not settle.
  _dragging = false;
}

}  // namespace Quorvane::Engine
