#pragma once
// Text with inline markup: <b>, <i>, <color=#rrggbb[aa]>, <size=N> and <br>. Runs of different
// faces and sizes wrap together across run boundaries; a tag that is unknown or not closed in
// order is shown as it was written. Colour and outline are settable from code.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"

namespace Quorvane::Engine {

struct RichStyle {
  bool Bold = false;
  bool Italic = false;
  bool Colored = false;  // false: the component's colour
  Color Tint{1, 1, 1, 1};
  int Size = 0;  // canvas units; 0: the component's size
  friend bool operator==(const RichStyle&, const RichStyle&) = default;
};

struct RichRun {
  std::string Text;  // empty for a line break
  RichStyle Style;
  bool LineBreak = false;
  friend bool operator==(const RichRun&, const RichRun&) = default;
};

// One laid-out piece: a run's text on one line, positioned in canvas units from the line's left.
struct RichPiece {
  std::string Text;
  RichStyle Style;
  float X = 0;
  float Width = 0;
};

struct RichLine {
  std::vector<RichPiece> Pieces;
  float Width = 0;
  float Height = 0;  // the tallest run's line height
  float Ascent = 0;  // the tallest run's ascent
};

class RichText final : public Cloneable<RichText, Graphic>, public ILayoutElement {
 public:
  RichText() { SetRaycastTarget(false); }
  explicit RichText(std::string markup) : RichText() { SetText(std::move(markup)); }
  RichText(const RichText& other);

  // Markup to runs: adjacent text of one style joins into one run; line breaks are runs of their own.
  static std::vector<RichRun> Parse(std::string_view markup);
  // Breaks runs into lines no wider than maxWidth (canvas units; <= 0: only at <br> and '\n'),
  // breaking at spaces, across runs, measuring each run in its own face and size.
  static std::vector<RichLine> LayoutRuns(FontLibrary& fonts, const std::vector<RichRun>& runs, int baseSize,
                                          float maxWidth, float pixelScale = 1);

  const std::string& Value() const { return _markup; }
  void SetText(std::string markup);
  int FontSize() const { return _fontSize; }
  void SetFontSize(int size);
  TextAlignment Alignment() const { return _alignment; }
  void SetAlignment(TextAlignment alignment);
  bool Wrap() const { return _wrap; }
  void SetWrap(bool wrap);
  float LineSpacing() const { return _lineSpacing; }
  void SetLineSpacing(float spacing);
  // An outline of `width` canvas units around every glyph; width 0 turns it off.
  void SetOutline(Color color, float width);
  Color OutlineColor() const { return _outlineColor; }
  float OutlineWidth() const { return _outlineWidth; }

  const std::vector<RichRun>& Runs() const { return _runs; }
  // The lines of the last layout (after a draw).
  const std::vector<RichLine>& ShownLines() const { return _lines; }
  // Lays the text out for its current rectangle with the running backend's fonts; false without fonts.
  bool Relayout();

  // For layout groups and fitters: the widest line unwrapped, and the height at the current width.
  float PreferredWidth() const override;
  float PreferredHeight() const override;

  void Draw(DrawContext& context) override;

 private:
  void Relayout(FontLibrary& fonts, float pixelScale, float widthUnits);
  static float BlockHeight(const std::vector<RichLine>& lines, float spacing);

  std::string _markup;
  std::vector<RichRun> _runs;
  int _fontSize = 44;
  TextAlignment _alignment = TextAlignment::UpperLeft;
  bool _wrap = true;
  float _lineSpacing = 1;
  Color _outlineColor{0, 0, 0, 1};
  float _outlineWidth = 0;
  // Layout cache.
  std::vector<RichLine> _lines;
  bool _layoutValid = false;
  float _layoutScale = 0;
  float _layoutWidth = -1;
};

}  // namespace Quorvane::Engine
