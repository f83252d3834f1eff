// The layout pass over a 300-element vertical list: a full rebuild after a change, and the
// per-frame check when nothing changed. Rows are either fixed-height tiles, or row groups with an
// icon and a measured text label (nested groups, fonts from the headless backend).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/core/Application.h"
#include "engine/core/RectTransform.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"

namespace {

using namespace Quorvane::Engine;

constexpr int Rows = 300;

// Builds the list that both kinds of benchmark work on. Without measured rows no backend is made,
// and the application is given a null one.
struct ListScene {
  explicit ListScene(bool measuredRows) {
    Log::SetConsoleEnabled(false);
    if (measuredRows) {
      Paths::SetStreamingAssetsFolder(QV_STREAMING_ASSETS_DIR);
      backend = std::make_unique<HeadlessBackend>();
    }
    app = std::make_unique<Application>(backend.get());
    Object* canvas = Object::Create("Canvas");
    canvas->AddComponent<Canvas>();
    list = Object::Create("List", canvas);
    // The anchors span the full width but meet vertically, so the height has to come from the size
    // fitter below.
    list->Transform().SetAnchors({0, 0}, {1, 0});
    list->Transform().SetPivot({0, 0});
    list->Transform().SetSizeDelta({0, 0});
    auto* column = list->AddComponent<VerticalLayoutGroup>();
    column->SetPadding({24, 24, 24, 24});
    column->SetSpacing(16);
    column->SetChildForceExpandHeight(false);
    list->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < Rows; ++i) {
      Object* row = Object::Create("Row " + std::to_string(i), list);
      row->AddComponent<Image>()->SetCornerRadius(24);
      if (measuredRows) {
        auto* h = row->AddComponent<HorizontalLayoutGroup>();
        h->SetPadding({32, 32, 24, 24});
        h->SetSpacing(24);
        h->SetChildForceExpandWidth(false);
        Object* icon = Object::Create("Icon", row);
        auto* iconSize = icon->AddComponent<LayoutElement>();
        iconSize->Set(LayoutAxis::Horizontal, 96, 96, -1);
        iconSize->Set(LayoutAxis::Vertical, 96, 96, -1);
        Object* label = Object::Create("Label", row);
        label->AddComponent<Text>("Entry number " + std::to_string(i))->SetWrap(false);
      } else {
        auto* size = row->AddComponent<LayoutElement>();
        size->SetMinHeight(144);
        size->SetPreferredHeight(144);
      }
    }
    // Finishes the first layout during set-up. IdleCheck depends on this, because a layout still
    // pending would count as a rebuild in its first pass.
    app->RunFrame();
  }
  ~ListScene() {
    // The application goes first because it was given a raw pointer to the backend.
    app.reset();
    backend.reset();
  }
  std::unique_ptr<HeadlessBackend> backend;
  std::unique_ptr<Application> app;
  Object* list = nullptr;
};

// Times the layout pass alone, without drawing. The list is marked in every iteration, since a
// pass with nothing pending would measure only the idle check.
void Rebuild(benchmark::State& state, bool measured) {
  ListScene scene(measured);
  for (auto _ : state) {
    LayoutRebuilder::MarkLayoutForRebuild(scene.list->Transform());
    LayoutRebuilder::RunPendingLayouts();
  }
  // Guards against timing a list that never got its height. Fixed rows alone add up to 300·144 =
  // 43200, and measured rows reach 300·96 + 299·16 = 33584 from icons and spacing, both above the
  // limit of 30000. A much smaller row height would need a lower limit.
  if (scene.list->Transform().Size().Y < Rows * 100) state.SkipWithError("the list was not laid out");
}

// Nothing is marked here, so each pass should find no work. The count check turns an unexpected
// rebuild into an error instead of a slow but plausible time.
void IdleCheck(benchmark::State& state, bool measured) {
  ListScene scene(measured);
  for (auto _ : state) {
    LayoutRebuilder::RunPendingLayouts();
    if (LayoutRebuilder::LastRebuildCount() != 0) state.SkipWithError("an unchanged list was rebuilt");
  }
}

// False selects the fixed-height tiles, true the nested rows with measured text.
void BM_Rebuild300Tiles(benchmark::State& state) { Rebuild(state, false); }
void BM_Rebuild300MeasuredRows(benchmark::State& state) { Rebuild(state, true); }
void BM_UnchangedFrame300Tiles(benchmark::State& state) { IdleCheck(state, false); }
void BM_UnchangedFrame300MeasuredRows(benchmark::State& state) { IdleCheck(state, true); }

BENCHMARK(BM_Rebuild300Tiles)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Rebuild300MeasuredRows)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UnchangedFrame300Tiles)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UnchangedFrame300MeasuredRows)->Unit(benchmark::kMicrosecond);

}  // namespace
