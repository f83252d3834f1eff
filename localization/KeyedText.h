#pragma once
// A UI text whose text stands for a key: it shows the key's text in the current language and
// redraws when the language changes. It drives the text element of type TElement on its own
// object (added with AddTo), and its text accessors replace the element's: writing the text
// sets the key. LocalizedText and LocalizedTextRich are its two forms.
#include <string>

#include "engine/core/Object.h"
#include "localization/LanguageSubscription.h"

namespace Quorvane::UI {

template <class TElement>
class KeyedText final : public Engine::Component {
 public:
  KeyedText() = default;
  explicit KeyedText(std::string key) : _localizationKey(std::move(key)) {}

  // Adds the text element (unless the object has one) and the component driving it.
  static KeyedText* AddTo(Engine::Object& object, std::string key = {});

  const std::string& LocalizationKey() const { return _localizationKey; }
  void SetLocalizationKey(std::string key);
  void UpdateLocalization();
  void OnLanguageChanged() { UpdateLocalization(); }

  // The text on screen.
  std::string GetText() const;
  // The value becomes the key; outside a running app it is shown as it is.
  void SetText(std::string value);

  TElement* Element() const { return GetComponent<TElement>(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  std::string _localizationKey;
  LanguageSubscription _subscription;
};

}  // namespace Quorvane::UI
