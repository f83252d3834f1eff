/*
 * Shows the text of a localization key in a UI element of the same object, for plain and rich text
 * alike. Start settles the key and draws, SetLocalizationKey redraws, and the subscription calls
 * OnLanguageChanged between OnEnable and OnDisable while the app runs.
 */
#include "localization/LocalizedText.h"

#include "engine/base/Log.h"
#include "localization/LocalizedTextRich.h"

namespace Quorvane::UI {

using namespace Engine;

template <class TElement>
KeyedText<TElement>* KeyedText<TElement>::AddTo(Object& object, std::string key) {
  if (!object.GetComponent<TElement>()) object.AddComponent<TElement>();
  return object.AddComponent<KeyedText>(std::move(key));
}

template <class TElement>
void KeyedText<TElement>::SetLocalizationKey(std::string key) {
  _localizationKey = std::move(key);
  UpdateLocalization();
}

// The component and its element count as one element: either being off stops the redraw.
template <class TElement>
void KeyedText<TElement>::UpdateLocalization() {
  TElement* element = Element();
  if (!AppIsRunning() || !element || !element->IsActiveAndEnabled() || !IsActiveAndEnabled()) return;
  if (_localizationKey.empty()) Log::Info("Missing localization key for {0}.", Name());
  element->SetText(LocalizedTextFor(_localizationKey));
}

template <class TElement>
std::string KeyedText<TElement>::GetText() const {
  const TElement* element = Element();
  return element ? element->Value() : std::string();
}

template <class TElement>
void KeyedText<TElement>::SetText(std::string value) {
  if (!AppIsRunning()) {
    // Outside a running app the value goes into the element unchanged, where Start can later pick
    // it up as the key; in a running app the value is itself a key.
    if (TElement* element = Element()) element->SetText(std::move(value));
    return;
  }
  SetLocalizationKey(std::move(value));
}

template <class TElement>
void KeyedText<TElement>::OnEnable() {
  if (AppIsRunning()) _subscription.Subscribe([this] { OnLanguageChanged(); });
}

template <class TElement>
void KeyedText<TElement>::OnDisable() {
  if (AppIsRunning()) _subscription.Unsubscribe();
}

template <class TElement>
void KeyedText<TElement>::Start() {
  // Has to come before the first draw, which replaces the element's text.
  if (_localizationKey.empty()) _localizationKey = GetText();
  UpdateLocalization();
}

// The member definitions live in this source file, so a further element type needs its own
// instantiation here.
template class KeyedText<Text>;
template class KeyedText<RichText>;

}  // namespace Quorvane::UI
