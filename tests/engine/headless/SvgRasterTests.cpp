#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Files.h"
#include "engine/sdl/SvgRaster.h"

using namespace Quorvane::Engine;

namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Largest difference of any channel between two RGBA32 surfaces of the same size; -1 otherwise.
int MaxDifference(SDL_Surface* a, SDL_Surface* b, int* where = nullptr) {
  if (!a || !b || a->w != b->w || a->h != b->h) return -1;
  int worst = 0;
  for (int y = 0; y < a->h; ++y) {
    const auto* ra = static_cast<const uint8_t*>(a->pixels) + static_cast<ptrdiff_t>(y) * a->pitch;
    const auto* rb = static_cast<const uint8_t*>(b->pixels) + static_cast<ptrdiff_t>(y) * b->pitch;
    for (int x = 0; x < a->w * 4; ++x) {
      const int d = std::abs(ra[x] - rb[x]);
      if (d > worst) {
        worst = d;
        if (where) *where = y;
      }
    }
  }
  return worst;
}

// Thin strokes, a circle and a gradient all crossing band edges, on a viewBox that is offset and
// scaled, and shapes a band might wrongly leave out (a wide stroke reaching over the band edge,
// a shape moved by a transform, a curve, a group): seams, a misplaced band or a missing shape
// show as large differences.
const char* CrossingBands = R"svg(<?xml version="1.0"?>
<!-- a <svg in a comment is not the root -->
<svg xmlns="http://www.w3.org/2000/svg" stroke-width="3" width="300px" height="600" viewBox="-50 100 150 300">
<defs><linearGradient id="g" gradientUnits="userSpaceOnUse" x1="0" y1="100" x2="0" y2="400">
<stop offset="0" stop-color="#ff0000"/><stop offset="1" stop-color="#0000ff"/></linearGradient></defs>
<rect x="-50" y="100" width="150" height="300" fill="url(#g)"/>
<circle cx="25" cy="250" r="60" fill="#ffffff" fill-opacity="0.6"/>
<path d="M -40 110 L 90 390 M 90 110 L -40 390" stroke="#00ff00" stroke-width="0.7" fill="none"/>
<path d="M -50 173.3 L 100 173.4" stroke="#ffff00" stroke-width="0.3"/>
<circle cx="20" cy="300" r="1" stroke="#ffffff" stroke-width="12" fill="none"/>
<rect x="-200" y="150" width="20" height="20" transform="translate(200 0)" fill="#00ffff"/>
<path d="M 80 120 H 95 V 140 C 99 150 60 160 81 170 Z" fill="#ff00ff"/>
<g><rect x="70" y="330" width="5" height="60" fill="#ffffff"/></g>
</svg>)svg";

TEST(SvgRaster, BandsMatchOnePassPixelForPixel) {
  struct Case {
    std::string Name;
    std::string Svg;
    int Width, Height;
    int Tolerance = 2;
  };
  // At a scale that is not whole, antialiased edge pixels can differ by a few levels where band
  // edges fall; a seam or a shifted band differs by far more.
  std::vector<Case> cases{{"crossing bands", CrossingBands, 300, 600},
                          {"crossing bands, odd size", CrossingBands, 301, 997, 6},
                          {"crossing bands, wide box", CrossingBands, 900, 600}};
  for (const char* asset : {"/assets/hub/pictures/background.svg", "/assets/hub/pictures/interstitial.svg"}) {
    auto text = Files::ReadAllText(std::string(QV_SOURCE_DIR) + asset);
    ASSERT_TRUE(text) << asset;
    cases.push_back({asset, *text, 1080, 1920});
    cases.push_back({std::string(asset) + " at 4/3", *text, 1440, 2560, 6});
  }
  for (const Case& c : cases) {
    Surface single(RasteriseSvg(c.Svg, c.Width, c.Height, 1));
    ASSERT_TRUE(single) << c.Name << ": " << SDL_GetError();
    for (int bands : {2, 7, 15}) {
      Surface banded(RasteriseSvg(c.Svg, c.Width, c.Height, bands));
      ASSERT_TRUE(banded) << c.Name;
      int row = -1;
      const int diff = MaxDifference(single.get(), banded.get(), &row);
      EXPECT_GE(diff, 0) << c.Name << ": size " << banded->w << "x" << banded->h << " against " << single->w << "x"
                         << single->h;
      EXPECT_LE(diff, c.Tolerance) << c.Name << " in " << bands << " bands, worst at row " << row;
    }
    // Bands converted to another pixel format on the way hold the same colours.
    Surface argb(RasteriseSvg(c.Svg, c.Width, c.Height, 5, SDL_PIXELFORMAT_ARGB8888));
    ASSERT_TRUE(argb) << c.Name;
    EXPECT_EQ(argb->format->format, SDL_PIXELFORMAT_ARGB8888);
    Surface back(SDL_ConvertSurfaceFormat(argb.get(), SDL_PIXELFORMAT_RGBA32, 0));
    const int diff = MaxDifference(single.get(), back.get());
    EXPECT_GE(diff, 0) << c.Name;
    EXPECT_LE(diff, c.Tolerance) << c.Name << " through ARGB";
  }
}

