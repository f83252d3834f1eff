/*
 * On waking, hands the list template, item text and item image it was built with to the Dropdown
 * beside it.
 */
#include "ui/MobileDropdown.h"

namespace Quorvane::UI {

using namespace Engine;

MobileDropdown::MobileDropdown(Object* mobileTemplate, Text* itemText, Image* itemImage)
    : _mobileTemplate(mobileTemplate), _itemText(itemText), _itemImage(itemImage) {}

void MobileDropdown::Awake() {
  auto* dropdown = GetComponent<Dropdown>();
  // Without a Dropdown there is nothing to set up.
  if (!dropdown) return;
  dropdown->SetTemplate(_mobileTemplate.Get());
  dropdown->SetItemText(_itemText.Get());
  dropdown->SetItemImage(_itemImage.Get());
}

}  // namespace Quorvane::UI
