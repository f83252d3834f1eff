/*
 * Builds small scenes, draws them once into a recording renderer and compares the draw calls it
 * kept: their order, tint, corner points and texture loads. Most tests go through Draw(), which
 * empties the record first, so a result describes a single pass over the canvases in their present
 * state. Boxes come from UiFixture with top-left coordinates, and its default screen gives one
 * pixel per canvas unit, so expected corners can be read straight from the rectangles. The last
 * test leaves the renderer alone and counts how often frames reach the Render phase.
 */
#include <gtest/gtest.h>

#include "FakeRenderer.h"
#include "UiTestSupport.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiSystem.h"

using namespace Quorvane::Engine;
using namespace Quorvane::Engine::Testing;

namespace {

::testing::AssertionResult Near(Vector2 actual, Vector2 expected) {
  // Both axes must be within 1e-3, which absorbs the float error left by transforms and by the
  // trigonometry of radial fills.
  if (std::fabs(actual.X - expected.X) < 1e-3f && std::fabs(actual.Y - expected.Y) < 1e-3f) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "(" << actual.X << ", " << actual.Y << ") is not (" << expected.X << ", "
                                       << expected.Y << ")";
}

// UiFixture is a base and renderer a member, so the application and its canvas exist before the
// renderer and are destroyed after it.
class RenderTest : public ::testing::Test, public UiFixture {
 protected:
  // Returns a copy, so an earlier result stays usable after another Draw(). Loads is not cleared
  // here, which lets a test count texture loads across several draws. The font library is null,
  // which suits scenes that hold no Text.
  std::vector<DrawCall> Draw() {
    renderer.Calls.clear();
    UiSystem::DrawCanvases(renderer, nullptr);
    return renderer.Calls;
  }
  // The red channel serves as a tag that identifies the box in the recorded calls. The object must
  // already have an Image, as those from Box() do.
  Image* Colored(Object* o, float red) {
    auto* image = o->GetComponent<Image>();
    image->SetColor(Color{red, 0, 0, 1});
    return image;
  }
  FakeRenderer renderer;
};

TEST_F(RenderTest, DrawsInSiblingOrderAndCanvasesInSortOrder) {
  Object* a = Box("A", {0, 0, 10, 10});
  Object* b = Box("B", {0, 0, 10, 10});
  Object* child = Box("AChild", {0, 0, 5, 5}, a);
  Colored(a, 0.1f);
  Colored(b, 0.2f);
  Colored(child, 0.3f);
  Object* topRoot = Object::Create("Top");
  // Sort order 10 puts this second root canvas after the fixture's own one.
  topRoot->AddComponent<Canvas>()->SetSortOrder(10);
  Colored(Box("T", {0, 0, 10, 10}, topRoot), 0.9f);
  // Draws again on each call, so it reports the scene as it is at that moment.
  auto reds = [&] {
    std::vector<float> r;
    for (const auto& call : Draw()) r.push_back(call.Tint.R);
    return r;
  };
  // Depth first: A, then its child, and only then A's sibling B. The canvas with the higher sort
  // order follows.
  EXPECT_EQ(reds(), (std::vector<float>{0.1f, 0.3f, 0.2f, 0.9f}));
  // Moving A to the end takes its child along, so B now comes before both.
  a->SetAsLastSibling();
  EXPECT_EQ(reds(), (std::vector<float>{0.2f, 0.1f, 0.3f, 0.9f}));
  topRoot->GetComponent<Canvas>()->SetSortOrder(-1);
  EXPECT_EQ(reds(), (std::vector<float>{0.9f, 0.2f, 0.1f, 0.3f}));
  // Deactivating an object and disabling its Image differ: B goes entirely, while A loses just its
  // own quad and its child (0.3) is still drawn.
  b->SetActive(false);
  a->GetComponent<Image>()->SetEnabled(false);
  EXPECT_EQ(reds(), (std::vector<float>{0.9f, 0.3f}));
}

TEST_F(RenderTest, GroupAlphaMultipliesIntoTheColourAndHidesAtZero) {
  Object* page = Box("Page", {0, 0, 100, 100});
  page->GetComponent<Image>()->SetColor(Color{1, 1, 1, 0.8f});
  auto* group = page->AddComponent<CanvasGroup>();
  group->SetAlpha(0.5f);
  Object* inner = Box("Inner", {0, 0, 10, 10}, page);
  auto* innerGroup = inner->AddComponent<CanvasGroup>();
  innerGroup->SetAlpha(0.5f);
  auto calls = Draw();
  ASSERT_EQ(calls.size(), 2u);
  // The page's own alpha times its group: 0.8 × 0.5 = 0.4. The inner box is opaque but sits under
  // both groups: 0.5 × 0.5 = 0.25.
  EXPECT_NEAR(calls[0].Tint.A, 0.4f, 1e-5f);
  EXPECT_NEAR(calls[1].Tint.A, 0.25f, 1e-5f);
  // With the parent groups ignored, the inner box keeps its own group's 0.5 alone.
  innerGroup->SetIgnoreParentGroups(true);
  EXPECT_NEAR(Draw()[1].Tint.A, 0.5f, 1e-5f);
  // The inner group still ignores its parents here, yet it disappears too: a group at zero drops
  // the subtree instead of multiplying alphas through it.
  group->SetAlpha(0);
  calls = Draw();
  ASSERT_EQ(calls.size(), 0u) << "a group at alpha 0 hides its whole subtree";
}

TEST_F(RenderTest, MaskClipsItsSubtreeAndRotationReachesTheQuad) {
  Object* view = Box("View", {100, 200, 300, 400});
  view->AddComponent<RectMask>();
  Box("Content", {0, 0, 300, 1000}, view);
  Box("After", {0, 0, 10, 10});
  auto calls = Draw();
  std::vector<std::string> kinds;
  for (const auto& c : calls) kinds.push_back(c.Kind);
  // The mask's own quad lies inside the clip along with its content. The pop comes before the next
  // sibling, so "After" is not clipped.
  EXPECT_EQ(kinds, (std::vector<std::string>{"push", "quad", "quad", "pop", "quad"}));
  EXPECT_EQ(calls[0].Clip, (RectF{100, 200, 300, 400}));

  Object* spun = Box("Spun", {500, 500, 100, 100});
  spun->Transform().SetPivot({0.5f, 0.5f});
  // The anchored position places the pivot, so with a centred pivot (550, 550) keeps the box at
  // 500 to 600 on both axes.
  spun->Transform().SetAnchoredPosition({550, 550});
  spun->Transform().SetRotation(90);
  // Spun is the last sibling, hence the last call. A quarter turn clockwise about (550, 550)
  // carries its top-left corner from (500, 500) to (600, 500).
  const Quad q = Draw().back().Where;
  EXPECT_NEAR(q.Corners[0].X, 600, 1e-3f);
  EXPECT_NEAR(q.Corners[0].Y, 500, 1e-3f);
}

TEST_F(RenderTest, RoundedCornersShadowsAndPicturesAtTheShownSize) {
  app.SetScreenSize({540, 960});  // half the reference: everything at half size
  Object* card = Box("Card", {0, 0, 400, 200});
  auto* image = card->GetComponent<Image>();
  image->SetCornerRadius(24);
  image->SetShadow(Color{0, 0, 0, 0.5f}, 16);
  auto calls = Draw();
  // The shadow is a call of its own and comes first, so the card covers it. Radius 24 becomes 12
  // pixels and the 400 wide card ends at x = 200.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].Kind, "shadow");
  EXPECT_EQ(calls[1].Kind, "rounded");
  EXPECT_FLOAT_EQ(calls[1].Radius, 12);
  EXPECT_NEAR(calls[1].Where.Corners[2].X, 200, 1e-3f);

  // No radius and a transparent shadow bring the card back to a single call, so the fill can be
  // read from calls[0].
  image->SetCornerRadius(0);
  image->SetShadow(Color{0, 0, 0, 0}, 0);
  image->SetPicture("icon.svg");
  image->SetFillMethod(FillMethod::Horizontal);
  image->SetFillAmount(0.25f);
  calls = Draw();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(renderer.Loads.back(), "icon.svg@200x100") << "rasterised at the pixels shown";
  // The fill cuts the quad and its texture window alike: 200 × 0.25 = 50 pixels wide, with a Uv
  // width of 0.25. The picture is not squeezed, and it is still loaded at the full 200x100.
  EXPECT_NEAR(calls[0].Where.Corners[1].X, 50, 1e-3f) << "a quarter filled from the left";
  EXPECT_NEAR(calls[0].Uv.W, 0.25f, 1e-5f);
  const size_t loads = renderer.Loads.size();
  Draw();
  EXPECT_EQ(renderer.Loads.size(), loads) << "not loaded again at the same size";

  image->SetFillMethod(FillMethod::None);
  card->Transform().SetSizeDelta({400, 400});
  Draw();  // now rasterised square, 200×200
  // The draw before this one used a square texture, so the ratio has to come from the picture
  // itself. The height of 100 leaves (200 - 100) / 2 = 50 pixels above and below.
  image->SetPreserveAspect(true);
  calls = Draw();
  // The picture is 2:1 (its own size); in a 200×200 pixel square it is 200×100, centred.
  EXPECT_NEAR(calls[0].Where.Corners[0].Y, 50, 1e-3f);
  EXPECT_NEAR(calls[0].Where.Corners[3].Y, 150, 1e-3f);
}

TEST_F(RenderTest, RadialFillSweepsClockwiseFromTheTop) {
  Object* dial = Box("Dial", {100, 100, 200, 200});
  auto* image = dial->GetComponent<Image>();
  image->SetFillMethod(FillMethod::Radial360);
  image->SetFillAmount(0.25f);
  auto calls = Draw();
  // A quarter: from the top centre to the top-right corner, then down to the right centre.
  ASSERT_EQ(calls.size(), 2u);
  // The dial spans 100 to 300 on both axes. Each piece of the fan starts at its centre, (200,
  // 200), and the outline is split where it turns a corner.
  for (const auto& c : calls) EXPECT_TRUE(Near(c.Where.Corners[0], {200, 200}));
  EXPECT_TRUE(Near(calls[0].Where.Corners[1], {200, 100}));
  EXPECT_TRUE(Near(calls[0].Where.Corners[2], {300, 100}));
  EXPECT_TRUE(Near(calls[1].Where.Corners[2], {300, 200}));
  image->SetFillAmount(0.625f);
  calls = Draw();
  // 0.625 of a turn is 225 degrees. The pieces cover one eighth to the top-right corner, two to
  // the bottom-right and two to the bottom-left, so three calls.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_TRUE(Near(calls.back().Where.Corners[2], {100, 300})) << "five eighths ends at the bottom-left corner";
  // The End origin still starts at the top but sweeps the other way, so the same quarter finishes
  // on the left side.
  image->SetFillMethod(FillMethod::Radial360, FillOrigin::End);
  image->SetFillAmount(0.25f);
  calls = Draw();
  EXPECT_TRUE(Near(calls.back().Where.Corners[2], {100, 200})) << "anticlockwise to the left centre";
  image->SetFillAmount(0);
  EXPECT_TRUE(Draw().empty());
  // A full dial skips the fan, just as an empty one draws nothing at all.
  image->SetFillAmount(1);
  calls = Draw();
  ASSERT_EQ(calls.size(), 1u) << "full: one plain quad";
}

TEST_F(RenderTest, RenderPhaseRunsOnlyWhenSomethingChanged) {
  int renders = 0;
  app.AddPhaseHandler(FramePhase::Render, [&] { ++renders; });
  Object* box = Box("Box", {0, 0, 10, 10});
  app.RunFrames(3);
  // Building the scene asks for one render. The second and third frames find nothing new and skip
  // the phase.
  EXPECT_EQ(renders, 1);
  box->GetComponent<Image>()->SetColor(Color{0, 1, 0, 1});
  app.RunFrames(3);
  EXPECT_EQ(renders, 2);
  box->Transform().SetAnchoredPosition({5, 5});
  app.RunFrame();
  EXPECT_EQ(renders, 3);
  // Hiding a box needs a render as well, because the last picture still shows it.
  box->SetActive(false);
  app.RunFrame();
  EXPECT_EQ(renders, 4);
  app.RunFrames(5);
  EXPECT_EQ(renders, 4);
  EXPECT_TRUE(app.IsIdle());
}

}  // namespace
