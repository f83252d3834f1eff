#pragma once
// The shared look: colours, type sizes, spacing, corner radii, button and panel styles and the
// touch-target size, in units of the 1080×1920 reference canvas. Every page of a scene builds
// with one theme, so screens made by different hands read as one app.
#include "engine/core/Math.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Quorvane::UI {

struct Palette {
  Engine::Color Background;     // behind every page
  Engine::Color Surface;        // panels and cards
  Engine::Color SurfaceRaised;  // controls on a panel (tracks, spinner wheel)
  Engine::Color Text;           // body text on background and surface
  Engine::Color TextMuted;      // secondary text; still legible on surface
  Engine::Color Accent;         // the main action
  Engine::Color OnAccent;       // text on the accent
  Engine::Color Secondary;      // the quieter action
  Engine::Color OnSecondary;
  Engine::Color Danger;         // destructive or alarming
  Engine::Color OnDanger;
  Engine::Color Outline;
  Engine::Color Cover;          // the veil behind overlays
  Engine::Color Shadow;
};

enum class TextRole { Title, Heading, Body, Caption, Minimum };

struct TypeScale {
  int Title = 72;
  int Heading = 56;
  int Body = 44;
  int Caption = 36;
  int Minimum = 32;
  int Size(TextRole role) const;
  bool IsBold(TextRole role) const { return role == TextRole::Title || role == TextRole::Heading; }
};

struct SpacingScale {
  float Unit = 24;   // 8 dp
  float Small = 24;  // between controls
  float Medium = 48;
  float Large = 72;
  float PagePadding = 72;
};

enum class ButtonStyle { Primary, Secondary, Quiet, Danger };

struct ButtonLook {
  Engine::Color Fill;
  Engine::Color Label;
  Engine::Color Outline;
  float OutlineWidth = 0;
};

struct PanelLook {
  Engine::Color Fill;
  float Radius = 24;
  Engine::Color ShadowColor;
  float ShadowBlur = 32;
  Engine::Vector2 ShadowOffset{0, 12};
};

class Theme {
 public:
  // 48 dp on the reference canvas.
  static constexpr float MinimumTouchTarget = 144;
  // 8 dp between neighbouring targets.
  static constexpr float MinimumTouchGap = 24;

  // The app and hub look: night blue, ink, paper and amber.
  static const Theme& Default();
  // The game looks, each on the same sizes.
  static const Theme& ThiefChase();
  static const Theme& ThiefPlayer();
  static const Theme& Volcano();
  static const Theme& Racing();

  Palette Colors;
  TypeScale Type;
  SpacingScale Spacing;
  float PanelRadius = 24;
  float ButtonRadius = 36;
  float ButtonHeight = MinimumTouchTarget;
  float TouchTarget = MinimumTouchTarget;
  float UiMotionSeconds = 0.25f;  // LOOK: 0.15–0.35 s

  ButtonLook Button(ButtonStyle style) const;
  PanelLook Panel() const;
  // Selectable states over a coloured fill: pressed darkens by 15 %, disabled fades.
  Engine::ColorBlock ButtonColors() const;

  // WCAG contrast ratio of two opaque colours, 1 to 21.
  static float ContrastRatio(Engine::Color a, Engine::Color b);
  static float RelativeLuminance(Engine::Color c);
};

}  // namespace Quorvane::UI
