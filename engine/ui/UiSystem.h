#pragma once
// Hooks the UI into the application's frame: canvases follow the screen, pointer events are
// dispatched, and the canvases are drawn in sort order through the backend's renderer.
#include "engine/core/Application.h"
#include "engine/ui/Graphic.h"

namespace Quorvane::Engine {

class UiSystem {
 public:
  // Adds the UI's phase handlers to the running application once; canvases and event systems
  // call it themselves.
  static void EnsureInstalled();
  // The colour behind everything.
  static void SetClearColor(Color color);
  static Color ClearColor();
  // Brings every canvas up to date with the screen.
  static void RefreshCanvases();
  // Draws every canvas into `renderer` (no BeginFrame or Present).
  static void DrawCanvases(Renderer& renderer, FontLibrary* fonts);
  // A whole frame into the backend's renderer: clear, draw, present.
  static void RenderFrame();
  // Number of graphics drawn in the last DrawCanvases.
  static int LastDrawCount();
};

}  // namespace Quorvane::Engine
