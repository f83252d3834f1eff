/*
 * Builds the placeholder page in code and sets up the UI for the frame loop. BuildPlaceholderScene
 * makes a tree of objects under one canvas: a heading block at the top, a card in the middle, a
 * button and a version line at the bottom. A PlaceholderPage component, added last, gets pointers
 * to the card, button and label and brings them to life when it starts.
 */
#include "app/Scenes.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Tween.h"
#include "engine/platform/Backend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTweens.h"

namespace Quorvane::App {

using namespace Quorvane::Engine;

namespace {

// The app's palette.
const Color NightBlue = Color::FromHex(0x14213d);
// Ink fills the card and is also the text colour on the amber button, while Paper is for text on
// the dark areas.
const Color Ink = Color::FromHex(0x0b132b);
const Color Paper = Color::FromHex(0xf1faee);
const Color Amber = Color::FromHex(0xfca311);

// Returns the object, not its Text, because callers go on to place it; no position or size is set
// here.
Object* MakeText(const std::string& name, Object* parent, const std::string& value, int size, bool bold, Color color,
                 TextAlignment alignment = TextAlignment::MiddleCenter) {
  Object* object = Object::Create(name, parent);
  auto* text = object->AddComponent<Text>(value);
  text->SetFontSize(size);
  text->SetBold(bold);
  text->SetColor(color);
  text->SetAlignment(alignment);
  return object;
}

// Fades the card in once the page shows, and counts taps on the button into the label.
class PlaceholderPage final : public Component {
 public:
  // Each pointer may be null: Start and the tap handler test them and leave out the part that is
  // missing.
  PlaceholderPage(CanvasGroup* card, Button* button, Text* label) : _card(card), _button(button), _label(label) {}

 protected:
  void Start() override {
    if (_card) {
      // Hidden at once, so the card does not show during the 0.15 s delay. The fade ends 0.75 s
      // after the start.
      _card->SetAlpha(0);
      UiTweens::Fade(*_card, 1, 0.6f)->SetEase(Ease::OutCubic)->SetDelay(0.15f);
    }
    if (_button) {
      // The listener captures this page, so the page has to live as long as the button can be
      // clicked.
      _button->OnClick.AddListener([this] {
        ++_taps;
        // The label is tested at each tap, not once at registration; the count and the log go on
        // without it.
        if (_label) _label->SetText(TappedText(_taps));
        Log::Info("Placeholder button tapped {0} times", _taps);
      });
    }
  }

 private:
  Ref<CanvasGroup> _card;
  Ref<Button> _button;
  Ref<Text> _label;
  int _taps = 0;
};

}  // namespace

// Only 1 takes the singular, so 0 gives "Tapped 0 times".
std::string TappedText(int taps) { return "Tapped " + std::to_string(taps) + (taps == 1 ? " time" : " times"); }

void InstallEngineServices(Application&) {
  // The same colour as the page's background image, so any area the page does not cover blends in.
  UiSystem::SetClearColor(NightBlue);
  UiSystem::EnsureInstalled();
}

void BuildPlaceholderScene(Scene& scene) {
  Object* root = Object::Create("Placeholder", scene);
  root->AddComponent<Canvas>();

  Object* background = Object::Create("Background", root);
  background->Transform().Stretch();
  background->AddComponent<Image>()->SetColor(NightBlue);

  // The offsets follow from the heights: the title runs from 300 to 440, the accent from 460 to
  // 470, and the subtitle starts at 500. A taller title needs the two below it moved as well.
  Object* title = MakeText("Title", root, "Quorvane", 96, true, Paper);
  title->Transform().Place({0.5f, 0}, {960, 140}, {0, 300});
  Object* accent = Object::Create("Accent", root);
  accent->Transform().Place({0.5f, 0}, {120, 10}, {0, 460});
  auto* accentImage = accent->AddComponent<Image>();
  accentImage->SetColor(Amber);
  // Half of the bar's height of 10, which rounds its ends fully; the stripe (2 of 4) and the
  // button (80 of 160) follow the same rule.
  accentImage->SetCornerRadius(5);
  Object* subtitle = MakeText("Subtitle", root, "A companion for the games on your table", 44, false,
                              WithAlpha(Paper, 0.8f));
  subtitle->Transform().Place({0.5f, 0}, {1000, 80}, {0, 500});

  Object* card = Object::Create("Panel", root);
  card->Transform().Place({0.5f, 0.5f}, {920, 600}, {0, 40});
  auto* cardImage = card->AddComponent<Image>();
  cardImage->SetColor(Ink);
  cardImage->SetCornerRadius(24);
  cardImage->SetShadow({0, 0, 0, 0.45f}, 36, {0, 16});
  // The group fades the card together with the heading, body, stripe and label under it. The
  // button hangs on the root instead, so it is visible from the start.
  auto* cardGroup = card->AddComponent<CanvasGroup>();

  // Positions from here to the label are relative to the card, 600 high: the label, last in the
  // column, ends at 450 + 90 = 540.
  Object* cardHeading = MakeText("Heading", card, "Ready when you are", 56, true, Paper);
  cardHeading->Transform().Place({0.5f, 0}, {840, 90}, {0, 70});
  Object* cardBody = MakeText("Body", card, "The games arrive soon. Until then, the button below counts your taps.", 44,
                              false, WithAlpha(Paper, 0.85f));
  cardBody->Transform().Place({0.5f, 0}, {800, 170}, {0, 190});
  Object* stripe = Object::Create("Stripe", card);
  stripe->Transform().Place({0.5f, 0}, {800, 4}, {0, 410});
  auto* stripeImage = stripe->AddComponent<Image>();
  stripeImage->SetColor(WithAlpha(Amber, 0.6f));
  stripeImage->SetCornerRadius(2);
  // This text stands until the first tap, when TappedText replaces it.
  Object* label = MakeText("Label", card, "Not tapped yet", 44, true, Amber);
  label->Transform().Place({0.5f, 0}, {800, 90}, {0, 450});

  Object* buttonObject = Object::Create("Button", root);
  buttonObject->Transform().Place({0.5f, 1}, {720, 160}, {0, -360});
  auto* buttonImage = buttonObject->AddComponent<Image>();
  buttonImage->SetColor(Amber);
  buttonImage->SetCornerRadius(80);
  buttonImage->SetShadow({0, 0, 0, 0.4f}, 24, {0, 10});
  auto* button = buttonObject->AddComponent<Button>();
  button->SetTargetGraphic(buttonImage);
  Object* buttonLabel = MakeText("Label", buttonObject, "Tap me", 52, true, Ink);
  // Fills the whole button, so the default centred alignment puts the words in its middle.
  buttonLabel->Transform().Stretch();

  Object* version = MakeText("Version", root, std::string("Version ") + VersionString(), 32, false,
                             WithAlpha(Paper, 0.55f));
  version->Transform().Place({0.5f, 1}, {900, 60}, {0, -90});

  // Comes last because it needs the group, the button and the label to exist.
  root->AddComponent<PlaceholderPage>(cardGroup, button, label->GetComponent<Text>());
}

}  // namespace Quorvane::App
