/*
 * Lays text out in whole pixels at the current screen scale, keeps a texture for each line, and
 * draws the lines as quads in the object's local space. The setters only store a value and mark
 * the UI dirty; Draw calls Relayout, which returns early while the cached _layout still matches
 * its inputs. ShownFontSize and ShownLines read that cache, so after a setter they keep giving the
 * old answer until the next layout. PreferredSize measures separately and leaves the cache alone.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/RectTransform.h"
#include "engine/platform/TextLayout.h"

namespace Quorvane::Engine {

namespace {
// Whole pixels let Relayout compare sizes exactly: 44 units at scale 1.5 become 66, and a tiny
// change in scale still gives 66.
int Px(float units, float scale) { return static_cast<int>(std::lround(units * scale)); }
}  // namespace

void Text::SetText(std::string text) {
  if (text == _text) return;
  _text = std::move(text);
  MarkDirty();
}

// Expands to several statements, including a return, so it has to be the whole body of a void
// method. The value expression is evaluated more than once and must have no side effects.
#define QV_TEXT_SET(field, value) \
  if (field == (value)) return;   \
  field = (value);                \
  MarkDirty()

void Text::SetFace(FontFace face) { QV_TEXT_SET(_face, face); }
void Text::SetFontSize(int size) { QV_TEXT_SET(_fontSize, std::max(1, size)); }
void Text::SetAlignment(TextAlignment alignment) { QV_TEXT_SET(_alignment, alignment); }
void Text::SetWrap(bool wrap) { QV_TEXT_SET(_wrap, wrap); }
void Text::SetOverflow(VerticalOverflow overflow) { QV_TEXT_SET(_overflow, overflow); }
void Text::SetLineSpacing(float spacing) { QV_TEXT_SET(_lineSpacing, spacing); }
#undef QV_TEXT_SET

void Text::SetBestFit(bool enabled, int minSize, int maxSize) {
  _bestFit = enabled;
  _minSize = std::max(1, minSize);
  // Zero or less makes the font size the upper limit; Relayout resolves that.
  _maxSize = maxSize;
  MarkDirty();
}

int Text::ShownFontSize() const {
  if (!_layout.Valid || _layoutScale <= 0) return _fontSize;
  // Undoes the scale the layout was made with: 66 pixels at 1.5 give 44 units. Before the first
  // layout the requested size is returned instead.
  return static_cast<int>(std::lround(static_cast<float>(_layout.ShownPx) / _layoutScale));
}

std::vector<std::string> Text::ShownLines() const { return _layout.Lines; }

Vector2 Text::PreferredSize() const {
  auto* app = Application::Current();
  Backend* backend = app ? app->GetBackend() : nullptr;
  if (!backend || _text.empty()) return {0, 0};
  FontLibrary& fonts = backend->Fonts();
  // A width limit of 0 means no wrapping limit, so only breaks in the text itself make new lines.
  const auto lines = WrapText(fonts, _face, _fontSize, _text, 0);
  const Vector2 block = MeasureBlock(fonts, _face, _fontSize, lines);
  const FontMetrics metrics = fonts.Metrics(_face, _fontSize);
  // Spacing stretches only the steps between lines. Three lines of height 50 with spacing 1.2 need
  // 50 * 1.2 * 2 + 50 = 170.
  const float height = lines.empty() ? 0
                                     : metrics.LineHeight * _lineSpacing * static_cast<float>(lines.size() - 1) +
                                           metrics.LineHeight;
  return {block.X, height};
}

void Text::Relayout(FontLibrary& fonts, const Renderer& target, float pixelScale, Vector2 sizeUnits) {
  Layout want;
  want.Text = _text;
  want.Face = _face;
  want.SizePx = std::max(1, Px(static_cast<float>(_fontSize), pixelScale));
  want.WidthPx = Px(sizeUnits.X, pixelScale);
  want.HeightPx = Px(sizeUnits.Y, pixelScale);
  want.MinPx = std::max(1, Px(static_cast<float>(_minSize), pixelScale));
  // The upper limit is never below the lower one, so the best-fit search has at least one size to
  // try.
  want.MaxPx = std::max(want.MinPx, Px(static_cast<float>(_maxSize > 0 ? _maxSize : _fontSize), pixelScale));
  want.Wrap = _wrap;
  want.BestFit = _bestFit;
  want.Truncate = _overflow == VerticalOverflow::Truncate;
  want.LineSpacing = _lineSpacing;
  const Layout& had = _layout;
  // Every input that shapes the lines must be compared here, or changing it would leave the old
  // textures on screen. Alignment and colour are absent because Draw applies them afresh each
  // time.
  if (had.Valid && had.Text == want.Text && had.Face == want.Face && had.SizePx == want.SizePx &&
      had.WidthPx == want.WidthPx && had.HeightPx == want.HeightPx && had.MinPx == want.MinPx &&
      had.MaxPx == want.MaxPx && had.Wrap == want.Wrap && had.BestFit == want.BestFit &&
      had.Truncate == want.Truncate && had.LineSpacing == want.LineSpacing &&
      std::ranges::all_of(had.Textures, [&](const auto& t) { return !t || target.IsCurrent(*t); })) {
    return;
  }
  const float maxWidth = want.Wrap ? static_cast<float>(want.WidthPx) : 0.0f;
  auto blockHeight = [&](size_t lines, const FontMetrics& m) {
    return lines == 0 ? 0.0f : m.LineHeight * want.LineSpacing * static_cast<float>(lines - 1) + m.LineHeight;
  };
  // The half pixel of slack absorbs rounding of the rectangle. The width check is what shrinks
  // long lines when wrapping is off.
  auto fits = [&](int px) {
    const auto lines = WrapText(fonts, want.Face, px, want.Text, maxWidth);
    const FontMetrics m = fonts.Metrics(want.Face, px);
    if (blockHeight(lines.size(), m) > static_cast<float>(want.HeightPx) + 0.5f) return false;
    for (const auto& line : lines) {
      if (fonts.MeasureWidth(want.Face, px, line) > static_cast<float>(want.WidthPx) + 0.5f) return false;
    }
    return true;
  };
  int px = want.SizePx;
  if (want.BestFit) {
    // The largest size that fits; the smallest allowed when none does.
    int lo = want.MinPx, hi = want.MaxPx;
    // Binary search, relying on every size below a fitting one fitting too. With limits 10 to 44
    // and 30 the largest that fits, it tries 27 (fits), 36 and 31 (too big), 29 and 30 (fit), and
    // ends with 30.
    px = want.MinPx;
    while (lo <= hi) {
      const int mid = (lo + hi) / 2;
      if (fits(mid)) {
        px = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
  }
  want.ShownPx = px;
  want.Lines = WrapText(fonts, want.Face, px, want.Text, maxWidth);
  const FontMetrics metrics = fonts.Metrics(want.Face, px);
  want.LineHeightPx = metrics.LineHeight * want.LineSpacing;
  want.AscentPx = metrics.Ascent;
  if (want.Truncate) {
    // Keeps only whole lines: a height of 120 with lines of 50 at spacing 1 keeps two (100), as
    // three need 150. If even the first is too tall, nothing is drawn.
    size_t keep = 0;
    while (keep < want.Lines.size() && blockHeight(keep + 1, metrics) <= static_cast<float>(want.HeightPx) + 0.5f) ++keep;
    want.Lines.resize(keep);
  }
  // Runs after truncation so that dropped lines are not rendered. Draw relies on Textures and
  // Lines sharing the same indexes.
  for (const auto& line : want.Lines) want.Textures.push_back(fonts.RenderLine(want.Face, px, line));
  want.Valid = true;
  _layout = std::move(want);
  _layoutScale = pixelScale;
}

void Text::Draw(DrawContext& context) {
  if (_text.empty() || !context.Fonts) return;
  Color color = DrawColor();
  color.A *= context.Alpha;
  if (color.A <= 0.001f) return;
  const Affine& m = Transform().LocalToScreen();
  const float scale = m.ScaleFactors().Y;
  // The scale is a divisor below, so a collapsed transform has to stop here.
  if (scale <= 1e-4f) return;
  const Rect r = Transform().LocalRect();
  Relayout(*context.Fonts, context.Target, scale, {r.W, r.H});
  const size_t n = _layout.Lines.size();
  if (n == 0) return;
  // Pixel measures are divided by the scale because the transform multiplies them by it again when
  // the quad corners are mapped.
  const float lineHeight = _layout.LineHeightPx / scale;
  const FontMetrics metrics = context.Fonts->Metrics(_layout.Face, _layout.ShownPx);
  const float blockHeight = (lineHeight * static_cast<float>(n - 1)) + metrics.LineHeight / scale;
  // Depends on the order of TextAlignment, three columns to a row: MiddleRight is 5, giving column
  // 2 and row 1.
  const int column = static_cast<int>(_alignment) % 3;
  const int row = static_cast<int>(_alignment) / 3;
  float top = r.Y;
  if (row == 1) top = r.Y + (r.H - blockHeight) * 0.5f;
  if (row == 2) top = r.Y + r.H - blockHeight;
  for (size_t i = 0; i < n; ++i) {
    const auto& texture = _layout.Textures[i];
    // A line without a texture still takes up its height, since y comes from the index.
    if (!texture) continue;
    const float w = static_cast<float>(texture->Width()) / scale;
    const float h = static_cast<float>(texture->Height()) / scale;
    float x = r.X;
    if (column == 1) x = r.X + (r.W - w) * 0.5f;
    if (column == 2) x = r.X + r.W - w;
    const float y = top + lineHeight * static_cast<float>(i);
    const Quad quad{{m.Apply({x, y}), m.Apply({x + w, y}), m.Apply({x + w, y + h}), m.Apply({x, y + h})}};
    context.Target.DrawQuad(quad, color, texture.get());
  }
}

}  // namespace Quorvane::Engine
