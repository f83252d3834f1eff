#pragma once
// LocalizedText for the rich-text element: the key's text, markup and all, in the current
// language, redrawn when the language changes.
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/RichText.h"
#include "localization/LanguageSubscription.h"

namespace Quorvane::UI {

class LocalizedTextRich final : public Engine::Component {
 public:
  LocalizedTextRich() = default;
  explicit LocalizedTextRich(std::string key) : _localizationKey(std::move(key)) {}

  // Adds a RichText element (unless the object has one) and the component driving it.
  static LocalizedTextRich* AddTo(Engine::Object& object, std::string key = {});

  const std::string& LocalizationKey() const { return _localizationKey; }
  void SetLocalizationKey(std::string key);
  void UpdateLocalization();
  void OnLanguageChanged() { UpdateLocalization(); }

  std::string GetText() const;
  // The value becomes the key; outside a running app it is shown as it is.
  void SetText(std::string value);

  Engine::RichText* Element() const { return GetComponent<Engine::RichText>(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  std::string _localizationKey;
  LanguageSubscription _subscription;
};

}  // namespace Quorvane::UI
