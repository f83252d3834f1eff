/*
 * Draws quads, nine-slices, rounded rectangles, shadows and clipped pictures through an
 * SDL_Renderer, using rectangle blits where an upright quad allows it and triangles otherwise. A
 * generated shape goes from an alpha mask kept per size, to a texture kept per colour, to
 * DrawSliced; a picture is decoded or rasterised to a surface, uploaded and cached. Textures share
 * a small state object with their renderer, which Drawable checks so that handles from a different
 * or reset renderer are not drawn. A frame runs from BeginFrame through draws and clips to
 * Present, and this object must be destroyed before the SDL_Renderer it borrows.
 */
#include "engine/sdl/SdlRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/sdl/SvgRaster.h"

namespace Quorvane::Engine {

namespace {

// Generated shape textures above this size are drawn scaled; they are smooth ramps, so it shows little.
constexpr int MaxShapeExtent = 160;

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

float Length(Vec2 a, Vec2 b) { return std::hypot(b.X - a.X, b.Y - a.Y); }

// An unrotated, unflipped rectangle: drawn with the renderer's rectangle fills and blits,
// which are several times faster than triangles in software.
bool IsUpright(const Quad& q) {
  constexpr float Eps = 0.01f;
  const Vec2* c = q.Corners;
  // Corners run top-left, top-right, bottom-right, bottom-left. The strict comparisons at the end
  // turn away mirrored and empty quads, which a destination rectangle cannot express.
  return std::fabs(c[0].Y - c[1].Y) < Eps && std::fabs(c[3].Y - c[2].Y) < Eps && std::fabs(c[0].X - c[3].X) < Eps &&
         std::fabs(c[1].X - c[2].X) < Eps && c[1].X > c[0].X && c[3].Y > c[0].Y;
}

// Valid only after IsUpright has accepted the quad: corner 2 is not read, and the sizes are plain
// differences that would come out negative for a flipped quad.
SDL_FRect UprightRect(const Quad& q) {
  return {q.Corners[0].X, q.Corners[0].Y, q.Corners[1].X - q.Corners[0].X, q.Corners[3].Y - q.Corners[0].Y};
}

// `suffix` must be given in lower case, since only the characters of `s` are lowered. The cast to
// unsigned char is needed because std::tolower is undefined for negative values.
bool EndsWithIgnoringCase(const std::string& s, const char* suffix) {
  const size_t n = std::strlen(suffix);
  if (s.size() < n) return false;
  for (size_t i = 0; i < n; ++i) {
    if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != suffix[i]) return false;
  }
  return true;
}

// Every pixel fully opaque (a surface without alpha counts as opaque).
bool IsSurfaceOpaque(SDL_Surface* surface) {
  if (!surface->format->Amask) return true;
  // A surface that cannot be locked is reported as not opaque, which costs only the faster copy
  // and never the right look.
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  bool opaque = true;
  if (surface->format->BytesPerPixel == 4) {
    const uint32_t mask = surface->format->Amask;
    for (int y = 0; y < surface->h && opaque; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                          static_cast<ptrdiff_t>(y) * surface->pitch);
      // ANDing a whole row leaves the mask intact only if each pixel has all its alpha bits set:
      // one alpha of 0xFE among 0xFF values clears a bit. The test per row lets the outer loop
      // stop early.
      uint32_t all = mask;
      for (int x = 0; x < surface->w; ++x) all &= row[x];
      opaque = all == mask;
    }
  } else {
    opaque = false;
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return opaque;
}

}  // namespace

SDL_Color ToSdlColor(Color c) { return {ToByte(c.R), ToByte(c.G), ToByte(c.B), ToByte(c.A)}; }

std::string ResourcePath(const std::string& relative) { return Files::Join(Paths::ResourcesFolder(), relative); }

namespace {
// Generations are unique across renderers, so a texture never matches a later renderer by chance.
std::atomic<uint64_t> NextGeneration{1};
}  // namespace

// `_generation` is read through `_owner`, which works because the class declares `_owner` before
// it; swapping those two members would read an unset pointer.
SdlTexture::SdlTexture(SDL_Texture* texture, int width, int height, std::shared_ptr<const SdlRendererState> owner)
    : _texture(texture), _width(width), _height(height), _owner(std::move(owner)), _generation(_owner->Generation) {}

