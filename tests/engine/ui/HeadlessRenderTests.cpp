#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/RectTransform.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"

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

}  // namespace
