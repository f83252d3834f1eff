// The per-frame cost of the engine with no drawing: Update of every component, routines,
// tweens, canvas refresh and event dispatch over a scene of UI elements.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Routine.h"
#include "engine/core/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

using namespace Quorvane::Engine;

namespace {

// A routine per twentieth row, like the blinking readouts of a game screen.
struct Blinker : Component {
  Routine Blink() {
    bool on = false;
    while (true) {
      co_await WaitForSeconds(0.5);
      on = !on;
      GetComponent<Image>()->SetColor(on ? Color{1, 0.8f, 0.2f, 1} : Color{1, 1, 1, 1});
    }
  }
  void Start() override { StartRoutine(Blink()); }
};

// Rows of a panel with an icon, a label, a caption and a button: five elements a row.
void BuildScene(int elements, int tweens) {
  Object* canvas = Object::Create("Canvas");
  canvas->AddComponent<Canvas>();
  Object::Create("EventSystem")->AddComponent<EventSystem>();
  int made = 0;
  int row = 0;
  std::vector<RectTransform*> movers;
  while (made < elements) {
    Object* panel = Object::Create("Row" + std::to_string(row), canvas);
    panel->Transform().Place({0, 0}, {1000, 80}, {40, static_cast<float>(row % 24) * 80});
    panel->AddComponent<Image>()->SetCornerRadius(24);
    panel->AddComponent<CanvasGroup>();
    Object* icon = Object::Create("Icon", panel);
    icon->Transform().Place({0, 0.5f}, {64, 64}, {8, 0});
    icon->AddComponent<Image>();
    Object* label = Object::Create("Label", panel);
    label->Transform().Stretch(80, 0, 300, 40);
    label->AddComponent<Text>("Row " + std::to_string(row));
    Object* caption = Object::Create("Caption", panel);
    caption->Transform().Stretch(80, 40, 300, 0);
    caption->AddComponent<Text>("Caption");
    Object* button = Object::Create("Button", panel);
    button->Transform().Place({1, 0.5f}, {200, 64}, {-8, 0});
    button->AddComponent<Image>();
    button->AddComponent<Button>();
    if (row % 20 == 0) button->AddComponent<Blinker>();
    movers.push_back(&icon->Transform());
    made += 5;
    ++row;
  }
  for (int i = 0; i < tweens; ++i) {
    RectTransform& t = *movers[static_cast<size_t>(i) % movers.size()];
    if (i % 2 == 0) {
      UiTweens::MoveAnchored(t, {40, 0}, 1.0f)->SetLoops(-1, LoopType::PingPong)->SetEase(Ease::InOutSine);
    } else {
      UiTweens::ScaleTo(t, 1.2f, 0.7f)->SetLoops(-1, LoopType::PingPong);
    }
  }
}

void BM_FrameUpdate(benchmark::State& state) {
  Application app;
  BuildScene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  app.RunFrames(3);
  for (auto _ : state) app.RunFrame();
  state.counters["elements"] = static_cast<double>(state.range(0));
  state.counters["tweens"] = static_cast<double>(Tween::ActiveCount());
}
BENCHMARK(BM_FrameUpdate)->Args({2000, 50})->Unit(benchmark::kMicrosecond);

}  // namespace
