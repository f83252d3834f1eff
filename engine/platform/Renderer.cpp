/*
 * Finds one pixel by its row-major offset: at Width 10, (3, 2) starts at byte 92. A too-short
 * buffer gives transparent black.
 */
#include "engine/platform/Renderer.h"

namespace Quorvane::Engine {

Color PixelImage::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= Width || y >= Height) return {0, 0, 0, 0};
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(Width) + static_cast<size_t>(x)) * 4;
  if (i + 3 >= Rgba.size()) return {0, 0, 0, 0};
  return {Rgba[i] / 255.0f, Rgba[i + 1] / 255.0f, Rgba[i + 2] / 255.0f, Rgba[i + 3] / 255.0f};
}

}  // namespace Quorvane::Engine
