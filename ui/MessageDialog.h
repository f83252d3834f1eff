#pragma once
// The generic dialog overlay: a title, a message and up to three buttons, each with its own
// callback. Texts arrive already translated.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/Page.h"
#include "ui/Theme.h"

namespace Quorvane::UI {

class MessageDialogData : public PageData {
 public:
  using Callback = std::function<void()>;
  // A button text that is absent hides its button; an empty string is a text (an empty label).
  MessageDialogData(std::string title, std::string message, std::optional<std::string> button0Text,
                    Callback button0Callback, std::optional<std::string> button1Text = std::nullopt,
                    Callback button1Callback = {}, std::optional<std::string> button2Text = std::nullopt,
                    Callback button2Callback = {})
      : Title(std::move(title)),
        Message(std::move(message)),
        Button0Text(std::move(button0Text)),
        Button0Callback(std::move(button0Callback)),
        Button1Text(std::move(button1Text)),
        Button1Callback(std::move(button1Callback)),
        Button2Text(std::move(button2Text)),
        Button2Callback(std::move(button2Callback)) {}

  std::string Title;
  std::string Message;
  std::optional<std::string> Button0Text;
  Callback Button0Callback;
  std::optional<std::string> Button1Text;
  Callback Button1Callback;
  std::optional<std::string> Button2Text;
  Callback Button2Callback;
};

class MessageDialog final : public Page {
 public:
  struct Parts {
    Engine::Text* Title = nullptr;
    Engine::Text* Message = nullptr;
    Engine::Button* Button0 = nullptr;
    Engine::Text* Button0Text = nullptr;
    Engine::Button* Button1 = nullptr;
    Engine::Text* Button1Text = nullptr;
    Engine::Button* Button2 = nullptr;
    Engine::Text* Button2Text = nullptr;
    // When set, the card shrinks to the buttons shown and they stack up from its bottom edge.
    Engine::RectTransform* Card = nullptr;
  };

  // Builds the dialog's themed layout as a full-screen overlay element under `parent`.
  static MessageDialog* Create(Engine::Object& parent, const Theme& theme, std::string name = "Message Dialog");

  explicit MessageDialog(Parts parts);

  // The record must be a MessageDialogData.
  void Configure(PageDataPtr data) override;
  // No text: the button is hidden; otherwise it shows with that label.
  static void SetupButton(Engine::Button* button, Engine::Text* buttonText, const std::optional<std::string>& text);
  // Each dismisses the dialog first, then runs its button's callback.
  void OnButton0();
  void OnButton1();
  void OnButton2();

  const MessageDialogData* Data() const { return _data.get(); }
  Engine::Button* ButtonAt(int index) const;
  Engine::Text* TitleText() const { return _title.Get(); }
  Engine::Text* MessageText() const { return _message.Get(); }

 protected:
  void Awake() override;

 private:
  void OnButton(MessageDialogData::Callback MessageDialogData::*callback);
  void StackButtons();

  Engine::Ref<Engine::Text> _title;
  Engine::Ref<Engine::Text> _message;
  Engine::Ref<Engine::Button> _button0;
  Engine::Ref<Engine::Text> _button0Text;
  Engine::Ref<Engine::Button> _button1;
  Engine::Ref<Engine::Text> _button1Text;
  Engine::Ref<Engine::Button> _button2;
  Engine::Ref<Engine::Text> _button2Text;
  std::shared_ptr<MessageDialogData> _data;
  Engine::Ref<Engine::RectTransform> _card;
  float _cardBaseHeight = 0;
  float _buttonGap = 0;
};

}  // namespace Quorvane::UI
