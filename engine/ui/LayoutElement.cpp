/*
 * Answers how large an object wants to be along one axis, and lets a component override that
 * answer. LayoutUtility's size queries run Sizes, which offers the values of the object's enabled
 * components to three Pick records, one each for minimum, preferred and flexible. Texts and
 * pictures are measured here, through caches that outlive a layout pass; other sources answer
 * through ILayoutElement. On the writing side, LayoutElement's setters store a value and mark the
 * layout for rebuild, so new sizes take effect in a later pass.
 */
#include "engine/ui/LayoutElement.h"

#include <algorithm>
#include <map>
#include <string>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Application.h"
#include "engine/platform/TextLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"

namespace Quorvane::Engine {

// Does nothing while the component is unattached or inactive; values set then are picked up by the
// rebuild that OnEnable asks for.
void LayoutElement::Changed() {
  if (OwnerObject() && IsActiveAndEnabled()) LayoutRebuilder::MarkLayoutForRebuild(Transform());
}

// Expands to several statements, with a return that leaves the setter when the value is unchanged,
// so it must be the whole body of a void function.
#define QV_LAYOUT_SET(field, value) \
  if (field == (value)) return;     \
  field = (value);                  \
  Changed()

void LayoutElement::SetIgnoreLayout(bool ignore) { QV_LAYOUT_SET(_ignoreLayout, ignore); }
void LayoutElement::SetMinWidth(float v) { QV_LAYOUT_SET(_minWidth, v); }
void LayoutElement::SetPreferredWidth(float v) { QV_LAYOUT_SET(_preferredWidth, v); }
void LayoutElement::SetFlexibleWidth(float v) { QV_LAYOUT_SET(_flexibleWidth, v); }
void LayoutElement::SetMinHeight(float v) { QV_LAYOUT_SET(_minHeight, v); }
void LayoutElement::SetPreferredHeight(float v) { QV_LAYOUT_SET(_preferredHeight, v); }
void LayoutElement::SetFlexibleHeight(float v) { QV_LAYOUT_SET(_flexibleHeight, v); }
void LayoutElement::SetLayoutPriority(int priority) { QV_LAYOUT_SET(_priority, priority); }
#undef QV_LAYOUT_SET

// Assigns the three values together and asks for one rebuild, even when nothing differs.
void LayoutElement::Set(LayoutAxis axis, float min, float preferred, float flexible) {
  if (axis == LayoutAxis::Horizontal) {
    _minWidth = min;
    _preferredWidth = preferred;
    _flexibleWidth = flexible;
  } else {
    _minHeight = min;
    _preferredHeight = preferred;
    _flexibleHeight = flexible;
  }
  Changed();
}

void LayoutElement::OnEnable() { Changed(); }

void LayoutElement::OnDisable() {
  // The parent still holds the old sizes; its layout has to forget them.
  if (OwnerObject()) LayoutRebuilder::MarkLayoutForRebuild(Transform());
}

namespace {

enum class Which { Min, Preferred, Flexible };

FontLibrary* Fonts() {
  Application* app = Application::Current();
  Backend* backend = app ? app->GetBackend() : nullptr;
  return backend ? &backend->Fonts() : nullptr;
}

// Measuring text is the costly part of a layout pass, and most passes see the same texts again:
// results are kept per text component together with everything they were measured from.
struct TextMeasure {
  const FontLibrary* Fonts = nullptr;
  std::string Value;
  FontFace Face = FontFace::Regular;
  int Size = 0;
  float LineSpacing = 1;
  bool Wrap = false;
  // The width Height was measured at. In this and the next two fields -1 means not measured yet.
  float WrapWidth = -1;
  float Width = -1;
  float Height = -1;
};

// Finds the entry by address and compares the inputs, so a changed text, or a new one at a reused
// address, is measured afresh. The reference holds until a later call clears the cache.
TextMeasure& MeasureFor(const Text& text, FontLibrary* fonts) {
  static std::unordered_map<const Text*, TextMeasure> cache;
  if (cache.size() > 4096) cache.clear();
  TextMeasure& m = cache[&text];
  if (m.Fonts != fonts || m.Value != text.Value() || m.Face != text.Face() || m.Size != text.FontSize() ||
      m.LineSpacing != text.LineSpacing() || m.Wrap != text.Wrap()) {
    // Leaves out the last three fields, which fall back to -1 and so discard the old measurements.
    m = TextMeasure{fonts, text.Value(), text.Face(), text.FontSize(), text.LineSpacing(), text.Wrap()};
  }
  return m;
}

// Texts and pictures report their natural size at priority 0, below any LayoutElement.
float TextValue(const Text& text, const RectTransform& rect, LayoutAxis axis, Which which) {
  if (which == Which::Flexible) return -1;
  if (which == Which::Min) return 0;
  FontLibrary* fonts = Fonts();
  if (!fonts || text.Value().empty()) return 0;
  TextMeasure& m = MeasureFor(text, fonts);
  if (axis == LayoutAxis::Horizontal) {
    if (m.Width < 0) m.Width = text.PreferredSize().X;
    return m.Width;
  }
  // A wrapping text grows downwards at the width it was given.
  const float width = text.Wrap() ? rect.Size().X : 0;
  // The height is reused only for the same width. The width comes from the rectangle as it is now,
  // so the horizontal layout has to be applied before heights are asked for.
  if (m.Height >= 0 && m.WrapWidth == width) return m.Height;
  const auto lines = WrapText(*fonts, text.Face(), text.FontSize(), text.Value(), width);
  const float line = fonts->Metrics(text.Face(), text.FontSize()).LineHeight;
  m.WrapWidth = width;
  // Line spacing applies between lines, not after the last: three lines of height 20 at spacing
  // 1.5 give 20 * 1.5 * 2 + 20 = 80.
  m.Height = lines.empty() ? 0 : line * text.LineSpacing() * static_cast<float>(lines.size() - 1) + line;
  return m.Height;
}

Vector2 PictureSize(const Image& image) {
  if (!image.PicturePath().empty()) {
    static std::map<std::string, Vector2> cache;
    auto it = cache.find(image.PicturePath());
    if (it != cache.end()) return it->second;
    Application* app = Application::Current();
    Backend* backend = app ? app->GetBackend() : nullptr;
    // Returns without storing, so a later call can still load the picture once a backend exists.
    if (!backend) return {0, 0};
    Vector2 size{0, 0};
    if (auto texture = backend->GetRenderer().LoadPicture(image.PicturePath())) {
      size = {static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    }
    // A failed load is stored as 0 by 0 too, and that path is not tried again.
    cache.emplace(image.PicturePath(), size);
    return size;
  }
  if (const auto& texture = image.CurrentTexture()) {
    return {static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
  }
  return {0, 0};
}

float ImageValue(const Image& image, LayoutAxis axis, Which which) {
  if (which == Which::Flexible) return -1;
  if (which == Which::Min) return 0;
  const Vector2 size = PictureSize(image);
  return axis == LayoutAxis::Horizontal ? size.X : size.Y;
}

// Picks, per size, the highest priority with an opinion; ties take the largest value.
struct Pick {
  // Callers start this at 0, which stays the result when no source has an opinion.
  float Value;
  int Priority = -1000000;
  bool Found = false;
  void Consider(int priority, float value) {
    if (value < 0) return;
    // Offers of 50 and 80 at priority 1 give 80; a further 30 at priority 2 replaces it, being
    // higher in priority though smaller.
    if (!Found || priority > Priority) {
      Value = value;
      Priority = priority;
      Found = true;
    } else if (priority == Priority && value > Value) {
      Value = value;
    }
  }
};

LayoutSizes Sizes(const RectTransform& rect, LayoutAxis axis) {
  Pick min{0}, preferred{0}, flexible{0};
  const bool h = axis == LayoutAxis::Horizontal;
  for (const auto& c : rect.GetObject().Components()) {
    if (!c->Enabled()) continue;
    const Component& component = *c;
    // Exact type checks first: they are much cheaper than a cross cast.
    if (typeid(component) == typeid(RectTransform)) continue;
    if (typeid(component) == typeid(Text)) {
      const auto& t = static_cast<const Text&>(component);
      // A zero minimum is still an opinion: a LayoutElement at priority 1 overrides it, one at
      // priority -1 does not.
      min.Consider(0, 0);
      preferred.Consider(0, TextValue(t, rect, axis, Which::Preferred));
      continue;
    }
    if (typeid(component) == typeid(Image)) {
      const auto& i = static_cast<const Image&>(component);
      min.Consider(0, 0);
      preferred.Consider(0, ImageValue(i, axis, Which::Preferred));
      continue;
    }
    if (auto* e = dynamic_cast<const ILayoutElement*>(&component)) {
      const int priority = e->LayoutPriority();
      min.Consider(priority, h ? e->MinWidth() : e->MinHeight());
      preferred.Consider(priority, h ? e->PreferredWidth() : e->PreferredHeight());
      flexible.Consider(priority, h ? e->FlexibleWidth() : e->FlexibleHeight());
    }
  }
  // A minimum of 100 with a preferred size of 60 reports 100 for both, so callers can interpolate
  // from one to the other.
  return {min.Value, std::max(min.Value, preferred.Value), flexible.Value};
}

}  // namespace

LayoutSizes LayoutUtility::GetSizes(const RectTransform& rect, LayoutAxis axis) { return Sizes(rect, axis); }

// The single-value readers each repeat the full scan; use GetSizes when more than one value is
// needed.
float LayoutUtility::GetMinSize(const RectTransform& rect, LayoutAxis axis) { return Sizes(rect, axis).Min; }

float LayoutUtility::GetPreferredSize(const RectTransform& rect, LayoutAxis axis) {
  return Sizes(rect, axis).Preferred;
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, LayoutAxis axis) { return Sizes(rect, axis).Flexible; }

bool LayoutUtility::IsIgnored(const Object& object) {
  for (const auto& c : object.Components()) {
    if (!c->Enabled()) continue;
    const Component& component = *c;
    // These common types are passed over to spare them the cross cast below.
    if (typeid(component) == typeid(RectTransform) || typeid(component) == typeid(Image) ||
        typeid(component) == typeid(Text)) {
      continue;
    }
    if (auto* i = dynamic_cast<const ILayoutIgnorer*>(c.get()); i && i->IgnoreLayout()) return true;
  }
  return false;
}

void LayoutUtility::SetSizeOnAxis(RectTransform& rect, LayoutAxis axis, float size) {
  Vector2 s = rect.Size();
  if (axis == LayoutAxis::Horizontal) {
    // An unchanged size returns before SetSize is called.
    if (s.X == size) return;
    s.X = size;
  } else {
    if (s.Y == size) return;
    s.Y = size;
  }
  rect.SetSize(s);
}

}  // namespace Quorvane::Engine
