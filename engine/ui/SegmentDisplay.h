#pragma once
// A seven-segment readout drawn from rounded bars, like a handheld unit's display: digits,
// '-', blank, the letters A b C d E F H L n o P r t U y, and ':' and '.' in narrow cells, with
// lit and unlit colours.
#include <cstdint>
#include <string>

#include "engine/ui/Graphic.h"

namespace Quorvane::Engine {

class SegmentDisplay final : public Cloneable<SegmentDisplay, Graphic> {
 public:
  // Segment bits: a (top) = 1, b (top right) = 2, c (bottom right) = 4, d (bottom) = 8,
  // e (bottom left) = 16, f (top left) = 32, g (middle) = 64.
  static uint8_t SegmentsFor(char c);

  SegmentDisplay() { SetRaycastTarget(false); }
  const std::string& Value() const { return _text; }
  void SetText(std::string text);
  // Cells shown; the text is right-aligned in them and cut from the left. 0: as many as the text has.
  int Digits() const { return _digits; }
  void SetDigits(int digits);
  // The lit colour is the graphic's colour; unlit segments glow faintly in this one.
  Color UnlitColor() const { return _unlit; }
  void SetUnlitColor(Color color);
  // Forward slant as a fraction of the cell height.
  void SetSlant(float slant);
  // The characters shown, one per cell, after alignment and cutting.
  std::string ShownCells() const;

  void Draw(DrawContext& context) override;

 private:
  std::string _text;
  int _digits = 0;
  Color _unlit{1, 1, 1, 0.08f};
  float _slant = 0.08f;
};

}  // namespace Quorvane::Engine
