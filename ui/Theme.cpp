/*
 * Builds the built-in themes and answers look queries from their palettes. Each named theme is a
 * function-local static, made once through MakeTheme on first use and handed out by const
 * reference, so callers share one instance. MakeTheme sets colours only, which leaves type sizes,
 * spacing and radii at the header defaults. The button and panel looks are assembled from the
 * palette on each call, while the luminance and contrast functions are static and need no theme.
 */
#include "ui/Theme.h"

#include <algorithm>
#include <cmath>

namespace Quorvane::UI {

using Engine::Color;

int TypeScale::Size(TextRole role) const {
  switch (role) {
    case TextRole::Title: return Title;
    case TextRole::Heading: return Heading;
    case TextRole::Body: return Body;
    case TextRole::Caption: return Caption;
    case TextRole::Minimum: return Minimum;
  }
  // Reached only by a value outside the enum, which gets the body size.
  return Body;
}

namespace {

// All eleven arguments share one type, so a swapped pair compiles silently. Each "on" colour
// directly follows the fill it is read against.
Theme MakeTheme(uint32_t background, uint32_t surface, uint32_t raised, uint32_t text, uint32_t muted,
                uint32_t accent, uint32_t onAccent, uint32_t secondary, uint32_t onSecondary, uint32_t danger,
                uint32_t onDanger) {
  Theme t;
  t.Colors.Background = Color::FromHex(background);
  t.Colors.Surface = Color::FromHex(surface);
  t.Colors.SurfaceRaised = Color::FromHex(raised);
  t.Colors.Text = Color::FromHex(text);
  t.Colors.TextMuted = Color::FromHex(muted);
  t.Colors.Accent = Color::FromHex(accent);
  t.Colors.OnAccent = Color::FromHex(onAccent);
  t.Colors.Secondary = Color::FromHex(secondary);
  t.Colors.OnSecondary = Color::FromHex(onSecondary);
  t.Colors.Danger = Color::FromHex(danger);
  t.Colors.OnDanger = Color::FromHex(onDanger);
  // The outline is derived from the muted text colour; the cover and shadow below are the same in
  // every theme.
  t.Colors.Outline = Color::FromHex(muted, 0.6f);
  t.Colors.Cover = Color::FromHex(0x05070f, 0.72f);
  t.Colors.Shadow = Color::FromHex(0x000000, 0.45f);
  return t;
}

// Undoes the sRGB curve for one channel in 0 to 1: a straight line near black, a power above it.
// For example, 0.5 becomes about 0.214.
float Linear(float channel) {
  return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

}  // namespace

const Theme& Theme::Default() {
  // Night blue ground, ink cards, paper text, amber for the main action.
  static const Theme theme = MakeTheme(0x14213d, 0x0b132b, 0x233a66, 0xf1faee, 0xb8c4d6, 0xfca311, 0x0b132b,
                                       0x2c4a7e, 0xf1faee, 0xe63946, 0x0b132b);
  return theme;
}

const Theme& Theme::ThiefChase() {
  static const Theme theme = MakeTheme(0x1d3557, 0x13253f, 0x2b4a72, 0xf1faee, 0xbcd0e0, 0x3a86ff, 0x0b132b,
                                       0x457b9d, 0x0b132b, 0xe63946, 0x0b132b);
  return theme;
}

const Theme& Theme::ThiefPlayer() {
  static const Theme theme = MakeTheme(0x2d0a4e, 0x1c0633, 0x46196e, 0xf1faee, 0xd3bde6, 0xff4fa3, 0x1c0633,
                                       0x5b2a86, 0xf1faee, 0xe63946, 0x0b132b);
  return theme;
}

const Theme& Theme::Volcano() {
  static const Theme theme = MakeTheme(0x2b2d42, 0x1d1e2e, 0x3b3e5a, 0xf8f9fa, 0xc4c6d6, 0xff6b35, 0x1d1e2e,
                                       0x2a9d8f, 0x0b132b, 0xe9c46a, 0x1d1e2e);
  return theme;
}

const Theme& Theme::Racing() {
  static const Theme theme = MakeTheme(0x222831, 0x171b21, 0x333a45, 0xf8f9fa, 0xc2c8d0, 0xd62828, 0xf8f9fa,
                                       0x3e4756, 0xf8f9fa, 0xd62828, 0xf8f9fa);
  return theme;
}

// Every style is borderless, with a clear outline of width 0. An unknown style falls through to
// the primary look.
ButtonLook Theme::Button(ButtonStyle style) const {
  switch (style) {
    case ButtonStyle::Primary: return {Colors.Accent, Colors.OnAccent, {0, 0, 0, 0}, 0};
    case ButtonStyle::Secondary: return {Colors.Secondary, Colors.OnSecondary, {0, 0, 0, 0}, 0};
    case ButtonStyle::Quiet: return {Colors.SurfaceRaised, Colors.Text, {0, 0, 0, 0}, 0};
    case ButtonStyle::Danger: return {Colors.Danger, Colors.OnDanger, {0, 0, 0, 0}, 0};
  }
  return {Colors.Accent, Colors.OnAccent, {0, 0, 0, 0}, 0};
}

// Shadow blur and offset keep the PanelLook defaults.
PanelLook Theme::Panel() const {
  PanelLook look;
  look.Fill = Colors.Surface;
  look.Radius = PanelRadius;
  look.ShadowColor = Colors.Shadow;
  return look;
}

// These are near-white tints rather than palette colours, so one block suits every button style.
Engine::ColorBlock Theme::ButtonColors() const {
  Engine::ColorBlock block;
  block.Normal = {1, 1, 1, 1};
  block.Highlighted = {0.95f, 0.95f, 0.95f, 1};
  block.Pressed = {0.85f, 0.85f, 0.85f, 1};
  block.Selected = {0.95f, 0.95f, 0.95f, 1};
  block.Disabled = {0.6f, 0.6f, 0.6f, 0.5f};
  block.FadeDuration = 0.1f;
  return block;
}

// The weights sum to 1, so black gives 0 and white gives 1. Alpha is ignored.
float Theme::RelativeLuminance(Color c) {
  return 0.2126f * Linear(c.R) + 0.7152f * Linear(c.G) + 0.0722f * Linear(c.B);
}

// Putting the lighter colour on top makes argument order irrelevant. The 0.05 terms keep the
// divisor above zero: white on black is 1.05 / 0.05 = 21.
float Theme::ContrastRatio(Color a, Color b) {
  const float la = RelativeLuminance(a);
  const float lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

}  // namespace Quorvane::UI