SdlTexture::~SdlTexture() {
  // A texture outliving its renderer was already freed with it.
  if (_texture && _owner->Alive) SDL_DestroyTexture(_texture);
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface)
    : _renderer(renderer), _surface(surface), _state(std::make_shared<SdlRendererState>()) {
  // Numbers come from one counter shared by all renderers, and fetch_add hands each out once even
  // when renderers are made on different threads.
  _state->Generation = NextGeneration.fetch_add(1);
  // Blending is the resting draw mode: DrawQuad switches it off for an opaque fill and puts it
  // back straight after.
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

// The order matters. Writers are joined first, because destroying a joinable std::thread ends the
// program. The caches go while Alive is still true, so their textures are really destroyed; after
// that, textures held elsewhere see Alive false and leave their handles alone.
SdlRenderer::~SdlRenderer() {
  WaitForDiskCache();
  ClearCaches();
  _state->Alive = false;
}

void SdlRenderer::StartNewGeneration() {
  ClearCaches();
  // Textures still held by callers keep the old number and so fail IsDrawable from here on. The
  // masks in `_masks` are plain bytes without SDL handles and stay usable.
  _state->Generation = NextGeneration.fetch_add(1);
}

const SdlTexture* SdlRenderer::Drawable(const Texture* texture) const {
  const auto* sdl = dynamic_cast<const SdlTexture*>(texture);
  // The cast gives null for a null pointer or another texture type. Comparing state addresses is
  // reliable because each texture keeps its owner's state alive, so that address cannot be reused
  // by a later renderer.
  return sdl && sdl->Owner() == _state.get() && sdl->IsDrawable() ? sdl : nullptr;
}

bool SdlRenderer::IsCurrent(const Texture& texture) const { return Drawable(&texture) != nullptr; }

// Drops only the cache's own references: a texture that a caller still holds lives on and can
// still be drawn until the generation changes.
void SdlRenderer::ClearCaches() {
  _shapes.clear();
  _pictures.clear();
}

Vec2 SdlRenderer::OutputSize() const {
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(_renderer, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderer::BeginFrame(Color clear) {
  // Clips left over from an unbalanced previous frame must not narrow this one.
  _clips.clear();
  SDL_RenderSetClipRect(_renderer, nullptr);
  const SDL_Color c = ToSdlColor(clear);
  SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
  SDL_RenderClear(_renderer);
  _drawCalls = 0;
}

void SdlRenderer::Present() {
  // The copy has to be taken before presenting, since the contents of the back buffer are
  // undefined after SDL_RenderPresent. A surface target is read directly instead and needs no
  // copy.
  if (_keepPresentedFrame && !_surface) _presented = ReadCurrent();
  SDL_RenderPresent(_renderer);
  _drawCallsLastFrame = _drawCalls;
}

void SdlRenderer::DrawQuad(const Quad& quad, Color tint, const Texture* texture, RectF uv) {
  const SDL_Color c = ToSdlColor(tint);
  // Tests the rounded byte, so an alpha under about 0.002 already counts as invisible and skips
  // the draw.
  if (c.a == 0) return;
  const SdlTexture* sdlTexture = Drawable(texture);
  // A texture of another (or a reset) renderer may point at freed memory: it is not drawn at all.
  if (texture && !sdlTexture) return;
  // A texture area of zero or negative size, such as a mirrored one, takes the triangle path,
  // because the source rectangle of a blit cannot run backwards.
  if (IsUpright(quad) && uv.W > 0 && uv.H > 0) {
    const SDL_FRect dst = UprightRect(quad);
    if (!sdlTexture) {
      SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
      // Opaque fills need no blending, and a plain fill is far cheaper in software.
      if (c.a == 255) SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
      SDL_RenderFillRectF(_renderer, &dst);
      if (c.a == 255) SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    } else {
      const float tw = static_cast<float>(sdlTexture->Width());
      const float th = static_cast<float>(sdlTexture->Height());
      // Turns the 0 to 1 texture area into whole texels: on a 64 texel wide texture, X 0.25 starts
      // at texel 16. A width of 0.005 would round to 0 texels and is held at 1 so that something
      // is still copied.
      const SDL_Rect src{static_cast<int>(std::lround(uv.X * tw)), static_cast<int>(std::lround(uv.Y * th)),
                         std::max(1, static_cast<int>(std::lround(uv.W * tw))),
                         std::max(1, static_cast<int>(std::lround(uv.H * th)))};
      SDL_SetTextureColorMod(sdlTexture->Handle(), c.r, c.g, c.b);
      SDL_SetTextureAlphaMod(sdlTexture->Handle(), c.a);
      // An opaque picture drawn opaque covers what is below: a copy without blending is several
      // times cheaper in software (a full-screen background is most of a frame otherwise).
      const bool copy = sdlTexture->IsOpaque() && c.a == 255;
      if (copy) SDL_SetTextureBlendMode(sdlTexture->Handle(), SDL_BLENDMODE_NONE);
      SDL_RenderCopyF(_renderer, sdlTexture->Handle(), &src, &dst);
      if (copy) SDL_SetTextureBlendMode(sdlTexture->Handle(), SDL_BLENDMODE_BLEND);
    }
    ++_drawCalls;
    return;
  }
  if (sdlTexture) {
    // Geometry takes its tint from the vertices; a modulation left by a blit would apply twice.
    SDL_SetTextureColorMod(sdlTexture->Handle(), 255, 255, 255);
    SDL_SetTextureAlphaMod(sdlTexture->Handle(), 255);
  }
  // Texture coordinates follow the same corner order as the quad, starting top-left and going
  // round through top-right.
  const float u[4] = {uv.X, uv.X + uv.W, uv.X + uv.W, uv.X};
  const float v[4] = {uv.Y, uv.Y, uv.Y + uv.H, uv.Y + uv.H};
  SDL_Vertex vertices[4];
  for (int i = 0; i < 4; ++i) {
    vertices[i].position = {quad.Corners[i].X, quad.Corners[i].Y};
    vertices[i].color = c;
    vertices[i].tex_coord = {u[i], v[i]};
  }
  // Two triangles that share the diagonal from corner 0 to corner 2.
  static constexpr int Indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(_renderer, sdlTexture ? sdlTexture->Handle() : nullptr, vertices, 4, Indices, 6);
  ++_drawCalls;
}

void SdlRenderer::DrawSliced(const Quad& quad, const SdlTexture& texture, Borders tb, Borders sb, float outset,
                             Color tint) {
  const SDL_Color c = ToSdlColor(tint);
  if (c.a == 0) return;
  // Sizes are measured along the quad's own edges, so a rotated quad gets the same borders as an
  // upright one.
  const float w = Length(quad.Corners[0], quad.Corners[1]);
  const float h = Length(quad.Corners[0], quad.Corners[3]);
  // Both lengths are divisors below, so a collapsed quad has to leave here.
  if (w <= 0.01f || h <= 0.01f) return;
  // Grow the quad along its own axes; extrapolating the bilinear corners keeps rotation.
  const float ou = outset / w;
  // The outset as a fraction of the side: 5 pixels on a width of 100 gives 0.05, so the grown quad
  // spans -0.05 to 1.05 and is 110 wide.
  const float ov = outset / h;
  const Quad q{{quad.At(-ou, -ov), quad.At(1 + ou, -ov), quad.At(1 + ou, 1 + ov), quad.At(-ou, 1 + ov)}};
  const float qw = w + 2 * outset;
  const float qh = h + 2 * outset;
  // Borders larger than the quad shrink together so the shape stays closed.
  const float fx = std::min(1.0f, qw / std::max(0.001f, sb.Left + sb.Right));
  // With side borders of 30 and 30 on a quad 40 wide, the horizontal factor is 40/60; each border
  // shrinks to 20 and the cuts meet in the middle at 0.5. The axes shrink independently.
  const float fy = std::min(1.0f, qh / std::max(0.001f, sb.Top + sb.Bottom));
  const float us[4] = {0, sb.Left * fx / qw, 1 - sb.Right * fx / qw, 1};
  const float vs[4] = {0, sb.Top * fy / qh, 1 - sb.Bottom * fy / qh, 1};
  const float tw = static_cast<float>(texture.Width());
  const float th = static_cast<float>(texture.Height());
  // The texture cuts do not take the shrink factors, so a squeezed border shows all of its artwork
  // at a smaller scale instead of being cropped.
  const float tu[4] = {0, tb.Left / tw, 1 - tb.Right / tw, 1};
  const float tv[4] = {0, tb.Top / th, 1 - tb.Bottom / th, 1};
  if (IsUpright(q)) {
    const int tw_ = texture.Width();
    const int th_ = texture.Height();
    // Blits need whole texels, so the outer borders are rounded and the centre takes whatever
    // remains.
    const int txs[4] = {0, static_cast<int>(std::lround(tb.Left)), tw_ - static_cast<int>(std::lround(tb.Right)), tw_};
    const int tys[4] = {0, static_cast<int>(std::lround(tb.Top)), th_ - static_cast<int>(std::lround(tb.Bottom)), th_};
    const SDL_FRect r = UprightRect(q);
    float xs[4];
    float ys[4];
    // Cells meet on whole pixels, or rounding inside the blits leaves hairline gaps between them.
    for (int i = 0; i < 4; ++i) {
      xs[i] = std::round(r.x + us[i] * r.w);
      ys[i] = std::round(r.y + vs[i] * r.h);
    }
    SDL_SetTextureColorMod(texture.Handle(), c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture.Handle(), c.a);
    for (int row = 0; row < 3; ++row) {
      for (int col = 0; col < 3; ++col) {
        const SDL_Rect src{txs[col], tys[row], txs[col + 1] - txs[col], tys[row + 1] - tys[row]};
        const SDL_FRect dst{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
        // A border of zero, or borders that met in the middle, leave cells with no area; they have
        // nothing to show.
        if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) continue;
        SDL_RenderCopyF(_renderer, texture.Handle(), &src, &dst);
      }
    }
    // The up to nine blits of one shape count as a single draw, matching the one geometry call of
    // the rotated path.
    ++_drawCalls;
    return;
  }
  // The tint travels in the vertices here, so any modulation left on the texture by an earlier
  // blit is reset to neutral.
  SDL_SetTextureColorMod(texture.Handle(), 255, 255, 255);
  SDL_SetTextureAlphaMod(texture.Handle(), 255);
  SDL_Vertex vertices[16];
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      const Vec2 p = q.At(us[col], vs[row]);
      // Neighbouring cells share these grid vertices, so a rotated shape has no seams and needs no
      // pixel snapping.
      SDL_Vertex& vx = vertices[row * 4 + col];
      vx.position = {p.X, p.Y};
      vx.color = c;
      vx.tex_coord = {tu[col], tv[row]};
    }
  }
  // Nine cells of two triangles each need 9 * 6 = 54 indices.
  int indices[54];
  int n = 0;
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const int a = row * 4 + col;
      // A row holds 4 vertices, so a + 4 lies directly below a. The middle cell has a = 5 and
      // gives 5, 6, 10 and 5, 10, 9.
      const int cell[6] = {a, a + 1, a + 5, a, a + 5, a + 4};
      for (int k : cell) indices[n++] = k;
    }
  }
  SDL_RenderGeometry(_renderer, texture.Handle(), vertices, 16, indices, n);
  ++_drawCalls;
}

