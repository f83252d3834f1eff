/*
 * Checks how sound data becomes an AudioClip: decoding from files and memory, building from raw
 * samples, and converting to another rate. Most cases write a generated sine to a temporary
 * folder, load it back and compare shape, length and samples. Input that cannot be used gives an
 * empty clip and a warning, not a null pointer, so callers can use the result directly.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/base/Log.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace Quorvane::Engine {
namespace {

using namespace AudioTest;

struct WavCase {
  const char* Name;
  int Channels;
  int Rate;
  double Seconds;
};

class WavDecode : public ::testing::TestWithParam<WavCase> {};

TEST_P(WavDecode, KeepsEverySampleAndTheLength) {
  const WavCase c = GetParam();
  TempFolder temp;
  const std::string path = temp.File(std::string(c.Name) + ".wav");
  const std::vector<float> samples = Sine(c.Channels, c.Rate, c.Seconds, 440.0, 0.5f);
  // Float samples are stored without rounding, which is what allows the exact comparison at the
  // end.
  ASSERT_TRUE(WriteSound(path, SF_FORMAT_WAV | SF_FORMAT_FLOAT, c.Channels, c.Rate, samples));

  AudioClipPtr clip = AudioClip::LoadFile(path);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->Name(), c.Name);
  EXPECT_EQ(clip->Channels(), c.Channels);
  EXPECT_EQ(clip->SampleRate(), c.Rate);
  // Samples are interleaved, so frames are samples divided by channels: door has 2 x 66150 samples
  // and 66150 frames.
  EXPECT_EQ(clip->FrameCount(), static_cast<std::int64_t>(samples.size()) / c.Channels);
  // Half a frame is the most that rounding the duration to whole frames can cost.
  EXPECT_NEAR(clip->Length(), c.Seconds, 0.5 / c.Rate);
  EXPECT_EQ(clip->Samples(), samples);
}

// Each case name serves as file name, clip name and test suffix, and googletest allows only
// letters, digits and underscores in a suffix.
INSTANTIATE_TEST_SUITE_P(Formats, WavDecode,
                         ::testing::Values(WavCase{"click", 1, 48000, 0.25}, WavCase{"door", 2, 44100, 1.5},
                                           WavCase{"chime", 1, 22050, 0.1}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(AudioClipDecode, OggVorbisFromFileAndFromMemory) {
  TempFolder temp;
  const std::string path = temp.File("footstep.ogg");
  const std::vector<float> samples = Sine(2, 48000, 0.5, 440.0, 0.5f);
  ASSERT_TRUE(WriteSound(path, SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 48000, samples));

  AudioClipPtr fromFile = AudioClip::LoadFile(path);
  AudioClipPtr fromMemory = AudioClip::LoadMemory("footstep", ReadBytes(path));
  for (const AudioClipPtr& clip : {fromFile, fromMemory}) {
    ASSERT_FALSE(clip->IsEmpty());
    EXPECT_EQ(clip->Name(), "footstep");
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->SampleRate(), 48000);
    EXPECT_NEAR(clip->Length(), 0.5, 0.005);
    // Lossy, but the tone is there at its level in both channels: a sine of 0.5 has an RMS of 0.354.
    EXPECT_NEAR(Rms(clip->Samples(), 2, 0), 0.354, 0.02);
    EXPECT_NEAR(Rms(clip->Samples(), 2, 1), 0.354, 0.02);
  }
  // Vorbis loses detail against the source, but decoding the same bytes twice must give identical
  // samples.
  EXPECT_EQ(fromFile->Samples(), fromMemory->Samples());
}

TEST(AudioClipDecode, MemoryWavMatchesTheFile) {
  TempFolder temp;
  const std::string path = temp.File("bell.wav");
  // Writing 16-bit samples rounds the sine, so the two loads are compared with each other and not
  // with the source.
  ASSERT_TRUE(WriteSound(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 44100, Sine(1, 44100, 0.2, 880.0, 0.8f)));
  AudioClipPtr fromFile = AudioClip::LoadFile(path);
  AudioClipPtr fromMemory = AudioClip::LoadMemory("bell", ReadBytes(path));
  // 0.2 seconds at 44100 Hz are 8820 frames.
  ASSERT_EQ(fromFile->FrameCount(), 8820);
  EXPECT_EQ(fromMemory->FrameCount(), 8820);
  EXPECT_EQ(fromFile->Samples(), fromMemory->Samples());
}

TEST(AudioClipDecode, BadInputGivesAnEmptyClipAndAWarning) {
  TempFolder temp;
  const std::string missing = temp.File("nothing-here.wav");
  const std::string text = temp.File("notes.wav");
  { std::ofstream(text) << "these are not the samples you are looking for"; }
  const std::string wavPath = temp.File("cut.wav");
  ASSERT_TRUE(WriteSound(wavPath, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 48000, Sine(1, 48000, 0.1, 440.0, 0.5f)));
  // Twenty bytes hold the 12-byte RIFF header and the 8-byte head of the next chunk, but no format
  // fields and no samples.
  const std::string headerOnly = ReadBytes(wavPath).substr(0, 20);

  struct Case {
    const char* What;
    // Kept as a function so that the load runs inside the loop, after the log sink of its own case
    // is in place.
    std::function<AudioClipPtr()> Load;
    const char* Mentions;
  };
  const std::vector<Case> cases = {
      {"missing file", [&] { return AudioClip::LoadFile(missing); }, "nothing-here.wav"},
      {"text file", [&] { return AudioClip::LoadFile(text); }, "notes.wav"},
      {"folder", [&] { return AudioClip::LoadFile(temp.File("")); }, "is missing"},
      {"garbage bytes", [&] { return AudioClip::LoadMemory("garbage", std::string_view("RIFFnonsense")); }, "garbage"},
      {"no bytes", [&] { return AudioClip::LoadMemory("void", std::string_view()); }, "void"},
      {"cut header", [&] { return AudioClip::LoadMemory("cut", headerOnly); }, "cut"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    CaptureLogSink log;
    AudioClipPtr clip = c.Load();
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->IsEmpty());
    EXPECT_EQ(clip->Length(), 0.0);
    // Exactly one warning, so a failure is not reported again by an outer layer.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, c.Mentions));
  }
}

TEST(AudioClipResample, SineKeepsItsPitchAndDuration) {
  const std::vector<float> source = Sine(2, 44100, 0.5, 1000.0, 0.5f);
  AudioClipPtr clip = AudioClip::FromSamples("tone", 2, 44100, source);
  AudioClipPtr at48 = clip->Resampled(48000);
  EXPECT_EQ(at48->SampleRate(), 48000);
  EXPECT_EQ(at48->Channels(), 2);
  // 22050 source frames x 48000 / 44100 give 24000, the same half second.
  EXPECT_EQ(at48->FrameCount(), 24000);
  EXPECT_NEAR(at48->Length(), clip->Length(), 1.0 / 48000);
  double worst = 0;
  // The last two frames lie past the final source frame, where nothing is known to interpolate.
  for (std::int64_t f = 0; f < at48->FrameCount() - 2; ++f) {
    // The tone is computed afresh at the new rate: frame f lies at f / 48000 seconds. Any drift in
    // pitch would grow along the clip and show up in the worst error.
    const double expected = 0.5 * std::sin(2.0 * std::numbers::pi * 1000.0 * static_cast<double>(f) / 48000.0);
    worst = std::max(worst, std::fabs(at48->Sample(f, 0) - expected));
    // The second channel carries the tone with its sign flipped, hence the plus. Swapped or mixed
    // channels would give a large error here.
    worst = std::max(worst, std::fabs(at48->Sample(f, 1) + expected));
  }
  EXPECT_LT(worst, 0.002);
  // Asking for the rate the clip already has must return the samples unchanged, with no
  // interpolation error.
  EXPECT_EQ(clip->Resampled(44100)->Samples(), source);
}

TEST(AudioClipResample, LoadingAtATargetRateConverts) {
  TempFolder temp;
  const std::string path = temp.File("low.wav");
  ASSERT_TRUE(WriteSound(path, SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1, 24000, Sine(1, 24000, 1.0, 300.0, 0.5f)));
  AudioClipPtr clip = AudioClip::LoadFile(path, 48000);
  EXPECT_EQ(clip->SampleRate(), 48000);
  // Doubling the rate doubles the 24000 source frames while the length stays one second.
  EXPECT_EQ(clip->FrameCount(), 48000);
  EXPECT_NEAR(clip->Length(), 1.0, 1e-9);
  // The name is the file name without folder and extension, and the conversion keeps it.
  EXPECT_EQ(clip->Name(), "low");
}

TEST(AudioClipFromSamples, ShapesAreCheckedAndLengthFollowsTheRate) {
  CaptureLogSink log;
  // 300 samples divide evenly into three channels, so it is the channel count itself that is
  // refused.
  EXPECT_TRUE(AudioClip::FromSamples("surround", 3, 48000, std::vector<float>(300, 0.1f))->IsEmpty());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "surround"));
  // A stereo buffer with half a frame left over drops the half frame.
  AudioClipPtr odd = AudioClip::FromSamples("odd", 2, 1000, std::vector<float>(2001, 0.1f));
  // 2001 samples make 1000 stereo frames with one sample left over, and 1000 frames at 1000 Hz
  // last one second.
  EXPECT_EQ(odd->FrameCount(), 1000);
  EXPECT_DOUBLE_EQ(odd->Length(), 1.0);
  // A rate of zero gives no length to compute, so it is refused like a bad channel count.
  EXPECT_TRUE(AudioClip::FromSamples("norate", 1, 0, std::vector<float>(10, 0.1f))->IsEmpty());
}

}  // namespace
}  // namespace Quorvane::Engine
