#pragma once
// The renderer on an SDL_Renderer: used by the window and, on a software renderer over a
// surface, by the headless backend, so both produce the same pixels.
#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <vector>

#include "engine/platform/Renderer.h"

namespace Quorvane::Engine {

// What a texture knows of the renderer that made it: whether that SDL renderer still exists
// (or the handle was freed with it) and which of its generations is current.
struct SdlRendererState {
  bool Alive = true;
  uint64_t Generation = 0;
};

class SdlTexture final : public Texture {
 public:
  // Takes ownership of `texture`, made by the renderer whose state is `owner` in its current generation.
  SdlTexture(SDL_Texture* texture, int width, int height, std::shared_ptr<const SdlRendererState> owner);
  ~SdlTexture() override;
  SdlTexture(const SdlTexture&) = delete;
  SdlTexture& operator=(const SdlTexture&) = delete;
  int Width() const override { return _width; }
  int Height() const override { return _height; }
  SDL_Texture* Handle() const { return _texture; }
  const SdlRendererState* Owner() const { return _owner.get(); }
  // Every texel fully opaque: drawn untinted it can be copied without blending.
  bool IsOpaque() const { return _opaque; }
  void SetOpaque(bool opaque) { _opaque = opaque; }
  // The handle exists and its renderer has not been reset since it was made.
  bool IsDrawable() const { return _texture && _owner->Alive && _owner->Generation == _generation; }

 private:
  SDL_Texture* _texture;
  int _width;
  int _height;
  std::shared_ptr<const SdlRendererState> _owner;
  uint64_t _generation;
  bool _opaque = false;
};

class SdlRenderer final : public Renderer {
 public:
  // Does not own `renderer`. `surface` is the offscreen target of a software renderer (or null).
  SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface);
  ~SdlRenderer() override;

  // Keeps a copy of every presented frame so ReadPixels works after Present on a window.
  void SetKeepPresentedFrame(bool keep) { _keepPresentedFrame = keep; }
  // For a surface target that was replaced (headless resize).
  void SetSurface(SDL_Surface* surface) { _surface = surface; }
  SDL_Renderer* Handle() const { return _renderer; }
  // Drops all cached pictures and shapes (used before the SDL renderer is torn down).
  void ClearCaches();
  // The SDL renderer lost its textures (a device reset): every texture made so far stops being
  // drawn and the caches start afresh.
  void StartNewGeneration();
  uint64_t Generation() const { return _state->Generation; }
  bool IsCurrent(const Texture& texture) const override;
  size_t CachedPictureCount() const { return _pictures.size(); }
  // Large SVG rasters are kept as PNG files in `folder` (empty: not kept), named by a hash of the
  // picture's text and the pixel size, so a later start loads them instead of rasterising.
  // Files are written on a background thread; WaitForDiskCache waits for them.
  void SetPictureDiskCache(std::string folder) { _diskCache = std::move(folder); }
  const std::string& PictureDiskCache() const { return _diskCache; }
  void WaitForDiskCache();
  // Number of draw submissions in the last frame (for benchmarks and tests).
  int DrawCallsLastFrame() const { return _drawCallsLastFrame; }

  Vec2 OutputSize() const override;
  void BeginFrame(Color clear) override;
  void Present() override;
  void DrawQuad(const Quad& quad, Color tint, const Texture* texture, RectF uv) override;
  void DrawRoundedRect(const Quad& quad, float radius, Color color) override;
  void DrawShadow(const Quad& quad, float radius, float blur, Color color) override;
  void DrawNineSlice(const Quad& quad, const Texture& texture, Borders borders, float borderScale,
                     Color tint) override;
  void PushClip(RectF rect) override;
  void PopClip() override;
  std::shared_ptr<Texture> LoadPicture(const std::string& path, int widthPx, int heightPx) override;
  std::shared_ptr<Texture> LoadPictureFromMemory(const std::string& cacheKey, std::string_view bytes, int widthPx,
                                                 int heightPx) override;
  std::shared_ptr<Texture> CreateTexture(const PixelImage& pixels) override;
  PixelImage ReadPixels() override;
  bool SavePng(const std::string& path) override;

  // Wraps an SDL surface (any format) as a texture; the surface stays the caller's.
  std::shared_ptr<Texture> TextureFromSurface(SDL_Surface* surface);

 private:
  // A nine-slice over `quad`: the texture's borders (texture pixels) map to `screenBorders`
  // (pixels along the quad's own axes); `outset` grows the quad outwards first.
  void DrawSliced(const Quad& quad, const SdlTexture& texture, Borders textureBorders, Borders screenBorders,
                  float outset, Color tint);
  // Alpha of a generated shape: Size×Size texels, nine-sliced at Border.
  struct ShapeMask {
    int Size = 0;
    int Border = 0;
    std::vector<uint8_t> Alpha;
  };
  const ShapeMask& RoundedMask(int radius);
  const ShapeMask& ShadowMask(int radius, int blur);
  std::shared_ptr<SdlTexture> ColouredShape(const ShapeMask& mask, int kind, int a, int b, Color color);
  SDL_Surface* RasteriseCached(std::string_view svg, int widthPx, int heightPx);
  std::shared_ptr<Texture> PictureFromRw(const std::string& key, SDL_RWops* rw, bool svg, int widthPx, int heightPx);
  PixelImage ReadCurrent();
  void ApplyClip();
  // The texture as an SdlTexture of this renderer's current generation, or null.
  const SdlTexture* Drawable(const Texture* texture) const;

  SDL_Renderer* _renderer;
  SDL_Surface* _surface;
  std::shared_ptr<SdlRendererState> _state;
  bool _keepPresentedFrame = false;
  PixelImage _presented;
  std::vector<SDL_Rect> _clips;
  std::map<std::pair<int, int>, ShapeMask> _masks;  // (radius, -1) rounded, (radius, blur) shadow
  using ShapeKey = std::tuple<int, int, int, uint32_t>;
  std::map<ShapeKey, std::shared_ptr<SdlTexture>> _shapes;
  std::map<std::tuple<std::string, int, int>, std::shared_ptr<Texture>> _pictures;
  int _drawCalls = 0;
  int _drawCallsLastFrame = 0;
  std::string _diskCache;
  std::vector<std::thread> _cacheWriters;
};

// Helpers shared by the backends.
SDL_Color ToSdlColor(Color c);
// The data folder's font or picture path for a built-in resource ("core/fonts/DejaVuSans.ttf").
std::string ResourcePath(const std::string& relative);

}  // namespace Quorvane::Engine
