#pragma once
// Puts a key's text into a plain and/or a rich text element on the same object or below it, and
// redraws it when the language changes or the component is enabled again.
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "localization/LanguageSubscription.h"

namespace Quorvane::UI {

class Localizer final : public Engine::Component {
 public:
  Localizer() = default;
  explicit Localizer(std::string key, Engine::Text* text = nullptr, Engine::RichText* richText = nullptr)
      : _localizationKey(std::move(key)), _text(text), _richText(richText) {}

  const std::string& LocalizationKey() const { return _localizationKey; }
  void SetLocalizationKey(std::string key);
  void UpdateLocalization();
  void OnLanguageChanged() { UpdateLocalization(); }

  // The shown text of the rich element if bound, else of the plain one, else empty.
  std::string GetText() const;
  // Shows the value as it is (no lookup), in the rich element if bound, else the plain one.
  void SetText(std::string value);

  Engine::Text* BoundText() const { return _text.Get(); }
  Engine::RichText* BoundRichText() const { return _richText.Get(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  std::string _localizationKey;
  Engine::Ref<Engine::Text> _text;
  Engine::Ref<Engine::RichText> _richText;
  LanguageSubscription _subscription;
  bool _bound = false;
};

}  // namespace Quorvane::UI
