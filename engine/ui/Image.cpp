/*
 * Setters store the look and mark the application dirty; the work happens in Draw. With a picture,
 * Draw finds the rectangle through DrawnLocalRect, has Resolve load a texture for that size in
 * pixels, and draws it as a nine-slice or as a cropped quad. Without one it draws an optional
 * shadow, then a radial sweep, a rounded rectangle or a plain quad. A picture comes from a path,
 * from bytes or from a given texture, and setting one clears the others through ClearPicture.
 */
#include "engine/ui/Image.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/RectTransform.h"

namespace Quorvane::Engine {

namespace {
// Each corner is mapped on its own, in order around the rectangle, so a rotated transform gives a
// rotated quad.
Quad MapQuad(const Affine& m, const Rect& r) {
  return {{m.Apply({r.X, r.Y}), m.Apply({r.X + r.W, r.Y}), m.Apply({r.X + r.W, r.Y + r.H}), m.Apply({r.X, r.Y + r.H})}};
}
}  // namespace

void Image::SetPicture(const std::string& path) {
  // While bytes or a given texture are in use _path is empty, so without the two extra checks an
  // empty path would look unchanged and leave them in place.
  if (path == _path && !_bytes && !_ownTexture) return;
  ClearPicture();
  _path = path;
  MarkDirty();
}

void Image::SetPictureBytes(const std::string& cacheKey, std::shared_ptr<const std::string> bytes) {
  ClearPicture();
  _bytesKey = cacheKey;
  _bytes = std::move(bytes);
  MarkDirty();
}

void Image::SetTexture(std::shared_ptr<Texture> texture) {
  ClearPicture();
  _texture = std::move(texture);
  // A null texture leaves the image with no picture, drawn as flat colour.
  _ownTexture = _texture != nullptr;
  MarkDirty();
}

void Image::ClearPicture() {
  _path.clear();
  _bytesKey.clear();
  _bytes.reset();
  _texture.reset();
  _ownTexture = false;
  // Forgetting the loaded size and the aspect makes the next draw load and measure the new picture
  // afresh.
  _loadedW = _loadedH = -1;
  _aspect = 0;
  MarkDirty();
}

void Image::SetPreserveAspect(bool preserve) {
  _preserveAspect = preserve;
  MarkDirty();
}

void Image::SetFillMethod(FillMethod method, FillOrigin origin) {
  _fillMethod = method;
  _fillOrigin = origin;
  MarkDirty();
}

void Image::SetFillAmount(float amount) {
  amount = Clamp01(amount);
  if (amount == _fillAmount) return;
  _fillAmount = amount;
  MarkDirty();
}

void Image::SetCornerRadius(float radius) {
  _cornerRadius = radius < 0 ? 0 : radius;
  MarkDirty();
}

void Image::SetSliced(Borders borders, float borderScale) {
  _sliced = true;
  _borders = borders;
  _borderScale = borderScale;
  MarkDirty();
}

void Image::SetShadow(Color color, float blur, Vector2 offset) {
  _shadowColor = color;
  _shadowBlur = blur;
  _shadowOffset = offset;
  MarkDirty();
}

Rect Image::DrawnLocalRect() const {
  Rect r = Transform().LocalRect();
  float aspect = _aspect;
  if (_ownTexture && _texture && _texture->Height() > 0) {
    aspect = static_cast<float>(_texture->Width()) / static_cast<float>(_texture->Height());
  }
  if (_preserveAspect && aspect > 0 && r.W > 0 && r.H > 0) {
    // A 200 by 100 rectangle with aspect 1 has ratio 2, so the picture is 100 wide and moves right
    // by 50 to stay centred.
    if (r.W / r.H > aspect) {
      const float w = r.H * aspect;
      r = {r.X + (r.W - w) * 0.5f, r.Y, w, r.H};
    } else {
      const float h = r.W / aspect;
      r = {r.X, r.Y + (r.H - h) * 0.5f, r.W, h};
    }
  }
  if (_fillMethod == FillMethod::Horizontal) {
    const float w = r.W * _fillAmount;
    // A fill of 0.25 on a width of 100 leaves 25, and from the end it starts 75 further right.
    if (_fillOrigin == FillOrigin::End) r.X += r.W - w;
    r.W = w;
  } else if (_fillMethod == FillMethod::Vertical) {
    const float h = r.H * _fillAmount;
    // Y grows downwards, so a fill from the bottom has to move its top edge down.
    if (_fillOrigin == FillOrigin::Start) r.Y += r.H - h;
    r.H = h;
  }
  return r;
}

std::shared_ptr<Texture> Image::Resolve(Renderer& renderer, int widthPx, int heightPx) {
  // A texture given by the caller is used at its own size, whatever size is asked for.
  if (_ownTexture) return _texture;
  if (_path.empty() && !_bytes) return nullptr;
  // A texture of a replaced or reset renderer is raster of the same picture: load it again.
  if (_texture && widthPx == _loadedW && heightPx == _loadedH && renderer.IsCurrent(*_texture)) return _texture;
  _texture = _bytes ? renderer.LoadPictureFromMemory(_bytesKey, *_bytes, widthPx, heightPx)
                    : renderer.LoadPicture(_path, widthPx, heightPx);
  _loadedW = widthPx;
  _loadedH = heightPx;
  return _texture;
}

// Draws the sweep as triangles fanning out from the centre. On a 100 by 100 rectangle a fill of
// 0.25 sweeps 90 degrees: one triangle reaches the corner at 45 degrees, and a second ends halfway
// down the right side, where the loop stops.
void Image::DrawRadial(DrawContext& context, const Affine& m, const Rect& r, Color color) const {
  constexpr float pi = std::numbers::pi_v<float>;
  const Vector2 c = RectCenter(r);
  const float hw = r.W * 0.5f, hh = r.H * 0.5f;
  // The outline from the top centre clockwise, each point with its angle from "up".
  const float corner = std::atan2(hw, hh);
  const std::vector<std::pair<float, Vector2>> outline = {
      {0, {0, -hh}}, {corner, {hw, -hh}}, {pi - corner, {hw, hh}}, {pi + corner, {-hw, hh}},
      {2 * pi - corner, {-hw, -hh}}, {2 * pi, {0, -hh}}};
  const float sweep = _fillAmount * 2 * pi;
  const bool anticlockwise = _fillOrigin == FillOrigin::End;
  // Angles are worked out clockwise throughout; mirroring X here is all that the anticlockwise
  // direction needs.
  auto place = [&](Vector2 p) { return m.Apply(c + Vector2{anticlockwise ? -p.X : p.X, p.Y}); };
  // Where the ray at `angle` leaves the rectangle.
  auto edgePoint = [&](float angle) {
    const Vector2 dir{std::sin(angle), -std::cos(angle)};
    float t = 1e30f;
    // The nearer of the two sides ends the ray. A direction almost parallel to a side skips it,
    // which avoids dividing by nearly zero.
    if (std::fabs(dir.X) > 1e-6f) t = std::min(t, hw / std::fabs(dir.X));
    if (std::fabs(dir.Y) > 1e-6f) t = std::min(t, hh / std::fabs(dir.Y));
    return dir * t;
  };
  Vector2 previous = outline[0].second;
  for (size_t i = 1; i < outline.size(); ++i) {
    const bool last = outline[i].first >= sweep;
    const Vector2 next = last ? edgePoint(sweep) : outline[i].second;
    const Vector2 a = place({0, 0});
    const Vector2 b = place(previous);
    const Vector2 d = place(next);
    // A triangle as a quad with its last two corners together.
    context.Target.DrawQuad(Quad{{a, b, d, d}}, color);
    if (last) break;
    previous = next;
  }
}

void Image::Draw(DrawContext& context) {
  Color color = DrawColor();
  color.A *= context.Alpha;
  // Returning this early also means that an invisible picture is not loaded.
  if (color.A <= 0.001f) return;
  const Affine& m = Transform().LocalToScreen();
  const Vector2 scale = m.ScaleFactors();
  const Rect full = Transform().LocalRect();
  if (HasPicture()) {
    // Rasterise at the pixel size shown (aspect first, from the picture's own size).
    // The aspect comes from the picture's own size, not from a raster stretched to some rectangle.
    if (_preserveAspect && _aspect <= 0 && !_ownTexture) {
      auto natural = Resolve(context.Target, 0, 0);
      if (natural && natural->Height() > 0) {
        // Once known, the aspect stays until ClearPicture, so this extra load is not repeated on
        // each draw.
        _aspect = static_cast<float>(natural->Width()) / static_cast<float>(natural->Height());
      }
    }
    const Rect shownFirst = DrawnLocalRect();
    Rect unfilled = shownFirst;
    if (_fillMethod != FillMethod::None) {
      const FillMethod keep = _fillMethod;
      // DrawnLocalRect reads the fill method, so it is switched off for one call to get the
      // unfilled size. Sizing the texture by the filled part would reload it whenever the amount
      // changed.
      _fillMethod = FillMethod::None;
      unfilled = DrawnLocalRect();
      _fillMethod = keep;
    }
    const int w = static_cast<int>(std::lround(unfilled.W * scale.X));
    const int h = static_cast<int>(std::lround(unfilled.H * scale.Y));
    // Sizes that round to zero pixels draw nothing; zero would otherwise ask Resolve for the
    // picture's own size.
    if (w <= 0 || h <= 0) return;
    auto texture = Resolve(context.Target, w, h);
    if (!texture) return;
    const Rect shown = DrawnLocalRect();
    if (_sliced) {
      // The whole frame is fitted into the filled rectangle, so a fill shortens it instead of
      // cropping it.
      context.Target.DrawNineSlice(MapQuad(m, shown), *texture, _borders, _borderScale * scale.Y, color);
      return;
    }
    RectF uv{0, 0, 1, 1};
    if (unfilled.W > 0 && unfilled.H > 0) {
      // The fill crops the picture instead of squeezing it: a quarter filled from the right gives
      // a U start of 0.75 and a U width of 0.25.
      uv = {(shown.X - unfilled.X) / unfilled.W, (shown.Y - unfilled.Y) / unfilled.H, shown.W / unfilled.W,
            shown.H / unfilled.H};
    }
    context.Target.DrawQuad(MapQuad(m, shown), color, texture.get(), uv);
    return;
  }
  const Rect shown = DrawnLocalRect();
  if (shown.W <= 0 || shown.H <= 0 || full.W <= 0 || full.H <= 0) return;
  if (_shadowColor.A > 0) {
    Color shadow = _shadowColor;
    shadow.A *= context.Alpha * color.A;
    Rect moved = shown;
    moved.X += _shadowOffset.X;
    moved.Y += _shadowOffset.Y;
    context.Target.DrawShadow(MapQuad(m, moved), _cornerRadius * scale.Y, _shadowBlur * scale.Y, shadow);
  }
  // A full sweep falls through to the ordinary rectangle and so keeps its rounded corners, while a
  // partial one has a square outline. At zero only the shadow is drawn.
  if (_fillMethod == FillMethod::Radial360 && _fillAmount < 1) {
    if (_fillAmount > 0) DrawRadial(context, m, shown, color);
    return;
  }
  if (_cornerRadius > 0) {
    context.Target.DrawRoundedRect(MapQuad(m, shown), _cornerRadius * scale.Y, color);
  } else {
    context.Target.DrawQuad(MapQuad(m, shown), color);
  }
}

}  // namespace Quorvane::Engine