namespace {

// Signed distance from a point to a rounded box corner: `p` is the point's distance from the two
// nearest texture edges, `corner` where the corner circle's centre sits, `radius` its radius.
float RoundedBoxDistance(float px, float py, float corner, float radius) {
  // The offsets are positive between the corner centre and the texture edge. If both are positive
  // the distance is to the circle, if one is, to the straight side, and if neither is, the last
  // term goes negative. With corner 5 and radius 4, the point (0.5, 5) gives 4.5 - 4 = 0.5, just
  // outside.
  const float qx = corner - px;
  const float qy = corner - py;
  return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Distance of a texel centre from the nearer of the two opposite edges.
float Mirrored(int i, int size) {
  // Folding both halves onto one lets a single corner formula serve all four corners. For size 12,
  // texels 0 and 11 both give 0.5, and texels 5 and 6 both give 5.5.
  return std::min(static_cast<float>(i) + 0.5f, static_cast<float>(size - i) - 0.5f);
}

}  // namespace

// Shape textures are nine-sliced with a centre strip of CentreStrip texels: a zero-wide centre
// is drawn wrongly by some renderers.
constexpr int CentreStrip = 2;
// Coloured shape textures kept at most; a colour tween makes a new one each frame.
constexpr size_t MaxColouredShapes = 384;
// A soft limit: reaching it drops only pictures nobody else holds, so the cache may grow past it
// while more are in use.
constexpr size_t MaxCachedPictures = 256;

const SdlRenderer::ShapeMask& SdlRenderer::RoundedMask(int radius) {
  // The -1 keeps rounded masks apart from shadow masks, whose blur is at least 1. The returned
  // reference stays good as more masks are added, because std::map does not move its elements.
  const auto key = std::make_pair(radius, -1);
  auto it = _masks.find(key);
  if (it != _masks.end()) return it->second;
  // One transparent texel around the shape gives rotated edges a soft ramp.
  const int border = radius + 1;
  ShapeMask mask;
  // For radius 4 the border is 5 and the size 12: two borders and the centre strip.
  mask.Size = 2 * border + CentreStrip;
  mask.Border = border;
  mask.Alpha.resize(static_cast<size_t>(mask.Size) * static_cast<size_t>(mask.Size));
  for (int y = 0; y < mask.Size; ++y) {
    for (int x = 0; x < mask.Size; ++x) {
      const float d = RoundedBoxDistance(Mirrored(x, mask.Size), Mirrored(y, mask.Size), static_cast<float>(border),
                                         static_cast<float>(radius));
      // Turns distance into edge coverage over one texel: 255 from half a texel inside, 128 on the
      // edge, 0 from half a texel outside. The outermost texel centre lies exactly 0.5 outside, so
      // the rim is fully transparent.
      mask.Alpha[static_cast<size_t>(y * mask.Size + x)] = ToByte(0.5f - d);
    }
  }
  return _masks.emplace(key, std::move(mask)).first->second;
}

const SdlRenderer::ShapeMask& SdlRenderer::ShadowMask(int radius, int blur) {
  const auto key = std::make_pair(radius, blur);
  auto it = _masks.find(key);
  if (it != _masks.end()) return it->second;
  // Outer fall-off `blur`, the corner, and `blur` more inside so the ramp completes.
  ShapeMask mask;
  mask.Border = 2 * blur + radius;
  mask.Size = 2 * mask.Border + CentreStrip;
  // The corner centre sits `blur` texels further in than for a plain corner, which leaves that
  // much room outside the shape for the fall-off. Radius 8 with blur 6 gives corner 14, border 20
  // and size 42.
  const float corner = static_cast<float>(blur + radius);
  const float sigma = std::max(1.0f, static_cast<float>(blur) * 0.5f);
  mask.Alpha.resize(static_cast<size_t>(mask.Size) * static_cast<size_t>(mask.Size));
  for (int y = 0; y < mask.Size; ++y) {
    for (int x = 0; x < mask.Size; ++x) {
      const float d = RoundedBoxDistance(Mirrored(x, mask.Size), Mirrored(y, mask.Size), corner,
                                         static_cast<float>(radius));
      // The error function gives the profile of a blurred edge: 128 on the edge itself, about 20
      // at one sigma outside, and close to 255 deep inside.
      mask.Alpha[static_cast<size_t>(y * mask.Size + x)] = ToByte(0.5f * std::erfc(d / sigma));
    }
  }
  return _masks.emplace(key, std::move(mask)).first->second;
}

std::shared_ptr<SdlTexture> SdlRenderer::ColouredShape(const ShapeMask& mask, int kind, int a, int b, Color color) {
  // The colour is baked in: blits without colour modulation are several times faster in software.
  const SDL_Color c = ToSdlColor(color);
  // The key uses the rounded bytes, so colours that differ by less than a byte step share a
  // texture. `kind` keeps rounded shapes (0) apart from shadows (1) whose numbers may coincide.
  const uint32_t rgba = (uint32_t{c.r} << 24) | (uint32_t{c.g} << 16) | (uint32_t{c.b} << 8) | c.a;
  const ShapeKey key{kind, a, b, rgba};
  auto it = _shapes.find(key);
  if (it != _shapes.end()) return it->second;
  // Emptying the whole map is enough here: the masks survive, so a shape that is needed again only
  // has to be coloured and uploaded.
  if (_shapes.size() >= MaxColouredShapes) _shapes.clear();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, mask.Size, mask.Size, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return nullptr;
  for (int y = 0; y < mask.Size; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch);
    for (int x = 0; x < mask.Size; ++x) {
      // Multiplies the two alphas, with 127 added so the division rounds to nearest: 128 and 128
      // give (16384 + 127) / 255 = 64.
      const uint32_t alpha = (mask.Alpha[static_cast<size_t>(y * mask.Size + x)] * uint32_t{c.a} + 127) / 255;
      // Transparent texels carry the full colour too, so linear filtering at the edge fades the
      // alpha without pulling in a dark fringe. The channel order is ARGB, unlike the key above.
      row[x] = (alpha << 24) | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
    }
  }
  auto texture = std::dynamic_pointer_cast<SdlTexture>(TextureFromSurface(surface));
  SDL_FreeSurface(surface);
  // A failed upload is not remembered, so the next draw tries again.
  if (texture) _shapes[key] = texture;
  return texture;
}

