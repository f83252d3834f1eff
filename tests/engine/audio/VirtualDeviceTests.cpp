/*
 * Drives playback by hand: nothing moves until a test advances the device, which mixes that much
 * audio and moves the clock along. The results show up in the source's position, in the event log
 * and, once capture is on, in the mixed samples. Calls on a source between two steps are stamped
 * with the current clock. That lets the tests demand exact times without sleeping or a sound card.
 */
#include <gtest/gtest.h>

#include "engine/audio/VirtualAudioDevice.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace Quorvane::Engine {
namespace {

using namespace AudioTest;
using Kind = AudioEventKind;

// One output frame in seconds. A tolerance of half of it ties an event to one exact frame.
constexpr double Frame = 1.0 / 48000;

// The order of the members matters: the device is built on the mixer and the source is created by
// it, so the mixer comes first and is destroyed last.
class VirtualDevice : public ::testing::Test {
 protected:
  Mixer mixer;
  VirtualAudioDevice device{mixer};
  AudioSourcePtr source = mixer.CreateSource("channel");

  // Reduces the log to its order of kinds, for tests where times and names do not matter.
  std::vector<Kind> Kinds() const {
    std::vector<Kind> kinds;
    for (const AudioEvent& e : device.Events()) kinds.push_back(e.Kind);
    return kinds;
  }
};

TEST_F(VirtualDevice, PositionFollowsTheClockAndSeeksAreRecorded) {
  source->SetClip(Constant("theme", 0.1f, 2.0));
  source->Play();
  device.Advance(0.5);
  EXPECT_NEAR(source->Time(), 0.5, 1e-9);
  EXPECT_NEAR(device.Time(), 0.5, 1e-9);

  std::vector<PlayingSound> now = device.PlayingNow();
  ASSERT_EQ(now.size(), 1u);
  EXPECT_EQ(now[0].Source, "channel");
  EXPECT_EQ(now[0].Clip, "theme");
  EXPECT_NEAR(now[0].Position, 0.5, 1e-9);

  // The seek happens at clock 0.5 and moves the source from 0.5 to 1.5, so another 0.25 s ends at
  // 1.75. The event keeps the clock time apart from the two clip positions.
  source->SetTime(1.5);
  device.Advance(0.25);
  EXPECT_NEAR(source->Time(), 1.75, 1e-9);

  const std::vector<AudioEvent> events = device.Events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].Kind, Kind::Seek);
  EXPECT_EQ(events[1].Clip, "theme");
  EXPECT_NEAR(events[1].Time, 0.5, 1e-9);
  EXPECT_NEAR(events[1].From, 0.5, 1e-9);
  EXPECT_NEAR(events[1].To, 1.5, 1e-9);
}

TEST_F(VirtualDevice, SeeksAreClampedToTheClip) {
  source->SetClip(Constant("short", 0.1f, 1.0));
  // The source has not been played, so this also shows that a stopped source can be moved. Asking
  // for 9.0 in a one-second clip gives 1.0, the end itself.
  for (const auto& [asked, expected] : std::vector<std::pair<double, double>>{{-3.0, 0.0}, {0.4, 0.4}, {9.0, 1.0}}) {
    source->SetTime(asked);
    EXPECT_NEAR(source->Time(), expected, 1e-9) << asked;
  }
  // Seeking without a clip does nothing and records nothing.
  auto bare = mixer.CreateSource("bare");
  // Clears what the seeks above may have logged, so the empty check speaks for the bare source
  // alone.
  device.ClearEvents();
  bare->SetTime(1.0);
  EXPECT_EQ(bare->Time(), 0.0);
  EXPECT_TRUE(device.Events().empty());
}

