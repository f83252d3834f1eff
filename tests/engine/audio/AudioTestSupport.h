/*
 * Gives the audio tests inputs whose result can be worked out by hand, and ways to look at the
 * output. Sample vectors are interleaved: they can be written to a sound file inside a temporary
 * folder, or turned straight into a clip. Files are read back as raw bytes.
 */
#pragma once
// Helpers shared by the audio tests: temp folders and sound files written with libsndfile.
#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace Quorvane::Engine::AudioTest {

class TempFolder {
 public:
  TempFolder() {
    _path = std::filesystem::temp_directory_path() /
            ("qv-audio-" + std::to_string(::getpid()) + "-" + std::to_string(_counter++));
    std::filesystem::create_directories(_path);
  }
  ~TempFolder() {
    // With an error code remove_all reports a failed delete without throwing a filesystem error,
    // which would end the program if it left a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
  }
  std::string File(const std::string& name) const { return (_path / name).string(); }

 private:
  static inline int _counter = 0;
  std::filesystem::path _path;
};

// Writes interleaved float samples; returns false if libsndfile refused the format.
inline bool WriteSound(const std::string& path, int format, int channels, int rate, const std::vector<float>& samples) {
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = format;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (file == nullptr) return false;
  // libsndfile counts frames, not single values: 48000 stereo values are 24000 frames. An
  // incomplete last frame is dropped, and channels must not be zero.
  const sf_count_t frames = static_cast<sf_count_t>(samples.size()) / channels;
  const sf_count_t written = sf_writef_float(file, samples.data(), frames);
  // Closing completes the file on disk, so a caller can load it as soon as this returns.
  sf_close(file);
  return written == frames;
}

// Channel 0 carries the sine and further channels its negative, so swapped or merged channels show
// up in a test.
inline std::vector<float> Sine(int channels, int rate, double seconds, double hz, float amplitude) {
  const auto frames = static_cast<std::size_t>(std::llround(seconds * rate));
  std::vector<float> out(frames * static_cast<std::size_t>(channels));
  for (std::size_t f = 0; f < frames; ++f) {
    const auto v = static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(f) / rate));
    for (int c = 0; c < channels; ++c) out[f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] = c == 0 ? v : -v;
  }
  return out;
}

// A mono clip holding one constant value: mixed output is then exactly predictable.
inline AudioClipPtr Constant(const std::string& name, float value, double seconds, int rate = 48000) {
  // Rounding keeps a product that lands just under a whole number from losing a frame: 0.1 s at
  // 48000 Hz gives 4800.
  return AudioClip::FromSamples(name, 1, rate, std::vector<float>(static_cast<std::size_t>(std::llround(seconds * rate)), value));
}

// A file that cannot be opened gives an empty string, so callers check the size or content.
inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Takes the root of the mean square over one channel by stepping a whole frame at a time. A sine
// of amplitude 0.3 gives about 0.212, and no samples give 0. The channel count must be positive or
// the loop would not advance.
inline double Rms(const std::vector<float>& samples, int channels, int channel) {
  double sum = 0;
  std::size_t n = 0;
  for (std::size_t i = static_cast<std::size_t>(channel); i < samples.size(); i += static_cast<std::size_t>(channels)) {
    sum += static_cast<double>(samples[i]) * samples[i];
    ++n;
  }
  return n == 0 ? 0.0 : std::sqrt(sum / static_cast<double>(n));
}

}  // namespace Quorvane::Engine::AudioTest