void SdlRenderer::DrawRoundedRect(const Quad& quad, float radius, Color color) {
  const float w = Length(quad.Corners[0], quad.Corners[1]);
  const float h = Length(quad.Corners[0], quad.Corners[3]);
  // A corner cannot exceed half the shorter side: a 100 by 40 quad asked for radius 30 gets 20 and
  // becomes a pill.
  const float r = std::clamp(radius, 0.0f, std::min(w, h) * 0.5f);
  if (r < 0.5f) {
    DrawQuad(quad, color, nullptr, {0, 0, 1, 1});
    return;
  }
  if (ToSdlColor(color).a == 0) return;
  // Rounding up means a texture is shrunk, not enlarged, until the cap is reached: 10.3 uses an 11
  // texel corner at scale 0.94, while 320 uses 160 texels at scale 2. Whole radii also keep the
  // number of masks small.
  const int textureRadius = std::min(MaxShapeExtent, static_cast<int>(std::ceil(r)));
  auto texture = ColouredShape(RoundedMask(textureRadius), 0, textureRadius, 0, color);
  if (!texture) {
    DrawQuad(quad, color, nullptr, {0, 0, 1, 1});
    return;
  }
  const float scale = r / static_cast<float>(textureRadius);
  // This must equal the mask's Border, the radius plus its transparent texel. Passing `scale` as
  // the outset moves that scaled texel outside the quad, so the visible edge lands on the quad's
  // own edge.
  const float tb = static_cast<float>(textureRadius + 1);
  const float sb = tb * scale;
  // The tint is white because the colour, alpha included, is already in the texture.
  DrawSliced(quad, *texture, {tb, tb, tb, tb}, {sb, sb, sb, sb}, scale, {1, 1, 1, 1});
}

