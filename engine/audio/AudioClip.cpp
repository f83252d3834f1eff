/*
 * Decodes sound from a path or from bytes in memory into float PCM clips, and converts clips
 * between sample rates. Both loaders open a libsndfile handle, pass it to one shared decoder and
 * close it afterwards. Input that cannot be opened or has no usable format gives an empty clip
 * instead of null, so callers test IsEmpty(). Clips are handed out as pointers to const, which
 * lets several sources share one without copying its samples.
 */
#include "engine/audio/AudioClip.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/base/Files.h"
#include "engine/base/Log.h"

namespace Quorvane::Engine {

namespace {

std::string StemOf(const std::string& path) { return std::filesystem::path(path).stem().string(); }

// Reads every frame of an open file; files with more than two channels keep their first two.
AudioClipPtr DecodeOpen(SNDFILE* file, const SF_INFO& info, std::string name, const std::string& what, int targetRate) {
  // Zero frames is let through on purpose: the buffer then stays empty, nothing is read, and the
  // constructor makes an empty clip.
  if (info.channels < 1 || info.samplerate < 1 || info.frames < 0) {
    Log::Warning("Audio file {0} has no usable audio (channels {1}, rate {2})", what, info.channels, info.samplerate);
    return AudioClip::Empty(std::move(name));
  }
  std::vector<float> raw(static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(info.channels));
  // The count is in frames, not floats, so the buffer needs frames times channels values.
  sf_count_t got = raw.empty() ? 0 : sf_readf_float(file, raw.data(), info.frames);
  if (got < 0) got = 0;
  if (got < info.frames) {
    Log::Warning("Audio file {0} ended early: {1} of {2} frames decoded", what, static_cast<long long>(got),
                 static_cast<long long>(info.frames));
  }
  // Cuts the buffer to what was really decoded; otherwise a short file would end in a stretch of
  // silent zeros.
  raw.resize(static_cast<std::size_t>(got) * static_cast<std::size_t>(info.channels));
  int channels = info.channels;
  if (channels > 2) {
    std::vector<float> stereo(static_cast<std::size_t>(got) * 2);
    for (sf_count_t f = 0; f < got; ++f) {
      // With 6 channels, frame 2 takes raw[12] and raw[13] and stores them at stereo[4] and
      // stereo[5].
      stereo[static_cast<std::size_t>(f * 2)] = raw[static_cast<std::size_t>(f * channels)];
      stereo[static_cast<std::size_t>(f * 2 + 1)] = raw[static_cast<std::size_t>(f * channels + 1)];
    }
    raw = std::move(stereo);
    channels = 2;
  }
  auto clip = std::make_shared<AudioClip>(std::move(name), channels, info.samplerate, std::move(raw));
  if (targetRate > 0 && targetRate != clip->SampleRate()) return clip->Resampled(targetRate);
  return clip;
}

// The state behind the virtual I/O callbacks. It borrows the bytes, so they and this struct must
// outlive the sndfile handle. MemSeek and MemRead keep Position within 0..Size.
struct MemoryReader {
  const unsigned char* Data = nullptr;
  sf_count_t Size = 0;
  sf_count_t Position = 0;
};

sf_count_t MemLength(void* user) { return static_cast<MemoryReader*>(user)->Size; }

sf_count_t MemSeek(sf_count_t offset, int whence, void* user) {
  auto* m = static_cast<MemoryReader*>(user);
  // SEEK_SET falls into the last case with base 0. For a 100-byte buffer, offset -4 from SEEK_END
  // lands on 96.
  sf_count_t base = whence == SEEK_CUR ? m->Position : whence == SEEK_END ? m->Size : 0;
  sf_count_t target = base + offset;
  // A target equal to Size is a valid end position. A refused seek leaves Position where it was.
  if (target < 0 || target > m->Size) return -1;
  m->Position = target;
  return m->Position;
}

sf_count_t MemRead(void* out, sf_count_t count, void* user) {
  auto* m = static_cast<MemoryReader*>(user);
  // Near the end the read is shortened: with 10 bytes left, a request for 64 returns 10 and the
  // next one returns 0.
  sf_count_t n = std::clamp<sf_count_t>(count, 0, m->Size - m->Position);
  if (n > 0) std::memcpy(out, m->Data + m->Position, static_cast<std::size_t>(n));
  m->Position += n;
  return n;
}

// Handles are opened with SFM_READ, so this only fills the slot in the callback table.
sf_count_t MemWrite(const void*, sf_count_t, void*) { return 0; }

sf_count_t MemTell(void* user) { return static_cast<MemoryReader*>(user)->Position; }

}  // namespace

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples)
    : _name(std::move(name)),
      _channels(channels == 2 ? 2 : 1),
      _sampleRate(sampleRate > 0 ? sampleRate : 0),
      _samples(std::move(samples)) {
  // Drops a trailing partial frame so that every frame has all its channels: 7 stereo floats
  // become 6, which is 3 frames.
  _samples.resize(_samples.size() - _samples.size() % static_cast<std::size_t>(_channels));
  // Without a valid rate the samples have no duration, so the clip counts as empty. The next line
  // keeps the two in step: zero frames also means no samples.
  _frames = _sampleRate > 0 ? static_cast<std::int64_t>(_samples.size()) / _channels : 0;
  if (_frames == 0) _samples.clear();
}