TEST_F(VirtualDevice, ManySmallStepsAddUpToOneBigOne) {
  source->SetClip(Constant("tick", 0.1f, 3.0));
  source->Play();
  // A step of 1/60 s is 800 frames. The tolerance is far smaller than a frame, so losing even one
  // to rounding over the 60 steps would fail.
  for (int i = 0; i < 60; ++i) device.Advance(1.0 / 60);
  EXPECT_NEAR(device.Time(), 1.0, 1e-9);
  EXPECT_NEAR(source->Time(), 1.0, 1e-9);
  for (int i = 0; i < 10; ++i) device.Advance(0.1);
  EXPECT_NEAR(source->Time(), 2.0, 1e-9);
}

TEST_F(VirtualDevice, LoopingClipWrapsAroundAndKeepsPlaying) {
  source->SetClip(Constant("ambience", 0.2f, 1.0));
  source->SetLoop(true);
  source->Play();
  device.SetCapture(true);
  // A single step crosses the end twice, at 1.0 and 2.0, and stops 0.25 s into the third pass. The
  // wraps must be found inside the step, not just at its end.
  device.Advance(2.25);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(source->Time(), 0.25, 1e-9);
  EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::Start, Kind::Loop, Kind::Loop}));
  const std::vector<AudioEvent> events = device.Events();
  EXPECT_NEAR(events[1].Time, 1.0, Frame / 2);
  EXPECT_NEAR(events[2].Time, 2.0, Frame / 2);
  // No gap at the seam.
  for (float sample : device.Captured()) ASSERT_FLOAT_EQ(sample, 0.2f);
}

TEST_F(VirtualDevice, NonLoopingClipStopsAtItsEndWithAStopEvent) {
  source->SetClip(Constant("door", 0.3f, 1.0));
  source->Play();
  device.SetCapture(true);
  device.Advance(1.5);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_FALSE(source->IsPaused());
  // Reaching the end rewinds the source, so it does not stay at 1.0.
  EXPECT_EQ(source->Time(), 0.0);
  EXPECT_TRUE(device.PlayingNow().empty());

  const std::vector<AudioEvent> events = device.Events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].Kind, Kind::Stop);
  EXPECT_TRUE(events[1].AtEnd);
  EXPECT_EQ(events[1].Clip, "door");
  EXPECT_NEAR(events[1].Time, 1.0, Frame / 2);

  const std::vector<float>& out = device.Captured();
  // 1.5 s is 72000 stereo frames. Frame 47999 is the clip's last and frame 48000 the first silent
  // one; doubling the frame number gives its left sample.
  ASSERT_EQ(out.size(), 2u * 72000);
  EXPECT_FLOAT_EQ(out[2 * 47999], 0.3f);
  EXPECT_EQ(out[2 * 48000], 0.0f);
  EXPECT_EQ(out.back(), 0.0f);

  // Play again starts over from the beginning.
  source->Play();
  device.Advance(0.1);
  EXPECT_NEAR(source->Time(), 0.1, 1e-9);
}

TEST_F(VirtualDevice, ClipEndingExactlyAtTheStepIsOverAfterIt) {
  source->SetClip(Constant("blip", 0.3f, 0.25));
  source->Play();
  // The clip and the step are both 12000 frames long. The stop has to be logged in this step
  // rather than at the start of the next one.
  device.Advance(0.25);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::Start, Kind::Stop}));
}

TEST_F(VirtualDevice, PauseHoldsThePositionAndSilencesTheSource) {
  source->SetClip(Constant("voice", 0.5f, 2.0));
  source->Play();
  device.Advance(0.3);
  source->Pause();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_TRUE(source->IsPaused());

  // Capture begins only after the pause, so the buffer holds no earlier sound and must be pure
  // silence.
  device.SetCapture(true);
  device.Advance(1.0);
  EXPECT_NEAR(source->Time(), 0.3, 1e-9);
  for (float sample : device.Captured()) ASSERT_EQ(sample, 0.0f);
  // A paused source is still listed, with its flag set; one that has stopped is not.
  ASSERT_EQ(device.PlayingNow().size(), 1u);
  EXPECT_TRUE(device.PlayingNow()[0].Paused);

  source->UnPause();
  EXPECT_TRUE(source->IsPlaying());
  device.Advance(0.2);
  EXPECT_NEAR(source->Time(), 0.5, 1e-9);
  // Pausing twice or unpausing a playing source changes nothing.
  source->UnPause();
  source->Pause();
  source->Pause();
  // Four entries for six calls: the UnPause on a playing source and the second Pause leave no
  // trace.
  EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::Start, Kind::Pause, Kind::UnPause, Kind::Pause}));
  // Stop from pause rewinds.
  source->Stop();
  EXPECT_FALSE(source->IsPaused());
  EXPECT_EQ(source->Time(), 0.0);
}

