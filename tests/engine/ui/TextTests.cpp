/*
 * Checks how Text wraps, shrinks, aligns and rasterises its lines, using real font measurements
 * and a renderer that records the calls. A test makes a Label(), changes it and calls Draw()
 * before it reads ShownLines() or ShownFontSize(), so those describe the latest settings. Expected
 * widths and heights are asked of the same font library, which keeps the tests independent of the
 * glyph sizes of a particular font.
 */
#include <gtest/gtest.h>

#include "FakeRenderer.h"
#include "UiTestSupport.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/platform/TextLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

using namespace Quorvane::Engine;
using namespace Quorvane::Engine::Testing;

namespace {

// Bases are built in order and destroyed in reverse: the backend outlives the application and
// the text textures it holds.
struct HeadlessFonts {
  // Not handed to the application, which UiFixture builds without a backend. It is used here for
  // its fonts.
  HeadlessBackend headless;
};

// Real fonts from the headless backend; drawing goes to a recording renderer.
class TextTest : public ::testing::Test, public HeadlessFonts, public UiFixture {
 protected:
  // A fatal failure in SetUp() makes the test framework skip the test body, so nothing is measured
  // with fonts that are not ready.
  void SetUp() override { ASSERT_TRUE(headless.IsReady()); }
  // Box() also adds an Image. It is disabled here so that the recorded calls are those of the text
  // alone.
  Text* Label(const std::string& s, Rect r) {
    Object* o = Box("Label", r);
    o->GetComponent<Image>()->SetEnabled(false);
    return o->AddComponent<Text>(s);
  }
  std::vector<DrawCall> Draw() {
    renderer.Calls.clear();
    UiSystem::DrawCanvases(renderer, &headless.Fonts());
    return renderer.Calls;
  }
  float Width(const std::string& s, int size, FontFace face = FontFace::Regular) {
    return headless.Fonts().MeasureWidth(face, size, s);
  }
  FakeRenderer renderer;
};

TEST_F(TextTest, WrapsAtTheRectangleWidth) {
  Text* text = Label("one two three four five six seven eight nine ten", {0, 0, 300, 800});
  text->SetFontSize(44);
  Draw();
  const auto lines = text->ShownLines();
  ASSERT_GT(lines.size(), 1u);
  // The half pixel of slack covers rounding between the layout and this separate measurement.
  for (const auto& line : lines) EXPECT_LE(Width(line, 44), 300.5f) << line;
  // Without wrapping the text stays on one line, even though it is wider than the 300 unit
  // rectangle.
  text->SetWrap(false);
  Draw();
  EXPECT_EQ(text->ShownLines().size(), 1u);
}

TEST_F(TextTest, BestFitShrinksUntilItFitsAndNeverBelowTheMinimum) {
  Text* text = Label("A rather long heading that cannot fit", {0, 0, 400, 120});
  text->SetBestFit(true, 20, 80);
  text->SetFontSize(80);
  Draw();
  const int shown = text->ShownFontSize();
  EXPECT_LT(shown, 80);
  EXPECT_GE(shown, 20);
  const auto metrics = headless.Fonts().Metrics(FontFace::Regular, shown);
  // The height has to fit as well: line height times the number of lines, against the 120 of the
  // rectangle.
  EXPECT_LE(metrics.LineHeight * static_cast<float>(text->ShownLines().size()), 120.5f);
  // One size larger would not have fitted.
  const auto bigger = WrapText(headless.Fonts(), FontFace::Regular, shown + 1, text->Value(), 400);
  const auto bm = headless.Fonts().Metrics(FontFace::Regular, shown + 1);
  // Wrapping at the next size can fail in two ways: a single word wider than 400, or too many
  // lines for the height. Either one proves that the chosen size is the largest that fits.
  bool widthOver = false;
  for (const auto& l : bigger) widthOver = widthOver || Width(l, shown + 1) > 400.5f;
  EXPECT_TRUE(widthOver || bm.LineHeight * static_cast<float>(bigger.size()) > 120.5f);

  text->SetText("Hi");
  Draw();
  EXPECT_EQ(text->ShownFontSize(), 80) << "short text keeps the largest size";
  // One unbroken word of 400 letters does not fit the rectangle even at 20, so the search stops at
  // its lower limit and lets the text overflow.
  text->SetText(std::string(400, 'W'));
  Draw();
  EXPECT_EQ(text->ShownFontSize(), 20) << "never below the minimum";
}

TEST_F(TextTest, AlignmentPlacesTheLinesAndTruncationDropsWhatDoesNotFit) {
  Text* text = Label("Hello", {100, 100, 600, 300});
  text->SetFontSize(40);
  const float w = Width("Hello", 40);
  // Left is the expected x of the line's left edge. The rectangle runs from 100 to 700, so a
  // right-aligned line of width w starts at 700 - w.
  struct Case {
    TextAlignment A;
    float Left;
  };
  for (const Case c : {Case{TextAlignment::UpperLeft, 100}, Case{TextAlignment::MiddleCenter, 100 + (600 - w) / 2},
                       Case{TextAlignment::LowerRight, 700 - w}}) {
    text->SetAlignment(c.A);
    const auto calls = Draw();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NEAR(calls[0].Where.Corners[0].X, c.Left, 1.0f) << static_cast<int>(c.A);
  }
  text->SetAlignment(TextAlignment::LowerLeft);
  // Corner 3 is the bottom-left one, and the rectangle ends at 100 + 300 = 400.
  EXPECT_NEAR(Draw()[0].Where.Corners[3].Y, 400, 1.5f) << "bottom-aligned";

  text->SetText("1\n2\n3\n4\n5\n6\n7\n8\n9\n10");
  text->SetOverflow(VerticalOverflow::Truncate);
  Draw();
  const float lineHeight = headless.Fonts().Metrics(FontFace::Regular, 40).LineHeight;
  // The cast rounds down because a line that fits just partly is dropped: a line height of 48
  // would give 300 / 48 = 6.25, so 6 lines.
  EXPECT_EQ(text->ShownLines().size(), static_cast<size_t>(300 / lineHeight));
  text->SetOverflow(VerticalOverflow::Overflow);
  Draw();
  EXPECT_EQ(text->ShownLines().size(), 10u);
}

TEST_F(TextTest, RendersAtScreenPixelsOnAScaledCanvas) {
  app.SetScreenSize({540, 960});
  Text* text = Label("Sharp", {0, 0, 1000, 200});
  text->SetFontSize(80);
  const auto calls = Draw();
  ASSERT_EQ(calls.size(), 1u);
  // Rendered at 40 px for a half-size canvas, drawn at its own pixel size.
  const auto line = headless.Fonts().RenderLine(FontFace::Regular, 40, "Sharp");
  // The quad is as wide as the texture of the 40 pixel line, so the glyphs are drawn without
  // scaling, which would blur them.
  EXPECT_NEAR(calls[0].Where.Corners[1].X - calls[0].Where.Corners[0].X, static_cast<float>(line->Width()), 0.5f);
  // The reported size is in canvas units, so it stays 80 although the line was rasterised at 40.
  EXPECT_EQ(text->ShownFontSize(), 80);
}

}  // namespace
