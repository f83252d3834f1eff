/*
 * Checks how segment displays and panels look by inspecting the draw calls they issue rather than
 * pixels. A fake renderer records the calls in order, and the tests read kind, tint, radius and
 * corners from them. The order of the calls carries meaning: cells run left to right, and what
 * lies underneath comes first.
 */
#include <gtest/gtest.h>

#include "engine/ui/Panel.h"
#include "engine/ui/SegmentDisplay.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/FakeRenderer.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace Quorvane::Engine;
using namespace Quorvane::Engine::Testing;

namespace {

class LookTest : public ::testing::Test, public UiFixture {
 protected:
  // Clears the record first, so the result holds one pass alone. It is returned by value, which
  // keeps it intact when Draw runs again. The null font library is enough because no text is drawn
  // here.
  std::vector<DrawCall> Draw() {
    renderer.Calls.clear();
    UiSystem::DrawCanvases(renderer, nullptr);
    return renderer.Calls;
  }
  // Box supplies an Image; switching it off keeps its own draw call out of the counts.
  Object* Bare(const std::string& name, Rect r) {
    Object* o = Box(name, r);
    o->GetComponent<Image>()->SetEnabled(false);
    return o;
  }
  FakeRenderer renderer;
};

TEST(SegmentDisplayFaces, SegmentTable) {
  // One bit per segment, so '1' is 2 + 4 = 6 and '8' is all seven, 127. Characters without a
  // shape, such as '?' and 'W', give 0 just as a space does.
  constexpr uint8_t a = 1, b = 2, c = 4, d = 8, e = 16, f = 32, g = 64;
  const std::pair<char, uint8_t> cases[] = {
      {'0', a | b | c | d | e | f}, {'1', b | c}, {'4', f | g | b | c}, {'7', a | b | c},
      {'8', a | b | c | d | e | f | g}, {'9', a | b | c | d | f | g}, {'-', g}, {' ', 0},
      {'A', a | b | c | e | f | g}, {'P', a | b | e | f | g}, {'L', d | e | f}, {'?', 0}, {'W', 0},
  };
  for (auto [ch, bits] : cases) EXPECT_EQ(SegmentDisplay::SegmentsFor(ch), bits) << "'" << ch << "'";
}

TEST_F(LookTest, ReadoutDrawsSevenRoundedBarsPerCellLitAndUnlit) {
  auto* display = Bare("Timer", {0, 0, 400, 160})->AddComponent<SegmentDisplay>();
  const Color lit{1, 0, 0, 1};
  const Color unlit{1, 0, 0, 0.1f};
  display->SetColor(lit);
  display->SetUnlitColor(unlit);
  display->SetText("18");
  auto calls = Draw();
  // Two cells of seven bars make 14 calls: '1' lights 2 and '8' lights 7, which gives 9 lit and 5
  // unlit.
  ASSERT_EQ(calls.size(), 14u);
  int litCount = 0, unlitCount = 0;
  for (const auto& call : calls) {
    EXPECT_EQ(call.Kind, "rounded");
    EXPECT_GT(call.Radius, 0) << "segments have round ends";
    (call.Tint == lit ? litCount : unlitCount)++;
  }
  EXPECT_EQ(litCount, 9);
  EXPECT_EQ(unlitCount, 5);
  // The "1" cell lies left of the "8" cell, both inside the rectangle.
  EXPECT_LT(calls[0].Where.Corners[0].X, calls[7].Where.Corners[0].X);
  for (const auto& call : calls) {
    for (const auto& corner : call.Where.Corners) {
      EXPECT_GE(corner.X, -1);
      EXPECT_LE(corner.X, 401);
    }
  }
  display->SetUnlitColor({0, 0, 0, 0});
  EXPECT_EQ(Draw().size(), 9u) << "transparent unlit segments are not drawn";

  // A timer: the colon is two lit dots in a narrow cell between the digit cells.
  display->SetText("1:30");
  calls = Draw();
  // With unlit bars gone, the counts are '1', the colon, '3' and '0'. Calls 0-1 are therefore the
  // first digit, 2-3 the dots, and 4 opens the '3'.
  ASSERT_EQ(calls.size(), 2u + 2u + 5u + 6u);
  const Quad& upper = calls[2].Where;
  const Quad& lower = calls[3].Where;
  EXPECT_LT(upper.Corners[0].Y, lower.Corners[0].Y);
  EXPECT_GT(upper.Corners[0].X, calls[0].Where.Corners[0].X) << "after the first digit";
  EXPECT_LT(upper.Corners[1].X, calls[4].Where.Corners[0].X + 1) << "before the third cell";

  // A fixed cell count pads short text with spaces on the left and drops leading characters from
  // long text.
  display->SetDigits(4);
  display->SetText("-12");
  EXPECT_EQ(display->ShownCells(), " -12");
  display->SetText("12345");
  EXPECT_EQ(display->ShownCells(), "2345");
}

TEST_F(LookTest, PanelDrawsShadowOutlineAndInsetFill) {
  auto* panel = Bare("Card", {100, 100, 400, 300})->AddComponent<Panel>();
  panel->SetColor(Color{0.1f, 0.2f, 0.3f, 1});
  auto calls = Draw();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].Kind, "shadow");
  // The top edge is at 100, so 100 + 12 = 112.
  EXPECT_FLOAT_EQ(calls[0].Where.Corners[0].Y, 112) << "the default shadow falls 12 below";
  EXPECT_EQ(calls[1].Kind, "rounded");
  EXPECT_FLOAT_EQ(calls[1].Radius, 24);
  panel->SetOutline(Color{1, 1, 1, 1}, 6);
  panel->SetShadow({0, 0, 0, 0}, 0);
  calls = Draw();
  // Still two calls, but different ones: the clear shadow has gone and the outline has come in
  // beneath the fill.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].Tint, (Color{1, 1, 1, 1}));
  EXPECT_FLOAT_EQ(calls[0].Where.Corners[0].X, 100);
  // The outline covers the full rectangle and the fill is inset by its width of 6: left 100 + 6 =
  // 106, bottom 400 - 6 = 394, and radius 24 - 6 = 18, so the two curves stay parallel.
  EXPECT_FLOAT_EQ(calls[1].Where.Corners[0].X, 106);
  EXPECT_FLOAT_EQ(calls[1].Where.Corners[2].Y, 394);
  EXPECT_FLOAT_EQ(calls[1].Radius, 18);
  panel->SetRadius(0);
  panel->SetOutline(Color{1, 1, 1, 0}, 0);
  calls = Draw();
  ASSERT_EQ(calls.size(), 1u);
  // With no radius, outline or shadow left, a single plain quad is enough.
  EXPECT_EQ(calls[0].Kind, "quad");
}

}  // namespace
