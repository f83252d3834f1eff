#pragma once
// A plain UI text whose text stands for a key: it shows the key's text in the current language
// and redraws when the language changes. It drives the Text element on its own object (added
// with AddTo), and its text accessors replace the element's: writing the text sets the key.
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "localization/LanguageSubscription.h"

namespace Quorvane::UI {

class LocalizedText final : public Engine::Component {
 public:
  LocalizedText() = default;
  explicit LocalizedText(std::string key) : _localizationKey(std::move(key)) {}

  // Adds a Text element (unless the object has one) and the component driving it.
  static LocalizedText* AddTo(Engine::Object& object, std::string key = {});

  const std::string& LocalizationKey() const { return _localizationKey; }
  void SetLocalizationKey(std::string key);
  void UpdateLocalization();
  void OnLanguageChanged() { UpdateLocalization(); }

  // The text on screen.
  std::string GetText() const;
  // The value becomes the key; outside a running app it is shown as it is.
  void SetText(std::string value);

  Engine::Text* Element() const { return GetComponent<Engine::Text>(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  std::string _localizationKey;
  LanguageSubscription _subscription;
};

}  // namespace Quorvane::UI