void SdlRenderer::DrawShadow(const Quad& quad, float radius, float blur, Color color) {
  const float w = Length(quad.Corners[0], quad.Corners[1]);
  const float h = Length(quad.Corners[0], quad.Corners[3]);
  const float r = std::clamp(radius, 0.0f, std::min(w, h) * 0.5f);
  const float b = std::max(1.0f, blur);
  const float extent = r + b;
  // Radius and blur shrink by the same factor, so the shadow keeps its proportions. Radius 40 with
  // blur 280 has extent 320 and scale 2, giving a mask of radius 20 and blur 140, drawn with 600
  // pixel borders and an outset of 280.
  const float scale = extent > MaxShapeExtent ? extent / MaxShapeExtent : 1.0f;
  const int tr = static_cast<int>(std::lround(r / scale));
  const int tblur = std::max(1, static_cast<int>(std::lround(b / scale)));
  if (ToSdlColor(color).a == 0) return;
  auto texture = ColouredShape(ShadowMask(tr, tblur), 1, tr, tblur, color);
  if (!texture) return;
  // Must match the Border that ShadowMask computes, or the slices would cut through the corner
  // ramp.
  const float tb = static_cast<float>(2 * tblur + tr);
  const float sb = tb * scale;
  DrawSliced(quad, *texture, {tb, tb, tb, tb}, {sb, sb, sb, sb}, static_cast<float>(tblur) * scale, {1, 1, 1, 1});
}

