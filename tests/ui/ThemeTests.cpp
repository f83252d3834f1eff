/*
 * Holds the five stock themes to fixed limits of contrast and size, then builds widgets from the
 * default theme and reads back what they became. AllThemes supplies the two loops, so a theme left
 * out of that table escapes both. The last test needs a canvas and taps, which it gets from
 * UiFixture; the others need no engine objects.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "ui/Build.h"
#include "ui/Theme.h"

using namespace Quorvane::Engine;
using namespace Quorvane::UI;
using namespace Quorvane::UI::Testing;

namespace {

// Look is a reference, so the theme it names must outlive the record. Name serves only in failure
// messages.
struct Named {
  const char* Name;
  const Theme& Look;
};

std::vector<Named> AllThemes() {
  return {{"app", Theme::Default()},     {"thief chase", Theme::ThiefChase()}, {"thief player", Theme::ThiefPlayer()},
          {"volcano", Theme::Volcano()}, {"racing", Theme::Racing()}};
}

TEST(ThemeTest, ContrastRatioMatchesKnownPairs) {
  // Black on white tops the scale: (1 + 0.05) / (0 + 0.05) = 21. A colour against itself gives 1.
  EXPECT_NEAR(Theme::ContrastRatio({0, 0, 0, 1}, {1, 1, 1, 1}), 21.0f, 0.01f);
  EXPECT_NEAR(Theme::ContrastRatio({1, 1, 1, 1}, {1, 1, 1, 1}), 1.0f, 0.001f);
  // #777777 on white is the classic just-failing grey (4.48:1).
  EXPECT_NEAR(Theme::ContrastRatio(Color::FromHex(0x777777), {1, 1, 1, 1}), 4.48f, 0.01f);
}

TEST(ThemeTest, EveryThemeKeepsTextLegibleAndLabelsReadableOnTheirButtons) {
  for (const Named& t : AllThemes()) {
    const Palette& c = t.Look.Colors;
    EXPECT_GE(Theme::ContrastRatio(c.Text, c.Background), 4.5f) << t.Name;
    EXPECT_GE(Theme::ContrastRatio(c.Text, c.Surface), 4.5f) << t.Name;
    EXPECT_GE(Theme::ContrastRatio(c.TextMuted, c.Surface), 4.5f) << t.Name;
    EXPECT_GE(Theme::ContrastRatio(c.Text, c.SurfaceRaised), 4.5f) << t.Name;
    // Button labels are large bold text.
    for (ButtonStyle style : {ButtonStyle::Primary, ButtonStyle::Secondary, ButtonStyle::Danger}) {
      const ButtonLook b = t.Look.Button(style);
      EXPECT_GE(Theme::ContrastRatio(b.Label, b.Fill), 3.0f) << t.Name << " style " << static_cast<int>(style);
    }
    // The quiet style is held to the 4.5 of running text, not the 3.0 that the other three may
    // use.
    const ButtonLook quiet = t.Look.Button(ButtonStyle::Quiet);
    EXPECT_GE(Theme::ContrastRatio(quiet.Label, quiet.Fill), 4.5f) << t.Name << " quiet button";
  }
}

TEST(ThemeTest, SizesFollowTheLookOfTheApp) {
  for (const Named& t : AllThemes()) {
    const Theme& look = t.Look;
    EXPECT_EQ(look.Type.Size(TextRole::Title), 72);
    EXPECT_EQ(look.Type.Size(TextRole::Heading), 56);
    EXPECT_EQ(look.Type.Size(TextRole::Body), 44);
    EXPECT_EQ(look.Type.Size(TextRole::Caption), 36);
    EXPECT_EQ(look.Type.Size(TextRole::Minimum), 32);
    EXPECT_TRUE(look.Type.IsBold(TextRole::Title));
    EXPECT_FALSE(look.Type.IsBold(TextRole::Body));
    EXPECT_GE(look.TouchTarget, 144);
    EXPECT_GE(look.ButtonHeight, 144);
    EXPECT_GE(look.Spacing.Small, Theme::MinimumTouchGap);
    EXPECT_EQ(look.PanelRadius, 24);
    EXPECT_GE(look.UiMotionSeconds, 0.15f);
    EXPECT_LE(look.UiMotionSeconds, 0.35f);
    const ColorBlock colors = look.ButtonColors();
    // White times 0.85 leaves 0.85, which is the 15 % darkening.
    EXPECT_NEAR(colors.Pressed.R, 0.85f, 0.001f) << "pressed darkens by 15 %";
    EXPECT_NEAR(colors.Pressed.G, 0.85f, 0.001f);
  }
}

class ThemedBuildTest : public ::testing::Test, public UiFixture {};

TEST_F(ThemedBuildTest, ButtonsAreNeverSmallerThanATouchTargetAndUseTheirStyle) {
  const Theme& theme = Theme::Default();
  // Asks for 60 by 40 on purpose: both sides fall short of 144 and each must grow by itself.
  Button* small = Build::MakeButton(*canvasObject, "Tiny", "Go", ButtonStyle::Primary, theme, {0.5f, 0.5f}, {60, 40});
  const Vector2 size = small->GetObject().Transform().Size();
  EXPECT_GE(size.X, 144);
  EXPECT_GE(size.Y, 144);
  EXPECT_EQ(small->GetObject().GetComponent<Image>()->GetColor(), theme.Colors.Accent);
  Text* label = Build::ButtonLabel(*small);
  // Stops the test here, since the next lines read through the pointer.
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->Value(), "Go");
  EXPECT_EQ(label->GetColor(), theme.Colors.OnAccent);
  EXPECT_GE(label->FontSize(), theme.Type.Minimum);
  int clicks = 0;
  small->OnClick.AddListener([&] { ++clicks; });
  Frame();
  // The whole enlarged target takes the tap, not only the size asked for.
  const Rect r = small->GetObject().Transform().ScreenRect();
  // Four pixels inside the corner. On a 144 square the 60 by 40 asked for would begin 42 pixels in
  // and 52 down, so only the enlarged target can catch this tap.
  Tap({r.X + 4, r.Y + 4});
  EXPECT_EQ(clicks, 1);

  Text* title = Build::Label(*canvasObject, "Title", "Quorvane", TextRole::Title, theme);
  EXPECT_EQ(title->FontSize(), 72);
  EXPECT_TRUE(title->Bold());
  CanvasGroup* cover = Build::Cover(*canvasObject, theme);
  // A cover starts inactive and fully transparent, so building one does not hide the page.
  EXPECT_FALSE(cover->GetObject().ActiveSelf());
  EXPECT_EQ(cover->Alpha(), 0);
}

}  // namespace
