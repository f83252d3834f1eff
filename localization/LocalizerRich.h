#pragma once
// Puts a key's text into a rich text element on the same object or below it, and redraws it when
// the language changes or the component is enabled again.
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/RichText.h"
#include "localization/LanguageSubscription.h"

namespace Quorvane::UI {

class LocalizerRich final : public Engine::Component {
 public:
  LocalizerRich() = default;
  explicit LocalizerRich(std::string key, Engine::RichText* text = nullptr)
      : _localizationKey(std::move(key)), _text(text) {}

  const std::string& LocalizationKey() const { return _localizationKey; }
  void SetLocalizationKey(std::string key);
  void UpdateLocalization();
  void OnLanguageChanged() { UpdateLocalization(); }

  Engine::RichText* BoundText() const { return _text.Get(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  std::string _localizationKey;
  Engine::Ref<Engine::RichText> _text;
  LanguageSubscription _subscription;
  bool _bound = false;
};

}  // namespace Quorvane::UI
