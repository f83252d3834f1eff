#pragma once
// A drop-down list: a caption showing the chosen option, and on a tap a touch-sized list of the
// options (text and an optional picture) on top of everything, scrolling when long. Choosing an
// option or tapping outside closes the list.
//
// The list is built from a template: an inactive object holding a ScrollRect whose content
// contains one item, with the item's text (and optional picture) named by ItemText/ItemImage.
// Without a template a dark, rounded default is built.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Submit.h"
#include "engine/ui/Text.h"

namespace Quorvane::Engine {

struct DropdownOption {
  std::string Text;
  std::string Picture;  // a picture file; empty for none
};

class Dropdown final : public Cloneable<Dropdown, Selectable>, public IPointerClickHandler, public ISubmitHandler {
 public:
  Dropdown() = default;
  Dropdown(const Dropdown& other);

  const std::vector<DropdownOption>& Options() const { return _options; }
  void SetOptions(std::vector<DropdownOption> options);
  void AddOptions(const std::vector<std::string>& texts);
  void AddOptions(const std::vector<DropdownOption>& options);
  void ClearOptions();

  // The chosen option's index (0 with no options).
  int Value() const { return _value; }
  // Clamped to the options; raises OnValueChanged when it changes.
  void SetValue(int value);
  void SetValueWithoutNotify(int value);
  Event<int> OnValueChanged;

  Text* CaptionText() const { return _captionText.Get(); }
  void SetCaptionText(Text* text);
  Image* CaptionImage() const { return _captionImage.Get(); }
  void SetCaptionImage(Image* image);
  // Shows the chosen option in the caption (after the options were changed from code).
  void RefreshShownValue();

  Object* Template() const { return _template.Get(); }
  void SetTemplate(Object* templateObject);
  Text* ItemText() const { return _itemText.Get(); }
  void SetItemText(Text* text) { _itemText = text; }
  Image* ItemImage() const { return _itemImage.Get(); }
  void SetItemImage(Image* image) { _itemImage = image; }
  // Height of one item in the default list, and how many show before it scrolls.
  float ItemHeight() const { return _itemHeight; }
  void SetItemHeight(float height) { _itemHeight = height; }
  float MaxVisibleItems() const { return _maxVisible; }
  void SetMaxVisibleItems(float items) { _maxVisible = items; }
  // Colour of the chosen option's item background in the open list.
  void SetSelectedItemColor(Color color) { _selectedColor = color; }

  void Show();
  void Hide();
  bool IsExpanded() const { return static_cast<bool>(_overlay); }
  // The open list (null while closed) and its items in option order.
  Object* List() const { return _list.Get(); }
  std::vector<Object*> Items() const;
  // Chooses an option of the open list as a tap on it would; false when closed or out of range.
  bool Select(int index);
  Event<> OnShown;
  Event<> OnHidden;

  void OnPointerClick(PointerEventData& data) override;
  // Return on the focused drop-down opens or closes it like a tap.
  void OnSubmit() override;
  void RemapReferences(const CloneMap& map) override;

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void BuildDefaultTemplate();
  void Choose(int index);

  std::vector<DropdownOption> _options;
  int _value = 0;
  Ref<Text> _captionText;
  Ref<Image> _captionImage;
  Ref<Object> _template;
  Ref<Text> _itemText;
  Ref<Image> _itemImage;
  float _itemHeight = 144;
  float _maxVisible = 5.5f;
  Color _selectedColor = Color::FromHex(0x3b5a8c);
  Ref<Object> _overlay;
  Vector2 _shownForScreen;
  Ref<Object> _list;
  std::vector<Ref<Object>> _items;
};

}  // namespace Quorvane::Engine
