#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/RectTransform.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <filesystem>

#include "engine/base/Files.h"

using namespace Quorvane::Engine;

namespace {

// The real offscreen renderer: what the UI asks for is what lands in the pixels.
TEST(HeadlessRenderTest, PixelsShowOrderAlphaAndRadialFill) {
  HeadlessOptions options;
  options.Width = 540;
  options.Height = 960;
  HeadlessBackend backend(options);
  ASSERT_TRUE(backend.IsReady());
  Application app(&backend);
  const Color previousClear = UiSystem::ClearColor();
  UiSystem::SetClearColor(Color{0, 0, 0, 1});
  Object* canvas = Object::Create("Canvas");
  canvas->AddComponent<Canvas>();
  auto box = [&](const char* name, Rect r, Color c) {
    Object* o = Object::Create(name, canvas);
    o->Transform().Place({0, 0}, {r.W, r.H}, {r.X, r.Y});
    o->AddComponent<Image>()->SetColor(c);
    return o;
  };
  box("Red", {0, 0, 400, 400}, Color{1, 0, 0, 1});
  box("Blue", {200, 200, 400, 400}, Color{0, 0, 1, 1});  // over the red where they meet
  Object* faded = box("Faded", {0, 800, 400, 400}, Color{1, 1, 1, 1});
  faded->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  Object* dial = box("Dial", {600, 0, 400, 400}, Color{0, 1, 0, 1});
  dial->GetComponent<Image>()->SetFillMethod(FillMethod::Radial360);
  dial->GetComponent<Image>()->SetFillAmount(0.25f);
  app.RunFrame();
  UiSystem::SetClearColor(previousClear);
  const PixelImage pixels = backend.GetRenderer().ReadPixels();
  ASSERT_EQ(pixels.Width, 540);
  // Canvas units are halved on this screen.
  auto at = [&](int x, int y) { return pixels.At(x / 2, y / 2); };
  EXPECT_GT(at(50, 50).R, 0.9f);
  EXPECT_GT(at(300, 300).B, 0.9f) << "the later sibling is on top";
  EXPECT_LT(at(300, 300).R, 0.1f);
  EXPECT_NEAR(at(100, 900).R, 0.5f, 0.05f) << "half alpha over black";
  EXPECT_GT(at(900, 100).G, 0.9f) << "the quarter from the top clockwise is filled";
  EXPECT_LT(at(700, 300).G, 0.1f) << "the rest is not";
  EXPECT_LT(at(700, 100).G, 0.1f);
}

// Resizing the offscreen target replaces the SDL renderer, and with it every texture it made:
// a picture, a label and a texture handed in must not be drawn from freed memory afterwards
// (the sanitizers catch that), and the cached ones come back at the new size.
TEST(HeadlessRenderTest, ResizeRecreatesPicturesAndTextAndSkipsDeadTextures) {
  HeadlessOptions options;
  options.Width = 540;
  options.Height = 960;
  HeadlessBackend backend(options);
  ASSERT_TRUE(backend.IsReady());
  Application app(&backend);
  const Color previousClear = UiSystem::ClearColor();
  UiSystem::SetClearColor(Color{0, 0, 0, 1});
  const std::string svg = (std::filesystem::temp_directory_path() / "qv-resize-picture.svg").string();
  ASSERT_TRUE(Files::WriteAllText(svg, R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">
<rect width="10" height="10" fill="#00ff00"/></svg>)"));
  Object* canvas = Object::Create("Canvas");
  canvas->AddComponent<Canvas>();
  auto place = [&](const char* name, Rect r) {
    Object* o = Object::Create(name, canvas);
    o->Transform().Place({0, 0}, {r.W, r.H}, {r.X, r.Y});
    return o;
  };
  place("Picture", {0, 0, 400, 400})->AddComponent<Image>()->SetPicture(svg);
  PixelImage blue;
  blue.Width = blue.Height = 4;
  for (int i = 0; i < 16; ++i) blue.Rgba.insert(blue.Rgba.end(), {0, 0, 255, 255});
  auto* handed = place("Handed", {600, 0, 400, 400})->AddComponent<Image>();
  handed->SetTexture(backend.GetRenderer().CreateTexture(blue));
  auto* label = place("Label", {0, 600, 1080, 300})->AddComponent<Text>("MMMMMMMM");
  label->SetFontSize(200);
  label->SetColor(Color{1, 0, 0, 1});

  // Bright red pixels inside the label's rectangle (canvas units scaled to the screen).
  auto redIn = [](const PixelImage& p, float scale) {
    int n = 0;
    for (int y = static_cast<int>(600 * scale); y < static_cast<int>(900 * scale); ++y) {
      for (int x = 0; x < p.Width; ++x) n += p.At(x, y).R > 0.8f ? 1 : 0;
    }
    return n;
  };
  app.RunFrame();
  PixelImage before = backend.GetRenderer().ReadPixels();
  ASSERT_EQ(before.Width, 540);
  EXPECT_GT(before.At(100, 100).G, 0.9f);
  EXPECT_GT(before.At(400, 100).B, 0.9f);
  const int redBefore = redIn(before, 0.5f);
  EXPECT_GT(redBefore, 1000);

  backend.Resize(1080, 1920);
  app.RunFrame();
  app.RunFrame();
  PixelImage after = backend.GetRenderer().ReadPixels();
  ASSERT_EQ(after.Width, 1080);
  EXPECT_GT(after.At(200, 200).G, 0.9f) << "the picture is rasterised again for the new renderer";
  EXPECT_GT(after.At(390, 390).G, 0.9f) << "at the new size";
  const int redAfter = redIn(after, 1.0f);
  // Four times the pixels: the label was rendered again at the new size, not left out.
  EXPECT_GT(redAfter, 3 * redBefore);
  // The handed-in texture belongs to the old renderer: skipped, the clear colour shows.
  EXPECT_LT(after.At(800, 200).B, 0.1f);
  EXPECT_FALSE(backend.GetRenderer().IsCurrent(*handed->CurrentTexture()));

  // A new texture from the new renderer draws again.
  handed->SetTexture(backend.GetRenderer().CreateTexture(blue));
  app.RunFrame();
  EXPECT_GT(backend.GetRenderer().ReadPixels().At(800, 200).B, 0.9f);
  UiSystem::SetClearColor(previousClear);
  Object::DestroyImmediate(canvas);
  Files::Delete(svg);
}

}  // namespace
