#pragma once
// A single-line text entry: focus on tap, a blinking caret, a character limit, standard or
// integer-only content, Backspace, Return to finish and Escape to cancel. Focus starts the
// platform's text input so touch devices show their keyboard, unless the page draws its own
// keypad and feeds the field through Append and DeleteLast.
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Quorvane::Engine {

enum class InputContentType { Standard, IntegerNumber };

struct InputEndEdit {
  std::string Text;
  bool Cancelled = false;  // Escape: the text went back to what it was before editing
};

class InputField final : public Cloneable<InputField, Selectable>, public IPointerClickHandler {
 public:
  InputField() = default;
  InputField(const InputField& other);

  Event<std::string> OnValueChanged;
  Event<InputEndEdit> OnEndEdit;

  const std::string& Value() const { return _text; }
  // Filtered and cut like typing; listeners hear of a change.
  void SetText(std::string_view text);
  void SetTextWithoutNotify(std::string_view text);
  // In characters (code points); 0: no limit.
  int CharacterLimit() const { return _limit; }
  void SetCharacterLimit(int limit);
  InputContentType ContentType() const { return _contentType; }
  void SetContentType(InputContentType type);
  // False: focus never starts the platform's text input (the page shows its own keypad).
  bool ShowsSystemKeyboard() const { return _systemKeyboard; }
  void SetShowsSystemKeyboard(bool shows) { _systemKeyboard = shows; }

  // The text component showing the value, and a graphic shown while the value is empty.
  void SetTextComponent(Text* text);
  Text* TextComponent() const { return _textComponent.Get(); }
  void SetPlaceholder(Graphic* placeholder);
  // A graphic (usually a thin image child) placed after the last character while focused.
  void SetCaret(Graphic* caret);
  Graphic* Caret() const { return _caret.Get(); }
  // Seconds per blink cycle (half on, half off).
  void SetCaretBlinkRate(float seconds) { _blinkPeriod = seconds > 0 ? seconds : 1.06f; }
  bool IsCaretVisible() const;

  bool IsFocused() const { return _focused; }
  // The field being edited, or null. Escape cancels its edit, so back-key handlers should leave
  // Escape alone while there is one.
  static InputField* Focused();
  // Focus by code (selects the field in the event system).
  void ActivateInputField();
  // Ends editing as Return would; with `cancel`, as Escape would.
  void DeactivateInputField(bool cancel = false);

  // Typing: each character passes the content filter and the limit; true when any was taken.
  bool Append(std::string_view text);
  // Backspace: removes the last character; false when empty.
  bool DeleteLast();

  // Focus comes with the tap (press and release in place), so a drag that starts on the field to
  // scroll the page does not open the keyboard.
  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerClick(PointerEventData& data) override;
  void OnSelect() override;
  void OnDeselect() override;
  void RemapReferences(const CloneMap& map) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  bool Accepts(std::string_view text, std::string_view codePoint) const;
  std::string Filter(std::string_view incoming) const;
  void Changed(bool notify);
  void Finish(bool cancel);
  void Refresh();
  void Focus();

  std::string _text;
  std::string _before;  // the value when focus began, for Escape
  int _limit = 0;
  InputContentType _contentType = InputContentType::Standard;
  bool _systemKeyboard = true;
  bool _focused = false;
  bool _startedTextInput = false;
  bool _finishing = false;
  bool _pressing = false;
  bool _holdsBusy = false;  // a pointer is down on the field: focus waits for the click
  double _focusTime = 0;
  float _blinkPeriod = 1.06f;
  Ref<Text> _textComponent;
  Ref<Graphic> _placeholder;
  Ref<Graphic> _caret;
};

}  // namespace Quorvane::Engine
