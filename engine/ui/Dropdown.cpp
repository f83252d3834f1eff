/*
 * Keeps a list of options with one chosen value and shows that value in a caption. Opening builds
 * a temporary root canvas holding a tap-catching blocker and a copy of the template, then clones
 * one item per option and places the list near the control. A tap on an item goes through Choose,
 * which sets the value and closes the list; a tap on the blocker just closes it. The overlay
 * reference marks the list as open, so Show must store it and Hide must clear it.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"

namespace Quorvane::Engine {

namespace {

// The list stays on top only while other canvases keep their sort orders below this.
constexpr int OverlaySortOrder = 30000;

// The dimmed layer under an open list: a tap on it closes the list.
class DropdownBlocker final : public Component, public IPointerClickHandler {
 public:
  explicit DropdownBlocker(Dropdown* owner) : _owner(owner) {}
  void OnPointerClick(PointerEventData&) override {
    if (_owner) _owner->Hide();
  }

 private:
  Ref<Dropdown> _owner;
};

// Names from `descendant` up to, not including, `ancestor`, joined by '/'.
std::string RelativePath(const Object& descendant, const Object& ancestor) {
  // Names are put in front while climbing, so a label inside "Item" inside "Content" gives
  // "Content/Item/Label". Show uses such paths to find the same element again in a copy.
  std::string path;
  for (const Object* o = &descendant; o && o != &ancestor; o = o->Parent()) {
    path = path.empty() ? o->Name() : o->Name() + "/" + path;
  }
  return path;
}

// An option without a picture switches the whole image object off, so no blank image is left
// showing.
void SetPicture(Image* image, const std::string& picture) {
  if (!image) return;
  if (picture.empty()) {
    image->ClearPicture();
    image->GetObject().SetActive(false);
  } else {
    image->SetPicture(picture);
    image->GetObject().SetActive(true);
  }
}

}  // namespace

// Copies the settings but not the overlay, list or items, so a clone of an open drop-down starts
// closed.
Dropdown::Dropdown(const Dropdown& other)
    : Cloneable(other),
      _options(other._options),
      _value(other._value),
      _captionText(other._captionText),
      _captionImage(other._captionImage),
      _template(other._template),
      _itemText(other._itemText),
      _itemImage(other._itemImage),
      _itemHeight(other._itemHeight),
      _maxVisible(other._maxVisible),
      _selectedColor(other._selectedColor) {}

// The copied references still point at the original's objects; without this step a clone would
// write to the original's caption.
void Dropdown::RemapReferences(const CloneMap& map) {
  Selectable::RemapReferences(map);
  _captionText = map.Map(_captionText);
  _captionImage = map.Map(_captionImage);
  _template = map.Map(_template);
  _itemText = map.Map(_itemText);
  _itemImage = map.Map(_itemImage);
}

void Dropdown::Awake() {
  Selectable::Awake();
  SubmitInput::EnsureInstalled();
  RefreshShownValue();
}

void Dropdown::OnDisable() {
  // The open list lives under its own root, not below this object, so disabling the drop-down
  // would not hide it.
  Hide();
  Selectable::OnDisable();
}

void Dropdown::OnDestroy() { Hide(); }

void Dropdown::Update() {
  Selectable::Update();
  // The list was placed for the old screen; after a turn of the device it would hang anywhere.
  if (IsExpanded()) {
    if (auto* app = Application::Current(); app && app->ScreenSize() != _shownForScreen) Hide();
  }
}

void Dropdown::SetOptions(std::vector<DropdownOption> options) {
  _options = std::move(options);
  // Shrinking from five options to two moves value 4 to 1. The inner max keeps the upper bound at
  // 0 for an empty list. OnValueChanged is not raised here.
  _value = std::clamp(_value, 0, std::max(0, static_cast<int>(_options.size()) - 1));
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const auto& t : texts) _options.push_back({t, {}});
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<DropdownOption>& options) {
  _options.insert(_options.end(), options.begin(), options.end());
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  _options.clear();
  _value = 0;
  RefreshShownValue();
}

void Dropdown::SetValueWithoutNotify(int value) {
  _value = std::clamp(value, 0, std::max(0, static_cast<int>(_options.size()) - 1));
  RefreshShownValue();
}

void Dropdown::SetValue(int value) {
  const int before = _value;
  SetValueWithoutNotify(value);
  // Compares the clamped result, so SetValue(9) with three options and value 2 already chosen
  // raises nothing.
  if (_value != before) OnValueChanged.Invoke(_value);
}

void Dropdown::SetCaptionText(Text* text) {
  _captionText = text;
  RefreshShownValue();
}

void Dropdown::SetCaptionImage(Image* image) {
  _captionImage = image;
  RefreshShownValue();
}

void Dropdown::SetTemplate(Object* templateObject) {
  _template = templateObject;
  // The template is only a pattern and stays hidden; Show activates the copy instead.
  if (templateObject) templateObject->SetActive(false);
}

void Dropdown::RefreshShownValue() {
  const DropdownOption* shown =
      _value >= 0 && _value < static_cast<int>(_options.size()) ? &_options[static_cast<size_t>(_value)] : nullptr;
  // With no options the caption is emptied rather than left showing an old choice.
  if (_captionText) _captionText->SetText(shown ? shown->Text : std::string());
  if (_captionImage) SetPicture(_captionImage.Get(), shown ? shown->Picture : std::string());
}

void Dropdown::OnPointerClick(PointerEventData&) { OnSubmit(); }

void Dropdown::OnSubmit() {
  if (!IsInteractable()) return;
  if (IsExpanded()) {
    Hide();
  } else {
    Show();
  }
}

// Builds Template > Content > Item, with Picture and Label inside the item. Show needs this shape:
// a scroll area whose content holds one item to clone.
void Dropdown::BuildDefaultTemplate() {
  Object* root = Object::Create("Template", &GetObject());
  root->Transform().SetAnchors({0, 0}, {0, 0});
  root->Transform().SetPivot({0, 0});
  auto* panel = root->AddComponent<Image>();
  panel->SetColor(Color::FromHex(0x243458));
  panel->SetCornerRadius(24);
  panel->SetShadow(Color{0, 0, 0, 0.55f}, 32, {0, 12});
  root->AddComponent<RectMask>();
  auto* scroll = root->AddComponent<ScrollRect>();
  scroll->SetHorizontal(false);

  Object* content = Object::Create("Content", root);
  // Spans the full width along the top edge, so the size fitter can grow the content downwards as
  // rows are added.
  content->Transform().SetAnchors({0, 0}, {1, 0});
  content->Transform().SetPivot({0, 0});
  content->Transform().SetSizeDelta({0, 0});
  auto* column = content->AddComponent<VerticalLayoutGroup>();
  column->SetPadding({12, 12, 12, 12});
  column->SetChildForceExpandHeight(false);
  content->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  scroll->SetContent(&content->Transform());

  Object* item = Object::Create("Item", content);
  auto* background = item->AddComponent<Image>();
  // Fully transparent, until Show colours the background of the chosen row.
  background->SetColor(Color{1, 1, 1, 0});
  background->SetCornerRadius(18);
  item->AddComponent<Button>()->SetTargetGraphic(background);
  auto* size = item->AddComponent<LayoutElement>();
  size->SetPreferredHeight(_itemHeight);
  size->SetMinHeight(_itemHeight);
  auto* row = item->AddComponent<HorizontalLayoutGroup>();
  row->SetPadding({40, 40, 0, 0});
  row->SetSpacing(24);
  row->SetChildAlignment(ChildAlignment::MiddleLeft);
  row->SetChildForceExpandWidth(false);
  row->SetChildForceExpandHeight(false);

  Object* picture = Object::Create("Picture", item);
  auto* pictureSize = picture->AddComponent<LayoutElement>();
  pictureSize->Set(LayoutAxis::Horizontal, 88, 88, -1);
  pictureSize->Set(LayoutAxis::Vertical, 88, 88, -1);
  pictureSize->SetLayoutPriority(2);
  auto* image = picture->AddComponent<Image>();
  image->SetPreserveAspect(true);
  image->SetRaycastTarget(false);

  Object* label = Object::Create("Label", item);
  auto* text = label->AddComponent<Text>();
  text->SetFontSize(48);
  text->SetColor(Color::FromHex(0xf1faee));
  text->SetAlignment(TextAlignment::MiddleLeft);
  text->SetWrap(false);
  auto* labelSize = label->AddComponent<LayoutElement>();
  // Takes the row's spare width, as the row does not force its children to expand.
  labelSize->SetFlexibleWidth(1);
  labelSize->SetPreferredHeight(_itemHeight);
  labelSize->SetLayoutPriority(2);

  // Kept so that Show can work out where the text and picture sit in each copy.
  _itemText = text;
  _itemImage = image;
  SetTemplate(root);
}

void Dropdown::Show() {
  // Does nothing when already open, so a second call cannot leave a first overlay behind.
  if (IsExpanded() || !IsInteractable() || !OwnerObject() || !GetObject().ActiveInHierarchy()) return;
  if (!_template || !_itemText) BuildDefaultTemplate();
  Object* templateRoot = _template.Get();
  const Canvas* canvas = GetObject().GetComponentInParent<Canvas>();

  // Its own canvas above every other, so nothing covers the open list.
  Scene* scene = GetObject().GetScene();
  Object* overlay = scene ? Object::Create("Dropdown List", *scene) : Object::Create("Dropdown List");
  auto* overlayCanvas = overlay->AddComponent<Canvas>();
  // Sharing the reference resolution keeps template sizes at the same scale on the overlay as on
  // the drop-down's canvas.
  if (canvas) overlayCanvas->SetReferenceResolution(canvas->ReferenceResolution());
  overlayCanvas->SetSortOrder(OverlaySortOrder);
  overlayCanvas->Refresh();
  // Read after Refresh, which sets the root's size; all placement below works in these units.
  const Vector2 canvasSize = overlay->Transform().Size();

  // Created before the list, so it is the earlier sibling and lies beneath it.
  Object* blocker = Object::Create("Blocker", overlay);
  blocker->Transform().Stretch();
  blocker->AddComponent<Image>()->SetColor(Color{0, 0, 0, 0.35f});
  blocker->AddComponent<DropdownBlocker>(this);

  Object* list = Object::Instantiate(*templateRoot, overlay);
  list->SetName("List");
  list->SetActive(true);
  // Stored before the item search, because Hide, called when that search fails, removes only what
  // this reference holds.
  _overlay = overlay;
  _list = list;
  _items.clear();

  // The item to copy: the template's item holding the text, found again in the copy.
  Object* itemText = list->Find(RelativePath(_itemText->GetObject(), *templateRoot));
  Object* itemImage = _itemImage ? list->Find(RelativePath(_itemImage->GetObject(), *templateRoot)) : nullptr;
  auto* scroll = list->GetComponent<ScrollRect>();
  Object* content = scroll && scroll->Content() ? &scroll->Content()->GetObject() : nullptr;
  Object* prototype = itemText;
  // Climbs from the text to the ancestor directly below the content, or below the list if there is
  // no content. In the default template this goes from Label to Item, which is the part to repeat.
  while (prototype && prototype->Parent() && prototype->Parent() != content && prototype->Parent() != list) {
    prototype = prototype->Parent();
  }
  if (!prototype || prototype == list) {
    Hide();
    return;
  }
  // Paths are now taken relative to the item, so they work in each clone.
  const std::string textPath = RelativePath(*itemText, *prototype);
  const std::string imagePath = itemImage ? RelativePath(*itemImage, *prototype) : std::string();
  float itemHeight = LayoutUtility::GetPreferredHeight(prototype->Transform());
  // Falls back to the item's actual height when layout reports next to nothing, and never below 1,
  // so rows cannot all land on the same spot.
  if (itemHeight <= 1) itemHeight = std::max(1.0f, prototype->Transform().Size().Y);

  Ref<Dropdown> self(this);
  for (size_t i = 0; i < _options.size(); ++i) {
    Object* item = Object::Instantiate(*prototype, prototype->Parent());
    item->SetName("Item " + std::to_string(i));
    item->SetActive(true);
    if (Object* t = item->Find(textPath)) {
      if (auto* text = t->GetComponent<Text>()) text->SetText(_options[i].Text);
    }
    if (!imagePath.empty()) {
      if (Object* p = item->Find(imagePath)) SetPicture(p->GetComponent<Image>(), _options[i].Picture);
    }
    if (static_cast<int>(i) == _value) {
      if (auto* background = item->GetComponent<Image>()) background->SetColor(_selectedColor);
    }
    auto* button = item->GetComponent<Button>();
    if (!button) button = item->AddComponent<Button>();
    const int index = static_cast<int>(i);
    // The listener holds a checked reference, as the drop-down may be gone when the tap arrives,
    // and its own copy of the index, as the loop variable moves on.
    button->OnClick.AddListener([self, index] {
      if (self) self->Choose(index);
    });
    _items.emplace_back(item);
  }
  // Removed at once, after the last clone, so the rebuild below does not count it as an extra row.
  Object::DestroyImmediate(prototype);
  if (content && !content->GetComponent<LayoutGroup>()) {
    // A template without a layout group: stack the items one below the other.
    for (size_t i = 0; i < _items.size(); ++i) {
      RectTransform& r = _items[i]->Transform();
      r.SetAnchors({r.AnchorMin().X, 0}, {r.AnchorMax().X, 0});
      r.SetPivot({r.Pivot().X, 0});
      // Rows hang from the top edge: with a height of 100, row 2 sits at 200. The horizontal
      // placement stays as the template has it.
      r.SetAnchoredPosition({r.AnchoredPosition().X, itemHeight * static_cast<float>(i)});
      r.SetSizeDelta({r.SizeDelta().X, itemHeight});
    }
    LayoutUtility::SetSizeOnAxis(content->Transform(), LayoutAxis::Vertical,
                                 itemHeight * static_cast<float>(_items.size()));
  }

  // Size and place: as wide as the drop-down (or the template), below it, else above it.
  RectTransform& rect = list->Transform();
  const Rect screen = Transform().ScreenRect();
  Vector2 topLeft, bottomRight;
  // Goes through screen coordinates because the drop-down and the overlay have separate roots,
  // whose local units need not agree.
  overlay->Transform().ScreenPointToLocal({screen.X, screen.Y}, topLeft);
  overlay->Transform().ScreenPointToLocal({screen.X + screen.W, screen.Y + screen.H}, bottomRight);
  const float margin = 24;
  // On a 1080-wide canvas the limit is 1032; a 400-wide drop-down with a 500-wide template gives
  // 500.
  const float width = std::min(canvasSize.X - 2 * margin, std::max(bottomRight.X - topLeft.X, templateRoot->Transform().Size().X));
  rect.SetAnchors({0, 0}, {0, 0});
  rect.SetPivot({0, 0});
  // The width has to be in place before the rebuild, since content that stretches takes its width
  // from here. The height of one row is provisional.
  rect.SetSizeDelta({width, itemHeight});
  float wanted = itemHeight * static_cast<float>(_options.size());
  if (content) {
    // Run now rather than at the next layout pass, because the content's height decides the list's
    // height and place.
    LayoutRebuilder::ForceRebuildLayoutImmediate(content->Transform());
    wanted = content->Transform().Size().Y;
  }
  const float room = canvasSize.Y - 2 * margin;
  // Content 1224 high, with rows of 120 and at most 6 visible, gives 720 if the canvas has room;
  // the rest scrolls.
  const float height = std::min({wanted, itemHeight * _maxVisible, room});
  float y = bottomRight.Y + 8;
  if (y + height > canvasSize.Y - margin) {
    const float above = topLeft.Y - 8 - height;
    // On a 1920-high canvas, a drop-down from 1500 to 1600 with a 720-high list would end at 2328
    // below, past 1896, so it opens above at 772. If neither side has room, the list is pushed up
    // against the bottom margin and may cover the drop-down.
    y = above >= margin ? above : std::max(margin, canvasSize.Y - margin - height);
  }
  // The inner max keeps the upper bound from falling under the lower one, which std::clamp does
  // not allow.
  const float x = std::clamp(topLeft.X, margin, std::max(margin, canvasSize.X - margin - width));
  rect.SetSizeDelta({width, height});
  rect.SetAnchoredPosition({x, y});

  if (content) {
    // Long lists open with the chosen option in view.
    const float range = content->Transform().Size().Y - height;
    if (scroll && range > 0) {
      const float top = itemHeight * static_cast<float>(_value);
      // Position 1 is the top and 0 the bottom. With rows of 120 and a range of 504, value 2 gives
      // 1 - 240/504, about 0.52; value 5 lies beyond the range and gives 0.
      scroll->SetVerticalNormalizedPosition(1 - std::clamp(top / range, 0.0f, 1.0f));
    }
  }
  // Update compares against this size and closes the list when the screen changes.
  if (auto* app = Application::Current()) _shownForScreen = app->ScreenSize();
  OnShown.Invoke();
}

void Dropdown::Hide() {
  if (!_overlay) return;
  Object* overlay = _overlay.Get();
  // Cleared before the event, so an OnHidden listener finds the drop-down closed and a nested Hide
  // returns at once.
  _overlay = nullptr;
  _list = nullptr;
  _items.clear();
  Object::Destroy(overlay);
  OnHidden.Invoke();
}

std::vector<Object*> Dropdown::Items() const {
  std::vector<Object*> items;
  for (const auto& i : _items) {
    // Skips items destroyed since the list was opened, so a position here need not match the
    // option index.
    if (i) items.push_back(i.Get());
  }
  return items;
}

bool Dropdown::Select(int index) {
  // An index out of range is refused here, whereas SetValue would clamp it to the nearest option.
  if (!IsExpanded() || index < 0 || index >= static_cast<int>(_options.size())) return false;
  Choose(index);
  return true;
}

void Dropdown::Choose(int index) {
  if (!IsExpanded()) return;
  // The value changes first, so OnValueChanged listeners run while the list is still open and
  // OnHidden follows. If a listener closes the list itself, the Hide below does nothing.
  SetValue(index);
  Hide();
}

}  // namespace Quorvane::Engine
