#pragma once
// SVG rasterisation through SDL_image, split into vertical bands rasterised on several threads
// and stitched together, so a full-screen picture costs a fraction of one pass. The result is
// the surface a single IMG_LoadSizedSVG_RW call makes, up to rounding in the antialiasing.
#include <SDL.h>

#include <optional>
#include <string>
#include <string_view>

namespace Quorvane::Engine {

// The outermost element's size in user units and its viewBox (the size itself when it has none).
struct SvgRoot {
  float Width = 0;
  float Height = 0;
  float ViewX = 0;
  float ViewY = 0;
  float ViewWidth = 0;
  float ViewHeight = 0;
  size_t TagBegin = 0;  // the "<svg ... >" start tag in the text
  size_t TagEnd = 0;    // one past its '>'
};

// The root element when its size is plain numbers (optionally "px"); nullopt otherwise.
std::optional<SvgRoot> ParseSvgRoot(std::string_view svg);

// The SVG text with the root's size and viewBox replaced, everything else kept byte for byte.
std::string WithRootGeometry(std::string_view svg, const SvgRoot& root, float width, float height, float viewX,
                             float viewY, float viewWidth, float viewHeight);

// Rasterises `svg` at widthPx×heightPx the way IMG_LoadSizedSVG_RW does (aspect kept, 0 = the
// picture's own size). `bands` 0 picks from the size and the processor count; 1 is one pass.
// The surface comes in `format` (converted band by band on the workers: a texture in the
// target's own format blits without conversion). Null (with SDL's error set) on failure. The
// caller frees the surface.
SDL_Surface* RasteriseSvg(std::string_view svg, int widthPx, int heightPx, int bands = 0,
                          Uint32 format = SDL_PIXELFORMAT_RGBA32);

}  // namespace Quorvane::Engine
