/*
 * Registers the UI's work in the application's frame phases and draws the canvases. Canvases are
 * refreshed in the Input and Layout phases, events are handled in EventDispatch, and Render
 * clears, draws and presents. DrawTree walks each canvas depth first, handing opacity and clipping
 * down to the children.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Submit.h"

namespace Quorvane::Engine {

namespace {
Color Clear = Color::FromHex(0x0b132b);
int DrawCount = 0;

// An object draws before its children, so children appear on top of it and later siblings over
// earlier ones. Alpha is passed by value, so a group's fade does not leak to siblings.
void DrawTree(Object& o, DrawContext& context, float alpha) {
  if (!o.ActiveSelf() || o.IsPendingDestroy()) return;
  bool masked = false;
  // A separate pass, because a CanvasGroup or RectMask may come after the Graphic it affects in
  // the component list.
  for (const auto& c : o.Components()) {
    if (!c->Enabled()) continue;
    if (auto* g = dynamic_cast<CanvasGroup*>(c.get())) {
      // A group at 0.5 under a parent at 0.5 gives 0.25, or 0.5 if it ignores parent groups.
      alpha = g->IgnoreParentGroups() ? g->Alpha() : alpha * g->Alpha();
    } else if (dynamic_cast<RectMask*>(c.get())) {
      masked = true;
    }
  }
  // Fully transparent subtrees cost nothing.
  if (alpha <= 0.001f) return;
  // Pushed only after the last early return, so each push meets its PopClip below.
  if (masked) context.Target.PushClip(o.Transform().ScreenRect());
  context.Alpha = alpha;
  for (const auto& c : o.Components()) {
    if (!c->Enabled()) continue;
    if (auto* g = dynamic_cast<Graphic*>(c.get())) {
      context.Alpha = alpha;
      g->Draw(context);
      // Counts Draw calls, including those where the graphic found nothing to show.
      ++DrawCount;
    }
  }
  for (size_t i = 0; i < o.ChildCount(); ++i) DrawTree(*o.Child(i), context, alpha);
  if (masked) context.Target.PopClip();
}
}  // namespace

void UiSystem::EnsureInstalled() {
  Application* app = Application::Current();
  // A second registration would run each handler twice a frame.
  if (!app || !app->InstallOnce("ui")) return;
  app->AddPhaseHandler(FramePhase::Input, [] { RefreshCanvases(); });
  app->AddPhaseHandler(FramePhase::EventDispatch, [] {
    if (EventSystem* events = EventSystem::Current()) events->ProcessFrame();
  });
  // Return reaches the focused control on every page, not only on pages whose widgets ask for it.
  SubmitInput::EnsureInstalled();
  app->AddPhaseHandler(FramePhase::Layout, [] { RefreshCanvases(); });
  app->AddPhaseHandler(FramePhase::Render, [] { RenderFrame(); });
}

void UiSystem::SetClearColor(Color color) {
  Clear = color;
  if (auto* app = Application::Current()) app->MarkDirty();
}

Color UiSystem::ClearColor() { return Clear; }

void UiSystem::RefreshCanvases() {
  for (Canvas* canvas : Canvas::All()) canvas->Refresh();
}

void UiSystem::DrawCanvases(Renderer& renderer, FontLibrary* fonts) {
  DrawCount = 0;
  // Refreshes again because this can be called directly, outside the frame phases.
  RefreshCanvases();
  DrawContext context{renderer, fonts, 1};
  for (Canvas* canvas : Canvas::All()) DrawTree(canvas->GetObject(), context, 1);
}

void UiSystem::RenderFrame() {
  Application* app = Application::Current();
  Backend* backend = app ? app->GetBackend() : nullptr;
  if (!backend) return;
  Renderer& renderer = backend->GetRenderer();
  renderer.BeginFrame(Clear);
  DrawCanvases(renderer, &backend->Fonts());
  renderer.Present();
}

int UiSystem::LastDrawCount() { return DrawCount; }

}  // namespace Quorvane::Engine
