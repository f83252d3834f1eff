/*
 * Checks the platform layer's plain functions and value types: text wrapping and measuring, key
 * names, geometry, colours, pixel lookup and screen orientation. No window or real font is needed,
 * because the text tests pass in a font library with made-up widths. The remaining tests call the
 * functions directly and share no state.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/platform/Input.h"
#include "engine/platform/Renderer.h"
#include "engine/platform/Screen.h"
#include "engine/platform/TextLayout.h"
#include "engine/platform/Types.h"

namespace Quorvane::Engine {
namespace {

// Every character is 10 px wide, except 'W' (30 px), so line breaks are easy to predict.
class FixedWidthFonts : public FontLibrary {
 public:
  // The third value is the line height that block measuring uses: size 40 gives 50.
  FontMetrics Metrics(FontFace, int size) override { return {size * 0.8f, size * 0.2f, size * 1.25f}; }
  float MeasureWidth(FontFace, int, std::string_view text) override {
    float w = 0;
    for (size_t i = 0; i < text.size(); ++i) {
      const auto c = static_cast<unsigned char>(text[i]);
      // UTF-8 continuation bytes have the form 10xxxxxx. Skipping them makes the two bytes c3 a4
      // count as one character, 10 px wide.
      if ((c & 0xc0) == 0x80) continue;  // count characters, not bytes
      w += c == 'W' ? 30 : 10;
    }
    return w;
  }
  // No texture is needed, as the tests look only at line breaks and sizes.
  std::shared_ptr<Texture> RenderLine(FontFace, int, std::string_view) override { return nullptr; }
};

// A Width of 0 means no limit: only newlines break the text then.
struct WrapCase {
  const char* Text;
  float Width;
  std::vector<std::string> Lines;
};

TEST(TextLayout, WrapsAtSpacesBreaksLongWordsAndKeepsNewlines) {
  FixedWidthFonts fonts;
  // A line may fill the width exactly: "one two" is 7 characters, so 70 px, and stays whole at 70.
  // At 30 the 50 px word "three" is cut into "thr" and "ee". Empty text still gives one empty
  // line.
  const std::vector<WrapCase> cases = {
      {"one two three", 0, {"one two three"}},
      {"one two three", 70, {"one two", "three"}},
      {"one two three", 1000, {"one two three"}},
      {"one two three", 30, {"one", "two", "thr", "ee"}},
      {"first\nsecond line", 200, {"first", "second line"}},
      {"a\n\nb", 100, {"a", "", "b"}},
      {"", 100, {""}},
      {"WWW", 50, {"W", "W", "W"}},
      // A box narrower than one character still makes progress, one character a line.
      {"abc", 5, {"a", "b", "c"}},
      // Multi-byte characters are never split.
      {"\xc3\xa4\xc3\xb6\xc3\xbc", 20, {"\xc3\xa4\xc3\xb6", "\xc3\xbc"}},
      {"line\r\nnext", 0, {"line", "next"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WrapText(fonts, FontFace::Regular, 20, c.Text, c.Width), c.Lines) << "text: " << c.Text << " width " << c.Width;
  }
}

TEST(TextLayout, BlockMeasuresWidestLineAndLineCount) {
  FixedWidthFonts fonts;
  const Vec2 size = MeasureBlock(fonts, FontFace::Bold, 40, {"ab", "abcd", ""});
  // The widest line is "abcd" with 4 * 10 px. The empty third line adds no width but counts in the
  // height.
  EXPECT_FLOAT_EQ(size.X, 40);
  EXPECT_FLOAT_EQ(size.Y, 3 * 50);
}

TEST(Keys, NamesRoundTripAndAliases) {
  // Walks the enum by number, so every value from Escape to Delete needs a name that leads back to
  // the same key. A key placed outside that range isn't covered.
  for (int k = static_cast<int>(Key::Escape); k <= static_cast<int>(Key::Delete); ++k) {
    const Key key = static_cast<Key>(k);
    ASSERT_FALSE(KeyName(key).empty()) << k;
    EXPECT_EQ(KeyFromName(KeyName(key)), key) << KeyName(key);
  }
  // Case doesn't matter, and several names may lead to one key.
  EXPECT_EQ(KeyFromName("ESCAPE"), Key::Escape);
  EXPECT_EQ(KeyFromName("back"), Key::Escape);
  EXPECT_EQ(KeyFromName("enter"), Key::Return);
  EXPECT_EQ(KeyFromName("7"), Key::Digit7);
  EXPECT_EQ(KeyFromName("keypad-enter"), Key::KeypadEnter);
  EXPECT_EQ(KeyFromName("f13"), Key::Unknown);
  EXPECT_EQ(KeyFromName(""), Key::Unknown);
  EXPECT_EQ(KeyDigit(Key::Digit0), 0);
  EXPECT_EQ(KeyDigit(Key::Digit9), 9);
  EXPECT_EQ(KeyDigit(Key::Keypad4), 4);
  // -1 marks a key that is no digit, since 0 is a valid answer.
  EXPECT_EQ(KeyDigit(Key::Return), -1);
}

TEST(Geometry, QuadInterpolatesAndExtrapolatesAlongItsOwnAxes) {
  // A 100×50 rectangle turned a quarter: its top edge now runs downwards.
  const Quad q{{{100, 0}, {100, 100}, {50, 100}, {50, 0}}};
  // The first argument runs from corner 0 to corner 1, the second from corner 0 to corner 3.
  EXPECT_EQ(q.At(0, 0), (Vec2{100, 0}));
  EXPECT_EQ(q.At(0.5f, 0.5f), (Vec2{75, 50}));
  EXPECT_EQ(q.At(1, 1), (Vec2{50, 100}));
  // Values outside 0..1 aren't clamped: a tenth of the 100 px edge before corner 0 is 10 px above
  // it.
  EXPECT_EQ(q.At(-0.1f, 0), (Vec2{100, -10}));
  const Quad r = Quad::FromRect({10, 20, 30, 40});
  EXPECT_EQ(r.Corners[2], (Vec2{40, 60}));
  // The left and top edges belong to the rectangle, the right edge doesn't.
  EXPECT_TRUE((RectF{0, 0, 10, 10}.Contains({0, 0})));
  EXPECT_FALSE((RectF{0, 0, 10, 10}.Contains({10, 5})));
}

TEST(Geometry, HexColoursAndPixelLookup) {
  const Color amber = Color::FromHex(0xfca311);
  // The hex digits are read as red, green, blue: fc is 252, a3 is 163 and 11 is 17.
  EXPECT_FLOAT_EQ(amber.R, 252 / 255.0f);
  EXPECT_FLOAT_EQ(amber.G, 163 / 255.0f);
  EXPECT_FLOAT_EQ(amber.B, 17 / 255.0f);
  // Four bytes a pixel in the order red, green, blue, alpha, so pixel 1 starts at the fifth byte.
  PixelImage image{2, 1, {1, 2, 3, 4, 255, 0, 128, 255}};
  EXPECT_FLOAT_EQ(image.At(1, 0).B, 128 / 255.0f);
  EXPECT_FLOAT_EQ(image.At(0, 0).A, 4 / 255.0f);
  // Lookups outside the image give transparent black instead of reading past the data.
  EXPECT_EQ(image.At(2, 0), (Color{0, 0, 0, 0}));
  EXPECT_EQ(image.At(-1, 0), (Color{0, 0, 0, 0}));
}

TEST(Screen, OrientationFollowsShape) {
  EXPECT_EQ(OrientationFromSize(540, 960), ScreenOrientation::Portrait);
  EXPECT_EQ(OrientationFromSize(960, 540), ScreenOrientation::LandscapeLeft);
  // A square counts as portrait; only a width greater than the height gives landscape.
  EXPECT_EQ(OrientationFromSize(600, 600), ScreenOrientation::Portrait);
}

}  // namespace
}  // namespace Quorvane::Engine
