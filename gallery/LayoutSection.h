#pragma once
// The gallery's section for layout groups, scroll views, the snapping list and the drop-down.
#include "engine/core/Object.h"

namespace Quorvane::Gallery {

// Builds the section as a child panel of `parent` and returns it.
Engine::Object* BuildLayoutSection(Engine::Object& parent);

}  // namespace Quorvane::Gallery
