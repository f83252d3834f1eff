/*
 * Runs the life of an edit in a single-line text box. Update hands key and text events to Append,
 * DeleteLast or Finish, while text set by code goes through Filter; both routes ask Accepts about
 * each code point. Text changes end in Changed, which redraws through Refresh and then tells
 * listeners. One static reference names the focused field, so Focus finishes the previous holder's
 * edit first. Focus may take a busy count and the platform's text input, and Finish gives back
 * what was taken.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"

namespace Quorvane::Engine {

namespace {

// Byte length of the UTF-8 sequence at i, read from its lead byte: 0xC3 gives 2, 0xE2 gives 3,
// 0xF0 gives 4. A stray continuation byte counts as 1, so loops stepping by the result move on.
// Needs i < s.size().
size_t CodePointLength(std::string_view s, size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
  // A sequence cut off at the end shrinks to the bytes present, so the next index never passes the
  // end.
  if (i + n > s.size()) n = s.size() - i;
  return n;
}

size_t CountCodePoints(std::string_view s) {
  size_t n = 0;
  for (size_t i = 0; i < s.size(); i += CodePointLength(s, i)) ++n;
  return n;
}

Backend* CurrentBackend() {
  Application* app = Application::Current();
  return app ? app->GetBackend() : nullptr;
}

Ref<InputField>& FocusedField() {
  static Ref<InputField> field;
  return field;
}

}  // namespace

InputField* InputField::Focused() { return FocusedField().Get(); }

// Copies settings and text but no editing state or listeners, so the clone of a focused field
// starts unfocused and has nothing to release. The three references still name the source's parts
// until RemapReferences runs.
InputField::InputField(const InputField& other)
    : Cloneable<InputField, Selectable>(other),
      _text(other._text),
      _limit(other._limit),
      _contentType(other._contentType),
      _systemKeyboard(other._systemKeyboard),
      _blinkPeriod(other._blinkPeriod),
      _textComponent(other._textComponent),
      _placeholder(other._placeholder),
      _caret(other._caret) {}

bool InputField::Accepts(std::string_view current, std::string_view codePoint) const {
  // Control characters (tabs, line breaks) never enter a single-line field.
  if (codePoint.size() == 1 && static_cast<unsigned char>(codePoint[0]) < 0x20) return false;
  if (_limit > 0 && CountCodePoints(current) >= static_cast<size_t>(_limit)) return false;
  if (_contentType == InputContentType::IntegerNumber) {
    if (codePoint.size() != 1) return false;
    const char c = codePoint[0];
    if (c >= '0' && c <= '9') return true;
    return c == '-' && current.empty();
  }
  return true;
}

// Tests each code point against what was kept so far. In integer mode "1-2a3" becomes "123", since
// the minus no longer comes first; with a limit of 2 it becomes "12".
std::string InputField::Filter(std::string_view incoming) const {
  std::string result;
  for (size_t i = 0; i < incoming.size();) {
    const size_t n = CodePointLength(incoming, i);
    const std::string_view cp = incoming.substr(i, n);
    if (Accepts(result, cp)) result += cp;
    i += n;
  }
  return result;
}

void InputField::SetText(std::string_view text) {
  std::string filtered = Filter(text);
  // Compared after filtering, so input that reduces to the present value raises no event.
  if (filtered == _text) return;
  _text = std::move(filtered);
  Changed(true);
}

void InputField::SetTextWithoutNotify(std::string_view text) {
  _text = Filter(text);
  Changed(false);
}

void InputField::SetCharacterLimit(int limit) {
  _limit = limit < 0 ? 0 : limit;
  SetText(std::string(_text));
}

void InputField::SetContentType(InputContentType type) {
  _contentType = type;
  SetText(std::string(_text));
}

bool InputField::Append(std::string_view text) {
  // Builds on a copy, so listeners get one event for the whole chunk, however many code points it
  // brings.
  std::string next = _text;
  bool any = false;
  for (size_t i = 0; i < text.size();) {
    const size_t n = CodePointLength(text, i);
    const std::string_view cp = text.substr(i, n);
    if (Accepts(next, cp)) {
      next += cp;
      any = true;
    }
    i += n;
  }
  if (!any) return false;
  _text = std::move(next);
  Changed(true);
  return true;
}

bool InputField::DeleteLast() {
  if (_text.empty()) return false;
  // Steps back over continuation bytes to the lead byte: for the bytes 61 C3 A9, i goes from 2 to
  // 1 and the last two bytes are erased together.
  size_t i = _text.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(_text[i]) & 0xC0) == 0x80) --i;
  _text.erase(i);
  Changed(true);
  return true;
}

void InputField::Changed(bool notify) {
  _focusTime = Time::UnscaledTime();  // the caret stays solid while typing
  Refresh();
  if (notify) OnValueChanged.Invoke(_text);
}

void InputField::SetTextComponent(Text* text) {
  _textComponent = text;
  Refresh();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
  _placeholder = placeholder;
  Refresh();
}

void InputField::SetCaret(Graphic* caret) {
  _caret = caret;
  Refresh();
}

bool InputField::IsCaretVisible() const {
  if (!_focused) return false;
  const double since = Time::UnscaledTime() - _focusTime;
  // With the default period of 1.06 the caret shows 0.4 s after the last change, is hidden at 0.6
  // s and shows again at 1.2 s, where the remainder is 0.14.
  return std::fmod(since, static_cast<double>(_blinkPeriod)) < _blinkPeriod * 0.5;
}

void InputField::ActivateInputField() {
  if (EventSystem* events = EventSystem::Current()) {
    events->SetSelected(&GetObject());
  }
  Focus();
}

void InputField::DeactivateInputField(bool cancel) { Finish(cancel); }

void InputField::OnPointerDown(PointerEventData& data) {
  // Set before the base call: if that selects the object, OnSelect must see the press and leave
  // focus to the click.
  _pressing = true;
  Selectable::OnPointerDown(data);
}

void InputField::OnPointerUp(PointerEventData& data) {
  Selectable::OnPointerUp(data);
  _pressing = false;
}

void InputField::OnPointerClick(PointerEventData&) {
  _pressing = false;
  EventSystem* events = EventSystem::Current();
  if (!events || events->Selected() == OwnerObject()) Focus();
}

void InputField::OnSelect() {
  Selectable::OnSelect();
  if (!_pressing) Focus();
}

void InputField::Focus() {
  if (_focused || !IsInteractable()) return;
  _focused = true;
  // The former field finishes before text input starts below; the other way round, its
  // StopTextInput would end the input just started for this field.
  if (InputField* other = FocusedField().Get(); other && other != this) other->Finish(false);
  FocusedField() = this;
  // The caret blinks on the clock: the frame loop must not sleep while the field is focused.
  if (Application* app = Application::Current()) {
    app->AddBusy();
    _holdsBusy = true;
  }
  _before = _text;
  _focusTime = Time::UnscaledTime();
  if (_systemKeyboard) {
    if (Backend* backend = CurrentBackend()) {
      backend->StartTextInput();
      _startedTextInput = true;
    }
  }
  Refresh();
}

void InputField::OnDeselect() {
  Selectable::OnDeselect();
  if (_focused) Finish(false);
}

// Ends an edit once, whether a key, a deselect, a disable or another field's focus asks for it.
// _focused is cleared first so that an OnDeselect raised by SetSelected(nullptr) does nothing.
void InputField::Finish(bool cancel) {
  if (!_focused || _finishing) return;
  _finishing = true;
  _focused = false;
  if (FocusedField() == this) FocusedField() = nullptr;
  if (_holdsBusy) {
    if (Application* app = Application::Current()) app->RemoveBusy();
    _holdsBusy = false;
  }
  if (_startedTextInput) {
    if (Backend* backend = CurrentBackend()) backend->StopTextInput();
    _startedTextInput = false;
  }
  if (cancel && _text != _before) {
    _text = _before;
    Changed(true);
  }
  if (EventSystem* events = EventSystem::Current(); events && events->Selected() == OwnerObject()) {
    events->SetSelected(nullptr);
  }
  Refresh();
  // Dropped before OnEndEdit, so a listener can focus the field again and that new edit can be
  // finished too.
  _finishing = false;
  OnEndEdit.Invoke(InputEndEdit{_text, cancel});
}

void InputField::Update() {
  Selectable::Update();
  if (!_focused) {
    Refresh();
    return;
  }
  Backend* backend = CurrentBackend();
  // While platform text input is active, digits are left to TextInput events; taking the KeyDown
  // as well could enter a digit twice.
  const bool platformText = backend && backend->IsTextInputActive();
  // Listeners called from the loop may destroy the field, so this reference is tested before
  // members are touched. Once an edit has finished, the frame's remaining events are not applied.
  Ref<InputField> alive(this);
  for (const InputEvent& e : Input::Events()) {
    if (!alive || !_focused) break;
    if (e.Type == InputEventType::TextInput) {
      Append(e.Text);
    } else if (e.Type == InputEventType::KeyDown) {
      if (e.KeyCode == Key::Backspace) {
        DeleteLast();
      } else if (e.KeyCode == Key::Escape && !e.Repeat) {
        Finish(true);
      } else if ((e.KeyCode == Key::Return || e.KeyCode == Key::KeypadEnter) && !e.Repeat) {
        Finish(false);
      } else if (!platformText && KeyDigit(e.KeyCode) >= 0) {
        // A hardware keypad with the system's text input off still types digits.
        Append(std::string(1, static_cast<char>('0' + KeyDigit(e.KeyCode))));
      }
    }
  }
  if (alive) Refresh();
}

void InputField::Refresh() {
  if (Text* text = _textComponent.Get()) text->SetText(_text);
  if (Graphic* placeholder = _placeholder.Get()) placeholder->SetEnabled(_text.empty() && !_focused);
  Graphic* caret = _caret.Get();
  if (!caret) return;
  const bool visible = IsCaretVisible();
  caret->SetEnabled(visible);  // marks the frame for drawing when it flips
  if (!visible) return;
  // After the last character of the text, in the text's own rectangle.
  Text* text = _textComponent.Get();
  Backend* backend = CurrentBackend();
  RectTransform& ct = caret->Transform();
  // Placing a caret that sits on the text's own object would move the text itself.
  if (!text || &ct.GetObject() == &text->GetObject()) return;
  const Rect r = text->Transform().LocalRect();
  const float width = backend && !_text.empty()
                          ? backend->Fonts().MeasureWidth(text->Face(), text->FontSize(), _text)
                          : 0.0f;
  // Column 0 is left, 1 centre, 2 right, and x becomes the text's right end. With r.X 0, r.W 200
  // and a text 60 wide, x is 60, 130 or 200.
  const int column = static_cast<int>(text->Alignment()) % 3;
  float x = r.X + width;
  if (column == 1) x = r.X + (r.W + width) * 0.5f;
  if (column == 2) x = r.X + r.W;
  const Vector2 screen = text->Transform().LocalToScreenPoint({x, r.Y + r.H * 0.5f});
  if (Object* parent = ct.GetObject().Parent()) {
    Vector2 local;
    if (parent->Transform().ScreenPointToLocal(screen, local)) {
      const Rect pr = parent->Transform().LocalRect();
      // With both anchors at the parent's corner, the anchored position is an offset from that
      // corner, hence the subtraction of pr.X and pr.Y. The pivot puts the caret's left edge on x
      // and its middle on y.
      ct.SetAnchors({0, 0}, {0, 0});
      ct.SetPivot({0, 0.5f});
      ct.SetAnchoredPosition({local.X - pr.X + 2, local.Y - pr.Y});
    }
  }
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  Refresh();
}

void InputField::OnDisable() {
  // Hiding the field in mid-edit keeps the typed text and releases the busy count and the text
  // input.
  if (_focused) Finish(false);
  Selectable::OnDisable();
}

void InputField::RemapReferences(const CloneMap& map) {
  Selectable::RemapReferences(map);
  _textComponent = map.Map(_textComponent);
  _placeholder = map.Map(_placeholder);
  _caret = map.Map(_caret);
}

}  // namespace Quorvane::Engine
