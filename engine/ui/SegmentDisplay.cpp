/*
 * Turns text into rows of seven-segment cells and draws them as rounded bars scaled to fit the
 * rectangle. The setters store state and mark the graphic dirty; Draw then asks ShownCells for the
 * padded or cut text, measures the whole row, and walks it left to right. SegmentsFor supplies a
 * bit mask per ordinary character, and the mask picks the lit or unlit colour for the cell's seven
 * bars. Colons and full stops bypass the mask and become dots.
 */
#include "engine/ui/SegmentDisplay.h"

#include <algorithm>

#include "engine/core/RectTransform.h"

namespace Quorvane::Engine {

namespace {
// One bit per bar, so a glyph is an OR of bars: '1' is B | C = 2 + 4 = 6. Draw tests the same
// bits, so the two must stay in step.
constexpr uint8_t A = 1, B = 2, C = 4, D = 8, E = 16, F = 32, G = 64;
}  // namespace

uint8_t SegmentDisplay::SegmentsFor(char c) {
  // Case matters where both forms can be drawn: 'C' is a tall shape but 'c' sits in the lower
  // half, and likewise 'O' and 'o', 'H' and 'h', 'U' and 'u'. Other letters share one shape for
  // both cases.
  switch (c) {
    case '0': case 'O': return A | B | C | D | E | F;
    case '1': return B | C;
    case '2': return A | B | G | E | D;
    case '3': return A | B | G | C | D;
    case '4': return F | G | B | C;
    case '5': case 'S': case 's': return A | F | G | C | D;
    case '6': return A | F | G | E | D | C;
    case '7': return A | B | C;
    case '8': return A | B | C | D | E | F | G;
    case '9': return A | B | C | D | F | G;
    case '-': return G;
    case '_': return D;
    case 'A': case 'a': return A | B | C | E | F | G;
    case 'b': case 'B': return F | E | D | C | G;
    case 'C': return A | F | E | D;
    case 'c': return G | E | D;
    case 'd': case 'D': return B | C | D | E | G;
    case 'E': case 'e': return A | F | G | E | D;
    case 'F': case 'f': return A | F | G | E;
    case 'H': return F | E | G | B | C;
    case 'h': return F | E | G | C;
    case 'L': case 'l': return F | E | D;
    case 'n': case 'N': return E | G | C;
    case 'o': return E | G | C | D;
    case 'P': case 'p': return A | B | F | G | E;
    case 'r': case 'R': return E | G;
    case 't': case 'T': return F | G | E | D;
    case 'U': return F | E | D | C | B;
    case 'u': return E | D | C;
    case 'y': case 'Y': return F | G | B | C | D;
    default: return 0;  // blank, and anything a seven-segment cell cannot show
  }
}

void SegmentDisplay::SetText(std::string text) {
  // Setting the same text again costs no redraw, so callers may do it every frame.
  if (text == _text) return;
  _text = std::move(text);
  MarkDirty();
}

void SegmentDisplay::SetDigits(int digits) {
  _digits = std::max(0, digits);
  MarkDirty();
}

void SegmentDisplay::SetUnlitColor(Color color) {
  _unlit = color;
  MarkDirty();
}

void SegmentDisplay::SetSlant(float slant) {
  _slant = slant;
  MarkDirty();
}

std::string SegmentDisplay::ShownCells() const {
  if (_digits <= 0) return _text;
  const size_t n = static_cast<size_t>(_digits);
  // Keeps the rightmost characters: with 4 digits "12345" shows "2345", while "7" becomes three
  // blanks and a 7. A ':' or '.' uses up one of the digits too, so "12:30" needs 5.
  if (_text.size() >= n) return _text.substr(_text.size() - n);
  return std::string(n - _text.size(), ' ') + _text;
}

void SegmentDisplay::Draw(DrawContext& context) {
  const std::string cells = ShownCells();
  if (cells.empty()) return;
  const Rect r = Transform().LocalRect();
  if (r.W <= 0 || r.H <= 0) return;
  const Affine& m = Transform().LocalToScreen();
  const float pixel = m.ScaleFactors().Y;
  Color lit = DrawColor();
  lit.A *= context.Alpha;
  Color unlit = _unlit * Tint();
  unlit.A *= context.Alpha;
  // Cells keep a 1:1.8 shape, spaced by a quarter of their width, centred in the rectangle;
  // ':' and '.' take narrow cells of dots.
  auto narrow = [](char c) { return c == ':' || c == '.'; };
  // The row is measured before anything is drawn, because both the shrink factor and the centring
  // depend on its full width.
  float units = 0;  // widths in digit cells
  for (char c : cells) units += narrow(c) ? 0.35f : 1.0f;
  const float count = static_cast<float>(cells.size());
  float cellH = r.H;
  float cellW = cellH / 1.8f;
  float gap = cellW * 0.25f;
  const float needed = cellW * units + gap * (count - 1);
  // Height sets the size first and width can only shrink it. For "12:5" in a height of 90, cellW
  // is 50, gap 12.5 and units 3.35, so needed is 167.5 + 37.5 = 205; a width of 102.5 gives k =
  // 0.5. Scaling all three by k keeps the cell's shape.
  if (needed > r.W) {
    const float k = r.W / needed;
    cellW *= k;
    gap *= k;
    cellH *= k;
  }
  const float total = cellW * units + gap * (count - 1);
  const float top = r.Y + (r.H - cellH) * 0.5f;
  const float thick = cellW * 0.17f;
  const float inset = thick * 0.55f;  // bars stop short of each other, like the real thing
  const float midY = top + cellH * 0.5f;
  // Shears about the middle line, so the row stays centred: with slant 0.08 and cellH 90 the top
  // edge moves 3.6 right and the bottom edge 3.6 left.
  auto slanted = [&](float x, float y) { return m.Apply({x + (midY - y) * _slant, y}); };
  auto bar = [&](float x, float y, float w, float h, Color color) {
    if (color.A <= 0.001f) return;
    const Quad q{{slanted(x, y), slanted(x + w, y), slanted(x + w, y + h), slanted(x, y + h)}};
    // The quad is already in screen space, so the corner radius, half the bar's thinner side, has
    // to be scaled by the transform as well.
    context.Target.DrawRoundedRect(q, std::min(w, h) * 0.5f * pixel, color);
  };
  float left = r.X + (r.W - total) * 0.5f;
  for (char c : cells) {
    // Dots are drawn in the lit colour alone and have no unlit form. The advance here must match
    // the 0.35 used when measuring, or the row drifts off centre.
    if (narrow(c)) {
      const float dot = thick * 1.2f;
      const float x = left + (cellW * 0.35f - dot) * 0.5f;
      if (c == ':') {
        bar(x, top + cellH * 0.3f - dot * 0.5f, dot, dot, lit);
        bar(x, top + cellH * 0.7f - dot * 0.5f, dot, dot, lit);
      } else {
        bar(x, top + cellH - dot, dot, dot, lit);
      }
      left += cellW * 0.35f + gap;
      continue;
    }
    const uint8_t lit7 = SegmentsFor(c);
    const float halfH = cellH * 0.5f;
    const float horizontalW = cellW - 2 * inset;
    // An upright bar starts one inset from the cell's outer edge and ends at the edge of the
    // middle bar. With cellW 50 and cellH 90, thick is 8.5 and inset 4.675, leaving 45 - 4.675 -
    // 4.25 = 36.075.
    const float verticalH = halfH - inset - thick * 0.5f;
    struct Seg {
      uint8_t Bit;
      float X, Y, W, H;
    };
    const Seg segs[7] = {
        {A, left + inset, top, horizontalW, thick},
        {B, left + cellW - thick, top + inset, thick, verticalH},
        {C, left + cellW - thick, midY + thick * 0.5f, thick, verticalH},
        {D, left + inset, top + cellH - thick, horizontalW, thick},
        {E, left, midY + thick * 0.5f, thick, verticalH},
        {F, left, top + inset, thick, verticalH},
        {G, left + inset, midY - thick * 0.5f, horizontalW, thick},
    };
    // A blank has mask 0, so its seven bars still appear in the unlit colour.
    for (const Seg& s : segs) bar(s.X, s.Y, s.W, s.H, (lit7 & s.Bit) ? lit : unlit);
    left += cellW + gap;
  }
}

}  // namespace Quorvane::Engine
