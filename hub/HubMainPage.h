#pragma once
// The hub's one page: the game tiles and the settings and web buttons are laid out on it; it has
// no behaviour of its own.
#include "ui/Page.h"

namespace Quorvane::Hub::Page {

class HubMainPage final : public UI::Page {
 public:
  void Configure(UI::PageDataPtr) override {}
  void Prepare() override {}
  void Begin() override {}
  void End() override {}
};

}  // namespace Quorvane::Hub::Page
