#pragma once
// Clips the drawing and the pointer hits of an object's subtree to its rectangle (scroll views).
// Hits are clipped to the exact (possibly rotated) rectangle, drawing to its screen-aligned bounds.
#include "engine/core/Object.h"

namespace Quorvane::Engine {

class RectMask final : public Cloneable<RectMask> {};

}  // namespace Quorvane::Engine
