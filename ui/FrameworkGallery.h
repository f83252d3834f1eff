#pragma once
// A showcase of the UI framework for the gallery scene: a flow of pages with every input widget,
// layout helper and the drag-to-unlock control, and a flow of overlays (a dialog, a queue, a push
// and a stack) over them.
#include "engine/core/Object.h"

namespace Quorvane::UI {

// Page ids and overlay ids of the showcase.
enum class GalleryPageId { Pages = 0, Controls = 1, Unlock = 2 };
enum class GalleryOverlayId { Dialog = 0, Options = 1, Credits = 2, Detail = 3 };

// Builds the showcase under `parent` (its own page and overlay managers included) and returns
// its root.
Engine::Object* BuildFrameworkGallery(Engine::Object& parent);

}  // namespace Quorvane::UI
