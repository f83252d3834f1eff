#include "gallery/LayoutSection.h"

#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"

namespace Quorvane::Gallery {

using namespace Engine;

Object* BuildLayoutSection(Object& parent) {
  Object* panel = Object::Create("LayoutSection", &parent);
  panel->Transform().Stretch();
  auto* background = panel->AddComponent<Image>();
  background->SetColor(Color{0.12f, 0.13f, 0.16f, 1});
  background->SetCornerRadius(24);
  return panel;
}

}  // namespace Quorvane::Gallery
