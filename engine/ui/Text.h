#pragma once
// A block of plain text in one face, size and colour: nine alignments, wrapping, overflow or
// truncation, best fit between a minimum and a maximum size, line spacing.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"

namespace Quorvane::Engine {

enum class TextAlignment {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

enum class VerticalOverflow { Overflow, Truncate };

class Text final : public Cloneable<Text, Graphic> {
 public:
  Text() { SetRaycastTarget(false); }
  explicit Text(std::string text) : Text() { _text = std::move(text); }

  const std::string& Value() const { return _text; }
  void SetText(std::string text);
  FontFace Face() const { return _face; }
  void SetFace(FontFace face);
  bool Bold() const { return _face == FontFace::Bold; }
  void SetBold(bool bold) { SetFace(bold ? FontFace::Bold : FontFace::Regular); }
  // Canvas units.
  int FontSize() const { return _fontSize; }
  void SetFontSize(int size);
  TextAlignment Alignment() const { return _alignment; }
  void SetAlignment(TextAlignment alignment);
  bool Wrap() const { return _wrap; }
  void SetWrap(bool wrap);
  VerticalOverflow Overflow() const { return _overflow; }
  void SetOverflow(VerticalOverflow overflow);
  // Shrinks the size (never below `minSize`, never above `maxSize`) until the text fits its rectangle.
  void SetBestFit(bool enabled, int minSize = 10, int maxSize = 0);
  bool BestFit() const { return _bestFit; }
  float LineSpacing() const { return _lineSpacing; }
  void SetLineSpacing(float spacing);

  // The size used at the last layout (best fit picks it), in canvas units.
  int ShownFontSize() const;
  // The lines shown at the last layout.
  std::vector<std::string> ShownLines() const;
  // Width and height the text needs at its font size with no wrapping limit (canvas units).
  Vector2 PreferredSize() const;

  void Draw(DrawContext& context) override;

 private:
  struct Layout {
    std::string Text;
    FontFace Face = FontFace::Regular;
    int SizePx = 0;
    int WidthPx = 0;
    int HeightPx = 0;
    int MinPx = 0;
    int MaxPx = 0;
    bool Wrap = false;
    bool BestFit = false;
    bool Truncate = false;
    float LineSpacing = 1;
    // Results.
    int ShownPx = 0;
    float LineHeightPx = 0;
    float AscentPx = 0;
    std::vector<std::string> Lines;
    std::vector<std::shared_ptr<Texture>> Textures;
    bool Valid = false;
  };
  // Lays the text out again when anything it depends on changed, including its line textures
  // going stale on a replaced or reset renderer.
  void Relayout(FontLibrary& fonts, const Renderer& target, float pixelScale, Vector2 sizeUnits);

  std::string _text;
  FontFace _face = FontFace::Regular;
  int _fontSize = 44;
  TextAlignment _alignment = TextAlignment::UpperLeft;
  bool _wrap = true;
  VerticalOverflow _overflow = VerticalOverflow::Overflow;
  bool _bestFit = false;
  int _minSize = 10;
  int _maxSize = 0;
  float _lineSpacing = 1;
  Layout _layout;
  float _layoutScale = 1;
};

}  // namespace Quorvane::Engine
