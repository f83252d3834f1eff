#pragma once
// The handle of the drag-to-unlock control: dragging it makes a copy of its picture follow the
// finger, held per axis by a constraint, and arms its goal for the drop.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"

namespace Quorvane::UI {

class DragUnlockTarget;

// Per axis; "below" and "above" as seen on screen (up is up).
enum class DragConstraint {
  ConstrainNone = 0,
  ConstrainMin = 1,               // never below (left of) the start
  ConstrainMax = 2,               // never above (right of) the start
  AxisLocked = 3,                 // stays at the start
  ConstrainSourceAndTarget = 4,   // stays between start and target
};

class DragUnlockSource final : public Engine::Cloneable<DragUnlockSource>,
                               public Engine::IBeginDragHandler,
                               public Engine::IDragHandler,
                               public Engine::IEndDragHandler {
 public:
  DragUnlockSource(Engine::Image* dragTemplate, DragUnlockTarget* dropGoal, Engine::RectTransform* dropTargetAnchor);

  // The copy moves in the plane of the element under the finger; false: the canvas's plane.
  bool dragOnSurfaces = true;
  Engine::Ref<Engine::Image> dragTemplate;
  DragConstraint constrainX = DragConstraint::AxisLocked;
  DragConstraint constrainY = DragConstraint::ConstrainMin;

  void OnBeginDrag(Engine::PointerEventData& data) override;
  void OnDrag(Engine::PointerEventData& data) override;
  void OnEndDrag(Engine::PointerEventData& data) override;
  void SetDraggedPosition(Engine::PointerEventData& data);

  // The component on the element itself, else on its nearest ancestor that has one.
  template <class T>
  static T* FindInParents(Engine::Object* element) {
    for (Engine::Object* o = element; o; o = o->Parent()) {
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }

  // The live copy while dragging, else null.
  Engine::Object* DraggingIcon() const { return m_draggingIcon.Get(); }
  Engine::Vector2 StartPosition() const { return m_startPosition; }
  Engine::Vector2 TargetPosition() const { return m_targetPosition; }
  DragUnlockTarget* DropGoal() const { return _dropGoal.Get(); }

  // One axis of a point held by a constraint against the start and target coordinates, on an
  // axis that grows upward (or rightward).
  static float Constrain(DragConstraint constraint, float value, float start, float target);

 protected:
  void OnDestroy() override;

 private:
  Engine::Ref<DragUnlockTarget> _dropGoal;
  Engine::Ref<Engine::RectTransform> _dropTargetAnchor;
  Engine::Ref<Engine::Object> m_draggingIcon;
  Engine::Ref<Engine::RectTransform> m_draggingPlane;
  Engine::Vector2 m_startPosition;
  Engine::Vector2 m_targetPosition;
};

}  // namespace Quorvane::UI
