#pragma once
// The keyboard's "submit" action: Return or keypad Enter goes to the focused control, the way a
// tap goes to the control under the finger.
#include "engine/core/Object.h"

namespace Quorvane::Engine {

struct ISubmitHandler {
  virtual ~ISubmitHandler() = default;
  virtual void OnSubmit() = 0;
};

class SubmitInput {
 public:
  // Adds the submit pass to the running application's event phase once (after the pointer
  // events). Widgets that take submit call it themselves.
  static void EnsureInstalled();
  // Sends submit to the event system's selected object: its ISubmitHandler components, or a
  // plain Button's press. False when nothing took it.
  static bool SubmitSelected();
  // Sends submit to `object` as SubmitSelected does.
  static bool Submit(Object* object);
};

}  // namespace Quorvane::Engine
