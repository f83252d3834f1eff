#pragma once
// Decoded sound: interleaved float PCM, mono or stereo, kept whole in memory.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvane::Engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
 public:
  // targetRate 0 keeps the file's own rate; the mixer then converts while it plays.
  // A missing or undecodable file logs a warning and gives an empty clip, never null.
  static AudioClipPtr LoadFile(const std::string& path, int targetRate = 0);
  // Bytes of a WAV/OGG/FLAC file held in memory, e.g. an entry of a content bundle. The name is
  // used as given (callers pass the sound's name, not its path in the bundle).
  static AudioClipPtr LoadMemory(std::string name, std::span<const std::byte> bytes, int targetRate = 0);
  static AudioClipPtr LoadMemory(std::string name, std::string_view bytes, int targetRate = 0);
  // Generated samples, interleaved; channels must be 1 or 2.
  static AudioClipPtr FromSamples(std::string name, int channels, int sampleRate, std::vector<float> samples);
  static AudioClipPtr Empty(std::string name);

  const std::string& Name() const { return _name; }
  int Channels() const { return _channels; }
  int SampleRate() const { return _sampleRate; }
  std::int64_t FrameCount() const { return _frames; }
  double Length() const { return _sampleRate > 0 ? static_cast<double>(_frames) / _sampleRate : 0.0; }
  bool IsEmpty() const { return _frames == 0; }
  // Interleaved, Channels() values per frame.
  const std::vector<float>& Samples() const { return _samples; }
  float Sample(std::int64_t frame, int channel) const { return _samples[static_cast<std::size_t>(frame * _channels + channel)]; }

  // A copy at another rate (cubic interpolation); a plain copy when the rate already matches.
  AudioClipPtr Resampled(int targetRate) const;

  AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples);

 private:
  std::string _name;
  int _channels = 1;
  int _sampleRate = 0;
  std::int64_t _frames = 0;
  std::vector<float> _samples;
};

// Cubic (Catmull-Rom) conversion of interleaved samples between rates.
std::vector<float> ResampleInterleaved(const std::vector<float>& samples, int channels, int fromRate, int toRate);

}  // namespace Quorvane::Engine
