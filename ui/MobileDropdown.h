#pragma once
// Gives the drop-down on the same element a touch-sized list template and item parts.
#include "engine/ui/Dropdown.h"

namespace Quorvane::UI {

class MobileDropdown final : public Engine::Component {
 public:
  MobileDropdown(Engine::Object* mobileTemplate, Engine::Text* itemText, Engine::Image* itemImage);

 protected:
  void Awake() override;

 private:
  Engine::Ref<Engine::Object> _mobileTemplate;
  Engine::Ref<Engine::Text> _itemText;
  Engine::Ref<Engine::Image> _itemImage;
};

}  // namespace Quorvane::UI