void SdlRenderer::DrawNineSlice(const Quad& quad, const Texture& texture, Borders borders, float borderScale,
                                Color tint) {
  const SdlTexture* sdlTexture = Drawable(&texture);
  if (!sdlTexture) return;
  // `borders` cuts the texture in texels, while the scaled copy is the size on screen: a 10 texel
  // border at scale 1.5 covers 15 pixels.
  const Borders screen{borders.Left * borderScale, borders.Top * borderScale, borders.Right * borderScale,
                       borders.Bottom * borderScale};
  DrawSliced(quad, *sdlTexture, borders, screen, 0, tint);
}

void SdlRenderer::ApplyClip() {
  if (_clips.empty()) {
    SDL_RenderSetClipRect(_renderer, nullptr);
  } else {
    // The top entry is enough, since PushClip has already intersected it with those beneath.
    SDL_RenderSetClipRect(_renderer, &_clips.back());
  }
}

void SdlRenderer::PushClip(RectF rect) {
  // Rounds outwards so that partly covered pixels stay visible: X 10.4 with width 20.2 runs from
  // 10 to 31, a width of 21.
  SDL_Rect r{static_cast<int>(std::floor(rect.X)), static_cast<int>(std::floor(rect.Y)), 0, 0};
  r.w = std::max(0, static_cast<int>(std::ceil(rect.X + rect.W)) - r.x);
  r.h = std::max(0, static_cast<int>(std::ceil(rect.Y + rect.H)) - r.y);
  if (!_clips.empty()) {
    SDL_Rect out;
    // Clips that do not overlap give an empty rectangle. Anything pushed on top of it is empty as
    // well, until it is popped.
    if (!SDL_IntersectRect(&_clips.back(), &r, &out)) out = {r.x, r.y, 0, 0};
    r = out;
  }
  _clips.push_back(r);
  ApplyClip();
}

void SdlRenderer::PopClip() {
  // A pop without a matching push is ignored.
  if (!_clips.empty()) _clips.pop_back();
  ApplyClip();
}

std::shared_ptr<Texture> SdlRenderer::TextureFromSurface(SDL_Surface* surface) {
  if (!surface) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, surface);
  if (!texture) {
    Log::Error("Could not create a texture: {0}", SDL_GetError());
    return nullptr;
  }
  // Set explicitly because SDL otherwise derives the mode from the surface. DrawQuad relies on
  // blending being the resting mode when it restores it after an opaque copy.
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return std::make_shared<SdlTexture>(texture, surface->w, surface->h, _state);
}

