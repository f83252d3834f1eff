// A whole headless frame with drawing: a 1080×1920 screen of 200 elements (cards, icons and
// labels) rendered offscreen by the software renderer; the second argument adds rounded corners (2)
// and shadows (1) to the cards, to show what each costs.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/RectTransform.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace Quorvane::Engine;

namespace {

void BM_HeadlessRenderedFrame(benchmark::State& state) {
  HeadlessBackend backend;
  if (!backend.IsReady()) {
    // SkipWithError only marks the run as failed, so the return is needed to keep the scene from
    // being built on an unusable backend.
    state.SkipWithError("no offscreen renderer");
    return;
  }
  Application app(&backend);
  Object* canvas = Object::Create("Canvas");
  canvas->AddComponent<Canvas>();
  const int elements = static_cast<int>(state.range(0));
  for (int made = 0, card = 0; made < elements; ++card) {
    Object* panel = Object::Create("Card" + std::to_string(card), canvas);
    // Two columns at x 40 and 560, with rows 180 apart that wrap after ten: card 19 sits at (560,
    // 1660), and card 20 returns to (40, 40) on top of card 0.
    panel->Transform().Place({0, 0}, {480, 140}, {static_cast<float>(40 + (card % 2) * 520), static_cast<float>(40 + (card / 2) * 180 % 1800)});
    auto* image = panel->AddComponent<Image>();
    image->SetColor(Color::FromHex(0x1d3557));
    if (state.range(1) & 2) image->SetCornerRadius(24);
    if (state.range(1) & 1) image->SetShadow(Color{0, 0, 0, 0.4f}, 16);
    Object* icon = Object::Create("Icon", panel);
    icon->Transform().Place({0, 0.5f}, {96, 96}, {20, 0});
    icon->AddComponent<Image>()->SetColor(Color::FromHex(0xfca311));
    Object* label = Object::Create("Label", panel);
    label->Transform().Stretch(140, 20, 20, 20);
    auto* text = label->AddComponent<Text>("Card " + std::to_string(card));
    text->SetFontSize(44);
    made += 4;
  }
  // Two untimed frames take the first-use costs before measuring begins.
  app.RunFrames(2);
  for (auto _ : state) {
    // The scene does not change between iterations, so each frame is marked dirty to request a
    // full redraw.
    app.MarkDirty();
    app.RunFrame();
  }
  state.counters["elements"] = static_cast<double>(elements);
  // The label decodes the same two bits: 3 gives "rounded+shadows", 2 gives "rounded" and 0 gives
  // "square".
  state.SetLabel(std::string(state.range(1) & 2 ? "rounded" : "square") + (state.range(1) & 1 ? "+shadows" : ""));
}
BENCHMARK(BM_HeadlessRenderedFrame)->Args({200, 3})->Args({200, 2})->Args({200, 0})->Unit(benchmark::kMillisecond);

}  // namespace
