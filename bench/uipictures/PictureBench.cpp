// Full-screen SVG pictures on the headless renderer: the first rasterisation at screen size,
// the cached lookup that every later frame makes, and drawing the cached picture.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/core/Application.h"
#include "engine/core/RectTransform.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace Quorvane::Engine;

const std::string Picture = std::string(QV_SOURCE_DIR) + "/assets/hub/pictures/background.svg";

HeadlessBackend& Backend() {
  static HeadlessBackend* backend = [] {
    Log::SetConsoleEnabled(false);
    Paths::SetStreamingAssetsFolder(QV_STREAMING_ASSETS_DIR);
    return new HeadlessBackend();
  }();
  return *backend;
}

// Rasterising an SVG with an empty cache each time: the hub background or the interstitial
// (argument 0 or 1), at full 1080×1920 or at a quarter of the pixels (argument 1 or 2).
void BM_FirstRasterisation(benchmark::State& state) {
  HeadlessBackend& backend = Backend();
  const std::string path = state.range(0) == 0 ? Picture : std::string(QV_SOURCE_DIR) + "/assets/hub/pictures/interstitial.svg";
  const int divisor = static_cast<int>(state.range(1));
  for (auto _ : state) {
    state.PauseTiming();
    backend.Sdl().ClearCaches();
    state.ResumeTiming();
    auto texture = backend.GetRenderer().LoadPicture(path, 1080 / divisor, 1920 / divisor);
    if (!texture) state.SkipWithError("the picture did not load");
    benchmark::DoNotOptimize(texture);
  }
}
BENCHMARK(BM_FirstRasterisation)->Args({0, 1})->Args({0, 2})->Args({1, 1})->Unit(benchmark::kMillisecond);

// What a frame pays for a picture already rasterised at its size.
void BM_CachedLookup(benchmark::State& state) {
  HeadlessBackend& backend = Backend();
  backend.Sdl().ClearCaches();
  auto keep = backend.GetRenderer().LoadPicture(Picture, 1080, 1920);
  for (auto _ : state) {
    auto texture = backend.GetRenderer().LoadPicture(Picture, 1080, 1920);
    benchmark::DoNotOptimize(texture);
  }
}
BENCHMARK(BM_CachedLookup)->Unit(benchmark::kMicrosecond);

// An Image component drawing the cached picture (lookup and draw call, no frame clear or present).
void BM_CachedImageDraw(benchmark::State& state) {
  HeadlessBackend& backend = Backend();
  Application app(&backend);
  Object* root = Object::Create("Canvas");
  root->AddComponent<Canvas>();
  Object* o = Object::Create("Background", root);
  o->Transform().Stretch();
  auto* image = o->AddComponent<Image>();
  image->SetPicture(Picture);
  Renderer& renderer = backend.GetRenderer();
  renderer.BeginFrame(Color::FromHex(0x14213d));
  UiSystem::DrawCanvases(renderer, &backend.Fonts());  // rasterises once
  for (auto _ : state) {
    UiSystem::DrawCanvases(renderer, &backend.Fonts());
  }
  renderer.Present();
  Object::DestroyImmediate(root);
}
BENCHMARK(BM_CachedImageDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
