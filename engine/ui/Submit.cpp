/*
 * Turns a fresh press of Return or keypad Enter into a submit on the selected object. The key pass
 * calls SubmitSelected, which hands the selection to Submit; code can enter at either of those two
 * directly.
 */
#include "engine/ui/Submit.h"

#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"

namespace Quorvane::Engine {

void SubmitInput::EnsureInstalled() {
  Application* app = Application::Current();
  if (!app || !app->InstallOnce("ui-submit")) return;
  app->AddPhaseHandler(FramePhase::EventDispatch, [] {
    for (const InputEvent& e : Input::Events()) {
      // Skipping repeats makes a held key submit once.
      if (e.Type != InputEventType::KeyDown || e.Repeat) continue;
      if (e.KeyCode == Key::Return || e.KeyCode == Key::KeypadEnter) SubmitSelected();
    }
  });
}

bool SubmitInput::SubmitSelected() {
  EventSystem* events = EventSystem::Current();
  return events && Submit(events->Selected());
}

bool SubmitInput::Submit(Object* object) {
  if (!object || !object->ActiveInHierarchy()) return false;
  // Submit handlers come first, so an object that has one does not get its Button pressed as well.
  if (Execute<ISubmitHandler>(object, [](ISubmitHandler& h) { h.OnSubmit(); })) return true;
  // Buttons predate submit; pressing them is what Return means for them.
  Button* button = object->GetComponent<Button>();
  return button && button->IsActiveAndEnabled() && button->Press();
}

}  // namespace Quorvane::Engine
