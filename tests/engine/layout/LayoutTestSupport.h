#pragma once
// A canvas on the application's own clock, and builders for layout trees whose rectangles are
// read back in the parent's space.
#include <string>

#include "engine/ui/LayoutElement.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace Quorvane::Engine::Testing {

class LayoutFixture : public UiFixture {
 public:
  // An object at the canvas's top-left corner (or its parent's), pivot top-left, of a given size.
  Object* Node(const std::string& name, Vector2 size, Object* parent = nullptr) {
    Object* o = Object::Create(name, parent ? parent : canvasObject);
    o->Transform().SetAnchors({0, 0}, {0, 0});
    o->Transform().SetPivot({0, 0});
    o->Transform().SetSizeDelta(size);
    return o;
  }
  // A child with layout sizes on both axes (-1: no opinion).
  Object* Sized(const std::string& name, Object* parent, Vector2 min, Vector2 preferred, Vector2 flexible = {-1, -1}) {
    Object* o = Node(name, {10, 10}, parent);
    auto* e = o->AddComponent<LayoutElement>();
    e->Set(LayoutAxis::Horizontal, min.X, preferred.X, flexible.X);
    e->Set(LayoutAxis::Vertical, min.Y, preferred.Y, flexible.Y);
    return o;
  }
  static Rect InParent(const Object* o) {
    const Rect r = o->Transform().RectInParent();
    const Rect parent = o->Parent()->Transform().LocalRect();
    return {r.X - parent.X, r.Y - parent.Y, r.W, r.H};
  }
};

inline ::testing::AssertionResult RectNear(const Rect& actual, const Rect& expected, float eps = 0.01f) {
  if (std::fabs(actual.X - expected.X) <= eps && std::fabs(actual.Y - expected.Y) <= eps &&
      std::fabs(actual.W - expected.W) <= eps && std::fabs(actual.H - expected.H) <= eps) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "got {" << actual.X << ", " << actual.Y << ", " << actual.W << ", "
                                       << actual.H << "}, expected {" << expected.X << ", " << expected.Y << ", "
                                       << expected.W << ", " << expected.H << "}";
}

}  // namespace Quorvane::Engine::Testing
