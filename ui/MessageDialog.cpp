/*
 * Builds a dialog card with a title, a message and three stacked buttons, then refills it from a
 * record each time it is configured. Configure stores the record, sets the texts, hides the
 * buttons that have none and lets StackButtons close the gaps and resize the card. A click goes
 * through OnButton, which dismisses the overlay and then runs the callback of the record that was
 * showing.
 */
#include "ui/MessageDialog.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "ui/Build.h"
#include "ui/OverlayManager.h"

namespace Quorvane::UI {

using namespace Engine;

MessageDialog* MessageDialog::Create(Object& parent, const Theme& theme, std::string name) {
  Object* root = Build::OverlayRoot(parent, std::move(name));
  // A card in the lower middle, within reach of a thumb; buttons stacked, the first at the bottom.
  const float width = 1080 - 2 * theme.Spacing.PagePadding;
  const float buttonGap = theme.Spacing.Small;
  const float buttonsHeight = 3 * theme.ButtonHeight + 2 * buttonGap;
  const float textHeight = 400;
  const float pad = theme.Spacing.Medium;
  // Full height with all three buttons: one pad above the text, one between text and buttons, one
  // below. StackButtons later fits it to the buttons shown.
  const float height = pad + textHeight + pad + buttonsHeight + pad;
  Object* card = Build::Placed(*root, "Card", {0.5f, 0.62f}, {width, height});
  Build::Card(*card, theme);

  Parts parts;
  Object* title = Build::Placed(*card, "Title", {0.5f, 0}, {width - 2 * pad, 120}, {0, pad});
  title->Transform().SetPivot({0.5f, 0});
  parts.Title = Build::LabelOn(*title, "", TextRole::Heading, theme);
  parts.Title->SetBestFit(true, theme.Type.Body, theme.Type.Heading);
  // The title takes 120 of the 400 text height and 20 stay free below it, so the message starts
  // 140 down and has 260 left.
  Object* message = Build::Placed(*card, "Message", {0.5f, 0}, {width - 2 * pad, textHeight - 140},
                                  {0, pad + 140});
  message->Transform().SetPivot({0.5f, 0});
  parts.Message = Build::LabelOn(*message, "", TextRole::Body, theme, TextAlignment::UpperCenter);
  parts.Message->SetBestFit(true, theme.Type.Caption, theme.Type.Body);

  Object* buttons = Build::Placed(*card, "Buttons", {0.5f, 1}, {width - 2 * pad, buttonsHeight}, {0, -pad});
  buttons->Transform().SetPivot({0.5f, 1});
  const ButtonStyle styles[3] = {ButtonStyle::Primary, ButtonStyle::Secondary, ButtonStyle::Quiet};
  Engine::Button** slots[3] = {&parts.Button0, &parts.Button1, &parts.Button2};
  Text** labels[3] = {&parts.Button0Text, &parts.Button1Text, &parts.Button2Text};
  for (int i = 0; i < 3; ++i) {
    // Offsets grow downwards, so negative ones climb from the bottom edge: with buttons 100 high
    // and a gap of 10, the three sit at 0, -110 and -220.
    const float y = -(theme.ButtonHeight + buttonGap) * static_cast<float>(i);
    Object* b = Build::Placed(*buttons, "Button" + std::to_string(i), {0.5f, 1}, {width - 2 * pad, theme.ButtonHeight},
                              {0, y});
    b->Transform().SetPivot({0.5f, 1});
    *slots[i] = Build::ButtonOn(*b, "", styles[i], theme);
    *labels[i] = Build::ButtonLabel(**slots[i]);
  }
  parts.Card = &card->Transform();
  auto* dialog = root->AddComponent<MessageDialog>(parts);
  // Card height without any buttons: the text block and its three pads. StackButtons leaves the
  // layout alone while this is 0, as it is for a dialog not built by Create.
  dialog->_cardBaseHeight = pad + textHeight + pad + pad;
  dialog->_buttonGap = buttonGap;
  return dialog;
}

MessageDialog::MessageDialog(Parts parts)
    : _title(parts.Title),
      _message(parts.Message),
      _button0(parts.Button0),
      _button0Text(parts.Button0Text),
      _button1(parts.Button1),
      _button1Text(parts.Button1Text),
      _button2(parts.Button2),
      _button2Text(parts.Button2Text),
      _card(parts.Card) {}

void MessageDialog::Awake() {
  if (_button0) _button0->OnClick.AddListener([this] { OnButton0(); });
  if (_button1) _button1->OnClick.AddListener([this] { OnButton1(); });
  if (_button2) _button2->OnClick.AddListener([this] { OnButton2(); });
}

Engine::Button* MessageDialog::ButtonAt(int index) const {
  switch (index) {
    case 0: return _button0.Get();
    case 1: return _button1.Get();
    case 2: return _button2.Get();
    default: return nullptr;
  }
}

void MessageDialog::Configure(PageDataPtr data) {
  // The cast gives null both for a missing record and for one of another type.
  _data = std::dynamic_pointer_cast<MessageDialogData>(data);
  if (!_data) {
    // A caller's mistake; an empty dialog with one way out is better than a dead end.
    Log::Error("Message dialog shown without its data");
    // Only the first button gets a text, an empty one, so it shows with a blank label; it has no
    // callback, so a click does no more than dismiss.
    _data = std::make_shared<MessageDialogData>("", "", "", nullptr);
  }
  if (_title) _title->SetText(_data->Title);
  if (_message) _message->SetText(_data->Message);
  SetupButton(_button0.Get(), _button0Text.Get(), _data->Button0Text);
  SetupButton(_button1.Get(), _button1Text.Get(), _data->Button1Text);
  SetupButton(_button2.Get(), _button2Text.Get(), _data->Button2Text);
  // Must come after the SetupButton calls, because it reads which buttons they left active.
  StackButtons();
}

void MessageDialog::StackButtons() {
  RectTransform* card = _card.Get();
  if (!card || _cardBaseHeight <= 0) return;
  float y = 0;
  int shown = 0;
  for (int i = 0; i < 3; ++i) {
    Engine::Button* button = ButtonAt(i);
    // Reads the button's own active flag: OverlayManager configures the dialog before it activates
    // it. A hidden button takes no space, so the next one shown moves down into its place.
    if (!button || !button->GetObject().ActiveSelf()) continue;
    RectTransform& rect = button->GetObject().Transform();
    rect.SetAnchoredPosition({0, -y});
    y += rect.Size().Y + _buttonGap;
    ++shown;
  }
  // Drops the gap added after the last button. Two buttons 100 high with a gap of 10 bring y to
  // 220, and the stack is 210 high.
  if (shown > 0) y -= _buttonGap;
  const float height = _cardBaseHeight + y;
  card->SetSize({card->Size().X, height});
  if (Object* buttons = card->GetObject().Find("Buttons")) {
    // With no button shown y is 0, and the holder keeps a height of 1.
    buttons->Transform().SetSize({buttons->Transform().Size().X, std::max(y, 1.0f)});
  }
}

void MessageDialog::SetupButton(Engine::Button* button, Text* buttonText, const std::optional<std::string>& text) {
  if (!button) return;
  if (!text) {
    // The old label stays on the hidden button; it is replaced when a later record gives a text.
    button->GetObject().SetActive(false);
    return;
  }
  button->GetObject().SetActive(true);
  if (buttonText) buttonText->SetText(*text);
}

void MessageDialog::OnButton(MessageDialogData::Callback MessageDialogData::*callback) {
  // Keep the record: the callback may show this dialog again with a new one.
  std::shared_ptr<MessageDialogData> data = _data;
  // Copied before the dismissal, which may at once show this dialog again for a waiting request
  // and so replace _data.
  MessageDialogData::Callback action = data ? data.get()->*callback : nullptr;
  if (OverlayManager* overlays = OverlayManager::Instance()) overlays->DismissOverlay();
  // Runs once the dialog is no longer current, so an overlay the callback enqueues shows
  // immediately if nothing else is showing or waiting.
  if (action) action();
}

void MessageDialog::OnButton0() { OnButton(&MessageDialogData::Button0Callback); }
void MessageDialog::OnButton1() { OnButton(&MessageDialogData::Button1Callback); }
void MessageDialog::OnButton2() { OnButton(&MessageDialogData::Button2Callback); }

}  // namespace Quorvane::UI
