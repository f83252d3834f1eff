/*
 * Shows a number and lets a wheel edit it. Create builds the display in the page, but blocker and
 * wheel in the popup layer, both reused for each opening. A tap shows the blocker, then the wheel
 * filled with the present value. Blocker and wheel both close through DismissSpinner, which copies
 * the value back and raises the event.
 */
#include "ui/SpinnableNumberDisplay.h"

#include "ui/Build.h"

namespace Quorvane::UI {

using namespace Engine;

SpinnableNumberDisplay* SpinnableNumberDisplay::Create(Object& parent, Object& popupLayer, const Theme& theme, int min,
                                                       int max, int value, bool orMore, Vector2 anchor,
                                                       Vector2 position) {
  Object* root = Build::Placed(parent, "Number Display", anchor, {240, theme.TouchTarget}, position);
  auto* background = root->AddComponent<Image>();
  background->SetColor(theme.Colors.SurfaceRaised);
  background->SetCornerRadius(theme.ButtonRadius);
  Object* field = Build::Stretched(*root, "Number");
  auto* number = field->AddComponent<RichText>();
  number->SetFontSize(theme.Type.Heading);
  number->SetColor(theme.Colors.Text);
  number->SetAlignment(TextAlignment::MiddleCenter);
  number->SetWrap(false);

  Object* blockerObject = Build::Stretched(popupLayer, "Spinner Blocker");
  auto* blocker = blockerObject->AddComponent<BlockerLayer>();
  blockerObject->GetComponent<Image>()->SetColor(WithAlpha(theme.Colors.Cover, 0.35f));
  blockerObject->SetActive(false);
  // Both ends count: 1 to 6 gives 6 numbers.
  VerticalNumberSpinner* spinner = VerticalNumberSpinner::Create(popupLayer, theme, max - min + 1);
  return root->AddComponent<SpinnableNumberDisplay>(number, spinner, blocker, min, max, orMore, value);
}

SpinnableNumberDisplay::SpinnableNumberDisplay(RichText* numberField, VerticalNumberSpinner* spinner,
                                               BlockerLayer* blocker, int min, int max, bool orMore, int value)
    : _min(min), _max(max), _orMore(orMore), _numberField(numberField), _spinner(spinner), _blocker(blocker),
      _value(value) {}

void SpinnableNumberDisplay::Awake() { SetValue(_value); }

// Raises no event, so code can set the number without telling listeners.
void SpinnableNumberDisplay::SetValue(int value) {
  _value = value;
  if (RichText* field = _numberField.Get()) {
    // The plus appears at the maximum alone, so with a range of 1 to 6, 5 stays plain.
    field->SetText(std::to_string(value) + (_orMore && value == _max ? "+" : ""));
  }
}

void SpinnableNumberDisplay::OnPointerClick(PointerEventData&) {
  VerticalNumberSpinner* spinner = _spinner.Get();
  if (!spinner) return;
  // Shown before the wheel is moved to the last place, so that the wheel lies above it and still
  // takes touches.
  if (BlockerLayer* blocker = _blocker.Get()) blocker->Show([this] { DismissSpinner(); });
  // Active before it is filled, so the wheel's layout is measured at its real size.
  spinner->GetObject().SetActive(true);
  spinner->GetObject().SetAsLastSibling();
  // Centres the wheel on the number by screen position, since the two have different parents.
  spinner->Transform().SetScreenPosition(Transform().ScreenCenter());
  spinner->Initialize(_min, _max, _value, _orMore, [this] { DismissSpinner(); });
}

void SpinnableNumberDisplay::DismissSpinner() {
  if (VerticalNumberSpinner* spinner = _spinner.Get()) {
    // The value is taken before the event below, so listeners that read Value get the new number.
    SetValue(spinner->Value());
    spinner->GetObject().SetActive(false);
  }
  if (BlockerLayer* blocker = _blocker.Get()) blocker->GetObject().SetActive(false);
  // Carries no value and is raised on each closing, even when the number did not change.
  _onValueChanged.Invoke();
}

}  // namespace Quorvane::UI
