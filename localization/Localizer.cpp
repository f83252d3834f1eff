/*
 * Two components that look up a key and write its text into UI elements, one for a plain and/or a
 * rich element, the other for a rich one. Start binds the elements, settles the key and draws;
 * from then on a new key, a language change or enabling the component draws again. Between
 * OnEnable and OnDisable they are subscribed to language changes.
 */
#include "localization/Localizer.h"

#include "engine/base/Log.h"
#include "localization/LocalizerRich.h"

namespace Quorvane::UI {

using namespace Engine;

namespace {
// An element handed to the constructor is kept; the search is only for one that was not given.
template <class Element>
void BindIfUnset(const Component& self, Ref<Element>& ref) {
  if (!ref) ref = self.GetObject().GetComponentInChildren<Element>(true);
}
}  // namespace

// ---- Localizer ----

void Localizer::SetLocalizationKey(std::string key) {
  _localizationKey = std::move(key);
  UpdateLocalization();
}

void Localizer::UpdateLocalization() {
  // The key set meanwhile is not lost: OnEnable draws it once the elements are bound.
  if (!IsActiveAndEnabled()) {
    Log::Info("Ignoring localization update for {0} when not active ({1}) and enabled ({2})", _localizationKey,
              OwnerObject() && GetObject().ActiveSelf(), Enabled());
    return;
  }
  if (_localizationKey.empty()) Log::Info("Missing localization key for {0}.", Name());
  const std::string text = LocalizedTextFor(_localizationKey);
  if (Text* plain = _text.Get()) plain->SetText(text);
  if (RichText* rich = _richText.Get()) rich->SetText(text);
}

std::string Localizer::GetText() const {
  if (const RichText* rich = _richText.Get()) return rich->Value();
  if (const Text* plain = _text.Get()) return plain->Value();
  return {};
}

// The key stays as it was, so the next UpdateLocalization replaces this value with the key's text.
void Localizer::SetText(std::string value) {
  if (RichText* rich = _richText.Get()) {
    rich->SetText(std::move(value));
  } else if (Text* plain = _text.Get()) {
    plain->SetText(std::move(value));
  }
}

void Localizer::OnEnable() {
  _subscription.Subscribe([this] { OnLanguageChanged(); });
  // Before its first frame the component has not bound its elements; Start draws then.
  if (_bound) UpdateLocalization();
}

void Localizer::OnDisable() { _subscription.Unsubscribe(); }

void Localizer::Start() {
  BindIfUnset(*this, _text);
  BindIfUnset(*this, _richText);
  _bound = true;
  // The editor may keep the key in the element's own text; either element may hold it.
  if (_localizationKey.empty() && (_text || _richText)) _localizationKey = GetText();
  // Drawn last, because drawing overwrites the element text that the line above may take as the
  // key.
  UpdateLocalization();
}

// ---- LocalizerRich ----

void LocalizerRich::SetLocalizationKey(std::string key) {
  _localizationKey = std::move(key);
  UpdateLocalization();
}

void LocalizerRich::UpdateLocalization() {
  if (!IsActiveAndEnabled()) return;
  if (_localizationKey.empty()) Log::Info("Missing localization key for {0}.", Name());
  RichText* rich = _text.Get();
  if (!rich) return;
  rich->SetText(LocalizedTextFor(_localizationKey));
}

void LocalizerRich::OnEnable() {
  _subscription.Subscribe([this] { OnLanguageChanged(); });
  // As in Localizer, enabling before Start draws nothing; Start does the first draw itself.
  if (_bound) UpdateLocalization();
}

void LocalizerRich::OnDisable() { _subscription.Unsubscribe(); }

void LocalizerRich::Start() {
  BindIfUnset(*this, _text);
  _bound = true;
  // Reads the key out of the element while its text is still the original one.
  if (_localizationKey.empty() && _text) _localizationKey = _text->Value();
  UpdateLocalization();
}

}  // namespace Quorvane::UI
