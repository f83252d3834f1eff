/*
 * Colour and tint setters mark the running application dirty only on a real change; with no
 * application they just store.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Application.h"

namespace Quorvane::Engine {

void Graphic::MarkDirty() {
  if (auto* app = Application::Current()) app->MarkDirty();
}

void Graphic::SetColor(Color color) {
  if (color == _color) return;
  _color = color;
  MarkDirty();
}

void Graphic::SetTint(Color tint) {
  if (tint == _tint) return;
  _tint = tint;
  MarkDirty();
}

}  // namespace Quorvane::Engine
