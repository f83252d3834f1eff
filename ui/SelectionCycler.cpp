/*
 * Slides a row of panels by moving the anchors of their parent, measured in view widths. Start
 * lays the panels side by side and shows the first. Both buttons work out an index and pass it to
 * ShowSelection, which moves the row and updates the buttons, and then they raise
 * selectionChanged.
 */
#include "ui/SelectionCycler.h"

#include "engine/core/Tween.h"
#include "engine/ui/LayoutRebuilder.h"

namespace Quorvane::UI {

using namespace Engine;

SelectionCycler::SelectionCycler(Button* previousButton, Button* nextButton, RectTransform* content, bool circular)
    : Circular(circular), _previousButton(previousButton), _nextButton(nextButton), _content(content) {}

void SelectionCycler::Awake() {
  if (_previousButton) _previousButton->OnClick.AddListener([this] { OnPreviousButton(); });
  if (_nextButton) _nextButton->OnClick.AddListener([this] { OnNextButton(); });
}

int SelectionCycler::PanelCount() const {
  return _content ? static_cast<int>(_content->GetObject().ChildCount()) : 0;
}

void SelectionCycler::Start() {
  RectTransform* content = _content.Get();
  if (!content) return;
  const int count = PanelCount();
  for (int i = 0; i < count; ++i) {
    RectTransform& panel = content->GetObject().Child(static_cast<size_t>(i))->Transform();
    // Anchors beyond 1 put panel i exactly i content widths to the right, whatever the view's
    // size.
    panel.SetAnchors({static_cast<float>(i), 0}, {static_cast<float>(i + 1), 1});
    panel.SetPivot({0.5f, 0.5f});
  }
  if (count > 0) ShowSelection(0, false);
}

void SelectionCycler::SetContentX(float x) {
  if (RectTransform* content = _content.Get()) content->SetAnchors({x, 0}, {x + 1, 1});
}

void SelectionCycler::ShowSelection(int selectionIndex, bool animate) {
  const int count = PanelCount();
  if (count == 0 || selectionIndex > count - 1 || selectionIndex < 0) return;
  _selectionIndex = selectionIndex;
  RectTransform* content = _content.Get();
  // Panel 2 spans 2 to 3 within the content, so moving the content to -2 brings it to 0 to 1, the
  // visible part.
  const float to = -static_cast<float>(selectionIndex);
  // An unfinished slide would keep moving the row after this selection, even after a jump without
  // animation.
  Tween::KillTweensOf(this);
  if (animate) {
    Ref<SelectionCycler> self(this);
    // Starting from the present anchor lets an interrupted slide carry on from where it stands.
    Tween::Value<float>(content->AnchorMin().X, to, SlideSeconds,
                        [self](float v) {
                          if (self) self->SetContentX(v);
                        })
        ->SetTarget(this)
        ->SetLink(Life());
  } else {
    SetContentX(to);
  }
  // Without wrapping, the button at an end is switched off: with three panels, index 2 disables
  // next and index 0 disables previous.
  if (_nextButton) _nextButton->SetInteractable(Circular || selectionIndex < count - 1);
  if (_previousButton) _previousButton->SetInteractable(Circular || selectionIndex > 0);
  LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
}

void SelectionCycler::OnNextButton() {
  const int count = PanelCount();
  if (count == 0) return;
  int index = _selectionIndex + 1;
  if (index > count - 1) {
    if (!Circular) return;
    // With three panels, next on index 2 gives 3 and wraps to 0; the row slides back across all of
    // them.
    index = 0;
  }
  ShowSelection(index, true);
  selectionChanged.Invoke(index);
}

void SelectionCycler::OnPreviousButton() {
  const int count = PanelCount();
  if (count == 0) return;
  int index = _selectionIndex - 1;
  if (index < 0) {
    if (!Circular) return;
    index = count - 1;
  }
  ShowSelection(index, true);
  // Raised for button steps, not by ShowSelection or SetValue, and while the slide is still
  // running.
  selectionChanged.Invoke(index);
}

}  // namespace Quorvane::UI
