// Full-screen SVG pictures on the headless renderer: the first rasterisation at screen size (in
// bands and, for comparison, in one pass), loading it back from the disk cache, the cache lookup
// every later frame makes, and what drawing the cached picture costs: the lookup is well under a
// microsecond, the full-screen software blit is bound by memory (8 MB a frame) and dominates.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/core/Application.h"
#include "engine/core/RectTransform.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/sdl/SvgRaster.h"
#include "engine/base/Files.h"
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

const std::string Interstitial = std::string(QV_SOURCE_DIR) + "/assets/hub/pictures/interstitial.svg";

// Rasterising an SVG with an empty cache each time, as the renderer does it (in bands on worker
// threads): the hub background or the interstitial (argument 0 or 1), at full 1080×1920 or at a
// quarter of the pixels (argument 1 or 2).
void BM_FirstRasterisation(benchmark::State& state) {
  HeadlessBackend& backend = Backend();
  const std::string path = state.range(0) == 0 ? Picture : Interstitial;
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
BENCHMARK(BM_FirstRasterisation)->Args({0, 1})->Args({0, 2})->Args({1, 1})->Unit(benchmark::kMillisecond)->UseRealTime();

// The raster alone at 1080×1920 in a given number of bands (1 is SDL_image in one pass).
void BM_RasteriseBands(benchmark::State& state) {
  const auto text = Files::ReadAllText(state.range(0) == 0 ? Picture : Interstitial);
  if (!text) {
    state.SkipWithError("no picture");
    return;
  }
  for (auto _ : state) {
    SDL_Surface* surface = RasteriseSvg(*text, 1080, 1920, static_cast<int>(state.range(1)));
    if (!surface) state.SkipWithError("the picture did not rasterise");
    SDL_FreeSurface(surface);
  }
}
BENCHMARK(BM_RasteriseBands)
    ->ArgsProduct({{0, 1}, {1, 4, 8, 15}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A later start: the full-screen raster read back from the disk cache (a temporary folder).
void BM_DiskCachedLoad(benchmark::State& state) {
  HeadlessBackend& backend = Backend();
  const std::string folder = (std::filesystem::temp_directory_path() / "qv-bench-picture-cache").string();
  std::filesystem::remove_all(folder);
  backend.Sdl().SetPictureDiskCache(folder);
  backend.Sdl().ClearCaches();
  backend.GetRenderer().LoadPicture(Picture, 1080, 1920);
  backend.Sdl().WaitForDiskCache();
  for (auto _ : state) {
    state.PauseTiming();
    backend.Sdl().ClearCaches();
    state.ResumeTiming();
    auto texture = backend.GetRenderer().LoadPicture(Picture, 1080, 1920);
    if (!texture) state.SkipWithError("the picture did not load");
    benchmark::DoNotOptimize(texture);
  }
  backend.Sdl().SetPictureDiskCache("");
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_DiskCachedLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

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

// The cost of putting a cached full-screen picture on the software target: opaque (argument 1,
// copied without blending) or at 99% alpha (argument 0, every pixel blended).
void BM_FullScreenBlit(benchmark::State& state) {
  HeadlessBackend& backend = Backend();
  backend.Sdl().ClearCaches();
  auto texture = backend.GetRenderer().LoadPicture(Picture, 1080, 1920);
  if (!texture) {
    state.SkipWithError("the picture did not load");
    return;
  }
  const Color tint{1, 1, 1, state.range(0) == 1 ? 1.0f : 0.99f};
  Renderer& renderer = backend.GetRenderer();
  for (auto _ : state) {
    renderer.DrawQuad(Quad::FromRect({0, 0, 1080, 1920}), tint, texture.get(), {0, 0, 1, 1});
  }
}
BENCHMARK(BM_FullScreenBlit)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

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
