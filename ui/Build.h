#pragma once
// A small builder for page layouts in code: elements placed or stretched in their parent, and
// themed cards, labels, buttons, page roots and the overlay cover.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "ui/Theme.h"

namespace Quorvane::UI::Build {

// Fills the parent, inset from each edge.
Engine::Object* Stretched(Engine::Object& parent, std::string name, float left = 0, float top = 0,
                          float right = 0, float bottom = 0);
// Anchored and pivoted at one point of the parent (0..1, Y down), a fixed size, offset from there.
Engine::Object* Placed(Engine::Object& parent, std::string name, Engine::Vector2 anchor, Engine::Vector2 size,
                       Engine::Vector2 position = {0, 0});

// A rounded panel with the theme's fill, corners and shadow on `element`.
Engine::Panel* Card(Engine::Object& element, const Theme& theme);
// A text filling `element`, sized and weighted by its role, in the theme's text colour.
Engine::Text* LabelOn(Engine::Object& element, std::string text, TextRole role, const Theme& theme,
                      Engine::TextAlignment alignment = Engine::TextAlignment::MiddleCenter);
// A new child filling `parent` that shows a text.
Engine::Text* Label(Engine::Object& parent, std::string name, std::string text, TextRole role, const Theme& theme,
                    Engine::TextAlignment alignment = Engine::TextAlignment::MiddleCenter);
// A themed button at least one touch target high, with its label in a child named "Label".
Engine::Button* ButtonOn(Engine::Object& element, std::string label, ButtonStyle style, const Theme& theme);
Engine::Button* MakeButton(Engine::Object& parent, std::string name, std::string label, ButtonStyle style,
                           const Theme& theme, Engine::Vector2 anchor, Engine::Vector2 size,
                           Engine::Vector2 position = {0, 0});
// The label of a button made here.
Engine::Text* ButtonLabel(const Engine::Button& button);
// A full-screen page element with the theme's background and its own canvas group.
Engine::Object* PageRoot(Engine::Object& parent, std::string name, const Theme& theme);
// A full-screen overlay root without background: overlays lay out their own cards.
Engine::Object* OverlayRoot(Engine::Object& parent, std::string name);
// The veil behind overlays: full-screen, catches taps, inactive until an overlay shows.
Engine::CanvasGroup* Cover(Engine::Object& parent, const Theme& theme, std::string name = "Overlay Cover");

}  // namespace Quorvane::UI::Build
