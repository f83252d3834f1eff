#pragma once
// A vertical list that comes to rest on whole pages: on release it glides to the nearest page
// (or the next one after a flick), a wheel notch moves one page, and a page-changed event tells
// which page it settled on. Sits beside a vertical ScrollRect on the same object.
#include "engine/core/Event.h"
#include "engine/core/Tween.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ScrollRect.h"

namespace Quorvane::Engine {

class SnappingScrollList final : public Cloneable<SnappingScrollList>,
                                 public IBeginDragHandler,
                                 public IEndDragHandler,
                                 public IScrollHandler {
 public:
  SnappingScrollList() = default;
  SnappingScrollList(const SnappingScrollList& other)
      : Cloneable(other),
        _pageHeight(other._pageHeight),
        _startingIndex(other._startingIndex),
        _snapDuration(other._snapDuration),
        _flickSpeed(other._flickSpeed) {}

  // Height of one page in viewport units; 0 uses the viewport's height.
  float PageHeight() const;
  void SetPageHeight(float height) { _pageHeight = height; }
  // The page shown first; setting it jumps there at once without raising the event.
  int StartingIndex() const { return _startingIndex; }
  void SetStartingIndex(int index);
  // Pages the content holds: one more than the scroll range counted in pages.
  int PageCount() const;
  // The page the list last settled on.
  int CurrentPage() const { return _page; }
  // The page nearest to where the content is now.
  int NearestPage() const;
  // Glides (or jumps) to a page; the event follows when it gets there and the page changed.
  void SnapTo(int page, bool animate = true);
  bool IsSnapping() const { return _snap && _snap->IsActive(); }
  float SnapDuration() const { return _snapDuration; }
  void SetSnapDuration(float seconds) { _snapDuration = seconds; }
  // Average drag speed (viewport units per second) above which a flick goes to the next page.
  float FlickSpeed() const { return _flickSpeed; }
  void SetFlickSpeed(float speed) { _flickSpeed = speed; }

  Event<int> OnPageChanged;

  void OnBeginDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void OnScroll(PointerEventData& data) override;

 protected:
  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  ScrollRect* Scroll() const { return GetComponent<ScrollRect>(); }
  // How far the content is scrolled from its top, in viewport units.
  float ScrolledBy() const;
  void ScrollTo(float scrolled);
  void Arrive(int page);

  float _pageHeight = 0;
  int _startingIndex = 0;
  float _snapDuration = 0.2f;
  float _flickSpeed = 1200;
  int _page = 0;
  bool _dragging = false;
  float _dragStartScrolled = 0;
  double _dragStartTime = 0;
  TweenPtr _snap;
};

}  // namespace Quorvane::Engine
