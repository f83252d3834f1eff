#pragma once
// The drawing surface the UI renders into: textured and coloured quads, rounded panels, shadows,
// nine-sliced pictures, clipping, and reading the finished frame back.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Types.h"

namespace Quorvane::Engine {

// A picture in the renderer's memory. Owned by shared pointers; freed with the last one.
class Texture {
 public:
  virtual ~Texture() = default;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
};

// A finished frame: 8-bit RGBA, rows top to bottom, no padding.
struct PixelImage {
  int Width = 0;
  int Height = 0;
  std::vector<uint8_t> Rgba;
  // The colour at (x, y); transparent black outside the image.
  Color At(int x, int y) const;
};

// Nine-slice borders in texture pixels.
struct Borders {
  float Left = 0;
  float Top = 0;
  float Right = 0;
  float Bottom = 0;
};

class Renderer {
 public:
  virtual ~Renderer() = default;

  // Size of the drawing surface in pixels.
  virtual Vec2 OutputSize() const = 0;

  // Whether `texture` can still be drawn here: textures belong to one generation of one renderer,
  // and a reset or replaced renderer leaves older ones undrawable. Holders of textures re-create
  // them when this turns false; drawing one anyway draws nothing.
  virtual bool IsCurrent(const Texture& texture) const {
    (void)texture;
    return true;
  }

  // Starts a frame cleared to `clear`.
  virtual void BeginFrame(Color clear) = 0;
  // Shows the frame (window) or keeps it for ReadPixels (offscreen).
  virtual void Present() = 0;

  // A quad in `tint` (multiplied with the texture); `texture` may be null for a flat colour.
  // `uv` is the part of the texture to show in 0..1 (default: all of it).
  virtual void DrawQuad(const Quad& quad, Color tint, const Texture* texture = nullptr,
                        RectF uv = {0, 0, 1, 1}) = 0;
  // A filled rectangle with round corners of `radius` pixels (clamped to half the shorter side),
  // antialiased; squashed and rotated along with the quad.
  virtual void DrawRoundedRect(const Quad& quad, float radius, Color color) = 0;
  // A soft shadow under a rounded rectangle: `blur` pixels of fall-off outside the quad.
  virtual void DrawShadow(const Quad& quad, float radius, float blur, Color color) = 0;
  // A picture stretched over the quad keeping its `borders` unscaled (times `borderScale`).
  virtual void DrawNineSlice(const Quad& quad, const Texture& texture, Borders borders, float borderScale,
                             Color tint) = 0;

  // Clipping: everything drawn is limited to the intersection of the pushed rectangles.
  virtual void PushClip(RectF rect) = 0;
  virtual void PopClip() = 0;

  // Pictures. A PNG loads once; an SVG is rasterised at widthPx×heightPx (0 = its own size) and
  // cached per size, so it stays sharp on every screen. Null (and a logged warning) on failure.
  virtual std::shared_ptr<Texture> LoadPicture(const std::string& path, int widthPx = 0, int heightPx = 0) = 0;
  // The same for bytes already in memory (a content bundle entry); `cacheKey` names them.
  virtual std::shared_ptr<Texture> LoadPictureFromMemory(const std::string& cacheKey, std::string_view bytes,
                                                         int widthPx = 0, int heightPx = 0) = 0;
  // A texture from straight RGBA pixels.
  virtual std::shared_ptr<Texture> CreateTexture(const PixelImage& pixels) = 0;

  // The last presented frame offscreen; on a window the drawing so far (before Present), or
  // the last presented frame when the renderer keeps a copy (SdlRenderer::SetKeepPresentedFrame).
  virtual PixelImage ReadPixels() = 0;
  // Writes the last presented frame as a PNG; false (and a logged error) on failure.
  virtual bool SavePng(const std::string& path) = 0;
};

}  // namespace Quorvane::Engine