TEST(SvgRaster, OnePassIsWhatSdlImageMakes) {
  // The one-pass path is SDL_image itself, so the band comparison above is against the real thing.
  SDL_RWops* rw = SDL_RWFromConstMem(CrossingBands, static_cast<int>(std::strlen(CrossingBands)));
  Surface direct(IMG_LoadSizedSVG_RW(rw, 301, 997));
  SDL_RWclose(rw);
  Surface ours(RasteriseSvg(CrossingBands, 301, 997, 1));
  ASSERT_TRUE(direct);
  EXPECT_EQ(MaxDifference(direct.get(), ours.get()), 0);
  // The bottom of the gradient is blue, the top red: the picture really is drawn.
  const auto* top = static_cast<const uint8_t*>(ours->pixels);
  EXPECT_GT(top[0], 200);
  EXPECT_LT(top[2], 60);
}

TEST(SvgRaster, RootGeometryIsReadAndReplacedOnlyWhenPlain) {
  const auto root = ParseSvgRoot(CrossingBands);
  ASSERT_TRUE(root);
  EXPECT_FLOAT_EQ(root->Width, 300);
  EXPECT_FLOAT_EQ(root->Height, 600);
  EXPECT_FLOAT_EQ(root->ViewX, -50);
  EXPECT_FLOAT_EQ(root->ViewY, 100);
  EXPECT_FLOAT_EQ(root->ViewWidth, 150);
  EXPECT_FLOAT_EQ(root->ViewHeight, 300);
  const std::string changed = WithRootGeometry(CrossingBands, *root, 300, 60, -50, 110, 150, 30);
  const auto again = ParseSvgRoot(changed);
  ASSERT_TRUE(again);
  EXPECT_FLOAT_EQ(again->Height, 60);
  EXPECT_FLOAT_EQ(again->ViewY, 110);
  EXPECT_FLOAT_EQ(again->ViewHeight, 30);
  EXPECT_NE(changed.find("stroke-width=\"3\""), std::string::npos) << "look-alike attributes stay";
  EXPECT_EQ(changed.substr(changed.find("<defs>")), std::string(CrossingBands).substr(std::string(CrossingBands).find("<defs>")));
  // Sizes the bands cannot reproduce are left to one pass.
  for (const char* svg : {R"(<svg width="100%" height="50%" viewBox="0 0 10 10"></svg>)",
                          R"(<svg viewBox="0 0 10 10"></svg>)", R"(<svg width="10" height="10" viewBox="0 0 10"></svg>)",
                          R"(<svgx width="10" height="10"></svgx>)"}) {
    EXPECT_FALSE(ParseSvgRoot(svg)) << svg;
  }
  ASSERT_TRUE(ParseSvgRoot(R"(<svg width="10" height="20"></svg>)"));
  EXPECT_FLOAT_EQ(ParseSvgRoot(R"(<svg width="10" height="20"></svg>)")->ViewHeight, 20);
}

TEST(SvgRaster, UnbandablePicturesAndBadTextStillGoThroughOnePass) {
  // A letterboxed viewBox (aspect unlike the size) is drawn whole, same as SDL_image.
  const char* letterboxed = R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="400" viewBox="0 0 100 100">
<rect width="100" height="100" fill="#ff0000"/></svg>)";
  Surface single(RasteriseSvg(letterboxed, 200, 400, 1));
  Surface banded(RasteriseSvg(letterboxed, 200, 400, 8));
  EXPECT_EQ(MaxDifference(single.get(), banded.get()), 0);
  // On a thread of its own: SDL keeps the error message per thread, freed when that thread ends.
  std::thread([] {
    Surface broken(RasteriseSvg("not a picture", 100, 100, 4));
    EXPECT_FALSE(broken);
    EXPECT_STRNE(SDL_GetError(), "");
    SDL_TLSCleanup();
  }).join();
}

// Several pictures rasterised at once from several threads (the sanitizers watch).
TEST(SvgRaster, ConcurrentRasterisationsAgree) {
  Surface reference(RasteriseSvg(CrossingBands, 300, 600, 1));
  ASSERT_TRUE(reference);
  std::vector<int> diffs(4, -1);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < diffs.size(); ++i) {
    threads.emplace_back([&, i] {
      Surface s(RasteriseSvg(CrossingBands, 300, 600, 4));
      diffs[i] = MaxDifference(reference.get(), s.get());
    });
  }
  for (auto& t : threads) t.join();
  for (int d : diffs) {
    EXPECT_GE(d, 0);
    EXPECT_LE(d, 2);
  }
}

}  // namespace
