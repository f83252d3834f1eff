#pragma once
// An overlay whose content and buttons come from the scene's layout; the buttons call the game
// that shows it, so it has nothing to configure.
#include "ui/Page.h"

namespace Quorvane::UI {

class ConfirmExitDialog final : public Page {
 public:
  void Configure(PageDataPtr) override {}
};

}  // namespace Quorvane::UI