AudioClipPtr AudioClip::Empty(std::string name) { return std::make_shared<AudioClip>(std::move(name), 1, 0, std::vector<float>{}); }

AudioClipPtr AudioClip::FromSamples(std::string name, int channels, int sampleRate, std::vector<float> samples) {
  // Checked here because the constructor turns any count other than 2 into mono, which would play
  // a 6-channel buffer as one long channel.
  if (channels != 1 && channels != 2) {
    Log::Warning("Audio clip {0} has {1} channels; only mono and stereo clips are made", name, channels);
    return Empty(std::move(name));
  }
  return std::make_shared<AudioClip>(std::move(name), channels, sampleRate, std::move(samples));
}

AudioClipPtr AudioClip::LoadFile(const std::string& path, int targetRate) {
  std::string name = StemOf(path);
  if (!Files::Exists(path) || Files::IsDirectory(path)) {
    Log::Warning("Audio file {0} is missing", path);
    return Empty(std::move(name));
  }
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (file == nullptr) {
    // With a null handle, libsndfile reports the error of the failed open.
    Log::Warning("Audio file {0} could not be decoded: {1}", path, sf_strerror(nullptr));
    return Empty(std::move(name));
  }
  AudioClipPtr clip = DecodeOpen(file, info, std::move(name), path, targetRate);
  sf_close(file);
  return clip;
}

AudioClipPtr AudioClip::LoadMemory(std::string name, std::span<const std::byte> bytes, int targetRate) {
  // The reader lives on this stack frame, which is enough because the handle is closed before the
  // function returns.
  MemoryReader reader{reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<sf_count_t>(bytes.size()), 0};
  SF_VIRTUAL_IO io{MemLength, MemSeek, MemRead, MemWrite, MemTell};
  SF_INFO info{};
  SNDFILE* file = bytes.empty() ? nullptr : sf_open_virtual(&io, SFM_READ, &info, &reader);
  if (file == nullptr) {
    Log::Warning("Audio clip {0} could not be decoded from memory: {1}", name,
                 bytes.empty() ? "no data" : sf_strerror(nullptr));
    return Empty(std::move(name));
  }
  // A separate copy for the log messages: name is moved into the call, and a reference to it could
  // show an emptied string.
  std::string what = name;
  AudioClipPtr clip = DecodeOpen(file, info, std::move(name), what, targetRate);
  sf_close(file);
  return clip;
}

AudioClipPtr AudioClip::LoadMemory(std::string name, std::string_view bytes, int targetRate) {
  return LoadMemory(std::move(name), std::as_bytes(std::span<const char>(bytes.data(), bytes.size())), targetRate);
}

AudioClipPtr AudioClip::Resampled(int targetRate) const {
  // An empty clip has nothing to convert, so the result keeps rate 0 and does not take on
  // targetRate.
  if (IsEmpty()) return Empty(_name);
  if (targetRate <= 0 || targetRate == _sampleRate) return std::make_shared<AudioClip>(*this);
  return std::make_shared<AudioClip>(_name, _channels, targetRate,
                                     ResampleInterleaved(_samples, _channels, _sampleRate, targetRate));
}

// Each output frame is mapped back to a fractional input position and interpolated there. Going
// from 44100 to 48000, 441 frames become 480 with a step of 0.91875, so output frame 1 lies
// between input frames 0 and 1 at t = 0.91875.
std::vector<float> ResampleInterleaved(const std::vector<float>& samples, int channels, int fromRate, int toRate) {
  if (channels < 1 || fromRate <= 0 || toRate <= 0) return {};
  const auto inFrames = static_cast<std::int64_t>(samples.size()) / channels;
  if (inFrames == 0) return {};
  if (fromRate == toRate) return samples;
  // Same duration at the new rate, rounded to the nearest frame.
  const auto outFrames = std::max<std::int64_t>(1, (inFrames * toRate + fromRate / 2) / fromRate);
  std::vector<float> out(static_cast<std::size_t>(outFrames * channels));
  const double step = static_cast<double>(fromRate) / toRate;
  // Repeats the first and last frames beyond the edges, since the curve needs one neighbour before
  // the position and two after it.
  auto at = [&](std::int64_t frame, int ch) {
    frame = std::clamp<std::int64_t>(frame, 0, inFrames - 1);
    return samples[static_cast<std::size_t>(frame * channels + ch)];
  };
  for (std::int64_t f = 0; f < outFrames; ++f) {
    const double pos = static_cast<double>(f) * step;
    const auto i = static_cast<std::int64_t>(std::floor(pos));
    const auto t = static_cast<float>(pos - static_cast<double>(i));
    for (int ch = 0; ch < channels; ++ch) {
      // The curve passes through p1 at t = 0 and p2 at t = 1, with p0 and p3 shaping the slopes.
      // It can rise above its inputs: 0, 1, 1, 0 gives 1.125 at t = 0.5.
      const float p0 = at(i - 1, ch), p1 = at(i, ch), p2 = at(i + 1, ch), p3 = at(i + 2, ch);
      const float a = -0.5f * p0 + 1.5f * p1 - 1.5f * p2 + 0.5f * p3;
      const float b = p0 - 2.5f * p1 + 2.0f * p2 - 0.5f * p3;
      const float c = -0.5f * p0 + 0.5f * p2;
      out[static_cast<std::size_t>(f * channels + ch)] = ((a * t + b) * t + c) * t + p1;
    }
  }
  return out;
}

}  // namespace Quorvane::Engine
