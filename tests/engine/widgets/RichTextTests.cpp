/*
 * Follows rich text from markup to the screen: parsing into styled runs, wrapping the runs into
 * lines, drawing them and reporting sizes to layout. Parsing is checked through a compact text
 * form of the runs. Wrapping is checked against widths measured with the headless backend's own
 * fonts, so the expectations are computed and do not depend on fixed pixel numbers. Drawing goes
 * to a fake renderer that records its calls.
 */
#include <gtest/gtest.h>

#include "engine/headless/HeadlessBackend.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/FakeRenderer.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace Quorvane::Engine;
using namespace Quorvane::Engine::Testing;

namespace {

// A compact picture of runs: text with its style in brackets, "|" for a line break.
std::string Describe(const std::vector<RichRun>& runs) {
  // Style marks come in a fixed order, bold, italic, colour, size, so the expected strings must be
  // written in that order too.
  std::string out;
  for (const RichRun& r : runs) {
    if (!out.empty()) out += " ";
    if (r.LineBreak) {
      out += "|";
      continue;
    }
    std::string style;
    if (r.Style.Bold) style += "b";
    if (r.Style.Italic) style += "i";
    // Colour and size are shown where a tag set them; otherwise the run takes the component's own,
    // which Parse does not know.
    if (r.Style.Colored) {
      char hex[16];
      // Rounding instead of truncating brings a channel such as 0x80 / 255 back to exactly 80. The
      // text needs ten bytes with its terminator, so 16 are enough.
      std::snprintf(hex, sizeof hex, "#%02x%02x%02x%02x", static_cast<int>(std::lround(r.Style.Tint.R * 255)),
                    static_cast<int>(std::lround(r.Style.Tint.G * 255)),
                    static_cast<int>(std::lround(r.Style.Tint.B * 255)),
                    static_cast<int>(std::lround(r.Style.Tint.A * 255)));
      style += hex;
    }
    // Appending piece by piece (not operator+ on temporaries) keeps g++ 12's -Wrestrict false alarm away at -O3.
    if (r.Style.Size > 0) {
      style += 's';
      style += std::to_string(r.Style.Size);
    }
    out += '\'';
    out += r.Text;
    out += '\'';
    if (!style.empty()) {
      out += '[';
      out += style;
      out += ']';
    }
  }
  return out;
}

struct ParseCase {
  const char* Markup;
  const char* Runs;
};

TEST(RichTextParse, TableOfMarkup) {
  // An inner tag overrides the same kind outside it, and a six-digit colour gets alpha ff. A
  // closing tag pairs with its own opener even across another open tag: in "<b><i>x</b></i>" the
  // bold pair matches, which leaves both italic tags as plain text.
  const ParseCase cases[] = {
      {"plain", "'plain'"},
      {"", ""},
      {"a <b>bold</b> word", "'a ' 'bold'[b] ' word'"},
      {"<i>lean</i>", "'lean'[i]"},
      {"<B>upper</B>", "'upper'[b]"},
      {"<b>x<i>y</i>z</b>", "'x'[b] 'y'[bi] 'z'[b]"},
      {"<color=#ff0000>red</color>", "'red'[#ff0000ff]"},
      {"<color=#00ff0080>half</color>", "'half'[#00ff0080]"},
      {"<size=60>big</size> small", "'big'[s60] ' small'"},
      {"<size=60><color=#ffffff>w<size=30>t</size></color></size>", "'w'[#ffffffffs60] 't'[#ffffffffs30]"},
      {"one<br>two", "'one' | 'two'"},
      {"one<br/>two\nthree", "'one' | 'two' | 'three'"},
      // Unknown tags and bad values show as written.
      {"<u>under</u>", "'<u>under</u>'"},
      {"<color=red>x</color>", "'<color=red>x</color>'"},
      {"<color=#12345>x</color>", "'<color=#12345>x</color>'"},
      {"<size=big>x</size>", "'<size=big>x</size>'"},
      {"<size=0>x</size>", "'<size=0>x</size>'"},
      // Unbalanced: a lone open or close is text; the rest still works.
      {"<b>never closed", "'<b>never closed'"},
      {"stray</b> close", "'stray</b> close'"},
      {"<b>a</b></b>", "'a'[b] '</b>'"},
      {"<b><i>x</b></i>", "'<i>x'[b] '</i>'"},
      {"a < b and c > d", "'a < b and c > d'"},
      {"<<b>x</b>", "'<' 'x'[b]"},
      {"1 <b", "'1 <b'"},
      {"<>", "'<>'"},
  };
  for (const ParseCase& c : cases) {
    EXPECT_EQ(Describe(RichText::Parse(c.Markup)), c.Runs) << "markup: " << c.Markup;
  }
}

class RichTextLayout : public ::testing::Test, public UiFixture {
 protected:
  // A fatal failure here makes the test body be skipped, so no layout is attempted without fonts.
  void SetUp() override { ASSERT_TRUE(headless.IsReady()); }
  float Width(const std::string& s, int size, FontFace face = FontFace::Regular) {
    return headless.Fonts().MeasureWidth(face, size, s);
  }
  // Joins a line's pieces, so wrapping can be compared as text whatever runs the pieces came from.
  static std::string LineText(const RichLine& line) {
    std::string s;
    for (const auto& p : line.Pieces) s += p.Text;
    return s;
  }
  HeadlessBackend headless;
  FakeRenderer renderer;
};

TEST_F(RichTextLayout, WrapsAcrossRunsMeasuringEachRunInItsOwnFace) {
  const auto runs = RichText::Parse("aaa <b>WWWW</b> c");
  const float regular = Width("aaa ", 40);
  const float bold = Width("WWWW", 40, FontFace::Bold);
  // Just too narrow for the bold word after "aaa " when the bold word is measured bold; a
  // regular-face measurement of it would fit.
  ASSERT_LT(Width("WWWW", 40), bold);
  // Halfway between the two measurements: if the word were 100 wide in regular and 110 in bold,
  // 105 would remain after "aaa ". Measuring in the wrong face would then keep the word on the
  // first line.
  const float limit = regular + (Width("WWWW", 40) + bold) * 0.5f;
  const auto lines = RichText::LayoutRuns(headless.Fonts(), runs, 40, limit);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(LineText(lines[0]), "aaa") << "the space at a wrap goes";
  EXPECT_EQ(LineText(lines[1]), "WWWW c");
  // The second line holds "WWWW" in bold and " c" in regular, so the second piece starts at the
  // width of the bold word.
  ASSERT_EQ(lines[1].Pieces.size(), 2u);
  EXPECT_TRUE(lines[1].Pieces[0].Style.Bold);
  EXPECT_NEAR(lines[1].Pieces[1].X, bold, 0.5f) << "the regular run starts where the bold one ends";
  // A word glued across runs ("ab" + bold "cd") never breaks between them.
  const auto glued = RichText::LayoutRuns(headless.Fonts(), RichText::Parse("xx ab<b>cd</b>"), 40,
                                          Width("xx ab", 40) + 1);
  ASSERT_EQ(glued.size(), 2u);
  EXPECT_EQ(LineText(glued[1]), "abcd");
}

TEST_F(RichTextLayout, BigRunsMakeTheirLineTallerAndBreaksMakeLines) {
  // A limit of 0 means no wrapping, so the four lines come from the three breaks alone.
  const auto lines = RichText::LayoutRuns(headless.Fonts(), RichText::Parse("small<br><size=80>big</size> one<br><br>end"),
                                          40, 0);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(LineText(lines[2]), "");
  const float small = headless.Fonts().Metrics(FontFace::Regular, 40).LineHeight;
  EXPECT_NEAR(lines[0].Height, small, 0.5f);
  // The tallest run sets the height for the whole line, although " one" is at the base size of 40.
  // The empty line between two breaks still gets the base height.
  EXPECT_NEAR(lines[1].Height, headless.Fonts().Metrics(FontFace::Regular, 80).LineHeight, 0.5f);
  EXPECT_NEAR(lines[2].Height, small, 0.5f);
}

TEST_F(RichTextLayout, AWordWiderThanTheLineBreaksInsideIt) {
  // Room for about four letters, so the ten-letter word needs three lines or more. The extra half
  // pixel absorbs rounding.
  const float limit = Width("abcd", 40) + 0.5f;
  const auto lines = RichText::LayoutRuns(headless.Fonts(), RichText::Parse("abcdefghij"), 40, limit);
  ASSERT_GE(lines.size(), 3u);
  std::string joined;
  for (const auto& l : lines) {
    EXPECT_LE(l.Width, limit + 0.5f);
    joined += LineText(l);
  }
  // Breaking inside a word neither loses letters nor adds a hyphen.
  EXPECT_EQ(joined, "abcdefghij");
}

TEST_F(RichTextLayout, DrawsRunColoursOutlineAndItalicSlant) {
  Object* o = Box("Rich", {0, 0, 1000, 400});
  o->GetComponent<Image>()->SetEnabled(false);
  auto* rich = o->AddComponent<RichText>("a<color=#ff0000>b</color><i>c</i>");
  rich->SetColor(Color{0, 0, 1, 1});
  renderer.Calls.clear();
  UiSystem::DrawCanvases(renderer, &headless.Fonts());
  // One call per run. The untagged runs take the component's blue, and the tagged one keeps its
  // red.
  ASSERT_EQ(renderer.Calls.size(), 3u);
  EXPECT_EQ(renderer.Calls[0].Tint, (Color{0, 0, 1, 1}));
  EXPECT_EQ(renderer.Calls[1].Tint, (Color{1, 0, 0, 1}));
  // Upright: left edges share x; slanted: the top-left corner sits right of the bottom-left one.
  const Quad& upright = renderer.Calls[0].Where;
  const Quad& slanted = renderer.Calls[2].Where;
  EXPECT_FLOAT_EQ(upright.Corners[0].X, upright.Corners[3].X);
  EXPECT_GT(slanted.Corners[0].X, slanted.Corners[3].X + 2);
  rich->SetOutline(Color{0, 0, 0, 1}, 3);
  renderer.Calls.clear();
  UiSystem::DrawCanvases(renderer, &headless.Fonts());
  EXPECT_EQ(renderer.Calls.size(), 27u) << "eight outline copies under each of the three runs";
  EXPECT_EQ(renderer.Calls[0].Tint, (Color{0, 0, 0, 1}));
  // Each run takes nine calls, 3 * 9 = 27. Calls 0-7 are the first run's outline copies and call 8
  // is its text, drawn last so that it lies on top.
  EXPECT_EQ(renderer.Calls[8].Tint, (Color{0, 0, 1, 1}));
}

}  // namespace