TEST_F(VirtualDevice, EventLogNamesClipsSourcesAndTimes) {
  auto music = mixer.CreateSource("music");
  music->SetClip(Constant("march", 0.1f, 5.0));
  source->SetClip(Constant("whistle", 0.1f, 5.0));
  music->Play();
  device.Advance(0.5);
  source->Play();
  device.Advance(0.5);
  music->SetTime(3.0);
  source->Pause();
  device.Advance(1.0);
  source->UnPause();
  music->Stop();
  source->Play();  // already playing: restarts from the top

  // From is the position before the event and To the one after it. A pause leaves them equal and a
  // stop sets To to 0.
  struct Expected {
    AudioEventKind Event;
    const char* Source;
    const char* Clip;
    double Time;
    double From;
    double To;
  };
  // Music starts at 0 and the whistle at 0.5. At clock 1.0 music jumps from 1.0 to 3.0, and the
  // whistle pauses 0.5 s into its clip. One second later music stands at 4.0 when it is stopped.
  // Playing the whistle again gives two entries at clock 2.0, a stop from 0.5 and then a new
  // start.
  const std::vector<Expected> expected = {
      {Kind::Start, "music", "march", 0.0, 0.0, 0.0},      {Kind::Start, "channel", "whistle", 0.5, 0.0, 0.0},
      {Kind::Seek, "music", "march", 1.0, 1.0, 3.0},       {Kind::Pause, "channel", "whistle", 1.0, 0.5, 0.5},
      {Kind::UnPause, "channel", "whistle", 2.0, 0.5, 0.5}, {Kind::Stop, "music", "march", 2.0, 4.0, 0.0},
      {Kind::Stop, "channel", "whistle", 2.0, 0.5, 0.0},   {Kind::Start, "channel", "whistle", 2.0, 0.0, 0.0},
  };
  const std::vector<AudioEvent> events = device.Events();
  ASSERT_EQ(events.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(events[i].Kind, expected[i].Event);
    EXPECT_EQ(events[i].Source, expected[i].Source);
    EXPECT_EQ(events[i].Clip, expected[i].Clip);
    EXPECT_NEAR(events[i].Time, expected[i].Time, 1e-9);
    EXPECT_NEAR(events[i].From, expected[i].From, 1e-9);
    EXPECT_NEAR(events[i].To, expected[i].To, 1e-9);
    // The stops here come from calls, not from a clip running out.
    EXPECT_FALSE(events[i].AtEnd);
  }
}

TEST_F(VirtualDevice, ChangingOrLackingAClip) {
  source->SetClip(Constant("first", 0.1f, 1.0));
  source->Play();
  device.Advance(0.4);
  // Swapping the clip of a playing source stops and rewinds it; the new clip waits for its own
  // Play.
  source->SetClip(Constant("second", 0.1f, 1.0));
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(source->Time(), 0.0);
  EXPECT_EQ(source->Clip()->Name(), "second");

  // An empty clip (a sound that failed to load) never starts.
  source->SetClip(AudioClip::Empty("missing"));
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
  source->SetClip(nullptr);
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
  // The one stop comes from the clip change. Play on an empty clip or on none adds no start.
  EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::Start, Kind::Stop}));
}

