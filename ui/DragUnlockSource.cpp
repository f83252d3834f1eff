#include "ui/DragUnlockSource.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/DragUnlockTarget.h"

namespace Quorvane::UI {

using namespace Engine;

DragUnlockSource::DragUnlockSource(Image* templateImage, DragUnlockTarget* dropGoal, RectTransform* dropTargetAnchor)
    : dragTemplate(templateImage), _dropGoal(dropGoal), _dropTargetAnchor(dropTargetAnchor) {}

float DragUnlockSource::Constrain(DragConstraint constraint, float value, float start, float target) {
  switch (constraint) {
    case DragConstraint::ConstrainNone: return value;
    case DragConstraint::ConstrainMin: return std::max(value, start);
    case DragConstraint::ConstrainMax: return std::min(value, start);
    case DragConstraint::AxisLocked: return start;
    case DragConstraint::ConstrainSourceAndTarget:
      return std::clamp(value, std::min(start, target), std::max(start, target));
  }
  return value;
}

void DragUnlockSource::OnBeginDrag(PointerEventData& data) {
  Canvas* canvas = FindInParents<Canvas>(&GetObject());
  if (!canvas || !dragTemplate) return;
  // A drag that was never ended (a lost release) leaves no stray copy behind.
  if (m_draggingIcon) Object::Destroy(m_draggingIcon.Get());

  Image& source = *dragTemplate;
  const Vector2 size = source.Transform().Size();
  Object* icon = Object::Instantiate(source.GetObject(), &canvas->GetObject());
  icon->SetName("drag icon");
  // The template may be the handle itself: its copy is a picture, not a second handle.
  for (DragUnlockSource* copied : icon->GetComponentsInChildren<DragUnlockSource>(true)) {
    copied->m_draggingIcon = nullptr;
    Object::Destroy(copied);
  }
  icon->SetActive(true);
  icon->SetAsLastSibling();
  // The copy must never catch the pointer: the drop has to reach what lies under it.
  auto* group = icon->GetComponent<CanvasGroup>();
  if (!group) group = icon->AddComponent<CanvasGroup>();
  group->SetBlocksRaycasts(false);
  group->SetIgnoreParentGroups(false);
  for (Graphic* g : icon->GetComponentsInChildren<Graphic>(true)) g->SetRaycastTarget(false);
  m_draggingIcon = icon;

  m_draggingPlane = dragOnSurfaces ? &Transform() : &canvas->Transform();
  m_startPosition = Transform().ScreenCenter();
  m_targetPosition = _dropTargetAnchor ? _dropTargetAnchor->ScreenCenter() : m_startPosition;

  RectTransform& rect = icon->Transform();
  rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect.SetPivot({0.5f, 0.5f});
  rect.SetSizeDelta(size);

  if (auto* handleGroup = GetObject().GetComponentInChildren<CanvasGroup>(true)) handleGroup->SetAlpha(0.5f);
  if (DragUnlockTarget* goal = _dropGoal.Get()) goal->SetInteractable(true);
  SetDraggedPosition(data);
}

void DragUnlockSource::SetDraggedPosition(PointerEventData& data) {
  Object* icon = m_draggingIcon.Get();
  if (!icon) return;
  if (dragOnSurfaces && data.PointerEnter) m_draggingPlane = &data.PointerEnter->Transform();
  RectTransform* plane = m_draggingPlane.Get();
  if (!plane) return;
  Vector2 local;
  if (!plane->ScreenPointToLocal(data.Position, local)) return;
  // Screen space runs with Y down; constraints speak of up and down as seen, so Y is flipped.
  const Vector2 p = plane->LocalToScreenPoint(local);
  const float x = Constrain(constrainX, p.X, m_startPosition.X, m_targetPosition.X);
  const float y = -Constrain(constrainY, -p.Y, -m_startPosition.Y, -m_targetPosition.Y);
  RectTransform& rect = icon->Transform();
  rect.SetScreenPosition({x, y});
  const float parentRotation = icon->Parent() ? icon->Parent()->Transform().LocalToScreen().RotationDegrees() : 0.0f;
  rect.SetRotation(plane->LocalToScreen().RotationDegrees() - parentRotation);
}

void DragUnlockSource::OnDrag(PointerEventData& data) {
  if (m_draggingIcon) SetDraggedPosition(data);
}

void DragUnlockSource::OnEndDrag(PointerEventData&) {
  if (Object* icon = m_draggingIcon.Get()) Object::Destroy(icon);
  m_draggingIcon = nullptr;
  if (auto* handleGroup = GetObject().GetComponentInChildren<CanvasGroup>(true)) handleGroup->SetAlpha(1.0f);
  // The goal takes a drop only while a drag is on; the drop (sent before the drag ends) has
  // already been taken when this runs.
  if (DragUnlockTarget* goal = _dropGoal.Get()) goal->SetInteractable(false);
}

void DragUnlockSource::OnDestroy() {
  if (Object* icon = m_draggingIcon.Get()) Object::Destroy(icon);
}

}  // namespace Quorvane::UI
