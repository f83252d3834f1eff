/*
 * Draws shapes, clips, shadows, text and pictures with the headless renderer and checks single
 * pixels of the result. The fixture builds a fresh 400 by 300 backend for each test. A test begins
 * a frame, issues its draw calls and then presents and reads the pixels back, in that order. The
 * sample points lie where geometry alone decides the colour, and colours are compared in bytes
 * with a small tolerance. Further tests cover PNG output and the picture caches, in memory and on
 * disk, whose hits show as equal pointers or as the contents of a swapped file.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cmath>
#include <filesystem>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/platform/TextLayout.h"

namespace Quorvane::Engine {
namespace {

// In bytes this is (20, 33, 61) and the other colour (252, 163, 17). They differ by at least 44 in
// each colour channel, so even a tolerance of 10 cannot confuse them.
const Color Night = Color::FromHex(0x14213d);
const Color Amber = Color::FromHex(0xfca311);

// Rounds instead of cutting off, so 0.5 becomes 128 and not 127.
int Byte(float v) { return static_cast<int>(std::lround(v * 255)); }

// Channel-wise closeness in bytes.
::testing::AssertionResult Near(Color actual, Color expected, int tolerance = 2) {
  // Channels are compared one by one, alpha included. With the default tolerance 128 against 130
  // passes and 127 against 130 fails. The result type carries both colours into the failure
  // message.
  const int d[4] = {Byte(actual.R) - Byte(expected.R), Byte(actual.G) - Byte(expected.G),
                    Byte(actual.B) - Byte(expected.B), Byte(actual.A) - Byte(expected.A)};
  for (int v : d) {
    if (std::abs(v) > tolerance) {
      return ::testing::AssertionFailure() << "got (" << Byte(actual.R) << "," << Byte(actual.G) << ","
                                           << Byte(actual.B) << "," << Byte(actual.A) << ") want ("
                                           << Byte(expected.R) << "," << Byte(expected.G) << ","
                                           << Byte(expected.B) << "," << Byte(expected.A) << ")";
    }
  }
  return ::testing::AssertionSuccess();
}

class HeadlessRender : public ::testing::Test {
 protected:
  void SetUp() override {
    Paths::SetStreamingAssetsFolder(QV_STREAMING_ASSETS_DIR);
    HeadlessOptions options;
    options.Width = 400;
    options.Height = 300;
    backend = std::make_unique<HeadlessBackend>(options);
    // A fatal failure in SetUp makes the framework skip the test body, so tests do not run on a
    // backend that failed to start.
    ASSERT_TRUE(backend->IsReady());
  }
  // Ends the frame the caller has drawn and returns its pixels. BeginFrame and the draw calls must
  // come first.
  PixelImage Frame() {
    backend->GetRenderer().Present();
    return backend->GetRenderer().ReadPixels();
  }
  std::unique_ptr<HeadlessBackend> backend;
};

TEST_F(HeadlessRender, RoundedRectangleHasSolidBodyCutCornersAndSoftEdges) {
  Renderer& r = backend->GetRenderer();
  r.BeginFrame(Night);
  // Covers x from 100 to 300 and y from 100 to 200. The top left corner circle has its centre at
  // (140, 140), and (102, 102) is about 54 px from it, beyond the radius of 40, so the background
  // shows there.
  r.DrawRoundedRect(Quad::FromRect({100, 100, 200, 100}), 40, Amber);
  const PixelImage image = Frame();
  ASSERT_EQ(image.Width, 400);
  ASSERT_EQ(image.Height, 300);
  EXPECT_TRUE(Near(image.At(200, 150), Amber));   // centre
  EXPECT_TRUE(Near(image.At(101, 150), Amber));   // just inside the left edge
  EXPECT_TRUE(Near(image.At(200, 101), Amber));   // just inside the top edge
  EXPECT_TRUE(Near(image.At(98, 150), Night));    // just outside
  EXPECT_TRUE(Near(image.At(102, 102), Night));   // the cut-away corner
  EXPECT_TRUE(Near(image.At(299, 199), Night));
  // On the corner arc the pixel is a blend, neither colour: antialiased.
  bool blended = false;
  // Walks the diagonal from the corner inwards. The arc crosses it near (112, 112), well within
  // the 40 steps.
  for (int i = 0; i < 40 && !blended; ++i) {
    const Color c = image.At(100 + i, 100 + i);
    blended = !Near(c, Night, 8) && !Near(c, Amber, 8);
  }
  EXPECT_TRUE(blended);
}

TEST_F(HeadlessRender, RotatedQuadsFollowTheirCorners) {
  Renderer& r = backend->GetRenderer();
  r.BeginFrame(Night);
  // A diamond: the square turned 45 degrees about (200, 150).
  const Quad diamond{{{200, 50}, {300, 150}, {200, 250}, {100, 150}}};
  r.DrawQuad(diamond, Amber, nullptr, {0, 0, 1, 1});
  const PixelImage image = Frame();
  EXPECT_TRUE(Near(image.At(200, 150), Amber));
  EXPECT_TRUE(Near(image.At(200, 60), Amber));
  EXPECT_TRUE(Near(image.At(110, 60), Night));  // where the unrotated square would be
  EXPECT_TRUE(Near(image.At(290, 240), Night));

  // The same square as a rounded rectangle, turned: the rounded tips pull in from the points.
  r.BeginFrame(Night);
  r.DrawRoundedRect(diamond, 30, Amber);
  const PixelImage rounded = Frame();
  EXPECT_TRUE(Near(rounded.At(200, 150), Amber));
  EXPECT_TRUE(Near(rounded.At(200, 100), Amber));
  // A radius of 30 in a right-angled tip puts the circle's centre 42 px below the point, so the
  // rounded shape begins about 12 px down, near y = 62.
  EXPECT_TRUE(Near(rounded.At(200, 54), Night));  // inside the sharp diamond, outside the rounded one
  EXPECT_TRUE(Near(rounded.At(110, 60), Night));
}

TEST_F(HeadlessRender, TranslucentColourBlendsOverTheBackground) {
  Renderer& r = backend->GetRenderer();
  r.BeginFrame({0, 0, 0, 1});
  // White at half opacity over black gives 0.5 in each colour channel, while the result stays
  // opaque.
  r.DrawQuad(Quad::FromRect({0, 0, 100, 100}), {1, 1, 1, 0.5f}, nullptr, {0, 0, 1, 1});
  const PixelImage image = Frame();
  EXPECT_TRUE(Near(image.At(50, 50), {0.5f, 0.5f, 0.5f, 1}, 3));
}

TEST_F(HeadlessRender, ClipLimitsDrawingToTheIntersectionAndPopRestores) {
  Renderer& r = backend->GetRenderer();
  r.BeginFrame(Night);
  r.PushClip({0, 0, 200, 300});
  // The overlap with the outer clip is x from 100 to 200 and y from 0 to 100. The inner rectangle
  // reaches to x = 400 on its own, so amber at (250, 50) would mean that it had replaced the outer
  // one.
  r.PushClip({100, 0, 300, 100});
  r.DrawQuad(Quad::FromRect({0, 0, 400, 300}), Amber, nullptr, {0, 0, 1, 1});
  // Brings back the outer clip, not the full target: the white strip drawn next shows at x = 150
  // but not at x = 250.
  r.PopClip();
  r.DrawQuad(Quad::FromRect({0, 200, 400, 100}), {1, 1, 1, 1}, nullptr, {0, 0, 1, 1});
  r.PopClip();
  const PixelImage image = Frame();
  EXPECT_TRUE(Near(image.At(150, 50), Amber));
  EXPECT_TRUE(Near(image.At(50, 50), Night));
  EXPECT_TRUE(Near(image.At(250, 50), Night));
  EXPECT_TRUE(Near(image.At(150, 150), Night));
  EXPECT_TRUE(Near(image.At(150, 250), {1, 1, 1, 1}));
  EXPECT_TRUE(Near(image.At(250, 250), Night));  // still clipped by the outer rectangle
}

TEST_F(HeadlessRender, ShadowFadesOutwardsFromTheShape) {
  Renderer& r = backend->GetRenderer();
  r.BeginFrame({1, 1, 1, 1});
  r.DrawShadow(Quad::FromRect({100, 100, 200, 100}), 24, 20, {0, 0, 0, 0.6f});
  // The shape ends at y = 200, so the samples below lie in its middle, 5 px outside and 40 px
  // outside. Black at 0.6 over white leaves about 0.4 in the middle, which is under the limit of
  // 0.5.
  const PixelImage image = Frame();
  const float inside = image.At(200, 150).R;
  const float nearEdge = image.At(200, 205).R;
  const float farOut = image.At(200, 240).R;
  EXPECT_LT(inside, 0.5f);
  EXPECT_LT(inside, nearEdge);
  EXPECT_LT(nearEdge, farOut);
  EXPECT_TRUE(Near(image.At(200, 240), {1, 1, 1, 1}));
}

TEST_F(HeadlessRender, TextIsMeasuredAndRenderedWithTheShippedFaces) {
  FontLibrary& fonts = backend->Fonts();
  const float regular = fonts.MeasureWidth(FontFace::Regular, 44, "Quorvane");
  const float bold = fonts.MeasureWidth(FontFace::Bold, 44, "Quorvane");
  // Widths are checked against ranges, as exact values depend on how the glyphs are rasterised.
  EXPECT_GT(regular, 150);
  EXPECT_LT(regular, 300);
  EXPECT_GT(bold, regular);
  // Twice the size should give about twice the width. The 6 px leave room for rounding in the
  // single glyphs.
  EXPECT_NEAR(fonts.MeasureWidth(FontFace::Regular, 88, "Quorvane"), 2 * regular, 6);
  const FontMetrics m = fonts.Metrics(FontFace::Regular, 44);
  EXPECT_GT(m.LineHeight, 44);
  EXPECT_LT(m.LineHeight, 60);

  auto line = fonts.RenderLine(FontFace::Bold, 44, "Quorvane");
  ASSERT_NE(line, nullptr);
  EXPECT_NEAR(line->Width(), bold, 2);
  // The same pointer again means that the line was not rendered a second time.
  EXPECT_EQ(fonts.RenderLine(FontFace::Bold, 44, "Quorvane"), line);  // cached
  // Empty text yields no texture, so callers have to expect null.
  EXPECT_EQ(fonts.RenderLine(FontFace::Bold, 44, ""), nullptr);

  Renderer& r = backend->GetRenderer();
  r.BeginFrame(Night);
  // Drawn at the texture's own size, so its pixels land on the target unscaled and the loop below
  // can scan exactly that area.
  r.DrawQuad(Quad::FromRect({10, 10, static_cast<float>(line->Width()), static_cast<float>(line->Height())}), Amber,
             line.get(), {0, 0, 1, 1});
  const PixelImage image = Frame();
  int amberPixels = 0;
  for (int y = 10; y < 10 + line->Height(); ++y) {
    // Counts pixels that are fully covered by a glyph. The blended ones at the edges fall outside
    // the tolerance.
    for (int x = 10; x < 10 + line->Width(); ++x) amberPixels += Near(image.At(x, y), Amber, 10) ? 1 : 0;
  }
  EXPECT_GT(amberPixels, 300);
  EXPECT_TRUE(Near(image.At(5, 5), Night));

  const auto lines = WrapText(fonts, FontFace::Regular, 44, "a fairly long sentence to wrap", 250);
  ASSERT_GT(lines.size(), 1u);
  // No wrapped line may exceed the width it was wrapped to, measured with the same face and size.
  for (const auto& l : lines) EXPECT_LE(fonts.MeasureWidth(FontFace::Regular, 44, l), 250) << l;
}

// A folder that lives as long as the object. It must be created inside a running test, because its
// name uses the current test's information, which is null outside one. The test name in the path
// keeps tests from sharing a folder.
class TempFolder {
 public:
  TempFolder() {
    _path = (std::filesystem::temp_directory_path() /
             ("qv-headless-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                .string();
    std::filesystem::create_directories(_path);
  }
  ~TempFolder() { std::filesystem::remove_all(_path); }
  std::string File(const std::string& name) const { return Files::Join(_path, name); }

 private:
  std::string _path;
};

TEST_F(HeadlessRender, SvgIsRasterisedAtTheRequestedSizeAndCachedPerSize) {
  TempFolder temp;
  const std::string svg = temp.File("disc.svg");
  ASSERT_TRUE(Files::WriteAllText(svg,
                                  "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10' viewBox='0 0 10 10'>"
                                  "<circle cx='5' cy='5' r='5' fill='#fca311'/></svg>"));
  Renderer& r = backend->GetRenderer();
  // Zero for both sizes asks for the picture's own size, here 10 by 10.
  auto small = r.LoadPicture(svg, 0, 0);
  auto large = r.LoadPicture(svg, 120, 120);
  ASSERT_NE(small, nullptr);
  ASSERT_NE(large, nullptr);
  EXPECT_EQ(small->Width(), 10);
  EXPECT_EQ(large->Width(), 120);
  EXPECT_EQ(large->Height(), 120);
  // Asking again for the same file and size returns the same texture. The smaller raster of that
  // file is a separate one.
  EXPECT_EQ(r.LoadPicture(svg, 120, 120), large);
  r.BeginFrame(Night);
  r.DrawQuad(Quad::FromRect({0, 0, 120, 120}), {1, 1, 1, 1}, large.get(), {0, 0, 1, 1});
  const PixelImage image = Frame();
  EXPECT_TRUE(Near(image.At(60, 60), Amber));
  // The circle has its centre at (60, 60) and a radius of 60. This point is about 81 px away, so
  // the picture is transparent there.
  EXPECT_TRUE(Near(image.At(3, 3), Night));

  // Shown at many sizes (a scale tween), the rasters nobody holds are let go; held ones stay.
  for (int size = 1; size <= 300; ++size) r.LoadPicture(svg, size, size);
  // None of the 300 results is held by the test, which leaves the cache free to drop them down to
  // its limit.
  EXPECT_LE(backend->Sdl().CachedPictureCount(), 256u);
  // `large` is still held here, so its entry has to survive the clearing and be found again.
  EXPECT_EQ(r.LoadPicture(svg, 120, 120), large);

  CaptureLogSink log;
  // A missing file gives null and a warning that names it, not an exception.
  EXPECT_EQ(r.LoadPicture(temp.File("missing.png"), 0, 0), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "missing.png"));
}

TEST_F(HeadlessRender, ScreenshotPngHoldsTheFramePixels) {
  TempFolder temp;
  Renderer& r = backend->GetRenderer();
  r.BeginFrame(Night);
  // Amber fills the left half and the background stays on the right, so one sample on each side
  // tells them apart.
  r.DrawQuad(Quad::FromRect({0, 0, 200, 300}), Amber, nullptr, {0, 0, 1, 1});
  r.Present();
  const std::string png = temp.File("shot.png");
  ASSERT_TRUE(r.SavePng(png));
  SDL_Surface* loaded = IMG_Load(png.c_str());
  ASSERT_NE(loaded, nullptr);
  // This format puts the bytes in the order R, G, B, A on any machine, and the pixel reader below
  // depends on that.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(rgba, nullptr);
  EXPECT_EQ(rgba->w, 400);
  EXPECT_EQ(rgba->h, 300);
  auto px = [&](int x, int y) {
    // Rows are stepped by the pitch, which may be larger than width × 4.
    const auto* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
    return Color{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
  };
  // No tolerance here: PNG is lossless, so the file must hold the exact bytes.
  EXPECT_TRUE(Near(px(100, 100), Amber, 0));
  EXPECT_TRUE(Near(px(300, 100), Night, 0));
  SDL_FreeSurface(rgba);

  CaptureLogSink log;
  // Saving does not create missing folders. It returns false and logs a single error.
  EXPECT_FALSE(r.SavePng(temp.File("no-such-folder/shot.png")));
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(HeadlessRender, NineSliceKeepsBordersUnscaled) {
  // A 9×9 picture: a 3 px red frame around a white middle.
  PixelImage picture{9, 9, std::vector<uint8_t>(9 * 9 * 4)};
  for (int y = 0; y < 9; ++y) {
    for (int x = 0; x < 9; ++x) {
      const bool frame = x < 3 || y < 3 || x >= 6 || y >= 6;
      // Rows follow each other without padding, 4 bytes a pixel, so pixel (x, y) starts at (y × 9
      // + x) × 4.
      uint8_t* p = &picture.Rgba[(y * 9 + x) * 4];
      p[0] = 255;
      p[1] = frame ? 0 : 255;
      p[2] = frame ? 0 : 255;
      p[3] = 255;
    }
  }
  auto texture = backend->GetRenderer().CreateTexture(picture);
  ASSERT_NE(texture, nullptr);
  Renderer& r = backend->GetRenderer();
  r.BeginFrame(Night);
  // Borders of 3 source pixels at a scale of 4 become 12 px on the target, whatever the size of
  // the quad.
  r.DrawNineSlice(Quad::FromRect({100, 100, 200, 100}), *texture, {3, 3, 3, 3}, 4, {1, 1, 1, 1});
  const PixelImage image = Frame();
  EXPECT_TRUE(Near(image.At(104, 150), {1, 0, 0, 1}, 6));   // left border, 12 px wide
  EXPECT_TRUE(Near(image.At(200, 150), {1, 1, 1, 1}, 6));   // stretched middle
  // Stretched along with the picture, the left border would be a third of 200 px wide and reach x
  // = 166, so this point would be red.
  EXPECT_TRUE(Near(image.At(120, 150), {1, 1, 1, 1}, 6));   // beyond the border: not stretched
  // The bottom border covers y from 188 to 200.
  EXPECT_TRUE(Near(image.At(200, 195), {1, 0, 0, 1}, 6));
}

}  // namespace
// Large SVG rasters go to the disk cache and come back from it: a cache file replaced behind the
// renderer's back is what the next start shows, a changed picture gets a file of its own, and an
// unreadable file is rasterised again.
TEST_F(HeadlessRender, LargeSvgRastersAreKeptOnDiskByContentAndSize) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / "qv-picture-cache-test";
  // The folder has a fixed name, so leftovers of an earlier run would upset the file counts below.
  fs::remove_all(folder);
  const std::string red = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10"><rect width="10" height="10" fill="#ff0000"/></svg>)";
  const std::string green = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10"><rect width="10" height="10" fill="#00ff00"/></svg>)";
  SdlRenderer& renderer = backend->Sdl();
  renderer.SetPictureDiskCache(folder.string());
  // Loads the picture at the given size and returns the colour in the middle of the drawn quad. It
  // is always drawn 300 px wide, so the raster size does not move the sample point.
  auto centre = [&](const std::string& svg, int size) {
    // Without this the texture in memory would answer, and the disk would not be consulted.
    renderer.ClearCaches();
    auto texture = renderer.LoadPictureFromMemory("picture.svg", svg, size, size);
    EXPECT_TRUE(texture);
    // ASSERT macros need a function that returns nothing, so a failed load is reported above and a
    // default colour is returned.
    if (!texture) return Color{};
    renderer.BeginFrame(Color{0, 0, 0, 1});
    renderer.DrawQuad(Quad::FromRect({0, 0, 300, 300}), Color{1, 1, 1, 1}, texture.get(), {0, 0, 1, 1});
    return Frame().At(150, 150);
  };
  EXPECT_TRUE(Near(centre(red, 600), Color{1, 0, 0, 1}));
  // The raster may still be on its way to the disk. Listing the folder before the writing has
  // ended could miss the file.
  renderer.WaitForDiskCache();
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path());
  ASSERT_EQ(files.size(), 1u);
  // The size is part of the file name, so another size of the same picture gets another file.
  EXPECT_NE(files[0].filename().string().find("-600x600.png"), std::string::npos) << files[0];
  // Small rasters are not kept.
  centre(red, 64);
  renderer.WaitForDiskCache();
  // Still the one file from before, so the 64 px raster has left nothing behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 1);

  // Swap the kept raster for a blue one: the next load reads the file rather than rasterising.
  SDL_Surface* blue = SDL_CreateRGBSurfaceWithFormat(0, 600, 600, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(blue, nullptr, SDL_MapRGBA(blue->format, 0, 0, 255, 255));
  ASSERT_EQ(IMG_SavePNG(blue, files[0].string().c_str()), 0);
  SDL_FreeSurface(blue);
  // Blue can only come from the swapped file, as the SVG itself is red.
  EXPECT_TRUE(Near(centre(red, 600), Color{0, 0, 1, 1}));
  // Another picture, another file.
  EXPECT_TRUE(Near(centre(green, 600), Color{0, 1, 0, 1}));
  renderer.WaitForDiskCache();
  // Both pictures share a name and a size, so the second file shows that the content decides which
  // file is used.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 2);

  // This is still the red picture's file: the list was filled before the green one was written.
  ASSERT_TRUE(Files::WriteAllText(files[0].string(), "not a png"));
  {
    CaptureLogSink log;
    // The unreadable file is passed over with a log message, and the colour comes from the SVG
    // again.
    EXPECT_TRUE(Near(centre(red, 600), Color{1, 0, 0, 1}));
    EXPECT_TRUE(log.Contains("Ignoring the picture cache file"));
  }
  // Lets the rewriting finish, so the next load does not meet a half-written file.
  renderer.WaitForDiskCache();
  EXPECT_TRUE(Near(centre(red, 600), Color{1, 0, 0, 1})) << "rewritten after the bad file";
  renderer.SetPictureDiskCache("");
  fs::remove_all(folder);
}

}  // namespace Quorvane::Engine
