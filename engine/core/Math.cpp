/*
 * Parses hex colours and computes rectangle overlaps, quad bounds, and the rotation, scale and
 * inverse of 2D affine transforms. The functions keep no state between calls. ColorFromHex and
 * Inverse report failure as nullopt, which the caller has to check.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <numbers>

namespace Quorvane::Engine {

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::optional<Color> ColorFromHex(std::string_view text) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  if (text.size() != 6 && text.size() != 8) return std::nullopt;
  // Alpha stays 1 when only six digits are given.
  float channels[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < text.size(); i += 2) {
    const int hi = HexDigit(text[i]);
    const int lo = HexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    // "80" gives 8 * 16 + 0 = 128, and 128 / 255 is about 0.502.
    channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

Color ColorFromHexOr(std::string_view text, Color fallback) { return ColorFromHex(text).value_or(fallback); }

Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.X, b.X);
  const float y0 = std::max(a.Y, b.Y);
  const float x1 = std::min(a.X + a.W, b.X + b.W);
  const float y1 = std::min(a.Y + a.H, b.Y + b.H);
  // Rectangles that only touch do not meet: spans 0..10 and 10..20 give x0 = x1 = 10.
  if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

Rect BoundsOf(const Quad& quad) {
  Vector2 min = quad.Corners[0];
  Vector2 max = quad.Corners[0];
  for (const Vector2& c : quad.Corners) {
    min = {std::min(min.X, c.X), std::min(min.Y, c.Y)};
    max = {std::max(max.X, c.X), std::max(max.Y, c.Y)};
  }
  return RectFromMinMax(min, max);
}

Affine Affine::Rotation(float degrees) {
  const float r = degrees * std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(r);
  const float s = std::sin(r);
  return {c, s, -s, c, 0, 0};
}

std::optional<Affine> Affine::Inverse() const {
  const float det = Determinant();
  if (std::fabs(det) < 1e-12f) return std::nullopt;
  const float inv = 1.0f / det;
  Affine r{D * inv, -B * inv, -C * inv, A * inv, 0, 0};
  // Runs the old translation through the inverted matrix: scale 2 with Tx 10 gives A 0.5 and Tx
  // -5, so 10 maps back to 0.
  r.Tx = -(r.A * Tx + r.C * Ty);
  r.Ty = -(r.B * Tx + r.D * Ty);
  return r;
}

float Affine::RotationDegrees() const { return std::atan2(B, A) * 180.0f / std::numbers::pi_v<float>; }

// Lengths carry no sign, so a mirrored axis reads as positive.
Vector2 Affine::ScaleFactors() const { return {std::sqrt(A * A + B * B), std::sqrt(C * C + D * D)}; }

}  // namespace Quorvane::Engine
