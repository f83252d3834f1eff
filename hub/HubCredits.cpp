/*
 * Fills the credits overlay's three text fields and dismisses the overlay on the back button. The
 * constructor joins the name lists once; Prepare then writes the fields through ShowTexts and
 * subscribes it to language changes until End. The open-source list is built as rich-text markup,
 * with the inserted texts passed through Plain so that only the tags written here take effect.
 */
#include "hub/HubCredits.h"

#include "localization/Localization.h"
#include "ui/OverlayManager.h"

namespace Quorvane::Hub::Page {

using namespace Engine;

namespace {
// Names and notes are shown as written; a '<' in them must not start a tag.
std::string Plain(const std::string& s) {
  // Working byte by byte is sound for UTF-8, because the byte of '<' does not occur inside a
  // longer character.
  std::string out;
  for (char c : s) {
    if (c == '<') {
      out += "\xE2\x80\xB9";  // a single angle quote stands in
    } else {
      out += c;
    }
  }
  return out;
}
}  // namespace

// The lists are read from _credits, not from the parameter, which has been moved from by then.
// This relies on _credits being declared before them in the class.
HubCredits::HubCredits(CreditsData credits, HubCreditsParts parts)
    : _credits(std::move(credits)),
      _kickstarterBackers(ListText(_credits.backers.names)),
      _playtesters(ListText(_credits.playtesters.names)),
      _kickstarterBackersField(parts.BackersField),
      _playtestersField(parts.PlaytestersField),
      _openSourceField(parts.OpenSourceField),
      _backButton(parts.BackButton) {}

void HubCredits::Awake() {
  if (auto* b = _backButton.Get()) b->OnClick.AddListener([this] { OnBackButton(); });
}

void HubCredits::Prepare() {
  ShowTexts();
  _subscription.Unsubscribe();
  _subscription.Subscribe([this] { ShowTexts(); });
}

// A language change after this leaves the fields as they are; the next Prepare rewrites them.
void HubCredits::End() { _subscription.Unsubscribe(); }

void HubCredits::OnBackButton() {
  if (UI::OverlayManager* overlays = UI::OverlayManager::Instance()) overlays->DismissOverlay();
}

void HubCredits::ShowTexts() {
  const Localization* localization = Localization::Instance();
  auto list = [localization](const std::string& text, const std::string& emptyKey) {
    // Names win over the notice. Without localization an empty list stays empty rather than
    // showing a key.
    if (!text.empty() || !localization) return text;
    return localization->Lookup(emptyKey);
  };
  if (auto* f = _kickstarterBackersField.Get()) f->SetText(Plain(list(_kickstarterBackers, _credits.backers.emptyKey)));
  if (auto* f = _playtestersField.Get()) f->SetText(Plain(list(_playtesters, _credits.playtesters.emptyKey)));
  if (auto* f = _openSourceField.Get()) f->SetText(OpenSourceMarkup());
}


std::string HubCredits::OpenSourceMarkup() const {
  const Localization* localization = Localization::Instance();
  auto lookup = [localization](const std::string& key) { return localization ? localization->Lookup(key) : key; };
  auto format = [localization](const std::string& key, const std::string& arg) {
    return localization ? localization->FormatArgs(key, arg) : key + " " + arg;
  };
  const CreditsOpenSource& os = _credits.openSource;
  std::string markup = Plain(lookup(os.introKey));
  for (const CreditsComponent& c : os.components) {
    markup += "\n\n<b><color=#fca311ff>" + Plain(c.name) + "</color></b>\n";
    markup += Plain(lookup(c.noteKey)) + "\n";
    markup += "<color=#c9d3dfff>" + Plain(format(os.licenceLineKey, c.licenceName)) + "</color>";
    if (!c.usedBy.empty()) {
      std::string usedByName = c.usedBy;
      for (const CreditsComponent& other : os.components) {
        // usedBy holds a component's id, and the match supplies its display name. With no match
        // the id itself is shown.
        if (other.id == c.usedBy) usedByName = other.name;
      }
      markup += "\n<color=#c9d3dfff>" + Plain(format(os.usedByKey, usedByName)) + "</color>";
    }
    if (c.testOnly) markup += "\n<i>" + Plain(lookup(os.testOnlyKey)) + "</i>";
    if (!c.noticeKey.empty()) markup += "\n<i>" + Plain(lookup(c.noticeKey)) + "</i>";
    markup += "\n<color=#c9d3dfff>" + Plain(c.url) + "</color>";
  }
  return markup;
}

}  // namespace Quorvane::Hub::Page
