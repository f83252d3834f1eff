#pragma once
// Vector, rectangle, colour and 2D transform maths for the object tree and the UI.
// Screen and UI coordinates run with Y down; angles are in degrees, positive clockwise on screen.
#include <cmath>
#include <optional>
#include <string_view>

#include "engine/platform/Types.h"

namespace Quorvane::Engine {

using Vector2 = Vec2;
using Rect = RectF;

constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.X + b.X, a.Y + b.Y}; }
constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.X - b.X, a.Y - b.Y}; }
constexpr Vector2 operator-(Vector2 a) { return {-a.X, -a.Y}; }
constexpr Vector2 operator*(Vector2 a, float s) { return {a.X * s, a.Y * s}; }
constexpr Vector2 operator*(float s, Vector2 a) { return {a.X * s, a.Y * s}; }
constexpr Vector2 operator/(Vector2 a, float s) { return {a.X / s, a.Y / s}; }
constexpr Vector2& operator+=(Vector2& a, Vector2 b) { a = a + b; return a; }
constexpr Vector2& operator-=(Vector2& a, Vector2 b) { a = a - b; return a; }
// Component-wise product.
constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.X * b.X, a.Y * b.Y}; }
inline float Length(Vector2 a) { return std::sqrt(a.X * a.X + a.Y * a.Y); }
inline float Distance(Vector2 a, Vector2 b) { return Length(a - b); }

struct Vector3 {
  float X = 0;
  float Y = 0;
  float Z = 0;
  friend bool operator==(const Vector3&, const Vector3&) = default;
};
constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.X + b.X, a.Y + b.Y, a.Z + b.Z}; }
constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.X - b.X, a.Y - b.Y, a.Z - b.Z}; }
constexpr Vector3 operator*(Vector3 a, float s) { return {a.X * s, a.Y * s, a.Z * s}; }

constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }
constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return {Lerp(a.X, b.X, t), Lerp(a.Y, b.Y, t)}; }
constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
  return {Lerp(a.X, b.X, t), Lerp(a.Y, b.Y, t), Lerp(a.Z, b.Z, t)};
}
constexpr Color Lerp(Color a, Color b, float t) {
  return {Lerp(a.R, b.R, t), Lerp(a.G, b.G, t), Lerp(a.B, b.B, t), Lerp(a.A, b.A, t)};
}
constexpr float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
// Where v lies between a and b, 0..1 (0 when a == b).
constexpr float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
inline bool ApproximatelyEqual(float a, float b, float epsilon = 1e-4f) { return std::fabs(a - b) <= epsilon; }

constexpr Color operator*(Color a, Color b) { return {a.R * b.R, a.G * b.G, a.B * b.B, a.A * b.A}; }
constexpr Color WithAlpha(Color c, float a) { return {c.R, c.G, c.B, a}; }
// "#rrggbb" or "#rrggbbaa" (the '#' optional); nullopt for anything else.
std::optional<Color> ColorFromHex(std::string_view text);
// ColorFromHex, or `fallback` when the text is not a colour.
Color ColorFromHexOr(std::string_view text, Color fallback);

inline Vector2 RectMin(const Rect& r) { return {r.X, r.Y}; }
inline Vector2 RectMax(const Rect& r) { return {r.X + r.W, r.Y + r.H}; }
inline Vector2 RectCenter(const Rect& r) { return {r.X + r.W * 0.5f, r.Y + r.H * 0.5f}; }
inline Rect RectFromMinMax(Vector2 min, Vector2 max) { return {min.X, min.Y, max.X - min.X, max.Y - min.Y}; }
// The overlap of two rectangles; zero-sized when they do not meet.
Rect Intersect(const Rect& a, const Rect& b);
// The smallest rectangle around the four corners.
Rect BoundsOf(const Quad& quad);

// A 2D affine transform: p' = (A*x + C*y + Tx, B*x + D*y + Ty).
struct Affine {
  float A = 1, B = 0, C = 0, D = 1, Tx = 0, Ty = 0;

  static Affine Translation(Vector2 t) { return {1, 0, 0, 1, t.X, t.Y}; }
  static Affine Scaling(Vector2 s) { return {s.X, 0, 0, s.Y, 0, 0}; }
  static Affine Rotation(float degrees);

  Vector2 Apply(Vector2 p) const { return {A * p.X + C * p.Y + Tx, B * p.X + D * p.Y + Ty}; }
  Vector2 ApplyVector(Vector2 v) const { return {A * v.X + C * v.Y, B * v.X + D * v.Y}; }
  float Determinant() const { return A * D - B * C; }
  // nullopt when the transform squashes space flat (a zero scale, a quarter spin).
  std::optional<Affine> Inverse() const;
  // Rotation of the X axis in degrees.
  float RotationDegrees() const;
  // Lengths of the transformed X and Y unit vectors.
  Vector2 ScaleFactors() const;

  // (this * other)(p) == this(other(p)).
  friend Affine operator*(const Affine& m, const Affine& n) {
    return {m.A * n.A + m.C * n.B, m.B * n.A + m.D * n.B, m.A * n.C + m.C * n.D,
            m.B * n.C + m.D * n.D, m.A * n.Tx + m.C * n.Ty + m.Tx, m.B * n.Tx + m.D * n.Ty + m.Ty};
  }
};

}  // namespace Quorvane::Engine
