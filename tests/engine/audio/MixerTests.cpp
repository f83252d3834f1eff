/*
 * Pulls blocks straight out of a mixer, with no device involved, and compares them with values
 * worked out by hand. Sources are created by the mixer, given a clip and started; their samples
 * are then summed, scaled and soft-clipped into interleaved stereo. Playback moves only as frames
 * are mixed, which makes the end of a clip exact to the frame. The last tests cover how long
 * sources and mixer live, and mixing on a second thread.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/audio/Mixer.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace Quorvane::Engine {
namespace {

using namespace AudioTest;

std::vector<float> MixFrames(Mixer& mixer, int frames) {
  // The buffer starts at 123 so that a frame Mix skips, or adds to instead of overwriting, gives a
  // value no test expects.
  std::vector<float> out(static_cast<std::size_t>(frames) * 2, 123.0f);
  mixer.Mix(out.data(), frames);
  return out;
}

struct Voice {
  float Value;
  float Volume;
};

// Expected holds for both output sides, since the clips are mono: the sum of value times volume,
// times the master gain.
struct SumCase {
  const char* What;
  std::vector<Voice> Voices;
  float Master;
  float Expected;
};

TEST(MixerSum, SourcesAddWithTheirVolumesAndTheMasterGain) {
  // With two sources, 0.25 * 1 + 0.125 * 0.5 = 0.3125; with the master at half, (0.5 + 0.25) * 0.5
  // = 0.375. The totals stay below the soft-clip knee, which would otherwise bend them.
  const std::vector<SumCase> cases = {
      {"silence without sources", {}, 1.0f, 0.0f},
      {"one source", {{0.25f, 1.0f}}, 1.0f, 0.25f},
      {"two sources, one at half volume", {{0.25f, 1.0f}, {0.125f, 0.5f}}, 1.0f, 0.3125f},
      {"opposite signs cancel", {{0.5f, 1.0f}, {-0.5f, 1.0f}}, 1.0f, 0.0f},
      {"master halves the sum", {{0.5f, 1.0f}, {0.25f, 1.0f}}, 0.5f, 0.375f},
      {"muted source adds nothing", {{0.5f, 0.0f}, {0.25f, 1.0f}}, 1.0f, 0.25f},
  };
  for (const SumCase& c : cases) {
    SCOPED_TRACE(c.What);
    Mixer mixer;
    mixer.SetMasterGain(c.Master);
    // Holds the sources until the mix is done, because a source whose last handle goes away drops
    // out of the mixer.
    std::vector<AudioSourcePtr> sources;
    for (const Voice& v : c.Voices) {
      auto source = mixer.CreateSource();
      source->SetClip(Constant("dc", v.Value, 0.1));
      source->SetVolume(v.Volume);
      source->Play();
      sources.push_back(source);
    }
    for (float sample : MixFrames(mixer, 256)) ASSERT_FLOAT_EQ(sample, c.Expected);
  }
}

TEST(MixerSum, StereoKeepsItsSidesAndMonoGoesToBoth) {
  Mixer mixer;
  auto stereo = mixer.CreateSource("stereo");
  stereo->SetClip(AudioClip::FromSamples("lr", 2, 48000, {0.1f, -0.2f, 0.3f, -0.4f, 0.5f, -0.6f}));
  stereo->Play();
  auto mono = mixer.CreateSource("mono");
  mono->SetClip(AudioClip::FromSamples("m", 1, 48000, {0.05f, 0.05f, 0.05f}));
  mono->SetVolume(0.5f);
  mono->Play();
  const std::vector<float> out = MixFrames(mixer, 4);
  // The mono clip adds 0.05 * 0.5 = 0.025 to both sides, so the first frame is 0.1 + 0.025 and
  // -0.2 + 0.025. Both clips have three frames, which leaves the fourth silent.
  const std::vector<float> expected = {0.125f, -0.175f, 0.325f, -0.375f, 0.525f, -0.575f, 0.0f, 0.0f};
  ASSERT_EQ(out.size(), expected.size());
  for (std::size_t i = 0; i < out.size(); ++i) EXPECT_FLOAT_EQ(out[i], expected[i]) << "sample " << i;
  EXPECT_FALSE(stereo->IsPlaying());
  EXPECT_FALSE(mono->IsPlaying());
}

TEST(MixerClipping, QuietSamplesPassAndLoudOnesStayBelowFullScale) {
  EXPECT_EQ(Mixer::SoftClip(0.0f), 0.0f);
  EXPECT_EQ(Mixer::SoftClip(0.5f), 0.5f);
  EXPECT_EQ(Mixer::SoftClip(-Mixer::SoftClipKnee), -Mixer::SoftClipKnee);
  float previous = Mixer::SoftClipKnee;
  // Growing by a tenth per step covers the curve closely near the knee and still reaches far into
  // overload.
  for (float x = Mixer::SoftClipKnee + 0.01f; x < 40.0f; x *= 1.1f) {
    const float y = Mixer::SoftClip(x);
    // Rises until float precision saturates it at full scale.
    if (x < 2.0f) EXPECT_GT(y, previous) << x;
    else EXPECT_GE(y, previous) << x;
    EXPECT_LE(y, 1.0f) << x;
    // The curve must be odd, or loud sounds would gain a constant offset.
    EXPECT_FLOAT_EQ(Mixer::SoftClip(-x), -y);
    previous = y;
  }
  // No step at the knee.
  EXPECT_NEAR(Mixer::SoftClip(Mixer::SoftClipKnee + 1e-4f), Mixer::SoftClipKnee + 1e-4f, 1e-5f);
  // A NaN has to become silence here, since it would otherwise spread through the sum to the
  // output.
  EXPECT_EQ(Mixer::SoftClip(std::nanf("")), 0.0f);

  Mixer mixer;
  std::vector<AudioSourcePtr> sources;
  // Ten sources at 1.0 and ten at 0.9 sum to 19, far beyond full scale, and the output must still
  // sit between 0.99 and 1.
  for (int i = 0; i < 20; ++i) {
    sources.push_back(mixer.CreateSource());
    sources.back()->SetClip(Constant("loud", i % 2 == 0 ? 1.0f : 0.9f, 0.05));
    sources.back()->Play();
  }
  for (float sample : MixFrames(mixer, 512)) {
    ASSERT_LE(std::fabs(sample), 1.0f);
    ASSERT_GT(sample, 0.99f);
  }
}

TEST(MixerRate, ClipsAtAnotherRateOrPitchPlayForTheRightTime) {
  struct Case {
    const char* What;
    int ClipRate;
    float Pitch;
    // Equals 1000 * 48000 / (ClipRate * Pitch): a 24000 Hz clip at pitch 1 takes 2000 output
    // frames, and at pitch 2 it takes 1000.
    int FramesToEnd;  // output frames at 48 kHz until a 1000-frame clip is over
  };
  for (const Case c : {Case{"same rate", 48000, 1.0f, 1000}, Case{"half rate", 24000, 1.0f, 2000},
                       Case{"double pitch", 48000, 2.0f, 500}, Case{"half rate at double pitch", 24000, 2.0f, 1000}}) {
    SCOPED_TRACE(c.What);
    Mixer mixer;
    auto source = mixer.CreateSource();
    source->SetClip(AudioClip::FromSamples("ramp", 1, c.ClipRate, std::vector<float>(1000, 0.25f)));
    source->SetPitch(c.Pitch);
    source->Play();
    // Stopping one frame short and then mixing a single frame pins the end exactly. At half rate
    // the last frame of this block reads clip position 999, the final sample, which must still be
    // at full level.
    const std::vector<float> out = MixFrames(mixer, c.FramesToEnd - 1);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(out.back(), 0.25f);
    MixFrames(mixer, 1);
    EXPECT_FALSE(source->IsPlaying());
  }
}

TEST(MixerRate, HalfRateClipIsInterpolatedBetweenItsSamples) {
  Mixer mixer;
  auto source = mixer.CreateSource();
  source->SetClip(AudioClip::FromSamples("steps", 1, 24000, {0.0f, 0.4f, 0.2f, 0.2f}));
  source->Play();
  const std::vector<float> out = MixFrames(mixer, 6);
  const std::vector<float> left = {out[0], out[2], out[4], out[6], out[8], out[10]};
  // At half rate output frame n reads clip position n / 2. Frame 1 falls between 0.0 and 0.4 and
  // gives 0.2; frame 3 falls between 0.4 and 0.2 and gives 0.3.
  const std::vector<float> expected = {0.0f, 0.2f, 0.4f, 0.3f, 0.2f, 0.2f};
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_FLOAT_EQ(left[i], expected[i]) << i;
}

TEST(MixerSources, LifetimeOfSourcesAndMixerIsIndependent) {
  auto mixer = std::make_unique<Mixer>();
  auto kept = mixer->CreateSource("kept");
  {
    // The mixer does not keep a source alive: when this handle leaves its scope the source
    // disappears, although it was still playing.
    auto dropped = mixer->CreateSource("dropped");
    EXPECT_EQ(mixer->SourceCount(), 2u);
    dropped->SetClip(Constant("x", 0.5f, 0.1));
    dropped->Play();
  }
  // The dropped source no longer sounds.
  EXPECT_EQ(mixer->SourceCount(), 1u);
  for (float sample : MixFrames(*mixer, 64)) ASSERT_EQ(sample, 0.0f);

  kept->SetClip(Constant("y", 0.5f, 0.1));
  kept->Play();
  // The source is playing at this point, so its later calls must work without reaching into the
  // destroyed mixer.
  mixer.reset();
  // A source outliving its mixer is inert but safe to use.
  kept->SetTime(0.05);
  EXPECT_NEAR(kept->Time(), 0.05, 1e-9);
  kept->Stop();
  EXPECT_FALSE(kept->IsPlaying());
}

TEST(MixerThreads, MainThreadSeesConsistentStateWhileTheDeviceMixes) {
  Mixer mixer;
  auto source = mixer.CreateSource("music");
  auto clip = Constant("loop", 0.1f, 0.5);
  source->SetClip(clip);
  source->SetLoop(true);
  source->Play();
  std::atomic<bool> done{false};
  std::thread device([&] {
    std::vector<float> block(2 * 256);
    while (!done) mixer.Mix(block.data(), 256);
  });
  // Keep at it until the device thread has mixed a good while (several wraps of the loop).
  for (int i = 0; i < 2000 || mixer.Clock() < 2.0; ++i) {
    const AudioSource::State state = source->Snapshot();
    ASSERT_TRUE(state.Playing);
    ASSERT_GE(state.Time, 0.0);
    // A position equal to the length would mean the snapshot caught the loop before it wrapped.
    ASSERT_LT(state.Time, clip->Length());
    if (i % 100 == 0) source->SetTime(0.25);
    if (i % 250 == 0) {
      // Both calls come from this thread, so the snapshot above cannot fall between them and must
      // report a playing source.
      source->Pause();
      source->UnPause();
    }
  }
  // The flag has to be set before join, since the device thread leaves its loop only when it sees
  // it.
  done = true;
  device.join();
  EXPECT_GE(mixer.Clock(), 2.0);
}

}  // namespace
}  // namespace Quorvane::Engine