TEST_F(VirtualDevice, VolumeChangesWhilePlayingGlideInAStraightLine) {
  source->SetClip(Constant("pad", 0.5f, 1.0));
  source->Play();
  // The source has to be playing already when the volume changes, because a stopped one takes the
  // new value without a glide.
  device.Advance(0.1);
  source->SetVolume(0.0f);
  device.SetCapture(true);
  // The extra 100 frames show that the level stays at zero once the glide is over.
  device.AdvanceFrames(Mixer::VolumeRampFrames + 100);
  const std::vector<float>& out = device.Captured();
  const float step = 0.5f / Mixer::VolumeRampFrames;
  for (int i = 0; i < Mixer::VolumeRampFrames; ++i) {
    // The first frame has already moved by one step, hence i + 1, so the last frame of the ramp
    // reaches exactly zero.
    ASSERT_NEAR(out[static_cast<std::size_t>(2 * i)], 0.5f - step * static_cast<float>(i + 1), 1e-5f) << i;
    ASSERT_EQ(out[static_cast<std::size_t>(2 * i)], out[static_cast<std::size_t>(2 * i + 1)]);
  }
  for (std::size_t i = 2 * Mixer::VolumeRampFrames; i < out.size(); ++i) ASSERT_EQ(out[i], 0.0f) << i;
  EXPECT_EQ(source->Volume(), 0.0f);
  // A stopped source takes its volume at once: the next play starts at full level.
  source->Stop();
  source->SetVolume(0.8f);
  source->Play();
  // Empties the buffer but leaves capture on, so index 0 is the first frame of the new play: 0.5 *
  // 0.8 = 0.4.
  device.ClearCapture();
  device.AdvanceFrames(1);
  EXPECT_FLOAT_EQ(device.Captured()[0], 0.4f);
}

TEST_F(VirtualDevice, VolumeIsClampedAndAppliedToTheOutput) {
  source->SetClip(Constant("hum", 0.5f, 1.0));
  // Set before Play, so even the first frame is at 0.5 * 0.25 = 0.125.
  source->SetVolume(0.25f);
  source->Play();
  device.SetCapture(true);
  device.Advance(0.01);
  for (float sample : device.Captured()) ASSERT_FLOAT_EQ(sample, 0.125f);
  source->SetVolume(3.0f);
  // No audio is mixed between setting and reading, so Volume gives the clamped target and not the
  // level the glide has reached.
  EXPECT_EQ(source->Volume(), 1.0f);
  source->SetVolume(-1.0f);
  EXPECT_EQ(source->Volume(), 0.0f);
}

}  // namespace
}  // namespace Quorvane::Engine

namespace Quorvane::Engine {
namespace {

TEST(VirtualDeviceLog, LongRunsKeepOnlyTheNewestEvents) {
  Mixer mixer;
  VirtualAudioDevice device(mixer);
  auto source = mixer.CreateSource("buzz");
  // Eight frames long and looping: a Loop event every eight output frames.
  source->SetClip(AudioClip::FromSamples("grain", 1, 48000, std::vector<float>(8, 0.1f)));
  source->SetLoop(true);
  source->Play();
  // One loop every eight frames gives MaxEvents + 5000 loop events on top of the start, well past
  // the limit.
  device.AdvanceFrames(8 * static_cast<std::int64_t>(Mixer::MaxEvents + 5000));
  const std::vector<AudioEvent> events = device.Events();
  EXPECT_LE(events.size(), Mixer::MaxEvents);
  // The lower bound leaves room for dropping old entries in batches, but not for emptying most of
  // the log.
  EXPECT_GT(events.size(), Mixer::MaxEvents / 2);
  EXPECT_EQ(events.back().Kind, AudioEventKind::Loop);
  // The run is a whole number of clip lengths, so the last wrap falls on the very end of the
  // advance and must still be in the log.
  EXPECT_NEAR(events.back().Time, device.Time(), 1e-9);
}

}  // namespace
}  // namespace Quorvane::Engine
