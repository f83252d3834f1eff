/*
 * Keeps a chosen number in step with a snapping list whose entry i shows max − i. Create builds
 * the hierarchy and a pool of labels, and Initialize then sets the range and fills the wheel.
 * Range changes go through RebuildValues and then Recentre, because the list can only be placed
 * once the labels are laid out. In the other direction, a page change or a tap writes the chosen
 * value back.
 */
#include "ui/VerticalNumberSpinner.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "ui/Build.h"

namespace Quorvane::UI {

using namespace Engine;

// The root is returned inactive and with no numbers in it: the labels wait under the spare holder
// until Initialize moves them. With the defaults the view is 144 × 5 = 720 units high.
VerticalNumberSpinner* VerticalNumberSpinner::Create(Object& parent, const Theme& theme, int poolSize,
                                                     float itemHeight, int visibleEntries) {
  const float height = itemHeight * static_cast<float>(visibleEntries);
  Object* root = Build::Placed(parent, "Number Spinner", {0.5f, 0.5f}, {280, height});
  Build::Card(*root, theme)->SetColor(theme.Colors.SurfaceRaised);
  root->AddComponent<RectMask>();
  // A band behind the centred entry marks the choice.
  Object* band = Build::Placed(*root, "Selection", {0.5f, 0.5f}, {280, itemHeight});
  auto* bandImage = band->AddComponent<Image>();
  bandImage->SetColor(WithAlpha(theme.Colors.Accent, 0.25f));
  // The band takes no pointer hits, so it cannot catch taps or drags meant for the wheel.
  bandImage->SetRaycastTarget(false);

  Object* entries = Object::Create("Entries", root);
  RectTransform& content = entries->Transform();
  content.SetAnchors({0, 0}, {1, 0});
  content.SetPivot({0.5f, 0});
  // Zero extra width makes the column as wide as the root. The height is only a starting value,
  // since the fitter below sizes it to the entries.
  content.SetSizeDelta({0, itemHeight});
  auto* column = entries->AddComponent<VerticalLayoutGroup>();
  // Padding of half a view less half an entry centres entry j when the list rests on page j.
  const float pad = (height - itemHeight) / 2;
  // With the defaults the padding is (720 − 144) / 2 = 288 at both ends, which lets even the first
  // and last entries reach the centre.
  column->SetPadding({0, 0, pad, pad});
  column->SetChildControlWidth(true);
  column->SetChildControlHeight(true);
  column->SetChildForceExpandWidth(true);
  // Without forced expansion each row keeps the height from its layout element. That height must
  // equal the list's page height, or pages would drift away from the entries.
  column->SetChildForceExpandHeight(false);
  entries->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);

  Object* spare = Object::Create("Spare Entries", root);
  // Being inactive, this holder keeps unused labels out of sight.
  spare->SetActive(false);
  std::vector<RichText*> pool;
  for (int i = 0; i < poolSize; ++i) {
    Object* e = Object::Create("Entry", spare);
    e->AddComponent<LayoutElement>()->Set(LayoutAxis::Vertical, itemHeight, itemHeight, -1);
    auto* text = e->AddComponent<RichText>();
    text->SetFontSize(theme.Type.Heading);
    text->SetColor(theme.Colors.Text);
    text->SetAlignment(TextAlignment::MiddleCenter);
    text->SetWrap(false);
    pool.push_back(text);
  }

  auto* scroll = root->AddComponent<ScrollRect>();
  scroll->SetContent(&content);
  scroll->SetHorizontal(false);
  scroll->SetVertical(true);
  scroll->SetMovement(ScrollRect::MovementType::Clamped);
  auto* list = root->AddComponent<SnappingScrollList>();
  list->SetPageHeight(itemHeight);
  auto* spinner = root->AddComponent<VerticalNumberSpinner>(list, pool, &content, &spare->Transform());
  root->SetActive(false);
  return spinner;
}

VerticalNumberSpinner::VerticalNumberSpinner(SnappingScrollList* list, std::vector<RichText*> entries,
                                             RectTransform* activeContainer, RectTransform* inactiveContainer)
    : _list(list), _activeContainer(activeContainer), _inactiveContainer(inactiveContainer) {
  for (RichText* e : entries) _entries.emplace_back(e);
}

// This subscription is how a drag reaches the value; without a list, only taps and setters change
// it.
void VerticalNumberSpinner::Awake() {
  if (!_list) _list = GetComponent<SnappingScrollList>();
  if (_list) _list->OnPageChanged.AddListener([this](int index) { OnSelectValue(index); });
}

// The fields are set first because RebuildValues reads them. The value is stored as given, so
// callers pass one within min to max.
void VerticalNumberSpinner::Initialize(int min, int max, int value, bool orMore, std::function<void()> dismiss) {
  _min = min;
  _max = max;
  _value = value;
  _orMore = orMore;
  _dismiss = std::move(dismiss);
  // Both ends count: 1 to 6 gives 6 entries. A reversed range gives 0, which parks every label.
  _activeEntries = std::max(0, max - min + 1);
  RebuildValues();
  if (_list) _list->SetStartingIndex(_max - _value);
  // Measured after the rebuild has forced a layout. It stays 0 when there is no first label, and a
  // tap then moves no steps.
  _itemHeight = 0;
  if (!_entries.empty() && _entries.front()) _itemHeight = _entries.front()->Transform().Size().Y;
}

