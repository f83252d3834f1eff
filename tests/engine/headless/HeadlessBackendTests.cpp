#include <gtest/gtest.h>

#include "engine/base/Paths.h"
#include "engine/headless/HeadlessBackend.h"

namespace Quorvane::Engine {
namespace {

TEST(HeadlessBackend, ClockMovesOnlyByFramesAndAdvance) {
  HeadlessBackend backend;
  EXPECT_TRUE(backend.HasManualClock());
  EXPECT_DOUBLE_EQ(backend.Now(), 0);
  // The default step is a sixtieth of a second, so 60 finished frames add up to one second. The
  // tolerance allows for rounding in the repeated addition.
  for (int i = 0; i < 60; ++i) backend.FrameFinished();
  EXPECT_NEAR(backend.Now(), 1.0, 1e-9);
  backend.Advance(2.5);
  EXPECT_NEAR(backend.Now(), 3.5, 1e-9);
  // The new step counts for later frames only: 3.5 s plus one frame of 0.5 s gives 4.0 s.
  backend.SetFrameStep(0.5);
  backend.FrameFinished();
  EXPECT_NEAR(backend.Now(), 4.0, 1e-9);
  // Waiting never sleeps and never moves the manual clock.
  EXPECT_FALSE(backend.WaitForEvent(10));
  EXPECT_NEAR(backend.Now(), 4.0, 1e-9);
}

TEST(HeadlessBackend, InjectedInputArrivesOnceInOrder) {
  HeadlessBackend backend;
  backend.InjectPointer(InputEventType::PointerDown, 3, {10, 20});
  backend.InjectPointer(InputEventType::PointerMove, 3, {15, 25});
  backend.InjectKey(Key::Escape, true);
  backend.InjectText("7");
  backend.InjectPointer(InputEventType::PointerUp, MousePointerId, {1, 2});
  // Reports that input is waiting without taking any of it, since all five events are still there
  // for the poll.
  EXPECT_TRUE(backend.WaitForEvent(1));
  std::vector<InputEvent> events;
  backend.PollEvents(events);
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(events[0].Type, InputEventType::PointerDown);
  EXPECT_EQ(events[0].PointerId, 3);
  // Pointer 3 counts as a touch, while the event sent with MousePointerId does not.
  EXPECT_TRUE(events[0].IsTouch);
  EXPECT_TRUE(events[0].Pressed);
  EXPECT_EQ(events[1].Position, (Vec2{15, 25}));
  // A move after the press still reads as pressed. Of the three pointer events only the release
  // does not.
  EXPECT_TRUE(events[1].Pressed);
  EXPECT_EQ(events[2].KeyCode, Key::Escape);
  EXPECT_EQ(events[3].Text, "7");
  EXPECT_FALSE(events[4].IsTouch);
  EXPECT_FALSE(events[4].Pressed);
  // Emptied first, so an empty result means that the first poll drained the queue.
  events.clear();
  backend.PollEvents(events);
  EXPECT_TRUE(events.empty());
}

TEST(HeadlessBackend, ScreenReportsSizeOrientationAndResizes) {
  Paths::SetStreamingAssetsFolder(QV_STREAMING_ASSETS_DIR);
  HeadlessBackend backend;
  ScreenInfo screen = backend.Screen();
  EXPECT_EQ(screen.Width, 1080);
  EXPECT_EQ(screen.Height, 1920);
  EXPECT_EQ(screen.Orientation, ScreenOrientation::Portrait);
  EXPECT_EQ(screen.DeviceOrientation, ScreenOrientation::Unknown);
  EXPECT_EQ(backend.GetRenderer().OutputSize(), (Vec2{1080, 1920}));

  backend.Resize(1920, 1080);
  // The earlier ScreenInfo is a copy and does not follow the resize, so it has to be fetched
  // again.
  screen = backend.Screen();
  EXPECT_EQ(screen.Width, 1920);
  // Wider than tall now gives landscape. The 1080 by 1920 screen before it was portrait.
  EXPECT_EQ(screen.Orientation, ScreenOrientation::LandscapeLeft);
  EXPECT_EQ(backend.GetRenderer().OutputSize(), (Vec2{1920, 1080}));
  std::vector<InputEvent> events;
  backend.PollEvents(events);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].Type, InputEventType::WindowResized);
  EXPECT_EQ(events[0].Size, (Vec2{1920, 1080}));
  // Fonts and drawing work on the new target.
  EXPECT_NE(backend.Fonts().RenderLine(FontFace::Regular, 40, "after resize"), nullptr);
  backend.GetRenderer().BeginFrame({1, 0, 0, 1});
  backend.GetRenderer().Present();
  // Reading back the pixels shows that the render target itself has the new width, not just the
  // reported size.
  EXPECT_EQ(backend.GetRenderer().ReadPixels().Width, 1920);
}

TEST(HeadlessBackend, SystemServicesAreRecorded) {
  HeadlessBackend backend;
  EXPECT_TRUE(backend.OpenUrl("https://example.org/quorvane"));
  // The address is kept in a list, so a test can check what would have been opened.
  ASSERT_EQ(backend.OpenedUrls().size(), 1u);
  EXPECT_EQ(backend.OpenedUrls()[0], "https://example.org/quorvane");
  EXPECT_EQ(backend.GetSleepTimeout(), SleepTimeout::SystemSetting);
  backend.SetSleepTimeout(SleepTimeout::NeverSleep);
  EXPECT_EQ(backend.GetSleepTimeout(), SleepTimeout::NeverSleep);
  EXPECT_FALSE(backend.IsTextInputActive());
  backend.StartTextInput();
  EXPECT_TRUE(backend.IsTextInputActive());
  backend.StopTextInput();
  EXPECT_FALSE(backend.IsTextInputActive());
  backend.SetPreferredLanguages({"de-de", "en"});
  EXPECT_EQ(backend.PreferredLanguages(), (std::vector<std::string>{"de-de", "en"}));
  EXPECT_FALSE(backend.IsQuitRequested());
  backend.RequestQuit();
  EXPECT_TRUE(backend.IsQuitRequested());
}

TEST(Version, CarriesTheProjectVersion) {
  const std::string version = VersionString();
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test. Text after the number is allowed.
  EXPECT_EQ(version.rfind("0.1.0", 0), 0u) << version;
}

}  // namespace
}  // namespace Quorvane::Engine
