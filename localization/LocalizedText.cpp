#include "localization/LocalizedText.h"

#include "engine/base/Log.h"
#include "localization/LocalizedTextRich.h"

namespace Quorvane::UI {

using namespace Engine;

namespace {

// Both text-element components draw the same way; only the element type differs. The component
// and its element count as one element: either being off stops the redraw.
template <class Element>
void Redraw(const Component& self, Element* element, const std::string& key) {
  if (!AppIsRunning() || !element || !element->IsActiveAndEnabled() || !self.IsActiveAndEnabled()) return;
  if (key.empty()) Log::Info("Missing localization key for {0}.", self.Name());
  element->SetText(LocalizedTextFor(key));
}

template <class Component, class Element>
Component* AddWithElement(Object& object, std::string key) {
  if (!object.GetComponent<Element>()) object.AddComponent<Element>();
  return object.AddComponent<Component>(std::move(key));
}

}  // namespace

// ---- LocalizedText ----

LocalizedText* LocalizedText::AddTo(Object& object, std::string key) {
  return AddWithElement<LocalizedText, Text>(object, std::move(key));
}

void LocalizedText::SetLocalizationKey(std::string key) {
  _localizationKey = std::move(key);
  UpdateLocalization();
}

void LocalizedText::UpdateLocalization() { Redraw(*this, Element(), _localizationKey); }

std::string LocalizedText::GetText() const {
  const Text* element = Element();
  return element ? element->Value() : std::string();
}

void LocalizedText::SetText(std::string value) {
  if (!AppIsRunning()) {
    if (Text* element = Element()) element->SetText(std::move(value));
    return;
  }
  SetLocalizationKey(std::move(value));
}

void LocalizedText::OnEnable() {
  if (AppIsRunning()) _subscription.Subscribe([this] { OnLanguageChanged(); });
}

void LocalizedText::OnDisable() {
  if (AppIsRunning()) _subscription.Unsubscribe();
}

void LocalizedText::Start() {
  if (_localizationKey.empty()) _localizationKey = GetText();
  UpdateLocalization();
}

// ---- LocalizedTextRich ----

LocalizedTextRich* LocalizedTextRich::AddTo(Object& object, std::string key) {
  return AddWithElement<LocalizedTextRich, RichText>(object, std::move(key));
}

void LocalizedTextRich::SetLocalizationKey(std::string key) {
  _localizationKey = std::move(key);
  UpdateLocalization();
}

void LocalizedTextRich::UpdateLocalization() { Redraw(*this, Element(), _localizationKey); }

std::string LocalizedTextRich::GetText() const {
  const RichText* element = Element();
  return element ? element->Value() : std::string();
}

void LocalizedTextRich::SetText(std::string value) {
  if (!AppIsRunning()) {
    if (RichText* element = Element()) element->SetText(std::move(value));
    return;
  }
  SetLocalizationKey(std::move(value));
}

void LocalizedTextRich::OnEnable() {
  if (AppIsRunning()) _subscription.Subscribe([this] { OnLanguageChanged(); });
}

void LocalizedTextRich::OnDisable() {
  if (AppIsRunning()) _subscription.Unsubscribe();
}

void LocalizedTextRich::Start() {
  if (_localizationKey.empty()) _localizationKey = GetText();
  UpdateLocalization();
}

}  // namespace Quorvane::UI
