/*
 * Opens real SdlWindowBackend objects on SDL's dummy video driver, so window, renderer and event
 * queue run without a display. The plain table test checks the keycode mapping alone; the fixture
 * tests build their own backend and confirm that it is open before asking more of it. Drawing is
 * checked by reading pixels back, input by pushing raw SDL events and comparing the translated
 * InputEvents that PollEvents hands out.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/base/Paths.h"
#include "engine/sdl/SdlKeys.h"
#include "engine/sdl/SdlWindowBackend.h"

namespace Quorvane::Engine {
namespace {

TEST(SdlKeys, MapsTheKeysTheAppReadsAndDropsTheRest) {
  // Several SDL codes may share one Key: Escape and the Android back button both give Key::Escape.
  // A letter and a function key stand for the codes that must give Unknown.
  const struct {
    SDL_Keycode Code;
    Key Expected;
  } cases[] = {
      {SDLK_ESCAPE, Key::Escape},       {SDLK_AC_BACK, Key::Escape},  {SDLK_0, Key::Digit0},
      {SDLK_9, Key::Digit9},            {SDLK_KP_0, Key::Keypad0},    {SDLK_KP_7, Key::Keypad7},
      {SDLK_BACKSPACE, Key::Backspace}, {SDLK_RETURN, Key::Return},   {SDLK_KP_ENTER, Key::KeypadEnter},
      {SDLK_LEFT, Key::Left},           {SDLK_DOWN, Key::Down},       {SDLK_TAB, Key::Tab},
      {SDLK_a, Key::Unknown},           {SDLK_F1, Key::Unknown},
  };
  for (const auto& c : cases) EXPECT_EQ(KeyFromSdl(c.Code), c.Expected) << SDL_GetKeyName(c.Code);
}

class SdlWindow : public ::testing::Test {
 protected:
  // SDL reads this variable when its video part starts, so it has to be set before the first
  // backend is built. The 1 replaces a value already in the environment.
  static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 1); }
  void SetUp() override { Paths::SetStreamingAssetsFolder(QV_STREAMING_ASSETS_DIR); }
};

TEST_F(SdlWindow, OpensAtTheDefaultSizeAndDrawsWithTheSharedRenderer) {
  SdlWindowBackend backend;
  ASSERT_TRUE(backend.IsOpen());
  EXPECT_FALSE(backend.IsHeadless());
  EXPECT_FALSE(backend.HasManualClock());
  const ScreenInfo screen = backend.Screen();
  EXPECT_EQ(screen.Width, 540);
  EXPECT_EQ(screen.Height, 960);
  EXPECT_EQ(screen.Orientation, ScreenOrientation::Portrait);
  EXPECT_GT(screen.Dpi, 0);

  // Without a kept copy the pixels are not dependable once Present has run, and ReadPixels is
  // called after it.
  backend.Sdl().SetKeepPresentedFrame(true);
  Renderer& r = backend.GetRenderer();
  r.BeginFrame(Color::FromHex(0x14213d));
  r.DrawRoundedRect(Quad::FromRect({100, 100, 300, 200}), 24, Color::FromHex(0xfca311));
  auto line = backend.Fonts().RenderLine(FontFace::Bold, 40, "Quorvane");
  ASSERT_NE(line, nullptr);
  r.Present();
  const PixelImage frame = r.ReadPixels();  // after Present: the kept copy
  ASSERT_EQ(frame.Width, 540);
  // The rectangle spans x 100 to 400 and y 100 to 300, so this is its centre, clear of the rounded
  // corners. 0xfca311 has red 0xfc = 252 and green 0xa3 = 163.
  const Color inside = frame.At(250, 200);
  EXPECT_NEAR(inside.R, 252 / 255.0f, 0.02f);
  EXPECT_NEAR(inside.G, 163 / 255.0f, 0.02f);
  const Color outside = frame.At(50, 50);
  EXPECT_NEAR(outside.B, 61 / 255.0f, 0.02f);
}

TEST_F(SdlWindow, LandscapeWindowSleepSettingAndTextInput) {
  WindowOptions options;
  options.Width = 960;
  options.Height = 540;
  options.ForceSoftware = true;
  SdlWindowBackend backend(options);
  ASSERT_TRUE(backend.IsOpen());
  EXPECT_TRUE(backend.IsSoftwareRenderer());
  EXPECT_EQ(backend.Screen().Orientation, ScreenOrientation::LandscapeLeft);

  backend.SetSleepTimeout(SleepTimeout::NeverSleep);
  EXPECT_EQ(backend.GetSleepTimeout(), SleepTimeout::NeverSleep);
  EXPECT_FALSE(SDL_IsScreenSaverEnabled());
  backend.SetSleepTimeout(SleepTimeout::SystemSetting);
  EXPECT_TRUE(SDL_IsScreenSaverEnabled());

  EXPECT_FALSE(backend.IsTextInputActive());
  backend.StartTextInput();
  EXPECT_TRUE(backend.IsTextInputActive());
  backend.StopTextInput();
  EXPECT_FALSE(backend.IsTextInputActive());

  for (const std::string& language : backend.PreferredLanguages()) {
    EXPECT_FALSE(language.empty());
    for (char c : language) EXPECT_FALSE(std::isupper(static_cast<unsigned char>(c))) << language;
  }
}

TEST_F(SdlWindow, QueuedInputWakesTheWaitAndArrivesTranslated) {
  SdlWindowBackend backend;
  ASSERT_TRUE(backend.IsOpen());
  std::vector<InputEvent> drained;
  backend.PollEvents(drained);  // whatever the window sent on opening

  // Nothing queued: the wait sleeps for its time-out.
  const double before = backend.RealNow();
  EXPECT_FALSE(backend.WaitForEvent(0.05));
  // The bound is a little under the 0.05 s asked for, which leaves room for timer rounding.
  EXPECT_GE(backend.RealNow() - before, 0.04);

  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_AC_BACK;
  SDL_PushEvent(&key);
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.fingerId = 12345;
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.25f;
  SDL_PushEvent(&finger);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);

  // Three events are already queued, so the wait has no need to use up its five seconds.
  EXPECT_TRUE(backend.WaitForEvent(5));
  std::vector<InputEvent> events;
  backend.PollEvents(events);
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].Type, InputEventType::KeyDown);
  EXPECT_EQ(events[0].KeyCode, Key::Escape);
  EXPECT_EQ(events[1].Type, InputEventType::PointerDown);
  EXPECT_TRUE(events[1].IsTouch);
  EXPECT_EQ(events[1].PointerId, 0);  // small ids, not the system's finger number
  // SDL gives finger positions as fractions of the window: 0.5 * 540 = 270 and 0.25 * 960 = 240.
  EXPECT_EQ(events[1].Position, (Vec2{270, 240}));
  EXPECT_EQ(events[2].Type, InputEventType::QuitRequested);
}

}  // namespace
}  // namespace Quorvane::Engine