std::shared_ptr<Texture> SdlRenderer::CreateTexture(const PixelImage& pixels) {
  // Rows must be tightly packed at 4 bytes per pixel; a larger buffer is accepted and its tail
  // ignored. The sizes are widened before multiplying so the product cannot overflow an int.
  if (pixels.Width <= 0 || pixels.Height <= 0 ||
      pixels.Rgba.size() < static_cast<size_t>(pixels.Width) * static_cast<size_t>(pixels.Height) * 4) {
    return nullptr;
  }
  // The surface only borrows the caller's pixels, and the const_cast serves SDL's signature. The
  // upload copies them, so the buffer is not needed after this call.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels.Rgba.data()), pixels.Width,
                                                            pixels.Height, 32, pixels.Width * 4, SDL_PIXELFORMAT_RGBA32);
  auto texture = TextureFromSurface(surface);
  SDL_FreeSurface(surface);
  return texture;
}

namespace {
// Rasters smaller than this are quicker to make again than to read back.
constexpr int MinDiskCachedPixels = 512 * 512;

// The multiplication is meant to wrap at 64 bits. The result becomes part of the file names on
// disk, so a change here makes existing cache files unfindable.
uint64_t Fnv1a(std::string_view bytes) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}
}  // namespace

// Finished threads stay in the list until this joins them. It must not run while another thread is
// adding a writer, since the list has no lock.
void SdlRenderer::WaitForDiskCache() {
  for (auto& writer : _cacheWriters) writer.join();
  _cacheWriters.clear();
}

SDL_Surface* SdlRenderer::RasteriseCached(std::string_view svg, int widthPx, int heightPx) {
  // Widened to 64 bits before multiplying so large sizes cannot overflow. The limit is inclusive:
  // 1024 by 256 is exactly 512 * 512 pixels and is kept.
  const bool keep = !_diskCache.empty() && static_cast<int64_t>(widthPx) * heightPx >= MinDiskCachedPixels;
  std::string file;
  if (keep) {
    char name[64];
    std::snprintf(name, sizeof name, "%016llx-%dx%d.png", static_cast<unsigned long long>(Fnv1a(svg)), widthPx,
                  heightPx);
    file = Files::Join(_diskCache, name);
    if (Files::Exists(file)) {
      SDL_Surface* loaded = IMG_Load(file.c_str());
      // A picture smaller than the requested box is accepted; only an empty or larger one is
      // turned down.
      if (loaded && loaded->w <= widthPx && loaded->h <= heightPx && loaded->w > 0 && loaded->h > 0) return loaded;
      // Unreadable or not what this size makes: rasterised and written again.
      SDL_FreeSurface(loaded);
      Log::Warning("Ignoring the picture cache file {0}", file);
    }
  }
  // The software target's own format: blits of the picture then need no conversion.
  SDL_Surface* surface = RasteriseSvg(svg, widthPx, heightPx, 0, SDL_PIXELFORMAT_ARGB8888);
  if (!surface || !keep) return surface;
  // PNG compression takes longer than the raster; the caller's surface is copied and written
  // meanwhile, under a temporary name so a half-written file is never read.
  SDL_Surface* copy = SDL_DuplicateSurface(surface);
  // Without a copy the picture is still returned and merely gets no file.
  if (!copy) return surface;
  const std::string folder = _diskCache;
  // Everything is captured by value, so the thread does not touch the renderer and a later change
  // of folder does not affect it. The thread owns `copy` and frees it whether or not the write
  // succeeds.
  _cacheWriters.emplace_back([copy, file, folder] {
    Files::CreateDirectory(folder);
    const std::string partial = file + ".partial";
    // A failure only means the picture is rasterised again next time.
    if (IMG_SavePNG(copy, partial.c_str()) != 0 || !Files::Move(partial, file)) Files::Delete(partial);
    SDL_FreeSurface(copy);
    // SDL keeps per-thread data, such as its error text, and frees it by itself only for threads
    // it created.
    SDL_TLSCleanup();
  });
  return surface;
}

