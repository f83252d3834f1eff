#include "ui/Page.h"

#include "engine/core/Tween.h"
#include "engine/ui/UiTweens.h"

namespace Quorvane::UI {

using namespace Engine;

void Page::Configure(PageDataPtr) {}
void Page::Prepare() {}
void Page::Begin() {}
void Page::End() {}
void Page::Pushed() {}
void Page::Popped() {}
void Page::OverlayComplete() {}
void Page::OrientationChanged(ScreenOrientation) {}

void Page::Initialize() { EnsureGroup(); }

CanvasGroup& Page::EnsureGroup() {
  if (!_canvasGroup) {
    _canvasGroup = GetComponent<CanvasGroup>();
    if (!_canvasGroup) _canvasGroup = GetObject().AddComponent<CanvasGroup>();
  }
  return *_canvasGroup;
}

void Page::Hide() {
  CanvasGroup& group = EnsureGroup();
  // A fade still running would bring the page back or call back after it was hidden.
  Tween::KillTweensOf(&group);
  group.SetAlpha(0);
  GetObject().SetActive(false);
}

void Page::Disable() { EnsureGroup().SetInteractable(false); }

void Page::Enable() { EnsureGroup().SetInteractable(true); }

void Page::FadeIn(float duration, std::function<void()> callback) {
  CanvasGroup& group = EnsureGroup();
  GetObject().SetActive(true);
  GetObject().SetAsLastSibling();
  // Only one fade drives the alpha: an earlier fade of this page (an overlay shown again while it
  // still fades out) must not finish later and hide it.
  Tween::KillTweensOf(&group);
  group.SetAlpha(0);
  UiTweens::Fade(group, 1.0f, duration)->SetEase(Ease::Linear)->OnComplete([cb = std::move(callback)] {
    if (cb) cb();
  });
}

void Page::FadeOut(float duration, std::function<void()> callback) {
  CanvasGroup& group = EnsureGroup();
  Tween::KillTweensOf(&group);
  Ref<Object> self(&GetObject());
  UiTweens::Fade(group, 0.0f, duration)->SetEase(Ease::Linear)->OnComplete([self, cb = std::move(callback)] {
    if (self) self->SetActive(false);
    if (cb) cb();
  });
}

}  // namespace Quorvane::UI
