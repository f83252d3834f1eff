/*
 * Runs the audio system end to end: on the virtual backend, through a failed device open, across a
 * second initialisation, and with a real device writing to disk. Environment variables pick the
 * SDL driver, so each test that uses them sets them before the device is opened. Playback is
 * checked through source positions, the virtual event log or the mixer clock. The disk test goes
 * further and reads back the samples the driver received.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <cstdlib>
#include <optional>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace Quorvane::Engine {
namespace {

using namespace AudioTest;

// Sets an environment variable for one test and puts the old value back afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : _name(name) {
    // The old value is copied into a string before setenv runs, because the pointer from getenv
    // may go stale once the variable changes.
    if (const char* old = std::getenv(name)) _old = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (_old) ::setenv(_name, _old->c_str(), 1);
    else ::unsetenv(_name);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; the string literals used here
  // do.
  const char* _name;
  // Stays empty when the variable was not set, which the destructor needs to tell apart from a
  // variable set to an empty string.
  std::optional<std::string> _old;
};

TEST(AudioSystem, VirtualBackendMovesWithTheFrameClock) {
  AudioSystem audio;
  audio.Initialize(AudioBackendKind::Virtual);
  ASSERT_TRUE(audio.IsInitialized());
  EXPECT_EQ(audio.Backend(), AudioBackendKind::Virtual);
  ASSERT_NE(audio.Virtual(), nullptr);
  EXPECT_EQ(audio.Device(), nullptr);

  auto source = audio.CreateSource("SFX Source 0");
  source->SetClip(Constant("click", 0.1f, 1.0));
  source->Play();
  // 30 frames of 1/60 s make 0.5 s, half of the one-second clip, so the source is still playing
  // and the log holds a single event from Play.
  for (int frame = 0; frame < 30; ++frame) audio.Update(1.0 / 60);
  EXPECT_NEAR(source->Time(), 0.5, 1e-9);
  ASSERT_EQ(audio.Virtual()->Events().size(), 1u);
  EXPECT_EQ(audio.Virtual()->Events()[0].Source, "SFX Source 0");
}

TEST(AudioSystem, SdlWithoutARealDeviceFallsBackToVirtual) {
  for (const char* driver : {"dummy", "no-such-driver"}) {
    SCOPED_TRACE(driver);
    // Must come before Initialize, since SDL reads the driver name when audio starts. Being
    // declared before the audio system, it also restores the variable after that system is
    // destroyed.
    ScopedEnv env("SDL_AUDIODRIVER", driver);
    CaptureLogSink log;
    AudioSystem audio;
    audio.Initialize(AudioBackendKind::Sdl);
    EXPECT_EQ(audio.Backend(), AudioBackendKind::Virtual);
    ASSERT_NE(audio.Virtual(), nullptr);
    EXPECT_EQ(audio.Device(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Audio device could not be opened"));
    // And the fallback really plays.
    auto source = audio.CreateSource();
    source->SetClip(Constant("tone", 0.1f, 1.0));
    source->Play();
    audio.Update(0.25);
    EXPECT_NEAR(source->Time(), 0.25, 1e-9);
  }
}

TEST(AudioSystem, ReinitialisingKeepsSourcesAndClipsFollowTheOutputRate) {
  TempFolder temp;
  const std::string path = temp.File("wind.wav");
  // Half a second at 48000 Hz is 24000 frames. Loaded into a 44100 Hz mixer the clip must come out
  // as 22050 frames, the same half second.
  ASSERT_TRUE(WriteSound(path, SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1, 48000, Sine(1, 48000, 0.5, 200.0, 0.3f)));

  AudioSystem audio;
  audio.Initialize(AudioBackendKind::Virtual, 44100);
  EXPECT_EQ(audio.GetMixer().OutputRate(), 44100);
  AudioClipPtr fromFile = audio.LoadClip(path);
  const std::string bytes = ReadBytes(path);
  // The span only views the string, so bytes has to stay alive through the call. This overload
  // takes the clip name as an argument, while the other one gets "wind" from the file name without
  // its extension.
  AudioClipPtr fromBytes = audio.LoadClip("wind", std::as_bytes(std::span<const char>(bytes.data(), bytes.size())));
  for (const AudioClipPtr& clip : {fromFile, fromBytes}) {
    EXPECT_EQ(clip->SampleRate(), 44100);
    EXPECT_EQ(clip->FrameCount(), 22050);
    EXPECT_EQ(clip->Name(), "wind");
  }

  auto source = audio.CreateSource();
  source->SetClip(fromFile);
  source->SetLoop(true);
  source->Play();
  audio.Update(0.1);
  // The second call gives no rate and lands on 48000. The source made under the old rate has to
  // carry on from 0.1 s, so 0.2 s more brings it to 0.3 s.
  audio.Initialize(AudioBackendKind::Virtual);
  EXPECT_EQ(audio.GetMixer().OutputRate(), 48000);
  EXPECT_TRUE(source->IsPlaying());
  // A 44.1 kHz clip on a 48 kHz output still plays in real time.
  audio.Update(0.2);
  EXPECT_NEAR(source->Time(), 0.3, 1e-4);
}

TEST(SdlAudioDevice, FeedsMixedFloatStereoToTheDriver) {
  TempFolder temp;
  const std::string out = temp.File("device.raw");
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  ScopedEnv file("SDL_DISKAUDIOFILE", out);
  ScopedEnv delay("SDL_DISKAUDIODELAY", "0");

  Mixer mixer;
  auto source = mixer.CreateSource();
  // Left 0.25, right -0.5, for a second.
  std::vector<float> samples(2 * 48000);
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = i % 2 == 0 ? 0.25f : -0.5f;
  source->SetClip(AudioClip::FromSamples("lr", 2, 48000, samples));
  // Looping keeps the signal going however long the wait below takes, so silence after the clip's
  // end cannot reach the file.
  source->SetLoop(true);
  source->Play();

  // Declared after the mixer so that it is destroyed first, even when an assertion leaves the test
  // early.
  SdlAudioDevice device;
  if (!device.Open(mixer, 48000, 512, true)) GTEST_SKIP() << "SDL has no disk driver here: " << device.LastError();
  EXPECT_LE(device.BufferFrames(), 512);
  EXPECT_LT(device.Latency(), 0.030);
  EXPECT_EQ(mixer.OutputRate(), device.Rate());
  // The clock moves only when the driver asks for audio, so the deadline stops a stalled driver
  // from hanging the test.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (mixer.Clock() < 0.1 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // Closing first ends the driver's writing, so the clock and the file no longer change while they
  // are checked.
  device.Close();
  EXPECT_FALSE(device.IsOpen());
  ASSERT_GE(mixer.Clock(), 0.1);

  const std::string raw = ReadBytes(out);
  ASSERT_GE(raw.size(), 2 * sizeof(float) * 512);
  // Integer division drops a trailing partial float, and copying with memcpy avoids reading the
  // char buffer through a float pointer.
  std::vector<float> written(raw.size() / sizeof(float));
  std::memcpy(written.data(), raw.data(), written.size() * sizeof(float));
  for (std::size_t i = 0; i + 1 < written.size(); i += 2) {
    ASSERT_FLOAT_EQ(written[i], 0.25f) << i;
    ASSERT_FLOAT_EQ(written[i + 1], -0.5f) << i;
  }
}

}  // namespace
}  // namespace Quorvane::Engine
