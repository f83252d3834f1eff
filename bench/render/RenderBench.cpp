// A full 1080×1920 headless frame of 200 elements: cards with shadows, pills, flat tiles and
// text lines, drawn and read back the way a screenshot is.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/headless/HeadlessBackend.h"

namespace {

using namespace Quorvane::Engine;

// Type is set through the nested enum and the fields are filled by position in Page(), so their
// order matters to the braced initialiser there.
struct Element {
  enum class Kind { Card, Pill, Tile, Label } Type;
  RectF Rect;
  std::string Text;
};

// 200 elements in a 10×20 grid, a mix like a busy page.
std::vector<Element> Page() {
  // Both benchmarks draw these elements, so a change here alters both results. The four kinds take
  // turns, which gives 50 of each.
  std::vector<Element> elements;
  for (int i = 0; i < 200; ++i) {
    // Cells are 96×84 with 8 pixels between them. Element 37 falls in column 7, row 3, at x = 20 +
    // 7·104 = 748 and y = 40 + 3·92 = 316. The last column ends at 1052 and the last row at 1872,
    // so the whole page fits in 1080×1920.
    const float x = 20.0f + static_cast<float>(i % 10) * 104.0f;
    const float y = 40.0f + static_cast<float>(i / 10) * 92.0f;
    const auto kind = static_cast<Element::Kind>(i % 4);
    elements.push_back({kind, {x, y, 96, 84}, "Item " + std::to_string(i)});
  }
  return elements;
}

void DrawPage(Backend& backend, const std::vector<Element>& page) {
  Renderer& r = backend.GetRenderer();
  FontLibrary& fonts = backend.Fonts();
  r.BeginFrame(Color::FromHex(0x14213d));
  for (const Element& e : page) {
    const Quad q = Quad::FromRect(e.Rect);
    switch (e.Type) {
      case Element::Kind::Card:
        // The shadow goes first so that the card covers its middle, and it takes the card's corner
        // radius of 24.
        r.DrawShadow(q, 24, 16, {0, 0, 0, 0.35f});
        r.DrawRoundedRect(q, 24, Color::FromHex(0xf1faee));
        break;
      case Element::Kind::Pill:
        // A radius of 42 is half the 84-pixel height, which makes the ends full half circles.
        r.DrawRoundedRect(q, 42, Color::FromHex(0xfca311));
        break;
      case Element::Kind::Tile:
        r.DrawQuad(q, Color::FromHex(0x0b132b), nullptr, {0, 0, 1, 1});
        break;
      case Element::Kind::Label: {
        auto line = fonts.RenderLine(FontFace::Regular, 32, e.Text);
        if (line) {
          // The quad takes the size of the rendered line rather than of the cell, so the glyphs
          // are not stretched. An element whose line cannot be rendered is left out.
          r.DrawQuad(Quad::FromRect({e.Rect.X, e.Rect.Y, static_cast<float>(line->Width()),
                                     static_cast<float>(line->Height())}),
                     Color::FromHex(0xf1faee), line.get(), {0, 0, 1, 1});
        }
        break;
      }
    }
  }
  r.Present();
}

void BM_HeadlessFrame200Elements(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  Paths::SetStreamingAssetsFolder(QV_STREAMING_ASSETS_DIR);
  HeadlessBackend backend;  // 1080×1920
  const auto page = Page();
  DrawPage(backend, page);  // warm the shape and text caches, as a running app has them
  for (auto _ : state) {
    DrawPage(backend, page);
    // Makes the compiler treat the written memory as observed, so the drawing cannot be optimised
    // away.
    benchmark::ClobberMemory();
  }
  state.counters["elements"] = static_cast<double>(page.size());
}
BENCHMARK(BM_HeadlessFrame200Elements)->Unit(benchmark::kMillisecond);

}  // namespace

// The same page as UI objects: one application frame with layout, the UI draw and read-back.
#include "engine/core/Application.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

void BuildUiPage(Scene& scene) {
  Object* root = Object::Create("Page", scene);
  root->AddComponent<Canvas>();
  // The temporary vector lives until the loop ends, so e stays valid throughout.
  for (const Element& e : Page()) {
    Object* o = Object::Create(e.Text, root);
    o->Transform().Place({0, 0}, {e.Rect.W, e.Rect.H}, {e.Rect.X, e.Rect.Y});
    switch (e.Type) {
      case Element::Kind::Card: {
        auto* image = o->AddComponent<Image>();
        image->SetColor(Color::FromHex(0xf1faee));
        image->SetCornerRadius(24);
        image->SetShadow({0, 0, 0, 0.35f}, 16, {0, 0});
        break;
      }
      case Element::Kind::Pill: {
        auto* image = o->AddComponent<Image>();
        image->SetColor(Color::FromHex(0xfca311));
        image->SetCornerRadius(42);
        break;
      }
      case Element::Kind::Tile:
        o->AddComponent<Image>()->SetColor(Color::FromHex(0x0b132b));
        break;
      case Element::Kind::Label: {
        auto* text = o->AddComponent<Text>(e.Text);
        text->SetFontSize(32);
        text->SetColor(Color::FromHex(0xf1faee));
        break;
      }
    }
  }
}

void BM_AppFrame200UiElements(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  Paths::SetStreamingAssetsFolder(QV_STREAMING_ASSETS_DIR);
  HeadlessBackend backend;
  // The current backend is a pointer to a local object, so it is cleared again before this
  // function returns.
  Backend::SetCurrent(&backend);
  {
    // The inner block destroys the application while its backend is still alive and current.
    Application app(&backend);
    SceneManager::Register("RenderBenchPage", BuildUiPage);
    UiSystem::EnsureInstalled();
    app.Scenes().LoadScene("RenderBenchPage");
    // Loading and the first two frames happen before the timed loop, so their cost is not counted.
    app.RunFrames(2);
    for (auto _ : state) {
      app.MarkDirty();  // every frame draws, as while something animates
      app.RunFrame();
    }
    // Read while the application still exists. It shows how much the last frame drew, which helps
    // to notice a page that was not drawn.
    state.counters["drawn"] = UiSystem::LastDrawCount();
  }
  Backend::SetCurrent(nullptr);
}
BENCHMARK(BM_AppFrame200UiElements)->Unit(benchmark::kMillisecond);

}  // namespace