std::shared_ptr<Texture> SdlRenderer::PictureFromRw(const std::string& key, SDL_RWops* rw, bool svg, int widthPx,
                                                    int heightPx) {
  // Only SVGs depend on the requested size. Other pictures load at their own size and share one
  // entry with zeros. LoadPicture builds the same key and has to stay in step.
  const auto cacheKey = svg ? std::make_tuple(key, widthPx, heightPx) : std::make_tuple(key, 0, 0);
  auto it = _pictures.find(cacheKey);
  if (it != _pictures.end()) {
    // This method owns `rw` from the call on, so even a cache hit has to close it.
    SDL_RWclose(rw);
    return it->second;
  }
  SDL_Surface* surface = nullptr;
  if (svg) {
    // SDL_RWsize returns a negative number when the size is unknown, which becomes an empty text
    // here; a short read is trimmed below.
    std::string text(static_cast<size_t>(std::max<Sint64>(0, SDL_RWsize(rw))), '\0');
    const size_t got = text.empty() ? 0 : SDL_RWread(rw, text.data(), 1, text.size());
    text.resize(got);
    surface = RasteriseCached(text, widthPx, heightPx);
  } else {
    // The 0 tells SDL_image to leave the stream open, as it is closed once for both branches
    // below.
    surface = IMG_Load_RW(rw, 0);
  }
  SDL_RWclose(rw);
  if (!surface) {
    Log::Warning("Could not load the picture {0}: {1}", key, IMG_GetError());
    return nullptr;
  }
  auto texture = TextureFromSurface(surface);
  // Opacity is measured on the surface while its pixels are still at hand. The static cast holds
  // because TextureFromSurface makes nothing but SdlTexture objects.
  if (texture && IsSurfaceOpaque(surface)) static_cast<SdlTexture&>(*texture).SetOpaque(true);
  SDL_FreeSurface(surface);
  if (texture) {
    // Pictures shown at ever-changing sizes (a scale tween on an SVG) must not pile up: past the
    // limit, rasters nobody holds any more are dropped.
    if (_pictures.size() >= MaxCachedPictures) {
      for (auto p = _pictures.begin(); p != _pictures.end();) {
        // A use count of 1 means that only the map still holds the picture. erase returns the next
        // iterator, which keeps the loop valid while entries vanish.
        p = p->second.use_count() == 1 ? _pictures.erase(p) : std::next(p);
      }
    }
    _pictures[cacheKey] = texture;
  }
  return texture;
}

std::shared_ptr<Texture> SdlRenderer::LoadPicture(const std::string& path, int widthPx, int heightPx) {
  const bool svg = EndsWithIgnoringCase(path, ".svg");
  const auto cacheKey = svg ? std::make_tuple(path, widthPx, heightPx) : std::make_tuple(path, 0, 0);
  // Looking here first means a hit does not open the file. It also means that a file changed on
  // disk is not noticed while its entry remains.
  if (auto it = _pictures.find(cacheKey); it != _pictures.end()) return it->second;
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) {
    Log::Warning("Could not load the picture {0}: {1}", path, SDL_GetError());
    return nullptr;
  }
  return PictureFromRw(path, rw, svg, widthPx, heightPx);
}

std::shared_ptr<Texture> SdlRenderer::LoadPictureFromMemory(const std::string& cacheKey, std::string_view bytes,
                                                            int widthPx, int heightPx) {
  // The key need not look like a file name: an SVG is also recognised by its tag within the first
  // 256 bytes.
  const bool svg = EndsWithIgnoringCase(cacheKey, ".svg") || bytes.substr(0, 256).find("<svg") != std::string_view::npos;
  // The stream reads `bytes` in place, which is enough because PictureFromRw finishes with it
  // before returning. A known key wins over the content, so new bytes need a new key.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return nullptr;
  return PictureFromRw(cacheKey, rw, svg, widthPx, heightPx);
}

PixelImage SdlRenderer::ReadCurrent() {
  PixelImage image;
  int w = 0;
  int h = 0;
  // A result with zero width is the sign of failure that ReadPixels and SavePng test for.
  if (SDL_GetRendererOutputSize(_renderer, &w, &h) != 0 || w <= 0 || h <= 0) return image;
  image.Width = w;
  image.Height = h;
  image.Rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  // The read-back ignores the clip rectangle only when none is set.
  SDL_RenderSetClipRect(_renderer, nullptr);
  if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.Rgba.data(), w * 4) != 0) {
    Log::Error("Could not read the frame back: {0}", SDL_GetError());
    return {};
  }
  // Puts the current clip back, so a read in the middle of a frame does not change what is drawn
  // next.
  ApplyClip();
  return image;
}

PixelImage SdlRenderer::ReadPixels() {
  // After Present a window's live target can no longer be relied on, so the kept copy is
  // preferred; before the first Present there is none and the target itself is read.
  if (_keepPresentedFrame && !_surface && _presented.Width > 0) return _presented;
  return ReadCurrent();
}

bool SdlRenderer::SavePng(const std::string& path) {
  PixelImage image = ReadPixels();
  if (image.Width <= 0) {
    Log::Error("Could not save the screenshot {0}: no frame", path);
    return false;
  }
  // The surface borrows `image`, which therefore has to stay alive until the surface is freed
  // below.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(image.Rgba.data(), image.Width, image.Height, 32,
                                                            image.Width * 4, SDL_PIXELFORMAT_RGBA32);
  const bool ok = surface && IMG_SavePNG(surface, path.c_str()) == 0;
  if (!ok) Log::Error("Could not save the screenshot {0}: {1}", path, IMG_GetError());
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace Quorvane::Engine