namespace {

TEST(RichTextSizes, ReportsPreferredSizesToLayout) {
  HeadlessBackend backend;
  ASSERT_TRUE(backend.IsReady());
  Application app(&backend);
  Object* canvas = Object::Create("Canvas");
  canvas->AddComponent<Canvas>();
  Object* o = Object::Create("Rich", canvas);
  // Wide enough that nothing wraps, so the preferred size reflects the markup's own break.
  o->Transform().SetSizeDelta({100000, 100});
  auto* rich = o->AddComponent<RichText>("ab <b>cd</b><br>e");
  rich->SetFontSize(40);
  FontLibrary& fonts = backend.Fonts();
  // The first line is the wider one, so it sets the width: each run is measured in its own face
  // and the widths are added.
  EXPECT_NEAR(rich->PreferredWidth(), fonts.MeasureWidth(FontFace::Regular, 40, "ab ") +
                                          fonts.MeasureWidth(FontFace::Bold, 40, "cd"), 0.5f);
  const float line = fonts.Metrics(FontFace::Bold, 40).LineHeight;
  EXPECT_NEAR(rich->PreferredHeight(), 2 * line, 1.0f);
  EXPECT_NEAR(LayoutUtility::GetPreferredSize(o->Transform(), LayoutAxis::Horizontal), rich->PreferredWidth(), 0.01f);
  // Narrower than "ab cd": the bold word wraps, three lines in all.
  o->Transform().SetSizeDelta({fonts.MeasureWidth(FontFace::Regular, 40, "ab c"), 100});
  // The preferred height depends on the current width: "ab", "cd" and "e" now take a line each.
  EXPECT_NEAR(rich->PreferredHeight(), 3 * line, 1.5f);
}

}  // namespace