void VerticalNumberSpinner::RebuildValues() {
  RectTransform* active = _activeContainer.Get();
  RectTransform* spare = _inactiveContainer.Get();
  if (!active) return;
  // The pool must hold every entry of the range: grow it from its first label when it does not.
  while (static_cast<int>(_entries.size()) < _activeEntries && !_entries.empty() && _entries.front()) {
    // Copies inherit the first label's font, colour and row height. The pool only grows; surplus
    // labels are parked for reuse.
    Object* copy = Object::Instantiate(_entries.front()->GetObject(), spare ? &spare->GetObject() : &active->GetObject());
    _entries.emplace_back(copy->GetComponent<RichText>());
  }
  for (int i = 0; i < static_cast<int>(_entries.size()); ++i) {
    RichText* entry = _entries[static_cast<size_t>(i)].Get();
    if (!entry) continue;
    Object& o = entry->GetObject();
    if (i < _activeEntries) {
      if (o.Parent() != &active->GetObject()) {
        Log::Info("Updating entry {0}", i);
        o.SetParent(&active->GetObject(), false);
      }
      // Sibling order decides the row order, so it must follow the pool index for the numbers to
      // descend.
      o.SetSiblingIndex(static_cast<size_t>(i));
      o.SetActive(true);
      // With max 6 and the "or more" flag set, entry 0 reads "6+" and entry 1 reads "5".
      const int number = _max - i;
      entry->SetText(std::to_string(number) + (i == 0 && _orMore ? "+" : ""));
    } else {
      if (spare && o.Parent() != &spare->GetObject()) o.SetParent(&spare->GetObject(), false);
      o.SetActive(false);
    }
  }
  // Callers read the entry height or place the list right after this, so the layout cannot wait
  // for a later pass.
  LayoutRebuilder::ForceRebuildLayoutImmediate(*active);
}

// The index counts down from max, so a new max moves it even if the value stays: value 3 is entry
// 3 when max is 6, but entry 5 when max is 8.
void VerticalNumberSpinner::Recentre() {
  if (_list) _list->SetStartingIndex(_max - _value);
}

void VerticalNumberSpinner::SetMin(int min) {
  if (min == _min) return;
  _min = min;
  _activeEntries = std::max(0, _max - _min + 1);
  RebuildValues();
  Recentre();
}

void VerticalNumberSpinner::SetMax(int max) {
  if (max == _max) return;
  _max = max;
  _activeEntries = std::max(0, _max - _min + 1);
  RebuildValues();
  Recentre();
}

void VerticalNumberSpinner::SetOrMore(bool orMore) {
  if (orMore == _orMore) return;
  _orMore = orMore;
  RebuildValues();
  Recentre();
}

// The labels depend only on the range and the flag, so moving the list is enough.
void VerticalNumberSpinner::SetValue(int value) {
  if (value == _value) return;
  _value = value;
  Recentre();
}

void VerticalNumberSpinner::CenterValue() { Recentre(); }

// The inverse of Recentre: with max 10, index 3 gives 7.
void VerticalNumberSpinner::OnSelectValue(int index) { _value = _max - index; }

void VerticalNumberSpinner::OnPointerClick(PointerEventData& data) {
  Vector2 local;
  if (Transform().ScreenPointToLocal(data.Position, local)) {
    const Rect r = Transform().LocalRect();
    // Up from the centre is positive; entries above the centred one hold larger numbers.
    const float y = (r.Y + r.H / 2) - local.Y;
    const float sign = y >= 0 ? 1.0f : -1.0f;
    // Rounds to the nearest entry. With 144-unit rows, a tap less than 72 units from the centre
    // keeps the value, and one 200 units above it adds 1.
    const float steps = _itemHeight > 0 ? std::floor(std::fabs(y) / _itemHeight + 0.5f) : 0.0f;
    const int picked = _value + static_cast<int>(sign * steps);
    // Taps on the padding beyond the last number land on the nearest end of the range.
    _value = std::clamp(picked, _min, _max);
  }
  if (_dismiss) {
    // Runs a copy, so the callback may replace the stored one, for instance by calling Initialize,
    // while it is still executing. It runs even when the tap could not be mapped to a local point.
    auto dismiss = _dismiss;
    dismiss();
  }
}

// Relies on the sibling order set by RebuildValues, and skips inactive children and those without
// a label.
std::vector<std::string> VerticalNumberSpinner::EntryTexts() const {
  std::vector<std::string> texts;
  RectTransform* active = _activeContainer.Get();
  if (!active) return texts;
  for (const auto& child : active->GetObject().Children()) {
    if (!child->ActiveSelf()) continue;
    if (auto* text = child->GetComponent<RichText>()) texts.push_back(text->Value());
  }
  return texts;
}

}  // namespace Quorvane::UI
