#pragma once
// The hub's credits overlay: the team, the publisher's backer and playtester lists (copied whole
// from their texts) and the open-source parts with their licences.
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "hub/HubContent.h"
#include "localization/LanguageSubscription.h"
#include "ui/Page.h"

namespace Quorvane::Hub::Page {

struct HubCreditsParts {
  Engine::RichText* BackersField = nullptr;
  Engine::RichText* PlaytestersField = nullptr;
  // The open-source acknowledgements, rebuilt in the current language.
  Engine::RichText* OpenSourceField = nullptr;
  Engine::Button* BackButton = nullptr;
};

class HubCredits final : public UI::Page {
 public:
  HubCredits(CreditsData credits, HubCreditsParts parts);

  void Configure(UI::PageDataPtr) override {}
  void Prepare() override;
  void Begin() override {}
  void End() override;

  void OnBackButton();

  // The markup of the open-source list in the current language.
  std::string OpenSourceMarkup() const;
  const std::string& BackersText() const { return _kickstarterBackers; }
  const std::string& PlaytestersText() const { return _playtesters; }

 protected:
  void Awake() override;

 private:
  void ShowTexts();

  CreditsData _credits;
  // The publisher's lists, one name a line; empty until the publisher supplies them.
  std::string _kickstarterBackers;
  std::string _playtesters;
  Engine::Ref<Engine::RichText> _kickstarterBackersField;
  Engine::Ref<Engine::RichText> _playtestersField;
  Engine::Ref<Engine::RichText> _openSourceField;
  Engine::Ref<Engine::Button> _backButton;
  UI::LanguageSubscription _subscription;
};

}  // namespace Quorvane::Hub::Page
