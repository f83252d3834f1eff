// What mixing costs the device thread: 36 playing channels (32 effects, 4 music) at 48 kHz, in
// 512-frame device buffers. "core_pct" is the share of one core that keeping up in real time takes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/Mixer.h"

namespace {

using namespace Quorvane::Engine;

AudioClipPtr Tone(const char* name, int channels, int rate, double seconds, double hz) {
  const auto frames = static_cast<std::size_t>(seconds * rate);
  std::vector<float> samples(frames * static_cast<std::size_t>(channels));
  for (std::size_t f = 0; f < frames; ++f)
    for (int c = 0; c < channels; ++c)
      samples[f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] =
          0.05f * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(f) / rate));
  return AudioClip::FromSamples(name, channels, rate, std::move(samples));
}

// clipRate differs from the output rate in the second case, so every channel interpolates.
void MixChannels(benchmark::State& state) {
  const int clipRate = static_cast<int>(state.range(0));
  const int channels = static_cast<int>(state.range(1));
  constexpr int OutputRate = 48000;
  constexpr int Block = 512;
  Mixer mixer(OutputRate);
  std::vector<AudioClipPtr> clips = {Tone("mono", 1, clipRate, 1.3, 330.0), Tone("stereo", 2, clipRate, 2.7, 220.0)};
  std::vector<AudioSourcePtr> sources;
  for (int i = 0; i < channels; ++i) {
    auto source = mixer.CreateSource();
    source->SetClip(clips[static_cast<std::size_t>(i % 2)]);
    source->SetLoop(true);
    source->SetVolume(0.5f + 0.01f * static_cast<float>(i));
    source->Play();
    sources.push_back(source);
  }
  std::vector<float> out(2 * Block);
  double busy = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    mixer.Mix(out.data(), Block);
    busy += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  const double audio = static_cast<double>(state.iterations()) * Block / OutputRate;
  state.counters["core_pct"] = 100.0 * busy / audio;
  state.counters["playing"] = static_cast<double>(mixer.PlayingNow().size());
}

BENCHMARK(MixChannels)->ArgNames({"clip_hz", "channels"})->Args({48000, 36})->Args({44100, 36});

}  // namespace
