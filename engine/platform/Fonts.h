#pragma once
// Text: measuring and rendering a run of text in one of the shipped font faces.
#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/Renderer.h"

namespace Quorvane::Engine {

enum class FontFace {
  Regular,  // DejaVu Sans
  Bold,     // DejaVu Sans Bold
  Segment,  // a seven-segment display face for timers (falls back to Bold until shipped)
};

struct FontMetrics {
  float Ascent = 0;      // pixels above the baseline
  float Descent = 0;     // pixels below the baseline (positive)
  float LineHeight = 0;  // distance between baselines
};

class FontLibrary {
 public:
  virtual ~FontLibrary() = default;
  virtual FontMetrics Metrics(FontFace face, int pixelSize) = 0;
  // Width in pixels of one line of UTF-8 text (no line breaks).
  virtual float MeasureWidth(FontFace face, int pixelSize, std::string_view text) = 0;
  // One line of text rendered in white with antialiased alpha, Ascent + Descent tall with the
  // baseline at Ascent; draw it with the text colour as tint. Null for empty text. Recent runs are cached.
  virtual std::shared_ptr<Texture> RenderLine(FontFace face, int pixelSize, std::string_view text) = 0;
};

}  // namespace Quorvane::Engine
