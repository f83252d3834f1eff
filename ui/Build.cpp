/*
 * Separates placing from looks: Stretched and Placed create an element and set its rectangle, and
 * the other functions add themed components to it. Label and MakeButton create a child and pass it
 * to LabelOn and ButtonOn, which also work on an element the caller already has. Theme values are
 * read while building.
 */
#include "ui/Build.h"

#include <algorithm>

namespace Quorvane::UI::Build {

using namespace Engine;

Object* Stretched(Object& parent, std::string name, float left, float top, float right, float bottom) {
  Object* o = Object::Create(std::move(name), &parent);
  o->Transform().Stretch(left, top, right, bottom);
  return o;
}

Object* Placed(Object& parent, std::string name, Vector2 anchor, Vector2 size, Vector2 position) {
  Object* o = Object::Create(std::move(name), &parent);
  o->Transform().Place(anchor, size, position);
  return o;
}

Engine::Panel* Card(Object& element, const Theme& theme) {
  auto* panel = element.AddComponent<Engine::Panel>();
  const PanelLook look = theme.Panel();
  panel->SetColor(look.Fill);
  panel->SetRadius(look.Radius);
  panel->SetShadow(look.ShadowColor, look.ShadowBlur, look.ShadowOffset);
  return panel;
}

Text* LabelOn(Object& element, std::string text, TextRole role, const Theme& theme, TextAlignment alignment) {
  auto* label = element.AddComponent<Text>(std::move(text));
  label->SetFontSize(theme.Type.Size(role));
  label->SetBold(theme.Type.IsBold(role));
  label->SetColor(theme.Colors.Text);
  label->SetAlignment(alignment);
  return label;
}

Text* Label(Object& parent, std::string name, std::string text, TextRole role, const Theme& theme,
            TextAlignment alignment) {
  Object* o = Stretched(parent, std::move(name));
  return LabelOn(*o, std::move(text), role, theme, alignment);
}

// Dresses an existing element as a button. The fill comes before the Button because it becomes the
// graphic that the button tints.
Engine::Button* ButtonOn(Object& element, std::string label, ButtonStyle style, const Theme& theme) {
  RectTransform& rect = element.Transform();
  const Vector2 size = rect.Size();
  // Only the height is raised here: with a touch target of 44, a 100 by 30 element becomes 100 by
  // 44. A narrow width stays as the caller set it.
  if (size.Y < theme.TouchTarget) rect.SetSize({size.X, theme.TouchTarget});
  const ButtonLook look = theme.Button(style);
  auto* fill = element.AddComponent<Image>();
  fill->SetColor(look.Fill);
  fill->SetCornerRadius(theme.ButtonRadius);
  if (look.OutlineWidth > 0) {
    // A quiet button is an outline: a panel band over a clear fill.
    auto* outline = Stretched(element, "Outline")->AddComponent<Engine::Panel>();
    outline->SetColor({0, 0, 0, 0});
    outline->SetRadius(theme.ButtonRadius);
    outline->SetShadow({0, 0, 0, 0}, 0);
    outline->SetOutline(look.Outline, look.OutlineWidth);
    // The outline covers the whole button, so it must let taps through to the fill.
    outline->SetRaycastTarget(false);
  }
  auto* button = element.AddComponent<Engine::Button>();
  button->SetTargetGraphic(fill);
  button->SetColors(theme.ButtonColors());
  // ButtonLabel finds the text by this child name, so the two must change together.
  Text* text = Label(element, "Label", std::move(label), TextRole::Body, theme);
  text->SetBold(true);
  text->SetColor(look.Label);
  text->SetWrap(false);
  // With wrapping off, a long label shrinks from the body size towards the minimum instead of
  // taking a second line.
  text->SetBestFit(true, theme.Type.Minimum, theme.Type.Body);
  // Label stretched the text from edge to edge; this adds room at both sides.
  text->GetObject().Transform().Stretch(theme.Spacing.Small, 0, theme.Spacing.Small, 0);
  return button;
}

Engine::Button* MakeButton(Object& parent, std::string name, std::string label, ButtonStyle style, const Theme& theme,
                           Vector2 anchor, Vector2 size, Vector2 position) {
  // Both sides are raised before placing, so ButtonOn finds the height already sufficient. Unlike
  // there, a narrow width grows too.
  size.Y = std::max(size.Y, theme.TouchTarget);
  size.X = std::max(size.X, theme.TouchTarget);
  Object* o = Placed(parent, std::move(name), anchor, size, position);
  return ButtonOn(*o, std::move(label), style, theme);
}

// Null when the button has no child of that name or the child has no Text.
Text* ButtonLabel(const Engine::Button& button) {
  Object* label = button.GetObject().Find("Label");
  return label ? label->GetComponent<Text>() : nullptr;
}

Object* PageRoot(Object& parent, std::string name, const Theme& theme) {
  Object* o = Stretched(parent, std::move(name));
  auto* background = o->AddComponent<Image>();
  background->SetColor(theme.Colors.Background);
  o->AddComponent<CanvasGroup>();
  return o;
}

Object* OverlayRoot(Object& parent, std::string name) {
  Object* o = Stretched(parent, std::move(name));
  o->AddComponent<CanvasGroup>();
  return o;
}

CanvasGroup* Cover(Object& parent, const Theme& theme, std::string name) {
  Object* o = Stretched(parent, std::move(name));
  auto* veil = o->AddComponent<Image>();
  veil->SetColor(theme.Colors.Cover);
  auto* group = o->AddComponent<CanvasGroup>();
  // Starts transparent as well as inactive, so whoever shows the cover must both activate it and
  // raise its alpha.
  group->SetAlpha(0);
  o->SetActive(false);
  return group;
}

}  // namespace Quorvane::UI::Build
