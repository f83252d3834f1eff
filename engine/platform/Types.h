#pragma once
// Plain geometry and colour values shared by the backends and the engine above them.
#include <cstdint>

namespace Quorvane::Engine {

using Seconds = double;

struct Vec2 {
  float X = 0;
  float Y = 0;
  friend bool operator==(const Vec2&, const Vec2&) = default;
};

// Straight (not premultiplied) colour, each channel 0..1.
struct Color {
  float R = 1;
  float G = 1;
  float B = 1;
  float A = 1;
  friend bool operator==(const Color&, const Color&) = default;
  // From 0xRRGGBB and an alpha 0..1.
  static constexpr Color FromHex(uint32_t rgb, float alpha = 1.0f) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
  }
};

// Axis-aligned rectangle in pixels, Y down.
struct RectF {
  float X = 0;
  float Y = 0;
  float W = 0;
  float H = 0;
  bool Contains(Vec2 p) const { return p.X >= X && p.Y >= Y && p.X < X + W && p.Y < Y + H; }
  friend bool operator==(const RectF&, const RectF&) = default;
};

struct RectI {
  int X = 0;
  int Y = 0;
  int W = 0;
  int H = 0;
  friend bool operator==(const RectI&, const RectI&) = default;
};

// Four screen corners of a drawn element in pixels, in the order top-left, top-right,
// bottom-right, bottom-left of the element's own (unrotated) frame. Arbitrary corners let
// rotation, scale and squash reach the renderer unchanged.
struct Quad {
  Vec2 Corners[4];
  static Quad FromRect(const RectF& r) {
    return {{{r.X, r.Y}, {r.X + r.W, r.Y}, {r.X + r.W, r.Y + r.H}, {r.X, r.Y + r.H}}};
  }
  // The point at (u, v) in 0..1 of the element's frame, bilinear between the corners.
  Vec2 At(float u, float v) const {
    const Vec2 top{Corners[0].X + (Corners[1].X - Corners[0].X) * u, Corners[0].Y + (Corners[1].Y - Corners[0].Y) * u};
    const Vec2 bottom{Corners[3].X + (Corners[2].X - Corners[3].X) * u, Corners[3].Y + (Corners[2].Y - Corners[3].Y) * u};
    return {top.X + (bottom.X - top.X) * v, top.Y + (bottom.Y - top.Y) * v};
  }
};

}  // namespace Quorvane::Engine
